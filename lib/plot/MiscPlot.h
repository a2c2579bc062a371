#ifndef VYK_PLOT_MISCPLOT_H
#define VYK_PLOT_MISCPLOT_H

#include "core/Filename.h"
#include "core/String.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

class EarthPoint;
class Plot;

// Hand-made annotations: range circles, markers and single words placed by latitude and
// longitude or by a station identifier, one a line of an annotation file and one an item of
// the parameter text ("circle 40 -105.3 50 100", "mark:KDEN:square", "text:40:-105:Home").
// Everything is drawn in one colour and size.
class MiscPlot : public Drawing, public Listener {
public:
    static constexpr int LINE_SIZE = 100;
    static constexpr int WORD_SIZE = 24;
    static constexpr int ID_SIZE = 32;

    Filename file;
    String params;
    String color;
    int sync;

    MiscPlot();
    explicit MiscPlot(char const* params);

    int init() override;
    int setParam(char const* text) override;
    int setColor(char const* s);
    int getDomain(Domain& d) override;
    int setFile() override;
    int setInput(char const*) override { return 1; }
    int setNameConv(char const* label) override;
    int setFilename() override;
    int setFilename(char const* name) override;
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* spec) override;
    int setForeTime(char const*) override { return 1; }
    int getDate(Date& d) override;
    int getLoopType() override { return 1; }
    int getInitDate(Date& d) override;
    int getDateOffset() override;
    int getNumFrames() override;
    int getSync() override { return sync; }
    int draw(Plot& plot) override;
    int draw(Plot& plot, char const* item);
    int print() override;
    void callback(char const*, char const*, void const*) override {}
};

} // namespace VYK

#endif
