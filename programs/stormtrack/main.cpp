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
#include <string>

using VYK::Vyk;

namespace {

constexpr float FM = static_cast<float>(VYK::Const::MISS);
constexpr int NUM_BASINS = 10;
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

class StormTrack {
public:
    int run();

private:
    void preload(VYK::HurData const& data);
    void saveTracks();
    void saveSummaries();
    bool writeSummary(int basin, std::string const& name);

    VYK::Date valid;
    VYK::HurStorms storms;
    bool loaded[NUM_BASINS] = {};
    bool failed = false;
};

void StormTrack::preload(VYK::HurData const& data) {
    int basin = data.pos.basin;
    Vyk::printf("Preload storms for %s\n", VYK::HurPos::getLoc(basin));
    if (basin >= 0 && basin < NUM_BASINS)
        loaded[basin] = true;
    int season = data.pos.getSeason();
    std::string summary = basinFile(basin, "strm", season, nullptr, data.pos.date);
    Vyk::printf("Reading storms file: %s\n", summary.c_str());
    VYK::File in;
    if (summary.empty() || !in.openPlain(summary.c_str(), "r"))
        return;
    char line[80];
    while (in.getLine(line, sizeof line) > 0) {
        VYK::StrLib::trimWS(line);
        char name[VYK::HurPos::NAME_SIZE] = "";
        if (std::sscanf(line, "%19s", name) != 1)
            continue;
        Vyk::printf("Storm name: %s\n", name);
        if (!usableName(name))
            continue;
        std::string track = basinFile(basin, "dat", season, name, data.pos.date);
        VYK::HurVykFile reader;
        reader.basin = basin;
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
    Vyk::printf("----------------------------------\n");
    Vyk::outMessage(Vyk::OUT2, "Saving storm track data\n");
    for (int i = 0; i < storms.count; ++i) {
        VYK::HurStorm storm = storms.get(i);
        if (storm.numAdv < 1)
            continue;
        if (storm.numFore > 0 && storm.getAge() > FORECAST_SECS) {
            Vyk::printf("Removing old forecasts: %s\n", storm.name);
            storm.clearFore();
        }
        if (!storm.updated)
            continue;
        storm.print();
        std::string name =
            basinFile(storm.basin, "dat", storm.adv[0].getSeason(), storm.name, storm.adv[0].date);
        Vyk::printf("Saving data file: %s\n", name.c_str());
        VYK::HurVykFile out;
        if (!out.write(name.c_str(), storm)) {
            Vyk::outError("stormtrack: Unable to write track file: %s\n", name.c_str());
            failed = true;
        }
    }
}

bool StormTrack::writeSummary(int basin, std::string const& name) {
    std::string fresh = name + ".new";
    VYK::File out;
    if (name.empty() || !out.openPlain(fresh.c_str(), "w"))
        return false;
    for (int i = 0; i < storms.count; ++i) {
        VYK::HurStorm storm = storms.get(i);
        // Tracks emptied by a renaming hold nothing to list.
        if (storm.basin != basin || (storm.numAdv < 1 && !storm.isSummary()))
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
        if (storm.getAge() <= RECENT_SECS) {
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
        Vyk::printf("LOC: %d\n", basin);
        std::string name;
        for (int i = 0; i < storms.count; ++i) {
            VYK::HurStorm storm = storms.get(i);
            if (storm.basin != basin || (storm.numAdv < 1 && !storm.isSummary()))
                continue;
            storm.sort();
            storms.set(i, storm);
            storm.print();
            if (name.empty()) {
                name = basinFile(basin, "strm", storm.adv[0].getSeason(), storm.name, storm.adv[0].date);
                Vyk::printf("Saving storms file: %s\n", name.c_str());
            }
        }
        if (!name.empty() && !writeSummary(basin, name)) {
            Vyk::outError("stormtrack: Unable to write storms file: %s\n", name.c_str());
            failed = true;
        }
    }
}

int StormTrack::run() {
    VYK::Filename input;
    input.setNameConv("trp_dat");
    if (char const* n = Vyk::resrc.getNonEmpty("num_hour"))
        input.setNumFiles(n);
    input.setFile();
    valid.set();
    Vyk::outMessage(Vyk::OUT3, "Valid Time: ");
    if (Vyk::checkMessage(Vyk::OUT3))
        valid.print();

    for (int i = 0; input.setFile(i); ++i) {
        Vyk::outMessage(Vyk::OUT4, "Reading file: %s\n", input.getName());
        VYK::HurFile file;
        if (!file.open(input)) {
            Vyk::outError("stormtrack: Unable to open input file: %s\n", input.getName());
            failed = true;
            continue;
        }
        // A file whose name carries no date has its times completed from the present.
        if (!file.getFileDate().isSet())
            file.setFileDate(valid);
        VYK::HurData data;
        while (file.read(data)) {
            // A product that names no storm, or gives no time or place, cannot continue a track.
            if (!data.name[0] || !data.pos.date.isSet() || data.pos.lat == FM || data.pos.lon == FM) {
                Vyk::outMessage(Vyk::OUT4, "No valid data, skipping\n");
                continue;
            }
            if (!usableName(data.name))
                continue;
            data.print();
            int basin = data.pos.basin;
            if (basin < 0 || basin >= NUM_BASINS || !loaded[basin])
                preload(data);
            Vyk::printf("Updating: %s\n", data.name);
            storms.update(data);
        }
        file.close();
    }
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
