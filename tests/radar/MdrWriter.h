#ifndef VYK_TESTS_RADAR_MDRWRITER_H
#define VYK_TESTS_RADAR_MDRWRITER_H

// Writes SDUS bulletins of digitized radar reports, for tests that need a whole hour of them.
#include <cstdio>
#include <string>
#include <vector>

namespace vyktest {

struct MdrBox {
    int row, col; // 0 to 25 (letters A to Z)
    std::string levels;
};

struct MdrReport {
    std::string site;
    int hhmm;
    std::string body;         // status word or regions, as the site sends them
    std::vector<MdrBox> grid; // echo boxes after "^"
};

struct MdrBulletin {
    std::string heading; // "SDUS54 KMOB"
    int day, hour, minute;
    std::vector<MdrReport> reports;
};

inline std::string mdrReportText(MdrReport const& r) {
    char time[8];
    std::snprintf(time, sizeof time, "%04d", r.hhmm);
    std::string t = r.site + " " + time + " " + r.body;
    if (!r.grid.empty()) {
        t += "\n^";
        for (size_t i = 0; i < r.grid.size(); ++i) {
            t += static_cast<char>('A' + r.grid[i].row);
            t += static_cast<char>('A' + r.grid[i].col);
            t += r.grid[i].levels + (i + 1 < r.grid.size() ? " " : "");
        }
    }
    return t + "\n\n";
}

inline std::string mdrText(std::vector<MdrBulletin> const& bulletins) {
    std::string t;
    for (MdrBulletin const& b : bulletins) {
        char group[8];
        std::snprintf(group, sizeof group, "%02d%02d%02d", b.day, b.hour, b.minute);
        t += "\001\r\r\n123\r\r\n" + b.heading + " " + group + "\r\r\n";
        for (MdrReport const& r : b.reports)
            t += mdrReportText(r);
        t += "\003";
    }
    return t;
}

} // namespace vyktest

#endif
