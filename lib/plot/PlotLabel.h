#ifndef VYK_PLOT_PLOTLABEL_H
#define VYK_PLOT_PLOTLABEL_H

namespace VYK {

// One text in the margin of the plot: its position code ("ul", "uc", "ur", "ll", "lc", "lr"),
// the text with its escapes and the attribute string it is drawn with. The layer is the index
// of the drawing that added it, -1 for a fixed label. Texts hold at most their size minus one
// characters.
class PlotLabel {
public:
    static constexpr int POS_SIZE = 10;
    static constexpr int TEXT_SIZE = 100;
    static constexpr int FORMAT_SIZE = 50;

    int layer;
    char pos[POS_SIZE];
    char text[TEXT_SIZE];
    char format[FORMAT_SIZE];

    PlotLabel();
    int init(); // a fixed label with empty texts

    int print() const;
};

} // namespace VYK

#endif
