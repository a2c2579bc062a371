/*
 * Follows a request, such as a name, a date, a currency word, a list or a series, through Filename
 * to the names it selects. Conventions come from a name.cnv written to a scratch directory, and
 * the data files lie in another. The settings in Vyk::resrc and the clock in Vyk::init_time are
 * global, so the fixture resets them around every test. In most tests setNameConv comes before
 * setFile, because the convention decides how an item is read.
 */
#include "core/Filename.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/Vyk.h"

#include "TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using VYK::Const;
using VYK::Date;
using VYK::Filename;
using VYK::Vyk;

namespace {

// Hourly surface files under data_path, in a scratch directory holding the files of 10, 11 and
// 12 UTC on 2024-01-05; "now" is pinned at 13:40 that day.
class FilenameTest : public testing::Test {
protected:
    // Settings and clock are cleared before being filled, so nothing left by an earlier test in
    // the process shows through. The convention file is written before any Filename asks for "sfc"
    // or "days".
    void SetUp() override {
        reset();
        conv.write("name.cnv", "sfc %D/%y%m%d%h_sfc.dat - 100,sfc min=30\n"
                               "days %D/%y%m%d.day - 1,txt\n");
        Vyk::resrc.set("file_path", conv.path().c_str());
        Vyk::resrc.set("data_path", data.path().c_str());
        // There is deliberately no file for 13 UTC although the clock says 13:40. This separates
        // the two currency words: "la" must find the file of 12, while "cu" names 13 whether or
        // not that file exists.
        for (char const* h : {"10", "11", "12"})
            data.write(std::string("240105") + h + "_sfc.dat", std::string(120, 'x'));
        Vyk::init_time = Date(2024, 1, 5, 13, 40, 0.0f).getSeconds();
    }
    void TearDown() override { reset(); }
    // Runs both before and after a test. The environment variable is removed as well, so that the
    // shell the tests are started from has no influence on them.
    static void reset() {
        Vyk::resrc.clear();
        Vyk::init_time = Const::MISS;
        unsetenv("vykcurtime");
    }

    std::string file(char const* name) const { return data.file(name); }
    // Formats the date down to the hour, so minutes and seconds never take part in a comparison.
    static std::string when(Filename const& f) {
        Date d;
        f.getDate(d);
        char buf[40];
        snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d", d.year, d.month, d.day, d.hour);
        return buf;
    }

    // Two directories keep name.cnv out of the data directory, whose contents are counted by the
    // listing test. As members they exist before SetUp and are still there in TearDown.
    vyktest::TempDir conv, data;
};

// Falls back to "/" when getcwd fails. The local buffer is copied into the returned string.
std::string currentDir() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : "/";
}

} // namespace

TEST_F(FilenameTest, ItemsAreNamesDatesOrCurrencyWords) {
    Filename f;
    f.setNameConv("sfc");
    // The template's finest time code is the hour, hence a step of 3600 seconds.
    EXPECT_EQ(f.getOffset(), 3600);
    EXPECT_STREQ(f.getType(), "sfc");

    // A name the convention reads: its date and the convention's full name, not fixed.
    f.setFile("24010512_sfc.dat");
    EXPECT_EQ(f.getName(), file("24010512_sfc.dat"));
    EXPECT_EQ(when(f), "2024-01-05 12");
    EXPECT_FALSE(f.isFixed());
    EXPECT_TRUE(f.exist());

    struct Case {
        char const* item;
        char const* name; // a file of the data directory, or with '=' in front the name itself
        char const* date;
        bool fixed;
    } cases[] = {
        {"la", "24010512_sfc.dat", "2024-01-05 12", false},
        {"LA", "24010512_sfc.dat", "2024-01-05 12", false},
        {"cu", "24010513_sfc.dat", "2024-01-05 13", false},
        {"cu=-6", "24010507_sfc.dat", "2024-01-05 07", false},
        {"cu-6", "24010507_sfc.dat", "2024-01-05 07", false},
        {"cu=+6", "24010519_sfc.dat", "2024-01-05 19", false},
        {"cu=la", "24010512_sfc.dat", "2024-01-05 12", false},
        {"#20240104_0600", "24010406_sfc.dat", "2024-01-04 06", false},
        {"/tmp/x", "=/tmp/x", nullptr, true},
        {"@24010512_sfc.dat", "=24010512_sfc.dat", nullptr, true},
        {"-", "=-", nullptr, true},
        {"STDN", "=-", nullptr, true},
    };
    // Hour offsets are applied to the pinned 13:40: "cu=-6" gives 07 and "cu=+6" gives 19. '#'
    // introduces an explicit date. '@' takes the rest literally, even where the convention could
    // read it, and so yields a fixed name without a directory.
    for (auto const& c : cases) {
        Filename g;
        g.setNameConv("sfc");
        g.setFile(c.item);
        // A leading '=' in the table means that the rest is the whole expected name; otherwise the
        // data directory is put in front.
        std::string want = c.name[0] == '=' ? std::string(c.name + 1) : file(c.name);
        EXPECT_EQ(g.getName(), want) << c.item;
        EXPECT_EQ(g.isFixed(), c.fixed) << c.item;
        EXPECT_TRUE(g.isSet()) << c.item;
        // Fixed rows carry a null date, which must not reach the string comparison.
        if (c.date) {
            EXPECT_EQ(when(g), c.date) << c.item;
        }
        if (c.fixed) {
            EXPECT_STREQ(g.getHeader(), "") << c.item;
        }
    }

    // Without a convention every item is a name.
    Filename plain;
    // The same word that means "latest" under a convention is here an ordinary file name.
    plain.setFile("la");
    EXPECT_STREQ(plain.getName(), "la");
    EXPECT_TRUE(plain.isFixed());

    // A name of a template without a time code is fixed even when it decodes.
    Filename stations;
    // The template itself is given in place of a convention's name.
    stations.setNameConv("%D/stations.txt");
    stations.setFile("stations.txt");
    EXPECT_EQ(stations.getName(), file("stations.txt"));
    EXPECT_TRUE(stations.isFixed());

    // "none" is no convention: the request is the name.
    Filename literal("none", "x");
    EXPECT_STREQ(literal.getName(), "x");
}

TEST_F(FilenameTest, ExitItemEndsTheProgram) {
    Filename f;
    // setFile ends the process itself, so the call runs in a child of the test, which must leave
    // with status 0.
    EXPECT_EXIT(f.setFile("exit"), testing::ExitedWithCode(0), "");
}

TEST_F(FilenameTest, SeriesForwardAndBackwardFromTheBaseDate) {
    Filename fwd;
    fwd.setNameConv("sfc");
    fwd.setFile("la,nh=12");
    // Twelve hours at one-hour steps are 13 files, as both ends count: index 0 is 12 UTC and index
    // 12 is 00 UTC of the next day.
    EXPECT_EQ(fwd.getNumFiles(), 13);
    ASSERT_TRUE(fwd.setFile(0));
    EXPECT_EQ(fwd.getName(), file("24010512_sfc.dat"));
    ASSERT_TRUE(fwd.setFile(12));
    EXPECT_EQ(fwd.getName(), file("24010600_sfc.dat"));
    // Indexes beyond either end are refused, not clamped.
    EXPECT_FALSE(fwd.setFile(13));
    EXPECT_FALSE(fwd.setFile(-1));

    Filename back;
    back.setNameConv("sfc");
    back.setFile("la,nh=-12");
    EXPECT_EQ(back.getNumFiles(), 13);
    ASSERT_TRUE(back.setFile(0));
    // A backward series still runs from old to new: index 0 is twelve hours before the base and
    // the base itself comes last.
    EXPECT_EQ(back.getName(), file("24010500_sfc.dat"));
    ASSERT_TRUE(back.setFile(12));
    EXPECT_EQ(back.getName(), file("24010512_sfc.dat"));
    EXPECT_EQ(when(back), "2024-01-05 12");

    // A fixed name is a series of one.
    Filename fixed;
    fixed.setNameConv("sfc");
    fixed.setFile("/tmp/x");
    // Asking for more files has no effect on a fixed name, as there is no date to step.
    fixed.setNumFiles(4);
    EXPECT_FALSE(fixed.setFile(3));
    EXPECT_TRUE(fixed.setFile(0));
    EXPECT_STREQ(fixed.getName(), "/tmp/x");
}

// The count is span divided by step, plus one. "6,3" covers 0, 3 and 6, so 3 files with a step of
// 10800 seconds; "1:30,:30" is 90 minutes in half hours, so 4. A second signed number lengthens
// the span: "12-6" gives 12 + 6 + 1 = 19. A huge request is held at MAX_FILES.
TEST_F(FilenameTest, NumberOfFilesTexts) {
    struct Case {
        char const* text;
        int count;
        int direction;
        int step;
    } cases[] = {
        {"12", 13, 1, 3600},      {"-12", 13, -1, 3600}, {"6,3", 3, 1, 10800},
        {"1:30,:30", 4, 1, 1800}, {"12-6", 19, 1, 3600}, {"-2:00-1:00", 4, -1, 3600},
        {"3,0", 4, 1, 0},         {"0", 1, 1, 3600},     {"99999999", Filename::MAX_FILES, 1, 3600},
    };
    for (auto const& c : cases) {
        Filename f;
        f.setNameConv("sfc");
        EXPECT_EQ(f.setNumFiles(c.text), 1) << c.text;
        EXPECT_EQ(f.getNumFiles(), c.count) << c.text;
        EXPECT_EQ(f.getDirection(), c.direction) << c.text;
        EXPECT_EQ(f.getOffset(), c.step) << c.text;
    }
    Filename f;
    // Empty text is reported as 0, in contrast to the 1 returned for the rows above.
    EXPECT_EQ(f.setNumFiles(""), 0);
    f.setNameConv("%Y.dat"); // no time step: one file
    f.setNumFiles("12");
    EXPECT_EQ(f.getNumFiles(), 1);

    // The shift moves every file of the series.
    Filename s;
    s.setNameConv("sfc");
    s.setFile("#20240105_0000,nh=6-3");
    // The count is 6 + 3 + 1 = 10, and with the base at 00 UTC the shift puts file 0 at 03.
    EXPECT_EQ(s.getNumFiles(), 10);
    s.setFile(0);
    EXPECT_EQ(s.getName(), file("24010503_sfc.dat"));
}

TEST_F(FilenameTest, ListsOfNames) {
    Filename f;
    f.setNameConv("sfc");
    f.setFile("a.dat,b.dat,c.dat");
    EXPECT_EQ(f.getNumFiles(), 3);
    EXPECT_STREQ(f.getName(), "a.dat");
    // getName with an index looks at another item without selecting it.
    EXPECT_STREQ(f.getName(2), "c.dat");
    ASSERT_TRUE(f.setFile(1));
    EXPECT_STREQ(f.getName(), "b.dat");
    EXPECT_FALSE(f.setFile(3));

    // Every item is read as the first one is: a currency word in second place resolves.
    Filename g;
    g.setNameConv("sfc");
    // The literal first item must not settle how the second is read. Going back to index 0
    // afterwards shows that resolving "la" did not replace the stored text.
    g.setFile("/tmp/x,la");
    ASSERT_TRUE(g.setFile(1));
    EXPECT_EQ(g.getName(), file("24010512_sfc.dat"));
    ASSERT_TRUE(g.setFile(0));
    EXPECT_STREQ(g.getName(), "/tmp/x");
}

TEST_F(FilenameTest, SelectionFromTheSettings) {
    // Positional words arrive one a line.
    Vyk::resrc.set("filename", "24010510_sfc.dat\n24010511_sfc.dat");
    Filename f;
    f.setNameConv("sfc");
    // setFile without an argument takes its request from the "filename" setting, where a newline
    // separates items as a comma does elsewhere.
    EXPECT_TRUE(f.setFile());
    EXPECT_EQ(f.getNumFiles(), 2);
    EXPECT_EQ(f.getName(), file("24010510_sfc.dat"));
    f.setFile(1);
    EXPECT_EQ(f.getName(), file("24010511_sfc.dat"));
    EXPECT_EQ(when(f), "2024-01-05 11");

    // With "current", the file-name setting names the convention.
    Vyk::resrc.set("filename", "sfc");
    Vyk::resrc.set("current", "-2");
    Filename g;
    // No convention is set on g beforehand. "-2" counts from 13:40, giving 11:40 and so the file
    // of 11.
    EXPECT_TRUE(g.setFile());
    EXPECT_EQ(g.getName(), file("24010511_sfc.dat"));

    // Neither: the convention held and "current" (or the latest file).
    Vyk::resrc.clear();
    Vyk::resrc.set("file_path", conv.path().c_str());
    Vyk::resrc.set("data_path", data.path().c_str());
    Filename h;
    h.setNameConv("sfc");
    EXPECT_TRUE(h.setFile());
    EXPECT_EQ(h.getName(), file("24010512_sfc.dat"));
    Vyk::resrc.set("current", "-3");
    // The cast selects the text overload. A null text makes the settings be read again, replacing
    // the latest file already held; 13:40 less three hours falls in the file of 10.
    EXPECT_TRUE(h.setFile(static_cast<char const*>(nullptr)));
    EXPECT_EQ(h.getName(), file("24010510_sfc.dat"));
}

TEST_F(FilenameTest, FileOfADateAndLatestAtADate) {
    Filename f("sfc", Date(2024, 1, 5, 11, 20, 0.0f));
    EXPECT_EQ(f.getName(), file("24010511_sfc.dat"));
    EXPECT_TRUE(f.exist());
    // A date with no value selects nothing.
    EXPECT_FALSE(f.setFile(Date()));
    // False means that the file does not exist; the name is set all the same, as the next line
    // shows.
    EXPECT_FALSE(f.setFile(Date(2024, 1, 5, 9, 0, 0.0f)));
    EXPECT_EQ(f.getName(), file("24010509_sfc.dat"));

    // One candidate at the date; the pinned current time still comes first, so unpin it.
    Vyk::init_time = Const::MISS;
    // The overload with a text looks for the latest file at the date. 10:30 falls in the hour of
    // the 10 UTC file, while 9:30 below has no file to find.
    EXPECT_TRUE(f.setFile(Date(2024, 1, 5, 10, 30, 0.0f), ""));
    EXPECT_EQ(f.getName(), file("24010510_sfc.dat"));
    EXPECT_FALSE(f.setFile(Date(2024, 1, 5, 9, 30, 0.0f), ""));
    // The convention's own latest search is not narrowed by it.
    f.setLateDate(Date(2024, 1, 5, 13, 40, 0.0f));
    // With the clock unpinned, the late date just set is what makes "la" end at the file of 12.
    EXPECT_TRUE(f.setFile("la"));
    EXPECT_EQ(f.getName(), file("24010512_sfc.dat"));

    // The clock is pinned again because the constructor below resolves "la" straight away.
    Vyk::init_time = Date(2024, 1, 5, 13, 40, 0.0f).getSeconds();
    Filename g("sfc", "la");
    EXPECT_TRUE(g.isSet());
    EXPECT_EQ(g.getName(), file("24010512_sfc.dat"));
    Filename h("", "/tmp/x.dat");
    EXPECT_STREQ(h.getName(), "/tmp/x.dat");
    EXPECT_TRUE(h.isFixed());
}

TEST_F(FilenameTest, ListingMatchesTheTemplateWithoutAShell) {
    data.write("24010412_sfc.dat", "x");
    data.write("notes.txt", "x");
    Filename f;
    f.setNameConv("sfc");
    testing::internal::CaptureStdout();
    // Three files come from SetUp and one, of the day before, is added here: the listing goes by
    // the template and not by the date.
    EXPECT_EQ(f.listFile(), 4);
    std::string out = testing::internal::GetCapturedStdout();
    for (char const* h : {"24010412", "24010510", "24010511", "24010512"})
        EXPECT_NE(out.find(file((std::string(h) + "_sfc.dat").c_str())), std::string::npos) << h << out;
    EXPECT_EQ(out.find("notes.txt"), std::string::npos);

    // A directory setting that a shell would act on is only a name here.
    std::string odd = data.file("$(touch pwned);x");
    ASSERT_EQ(mkdir(odd.c_str(), 0755), 0);
    vyktest::TempDir cwd;
    std::string here = currentDir();
    // The test moves into an empty directory so that, if the name were ever run by a shell, its
    // "touch" would leave a file where the last check looks.
    ASSERT_EQ(chdir(cwd.path().c_str()), 0);
    // f received its convention while data_path was still the old one; the listing must use the
    // directory set now.
    Vyk::resrc.set("data_path", odd.c_str());
    FILE* fp = fopen((odd + "/24010512_sfc.dat").c_str(), "w");
    ASSERT_TRUE(fp);
    fclose(fp);
    testing::internal::CaptureStdout();
    EXPECT_EQ(f.listFile(), 1);
    out = testing::internal::GetCapturedStdout();
    // The old directory is restored before cwd goes out of scope and is removed.
    ASSERT_EQ(chdir(here.c_str()), 0);
    EXPECT_EQ(out, odd + "/24010512_sfc.dat\n");
    EXPECT_FALSE(vyktest::pathExists(cwd.file("pwned")));
}

TEST_F(FilenameTest, FileNameListSettingPrintsTheListingAndEnds) {
    Vyk::resrc.set("filename", "list");
    Filename f;
    f.setNameConv("sfc");
    // The listing is followed by a normal exit, so the call is made in a child process.
    EXPECT_EXIT(f.setFile(), testing::ExitedWithCode(0), "");
}

TEST_F(FilenameTest, OutputPathAndCopies) {
    Filename f;
    f.setNameConv("days");
    f.setOutput(true);
    f.setFile("cu");
    // The copy is taken before f gets another name, and the last line shows that it keeps
    // "240105.day" on its own.
    Filename copy = f;
    EXPECT_STREQ(copy.getName(), f.getName());
    f.setName("out.dat");
    f.addOutPath(data.path().c_str());
    EXPECT_EQ(f.getName(), file("out.dat"));
    EXPECT_EQ(std::string(copy.getName()), file("240105.day"));
}
