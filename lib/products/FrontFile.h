#ifndef VYK_PRODUCTS_FRONTFILE_H
#define VYK_PRODUCTS_FRONTFILE_H

#include "core/Date.h"
#include "core/File.h"
#include "core/String.h"
#include "surface/WmoFrame.h"

#include <string>

namespace VYK {

class FrontData;
class Filename;

// Reader of the coded surface frontal position bulletins (an analysis, or a forecast of a
// given number of hours) and of the own front text file ("VYKFRT"): one FrontData per high,
// low, front or trough of the selected bulletin. Positions are read in one of three forms:
// 1 whole degrees in 3 to 5 digits (the default), 2 tenths of a degree in 7 digits (switched on
// by an "ASUS02" heading line), 3 "lat,lon" in decimal degrees (the own file).
class FrontFile : public File {
public:
    static constexpr int LINE_SIZE = 1000;
    static constexpr int WORD_SIZE = 80;

    FrontFile();
    explicit FrontFile(char const* name);
    explicit FrontFile(Filename& name);

    int init();
    // 1 when open. Reading starts again at the first bulletin; the forecast hour is kept.
    int open(char const* name);
    // As open(name), completing the bulletin dates from the file's date of the selection.
    int open(Filename& name);
    bool isOpen() const { return opened; }
    // The bulletin read: 0 the analysis, else the forecast of that many hours.
    int setForecastHour(int h);
    int getForecastHour() const { return hour; }
    int getFormat() const { return format; }

    // The next item of the selected bulletin: 1 with an item (of type -1 when it carries
    // nothing: the end of a list, a record of another keyword, a "$$"), 0 at the end of the
    // bulletin or of the file.
    int read(FrontData& item);
    // One position in the current form; a text that does not give two numbers gives MISS for
    // both. Always 1.
    int parseLatLon(char const* text, float& lat, float& lon);
    int print() const;

private:
    Date fileDate;
    std::string fileName;
    int offEarth = 0;
    Date validDate;
    bool opened;
    int format;
    char line[LINE_SIZE];
    char word[WORD_SIZE];
    String record;
    int recordPos; // read position in the record
    int hour;
    bool headingFound;
    WmoFrame frame;
    int listState; // 0 none, 1 in a list of highs, 2 in a list of lows
    int region;    // longitude region of the whole-degree positions: 0, 1 or 2
    // The record just gathered was ended by "$$" or the end of the file: it is handed out
    // first, and the next read ends the bulletin.
    bool bulletinEnded;

    int resetReading();
    int nextLine();
    int findHeading();
    int gatherRecord();
    int nextWord();
    int centre(FrontData& item, int type, float maxPressure);
    int front(FrontData& item, int type);
    int addPosition(FrontData& item);
    // A position read as numbers off the earth is passed over and counted; one warning a file.
    bool onEarth(float lat, float lon);
    void reportOffEarth();
};

} // namespace VYK

#endif
