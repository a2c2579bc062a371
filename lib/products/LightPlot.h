#ifndef VYK_PRODUCTS_LIGHTPLOT_H
#define VYK_PRODUCTS_LIGHTPLOT_H

#include "core/Date.h"
#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "graphics/Listener.h"
#include "plot/Drawing.h"

namespace VYK {

class LightData;
class Plot;

// The lightning flashes of a time window ending at the valid time (the last flash found when
// none is given), read from the lightning files of a naming convention, drawn as marks (or as +
// and - by polarity) coloured by one colour, signal, minute, multiplicity or age (setting
// "variable": signal, time, flash, age).
//
// Parameter words (comma-separated): "min=N" window in minutes, "in=type" file format,
// "if=conv", "vdate=date" valid time, "sc=factor", "mark+-", "mark=name", "ct=table",
// "cof=fill", "co=<attributes>", "tz=zone", "bar", "nobar", "map", "sync".
class LightPlot : public Drawing, public Listener {
public:
    LightPlot();
    explicit LightPlot(char const* params);

    int init() override;
    FileSelection* files() override { return &files_; }
    int getDomain(Domain& d) override;
    // The selection's settings; "num_hour" is also the span the frames of a loop cover.
    int setFile() override;
    int setInput(char const* text) override;
    // A convention that names the file format sets it too.
    int setNameConv(char const* conv) override;
    using Drawing::setFilename;
    // A frame of a loop is valid at its own date unless a valid time was given or the hour is
    // fixed.
    int setFilename(Date& d) override;
    int setFilename(Date& d, char const* spec) override;
    int readParam(ParamWords& words) override;
    int getDateOffset() override { return window * 60; }
    int getNumFrames() override;
    int draw(Plot& plot) override;
    int print() override;
    void callback(char const*, char const*, void const*) override {}

    int setPath(char const* path);
    int setHour(char const* text);
    int setValidDate(char const* text);
    int setValidDate(Date& d);
    int setColorTable(char const* name);
    int setColor(char const* attr);
    int setColorFill(char const* spec);
    int setScale(float s);
    int setTimezone(char const* text);
    // The files the window needs for the selected one: the selected file and, when the window
    // reaches back past it, those before it.
    int countFiles();

    int type;
    Date validDate;
    bool validSet;
    float scale;
    int marker; // -1 draws + and - by polarity
    int span;   // minutes the frame loop covers
    int window; // minutes, also the frame step
    int variable;
    bool bar;
    bool drawMap;

private:
    Timezone timezone;
    FileSelection files_{FileSelection::NUM_HOUR_FRAMES};
    String colorTable;
    String color;
    String colorFill;

    // Calls `use` with each flash of each file of the window.
    template <class Use> int eachFlash(int count, bool announce, Use use);
};

} // namespace VYK

#endif
