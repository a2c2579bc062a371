#ifndef VYK_GRAPHICS_XWINDOWGC_H
#define VYK_GRAPHICS_XWINDOWGC_H

namespace VYK {

// The graphics contexts of an XWindow by their place in its table, for its two files: the
// window's set-up (XWindow.cpp) makes and frees them, its drawing (XWindowDraw.cpp) draws with
// them. Not for use outside them.
enum GcIndex { GC_GENERAL, GC_DEFAULT, GC_LINE, GC_TEXT, GC_FILL, GC_MARK };

} // namespace VYK

#endif
