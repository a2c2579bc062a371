#ifndef VYK_UPPERAIR_UPASECTION_H
#define VYK_UPPERAIR_UPASECTION_H

#include "core/String.h"
#include "core/Strings.h"
#include "geo/EarthPoint.h"
#include "upperair/UpaData.h"

#include <vector>

namespace VYK {

class FileSelection;
class Filename;
class Grid;
class Plot;
class XSectionPlot;

// The columns of a vertical section of soundings, gathered afresh for every draw, and the
// steps that every section drawing takes with them. With two or more identifiers (setting
// "identifier") it is a spatial section of one data file, the columns in the order given at
// their great-circle distances along the path; with one it is a time section of that station
// over a range of files (setting "num_hour"), 20 units apart.
class UpaSection {
public:
    static constexpr int SPATIAL = 0;
    static constexpr int TIME = 1;
    static constexpr int NUM_ROWS = 21;

    int type;
    std::vector<UpaData> soundings;
    std::vector<EarthPoint> locs;
    std::vector<float> dists;
    Strings ids;
    Strings labels;
    String title;
    // What stopped or spoiled the last gathering: an unreadable data file, a station that no
    // report and no station record knows. The drawing still draws what it has.
    int failures;

    UpaSection();

    // The data file of a section drawing: an hour of the archive (-ho "22071400" or
    // "2022071400") names the file the section is drawn from, or a time section ends at, unless
    // a file is named; else the selection's own rule.
    static int selectFile(FileSelection& files);

    // Steps of the gathering; `owner` is the drawing's name in front of its messages. 0 (with
    // a message) when there is no section to draw: no identifier, a single column, or columns
    // all at one place. More than 50 columns are cut to 50 with a warning.
    int gather(Filename& file, char const* owner, bool printDate);

    // The frame on the current viewport, the columns placed; margins adds a tenth of the
    // section's length on either side.
    int setFrame(Plot& plot, XSectionPlot& frame, bool margins) const;
    // The surface pressure line (cyan) between neighbouring columns above 500 mb.
    int drawGround(Plot& plot, XSectionPlot& frame) const;
    // The green value attributes, text centred on its point.
    static int setValueAttr(Plot& plot);
    // What every section drawing begins with once its columns are gathered: the frame, the
    // ground line, then the value attributes.
    int drawFrame(Plot& plot, XSectionPlot& frame, bool margins) const;
    // The section grid of a variable: one column per sounding, 21 rows evenly spaced in
    // pressure from the surface (row 20) to 100 mb (row 0), each node at its place in the
    // frame. A column without surface pressure keeps missing values.
    int fillGrid(Plot& plot, XSectionPlot& frame, char const* name, Grid& grid) const;
    // The variable's values ("%.1f"), or wind barbs for "wbarb", at 1000, 950, ... 100 mb: how
    // many were drawn, 0 when the soundings give none.
    int drawLevels(Plot& plot, XSectionPlot& frame, char const* name) const;
    // "ur" the title (when asked for), "ul" the variable with its units; then the drawing
    // step ends.
    int addLabels(Plot& plot, char const* name, bool withTitle = true) const;

    int getNum() const { return static_cast<int>(soundings.size()); }

private:
    int gatherSpatial(Filename& file, char const* owner, bool printDate);
    int gatherTime(Filename& file, char const* owner);
    int place(char const* owner);
};

} // namespace VYK

#endif
