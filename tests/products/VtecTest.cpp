/*
 * Checks how one VTEC line becomes a Vtec record, whether it comes in through the constructor,
 * decode() or set(), and then the word lookups and the printed form. The bulk of the cases sits in
 * one table that pairs a line with the result of decode() and the state of the fields afterwards.
 * An absent value shows in one of three ways: M in a number, an empty string in a code, an unset
 * date in a time.
 */
#include "products/Vtec.h"

#include "ProductsSupport.h"
#include "core/Const.h"

#include <gtest/gtest.h>
#include <string>

using prodtest::secs;
using prodtest::utc;
using VYK::Vtec;

namespace {

constexpr int M = VYK::Const::MISS;

TEST(Vtec, DecodesEveryField) {
    Vtec v("/O.NEW.KABC.TO.W.0012.240512T2105Z-240512T2145Z/");
    EXPECT_EQ(v.prodClass, 0);
    EXPECT_EQ(v.action, Vtec::NEW);
    EXPECT_STREQ(v.officeId, "KABC");
    EXPECT_STREQ(v.phenom, "TO");
    EXPECT_EQ(v.sig, 0);
    EXPECT_EQ(v.trackNum, 12);
    EXPECT_EQ(secs(v.beginDate), secs(utc(2024, 5, 12, 21, 5)));
    EXPECT_EQ(secs(v.endDate), secs(utc(2024, 5, 12, 21, 45)));
}

// Which lines decode, and what the record holds after each.
TEST(Vtec, CasesOfLines) {
    // The result says whether the line has the shape of VTEC, not whether its fields were
    // understood. The track "00A2" gives M and not 0 or 2, and decode() still returns 1.
    struct Case {
        char const* text;
        int result, prodClass, action, sig, track;
        char const *office, *phenom;
        bool beginSet, endSet;
    } const cases[] = {
        // A follow-up: the event is under way (no beginning given) and ends at 0315Z.
        {"/O.CAN.KMTR.SV.W.0001.000000T0000Z-150301T0315Z/", 1, 0, Vtec::CAN, 0, 1, "KMTR", "SV", false,
         true},
        // Until further notice: no end, rather than one in 1970.
        {"/O.CON.KHGX.HU.W.1002.000000T0000Z-000000T0000Z/", 1, 0, Vtec::CON, 0, 1002, "KHGX", "HU", false,
         false},
        {"/T.NEW.KILX.TO.W.0001.150303T1602Z-150303T1615Z/", 1, 1, Vtec::NEW, 0, 1, "KILX", "TO", true, true},
        {"/X.EXT.KABC.FF.A.0003.240512T2105Z-240512T2145Z/", 1, 3, Vtec::EXT, 1, 3, "KABC", "FF", true, true},
        // Unknown codes leave their fields missing; the line still decodes.
        {"/O.XYZ.KABC.TO.Q.00A2.240512T2105Z-240512T2145Z/", 1, 0, M, M, M, "KABC", "TO", true, true},
        // Long codes are cut to their fields.
        {"/O.NEW.KABCDE.TOR.W.0012.240512T2105Z-240512T2145Z/", 1, 0, 0, 0, 12, "KABC", "TO", true, true},
        // Times that cannot be read, or stop half way, leave their dates unset.
        {"/O.NEW.KABC.TO.W.0012.garbled/", 1, 0, 0, 0, 12, "KABC", "TO", false, false},
        {"/O.NEW.KABC.TO.W.0012.240512T2105Z-2405/", 1, 0, 0, 0, 12, "KABC", "TO", true, false},
        {"/O.NEW.KABC.TO.W.0012.241399T9999Z-240512T2145Z/", 1, 0, 0, 0, 12, "KABC", "TO", false, true},
        // Not VTEC: a wrong class, the hydrologic line, a wrong number of fields.
        {"/k.NEW.KABC.TO.W.0012.240512T2105Z-240512T2145Z/", 0, M, M, M, M, "", "", false, false},
        {"/00000.0.ER.000000T0000Z.000000T0000Z.000000T0000Z.OO/", 0, M, M, M, M, "", "", false, false},
        {"/O.NEW.KABC.TO.W.0012/", 0, M, M, M, M, "", "", false, false},
        {"", 0, M, M, M, M, "", "", false, false},
        {"......", 0, M, M, M, M, "", "", false, false},
    };
    for (Case const& c : cases) {
        // A fresh record for each line, so that an M or an empty string is what this decode left
        // and not a remnant of the line before.
        Vtec v;
        EXPECT_EQ(v.decode(c.text), c.result) << c.text;
        EXPECT_EQ(v.prodClass, c.prodClass) << c.text;
        EXPECT_EQ(v.action, c.action) << c.text;
        EXPECT_EQ(v.sig, c.sig) << c.text;
        EXPECT_EQ(v.trackNum, c.track) << c.text;
        EXPECT_STREQ(v.officeId, c.office) << c.text;
        EXPECT_STREQ(v.phenom, c.phenom) << c.text;
        EXPECT_EQ(v.beginDate.isSet(), c.beginSet) << c.text;
        EXPECT_EQ(v.endDate.isSet(), c.endSet) << c.text;
    }
    // A null text must leave the fields missing instead of being read as a string.
    Vtec none(nullptr);
    EXPECT_EQ(none.prodClass, M);
}

TEST(Vtec, TwoDigitYearsAndReuse) {
    // Two-digit years fall on both sides of the century: 99 gives 1999 and 00 gives 2000. This
    // event therefore lasts two minutes and does not run backwards.
    Vtec v("/O.NEW.KABC.TO.W.0012.991231T2359Z-000101T0001Z/");
    EXPECT_EQ(secs(v.beginDate), secs(utc(1999, 12, 31, 23, 59)));
    EXPECT_EQ(secs(v.endDate), secs(utc(2000, 1, 1, 0, 1)));
    // A failed decode leaves nothing of the line before.
    EXPECT_EQ(v.set("/k.NEW.KABC.TO.W.0012.240512T2105Z-240512T2145Z/"), 0);
    EXPECT_EQ(v.trackNum, M);
    EXPECT_FALSE(v.beginDate.isSet());
}

TEST(Vtec, Words) {
    EXPECT_STREQ(Vtec::getPhenomString("FA"), "Areal Flood");
    EXPECT_STREQ(Vtec::getPhenomString("TO"), "Tornado");
    EXPECT_STREQ(Vtec::getPhenomString("ZY"), "Freezing Spray");
    // EXPECT_STREQ tells a null pointer from "", so an unknown code has to give an empty string,
    // which callers can print without a check.
    EXPECT_STREQ(Vtec::getPhenomString("QQ"), "");
    EXPECT_STREQ(Vtec::getPhenomString(nullptr), "");
    EXPECT_STREQ(Vtec::getActionString(Vtec::EXB), "extended both");
    EXPECT_STREQ(Vtec::getActionString(12), "");
    // A failed decode leaves M in the action, so the lookup has to accept M like any other number
    // without a word.
    EXPECT_STREQ(Vtec::getActionString(M), "");
    EXPECT_STREQ(Vtec::getClassString(3), "experimental VTEC");
    EXPECT_STREQ(Vtec::getClassString(-1), "");
    EXPECT_STREQ(Vtec::getSigString(6), "synopsis");
    EXPECT_STREQ(Vtec::getSigString(7), "");
}

TEST(Vtec, Print) {
    Vtec v("/O.EXT.KABC.TO.W.0012.240512T2105Z-240512T2145Z/");
    // print() writes to standard output. The dates are looked for by their captions alone, so
    // their format may change without breaking this test.
    testing::internal::CaptureStdout();
    v.print();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Product class: operational\nAction: extended time\nOffice ID: KABC\n"
                       "Phenomena: TO Tornado\nSignificance: warning\nTrack number: 12\nBegin time: "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("End time: "), std::string::npos) << out;
}

} // namespace
