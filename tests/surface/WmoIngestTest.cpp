/*
 * Runs WMO ingests end to end and compares what they leave on disk with exact expectations. A test
 * writes a products file and a product stream into a scratch directory, lets process() select and
 * file the products, then reads back the data files, header indexes, notices and log. The stream
 * comes from a file or over a loopback socket, and some tests call the steps inside process() one
 * at a time. Settings are kept in the shared Vyk::resrc, so the fixture sets them before each test
 * and clears them after it. The ingest should be closed or destroyed, or process() finished,
 * before its output is read.
 */
#include "../core/TestSupport.h"
#include "WmoStreamText.h"

#include "core/Date.h"
#include "core/DateTool.h"
#include "core/Filename.h"
#include "core/Vyk.h"
#include "surface/Product.h"
#include "surface/WmoIngest.h"
#include "surface/WmoParse.h"
#include "surface/WmoProduct.h"

#include <csignal>
#include <dirent.h>
#include <poll.h>
#include <random>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

using namespace VYK;
using vyktest::NL;
using vyktest::readAll;
using vyktest::TempDir;
using vyktest::wmoProduct;

namespace {

class WmoIngestTest : public testing::Test {
protected:
    // Clears first, so a setting left by another test cannot change the result. Both paths then
    // point at the scratch directory, which is why tests can write "ingest.prd" there and read
    // "ingest.log" from there without handing either path to the ingest.
    void SetUp() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(dir.path().c_str());
        Vyk::resrc.set("file_path", dir.path().c_str());
        Vyk::resrc.set("log_file", "ingest.log");
    }
    // Runs before the dir member is destroyed, so the shared settings do not go on naming a
    // directory that belongs to a finished test.
    void TearDown() override {
        Vyk::resrc.clear();
        Vyk::setDatabasePath(nullptr);
    }

    // Files the stream with the products file text (DIR stands for the scratch directory).
    int run(std::string prd, std::string const& stream, WmoIngest& ingest) {
        // DIR is replaced in the products file text but not in the stream. A test that wants the
        // scratch path inside a product has to call subst() on the stream itself.
        dir.write("ingest.prd", subst(prd));
        std::string path = dir.write("stream.wmo", stream);
        return ingest.process(path.c_str());
    }
    // The ingest is destroyed on return, before the caller looks at the files. Tests that set
    // parameters first or query the ingest afterwards pass their own to the other overload.
    int run(std::string const& prd, std::string const& stream) {
        WmoIngest ingest;
        return run(prd, stream, ingest);
    }
    // Searches from the start again after each replacement, so "DIR/a.txt DIR/a.hdr" takes two
    // passes. The loop ends because the scratch path does not itself contain the letters DIR.
    std::string subst(std::string s) const {
        for (size_t at; (at = s.find("DIR")) != std::string::npos;)
            s.replace(at, 3, dir.path());
        return s;
    }
    std::string file(std::string const& name) const { return readAll(dir.file(name)); }
    std::string log() const { return file("ingest.log"); }

    // Every file below the scratch directory, relative to it.
    std::set<std::string> tree(std::string const& sub = "") const {
        // A sorted set makes the comparison independent of the order in which readdir() lists
        // entries. Empty directories leave no trace in it, and a directory that cannot be opened
        // gives an empty set.
        std::set<std::string> out;
        DIR* d = opendir((dir.path() + "/" + sub).c_str());
        if (!d)
            return out;
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            // Without this the recursion would descend into the same directory again and climb out
            // of the scratch directory through its parent.
            if (name == "." || name == "..")
                continue;
            // The prefix is kept through the recursion, so tree("dirs") answers
            // "dirs/_rf/KWBC.txt" and not "_rf/KWBC.txt".
            std::string rel = sub.empty() ? name : sub + "/" + name;
            if (e->d_type == DT_DIR) {
                std::set<std::string> inner = tree(rel);
                out.insert(inner.begin(), inner.end());
            } else {
                out.insert(rel);
            }
        }
        closedir(d);
        return out;
    }

    // The test framework builds a new fixture for each test, so each starts with its own directory
    // and appended files do not carry over.
    TempDir dir;
};

// Counts matches that do not overlap, since the search resumes behind the last one. The text
// looked for must not be empty, or the position would not advance. "***" occurs once in "** SAUS70
// KWBC 011200 ***", so it can count filed products.
int count(std::string const& text, std::string const& what) {
    int n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        n++;
    return n;
}

} // namespace

TEST_F(WmoIngestTest, ControlWordsGiveFlagsActionAndOffset) {
    struct Case {
        char const* control;
        int action, raw, binary, unique, mask, offset;
    };
    // Each digit after P sets one bit of the mask: P12 gives 2 + 4 = 6, P0P9 gives 1 + 512 =
    // 0x201, and P without digits gives all sixteen bits, 65535. Offsets are written in minutes
    // and kept in seconds, so +60 becomes 3600. Case matters: "pipe" is the action, while in
    // "PIPE" the capital P is taken as the flag and no action results.
    Case const cases[] = {
        {"R>>", Product::APPEND, 1, 0, 0, 0, 0},    {">>", Product::APPEND, 0, 0, 0, 0, 0},
        {"P12U>", Product::WRITE, 0, 0, 1, 6, 0},   {"P>", Product::WRITE, 0, 0, 0, 65535, 0},
        {">+60", Product::WRITE, 0, 0, 0, 0, 3600}, {"B>>-30", Product::APPEND, 0, 1, 0, 0, -1800},
        {"|", Product::PIPE, 0, 0, 0, 0, 0},        {"PIPE", Product::NONE, 0, 0, 0, 65535, 0},
        {"pipe", Product::PIPE, 0, 0, 0, 0, 0},     {"Append", Product::APPEND, 0, 0, 0, 0, 0},
        {"#", Product::FILE_ONLY, 0, 0, 0, 0, 0},   {"run", Product::RUN, 0, 0, 0, 0, 0},
        {"-", Product::EXCLUDE, 0, 0, 0, 0, 0},     {"P0P9>", Product::WRITE, 0, 0, 0, 0x201, 0},
        {"?", Product::NONE, 0, 0, 0, 0, 0},
    };
    std::string prd = "# comment line\n";
    // Writes one entry per case in table order, so product i belongs to case i. The comment line
    // at the top must not be counted as an entry.
    for (Case const& c : cases)
        prd += std::string("SAUS ") + c.control + " DIR/a.txt DIR/a.hdr\n";
    dir.write("ingest.prd", subst(prd));
    WmoIngest ingest;
    ASSERT_EQ(ingest.readProdFile(), 1);
    // Stops here on a wrong count, because the loop below indexes products by case number. The "?"
    // entry counts too, although its action is NONE.
    ASSERT_EQ(ingest.getNumProducts(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); i++) {
        Product& p = ingest.getProduct(static_cast<int>(i));
        Case const& c = cases[i];
        EXPECT_EQ(p.action, c.action) << c.control;
        EXPECT_EQ(p.raw, c.raw) << c.control;
        EXPECT_EQ(p.binary, c.binary) << c.control;
        EXPECT_EQ(p.unique, c.unique) << c.control;
        EXPECT_EQ(p.panMask, c.mask) << c.control;
        EXPECT_EQ(p.offset, c.offset) << c.control;
    }
    EXPECT_STREQ(ingest.getProduct(0).fileTemplate, subst("DIR/a.txt").c_str());
    EXPECT_STREQ(ingest.getProduct(0).headerTemplate, subst("DIR/a.hdr").c_str());
    // Entry 6 is the "|" case. The rest of its line stays together as one command, where entry 0
    // splits the same text into a file and a header template.
    EXPECT_STREQ(ingest.getProduct(6).fileTemplate, subst("DIR/a.txt DIR/a.hdr").c_str())
        << "a pipe's command";
    // The name NONE and a file that does not exist both answer 0.
    EXPECT_EQ(ingest.readProdFile("NONE"), 0);
    EXPECT_EQ(ingest.readProdFile("missing.prd"), 0);
}

TEST_F(WmoIngestTest, NameTemplatesExpandTimeHeadingAndSettingEscapes) {
    Vyk::resrc.set("data_path", "/data");
    Vyk::resrc.set("my_dir", "/mine");
    WmoIngest ingest;
    // Supplies the words the %p and %E escapes draw on. setAction() is called directly here,
    // without a stream or a products file.
    ingest.setHeading("SAUS70 KWBC 011230 RRA", "METAR KORD");
    struct Case {
        char const* templ;
        int offset;
        std::string want; // with {h6} {Y} {m} {d} {h} {j} {b} standing for the base time
    };
    // Digits before an escape pick a character range counted from one: %12pT takes "SA" from
    // SAUS70, %23pL "WB" from KWBC, and %204E "ETA" from METAR. The reversed range in %31E gives
    // the whole word. %6h rounds the hour down to a multiple of six, so 17 becomes 12. A setting
    // that does not exist expands to ".", and a single % at the end is dropped.
    std::vector<Case> const cases = {
        {"%6h", 0, "{h6}"},
        {"%12pT/%pT/%pt", 0, "SA/SAUS70/saus70"},
        {"%23pL-%pl-%pL", 0, "WB-kwbc-KWBC"},
        {"%E.%e.%23E.%204E.%31E", 0, "METAR.metar.ET.ETA.METAR"},
        {"%%%q", 0, "%q"},
        {"%D/%C%{my_dir}/%{unset_one}", 0, "/data/./mine/."},
        {"%Y%m%d%h.%j.%b", 0, "{Y}{m}{d}{h}.{j}.{b}"},
        {"%h", 3600, "{h-1}"},
        {"%pd%ph%pn", 0, "011230"},
        {"end%", 0, "end"},
    };
    for (Case const& c : cases) {
        char out[250];
        // setAction() takes no time and works from the clock, so the reference time is read
        // immediately before the call.
        int64_t now = Date::getCurrentSeconds();
        EXPECT_EQ(ingest.setAction(c.templ, c.offset, out, sizeof out), 1) << c.templ;
        // The offset is subtracted from the current time. The earlier hour comes from the seconds
        // and not from v.hour - 1, so that hour 00 gives 23.
        DateVal v = Date(now).get(), before = Date(now - 3600).get();
        char buf[64];
        std::string want = c.want;
        // Replaces each occurrence of a placeholder. The closing brace is part of the key, which
        // keeps "{h}" from matching inside "{h6}" or "{h-1}".
        auto put = [&want](std::string const& key, std::string const& value) {
            for (size_t at; (at = want.find(key)) != std::string::npos;)
                want.replace(at, key.size(), value);
        };
        std::snprintf(buf, sizeof buf, "%2.2d", v.hour - v.hour % 6);
        put("{h6}", buf);
        std::snprintf(buf, sizeof buf, "%2.2d", before.hour);
        put("{h-1}", buf);
        std::snprintf(buf, sizeof buf, "%4.4d", v.year);
        put("{Y}", buf);
        std::snprintf(buf, sizeof buf, "%2.2d", v.month);
        put("{m}", buf);
        std::snprintf(buf, sizeof buf, "%2.2d", v.day);
        put("{d}", buf);
        std::snprintf(buf, sizeof buf, "%2.2d", v.hour);
        put("{h}", buf);
        std::snprintf(buf, sizeof buf, "%3.3d", Date::getJulian(v.year, v.month, v.day));
        put("{j}", buf);
        put("{b}", DateTool::getMonthLower(v.month));
        EXPECT_EQ(std::string(out), want) << c.templ;
    }
}

TEST_F(WmoIngestTest, RawAndTextAppendsWriteTheEnvelopeOrTheCleanedLines) {
    // The bell character at the end of the report tells the two forms apart: the raw file must
    // keep it and the text file must lose it.
    std::string p1 = wmoProduct(1, "SAUS70 KWBC 011200", "METAR", "KORD 011156Z 1/2SM\a");
    std::string p2 = wmoProduct(2, "SAUS70 KWBC 011200", "SPECI", "KMDW");
    std::string p3 = wmoProduct(3, "FPUS53 KLOT 011200", "ZFPLOT", "zones");
    // All three entries match the SAUS products, and a match does not stop later entries from
    // filing the same product. The FPUS product matches none of them and must appear in the log
    // instead.
    ASSERT_EQ(run("SAUS R>> DIR/raw.txt\n"
                  "SAUS >> DIR/text.txt DIR/text.hdr\n"
                  "SAUS > DIR/last_%pT.txt\n",
                  p1 + p2 + p3),
              1);
    EXPECT_EQ(file("raw.txt"), p1 + p2) << "byte for byte, ETX included, no empty line";
    std::string text1 = "** SAUS70 KWBC 011200 ***\nMETAR\nKORD 011156Z 1/2SM\n\n";
    std::string text2 = "** SAUS70 KWBC 011200 ***\nSPECI\nKMDW\n\n";
    EXPECT_EQ(file("text.txt"), text1 + text2);
    // An index line starts with the byte offset of its product, right-aligned in seven columns.
    // The first product takes 52 bytes with its separator line and closing empty line, so the
    // second is listed at 52.
    EXPECT_EQ(file("text.hdr"), "      0 SAUS70 KWBC 011200 / METAR\n" + std::string("     ") +
                                    std::to_string(text1.size()) + " SAUS70 KWBC 011200 / SPECI\n");
    // Both products expand %pT to SAUS70 and therefore share one name, so the second replaces the
    // first.
    EXPECT_EQ(file("last_SAUS70.txt"), "** SAUS70 KWBC 011200 ***\nSPECI\nKMDW\n")
        << "written over, no empty line";
    EXPECT_EQ(count(log(), "Unselected product: FPUS53 KLOT 011200 / ZFPLOT"), 1) << log();
    EXPECT_EQ(count(log(), "Terminating ingest"), 1);
}

TEST_F(WmoIngestTest, ExcludeUniqueAndElseEntriesSelect) {
    std::string stream = wmoProduct(1, "SAUS70 KWBC 011200", "METAR", "a") +
                         wmoProduct(2, "SXUS20 KWBC 011200", "RR1", "b") +
                         wmoProduct(3, "FPUS53 KLOT 011200", "ZFPLOT", "c");
    // Entry order matters, because U selects a product that no earlier entry has matched. SAUS70
    // is taken by the first entry and so skipped by "SA U>>", while SXUS20 reaches "SX U>>"
    // unmatched. The "-" entry matches FPUS53 without filing it, which keeps it from the else
    // entry and out of the unselected log lines.
    ASSERT_EQ(run("SAUS >> DIR/saus.txt\n"
                  "SA U>> DIR/unique_sa.txt\n"
                  "SX U>> DIR/unique_sx.txt\n"
                  "FPUS - \n"
                  "else >> DIR/else.txt\n",
                  stream),
              1);
    EXPECT_NE(file("saus.txt").find("SAUS70"), std::string::npos);
    EXPECT_FALSE(vyktest::pathExists(dir.file("unique_sa.txt"))) << "an earlier entry matched";
    EXPECT_NE(file("unique_sx.txt").find("SXUS20"), std::string::npos);
    EXPECT_EQ(file("else.txt"), "") << "the excluded product is kept from the else entry";
    EXPECT_EQ(count(log(), "Unselected product"), 0) << "an exclude entry matches";
}

TEST_F(WmoIngestTest, SequenceGapsAreLogged) {
    std::string stream;
    // Numbers run from 999 back to 1, so that step is no gap. The one gap is the missing 4 between
    // 3 and 5.
    for (int seq : {998, 999, 1, 2, 3, 5})
        stream += wmoProduct(seq, "SAUS70 KWBC 011200", "METAR", "x");
    ASSERT_EQ(run("SAUS >> DIR/a.txt\n", stream), 1);
    EXPECT_EQ(count(log(), "Sequence number gap"), 1) << log();
    EXPECT_EQ(count(log(), "Sequence number gap: 3 - 5"), 1) << log();
    WmoIngest quiet;
    // The second ingest gets its own log, because the default one already holds the gap line of
    // the first run. Parameters are set before process() starts.
    quiet.setParam("noseq,logfile=quiet.log");
    ASSERT_EQ(run("SAUS >> DIR/a.txt\n", stream, quiet), 1);
    EXPECT_EQ(count(file("quiet.log"), "Sequence number gap"), 0);
}

TEST_F(WmoIngestTest, ProductWordsCannotLeaveTheDirectoryOrRunAnything) {
    // Identifiers a feed could carry to break out of a name or a command.
    std::string stream = wmoProduct(1, "SAUS70 KWBC 011200", "$(touch DIR/pwned)", "a") +
                         wmoProduct(2, "SAUS70 KWBC 011200", "x;touch DIR/pwned2", "b") +
                         wmoProduct(3, "SAUS70 KWBC 011200", "..", "c") +
                         wmoProduct(4, "SAUS70 KWBC 011200", "../../etc/x", "d") +
                         wmoProduct(5, "SAUS70 .. 011200", "OK", "e");
    // dd does not create directories, so the pipe entry's target must exist beforehand. The "out"
    // directory is left for the ingest to create.
    ASSERT_EQ(mkdir(dir.file("pipe").c_str(), 0700), 0);
    // The stream goes through subst() here, since run() only treats the products file text. The
    // identifiers then carry the real scratch path.
    ASSERT_EQ(run("SAUS >> DIR/out/%E.txt\n"
                  "SAUS | dd of=DIR/pipe/%E_%pL.txt status=none\n",
                  subst(stream)),
              1);
    // Comparing the whole tree also catches an unexpected file, not just a missing one. Product 3
    // is filed by neither entry. Product 5 appears under "out" alone, because the first template
    // uses only %E and the pipe command also needs the station.
    std::set<std::string> files = tree();
    // "../../etc/" is the identifier's first ten characters, "/" cleaned to "-", the first "-"
    // to "_".
    std::set<std::string> want = {"ingest.prd",          "stream.wmo",          "ingest.log",
                                  "out/touch.txt",       "out/xtouch.txt",      "out/_-etc-.txt",
                                  "out/OK.txt",          "pipe/touch_KWBC.txt", "pipe/xtouch_KWBC.txt",
                                  "pipe/_-etc-_KWBC.txt"};
    EXPECT_EQ(files, want);
    EXPECT_EQ(file("pipe/touch_KWBC.txt"),
              "** SAUS70 KWBC 011200 ***\n$(touch " + dir.path() + "/pwned)\na\n")
        << "the product itself is filed as it came, cleaned";
    EXPECT_EQ(count(log(), "Unsafe product words"), 3) << log(); // ".." twice, the station ".." once
}

// A word from the feed is never an option of a command nor a name that begins with "-".
TEST_F(WmoIngestTest, ProductWordsAreNeverOptions) {
    std::string stream = wmoProduct(1, "SAUS70 KWBC 011200", "-rf", "a") +
                         wmoProduct(2, "SAUS70 KWBC 011200", "--delete", "b") +
                         wmoProduct(3, "SAUS70 -KWB 011200", "x-y", "c");
    // The script appends its arguments one per line, so word boundaries can be checked. It then
    // reads its input to the end; otherwise it could exit while the ingest was still writing the
    // product to it.
    std::string script = dir.write("args.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " + dir.file("args.txt") +
                                                  "\ncat > /dev/null\n");
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    // The leading hyphen is replaced after the characters are picked, not before. From "--delete",
    // %E gives "_-delete", while %23E picks "-d" and gives "_d". A hyphen inside a word stays, as
    // in "x-y".
    ASSERT_EQ(run("SAUS | DIR/args.sh %E %pL %23E\n"
                  "SAUS >> DIR/dirs/%E/%pL.txt\n",
                  stream),
              1);
    // One argument a line; characters 2 and 3 of a word are a word of their own.
    EXPECT_EQ(file("args.txt"), "_rf\nKWBC\nrf\n_-delete\nKWBC\n_d\nx-y\n_KWB\n_y\n");
    std::set<std::string> files = tree("dirs");
    EXPECT_EQ(files,
              (std::set<std::string>{"dirs/_rf/KWBC.txt", "dirs/_-delete/KWBC.txt", "dirs/x-y/_KWB.txt"}));
}

// Under a file-size limit (a full disk) a product that does not fit is taken back, gets no
// index line and no notice, and the ingest answers failure; the products before it stand.
TEST_F(WmoIngestTest, AFullDiskIndexesAndAnnouncesOnlyWhatWasFiled) {
    // Each product repeats a letter of its own 400 times, so a fragment of a rejected product can
    // be recognised. With separator, identifier and line ends one takes about 433 bytes: nine fill
    // 3897 bytes, and a tenth would pass the limit of 4096 set below.
    constexpr int N = 20;
    std::string stream;
    for (int i = 0; i < N; i++)
        stream +=
            wmoProduct(i + 1, "SAUS70 KWBC 011200", "MTR" + std::to_string(i), std::string(400, 'a' + i));
    dir.write("ingest.prd", subst("@PAN DIR/notices.txt\nSAUS P>> DIR/feed.dat DIR/feed.hdr\n"));
    std::string path = dir.write("stream.wmo", stream);
    // The size limit applies to a whole process, and an ordinary process cannot raise a lowered
    // hard limit again. A child takes the limit so that the test program keeps its own.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The default action of this signal ends the process. When it is ignored, the write past
        // the limit fails with an error that the ingest can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        WmoIngest ingest;
        // _exit() skips destructors and exit handlers, so the child does not run the test
        // framework's cleanup a second time. What the parent reads is therefore what process()
        // itself had written out. Code 3 separates a reported failure from other ways of ending.
        _exit(ingest.process(path.c_str()) == 1 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "process() answers failure";
    std::string feed = file("feed.dat"), index = file("feed.hdr"), notices = file("notices.txt");
    int filed = count(feed, "** SAUS70");
    EXPECT_GT(filed, 0);
    EXPECT_LT(filed, N);
    // Data, index and notices must agree on one number, and the log must account for all the
    // others. With nine products filed, eleven "Unable to file" lines are expected.
    EXPECT_EQ(count(index, "SAUS70 KWBC 011200 / MTR"), filed) << index;
    EXPECT_EQ(count(notices, "901|"), filed) << notices;
    EXPECT_EQ(count(log(), "Unable to file"), N - filed) << log();
    // The file holds the filed products whole, each where its index line says.
    std::istringstream lines(index);
    int k = 0;
    for (std::string line; std::getline(lines, line); k++) {
        // stoul() skips the leading blanks and stops behind the number, which leaves the offset.
        // The text at that offset must be a separator line, and the k-th line must name MTRk, so
        // the filed products are the first ones without a hole.
        size_t at = std::stoul(line);
        EXPECT_EQ(feed.compare(at, 12, "** SAUS70 KW"), 0) << line;
        EXPECT_NE(line.find("MTR" + std::to_string(k)), std::string::npos) << line;
    }
    // The file must end with four letters of the last filed product, its line end and the empty
    // line. With nine filed the letter is 'i'; a leftover piece of the tenth would show up here.
    EXPECT_EQ(feed.substr(feed.size() - 6), std::string(4, 'a' + filed - 1) + "\n\n");
}

// A command that fails took no product: no notice, a log line, and failure answered.
TEST_F(WmoIngestTest, AProductACommandFailsOnIsNotAnnounced) {
    std::string stream = wmoProduct(1, "SAUS70 KWBC 011200", "METAR", "KORD");
    // The two entries are independent: the failed pipe makes process() answer 0, yet the file
    // entry behind it still writes and announces the product.
    EXPECT_EQ(run("@PAN DIR/notices.txt\nSAUS P| /bin/sh -c false\nSAUS P> DIR/a.txt\n", stream), 0);
    EXPECT_EQ(count(file("notices.txt"), "901|"), 1) << "the written file only";
    EXPECT_NE(file("notices.txt").find(dir.file("a.txt")), std::string::npos);
    EXPECT_EQ(count(log(), "Unable to file: SAUS70 KWBC 011200 / METAR [/bin/sh]"), 1) << log();
}

// Notices carry every field whole, however long the name; the last product of a stream that
// ends without its end line is filed and announced.
TEST_F(WmoIngestTest, NoticesAreWholeAndTheLastProductIsFiled) {
    std::string longDir(140, 'd');
    ASSERT_EQ(mkdir(dir.file(longDir).c_str(), 0700), 0);
    // A template of 238 characters, the most a products file entry holds less the identifier.
    size_t rest = std::max<size_t>(1, 238 - std::min<size_t>(237, dir.path().size() + longDir.size() + 9));
    std::string name = dir.file(longDir + "/" + std::string(rest, 'n') + "_%E.txt");
    std::string id = "ABCDEFGHIJ";
    std::string stream = wmoProduct(1, "SAUS70 KWBC 011200", id, "one") + vyktest::SOH + "002" + NL +
                         "SAUS70 KWBC 011200" + NL + "LAST" + NL + "two";
    ASSERT_EQ(run("@PAN DIR/notices.txt\nSAUS P> " + name + "\n", stream), 1);
    std::istringstream lines(file("notices.txt"));
    std::vector<std::string> notices;
    for (std::string line; std::getline(lines, line);)
        notices.push_back(line);
    ASSERT_EQ(notices.size(), 2u) << file("notices.txt");
    // Cuts the six characters "%E.txt" from the template and puts the expanded identifier in their
    // place.
    std::string first = name.substr(0, name.size() - 6) + id + ".txt";
    EXPECT_GT(notices[0].size(), 300u);
    EXPECT_NE(notices[0].find("|SAUS70 KWBC 011200 / " + id + "|" + first + "|0|"), std::string::npos)
        << notices[0];
    EXPECT_EQ(notices[0].back(), '|');
    std::string last = name.substr(0, name.size() - 6) + "LAST.txt";
    EXPECT_NE(notices[1].find("/ LAST|" + last + "|0|"), std::string::npos) << notices[1];
    EXPECT_NE(readAll(last).find("two"), std::string::npos);
}

TEST_F(WmoIngestTest, NoticesGoToUdpPeersAndNoticeFiles) {
    // Binding without a port number lets the system choose a free one, and getsockname() reports
    // it. The socket is bound before the ingest runs, so the datagram waits in its queue until it
    // is read.
    int rx = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(bind(rx, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    getsockname(rx, reinterpret_cast<sockaddr*>(&a), &len);
    std::string pans = "@PAN id=7 sock:127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + " DIR/n1.txt";
    for (int i = 2; i <= 10; i++) // products file lines are cut at 299 characters
        pans += (i == 6 ? "\n@PAN DIR/n" : " DIR/n") + std::to_string(i) + ".txt";
    pans += "\n@PAN DIR/n11.txt sock:no.such.host.invalid\n";
    WmoIngest ingest;
    ASSERT_EQ(run(pans + "SAUS P0>> DIR/a.txt\nSXUS P1> DIR/b.txt\n",
                  wmoProduct(1, "SAUS70 KW|C 011200", "MET\tAR", "x") +
                      wmoProduct(2, "SXUS20 KWBC 011200", "RR1", "y"),
                  ingest),
              1);
    // One peer, n1 to n11 and the unknown host make 13. Numbering starts at 0 and continues over
    // the three @PAN lines, which puts n1 at 1 and n10 at 10.
    EXPECT_EQ(ingest.getNumPans(), 13) << "a peer that cannot be found still counts";
    EXPECT_EQ(ingest.getNoticeId(), 7);
    pollfd p{rx, POLLIN, 0};
    // The wait is limited to two seconds, so a notice that was not sent fails the test instead of
    // blocking it in recv().
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    char got[400];
    ssize_t n = recv(rx, got, sizeof got, 0);
    close(rx);
    ASSERT_GT(n, 0);
    EXPECT_EQ(got[n - 1], '\0') << "the datagram carries the terminator";
    std::string notice(got);
    std::string size = std::to_string(file("a.txt").size() - 1); // the empty line follows the notice
    // "|" separates the fields of a notice, so the one inside the heading must arrive as "_", and
    // the tab in the identifier as a blank. Otherwise a receiver would split the line in the wrong
    // place.
    std::string tail = "|SAUS70 KW_C 011200 / MET AR|" + dir.file("a.txt") + "|0|" + size + "|";
    ASSERT_GT(notice.size(), 30u) << notice;
    // The fields checked are the id 7 from the @PAN line, sequence number 0 and the start of the
    // time. That prefix is eight characters up to the time, so the fourteen digits are looked for
    // from position 8.
    EXPECT_EQ(notice.substr(0, 9), "901|7|0|2") << notice;
    EXPECT_EQ(notice.substr(notice.size() - tail.size()), tail) << notice;
    EXPECT_EQ(notice.substr(8, 14).find_first_not_of("0123456789"), std::string::npos) << notice;
    // Bit 0 tells destination 0 (the peer) and every destination from the eleventh (n10) on;
    // bit 1 only the second (n1).
    EXPECT_EQ(count(file("n10.txt"), "SAUS70"), 1);
    EXPECT_EQ(count(file("n11.txt"), "SAUS70"), 1);
    EXPECT_EQ(count(file("n1.txt"), "SXUS20"), 1);
    EXPECT_EQ(count(file("n1.txt"), "SAUS70"), 0);
    for (int i = 2; i <= 9; i++)
        EXPECT_FALSE(vyktest::pathExists(dir.file("n" + std::to_string(i) + ".txt"))) << i;
}

TEST_F(WmoIngestTest, NoticeSequenceRunsTo999AndStartsAgain) {
    dir.write("ingest.prd", subst("@PAN DIR/n.txt\nSAUS P> DIR/a.txt\n"));
    WmoIngest ingest;
    // Takes the steps by hand, in this order: read the entries, set the heading, select, file.
    // sendPAN() can then be repeated for the one filed product, without a stream of 1001 products.
    ASSERT_EQ(ingest.readProdFile(), 1);
    ingest.setHeading("SAUS70 KWBC 011200", "METAR");
    ASSERT_EQ(ingest.isSelected(), 1);
    ingest.action();
    for (int i = 0; i < 1001; i++)
        ingest.sendPAN();
    // Closes the ingest before the notice file is read, so that all lines are in it.
    ingest.close();
    std::istringstream lines(file("n.txt"));
    std::vector<std::string> seqs;
    // Skips the four characters of "901|" and cuts before the second "|" after them, leaving id
    // and sequence number: "901|1|0|..." gives "1|0".
    for (std::string line; std::getline(lines, line);)
        seqs.push_back(line.substr(4, line.find('|', line.find('|', 4) + 1) - 4));
    ASSERT_EQ(seqs.size(), 1001u);
    EXPECT_EQ(seqs[0], "1|0") << "an unset id is sent as 1";
    EXPECT_EQ(seqs[999], "1|999");
    EXPECT_EQ(seqs[1000], "1|0");
}

TEST_F(WmoIngestTest, ALogFileThatCannotBeOpenedWarnsOnce) {
    dir.write("plain", "a file, not a directory");
    WmoIngest ingest;
    // The path runs through a plain file, so opening it fails whatever rights the test has.
    ingest.setLogFile(dir.file("plain/ingest.log").c_str());
    testing::internal::CaptureStderr();
    // Neither product matches the SAUS entry, so each one calls for a log line of its own. Several
    // failed attempts must still produce one warning.
    ASSERT_EQ(
        run("SAUS >> DIR/a.txt\n",
            wmoProduct(1, "FPUS53 KLOT 011200", "A", "x") + wmoProduct(2, "FPUS53 KLOT 011200", "B", "y"),
            ingest),
        1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, "unable to open log file"), 1) << said;
    ingest.setLogFile("none");
    EXPECT_EQ(ingest.printLog("x"), 0);
}

// A GRIB product is named by its product header. Its first record ends at the first CR CR LF
// in the binary data (here inside the identification section), so the ingester reads on to
// the bytes the header needs, and files the message whole.
TEST_F(WmoIngestTest, GribProductsNamedByTheirProductHeader) {
    std::string grib = readAll(VYK_TEST_DATA_DIR "/grib/g2_t3.0_p5.0_2t.grib2");
    // Checked before the bytes below are overwritten, since they must lie inside the message.
    ASSERT_GT(grib.size(), 60u);
    grib[16 + 9] = '\r'; // table versions and significance of the reference time
    grib[16 + 10] = '\r';
    grib[16 + 11] = '\n';
    std::string product = vyktest::SOH + "005" + NL + "YTPA12 KWBC 081200" + NL + grib + NL + "\x03";
    // Turns on the extra output level that reports the small first record; that message shows the
    // test really took the path of reading on. The level is shared, so it is put back before the
    // first assertion that could leave the test.
    Vyk::setMessageLevel("print,error,warn,mess,out1");
    testing::internal::CaptureStdout();
    int ran = run("YTPA R>> DIR/g.grb DIR/g.hdr\n", product);
    std::string said = testing::internal::GetCapturedStdout();
    Vyk::setMessageLevel("print,error,warn,mess");
    ASSERT_EQ(ran, 1);
    EXPECT_NE(said.find("Small PDB 28 172"), std::string::npos) << said;
    std::string hdr = file("g.hdr");
    // ECMWF (98), model 130, 2 m temperature of a latitude/longitude grid.
    EXPECT_NE(hdr.find(" YTPA12 KWBC 081200 / GRIB2 S98 M130 G"), std::string::npos) << hdr;
    int fields = 0;
    // Splits the index line from "GRIB2" to its end at blanks. Eight words mean that the
    // identifier was built in full from the product header, and not from the short first record.
    std::istringstream words(hdr.substr(hdr.find("GRIB2")));
    for (std::string w; words >> w;)
        fields++;
    EXPECT_EQ(fields, 8) << hdr;
    EXPECT_EQ(file("g.grb"), product) << "the message filed byte for byte";
}

TEST_F(WmoIngestTest, GarbledStreamsFileOnlyWhereTheEntriesSay) {
    // A fixed seed repeats the same stream from run to run, so a failure can be reproduced.
    std::mt19937 rng(216);
    // Of the thirteen values, five insert a piece of real framing or heading and the other eight a
    // random byte. Products therefore do start and match entries, but with damaged contents.
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 12);
    std::string stream;
    for (int i = 0; i < 60000; i++) {
        int k = pick(rng);
        stream += k == 0   ? vyktest::SOH
                  : k == 1 ? NL
                  : k == 2 ? std::string("\x03")
                  : k == 3 ? std::string("SAUS70 KWBC 011200")
                  : k == 4 ? std::string("GRIB")
                           : std::string(1, char(byte(rng)));
    }
    ASSERT_EQ(run("SAUS R>> DIR/out/raw.txt DIR/out/raw.hdr\nSAUS >> DIR/out/%pT_%E.txt\nelse >> "
                  "DIR/out/else.txt\n",
                  stream),
              1);
    // All entries write below "out", so any other name besides the test's own files and the log
    // means that a garbled word changed the path.
    for (std::string const& f : tree())
        EXPECT_TRUE(f == "ingest.prd" || f == "stream.wmo" || f == "ingest.log" ||
                    f.compare(0, 4, "out/") == 0)
            << f;
}

namespace {

// A feed server on a free loopback port: sends the text to the first client and hangs up.
class FeedServer {
public:
    // Binds and listens before the thread starts, so the port is known when the constructor
    // returns. A client that connects before accept() is reached waits in the queue.
    explicit FeedServer(std::string text) : data(std::move(text)) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 1);
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        worker = std::thread([this] {
            int c = accept(fd, nullptr, nullptr);
            for (size_t sent = 0; c >= 0 && sent < data.size();) {
                // send() may take less than offered, so the loop advances by what was taken.
                // MSG_NOSIGNAL turns a client that hangs up early into an error return, where a
                // signal would end the test program.
                ssize_t n =
                    send(c, data.data() + sent, std::min<size_t>(4096, data.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            // Closing the connection is what tells the ingest that the feed has ended.
            close(c);
        });
    }
    ~FeedServer() {
        // The thread uses the listening socket and must finish before it is closed; destroying a
        // thread that was not joined would end the program. The join waits for accept(), so a
        // client has to have connected.
        worker.join();
        close(fd);
    }
    // Host and port make the ingest connect to this server. With a port alone, as in the listener
    // test, it waits for peers itself.
    std::string spec() const { return "sock:127.0.0.1:" + std::to_string(port); }

private:
    std::string data;
    int fd = -1;
    int port = 0;
    std::thread worker;
};

} // namespace

TEST_F(WmoIngestTest, ALoopbackFeedIsFiledWholeWithAnIndexTheReaderReadsBack) {
    constexpr int N = 3000;
    std::string stream;
    for (int i = 0; i < N; i++) {
        char heading[40];
        std::snprintf(heading, sizeof heading, "SAUS%02d KWBC 011200", i % 100);
        // Sequence numbers run from 1 to 999 and start again at 1: product 998 gets 999 and
        // product 999 gets 1. The log must therefore show no gap over all 3000.
        stream += wmoProduct(i % 999 + 1, heading, "MTR" + std::to_string(i), "KORD " + std::to_string(i));
    }
    // Defines a naming convention for the files the ingest is about to write, so the reader finds
    // the data file and its index through an ordinary request.
    dir.write("name.cnv", "ing %D/feed.dat %D/feed.hdr\n");
    Vyk::resrc.set("data_path", dir.path().c_str());
    dir.write("ingest.prd", subst("SAUS >> DIR/feed.dat DIR/feed.hdr\n"));
    {
        // The ingest is declared after the server and so destroyed first. Both are gone at the end
        // of the block, before the files are read.
        FeedServer server(stream);
        WmoIngest ingest;
        ASSERT_EQ(ingest.process(server.spec().c_str()), 1);
    }
    EXPECT_EQ(count(log(), "Sequence number gap"), 0);
    EXPECT_EQ(count(file("feed.dat"), "** SAUS"), N);

    Filename request;
    request.setNameConv("ing");
    request.setFile("la");
    ASSERT_STREQ(request.getHeader(), dir.file("feed.hdr").c_str());
    WmoParse reader;
    ASSERT_EQ(reader.open(request), 1);
    WmoProduct product, last;
    int found = 0;
    // The bound of N + 1 stops a reader that does not reach an end, and still lets one surplus
    // product show up in the count.
    while (found < N + 1 && reader.peek(product)) {
        EXPECT_EQ(std::string(product.identifier), "MTR" + std::to_string(found));
        last = product;
        found++;
    }
    EXPECT_EQ(found, N);
    // Goes back to the last product by the position peek() reported. The next line handed out is
    // its text, with separator and identifier already consumed, so "KORD 2999" is expected.
    reader.setLoc(last.fileInd, last.offset);
    char line[200];
    ASSERT_GT(reader.getLine(line, sizeof line), 0);
    EXPECT_STREQ(line, ("KORD " + std::to_string(N - 1) + "\n").c_str());
}

TEST_F(WmoIngestTest, AFeedListenerLogsEachPeerAndStopsAtTheNextProductWhenTerminated) {
    int port = vyktest::freeTcpPort();
    ASSERT_NE(port, 0);
    dir.write("ingest.prd", subst("SAUS >> DIR/a.txt\n"));
    WmoIngest ingest;
    int result = -1;
    // process() blocks while it waits for peers, so it runs in a thread of its own. The result is
    // read after join(), when the thread no longer writes it.
    std::thread worker([&] { result = ingest.process(("sock:" + std::to_string(port)).c_str()); });
    auto sendAll = [port](std::string const& text) { return vyktest::sendToLoopback(port, text); };
    ASSERT_TRUE(sendAll(wmoProduct(1, "SAUS70 KWBC 011200", "METAR", "a") +
                        wmoProduct(2, "SAUS70 KWBC 011200", "METAR", "b")));
    // Both products are filed (the second closed) before the ingest waits for the next peer.
    for (int wait = 0; wait < 400 && count(file("a.txt"), "***") < 2; wait++)
        usleep(5000);
    ASSERT_EQ(count(file("a.txt"), "***"), 2);
    // Gives the ingest time to get from filing the second product back to waiting for a peer, so
    // that terminate() reaches it in that state.
    usleep(20000);
    ingest.terminate();
    // The request to stop is noticed at the next product, so a second peer has to send a start of
    // heading. Without it join() would go on waiting.
    ASSERT_TRUE(sendAll(vyktest::SOH));
    worker.join();
    EXPECT_EQ(result, 1);
    // Two connections are expected: the one that brought both products and the one that only sent
    // the start of heading.
    EXPECT_EQ(count(log(), "Feed connection from: 127.0.0.1"), 2) << log();
    EXPECT_EQ(count(log(), "Terminating ingest"), 1);
}
