/*
 * Checks the symbol tables read from .smb files: which stored name a query selects, what a failed
 * or oversized load leaves behind, and whether the shipped table can draw the weather texts. A
 * Symbol carries its own position: setSymb places it at a symbol, and each get hands out one entry
 * until 0 marks the end. `entries` turns that walk into words, and `readWarnings` loads a file
 * while catching its messages.
 */
#include "graphics/Symbol.h"
#include "../core/TestSupport.h"
#include "core/String.h"
#include "geo/Point.h"
#include "surface/WxTool.h"

#include <set>
#include <sstream>

using VYK::Point;
using VYK::Symbol;

namespace {

const std::string fixture = std::string(VYK_TEST_DATA_DIR) + "/graphics/small.smb";

// The entries of the symbol a query selects, as words: "x,y" points, "L", "F".
std::string entries(Symbol& s, const char* name) {
    // Each walk needs its own setSymb, because get moves the position on and does not go back.
    if (!s.setSymb(name))
        return "none";
    std::ostringstream out;
    Point p;
    int kind;
    while ((kind = s.get(p)) != 0) {
        // Kind 1 is a point and the only one for which `p` is read; 2 ends a line and the rest
        // count as a fill.
        if (kind == 1)
            out << p.x << "," << p.y << " ";
        else
            out << (kind == 2 ? "L " : "F ");
    }
    return out.str();
}

std::string readWarnings(Symbol& s, std::string const& path) {
    testing::internal::CaptureStderr();
    s.read(path.c_str());
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(SymbolTest, SelectsTheFirstStoredNameThatBeginsTheQuery) {
    Symbol s(fixture.c_str());
    EXPECT_EQ(s.count, 4);
    // A stored name matches when the query begins with it, so "RAIN" draws "RA" while "-R" is too
    // short for "-RA". The first match in file order wins, not the longest.
    struct Case {
        const char* query;
        std::string drawn;
    } cases[] = {
        {"RA", "0.2,0.5 0.8,0.5 L "},
        {"RAIN", "0.2,0.5 0.8,0.5 L "},
        {"-RA_BR", "0.5,0.5 0.6,0.6 0.4,0.6 F "},
        {"-RASN", "0.5,0.5 0.6,0.6 0.4,0.6 F "}, // "-RA" comes first
        {"dot", "0.5,0 L "},
        {"unclosed", "none"},
        {"-R", "none"},
        {"", "none"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(entries(s, c.query), c.drawn) << c.query;
    EXPECT_FALSE(s.setSymb(nullptr));
    // After a refused query there is nothing to walk, and get answers 0 at once.
    Point p;
    EXPECT_EQ(s.get(p), 0);
}

TEST(SymbolTest, AMissingFileWarnsAndLeavesNoEntries) {
    Symbol s(fixture.c_str());
    vyktest::TempDir dir;
    std::string marker = dir.file("ran");
    // If the second name were run as a command, it would create the marker file looked for at the
    // end.
    for (std::string name : {dir.path() + "/none.smb", "|touch " + marker}) {
        std::string err = readWarnings(s, name);
        EXPECT_NE(err.find("Symbol_read: unable to load symbol file: " + name), std::string::npos) << err;
        // The count keeps its 4 after a failed load although nothing can be selected, so setSymb,
        // not `count`, tells whether a symbol can be drawn.
        EXPECT_EQ(s.count, 4);
        EXPECT_FALSE(s.setSymb("RA"));
    }
    EXPECT_FALSE(vyktest::pathExists(marker)); // a symbol file name never runs a command
}

TEST(SymbolTest, TablesThatOverflowKeepWhatFits) {
    vyktest::TempDir dir;
    Symbol s;
    std::ostringstream many;
    char name[8];
    // Writes s000 to s249. The table keeps 199 names, so s198 is the last one found and s199 the
    // first one lost.
    for (int i = 0; i < 250; ++i) {
        std::snprintf(name, sizeof name, "s%03d", i);
        many << name << " 0.5,0.5 0.6,0.6 L $\n";
    }
    std::string err = readWarnings(s, dir.write("many.smb", many.str()));
    EXPECT_EQ(s.count, 199);
    EXPECT_NE(err.find("the rest is dropped"), std::string::npos) << err;
    EXPECT_EQ(entries(s, "s198"), "0.5,0.5 0.6,0.6 L ");
    EXPECT_EQ(entries(s, "s199"), "none");

    std::ostringstream big;
    big << "first 0.1,0.1 L $ second";
    // "second" alone has more points than the table holds. It is dropped whole, and so is "third"
    // behind it, though that would be small enough; "first" stays intact.
    for (int i = 0; i < 6000; ++i)
        big << " 0.5,0.5";
    big << " L $ third 0.2,0.2 L $\n";
    err = readWarnings(s, dir.write("big.smb", big.str()));
    EXPECT_EQ(s.count, 1);
    EXPECT_NE(err.find("the rest is dropped"), std::string::npos) << err;
    EXPECT_EQ(entries(s, "first"), "0.1,0.1 L ");
    EXPECT_EQ(entries(s, "second"), "none");
}

TEST(SymbolTest, LongTokensAreCutOrDroppedWithAWarning) {
    vyktest::TempDir dir;
    Symbol s;
    // 87 characters, too long for a point. The token is left out, so the symbol below keeps a
    // single point before its "L".
    std::string longPoint = "0.2" + std::string(80, '0') + ",0.5";
    std::string err =
        readWarnings(s, dir.write("long.smb", "a_name_much_longer_than_fourteen 0.3333333,0.6666667 " +
                                                  longPoint + " L $ next 0,0 L $"));
    EXPECT_EQ(s.count, 2);
    EXPECT_STREQ(s.names[0], "a_name_much_lo");
    EXPECT_NE(err.find("cut to 14 characters"), std::string::npos) << err;
    EXPECT_NE(err.find("point token too long"), std::string::npos) << err;
    // The full name still finds it: the stored name begins it.
    EXPECT_EQ(entries(s, "a_name_much_longer_than_fourteen"), "0.333333,0.666667 L ");
    EXPECT_EQ(entries(s, "next"), "0,0 L ");
}

namespace {

// Every weather text the "wx" surface variable gives: the METAR texts of the WMO manned and
// automatic present-weather codes and of the SAO codes, and METAR groups as reports carry them
// (joined by "_" when there are several).
std::set<std::string> weatherTexts() {
    std::set<std::string> texts;
    for (int code = 0; code < 100; ++code) {
        texts.insert(VYK::WxTool::getWmoWeather(code));
        texts.insert(VYK::WxTool::getWmoAutoWeather(code));
    }
    for (const char* sao :
         {"K",   "H",   "BD", "D",   "GF",  "IF", "F",  "T+", "T",    "L-",   "L+",  "L",
          "ZL-", "ZL+", "ZL", "RW-", "RW+", "RW", "R-", "R+", "R",    "ZR-",  "ZR+", "ZR",
          "SW-", "SW+", "SW", "S-",  "S+",  "IP", "IC", "SG", "TRW-", "TRW+", "TRW", "TRW+A"}) {
        VYK::String metar;
        VYK::WxTool::getWeather(sao, metar);
        texts.insert(metar.get());
    }
    for (const char* group : {"-RA_BR", "+SHRA_FG", "-SN_BLSN", "-TSRA", "+TSSN", "VCSH", "-FZRA_BR", "-DZRA",
                              "RADZ", "-SNRA", "SHGS", "-SHGR", "+GR", "-PL", "+FC", "DS", "BLSA", "TS_VCSH"})
        texts.insert(group);
    // A blank or empty text names no symbol, and an empty query selects nothing.
    texts.erase(" ");
    texts.erase("");
    return texts;
}

} // namespace

TEST(SymbolTest, ShippedSymbolsCoverEveryWeatherTextAndTheStormSymbols) {
    Symbol s((std::string(VYK_DATA_DIR) + "/wx.smb").c_str());
    auto texts = weatherTexts();
    // Guards against the loop below passing because it had next to nothing to check.
    EXPECT_GT(texts.size(), 60u);
    for (auto const& text : texts) {
        // By the prefix rule a shorter stored name is enough: "-RA_BR" may be drawn by "-RA".
        ASSERT_TRUE(s.setSymb(text.c_str())) << text;
        int points = 0, drawn = 0;
        Point p;
        int kind;
        while ((kind = s.get(p)) != 0) {
            if (kind == 1) {
                ++points;
                // Symbol points are fractions of a unit square, both ends included.
                EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) << text;
            } else {
                ++drawn;
            }
        }
        EXPECT_GT(points, 1) << text;
        EXPECT_GT(drawn, 0) << text;
    }
    // The query selects the symbol of its own name, not a shorter one that begins it.
    for (auto const& text : {"-SHRASN", "+TSRA", "-RASN", "-FZDZ", "+BLSN", "VCTS", "SHSN", "TSGR"}) {
        ASSERT_TRUE(s.setSymb(text));
        // Right after setSymb the cursor equals the start of the chosen symbol, so its place in
        // `start` is the index into `names`. A call of get in between would break this.
        EXPECT_STREQ(s.names[std::find(s.start, s.start + s.count, s.cursor) - s.start], text);
    }
    std::string storm = entries(s, "@+");
    std::string depression = entries(s, "@");
    EXPECT_NE(storm, "none");
    EXPECT_NE(depression, "none");
    // "@" begins "@+", so the two differ only if the table stores "@+" first.
    EXPECT_NE(storm, depression);
    EXPECT_NE(storm.find("F"), std::string::npos); // the storm's centre is filled
}
