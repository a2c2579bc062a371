/*
 * Covers Variable, which parses qualified abbreviations such as prob[>0.5]apcp and writes them as
 * text, label or packed number, and the VarName and ModelName tables that turn numbers into names.
 * Both tables read a file found through the global database path and remember earlier answers.
 * Several tests therefore swap or delete that file after a lookup, to tell a remembered answer
 * from a fresh search. How a failed lookup is reported depends on the form called: an empty text,
 * -1, 0 or false.
 */
#include "fields/Variable.h"
#include "core/Const.h"
#include "core/String.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "fields/ModelName.h"
#include "fields/VarName.h"

#include "../core/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::ModelName;
using VYK::String;
using VYK::Tools;
using VYK::Variable;
using VYK::VarName;
using VYK::VarNameItem;
using VYK::Vyk;

namespace {

constexpr int M = Const::MISS;
constexpr float FM = static_cast<float>(Const::MISS);

// The output starts with old content, so a conversion that appended instead of replacing would
// fail the comparison.
std::string abbrCode(Variable const& v) {
    String out("stale");
    v.toAbbrCode(out);
    return out.get();
}

class TableTest : public vyktest::InstalledData {};

} // namespace

TEST(Variable, QualifiedAbbreviationsRoundTrip) {
    // A limit written with < is stored in low and one with > in high, and a range fills both.
    // Ensemble members and percentiles use low as well, with a negative member keeping its sign.
    // The text made from the parsed fields must equal the input exactly.
    struct Case {
        char const* text;
        int type;
        char const* abbr;
        float low;
        float high;
    } cases[] = {
        {"temp", 0, "temp", FM, FM},
        {"mean_temp", 2, "temp", FM, FM},
        {"accum_apcp", 1, "apcp", FM, FM},
        {"max_temp", 3, "temp", FM, FM},
        {"min_temp", 4, "temp", FM, FM},
        {"prob[<0.25]apcp", 5, "apcp", 0.25f, FM},
        {"prob[>0.5]apcp", 6, "apcp", FM, 0.5f},
        {"prob[0.1-0.5]apcp", 9, "apcp", 0.1f, 0.5f},
        {"ens[+2]hght", 10, "hght", 2, FM},
        {"ens[-2]hght", 10, "hght", -2, FM},
        {"ens[0]hght", 10, "hght", 0, FM},
        {"ensmean[]hght", 11, "hght", FM, FM},
        {"ensdev[]hght", 12, "hght", FM, FM},
        {"ensprob[<5]apcp", 13, "apcp", 5, FM},
        {"ensprob[>5]apcp", 14, "apcp", FM, 5},
        {"ensprob[1-5]apcp", 15, "apcp", 1, 5},
        {"perc[90]temp", 16, "temp", 90, FM},
    };
    for (auto const& c : cases) {
        Variable v;
        EXPECT_EQ(v.decode(c.text), 1) << c.text;
        EXPECT_EQ(v.type, c.type) << c.text;
        EXPECT_STREQ(v.abbr, c.abbr) << c.text;
        EXPECT_FLOAT_EQ(v.low, c.low) << c.text;
        EXPECT_FLOAT_EQ(v.high, c.high) << c.text;
        EXPECT_EQ(abbrCode(v), c.text);
    }
    // A member written without its sign keeps all its digits.
    Variable twelve;
    twelve.decode("ens[12]hght");
    EXPECT_EQ(twelve.type, 10);
    EXPECT_FLOAT_EQ(twelve.low, 12);
    EXPECT_EQ(abbrCode(twelve), "ens[+12]hght");

    // An empty or null text returns 0 and leaves the variable as it was, so a failed decode cannot
    // wipe earlier values.
    Variable kept("hght", "m");
    EXPECT_EQ(kept.decode(""), 0);
    EXPECT_EQ(kept.decode(nullptr), 0);
    EXPECT_STREQ(kept.abbr, "hght");
    EXPECT_STREQ(kept.units, "m");
    Variable longName;
    longName.decode(std::string(100, 'a').c_str());
    EXPECT_EQ(std::string(longName.abbr), std::string(39, 'a'));
}

TEST(Variable, PackedCodes) {
    // The index is supplied by hand after decoding, so these codes do not depend on a variable
    // table.
    auto code = [](char const* text, int ind) {
        Variable v;
        v.decode(text);
        v.setInd(ind);
        return v.toIndCode();
    };
    EXPECT_EQ(code("temp", 11), 11);
    EXPECT_EQ(code("temp", M), M);
    // The thousands digit is not the type number: mean is type 2 but packs as 1, and accum is type
    // 1 but packs as 2.
    EXPECT_EQ(code("mean_temp", 11), 1011);
    EXPECT_EQ(code("accum_apcp", 61), 2061);
    EXPECT_EQ(code("max_temp", 11), 3011);
    EXPECT_EQ(code("min_temp", 11), 4011);
    // The index moves up four digits, 61 becoming 610000, to leave room for the packed limit below
    // it. The constant added last sets the three kinds of limit apart.
    EXPECT_EQ(code("prob[<0.25]apcp", 61), 610000 + Tools::toInt(0.25f) + 1940001000);
    EXPECT_EQ(code("prob[>0.5]apcp", 61), 610000 + Tools::toInt(0.5f) + 1940002000);
    // For a range just the lower limit goes into the number, so ranges that differ only in their
    // upper limit share a code.
    EXPECT_EQ(code("prob[0.1-0.5]apcp", 61), 610000 + Tools::toInt(0.1f) + 1940003000);
    EXPECT_EQ(code("ens[0]hght", 7), 19300007);
    // Members are packed by size, with the sign in a digit of its own: -2 and +2 both put 2 in the
    // thousands and differ in the digit before it, 2 against 4.
    EXPECT_EQ(code("ens[-2]hght", 7), 19322007);
    EXPECT_EQ(code("ens[+2]hght", 7), 19342007);
    EXPECT_EQ(code("ensmean[]hght", 7), 19000007);
    EXPECT_EQ(code("ensdev[]hght", 7), 19001007);
    EXPECT_EQ(code("ensprob[<5]apcp", 61), 610000 + Tools::toInt(5.0f) + 1910001000);
    // A negative limit is packed as 5000 minus its converted value, which sets it apart from the
    // positive 5 above.
    EXPECT_EQ(code("ensprob[<-5]apcp", 61), 610000 + 5000 - Tools::toInt(-5.0f) + 1910001000);
    // For a percentile it is the percentage that moves up four digits, 90 becoming 900000, while
    // the index 11 stays in the low digits.
    EXPECT_EQ(code("perc[90]temp", 11), 900000 + 11 + 1950000000);
    // Indices too large for the packing give no code rather than a wrapped one.
    EXPECT_EQ(code("prob[>0.5]apcp", 900000), M);
}

TEST(Variable, Texts) {
    Variable v;
    v.decode("prob[>0.5]apcp");
    v.setName("Total precipitation");
    v.setUnits("in");
    String out;
    // toString joins the parts with underscores and uses the abbreviation, while toLabel uses
    // blanks and the full name. The percent sign belongs to the probability, and the trailing
    // units to the limit.
    v.toString(out);
    EXPECT_STREQ(out.get(), "prob[%]_apcp_above_0.5[in]");
    v.toLabel(out);
    EXPECT_STREQ(out.get(), "Prob [%] Total precipitation above 0.5 [in]");

    Variable e;
    e.decode("ens[-3]hght");
    e.toString(out);
    EXPECT_STREQ(out.get(), "ens[-3]_hght");
    // With no name set the label falls back to the abbreviation. The blank before the units is
    // written even when there are none, hence the space at the end.
    e.toLabel(out);
    EXPECT_STREQ(out.get(), "Ens[-3] hght ");

    Variable b;
    b.decode("prob[1-2]apcp");
    b.toString(out);
    EXPECT_STREQ(out.get(), "prob[%]_apcp_between_1_and_2");
    Variable p;
    p.decode("perc[10]temp");
    p.toLabel(out);
    EXPECT_STREQ(out.get(), "10 Perc temp ");
    Variable m("temp", "K");
    m.setType(Variable::MEAN);
    m.toString(out);
    EXPECT_STREQ(out.get(), "mean_temp[K]");

    testing::internal::CaptureStdout();
    v.setInd(61);
    v.print();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("type: 6 - ind: 61 (apcp) - Total precipitation [in] -- ", 0), 0u) << printed;
}

TEST_F(TableTest, VariableTableLookups) {
    VarName names;
    EXPECT_STREQ(names.get(7), "hght");
    EXPECT_STREQ(names.getAbbr(61), "apcp");
    EXPECT_STREQ(names.get(9999), "");
    String abbr;
    EXPECT_TRUE(names.get(52, abbr));
    EXPECT_STREQ(abbr.get(), "rhum");
    EXPECT_EQ(names.get("temp"), 11);
    EXPECT_EQ(names.get("nosuch"), -1);

    Variable v("old", "K");
    EXPECT_EQ(names.get(17, v), 1);
    EXPECT_STREQ(v.abbr, "dewp");
    EXPECT_STREQ(v.name, "Dew point temperature");
    EXPECT_STREQ(v.units, ""); // the index form starts from a reset variable
    Variable w;
    w.decode("mean_uwnd");
    // Looking up by abbreviation fills in the index but keeps the mean qualifier that decode
    // found.
    EXPECT_EQ(names.get(w.abbr, w), 1);
    EXPECT_EQ(w.ind, 33);
    EXPECT_EQ(w.type, Variable::MEAN);
    Variable unknown;
    // A failed lookup returns 0 yet still stores the abbreviation asked for, with a missing index.
    EXPECT_EQ(names.get("zzz", unknown), 0);
    EXPECT_STREQ(unknown.abbr, "zzz");
    EXPECT_EQ(unknown.ind, M);
    Variable byFile("vvel");
    EXPECT_EQ(names.get(byFile), 1);
    EXPECT_EQ(byFile.ind, 39);

    VarNameItem item;
    // The qualifier is left out of the search, so prob[>1]apcp finds the row of apcp.
    EXPECT_EQ(names.get("prob[>1]apcp", item), 1);
    EXPECT_EQ(item.ind[0], 61);
    EXPECT_EQ(names.get("ensmean[]hght", item), 1);
    EXPECT_EQ(item.ind[0], 7);
    EXPECT_EQ(names.get("nosuch", item), 0);
    EXPECT_STREQ(item.abbr, "nosuch");
    EXPECT_EQ(names.get(31, item), 1);
    EXPECT_STREQ(item.abbr, "wdir");

    EXPECT_EQ(VarName::searchFile("pres").ind[0], 1);
    EXPECT_STREQ(VarName::searchFile("nosuch").abbr, "");
    String label;
    VarName::makeLabel("temp", "K", label);
    EXPECT_STREQ(label.get(), "Temperature [K]");
    VarName::makeLabel("nosuch", "m", label);
    EXPECT_STREQ(label.get(), " [m]");
    // Units longer than 11 characters are cut inside the brackets, and null units leave the
    // brackets out.
    VarName::makeLabel("temp", "abcdefghijklmnop", label);
    EXPECT_STREQ(label.get(), "Temperature [abcdefghijk]");
    VarName::makeLabel("temp", nullptr, label);
    EXPECT_STREQ(label.get(), "Temperature");
}

TEST_F(TableTest, CacheIgnoresCaseOnlyForWhatItHolds) {
    VarName names;
    // The same call answers -1 and later 11, because the lookup of temp in between puts that row
    // into the cache. The earlier miss is not remembered, or it would hide the row.
    EXPECT_EQ(names.get("TEMP"), -1); // the file is searched with case
    EXPECT_EQ(names.get("temp"), 11);
    EXPECT_EQ(names.get("TEMP"), 11); // the cache without
}

TEST(VarNameTable, RowsCodesAndGarbledLines) {
    vyktest::TempDir dir;
    // A row holds comma-separated codes, an abbreviation and a name that may contain blanks, with
    // trailing blanks cut. The table ends at the first blank line, so the row for 13 is out of
    // reach.
    dir.write("variable.lup", "# codes abbreviation name\n"
                              "11,0,2 temp   Temperature   \n" +
                                  std::string(130, 'x') +
                                  " 99 ghost Ghost\n"
                                  "12 vtemp Virtual temperature\n"
                                  "notanumber odd Odd row\n"
                                  "\n"
                                  "13 after Read only before a blank line\n");
    Vyk::setDatabasePath(dir.path().c_str());
    VarName names;
    VarNameItem item;
    ASSERT_EQ(names.get(11, item), 1);
    EXPECT_STREQ(item.name, "Temperature");
    // The listed codes fill positions 0 to 2. Position 3 is asked for without a code and gives the
    // missing value, while position 5 gives 0.
    EXPECT_EQ(item.getInd(0), 11);
    EXPECT_EQ(item.getInd(1), 0);
    EXPECT_EQ(item.getInd(2), 2);
    EXPECT_EQ(item.getInd(3), M);
    EXPECT_EQ(item.getInd(5), 0);
    EXPECT_EQ(names.get(12, item), 1);
    testing::internal::CaptureStdout();
    item.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "VarNameItem-abbr: vtemp name: Virtual temperature ind: 12\n");
    names.get(11, item);
    testing::internal::CaptureStdout();
    item.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "VarNameItem-abbr: temp name: Temperature ind: 11[0,2]\n");
    // The rest of an over-long line is never read as a row of its own.
    EXPECT_EQ(names.get("ghost"), -1);
    EXPECT_EQ(names.get("odd"), M); // found, but its code field holds no index
    EXPECT_EQ(names.get("after"), -1);
    EXPECT_STREQ(names.get(M), "");
    // The database path is shared by the whole process, so it is moved off the temporary directory
    // before that goes out of scope.
    Vyk::setDatabasePath("");
}

TEST(VarNameTable, LeastRecentlyUsedSlotIsEvicted) {
    vyktest::TempDir dir;
    std::string rows;
    // The table has 41 rows, one more than the cache holds, so reading the last row must push out
    // exactly one earlier entry.
    for (int i = 1; i <= 41; i++)
        rows += std::to_string(i) + " v" + std::to_string(i) + " Variable " + std::to_string(i) + "\n";
    std::string table = dir.write("variable.lup", rows);
    Vyk::setDatabasePath(dir.path().c_str());
    VarName names;
    for (int i = 1; i <= 40; i++)
        ASSERT_STREQ(names.get(i), ("v" + std::to_string(i)).c_str());
    EXPECT_STREQ(names.get(1), "v1"); // 1 is used again, so 2 is now the oldest
    EXPECT_STREQ(names.get(41), "v41");

    // With the table deleted, a name can come only from the cache, so a correct answer proves the
    // entry was kept.
    std::remove(table.c_str());
    EXPECT_STREQ(names.get(1), "v1");
    EXPECT_STREQ(names.get(41), "v41");
    EXPECT_STREQ(names.get(3), "v3");
    testing::internal::CaptureStderr();
    EXPECT_STREQ(names.get(2), ""); // evicted, and the table is gone
    std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warning, "VarName: Unable to open file: " + table + "\n");
    Vyk::setDatabasePath("");
}

TEST_F(TableTest, ModelNames) {
    ModelName models;
    // A model is identified by centre and number together: 110 is found for centre 7 but not for
    // centre 8.
    EXPECT_STREQ(models.get(7, 96), "gfs");
    EXPECT_STREQ(models.get(7, 96), "gfs");
    EXPECT_STREQ(models.get(7, 110), "nam15"); // a row without a centre is centre 7's
    EXPECT_STREQ(models.get(8, 110), "");
    String name;
    EXPECT_TRUE(models.get(7, 84, name));
    EXPECT_STREQ(name.get(), "nam");
    EXPECT_FALSE(models.get(98, 1, name));

    vyktest::TempDir dir;
    dir.write("mod_name.lup", "7:1 averyveryverylongname\n54:35  gem  \n");
    Vyk::setDatabasePath(dir.path().c_str());
    // A new object is needed because the first still holds an answer read from the other table.
    // Names are cut to 9 characters here, and blanks around them are dropped.
    ModelName other;
    EXPECT_STREQ(other.get(7, 1), "averyvery");
    EXPECT_STREQ(other.get(54, 35), "gem");
    // A model the table lacks is kept as well: asked again (for every field of a file) it is
    // not looked for again, while another model is.
    EXPECT_STREQ(other.get(54, 99), "");
    std::remove(dir.file("mod_name.lup").c_str());
    testing::internal::CaptureStderr();
    EXPECT_STREQ(other.get(54, 99), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    // This model was found before, but only the latest answer is kept and that is now 99. The
    // lookup has to go back to the deleted file, which causes the warning.
    EXPECT_STREQ(other.get(54, 35), "");
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    vyktest::TempDir empty;
    Vyk::setDatabasePath(empty.path().c_str());
    testing::internal::CaptureStderr();
    // A temporary object has no remembered answer, so it must try to open the table in the empty
    // directory.
    EXPECT_STREQ(ModelName().get(7, 96), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ModelName: Unable to open file: " + empty.file("mod_name.lup") + "\n");
}
