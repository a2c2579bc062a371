#include "surface/Scanp.h"

#include "core/Vyk.h"
#include "surface/ScanPattern.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

using VYK::Scanp;

namespace {

// Storage for up to four stored fields. Text slots are larger than a field buffer and filled
// with '#', so that a missing terminator shows and a write past FIELD_SIZE is caught.
constexpr int SLOT = 96;
struct Slot {
    int i = 12345;
    float f = 12345.0f;
    char s[SLOT];
    Slot() {
        std::memset(s, '#', SLOT - 1);
        s[SLOT - 1] = 0;
    }
};

// Calls scan with one pointer per letter of `types`: i int, f float, s or c text.
template <int Depth, class... Args>
int callScan(Scanp& sc, char const* pattern, char const* types, Slot* slots, Args... args) {
    if constexpr (Depth == 4) {
        return sc.scan(pattern, args...);
    } else {
        switch (types[Depth]) {
        case 'i':
            return callScan<Depth + 1>(sc, pattern, types, slots, args..., &slots[Depth].i);
        case 'f':
            return callScan<Depth + 1>(sc, pattern, types, slots, args..., &slots[Depth].f);
        case 's':
        case 'c':
            return callScan<Depth + 1>(sc, pattern, types, slots, args..., slots[Depth].s);
        default:
            return sc.scan(pattern, args...);
        }
    }
}

// The stored fields joined by '|': ints and floats as numbers, texts up to their terminator
// (cut at 6 characters for c, which stores none).
std::string render(char const* types, Slot const* slots) {
    std::string out;
    for (int k = 0; types[k]; ++k) {
        if (k)
            out += '|';
        char buf[SLOT + 8];
        switch (types[k]) {
        case 'i':
            std::snprintf(buf, sizeof buf, "%d", slots[k].i);
            break;
        case 'f':
            std::snprintf(buf, sizeof buf, "%g", slots[k].f);
            break;
        case 'c':
            std::snprintf(buf, sizeof buf, "%.6s", slots[k].s);
            break;
        default:
            std::snprintf(buf, sizeof buf, "%s", slots[k].s);
        }
        out += buf;
    }
    return out;
}

struct Case {
    char const* pattern;
    char const* input;
    char const* types;
    int result;
    int advance;
    int assigned;
    bool complete;
    char const* fields; // rendered stored fields; untouched ones show 12345 or '#' runs
};

std::string hashes(int n) { return std::string(n, '#'); }

} // namespace

TEST(Scanp, MatchingRules) {
    std::string const h = hashes(SLOT - 1);
    Case const cases[] = {
        // Day and time group, with and without its marker.
        {"%2d%2d%2d%*(Z|UTC) ", "251853Z ", "iii", 4, 8, 3, true, "25|18|53"},
        {"%2d%2d%2d%*(Z|UTC) ", "251853UTC KJFK", "iii", 4, 10, 3, true, "25|18|53"},
        {"%2d%2d%2d%*(Z|UTC) ", "2518Z", "iii", 2, 4, 2, false, "25|18|12345"},
        // Exact and maximum widths.
        {"%3d", "12 ", "i", 0, 0, 0, true, "12345"},
        {"%<3d", "12 ", "i", 1, 2, 1, true, "12"},
        {"%2d", "1234", "i", 1, 2, 1, true, "12"},
        {"%d", "-", "i", 0, 0, 0, true, "12345"},
        {"%d", "-7", "i", 1, 2, 1, true, "-7"},
        {"%3d", "-12", "i", 1, 3, 1, true, "-12"},
        {"%d", " 5", "i", 0, 0, 0, true, "12345"},
        {"%d", "99999999999", "i", 1, 11, 1, true, "2147483647"},
        // Missing texts of numbers.
        {"%2!//!d", "//", "i", 1, 2, 1, true, "-9999"},
        {"%2!//!d%1d", "/5", "ii", 0, 0, 0, true, "12345|12345"},
        {"%2!//!dX", "/5", "i", 0, 0, 0, false, "12345"},
        {"%2!//!d/5", "/5", "i", 0, 2, 0, true, "12345"},
        {"%!!d", "X", "i", 1, 0, 1, true, "-9999"},
        {"%2!//!d", "7/", "i", 0, 0, 0, true, "12345"},
        {"%3!//!d", "12/", "i", 0, 0, 0, true, "12345"},
        {"%3!///!F", "///", "f", 1, 3, 1, true, "-9999"},
        // D and F take white space inside their width.
        {"%4D", " 12 X", "i", 1, 4, 1, true, "12"},
        {"%D|", "  -3  |", "i", 1, 7, 1, true, "-3"},
        {"%5F", " 2.5 ", "f", 1, 5, 1, true, "2.5"},
        {"%F", "12E", "f", 0, 0, 0, true, "12345"},
        {"%F", "1.5e2 ", "f", 1, 6, 1, true, "150"},
        // f: exponents, points, signs.
        {"%f", "1.5e2", "f", 1, 5, 1, true, "150"},
        {"%fX", "12eX", "f", 1, 2, 1, false, "12"},
        {"%f", "3.25.1", "f", 1, 4, 1, true, "3.25"},
        {"%f", ".", "f", 1, 1, 1, true, "0"},
        {"%f", "-.", "f", 1, 2, 1, true, "0"},
        {"%f", "-0.5E-1", "f", 1, 7, 1, true, "-0.05"},
        {"%f", "1e999", "f", 1, 5, 1, true, "3.40282e+38"},
        {"%f", "-1e999", "f", 1, 6, 1, true, "-3.40282e+38"},
        {"%f", "1e-999", "f", 1, 6, 1, true, "0"},
        {"%3f", "1e+5", "f", 0, 0, 0, true, "12345"},
        // Texts.
        {"%s", " ABC", "s", 0, 0, 0, true, h.c_str()},
        {"%s", "ABC DEF", "s", 1, 3, 1, true, "ABC"},
        {"%4s ", "KJFK", "s", 1, 4, 1, false, "KJFK"},
        {"%4s", "AB CD", "s", 0, 0, 0, true, h.c_str()},
        {"%<3s", "ABCDE", "s", 1, 3, 1, true, "ABC"},
        {"%S", "AB CD", "s", 1, 5, 1, true, "AB CD"},
        {"%3S", "A B", "s", 1, 3, 1, true, "A B"},
        {"%3c", "ABCDE", "c", 1, 3, 1, true, "ABC###"},
        {"%c", "XY", "c", 1, 1, 1, true, "X#####"},
        {"%<3c", "AB", "c", 1, 2, 1, true, "AB####"},
        {"%3c", "AB", "c", 0, 0, 0, true, "######"},
        {"%A%N", "KT25", "ss", 2, 4, 2, true, "KT|25"},
        {"%2A", "K2", "s", 0, 0, 0, true, h.c_str()},
        {"%W%w", " \t\r\n X", "ss", 2, 5, 2, true, " \t\r|\n "},
        // Classes.
        {"%[/A-+]", "-RA+SN_BR", "s", 1, 6, 1, true, "-RA+SN"},
        {"%[/A/N]", "BKN025/", "s", 1, 6, 1, true, "BKN025"},
        {"%[TRWSZLPAI]", "TRW+", "s", 1, 3, 1, true, "TRW"},
        {"%[^ ]", "A/B C", "s", 1, 3, 1, true, "A/B"},
        {"%[//]", "//1", "s", 1, 2, 1, true, "//"},
        {"%[/N]", "N12X", "s", 1, 3, 1, true, "N12"},
        {"%[/X]", "X/Y", "s", 1, 2, 1, true, "X/"},
        // Alternatives.
        {"%(METAR|SPECI)", "SPECIAL", "s", 1, 5, 1, true, "SPECI"},
        {"%(KT|KTS)", "KTS", "s", 1, 2, 1, true, "KT"},
        {"%(A|B)", "C", "s", 0, 0, 0, true, h.c_str()},
        {"%*(M|)%2d", "M05", "i", 2, 3, 1, true, "5"},
        {"%*(M|)%2d", "05", "i", 2, 2, 1, true, "5"},
        {"%*<(/)CITY", "/CITY", "", 1, 5, 0, true, ""},
        {"%*<(/)CITY", "CITY", "", 1, 4, 0, true, ""},
        {"%<(/)X", "X", "s", 1, 1, 1, true, h.c_str()},
        {"%!!(AUTO|COR)%1s", "X", "ss", 2, 1, 2, true, "|X"},
        {"%3!//Z!(KT)", "//Q", "s", 1, 2, 1, true, ""},
        {"%*(NIL) ", "NIL", "", 1, 3, 0, false, ""},
        // Positions: n, literals, blanks, unknown conversions.
        {"%2d%n%2d", "1234", "iii", 3, 4, 3, true, "12|2|34"},
        {"AB %s", "AB \t CD", "s", 1, 7, 1, true, "CD"},
        {"AB %s", "ABCD", "s", 0, 2, 0, false, h.c_str()},
        {"%*5-X", "-X", "", 0, 2, 0, true, ""},
        {"% d", " 4", "", 0, 1, 0, false, ""},
        {"%%d", "3", "i", 1, 1, 1, true, "3"},
        // Malformed directives are refused at once.
        {"%2!//d", "//", "i", 0, 0, 0, false, "12345"},
        {"%[AB", "AB", "s", 0, 0, 0, false, h.c_str()},
        {"%(A|B", "AB", "s", 0, 0, 0, false, h.c_str()},
        {"%", "A", "", 0, 0, 0, true, ""},
    };
    for (Case const& c : cases) {
        Scanp sc(c.input);
        Slot slots[4];
        int r = callScan<0>(sc, c.pattern, c.types, slots);
        std::string where = std::string("pattern \"") + c.pattern + "\" on \"" + c.input + "\"";
        EXPECT_EQ(r, c.result) << where;
        EXPECT_EQ(sc.matched, c.result) << where;
        EXPECT_EQ(sc.advance, c.advance) << where;
        EXPECT_EQ(sc.assigned, c.assigned) << where;
        EXPECT_EQ(sc.complete, c.complete) << where;
        EXPECT_EQ(render(c.types, slots), c.fields) << where;
        EXPECT_EQ(sc.getOffset(), 0) << where;
    }
}

// A pattern runs as steps of their own kinds (plain numbers, word and character choices,
// texts, classes), some of which read eight characters at once where they stand before the
// end of the text: each kind gives what the full reading gives, with the text long enough for
// that and too short for it, at the figures and words where the quick forms give way.
TEST(Scanp, StepsAtTheirEdges) {
    std::string const h = hashes(SLOT - 1);
    Case const cases[] = {
        // Numbers of a fixed count of figures.
        {"%4d", "1234", "i", 1, 4, 1, true, "1234"},
        {"%4d", "12345678 X", "i", 1, 4, 1, true, "1234"},
        {"%4d", "12a45678 X", "i", 0, 0, 0, true, "12345"},
        {"%8d", "87654321 ", "i", 1, 8, 1, true, "87654321"},
        {"%8d", "8765432/ ", "i", 0, 0, 0, true, "12345"},
        {"%9d", "123456789 ", "i", 1, 9, 1, true, "123456789"},
        {"%3d", "-12 ABCDEFG", "i", 1, 3, 1, true, "-12"},
        {"%2d%2d%2d%*(Z|UTC) ", "061153Z KABC", "iii", 4, 8, 3, true, "6|11|53"},
        {"%4f ", "3012 RMK AO2", "f", 1, 5, 1, true, "3012"},
        {"%4f ", "30.1 RMK AO2", "f", 1, 5, 1, true, "30.1"},
        // Numbers of at most a count of figures, and of any.
        {"%<3d%(SM|NM|KM) ", "10SM 9999 ", "is", 2, 5, 2, true, "10|SM"},
        {"%<3f/", "2.5/ABCDEFGH", "f", 1, 4, 1, true, "2.5"},
        {"%<3f/", "25e/ABCDEFGH", "f", 1, 2, 1, false, "25"},
        {"%<3!XX!f/", "XX/12345678", "f", 1, 3, 1, true, "-9999"},
        {"SLP%d ", "SLP132 T01230045", "i", 1, 7, 1, true, "132"},
        {"%d", "1234567890 ABC", "i", 1, 10, 1, true, "1234567890"},
        // Word choices: in their order, the longest words compared letter by letter.
        {"%(KTS|KT|MPS|KMH)", "KT", "s", 1, 2, 1, true, "KT"},
        {"%(KTS|KT|MPS|KMH) ", "KMH 10SM CLR", "s", 1, 4, 1, true, "KMH"},
        {"%(KTS|KT|MPS|KMH) ", "KTS 10SM CLR", "s", 1, 4, 1, true, "KTS"},
        {"%(KT|KTS)", "KTSXXXXXX", "s", 1, 2, 1, true, "KT"},
        {"%(AO1|AO2A|AO2) ", "AO2A SLP123", "s", 1, 5, 1, true, "AO2A"},
        {"%(AO1|AO2A|AO2) ", "AO2 SLP123 ", "s", 1, 4, 1, true, "AO2"},
        {"%(AO1|AO2A|AO2) ", "AO3 SLP123 ", "s", 0, 0, 0, false, h.c_str()},
        {"%(ABCDEFGHIJ|AB)", "ABCDEFGHIJ K", "s", 1, 10, 1, true, "ABCDEFGHIJ"},
        {"%(ABCDEFGHIJ|AB)", "ABCDEFGHXX K", "s", 1, 2, 1, true, "AB"},
        {"%2!//!(KT|MPS)", "//XXXXXXXX", "s", 1, 2, 1, true, ""},
        // Choices of single characters, an empty word after them or before them.
        {"%*(M|)%2d", "M05 0123456", "i", 2, 3, 1, true, "5"},
        {"%(/|G)%2d", "G25KT 10SM", "si", 2, 3, 2, true, "G|25"},
        {"%(|M)%2d", "M05", "si", 1, 0, 1, true, "|12345"},
        {"%(A|Q)%4f ", "Q1013 NOSIG", "sf", 2, 6, 2, true, "Q|1013"},
        {"%(E)", "X", "s", 0, 0, 0, true, h.c_str()},
        {"%!!(E)X", "X", "s", 1, 1, 1, true, ""},
        {"%<(E)X", "X", "s", 1, 1, 1, true, h.c_str()},
        // Texts and classes.
        {"%<40s ", "PWINO TSNO", "s", 1, 6, 1, true, "PWINO"},
        {"%3[/A]%3!///!d ", "BKN025CB 12/10", "si", 2, 6, 2, false, "BKN|25"},
        {"%3[/A]%3!///!d ", "OVC/// 12/10", "si", 2, 7, 2, true, "OVC|-9999"},
    };
    for (Case const& c : cases) {
        Scanp sc(c.input);
        Slot slots[4];
        int r = callScan<0>(sc, c.pattern, c.types, slots);
        std::string where = std::string("pattern \"") + c.pattern + "\" on \"" + c.input + "\"";
        EXPECT_EQ(r, c.result) << where;
        EXPECT_EQ(sc.advance, c.advance) << where;
        EXPECT_EQ(sc.assigned, c.assigned) << where;
        EXPECT_EQ(sc.complete, c.complete) << where;
        EXPECT_EQ(render(c.types, slots), c.fields) << where;
    }
}

TEST(Scanp, NoFieldOutgrowsTheFieldBuffer) {
    std::string const letters(100, 'K');
    std::string const word = letters + " X";
    Slot slot;
    Scanp sc(word.c_str());
    // A run longer than a field buffer is refused, whatever conversion meets it.
    for (char const* pattern : {"%A", "%[K]", "%S", "%<100c", "%120s", "%90[K]"}) {
        EXPECT_EQ(sc.scan(pattern, slot.s), 0) << pattern;
        EXPECT_EQ(sc.advance, 0) << pattern;
    }
    EXPECT_EQ(sc.scan("%100c", slot.s), 0);
    // s stops at a full field buffer.
    EXPECT_EQ(sc.scan("%s", slot.s), 1);
    EXPECT_EQ(sc.advance, Scanp::FIELD_SIZE - 1);
    EXPECT_EQ(std::strlen(slot.s), static_cast<size_t>(Scanp::FIELD_SIZE - 1));
    EXPECT_EQ(slot.s[Scanp::FIELD_SIZE], '#');
    EXPECT_EQ(sc.scan("%80c", slot.s), 1);

    std::string const alternative = "%(" + letters + "|K)";
    EXPECT_EQ(sc.scan(alternative.c_str(), slot.s), 0);
    std::string const missing = "%!" + letters + "!d";
    EXPECT_EQ(sc.scan(missing.c_str(), &slot.i), 0);
    std::string const digits(90, '7');
    sc.set(digits.c_str());
    EXPECT_EQ(sc.scan("%N", slot.s), 0);
    EXPECT_EQ(sc.scan("%f", &slot.f), 0);
    EXPECT_EQ(sc.scan("%d", &slot.i), 1);
    EXPECT_EQ(slot.i, 2147483647);
}

TEST(Scanp, WalksAReportGroupByGroup) {
    Scanp sc("METAR KJFK 251851Z 31012G20KT RMK AO2");
    char type[Scanp::FIELD_SIZE], id[Scanp::FIELD_SIZE];
    int day = 0, hour = 0, minute = 0, dir = 0, speed = 0, gust = 0;
    ASSERT_EQ(sc.scan("%(METAR|SPECI) ", type), 1);
    EXPECT_STREQ(type, "METAR");
    sc.inc();
    // A failed attempt leaves the position, so the next pattern starts at the same place.
    EXPECT_EQ(sc.scan("%2d%2d%2dZ ", &day, &hour, &minute), 0);
    EXPECT_EQ(sc.getOffset(), 6);
    ASSERT_EQ(sc.scan("%4s ", id), 1);
    sc.inc();
    ASSERT_EQ(sc.scan("%2d%2d%2dZ ", &day, &hour, &minute), 3);
    sc.inc();
    ASSERT_EQ(sc.scan("%3d%2d%*(G|)%<3d%*(KT|MPS) ", &dir, &speed, &gust), 5);
    EXPECT_EQ(dir * 10000 + speed * 100 + gust, 3101220);
    sc.inc();
    EXPECT_STREQ(sc.string(), "RMK AO2");
    EXPECT_EQ(sc.getChar(1), 'M');
    EXPECT_EQ(sc.getChar(-1), ' ');
    EXPECT_EQ(sc.getChar(100), 0);
    EXPECT_EQ(sc.getChar(-100), 0);

    // search() moves advance only when it finds the text.
    sc.offset(0);
    EXPECT_EQ(sc.search("RMK"), 1);
    EXPECT_EQ(sc.advance, 30);
    sc.inc();
    EXPECT_EQ(sc.getOffset(), 30);
    sc.advance = 4;
    EXPECT_EQ(sc.search("TEMPO"), 0);
    EXPECT_EQ(sc.advance, 4);
    EXPECT_EQ(sc.search(nullptr), 0);
    sc.inc(3);
    EXPECT_EQ(sc.getOffset(), 33);

    // At or past the end of the text, or with an empty pattern, scan gives -1.
    sc.offset(sc.length);
    EXPECT_EQ(sc.scan("%s", id), -1);
    EXPECT_EQ(sc.advance, 0);
    sc.offset(0);
    EXPECT_EQ(sc.scan(""), -1);
    EXPECT_EQ(sc.scan(nullptr), -1);
    sc.offset(-3);
    EXPECT_EQ(sc.scan("%s", id), -1);
    EXPECT_STREQ(sc.string(), sc.text);
    sc.offset(1000);
    EXPECT_STREQ(sc.string(), "");
    sc.set(nullptr);
    EXPECT_EQ(sc.length, 0);
    EXPECT_EQ(sc.scan("%s", id), -1);
}

TEST(Scanp, PrintShowsPositionAndCounts) {
    Scanp sc("AB 12");
    char word[Scanp::FIELD_SIZE];
    sc.scan("%s ", word);
    sc.inc();
    sc.scan("%d", static_cast<int*>(nullptr));
    testing::internal::CaptureStdout();
    sc.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "12:2:1:1:1\n");
}

TEST(Scanp, TracesAtDebugLevels) {
    uint32_t const saved = VYK::Vyk::message_mask;
    VYK::Vyk::setMessageLevel("print,+debug4,+debug5");
    Scanp sc("1234Z");
    int a = 0, b = 0;
    testing::internal::CaptureStdout();
    sc.scan("%2d%2dZ", &a, &b);
    std::string out = testing::internal::GetCapturedStdout();
    VYK::Vyk::message_mask = saved;
    EXPECT_EQ(out, "     :%2dZ:34Z:\n"
                   "     :Z:Z:\n"
                   "     ::"
                   ":\n"
                   "SCANP:1234Z:%2d%2dZ:5:0:2:2\n");
}

// A pattern is read once and found again by its address; a caller that writes another
// pattern into the same buffer must get the new one.
TEST(Scanp, PatternBufferReusedForAnotherPattern) {
    char pattern[16];
    Scanp sc("1234 ");
    int v = 0;
    std::snprintf(pattern, sizeof pattern, "%%2d");
    EXPECT_EQ(sc.scan(pattern, &v), 1);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(sc.advance, 2);
    std::snprintf(pattern, sizeof pattern, "%%4d ");
    EXPECT_EQ(sc.scan(pattern, &v), 1);
    EXPECT_EQ(v, 1234);
    EXPECT_EQ(sc.advance, 5);
    EXPECT_TRUE(sc.complete);
}

// A pattern read beforehand and scanned with an array of destinations gives what the text
// pattern gives with variable arguments: result, counts and every stored byte.
TEST(Scanp, ReadPatternMatchesTextPattern) {
    struct Row {
        char const* pattern;
        char const* types;
        char const* input;
    } const rows[] = {
        {"%*(M|)%2!//!d/%*(M|)%2!//!d ", "ii", "M02/M12 "},
        {"%*(M|)%2!//!d/%*(M|)%2!//!d ", "ii", "//"},
        {"%(FEW|SCT|BKN)%3!///!d%*<(CB|TCU) ", "si", "BKN///CB "},
        {"%[/A-+]%n", "si", "-SHRA "},
        {"%!!(M)%<3!XX!f/%<3f", "sff", "M1.5/XX"},
        {"%2d%*q%2d", "ii", "1234"},
        {"%3c%[/A", "c", "ABCDEF"},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.pattern);
        Scanp byText(r.input), byRead(r.input);
        Slot textSlots[4], readSlots[4];
        int n = callScan<0>(byText, r.pattern, r.types, textSlots);
        void* fields[4] = {};
        for (int k = 0; r.types[k]; ++k)
            fields[k] = r.types[k] == 'i'   ? static_cast<void*>(&readSlots[k].i)
                        : r.types[k] == 'f' ? static_cast<void*>(&readSlots[k].f)
                                            : static_cast<void*>(readSlots[k].s);
        VYK::ScanPattern read(r.pattern);
        EXPECT_EQ(byRead.scanFields(read, fields), n);
        EXPECT_EQ(byRead.advance, byText.advance);
        EXPECT_EQ(byRead.assigned, byText.assigned);
        EXPECT_EQ(byRead.complete, byText.complete);
        EXPECT_EQ(render(r.types, readSlots), render(r.types, textSlots));
        // Only asking whether it fits: the same counts, nothing stored anywhere.
        Scanp onlyFits(r.input);
        EXPECT_EQ(onlyFits.scan(read), n);
        EXPECT_EQ(onlyFits.advance, byText.advance);
        EXPECT_EQ(onlyFits.complete, byText.complete);
    }
}

// Random and cut-off input must never crash, hang, read past the text or write past a field.
TEST(Scanp, SurvivesRandomAndTruncatedInput) {
    struct Fuzz {
        char const* pattern;
        char const* types;
        char const* sample;
    } const fuzz[] = {
        {"%2d%2d%2d%*(Z|UTC) ", "iii", "251853Z "},
        {"%3!VRB!d%2d%*(G|)%<3d%(KT|MPS|KMH) ", "iiis", "VRB05G15KT "},
        {"%(FEW|SCT|BKN|OVC|VV)%3!///!d%*<(CB|TCU) ", "si", "BKN025CB "},
        {"%*(M|)%2!//!d/%*(M|)%2!//!d ", "ii", "M02/M12 "},
        {"%<2d%*(/|)%<2d%*(SM) ", "ii", "1/2SM "},
        {"%[/A-+]%w", "ss", "-SHRA_BR "},
        {"%4D%5F%*s %*S%<4c%*A%*N%n", "ifci", "  12 3.5e1 AB CD"},
        {"%!!(AUTO|COR)%*<(/)%W%f%F", "ssff", "COR/ 12.5 -3e2"},
    };
    char const alphabet[] = "0123456789/ -+.eEMGKTSVRBWZ|!%()[]<\n\t\rABCDXYZ";
    std::mt19937 rng(20240611);
    for (Fuzz const& f : fuzz) {
        // One destination a storing directive: a missing one would be written through
        // whatever the argument list holds there.
        VYK::ScanPattern read(f.pattern);
        size_t storing = 0;
        for (VYK::ScanPattern::Element const& e : read.elements())
            storing += e.kind == VYK::ScanPattern::Element::FIELD && e.store;
        ASSERT_EQ(storing, std::strlen(f.types)) << f.pattern;
        std::vector<std::string> inputs;
        std::string full = std::string(f.sample) + f.sample;
        for (size_t n = 0; n <= full.size(); ++n)
            inputs.push_back(full.substr(0, n));
        for (int k = 0; k < 3000; ++k) {
            std::string s(rng() % 24, ' ');
            for (char& c : s)
                c = rng() % 4 ? alphabet[rng() % (sizeof alphabet - 1)] : static_cast<char>(1 + rng() % 255);
            inputs.push_back(s);
        }
        std::string const pattern = f.pattern;
        for (std::string const& in : inputs) {
            // Exactly sized copies, so that any read past the end trips the sanitizer.
            std::unique_ptr<char[]> text(new char[in.size() + 1]);
            std::memcpy(text.get(), in.c_str(), in.size() + 1);
            for (size_t cut = 1; cut <= pattern.size(); cut += 3) {
                std::unique_ptr<char[]> pat(new char[cut + 1]);
                std::memcpy(pat.get(), pattern.c_str(), cut);
                pat[cut] = 0;
                Scanp sc(text.get());
                Slot slots[4];
                int r = callScan<0>(sc, pat.get(), f.types, slots);
                ASSERT_GE(r, -1);
                ASSERT_GE(sc.advance, 0);
                ASSERT_LE(sc.advance, sc.length);
                ASSERT_LE(sc.assigned, sc.matched);
                for (Slot const& slot : slots)
                    for (int b = Scanp::FIELD_SIZE; b < SLOT - 1; ++b)
                        ASSERT_EQ(slot.s[b], '#') << f.pattern;
            }
        }
    }
}
