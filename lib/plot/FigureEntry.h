#ifndef VYK_PLOT_FIGUREENTRY_H
#define VYK_PLOT_FIGUREENTRY_H

#include "core/String.h"

namespace VYK {

class Drawing;

// One step of a figure's drawing queue: a drawing (not owned) or a change of panel, whose
// layout text ("2x2+1+0") the entry keeps as its own copy.
class FigureEntry {
public:
    enum Kind { DRAWING = 0, PANEL = 1 };

    int kind;
    Drawing* drawing;
    String panel;

    FigureEntry();
    explicit FigureEntry(Drawing& d);
    explicit FigureEntry(char const* layout);

    int init();
    bool isDrawing() const { return kind == DRAWING && drawing; }
    int print() const;
};

} // namespace VYK

#endif
