# Run at install time: writes vyk.pc for the prefix being installed into and installs it.
# Directories given as absolute paths at configure time are kept as they are.
foreach(dir LIBDIR INCLUDEDIR DATADIR)
    if(IS_ABSOLUTE "${VYK_${dir}}")
        set(VYK_FULL_${dir} "${VYK_${dir}}")
    else()
        set(VYK_FULL_${dir} "${CMAKE_INSTALL_PREFIX}/${VYK_${dir}}")
    endif()
endforeach()
configure_file("${VYK_PC_IN}" "${VYK_PC_OUT}" @ONLY)
file(INSTALL DESTINATION "${VYK_FULL_LIBDIR}/pkgconfig" TYPE FILE FILES "${VYK_PC_OUT}")
