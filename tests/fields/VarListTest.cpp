/*
 * Checks how VarList turns a text of nested, delimited items into a flat list whose entries carry
 * their layer, kind, units and format, and how names are then replaced by definitions. decode
 * handles the text alone, while process also looks names up in the file chosen with setFile.
 * VarFile reads such a file one definition at a time into VarFileData. The items helper turns a
 * list into one string, so a case can compare names, nesting and formats together.
 */
#include "fields/VarList.h"
#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/GridSpec.h"
#include "fields/VarFile.h"
#include "fields/VarFileData.h"
#include "fields/Variable.h"

#include "../core/TestSupport.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::GridSpec;
using VYK::String;
using VYK::VarFile;
using VYK::VarFileData;
using VYK::VarList;
using VYK::VarSpec;
using VYK::Vyk;

namespace {

constexpr int M = Const::MISS;

class VarListTest : public vyktest::InstalledData {};

// Each item as "layer:kind:name[units,format]".
std::string items(VarList const& list) {
    // The bracket is written when either part is set, so "[kt,]" means units without a format and
    // "[,usa]" a format without units.
    std::string out;
    for (int i = 0; i < list.count; i++) {
        if (i)
            out += " ";
        out +=
            std::to_string(list.getLayer(i)) + ":" + std::to_string(list.getType(i)) + ":" + list.getName(i);
        if (*list.getUnits(i) || *list.getFormat(i))
            out += std::string("[") + list.getUnits(i) + "," + list.getFormat(i) + "]";
    }
    return out;
}

} // namespace

TEST_F(VarListTest, Parsing) {
    // The layer counts the open delimiters around an item, and a container comes before its
    // members. A group's bracket is handed down: in "{temp,dewp[,ln]}[F,data]" dewp has no units
    // and takes F, and its own ln follows the inherited data. A vector's bracket stays on the
    // vector, so uwnd and vwnd get nothing from [kt,barb]. Text that ends inside an open delimiter
    // loses the item being read, yet decode still returns 1.
    struct Case {
        char const* text;
        char const* items;
    } cases[] = {
        {"temp,dewp", "0:1:temp 0:1:dewp"},
        {"temp[C,cf]", "0:1:temp[C,cf]"},
        {"temp[C,cf],,dewp", "0:1:temp[C,cf] 0:1:dewp"},
        {"sfc{temp,dewp}", "0:3:sfc 1:1:temp 1:1:dewp"},
        {"wind<uwnd,vwnd>", "0:2:wind 1:1:uwnd 1:1:vwnd"},
        {"wind<uwnd,vwnd>[kt,barb]", "0:2:wind[kt,barb] 1:1:uwnd 1:1:vwnd"},
        {"grad-x(hght)", "0:5:grad-x 1:1:hght"},
        {"vdiff(uwnd,vwnd)", "0:5:vdiff 1:1:uwnd 1:1:vwnd"},
        {"thick(500mb:hght,1000mb:hght)", "0:4:thick 1:1:hght 1:1:hght"},
        {"{temp,dewp[,ln]}[F,data]", "0:3:[F,data] 1:1:temp[,data] 1:1:dewp[,data,ln]"},
        {"a{b<c,d>},e", "0:3:a 1:2:b 2:1:c 2:1:d 0:1:e"},
        {"te\\mp", "0:1:temp"},
        {"map[usa],temp", "0:6:map[,usa] 0:1:temp"},
        {"temp[C", ""},
        {"sfc{temp", "0:3:sfc"},
        {"", ""},
    };
    for (auto const& c : cases) {
        VarList list;
        EXPECT_EQ(list.decode(c.text), 1) << c.text;
        EXPECT_EQ(items(list), c.items) << c.text;
    }
    VarList list;
    list.decode("{temp,dewp}[F,data]");
    // Entry 0 is the unnamed group and entry 1 is temp, which counts as data through the format
    // taken from the group.
    EXPECT_TRUE(list.isData(1));
    EXPECT_TRUE(list.isGroup(0));
    // A null text is refused with 0, whereas the empty text above succeeds with an empty list.
    EXPECT_EQ(list.decode(nullptr), 0);
}

TEST_F(VarListTest, DelimiterErrors) {
    // A closing delimiter must match the innermost open one, and the warning quotes the text from
    // the offending character onward. Inside square brackets the other delimiters are plain text:
    // in "a(b[c)]}" the first ) passes, and the error comes at }, where ( is still open.
    struct Case {
        char const* text;
        char const* warning;
    } cases[] = {
        {"a)b", "VarList::decode error, unexpected ) at )b\n"},
        {"a{b>", "VarList::decode error, unexpected > at >\n"},
        {"temp],x", "VarList::decode error, unexpected ] at ],x\n"},
        {"a(b[c)]}", "VarList::decode error, unexpected } at }\n"},
        // Twelve open delimiters: one more than the stack holds, refused before it is written.
        {"{{{{{{{{{{{{a}}}}}}}}}}}}", "VarList::decode error, unexpected { at {a}}}}}}}}}}}}\n"},
    };
    for (auto const& c : cases) {
        VarList list;
        testing::internal::CaptureStderr();
        EXPECT_EQ(list.decode(c.text), 0) << c.text;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning) << c.text;
    }
    // Eleven levels are the deepest nesting accepted. The innermost item comes last in the list
    // and reports layer 11.
    VarList deep;
    EXPECT_EQ(deep.decode("{{{{{{{{{{{a}}}}}}}}}}}"), 1);
    EXPECT_EQ(deep.getLayer(deep.count - 1), 11);
    EXPECT_STREQ(deep.getName(deep.count - 1), "a");
}

TEST_F(VarListTest, ItemAccess) {
    VarList list;
    // The vector adds an entry for itself and one for each component, so the four items written
    // here become six: temp, hght, wind, uwnd, vwnd and dewp.
    ASSERT_EQ(list.decode("12hr:500mb:temp[C,pl=cf,ln],hght[m,cf],wind<uwnd,vwnd>[kt,vect],+dewp"), 1);
    ASSERT_EQ(list.count, 6);
    EXPECT_TRUE(list.isParam(0));
    EXPECT_TRUE(list.isContour(0));
    EXPECT_TRUE(list.isFillContour(0));
    EXPECT_TRUE(list.isFillContour(1));
    EXPECT_TRUE(list.isVect(2));
    EXPECT_TRUE(list.isVector(2));
    EXPECT_FALSE(list.isFillContour(2));
    EXPECT_EQ(list.getDataIndex(5), -1);
    EXPECT_EQ(list.setDataIndex(5, 8), 1);
    EXPECT_EQ(list.getDataIndex(5), 8);
    EXPECT_EQ(list.setPlot(3, VarSpec::DATA), 1);
    EXPECT_TRUE(list.isData(3));
    EXPECT_TRUE(list.isPlot(3));

    // Outside the list: empty texts, never null.
    EXPECT_STREQ(list.getName(6), "");
    EXPECT_STREQ(list.getUnits(-1), "");
    EXPECT_STREQ(list.getFormat(99), "");
    EXPECT_EQ(list.getDataIndex(6), -1);
    EXPECT_FALSE(list.isParam(6));
    EXPECT_EQ(list.setDataIndex(6, 1), 0);
    // The old content shows that getString empties its output on failure and does not leave it
    // untouched.
    String text("stale");
    EXPECT_EQ(list.getString(6, text), 0);
    EXPECT_STREQ(text.get(), "");

    GridSpec g;
    ASSERT_EQ(list.get(0, g), 1);
    // GridSpec holds numeric codes where the list holds text: 500mb becomes level type 100 with
    // code 500, and temp becomes variable 11. The item text names no model, so that field stays at
    // the missing value.
    EXPECT_EQ(g.foreCode, 12);
    EXPECT_EQ(g.levelType, 100);
    EXPECT_EQ(g.levelCode, 500);
    EXPECT_EQ(g.var[0], 11);
    EXPECT_STREQ(g.units, "C");
    EXPECT_EQ(g.model, M);
    VarSpec spec;
    ASSERT_EQ(list.get(1, spec), 1);
    EXPECT_STREQ(spec.var.abbr, "hght");

    // The text of an entry must decode to the same time, level, units and format, so it can be
    // stored and parsed again.
    list.getString(0, text);
    VarSpec again(text.get());
    EXPECT_EQ(again.level.value1, 500.0f);
    EXPECT_FLOAT_EQ(again.fore.start, 12.0f);
    EXPECT_STREQ(again.var.units, "C");
    EXPECT_STREQ(again.format, "pl=cf,ln");

    // Five of the six entries are parameters, as the vector itself is not one. Stepping past the
    // end returns 0, and getName without an index reads the entry that rewind went back to.
    int seen = 0;
    for (list.rewind(); !list.done(); list.next())
        seen += list.isParam() ? 1 : 0;
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(list.next(), 0);
    list.rewind();
    EXPECT_STREQ(list.getName(), "temp");
}

TEST_F(VarListTest, GrowsPastItsFirstSize) {
    std::string text;
    for (int i = 0; i < 45; i++)
        text += (i ? ",v" : "v") + std::to_string(i);
    // The capacity runs ahead of the count, with room for 50 when 45 items are held. resize can
    // also lower the count.
    VarList list;
    ASSERT_EQ(list.decode(text.c_str()), 1);
    EXPECT_EQ(list.count, 45);
    EXPECT_EQ(list.capacity, 50);
    EXPECT_STREQ(list.getName(44), "v44");
    list.resize(10);
    EXPECT_EQ(list.count, 10);
}

TEST_F(VarListTest, DefinitionFile) {
    VarFile file;
    ASSERT_TRUE(file.open("example.var"));
    VarFileData d;
    ASSERT_EQ(file.read(d), 1); // the comment line reads as a definition named "#"
    EXPECT_STREQ(d.name, "#");
    ASSERT_EQ(file.read(d), 1);
    EXPECT_STREQ(d.name, "tempc");
    EXPECT_STREQ(d.label, "Temperature C");
    EXPECT_STREQ(d.list.get(), "temp[C,cf]");
    ASSERT_EQ(file.read(d), 1);
    EXPECT_STREQ(d.name, "sfc");
    EXPECT_STREQ(d.list.get(), "sfcwind,temp[F,data],dewp[F,data]");
    file.rewind();
    ASSERT_EQ(file.read(d), 1);
    EXPECT_STREQ(d.name, "#");
    // Once the end is reached, further reads keep returning 0 until rewind.
    while (file.read(d)) {
    }
    EXPECT_EQ(file.read(d), 0);

    vyktest::TempDir dir;
    // Blank lines are skipped, a label of 40 letters is cut to 19, and blanks around the commas of
    // a list are removed, so "a, b ,c" reads as "a,b,c".
    dir.write("odd.var", "\n   \nname " + std::string(40, 'l') + " x a, b ,c\nlast lbl x end\\");
    Vyk::setDatabasePath(dir.path().c_str());
    VarFile odd;
    ASSERT_TRUE(odd.open("odd.var"));
    ASSERT_EQ(odd.read(d), 1);
    EXPECT_EQ(std::string(d.label), std::string(19, 'l'));
    EXPECT_STREQ(d.list.get(), "a,b,c");
    ASSERT_EQ(odd.read(d), 1);
    EXPECT_STREQ(d.list.get(), "end"); // a continuation at the end of the file
    EXPECT_EQ(odd.read(d), 0);
    VarFile closed;
    EXPECT_EQ(closed.read(d), 0);
    EXPECT_FALSE(closed.open("missing.var"));
}

TEST_F(VarListTest, ExpansionThroughTheFile) {
    VarList list;
    list.setFile("example.var");
    // One list serves all the cases, since process replaces its items but keeps the file name. In
    // "tempc[F,data]" the definition temp[C,cf] gives way on units because C converts to F, and
    // its format comes first: temp[F,cf,data]. C cannot become dB, so there the definition's units
    // win. An item with a plus sign is not expanded, which is why +hght lacks the m and ln that
    // plain hght receives.
    struct Case {
        char const* text;
        char const* items;
    } const cases[] = {
        {"tempc", "0:1:temp[C,cf]"},
        // A definition of several items, one of them a vector that is a definition itself.
        {"sfc", "0:2:wind[kt,barb] 1:1:uwnd[kt,] 1:1:vwnd[kt,] 0:1:temp[F,data] 0:1:dewp[F,data]"},
        // Units the item asks for stay when the definition's convert to them; formats add up.
        {"tempc[F,data]", "0:1:temp[F,cf,data]"},
        {"tempc[dB]", "0:1:temp[C,cf]"},
        // A name defined by itself ends after one pass.
        {"hght", "0:1:hght[m,ln]"},
        {"500mb:hght[ft]", "0:1:hght[ft,ln]"},
        {"sfc{tempc,+hght}", "0:3:sfc 1:1:temp[C,cf] 1:1:hght"},
        {"nosuch,temp", "0:1:nosuch 0:1:temp"},
    };
    for (Case const& c : cases) {
        ASSERT_EQ(VarList::process(c.text, list), 1) << c.text;
        EXPECT_EQ(items(list), c.items) << c.text;
    }
    EXPECT_EQ(VarList::process("a)b", list), 0);
    EXPECT_EQ(VarList::process(nullptr, list), 0);

    VarList noFile;
    String text;
    // Without a file a lookup finds nothing, but process still succeeds and leaves the name as
    // written.
    EXPECT_EQ(noFile.searchFile("tempc", text), 0);
    EXPECT_EQ(VarList::process("tempc", noFile), 1);
    EXPECT_EQ(items(noFile), "0:1:tempc");
}

TEST_F(VarListTest, ExpansionStopsAfterTenPasses) {
    vyktest::TempDir dir;
    std::string defs;
    // The chain leads from a1 to a13, one link further than the expected result, so a pass too
    // many would show as a13.
    for (int i = 1; i <= 12; i++)
        defs += "a" + std::to_string(i) + " A x a" + std::to_string(i + 1) + "\n";
    defs += "grow G x grow,grow\n";
    dir.write("chain.var", defs);
    Vyk::setDatabasePath(dir.path().c_str());
    VarList list;
    list.setFile("chain.var");
    ASSERT_EQ(VarList::process("a1", list), 1);
    EXPECT_EQ(items(list), "0:1:a12"); // the name itself, then ten passes
    // The name gives two items and the next pass turns these into four, after which they are left
    // alone. Doubling on each of the eleven replacements would give 2048.
    ASSERT_EQ(VarList::process("grow", list), 1);
    EXPECT_EQ(list.count, 4); // items named like their definition are final at once
}

TEST_F(VarListTest, SurvivesGarbledTexts) {
    // Random texts of delimiters, qualifiers and separators, up to well past every buffer.
    char const* const pieces[] = {"{",         "}", "(", ")",     "<",    ">",     "[",    "]",
                                  ",",         ":", "+", "\\",    "temp", "prob[", "ens[", "perc",
                                  "ensprob[<", "-", "5", "grad-", "map",  "#",     " ",    "%s%n"};
    // The fixed seed makes each run produce the same texts, so a failure can be repeated. Unsigned
    // arithmetic wraps by definition, which the generator relies on.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    // Nothing is compared here: the test passes when no call crashes or hangs. The piece "%s%n"
    // would do harm if a text were ever used as a printf format. The warnings are captured and
    // dropped to keep the test output readable.
    testing::internal::CaptureStderr();
    for (int round = 0; round < 300; round++) {
        std::string text;
        int n = static_cast<int>(next() % 120);
        for (int k = 0; k < n; k++)
            text += pieces[next() % (sizeof pieces / sizeof pieces[0])];
        VarList list;
        list.decode(text.c_str());
        for (int i = 0; i < list.count; i++) {
            String s;
            list.getString(i, s);
            GridSpec g;
            list.get(i, g);
        }
        VarSpec spec(text.c_str());
        GridSpec grid(text.c_str());
        VYK::Variable var;
        var.decode(text.c_str());
        String out;
        var.toLabel(out);
        var.toAbbrCode(out);
        spec.toInfoLabel(out);
    }
    testing::internal::GetCapturedStderr();
}
