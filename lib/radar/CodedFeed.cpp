/*
 * Merges the coded messages of one file into a table of sites and a mosaic, then writes both out
 * as a summary. decode() first has setup() seed the table, because decode(name) drops a message
 * whose site is not in it. Each message is placed on the grid, filtered against itself and the
 * sites already filed, stored and painted. A removed detection keeps its slot and only has its x
 * set to FMISS, so counts and indices stay valid. writeSummary() turns the remaining grid
 * positions back into latitude and longitude.
 */
#include "radar/CodedFeed.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/Resrc.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "radar/RadMask.h"
#include "radar/RadSummary.h"
#include "radar/RcmData.h"
#include "radar/RcmDomain.h"
#include "radar/RcmFile.h"
#include "surface/FeedOutput.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
float const FMISS = static_cast<float>(Const::MISS);
constexpr float SAME_GRID = 2.0f;  // grid units within one message
constexpr float NEAR_GRID = 4.0f;  // grid units between neighbouring radars
constexpr float STORM_NEAR = 2.0f; // a TVS or mesocyclone must lie this close to a storm
constexpr int STORM_TOP = 199;     // ... whose top is above this (hundreds of feet)

// A missing distance is never near. This test includes its limit and closerThan() does not: 2.0 is
// an overlap within a message, but 4.0 between two radars is not.
bool closeTo(float d, float limit) { return d != FMISS && d <= limit; }
bool closerThan(float d, float limit) { return d != FMISS && d < limit; }

// A missing or negative code ranks with 0, so unknown hail cannot win by itself and the tops
// decide.
int hailRank(int hail) { return hail < 0 || hail == M ? 0 : hail; }

// Whether storm a beats storm b: the larger hail code, then the higher top; a tie goes to b.
bool beats(RcmData::Storm const& a, RcmData::Storm const& b) {
    if (hailRank(a.hail) != hailRank(b.hail))
        return hailRank(a.hail) > hailRank(b.hail);
    // A missing top never wins, and equal tops give false. With equal hail, 350 beats 300 or a
    // missing top, while 300 against 300 keeps b.
    return a.top != M && (b.top == M || a.top > b.top);
}

float dist(RcmData::Spot const& a, RcmData::Spot const& b) { return Calc::dist(a.x, a.y, b.x, b.y); }
float dist(RcmData::Storm const& a, RcmData::Storm const& b) { return Calc::dist(a.x, a.y, b.x, b.y); }

} // namespace

CodedFeed::CodedFeed() { init(); }

CodedFeed::~CodedFeed() = default;

int CodedFeed::init() {
    // The defaults are set before the parameter words are read, so that the words override them.
    filter = 0;
    winter = 0;
    fhour = M;
    date.init();
    setInput(Vyk::resrc.get("in_file", "rcm_dat"));
    setOutput(Vyk::resrc.get("out_file", "rcm_cvt"));
    ParamWords words(Vyk::resrc.get("parameter"));
    readParam(words);
    painter.init();
    painter.readParam(words);
    return 1;
}

ParamWord<CodedFeed> const CodedFeed::WORDS[] = {
    {"filter", 0, WordCase::ANY, [](CodedFeed& f, char const*) { f.filter = 1; }},
    {"winter", 0, WordCase::ANY, [](CodedFeed& f, char const*) { f.winter = 1; }},
    {"fhour", 5, WordCase::ANY,
     [](CodedFeed& f, char const* i) {
         // Skips the five letters and one separator: "fhour=12" gives 12, while a word of six
         // characters or fewer leaves fhour as it was.
         if (StrLib::length(i) > 6)
             f.fhour = std::atoi(i + 6);
     }},
};

int CodedFeed::setParam(char const* param) {
    ParamWords words(param);
    return readParam(words);
}

int CodedFeed::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int CodedFeed::setInput(char const* conv) {
    input.setNameConv(conv);
    return 1;
}

int CodedFeed::setOutput(char const* conv) {
    output.setNameConv(conv);
    return 1;
}

int CodedFeed::setDate(Date& d) {
    date = d;
    return 1;
}

int CodedFeed::setup() {
    hash.init();
    painter.reset();
    RcmImage::setMosaic(image, "RCM radar mosaic [dBZ]");
    CityFile sites;
    if (!sites.open("rad.cty"))
        return 0;
    CityData c;
    while (sites.read(c)) {
        if (c.prior > 3)
            continue; // terminal radars send no coded messages
        RcmData r;
        r.setId(c.id);
        r.num = c.num;
        r.setLoc(c.lat, c.lon);
        // A seeded site that sends nothing keeps this status: it still gets a record in the
        // summary, and filterOverlap() passes over it.
        r.status = RcmData::NOT_AVAILABLE;
        hash.put(r.id, r);
    }
    return 1;
}

int CodedFeed::decode() {
    // Only a warning here: with no sites in the table no message can be filed, and decode(name)
    // then ends the run with 0.
    if (!setup())
        Vyk::outWarning("Unable to open the radar site database: rad.cty\n");
    input.setFile();
    input.getDate(date);
    // A file named without a date in its name is of the hour -ho gives, as for the other feeds.
    if (!date.isSet())
        if (char const* hour = Vyk::resrc.getNonEmpty("hour"); hour && input.setFixDate(hour))
            FeedOutput::dateFromHour(input, date);
    // Both halves of the hour get a fixed minute: 12:07 becomes 12:15 and 12:52 becomes 12:45.
    // This must come before the mask, the output name and the summary's date, which all use it.
    if (date.isSet())
        date.setMinute(date.minute < 30 ? 15 : 45);

    // An hour without its bulletin file, or whose file holds no message of a known site, writes
    // nothing: a summary of sites that all sent nothing must never replace a good one of that hour.
    if (!decode(input.getName()))
        return 0;
    // Without a date there is no summary to name.
    if (!date.isSet())
        return FeedOutput::noDate(input);

    // The mask works on the finished mosaic, so it waits until decode(name) has painted the sites.
    if (winter) {
        Vyk::outMessage(6, "Applying winter mask\n");
        RadMask mask;
        mask.fhour = fhour;
        mask.getGrids(date);
        Grid grid;
        if (mask.getWinter(grid))
            painter.applyMask(image, grid);
        else
            Vyk::outWarning("No model grids for the winter mask: the mosaic keeps its plain codes\n");
    }

    output.setFile(date);
    char const* name = output.getName();
    Vyk::outMessage(4, "Decoded file: %s\n", name ? name : "");
    return writeSummary(name);
}

// The summary goes to a scratch file beside the final one, renamed into place once it is
// complete, so a run that fails leaves the previous summary of the hour alone.
int CodedFeed::writeSummary(char const* name) {
    if (!name || !*name) {
        Vyk::outWarning("Unable to open output file\n");
        return 0;
    }
    std::string scratch = RadSummary::scratchName(name);
    RcmFile out;
    out.setDate(date);
    if (!out.open(scratch.c_str(), 1, RcmFile::SUMMARY)) {
        Vyk::outWarning("Unable to open output file\n");
        return 0;
    }
    // The mosaic goes first and the site records follow; the first failed write ends the loop
    // through ok.
    bool ok = out.write(image) != 0;
    RcmDomain dom;
    RcmData r;
    hash.first();
    while (ok && hash.next(r)) {
        // Positions in the table are on the grid, and the flag marks a record already in latitude
        // and longitude so that it is not converted twice. The maximum top needs no step here, as
        // decode(name) has already converted it.
        if (!r.earthPos) {
            r.earthPos = 1;
            auto toEarth = [&dom](float& x, float& y) {
                // A removed detection must stay missing; converting the marker would turn it into
                // a position.
                if (x == FMISS)
                    return;
                EarthPoint e;
                dom.tran(GridPoint(x, y), e);
                x = e.lat;
                y = e.lon;
            };
            for (int i = 0; i < r.numStorms; ++i)
                toEarth(r.storm[i].x, r.storm[i].y);
            for (int i = 0; i < r.numTvs; ++i)
                toEarth(r.tvs[i].x, r.tvs[i].y);
            for (int i = 0; i < r.numMeso; ++i)
                toEarth(r.meso[i].x, r.meso[i].y);
        }
        if (Vyk::checkMessage(8))
            r.print();
        ok = out.write(r) != 0;
    }
    // close() stands on the left so that it runs even after a failed write, and its own failure
    // also counts.
    ok = out.summary().close() && ok;
    return RadSummary::commit(scratch, name, ok);
}

int CodedFeed::decode(char const* name) {
    RcmFile file;
    if (!name || !*name || !file.open(name)) {
        Vyk::outWarning("Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    Vyk::outMessage(4, "Processing: %s\n", name);
    int filed = 0;
    RcmData r;
    while (file.read(r)) {
        // Skipped before it is counted or stored, so the site's present record stays and a file of
        // such messages alone returns 0.
        if (r.status == RcmData::NOT_AVAILABLE)
            continue;
        if (Vyk::isDebug(2))
            r.print();
        RcmData site;
        if (!hash.get(r.id, site)) {
            Vyk::outWarning("Site not in database: %s\n", r.id);
            continue;
        }
        // The position comes from the site table, and the conversions below depend on it, so it
        // must be set before the domain is.
        r.setLoc(site.lat, site.lon);
        if (r.num == M)
            r.num = site.num;
        RcmDomain dom;
        dom.setSite(r.lat, r.lon);
        // The maximum top goes straight to latitude and longitude, x holding the latitude, unlike
        // the detections below, which go to the grid.
        if (r.maxTopX != FMISS) {
            EarthPoint e;
            dom.tranSite(r.maxTopX, r.maxTopY, e);
            r.maxTopX = e.lat;
            r.maxTopY = e.lon;
        }
        // Detections of different radars can be compared only on the common grid, and the filter
        // limits are in grid units, so this precedes both filters.
        auto toGrid = [&dom](float& x, float& y) {
            GridPoint g;
            dom.tranSite(x, y, g);
            x = g.x;
            y = g.y;
        };
        for (int i = 0; i < r.numStorms; ++i)
            toGrid(r.storm[i].x, r.storm[i].y);
        for (int i = 0; i < r.numMeso; ++i)
            toGrid(r.meso[i].x, r.meso[i].y);
        for (int i = 0; i < r.numTvs; ++i)
            toGrid(r.tvs[i].x, r.tvs[i].y);
        // filterDetections() runs first, while the storms still have their positions:
        // filterOverlap() may remove the very storm that supports a TVS or mesocyclone.
        if (filter) {
            filterDetections(r);
            filterOverlap(r);
        }
        // Stored after filtering, so that later messages are compared with what is left of this
        // one.
        hash.put(r.id, r);
        ++filed;
        // A clear-air message is filed and counted even when the painter leaves it out of the
        // mosaic.
        if (r.mode != RcmData::CLEAR_AIR || painter.usesClearAirSites())
            painter.addSite(image, r);
    }
    if (!filed) {
        Vyk::outWarning("No coded message in file: %s\n", name);
        return 0;
    }
    return 1;
}

int CodedFeed::decode(Date& d) {
    input.setFile(d);
    Vyk::outWarning("Unable to open input file: %s\n", input.getName() ? input.getName() : "");
    return 0;
}

// A TVS or mesocyclone counts only near a storm with a high top.
int CodedFeed::filterDetections(RcmData& r) {
    auto check = [&r](RcmData::Spot& s, char const* what) {
        if (s.x == FMISS)
            return;
        // Without a storm at a known distance, best stays at 1000 and top stays missing, so the
        // detection is removed.
        float best = 1000.0f;
        int top = M;
        for (int k = 0; k < r.numStorms; ++k) {
            float d = Calc::dist(s.x, s.y, r.storm[k].x, r.storm[k].y);
            // Only the nearest storm decides. With storms at 1.0 with top 150 and at 1.5 with top
            // 400, the detection goes, although the farther storm would have passed.
            if (d != FMISS && d < best) {
                best = d;
                top = r.storm[k].top;
            }
        }
        if (best < STORM_NEAR && top != M && top > STORM_TOP)
            return;
        Vyk::outDebug(2, "  Filtering %s (%.0f,%.0f) %.1f %d\n", what, s.x, s.y, best, top);
        s.x = FMISS;
    };
    for (int i = 0; i < r.numTvs; ++i)
        check(r.tvs[i], "TVS");
    for (int i = 0; i < r.numMeso; ++i)
        check(r.meso[i], "Meso");
    return 1;
}

int CodedFeed::filterOverlap(RcmData& r) {
    // Within the message.
    auto within = [&r](RcmData::Spot* list, int n, char const* what) {
        // The earlier entry of a close pair stays, and a removed one removes no others. With spots
        // in a line at 0, 1.5 and 3.0, the first removes the second and the third stays.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                if (list[i].x == FMISS || list[j].x == FMISS)
                    continue;
                float d = dist(list[i], list[j]);
                if (closeTo(d, SAME_GRID)) {
                    Vyk::outDebug(2, "  %s overlap1: %s %s - [%s %s] - %.1f\n", what, r.id, list[i].id, r.id,
                                  list[j].id, d);
                    list[j].x = FMISS;
                }
            }
    };
    within(r.tvs, r.numTvs, "TVS");
    within(r.meso, r.numMeso, "Meso");
    for (int i = 0; i < r.numStorms; ++i)
        for (int j = i + 1; j < r.numStorms; ++j) {
            RcmData::Storm& a = r.storm[i];
            RcmData::Storm& b = r.storm[j];
            if (a.x == FMISS || b.x == FMISS)
                continue;
            float d = dist(a, b);
            if (!closeTo(d, SAME_GRID))
                continue;
            // Storms are chosen by strength, not by order in the list; on a tie the later one
            // stays.
            if (beats(a, b)) {
                Vyk::outDebug(2, "  Overlap1: %s %s - [%s %s] - %.1f\n", r.id, a.id, r.id, b.id, d);
                b.x = FMISS;
            } else {
                Vyk::outDebug(2, "  Storm overlap1: [%s %s] - %s %s - %.1f\n", r.id, a.id, r.id, b.id, d);
                a.x = FMISS;
            }
        }

    // Against the other radars. A site's own earlier message is left alone: its detections are
    // replaced by this one, never used to remove this one's.
    std::vector<std::string> ids;
    // The ids are gathered first, so the walk through the table is over before its records are
    // fetched and changed below.
    RcmData o;
    hash.first();
    while (hash.next(o))
        if (std::string(o.id) != r.id)
            ids.emplace_back(o.id);

    RcmDomain rDom;
    rDom.setSite(r.lat, r.lon);
    GridPoint rSite = rDom.getSite();
    for (std::string const& id : ids) {
        // Fetched anew for each id, so that o holds the table's present state. Seeded sites
        // without a message have nothing to compare.
        if (!hash.get(id.c_str(), o) || o.status == RcmData::NOT_AVAILABLE)
            continue;
        RcmDomain oDom;
        oDom.setSite(o.lat, o.lon);
        GridPoint oSite = oDom.getSite();

        if (r.maxTopX != FMISS && o.maxTopX != FMISS &&
            closerThan(Calc::dist(r.maxTopX, r.maxTopY, o.maxTopX, o.maxTopY), NEAR_GRID)) {
            if (r.maxTop != M && (o.maxTop == M || r.maxTop > o.maxTop))
                hash.clearTopsLoc(o.id);
            else
                r.maxTopX = FMISS;
        }

        // One routine serves both kinds of spot; clear names the table method that removes an
        // entry of the matching list.
        auto across = [&](RcmData::Spot* mine, int n, RcmData::Spot* theirs, int m, char const* what,
                          int (RcmHash::*clear)(char const*, int)) {
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < m; ++j) {
                    if (mine[i].x == FMISS || theirs[j].x == FMISS)
                        continue;
                    if (!closerThan(dist(mine[i], theirs[j]), NEAR_GRID))
                        continue;
                    float dr = Calc::dist(mine[i].x, mine[i].y, rSite.x, rSite.y);
                    float dO = Calc::dist(theirs[j].x, theirs[j].y, oSite.x, oSite.y);
                    // The radar nearer to its own detection keeps it: at 10 grid units against 25,
                    // the other site's is removed. On a tie or a missing distance this message's
                    // gives way.
                    if (dr != FMISS && dO != FMISS && dr < dO) {
                        Vyk::outDebug(2, "  %s Overlap2: %s %s - [%s %s] - %.1f\n", what, r.id, mine[i].id,
                                      o.id, theirs[j].id, dr);
                        (hash.*clear)(o.id, j);
                        // The table and the local copy must both be cleared, or the removed entry
                        // could still remove another of this message's detections in a later pass.
                        theirs[j].x = FMISS;
                    } else {
                        Vyk::outDebug(2, "  %s Overlap2: [%s %s] - %s %s - %.1f\n", what, r.id, mine[i].id,
                                      o.id, theirs[j].id, dr);
                        mine[i].x = FMISS;
                    }
                }
        };
        across(r.tvs, r.numTvs, o.tvs, o.numTvs, "TVS", &RcmHash::clearTVSLoc);
        across(r.meso, r.numMeso, o.meso, o.numMeso, "Meso", &RcmHash::clearMesoLoc);

        for (int i = 0; i < r.numStorms; ++i)
            for (int j = 0; j < o.numStorms; ++j) {
                RcmData::Storm& a = r.storm[i];
                RcmData::Storm& b = o.storm[j];
                if (a.x == FMISS || b.x == FMISS || !closerThan(dist(a, b), NEAR_GRID))
                    continue;
                float dr = Calc::dist(a.x, a.y, rSite.x, rSite.y);
                // Between radars, too, hail and top decide for storms, and a tie keeps the one
                // already in the table. The distance dr serves only the debug text.
                if (beats(a, b)) {
                    Vyk::outDebug(2, "  Storm overlap2: %s %s - [%s %s] - %.1f\n", r.id, a.id, o.id, b.id,
                                  dr);
                    hash.clearStormLoc(o.id, j);
                    b.x = FMISS;
                } else {
                    Vyk::outDebug(2, "  Storm overlap2: [%s %s] - %s %s - %.1f\n", r.id, a.id, o.id, b.id,
                                  dr);
                    a.x = FMISS;
                }
            }
    }
    return 1;
}

} // namespace VYK
