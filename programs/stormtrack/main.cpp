// stormtrack: files the tropical cyclone advisories of the selected bulletin files into the
// storm tracks kept on disk, one track file per storm and a season summary per basin, and
// writes back every track that changed and the summaries of the basins touched.
#include "core/Const.h"
#include "core/Date.h"
#include "core/File.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/Startup.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "products/HurData.h"
#include "products/HurFile.h"
#include "products/HurStorms.h"
#include "products/HurVykFile.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

using VYK::Vyk;

namespace {

constexpr float FM = static_cast<float>(VYK::Const::MISS);
constexpr int64_t RECENT_SECS = 172800;   // a storm this recent shows its last values
constexpr int64_t FORECAST_SECS = 259200; // forecasts of a storm older than this are dropped

// The part of the convention labels that names the basin; central Pacific storms and unknown
// basins keep files of their own.
char const* basinWord(int basin) {
    static char const* const words[] = {"unk", "atl", "epa", "cpa", "wpa", "spa", "nio", "sio"};
    return basin >= 0 && basin <= 7 ? words[basin] : "unk";
}

// The file of a basin's convention ("strm" summary, "dat" track) for a season, a storm name
// (null: none) and a date.
std::string basinFile(int basin, char const* kind, int season, char const* name, VYK::Date const& date) {
    std::string label = std::string("hur_") + basinWord(basin) + "_" + kind;
    VYK::Filename file;
    file.setNameConv(label.c_str());
    char year[16];
    std::snprintf(year, sizeof year, "%4.4d", season);
    file.getNameConv().setKey('A', year);
    if (name)
        file.getNameConv().setKey('N', name);
    file.setFile(date);
    return file.getName() ? file.getName() : "";
}

// A storm name that fits a file name; any other is reported and its storm left out.
bool usableName(char const* name) {
    if (VYK::HurPos::validName(name))
        return true;
    Vyk::outWarning("stormtrack: storm name \"%s\" is not usable in a file name, skipped\n", name);
    return false;
}

// The season a track belongs to: its first position's (a summary line's start date).
int seasonOf(VYK::HurStorm const& storm) { return storm.adv[0].getSeason(); }

bool listed(VYK::HurStorm const& storm) { return storm.numAdv >= 1 || storm.isSummary(); }

class StormTrack {
public:
    int run();

private:
    void readFile(VYK::Filename& input);
    void preload(VYK::HurData const& data);
    void saveTracks();
    void saveSummaries();
    bool writeSummary(int basin, int season, std::string const& name);
    // Seconds from the storm's end to the valid time of the run.
    int64_t ageOf(VYK::HurStorm const& storm) const;

    VYK::Date now;   // completes the times of a file whose name carries no date
    VYK::Date valid; // the latest advisory read: the time the run is valid for
    VYK::HurStorms storms;
    std::set<std::pair<int, int>> loaded; // basin and season of the summaries read
    int filed = 0;
    bool failed = false;
};

int64_t StormTrack::ageOf(VYK::HurStorm const& storm) const {
    VYK::Date end;
    if (!valid.isSet() || !storm.getEndDate(end))
        return storm.getAge();
    return valid.getSeconds() - end.getSeconds();
}

void StormTrack::preload(VYK::HurData const& data) {
    int basin = data.pos.basin;
    int season = data.pos.getSeason();
    Vyk::outMessage(Vyk::MESS, "Preload storms for %s %d\n", VYK::HurPos::getLoc(basin), season);
    loaded.insert({basin, season});
    std::string summary = basinFile(basin, "strm", season, nullptr, data.pos.date);
    Vyk::outMessage(Vyk::MESS, "Reading storms file: %s\n", summary.c_str());
    VYK::File in;
    if (summary.empty() || !in.openPlain(summary.c_str(), "r"))
        return;
    char line[80];
    while (in.getLine(line, sizeof line) > 0) {
        VYK::StrLib::trimWS(line);
        char name[VYK::HurPos::NAME_SIZE] = "";
        if (std::sscanf(line, "%19s", name) != 1)
            continue;
        Vyk::outMessage(Vyk::MESS, "Storm name: %s\n", name);
        if (!usableName(name))
            continue;
        std::string track = basinFile(basin, "dat", season, name, data.pos.date);
        VYK::HurVykFile reader;
        reader.basin = basin;
        reader.season = season;
        VYK::HurStorm storm;
        if (reader.read(track.c_str(), storm))
            storms.add(storm);
        else
            // Without its track file the storm keeps what the summary says of it, so that
            // rewriting the summary does not drop it.
            storms.add(basin, line);
    }
    in.close();
}

void StormTrack::saveTracks() {
    Vyk::outMessage(Vyk::MESS, "----------------------------------\n");
    Vyk::outMessage(Vyk::OUT2, "Saving storm track data\n");
    for (int i = 0; i < storms.count; ++i) {
        VYK::HurStorm storm = storms.get(i);
        if (storm.numAdv < 1)
            continue;
        if (storm.numFore > 0 && ageOf(storm) > FORECAST_SECS) {
            Vyk::outMessage(Vyk::MESS, "Removing old forecasts: %s\n", storm.name);
            storm.clearFore();
        }
        if (!storm.updated)
            continue;
        if (Vyk::checkMessage(Vyk::MESS))
            storm.print();
        std::string name = basinFile(storm.basin, "dat", seasonOf(storm), storm.name, storm.adv[0].date);
        if (name.empty()) {
            Vyk::outError("stormtrack: No track file name for %s (its first position has no date)\n",
                          storm.name);
            failed = true;
            continue;
        }
        Vyk::outMessage(Vyk::MESS, "Saving data file: %s\n", name.c_str());
        VYK::HurVykFile out;
        if (!out.write(name.c_str(), storm)) {
            Vyk::outError("stormtrack: Unable to write track file: %s\n", name.c_str());
            failed = true;
        }
    }
}

bool StormTrack::writeSummary(int basin, int season, std::string const& name) {
    std::string fresh = name + ".new";
    VYK::File out;
    if (name.empty() || !out.openPlain(fresh.c_str(), "w"))
        return false;
    for (int i = 0; i < storms.count; ++i) {
        VYK::HurStorm storm = storms.get(i);
        // Tracks emptied by a renaming hold nothing to list.
        if (storm.basin != basin || !listed(storm) || seasonOf(storm) != season)
            continue;
        out.printf("%-20s ", storm.name);
        out.printf("%s ", storm.getStartDate());
        out.printf("%s ", storm.getEndDate());
        float wind = storm.getMaxWind(), pres = storm.getMinPres();
        if (wind == FM)
            out.printf("  - ");
        else
            out.printf("%3.0f ", wind);
        if (pres == FM)
            out.printf("   - ");
        else
            out.printf("%4.0f ", pres);
        out.printf("%2s ", storm.getMaxType());
        if (ageOf(storm) <= RECENT_SECS) {
            float lastWind = storm.getLastWind(), lastPres = storm.getLastPres();
            if (lastWind == FM)
                out.printf("  - ");
            else
                out.printf("%3.0f ", lastWind);
            if (lastPres == FM)
                out.printf("   - ");
            else
                out.printf("%4.0f ", lastPres);
            out.printf("%2s", storm.getLastType());
        }
        out.printf("\n");
    }
    if (out.close() != 1 || std::rename(fresh.c_str(), name.c_str()) != 0) {
        VYK::FileTool::remove(fresh.c_str());
        return false;
    }
    return true;
}

void StormTrack::saveSummaries() {
    storms.sortDate();
    Vyk::outMessage(Vyk::OUT2, "Saving storms data\n");
    for (int basin = 0; basin <= 7; ++basin) {
        // Each season of the basin has its own summary, named after its first storm's dates.
        std::set<int> seasons;
        for (int i = 0; i < storms.count; ++i) {
            VYK::HurStorm storm = storms.get(i);
            if (storm.basin != basin || !listed(storm))
                continue;
            storm.sort();
            storms.set(i, storm);
            if (Vyk::checkMessage(Vyk::MESS))
                storm.print();
            int season = seasonOf(storm);
            if (!seasons.insert(season).second)
                continue;
            std::string name = basinFile(basin, "strm", season, storm.name, storm.adv[0].date);
            Vyk::outMessage(Vyk::MESS, "Saving storms file: %s\n", name.c_str());
            if (!writeSummary(basin, season, name)) {
                Vyk::outError("stormtrack: Unable to write storms file: %s\n", name.c_str());
                failed = true;
            }
        }
    }
}

void StormTrack::readFile(VYK::Filename& input) {
    Vyk::outMessage(Vyk::OUT4, "Reading file: %s\n", input.getName());
    VYK::HurFile file;
    if (!file.open(input)) {
        Vyk::outError("stormtrack: Unable to open input file: %s\n", input.getName());
        failed = true;
        return;
    }
    // A file whose name carries no date has its times completed from the present, unless the
    // advisories give their own dates.
    if (!file.getFileDate().isSet())
        file.setFileDate(now);
    VYK::HurData data;
    while (file.read(data)) {
        // A product that names no storm, or gives no time or place, cannot continue a track.
        if (!data.name[0] || !data.pos.date.isSet() || data.pos.lat == FM || data.pos.lon == FM) {
            Vyk::outMessage(Vyk::OUT4, "No valid data, skipping\n");
            continue;
        }
        if (!usableName(data.name))
            continue;
        if (Vyk::checkMessage(Vyk::MESS))
            data.print();
        if (!loaded.count({data.pos.basin, data.pos.getSeason()}))
            preload(data);
        Vyk::outMessage(Vyk::MESS, "Updating: %s\n", data.name);
        if (!storms.update(data))
            continue;
        ++filed;
        if (!valid.isSet() || data.pos.date.getSeconds() > valid.getSeconds())
            valid = data.pos.date;
    }
    file.close();
}

int StormTrack::run() {
    VYK::Filename input;
    input.setNameConv("trp_dat");
    if (char const* n = Vyk::resrc.getNonEmpty("num_hour"))
        input.setNumFiles(n);
    input.setFile();
    now.set();
    for (int i = 0; input.setFile(i); ++i)
        readFile(input);
    if (filed == 0) {
        Vyk::outError("stormtrack: No advisory in the input: nothing to file\n");
        return 1;
    }
    Vyk::outMessage(Vyk::OUT3, "Valid Time: ");
    if (Vyk::checkMessage(Vyk::OUT3))
        valid.print();
    saveTracks();
    saveSummaries();
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("stormtrack", argc, argv);
    StormTrack track;
    return track.run();
}
