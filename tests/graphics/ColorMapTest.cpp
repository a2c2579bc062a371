/*
 * Tests a colour map by itself and then as filled from colour table files. The first tests settle
 * the indexes: entries count from 0 in the order they were added, negative indexes yield no
 * colour, and indexes past the end fall back to the last entry. The file tests rely on these rules
 * when they write small tables to a temporary directory, read them and look the colours up in the
 * map. The last test scans the library sources too, so a colour name written there as a literal
 * needs an entry in the shipped table.
 */
#include "graphics/ColorMap.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "graphics/ColorFile.h"
#include "graphics/RGB.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using VYK::ColorFile;
using VYK::ColorMap;
using VYK::Const;
using VYK::RGB;

namespace {

// The tests rely on this order: white is 0, black is 1, and red is 2 and also the last entry.
ColorMap primaries() {
    ColorMap map;
    map.add("white", 1, 1, 1);
    map.add("black", 0, 0, 0);
    map.add("red", 1, 0, 0);
    return map;
}

} // namespace

TEST(ColorMapTest, ColourNameSyntax) {
    ColorMap map = primaries();
    // The lookups run against three entries. The p names give 500 to 508 whatever the map holds.
    // Among the # names, a wrong length, a bad digit or a part as large as 999 gives -1. A leading
    // number is taken as an index without a check against the map, so 300 stays 300 and 7abc gives
    // 7.
    struct Case {
        const char* text;
        int index;
    } cases[] = {
        {nullptr, Const::MISS},
        {"", Const::MISS},
        {"end", -2},
        {"END", -2},
        {"none", -1},
        {"Off", -1},
        {"back", -1},
        {"pblk", 500},
        {"pbblk", 501},
        {"ptblk", 502},
        {"pwht", 503},
        {"pbwht", 504},
        {"ptwht", 505},
        {"pgry", 506},
        {"pbgry", 507},
        {"PTGRY", 508},
        {"red", 2},
        {"RED", 2},
        {"White", 0},
        {"#abc", -1},
        {"#zzzzzz", -1},
        {"#12345", -1},
        {"#999000000", -1},
        {"12", 12},
        {"300", 300},
        {"7abc", 7},
        {"purple", -1},
        {"-3", -1},
    };
    for (auto const& c : cases)
        EXPECT_EQ(map.getInd(c.text), c.index) << (c.text ? c.text : "(null)");
    EXPECT_EQ(map.getNum(), 3); // nothing above was added
}

// Looking up a # name can change the map: the first lookup appends an entry and later ones find
// it. Six digits are read as hex pairs, ff 80 00 being 255, 128, 0, and nine digits as decimal
// triples, 000 128 255.
TEST(ColorMapTest, HashColoursAreAddedOnceAndFoundByName) {
    ColorMap map = primaries();
    int hex = map.getInd("#ff8000");
    EXPECT_EQ(hex, 3);
    EXPECT_EQ(map.getInd("#FF8000"), 3); // found by name the second time, ignoring case
    int dec = map.getInd("#000128255");
    EXPECT_EQ(dec, 4);
    EXPECT_EQ(map.getInd("#000128255"), 4);
    EXPECT_EQ(map.getNum(), 5);
    float r, g, b;
    map.getRGB(hex, r, g, b);
    EXPECT_FLOAT_EQ(r, 1);
    EXPECT_FLOAT_EQ(g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(b, 0);
    int ir, ig, ib;
    map.getIRGB(dec, ir, ig, ib);
    EXPECT_EQ(ir, 0);
    EXPECT_EQ(ig, 128);
    EXPECT_EQ(ib, 255);
}

// Adding compares names with regard to case, unlike getInd, so "a" and "A" take two of the three
// places here. Replacing works only while a place is free: the second "a" overwrites entry 0, but
// the third comes after the map has filled up and is refused.
TEST(ColorMapTest, AddReplacesByExactNameAndRefusesWhenFull) {
    ColorMap map(3);
    EXPECT_EQ(map.add("a", 0.1f, 0.2f, 0.3f), 0);
    EXPECT_EQ(map.add("b", 0, 0, 0), 1);
    EXPECT_EQ(map.add("a", 0.5f, 0.5f, 0.5f), 0);
    EXPECT_EQ(map.add("A", 1, 1, 1), 2); // a different name for add
    EXPECT_EQ(map.add("c", 1, 1, 1), -1);
    EXPECT_EQ(map.add("a", 1, 1, 1), -1); // full, even for a name it holds
    RGB c;
    map.get(0, c);
    EXPECT_FLOAT_EQ(c.r, 0.5f);

    ColorMap big;
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(big.add(("c" + std::to_string(i)).c_str(), 0, 0, 0), i);
    testing::internal::CaptureStderr();
    EXPECT_EQ(big.add("c1", 1, 1, 1), -1);
    // A new # colour needs a place as well, so with 256 entries the lookup itself fails with -1.
    EXPECT_EQ(big.getInd("#102030"), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Color map size exceeded 256 > 256"), std::string::npos) << err;

    // Names are kept to 19 characters, and looked up the same way.
    ColorMap cut;
    cut.add("averyveryverylongcolourname", 0, 1, 0);
    EXPECT_STREQ(cut.getName(0), "averyveryverylongco");
    EXPECT_EQ(cut.getInd("averyveryverylongcolourname"), 0);
}

TEST(ColorMapTest, IndexesOutsideTheEntries) {
    ColorMap map = primaries();
    map.setValue(0, 100);
    map.setValue(2, 102);
    EXPECT_EQ(map.setValue(3, 7), 0);
    EXPECT_EQ(map.setValue(-1, 7), 0);
    RGB c;
    map.get(40, c); // beyond: the last entry
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    // Index 500 lies past the three entries and so lands on the last one, just like 40 above. That
    // is also why getValue(508) below gives the 102 of red.
    EXPECT_STREQ(map.getName(500), "red");
    for (int n : {-1, -2, -9999}) {
        map.get(n, c);
        EXPECT_TRUE(c.isOff()) << n;
        int r, g, b;
        map.getIRGB(n, r, g, b);
        EXPECT_EQ(r, -1);
        EXPECT_STREQ(map.getName(n), "");
    }
    EXPECT_EQ(map.getValue("none"), 100); // -1 is limited to entry 0
    EXPECT_EQ(map.getValue(Const::MISS), 100);
    EXPECT_EQ(map.getValue(508), 102);
    EXPECT_EQ(map.getValue("red"), 102);

    // With no last entry to fall back on, index 0 gives the off colour and the value is -1.
    ColorMap empty;
    empty.get(0, c);
    EXPECT_TRUE(c.isOff());
    EXPECT_EQ(empty.getValue(2), -1);

    // The fill count may be at most the number of entries, here 3, and a refused count returns 0.
    EXPECT_EQ(map.setNumFill(4), 0);
    EXPECT_EQ(map.setNumFill(-1), 0);
    EXPECT_EQ(map.setNumFill(3), 1);
    EXPECT_EQ(map.getNumFill(), 3);

    RGB nearRed(0.995f, 0.003f, 0);
    EXPECT_TRUE(map.isColorNear(2, nearRed));
    EXPECT_FALSE(map.isColorNear(0, nearRed));
    EXPECT_FALSE(map.isColorNear(-1, nearRed));
}

// The original is changed after copying, its red turned to blue and a fourth entry added, so a
// copy that shared storage would show it. The map c starts with room for 5 and must take over the
// size 256 too.
TEST(ColorMapTest, CopiesAreDeep) {
    ColorMap a = primaries();
    a.setNumFill(2);
    ColorMap b(a);
    ColorMap c(5);
    c = a;
    a.add("red", 0, 0, 1);
    a.add("blue", 0, 0, 1);
    for (ColorMap const* m : {&b, &c}) {
        EXPECT_EQ(m->getNum(), 3);
        EXPECT_EQ(m->getNumFill(), 2);
        EXPECT_EQ(m->size, 256);
        float r, g, bl;
        m->getRGB(2, r, g, bl);
        EXPECT_FLOAT_EQ(r, 1);
    }
}

class ColorFileTest : public vyktest::InstalledData {};

TEST_F(ColorFileTest, FillBlockEndsAtEnd) {
    vyktest::TempDir dir;
    std::ostringstream text;
    text << "# a comment\n\n";
    for (int i = 0; i < 16; ++i)
        text << "fill" << i << " 0.1 0.2 0.3\n";
    text << "  end  \n";
    // The leading number is not part of the name. Each colour comes out with six hex digits: i = 4
    // writes #10ff04 and i = 7 writes #10fff7, which is 10, ff, f7.
    for (int i = 0; i < 8; ++i)
        text << i << " name" << i << " #10ff" << (i < 5 ? "0" : "f") << i << "\n";
    std::string path = dir.write("t.clr", text.str());
    ColorMap map;
    ASSERT_EQ(ColorFile::readFile(path.c_str(), map), 1);
    EXPECT_EQ(map.getNum(), 24);
    EXPECT_EQ(map.getNumFill(), 16);
    int r, g, b;
    map.getIRGB(map.getInd("name7"), r, g, b);
    EXPECT_EQ(r, 0x10);
    EXPECT_EQ(g, 0xff);
    EXPECT_EQ(b, 0xf7);
}

// Five names survive from eleven lines. A leading number is skipped, blanks around a line and a
// carriage return do no harm, and the second red replaces the first in place. Lines with too few
// numbers, nan or inf, a number alone or a name of 150 characters add nothing.
TEST_F(ColorFileTest, LineFormsAndGarbledLines) {
    vyktest::TempDir dir;
    std::string longLine(150, 'x');
    std::string path = dir.write("t.clr", "   red 1 0 0   \n"
                                          "12 green 0 1 0\n"
                                          "blue #0000FF\n"
                                          "red 0.5 0 0\n" // replaces the first red
                                          "half 0.5 0.5\n"
                                          "nan nan 0 0\n"
                                          "inf 0 inf 0\n"
                                          "12\n" +
                                              longLine + " 1 1 1\n" +
                                              "averyveryverylongcolourname 0.2 0.2 0.2\n"
                                              "last 0.1 0.1 0.1\r\n");
    ColorMap map(0); // a map without entries gets 256
    testing::internal::CaptureStderr();
    ASSERT_EQ(ColorFile::readFile(path.c_str(), map), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(map.size, 256);
    std::vector<std::string> names;
    for (int i = 0; i < map.getNum(); ++i)
        names.push_back(map.getName(i));
    EXPECT_EQ(names, (std::vector<std::string>{"red", "green", "blue", "averyveryverylongco", "last"}));
    float r, g, b;
    map.getRGB(0, r, g, b);
    EXPECT_FLOAT_EQ(r, 0.5f);
    EXPECT_EQ(map.getNumFill(), 5); // no END: every colour is a fill colour
    ColorMap missing;
    EXPECT_EQ(ColorFile::readFile((dir.path() + "/none.clr").c_str(), missing), 0);
    EXPECT_EQ(ColorFile::readFile(nullptr, missing), 0);
}

TEST_F(ColorFileTest, ReadsAListAlongTheDatabasePathAsPlainFiles) {
    vyktest::TempDir dir;
    dir.write("one.clr", "a 1 1 1\nEND\nb 0 0 0\n");
    dir.write("two.clr", "c 1 0 0\nb 0.5 0.5 0.5\n");
    VYK::Vyk::setDatabasePath((dir.path() + ":" + VYK_DATA_DIR).c_str());
    ColorMap map;
    std::string marker = dir.file("ran");
    std::string command = "|touch " + marker;
    testing::internal::CaptureStderr();
    // An entry that cannot be read is passed over and the tables after it still count, so the
    // result is 1. The fill count stays at 1 from the END after "a" in the first table, though the
    // second has no END. Its "b" replaces an entry, which leaves "c" at index 2.
    EXPECT_EQ(ColorFile::read(("one.clr,nosuch.clr," + command + ",two.clr").c_str(), map), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nosuch.clr"), std::string::npos);
    EXPECT_FALSE(vyktest::pathExists(marker)); // a table name never runs a command
    EXPECT_EQ(map.getNum(), 3);
    EXPECT_EQ(map.getNumFill(), 1);
    EXPECT_EQ(map.getInd("c"), 2);
}

namespace {

// Colour names written as literals in library code: a literal that is a colour word (with the
// light and dark prefixes), the colour in front of an attribute string ("green:wi=2") and
// every "co=" item.
std::set<std::string> colourLiterals(std::string const& source) {
    // Matches one string literal on a single line and steps over escaped characters, so an escaped
    // quote does not end it. The regexes are static because compiling them for each source file is
    // slow.
    static const std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
    static const std::regex word(
        "^(?:l|d|light|dark)?(?:white|black|red|green|blue|magenta|yellow|orange|gray|"
        "grey|brown|cyan|purple|pink|violet)$");
    static const std::regex head("^([a-z]+)[:,]");
    // Whatever follows co= is taken without the word test, so a misspelt colour is found here and
    // then fails the lookup in the table.
    static const std::regex item("co=([A-Za-z0-9#]+)");
    std::set<std::string> found;
    for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
        std::string text = (*it)[1];
        std::smatch m;
        if (std::regex_match(text, word))
            found.insert(text);
        if (std::regex_search(text, m, head) && std::regex_match(std::string(m[1]), word))
            found.insert(m[1]);
        for (std::sregex_iterator c(text.begin(), text.end(), item); c != end; ++c)
            found.insert((*c)[1]);
    }
    return found;
}

} // namespace

TEST_F(ColorFileTest, ShippedTableHoldsTheDefaultColoursAndAFillBlock) {
    ColorMap map;
    ASSERT_EQ(ColorFile::read("vyk.clr", map), 1);
    EXPECT_GE(map.getNumFill(), 8);
    EXPECT_LT(map.getNumFill(), map.getNum());
    for (const char* name : {"white",    "black",   "red",   "green",   "blue",   "magenta", "yellow",
                             "orange",   "gray",    "brown", "cyan",    "lred",   "lgreen",  "lblue",
                             "lmagenta", "lyellow", "lcyan", "lorange", "lbrown", "lgray"}) {
        // The named colours must come after the fill block; one inside it would have an index
        // below getNumFill().
        int i = map.getInd(name);
        EXPECT_TRUE(i >= map.getNumFill() && i < map.getNum()) << name;
    }
    RGB c;
    map.get(map.getInd("white"), c);
    EXPECT_TRUE(c.isWhite());
    map.get(map.getInd("black"), c);
    EXPECT_TRUE(c.isBlack());
}

TEST_F(ColorFileTest, EveryColourLiteralOfTheLibraryIsInTheShippedTable) {
    // Tries the scanner on known text first, since one that found nothing would let the scan below
    // pass. The sample covers the three ways in: lred before a colon, white as a whole literal and
    // lgreen after co=. The word redraw must not count, although it begins with red.
    auto sample =
        colourLiterals("a(\"lred:wi=2\"); b = \"white\"; c(\"pl=cf,co=lgreen:st=dsh\"); d(\"redraw\");");
    EXPECT_EQ(sample, (std::set<std::string>{"lred", "white", "lgreen"}));

    ColorMap map;
    ASSERT_EQ(ColorFile::read("vyk.clr", map), 1);
    int files = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(VYK_LIB_DIR)) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h")
            continue;
        ++files;
        for (auto const& name : colourLiterals(vyktest::readAll(entry.path().string()))) {
            int i = map.getInd(name.c_str());
            EXPECT_TRUE(i >= 0 && i < map.getNum()) << name << " in " << entry.path();
        }
    }
    // Guards against a scan of the wrong or a nearly empty directory, which would pass without
    // checking anything.
    EXPECT_GT(files, 100);
}
