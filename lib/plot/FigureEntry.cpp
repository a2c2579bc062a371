/*
 * Builds, resets and prints one queue entry; the constructors with an argument run init() first,
 * then set only what differs.
 */
#include "plot/FigureEntry.h"

#include "core/Vyk.h"

namespace VYK {

FigureEntry::FigureEntry() { init(); }

FigureEntry::FigureEntry(Drawing& d) : FigureEntry() { drawing = &d; }

FigureEntry::FigureEntry(char const* layout) : FigureEntry() {
    kind = PANEL;
    // A null layout is kept as empty text.
    panel.set(layout ? layout : "");
}

int FigureEntry::init() {
    kind = DRAWING;
    drawing = nullptr;
    panel.set("");
    return 1;
}

int FigureEntry::print() const {
    if (kind == PANEL)
        Vyk::printf("Panel: %s\n", panel.get());
    else
        Vyk::printf("Drawing: %p\n", static_cast<void const*>(drawing));
    return 1;
}

} // namespace VYK
