/*
 * Runs pointcalc on two small station files and reads the result back through the library,
 * checking the order of the stations, their values and their counts. SetUp puts copies of the
 * inputs in the scratch directory, run() adds the common path switches and can supply standard
 * input or a file size limit, and expectFile compares a written file with a table. The tests go
 * from the forms of the command to labels and streams, and end with runs that must leave no
 * output.
 */
#include "RunProgram.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/RawFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

// It has two uses in the tables: as a value it is the library's missing value, which the result
// must really hold, and as a count it switches the count check off.
constexpr float M = static_cast<float>(VYK::Const::MISS);
std::string const FIXTURES = VYK_TEST_DATA_DIR "/fields/";

// value is compared with column 0 of the written file and count with column 1, the number of
// inputs that had a value for the station.
struct Expect {
    char const* id;
    float value;
    float count; // M: not looked at
};

// pointcalc runs in its own directory with both fixtures copied there as the raw path.
class Pointcalc : public testing::Test {
protected:
    void SetUp() override {
        for (char const* f : {"tmax_day1.raw", "tmax_day2.raw"})
            dir.write(f, vyktest::readAll(FIXTURES + f));
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    }
    void TearDown() override { VYK::Vyk::setDatabasePath(nullptr); }
    Result run(std::vector<std::string> args, std::string const& input = "", long fileLimit = 0) {
        // The switches go in front because the words after "=" are positional: output name, then
        // title, then date.
        args.insert(args.begin(), {"-fp", VYK_DATA_DIR, "-rp", dir.path()});
        return runProgram(VYK_POINTCALC, args, {}, dir, input, fileLimit);
    }
    // The stations of a written file in order, with their values (and counts).
    void expectFile(char const* name, std::vector<Expect> const& want, char const* what) {
        VYK::Data d;
        VYK::RawFile file;
        // A failed ASSERT leaves only this helper, not the test that called it, so the remaining
        // cases still run.
        ASSERT_EQ(file.read(dir.file(name).c_str(), d), 1) << what;
        // The sizes must agree before the loop, which indexes want by the station number of the
        // file.
        ASSERT_EQ(d.getNum(), static_cast<int>(want.size())) << what;
        for (int i = 0; i < d.getNum(); i++) {
            EXPECT_STREQ(d.getId(i), want[i].id) << what;
            // A missing value is compared as a plain number, so a station expected to be missing
            // needs no branch of its own.
            EXPECT_NEAR(d.getValue(i, 0), want[i].value, 1e-4) << what << " " << want[i].id;
            if (want[i].count != M) {
                EXPECT_EQ(d.getValue(i, 1), want[i].count) << what << " " << want[i].id;
            }
        }
    }
    vyktest::TempDir dir;
};

// The tables below rest on these inputs. The first file has KNYC 5, KORD -2.5, KDEN missing, KLAX
// 21, KMIA 27.5 and KSEA 8; the second has KNYC 7.5, KORD -4, KDEN 3, KLAX 19, KATL 12 and KSEA
// missing. KMIA is absent from the second and KATL from the first.
char const* const D1 = "tmax_day1.raw";
char const* const D2 = "tmax_day2.raw";

// add, max, min and the list forms keep a station that has a value in just one input, with count
// 1, while sub between files drops it. With a constant, a missing value stays missing and its
// station stays in the file. Stations found only in a later input follow those of the first, so
// KATL comes last.
TEST_F(Pointcalc, TheCommandForms) {
    // A file listed twice counts twice: sum over day 1, day 2 and day 1 gives KNYC 5 + 7.5 + 5 =
    // 17.5 with count 3. avg divides by the values present, so KNYC is 12.5 / 2 = 6.25 and KDEN 3
    // / 1 = 3. With miss=0 the count of KDEN rises to 2, but KMIA, absent from day 2, keeps 1.
    struct Case {
        std::vector<std::string> args;
        std::vector<Expect> want;
    } const cases[] = {
        {{D1, "add", D2, "=", "sum.raw"},
         {{"KNYC", 12.5, 2},
          {"KORD", -6.5, 2},
          {"KDEN", 3, 1},
          {"KLAX", 40, 2},
          {"KMIA", 27.5, 1},
          {"KSEA", 8, 1},
          {"KATL", 12, 1}}},
        {{D1, "sub", D2, "=", "diff.raw"}, {{"KNYC", -2.5, M}, {"KORD", 1.5, M}, {"KLAX", 2, M}}},
        {{D1, "max", D2, "=", "max.raw"},
         {{"KNYC", 7.5, 2},
          {"KORD", -2.5, 2},
          {"KDEN", 3, 1},
          {"KLAX", 21, 2},
          {"KMIA", 27.5, 1},
          {"KSEA", 8, 1},
          {"KATL", 12, 1}}},
        {{D1, "min", D2, "=", "min.raw"},
         {{"KNYC", 5, 2},
          {"KORD", -4, 2},
          {"KDEN", 3, 1},
          {"KLAX", 19, 2},
          {"KMIA", 27.5, 1},
          {"KSEA", 8, 1},
          {"KATL", 12, 1}}},
        {{D1, "sub", "#2.5", "=", "c1.raw"},
         {{"KNYC", 2.5, M},
          {"KORD", -5, M},
          {"KDEN", M, M},
          {"KLAX", 18.5, M},
          {"KMIA", 25, M},
          {"KSEA", 5.5, M}}},
        {{"#1", "add", D2, "=", "c2.raw"},
         {{"KNYC", 8.5, M},
          {"KORD", -3, M},
          {"KDEN", 4, M},
          {"KLAX", 20, M},
          {"KATL", 13, M},
          {"KSEA", M, M}}},
        // The constant first: C - F.
        {{"#10", "sub", D2, "=", "c3.raw"},
         {{"KNYC", 2.5, M},
          {"KORD", 14, M},
          {"KDEN", 7, M},
          {"KLAX", -9, M},
          {"KATL", -2, M},
          {"KSEA", M, M}}},
        {{"sum", D1, D2, D1, "=", "list.raw"},
         {{"KNYC", 17.5, 3},
          {"KORD", -9, 3},
          {"KDEN", 3, 1},
          {"KLAX", 61, 3},
          {"KMIA", 55, 2},
          {"KSEA", 16, 2},
          {"KATL", 12, 1}}},
        {{"avg", D1, D2, "=", "avg.raw"},
         {{"KNYC", 6.25, 2},
          {"KORD", -3.25, 2},
          {"KDEN", 3, 1},
          {"KLAX", 20, 2},
          {"KMIA", 27.5, 1},
          {"KSEA", 8, 1},
          {"KATL", 12, 1}}},
        {{"min", D1, D2, "=", "lmin.raw"},
         {{"KNYC", 5, 2},
          {"KORD", -4, 2},
          {"KDEN", 3, 1},
          {"KLAX", 19, 2},
          {"KMIA", 27.5, 1},
          {"KSEA", 8, 1},
          {"KATL", 12, 1}}},
        // Missing values of every input read as 0 first.
        {{"-pa", "miss=0", D1, "add", D2, "=", "miss.raw"},
         {{"KNYC", 12.5, 2},
          {"KORD", -6.5, 2},
          {"KDEN", 3, 2},
          {"KLAX", 40, 2},
          {"KMIA", 27.5, 1},
          {"KSEA", 8, 2},
          {"KATL", 12, 1}}},
    };
    for (Case const& c : cases) {
        std::string what;
        for (auto const& a : c.args)
            what += a + " ";
        Result r = run(c.args);
        ASSERT_EQ(r.status, 0) << what << r.err;
        // The output name is taken from the last word of the command, so a case with a title or
        // date after it would not fit this table.
        expectFile(c.args[c.args.size() - 1].c_str(), c.want, what.c_str());
    }
}

TEST_F(Pointcalc, LabelsAndStandardStreams) {
    ASSERT_EQ(run({D1, "add", "#1", "=", "l.raw", "Shifted_maximum", "2020-01-06_12"}).status, 0);
    VYK::Data d;
    VYK::RawFile file;
    ASSERT_EQ(file.read(dir.file("l.raw").c_str(), d), 1);
    EXPECT_STREQ(d.getInfo(), "Shifted_maximum");
    EXPECT_STREQ(d.getDatim(), "2020-01-06_12");

    // "-" reads standard input and writes standard output (without the banner, at level "error").
    Result r = run({"-me", "error", "-", "sub", "#1", "=", "-"}, vyktest::readAll(FIXTURES + D1));
    ASSERT_EQ(r.status, 0) << r.err;
    // The format's first line must open the stream; a banner before it would make the output
    // unreadable as point data.
    EXPECT_EQ(r.out.compare(0, 7, "VYKRAW\n"), 0) << r.out;
    EXPECT_NE(r.out.find("KMIA"), std::string::npos) << r.out;
    // KMIA is 27.5 in the input, less the constant 1.
    EXPECT_NE(r.out.find("26.5"), std::string::npos) << r.out;
}

TEST_F(Pointcalc, FailuresWriteNothing) {
    // This file exists but is not in the point format, which sets its case apart from none.raw,
    // which does not exist.
    dir.write("text.raw", "not point data\n");
    // out repeats the name after "=" in args; the two must agree, or the check for a left-over
    // file would look for a name that is not written in any case.
    struct Case {
        std::vector<std::string> args;
        char const* out;
    } const cases[] = {
        {{D1, "mul", D2, "=", "op.raw"}, "op.raw"},
        {{D1, "div", "#2", "=", "opc.raw"}, "opc.raw"},
        {{D1, "add", "#two", "=", "nan.raw"}, "nan.raw"},
        {{"none.raw", "add", D2, "=", "in.raw"}, "in.raw"},
        {{"sum", D1, "none.raw", "=", "lin.raw"}, "lin.raw"},
        {{"text.raw", "add", D2, "=", "txt.raw"}, "txt.raw"},
        {{"avg", "=", "x.raw"}, "x.raw"},
        {{"sqrt", D1, "=", "fn.raw"}, "fn.raw"},
    };
    for (Case const& c : cases) {
        Result r = run(c.args);
        EXPECT_NE(r.status, 0) << c.out;
        EXPECT_FALSE(r.err.empty()) << c.out;
        EXPECT_FALSE(vyktest::pathExists(dir.file(c.out))) << c.out;
    }
    // A full disk: the write fails and leaves neither the output nor its partial copy.
    Result full = run({D1, "add", D2, "=", "full.raw"}, "", 40);
    EXPECT_NE(full.status, 0);
    EXPECT_FALSE(vyktest::pathExists(dir.file("full.raw")));
    EXPECT_FALSE(vyktest::pathExists(dir.file("full.raw.part")));
}

} // namespace
