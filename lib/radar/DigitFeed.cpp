#include "radar/DigitFeed.h"

#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "radar/MdrData.h"
#include "radar/MdrFile.h"
#include "radar/RadSummary.h"

#include <string>

namespace VYK {

namespace {
constexpr int SUMMARY_MINUTE = 35;
constexpr int LOWEST_PRIORITY = 3; // terminal radars send no digitized reports
} // namespace

DigitFeed::DigitFeed() { init(); }

int DigitFeed::init() {
    date.init();
    window.init();
    hash.init();
    painter.init();
    MdrImage::setMosaic(image, "MDR radar mosaic");
    setInput("mdr_dat");
    setOutput("mdr_cvt");
    return 1;
}

int DigitFeed::setInput(char const* conv) {
    input.setNameConv(conv);
    return 1;
}

int DigitFeed::setOutput(char const* conv) {
    output.setNameConv(conv);
    return 1;
}

int DigitFeed::setDate(Date& d) {
    date = d;
    return 1;
}

int DigitFeed::setParam(char const* param) {
    Strings items(param ? param : "", ',');
    return 1;
}

int DigitFeed::setup() {
    hash.init();
    painter.init();
    MdrImage::setMosaic(image, "MDR radar mosaic");
    CityFile sites;
    if (!sites.open("rad.cty"))
        return 0;
    CityData c;
    while (sites.read(c)) {
        if (c.prior > LOWEST_PRIORITY)
            continue;
        MdrData r;
        StrLib::copy(r.id, MdrData::ID_SIZE, c.id);
        r.setLoc(c.lat, c.lon);
        r.status = MdrData::NA;
        hash.put(r.id, r);
    }
    return 1;
}

int DigitFeed::decode() {
    setup();
    input.setFile();
    input.getDate(date);
    if (date.isSet())
        date.setMinute(SUMMARY_MINUTE);
    window.set(date, 15, 10);

    if (!date.isSet()) {
        // The summary is named by the hour the bulletin file's name gives: without one there is
        // nothing to write, and the file is not read.
        Vyk::outWarning("No date in the input name %s\n", input.getName() ? input.getName() : "");
        return 0;
    }
    // An hour without its bulletin file, or whose file holds no report of a known site, writes
    // nothing: a summary of sites that all sent nothing must never replace a good one of that hour.
    if (!decode(input.getName()))
        return 0;

    output.setFile(date);
    char const* name = output.getName();
    Vyk::outMessage(4, "Decoded file: %s\n", name ? name : "");
    return writeSummary(name);
}

// Written under a scratch name and moved into place once complete, so a run that fails leaves the
// previous summary of the hour alone.
int DigitFeed::writeSummary(char const* name) {
    if (!name || !*name) {
        Vyk::outWarning("Unable to open output file\n");
        return 0;
    }
    std::string scratch = RadSummary::scratchName(name);
    MdrFile out;
    out.setDate(date);
    if (!out.open(scratch.c_str(), 1, 2)) {
        Vyk::outWarning("Unable to open output file\n");
        return 0;
    }
    bool ok = out.write(image) != 0;
    MdrData r;
    hash.first();
    while (ok && hash.next(r)) {
        if (Vyk::checkMessage(8))
            r.print();
        ok = out.write(r) != 0;
    }
    ok = out.close() && ok;
    return RadSummary::commit(scratch, name, ok);
}

int DigitFeed::decode(char const* name) {
    MdrFile file;
    if (date.isSet())
        file.setDate(date); // completes the reports' day-hour-minute groups
    if (!name || !*name || !file.open(name)) {
        Vyk::outWarning("Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    Vyk::outMessage(4, "Processing: %s\n", name);
    int reports = 0;
    MdrData r;
    while (file.read(r)) {
        MdrData site;
        if (!hash.get(r.id, site)) {
            Vyk::outWarning("Site not in database: %s\n", r.id);
            continue;
        }
        r.setLoc(site.loc.lat, site.loc.lon);
        ++reports; // a report that its radar is not available counts: it is news of the hour
        if (Vyk::checkMessage(8))
            r.print();
        if (r.status == MdrData::NA)
            continue; // the seeded record stays
        hash.put(r.id, r);
        painter.addSite(image, r);
    }
    if (!reports) {
        Vyk::outWarning("No digitized report in file: %s\n", name);
        return 0;
    }
    return 1;
}

int DigitFeed::decode(Date& d) {
    setDate(d);
    input.setFile(d);
    char const* name = input.getName();
    MdrFile probe;
    if (!name || !*name || !probe.open(name)) {
        Vyk::outWarning("Unable to open input file: %s\n", name ? name : "");
        return 0;
    }
    probe.close();
    return decode(name);
}

} // namespace VYK
