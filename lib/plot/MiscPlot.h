#ifndef VYK_PLOT_MISCPLOT_H
#define VYK_PLOT_MISCPLOT_H

#include "core/ParamWords.h"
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

    String params;
    String color;

    MiscPlot();
    explicit MiscPlot(char const* params);

    int init() override;
    FileSelection* files() override { return &files_; }
    // The annotations of the text are kept for draw; "fi=" and "co=" are read at once.
    int readParam(ParamWords& words) override;
    int setParam(char const* text) override;
    int setColor(char const* s);
    int getDomain(Domain& d) override;
    // The file named by "in_file", "miscfile" without it: a name, not a convention.
    int setFile() override;
    using Drawing::setFilename;
    // The annotations stand for every date: a loop frame keeps the file and takes the date.
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* spec) override;
    int draw(Plot& plot) override;
    int draw(Plot& plot, char const* item);
    int print() override;
    void callback(char const*, char const*, void const*) override {}

private:
    FileSelection files_;
};

} // namespace VYK

#endif
