modern modern.fnt
fixed #fixed:13
