/*
 * Builds one message string from a plain struct, in three sections (AA, BB, CC) that carry the
 * same date stamp. The storm list is walked twice: direction and speed go into AA, top and hail
 * into CC, each time behind the same id and loc, which tie the two entries together. Values go out
 * as given, so the caller keeps their widths.
 */
#ifndef VYK_TESTS_RADAR_RCMWRITER_H
#define VYK_TESTS_RADAR_RCMWRITER_H

// Writes radar coded messages in the plain text form, for tests that need a whole hour of them.
#include <cstdio>
#include <string>
#include <vector>

namespace vyktest {

struct RcmStorm {
    std::string id;  // 2 characters
    std::string loc; // 3 letters
    int dir, spd, top;
    // Printed with %c: '2' gives "H2", while the number 2 would give a control character.
    char hail;
};

struct RcmMessage {
    std::string site; // three letters, as after "RCM"
    int num;
    int day, month, year, hour, minute;
    std::string mode;                // "PCPN" or "CLAR"
    std::string status;              // "" or "RADNE" / "RADOM"
    std::vector<std::string> groups; // intensity groups
    std::string maxTop;              // "330:GOL" or ""
    std::vector<RcmStorm> storms;
    std::vector<std::string> tvs; // "T1NJK"
};

inline std::string rcmText(RcmMessage const& m) {
    char date[32];
    // Day comes before month: num 1234 on 5 March 2017 at 14:30 gives "1234 0503171430".
    std::snprintf(date, sizeof date, "%04d %02d%02d%02d%02d%02d", m.num, m.day, m.month, m.year % 100, m.hour,
                  m.minute);
    std::string t = "SDUS4 K" + m.site + "\nRCM" + m.site + "\n1234 ROBUU " + std::to_string(m.num) + "\n";
    t += "/NEXRAA " + std::string(date) + " UNEDITED " + (m.status.empty() ? "" : m.status + " ");
    t += "/MD" + m.mode + " /SC /NI" + std::to_string(m.groups.size()) + ":\n";
    // Commas only separate the groups here, whereas each storm and TVS entry below ends with its
    // own.
    for (size_t i = 0; i < m.groups.size(); ++i)
        t += m.groups[i] + (i + 1 < m.groups.size() ? "," : "\n");
    if (!m.maxTop.empty())
        t += "/MT" + m.maxTop + " ";
    char buf[64];
    t += "/NCEN" + std::to_string(m.storms.size()) + ": ";
    for (RcmStorm const& s : m.storms) {
        // A0 at GOL with dir 240 and spd 25 gives "CA0GOL 240025,".
        std::snprintf(buf, sizeof buf, "C%s%s %03d%03d,", s.id.c_str(), s.loc.c_str(), s.dir, s.spd);
        t += buf;
    }
    t += "\n/ENDAA\n/NEXRBB " + std::string(date) + " 010A180020 /ENDBB\n/NEXRCC " + date;
    t += " /NTVS" + std::to_string(m.tvs.size()) + ": ";
    for (std::string const& v : m.tvs)
        t += "TVS" + v + ",";
    t += " /NMES0: /NCEN" + std::to_string(m.storms.size()) + ": ";
    for (RcmStorm const& s : m.storms) {
        std::snprintf(buf, sizeof buf, "C%s%s S%03dH%c,", s.id.c_str(), s.loc.c_str(), s.top, s.hail);
        t += buf;
    }
    return t + "\n/ENDCC\n";
}

} // namespace vyktest

#endif
