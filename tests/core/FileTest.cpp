/*
 * Drives File through plain files, standard streams, pipes and HTTP URLs. The name and mode decide
 * which one open() picks, while openPlain takes commands and URLs as mere file names. The reading
 * and writing calls then work alike where the source allows it and otherwise return a failure
 * value. Tests that check written output close or reopen the File first, so that buffered text
 * reaches the disk before it is read back.
 */
#include "core/File.h"
#include "core/Buffer.h"
#include "core/FileTool.h"
#include "core/String.h"

#include "TestSupport.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using VYK::Buffer;
using VYK::File;
using VYK::String;
using vyktest::TempDir;

namespace {

// Runs a test step inside a scratch directory, so that relative names land there.
class InDir {
public:
    // Remembers the current directory before leaving it, since the destructor needs it to get
    // back. Failures use ADD_FAILURE because the fatal ASSERT macros contain a return that
    // constructors do not allow.
    explicit InDir(std::string const& dir) {
        char buf[4096];
        old = getcwd(buf, sizeof buf) ? buf : "/";
        if (chdir(dir.c_str()) != 0)
            ADD_FAILURE() << "cannot enter " << dir;
    }
    // Tests declare InDir after TempDir, so this runs first and the process has left the scratch
    // directory before TempDir is destroyed.
    ~InDir() {
        if (chdir(old.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << old;
    }

private:
    std::string old;
};

// The bracketed length comes from getLine, so a line holding just a newline shows as [1] and
// differs from 0, which ends the loop.
std::string lines(File& f, int size) {
    std::string all;
    std::string buf(size, '\0');
    for (int n; (n = f.getLine(&buf[0], size)) > 0;)
        all += "[" + std::to_string(n) + "]" + std::string(buf.c_str());
    return all;
}

} // namespace

TEST(File, PlainFilesWriteReadAndPosition) {
    TempDir t;
    std::string name = t.file("plain.txt");
    File out(name.c_str(), "w");
    ASSERT_TRUE(out.isOpen());
    EXPECT_EQ(out.getKind(), File::PLAIN);
    EXPECT_EQ(out.printf("abc\n%d\n", 42), 7);
    unsigned char bytes[] = {'x', 'y', '\n'};
    EXPECT_EQ(out.write(bytes, 3), 3);
    EXPECT_EQ(out.close(), 1);
    EXPECT_EQ(out.close(), 0) << "not open any more";
    EXPECT_EQ(vyktest::readAll(name), "abc\n42\nxy\n");

    // Modes may be numbers: 0 reads, 2 appends, and 3 is refused further down.
    File in(name.c_str(), 0);
    ASSERT_TRUE(in.isOpen());
    char buf[16];
    EXPECT_EQ(in.getLine(buf, sizeof buf), 4) << "the newline stays in the text";
    EXPECT_STREQ(buf, "abc\n");
    int v = 0;
    EXPECT_EQ(in.scanf("%d", &v), 1);
    EXPECT_EQ(v, 42);
    // scanf stops right after 42 and leaves the newline for skipLine. Four bytes plus three give
    // position 7.
    EXPECT_EQ(in.skipLine(), 1);
    EXPECT_EQ(in.tell(), 7);
    unsigned char two[2];
    EXPECT_EQ(in.read(two, 1, 2), 2);
    // With two arguments the limit and the result count bytes; with a size and a count, the result
    // counts items.
    EXPECT_EQ(in.read(two, 2), 1);
    EXPECT_EQ(in.getLine(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_TRUE(in.endFile());
    EXPECT_EQ(in.rewind(), 1);
    EXPECT_EQ(in.seek(4, SEEK_SET), 0);
    EXPECT_EQ(in.getLine(buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "42\n");
    EXPECT_EQ(in.getLine(buf, 1), 0) << "no room for a character";

    // A refused open still closes the previous file, which is why the calls after it fail.
    EXPECT_EQ(in.open(name.c_str(), 3), 0);
    EXPECT_FALSE(in.isOpen());
    EXPECT_EQ(in.read(two, 2), -1);
    EXPECT_EQ(in.scanf("%d", &v), -1);
    EXPECT_EQ(in.tell(), -1);
    EXPECT_EQ(in.seek(0, SEEK_SET), -1) << "a file that is not open is no seek done";
    // The temporary File is destroyed at the end of the statement, which flushes the text before
    // it is read back.
    File(name.c_str(), 2).printf("more\n");
    EXPECT_EQ(vyktest::readAll(name), "abc\n42\nxy\nmore\n");
    EXPECT_FALSE(File(t.file("missing").c_str(), "r").isOpen());
}

TEST(File, LongLinesComeInPieces) {
    TempDir t;
    std::string name = t.write("long.txt", std::string(300, 'a') + "\nend\n");
    File f(name.c_str(), "r");
    char buf[250];
    // One byte is kept for the terminator, so the 301 bytes of the line come as 249 and 52.
    EXPECT_EQ(f.getLine(buf, sizeof buf), 249);
    EXPECT_EQ(strlen(buf), 249u);
    EXPECT_EQ(f.getLine(buf, sizeof buf), 52);
    EXPECT_EQ(std::string(buf), std::string(51, 'a') + "\n");
    EXPECT_EQ(f.getLine(buf, sizeof buf), 4);

    // Through a String the piece size is the string's capacity.
    File g(name.c_str(), "r");
    String line(100);
    EXPECT_EQ(g.getLine(line), 99);
    EXPECT_EQ(line.length(), 99);
}

// Text holds no NUL bytes: an endless run of them (/dev/zero) ends lines and skips with a
// warning instead of being read forever.
TEST(File, EndlessNulInputEndsTheLines) {
    File f;
    ASSERT_EQ(f.openPlain("/dev/zero", "r"), 1);
    char line[100];
    int lines = 0;
    testing::internal::CaptureStderr();
    while (lines < 100000 && f.getLine(line, sizeof line) > 0)
        lines++;
    EXPECT_LT(lines, 100000);
    EXPECT_EQ(f.skipLine(), 0);
    File g;
    ASSERT_EQ(g.openPlain("/dev/zero", "r"), 1);
    EXPECT_EQ(g.skipLine(), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("/dev/zero: more than 1048576 NUL bytes in a row are no text"), std::string::npos)
        << said;
}

TEST(File, ReadIntoBuffers) {
    TempDir t;
    std::string name = t.write("bytes.bin", "0123456789");
    File f(name.c_str(), "r");
    // The result is the total length held, not the bytes added: read(b, 3) adds 3 to 4 and gives
    // 7. A full buffer also gives its length, so seeing -1 at the end of the file needs free room.
    Buffer b(4);
    EXPECT_EQ(f.read(b), 4) << "the free room only";
    EXPECT_EQ(f.read(b), 4) << "no room, nothing read";
    EXPECT_EQ(f.read(b, 3), 7) << "grows for n more bytes";
    EXPECT_EQ(f.read(b, 100), 10);
    b.check(20);
    EXPECT_EQ(f.read(b), -1) << "at the end of the file";
    EXPECT_TRUE(b.equal(0, "0123456789"));
}

TEST(File, OpeningForWritingCreatesDirectories) {
    TempDir t;
    InDir here(t.path());
    File f("out/new/file.txt", "w");
    ASSERT_TRUE(f.isOpen());
    f.printf("x");
    f.close();
    EXPECT_TRUE(VYK::FileTool::isDir("out/new"));
    EXPECT_EQ(vyktest::readAll("out/new/file.txt"), "x");
    // "https://" is no URL here: it is a file name like any other.
    File s("https://example.org/f.txt", "w");
    EXPECT_EQ(s.getKind(), File::PLAIN);
    EXPECT_TRUE(s.isOpen());
    s.close();
    EXPECT_TRUE(vyktest::pathExists("https:/example.org/f.txt"));
}

TEST(File, ReopeningClosesTheOldStream) {
    TempDir t;
    File f(t.file("a").c_str(), "w");
    f.printf("first");
    ASSERT_EQ(f.open(t.file("b").c_str(), "w"), 1);
    EXPECT_EQ(vyktest::readAll(t.file("a")), "first") << "flushed and closed by the second open";
    f.printf("second");
    f.close();
    EXPECT_EQ(vyktest::readAll(t.file("b")), "second");
}

TEST(File, StandardStreams) {
    TempDir t;
    std::string name = t.write("stdin.txt", "line one\nline two\n");
    // Redirects stdin for the whole test process, not just for this test.
    ASSERT_NE(freopen(name.c_str(), "r", stdin), nullptr);
    File in("-", "r");
    ASSERT_TRUE(in.isOpen());
    EXPECT_EQ(in.getFP(), stdin);
    char buf[32];
    EXPECT_EQ(in.getLine(buf, sizeof buf), 9);
    EXPECT_EQ(in.close(), 1);
    File again("STD", "r");
    EXPECT_EQ(again.getLine(buf, sizeof buf), 9) << "stdin stayed open";
    EXPECT_STREQ(buf, "line two\n");
    EXPECT_EQ(again.getLine(buf, sizeof buf), 0);
    EXPECT_TRUE(again.endFile());

    testing::internal::CaptureStdout();
    File out("-", "w");
    EXPECT_EQ(out.getFP(), stdout);
    out.printf("to stdout %d\n", 1);
    out.close();
    File more("stdn", "w");
    more.printf("still open\n");
    more.close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to stdout 1\nstill open\n");
}

TEST(File, PipesFromUserNames) {
    TempDir t;
    std::string sorted = t.file("sorted.txt");
    // A leading bar marks the rest as a shell command; a p in the mode does the same without the
    // bar.
    std::string command = "|sort > '" + sorted + "'";
    File w(command.c_str(), "w");
    ASSERT_TRUE(w.isOpen());
    EXPECT_EQ(w.getKind(), File::PIPE);
    w.printf("b\nc\na\n");
    // Has to wait for sort to end, or the sorted file could still be incomplete when it is read.
    w.close();
    EXPECT_EQ(vyktest::readAll(sorted), "a\nb\nc\n");

    std::string cat = "cat '" + sorted + "'";
    File r(cat.c_str(), "pr");
    ASSERT_TRUE(r.isOpen());
    char buf[8];
    ASSERT_NE(fgets(buf, sizeof buf, r.getFP()), nullptr);
    EXPECT_STREQ(buf, "a\n");
    // Lines read straight from the handle too.
    EXPECT_EQ(r.getLine(buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "b\n");
    EXPECT_EQ(r.seek(0, SEEK_SET), 0);
    EXPECT_EQ(r.tell(), -1);
    r.close();

    File bad("", "pr");
    EXPECT_FALSE(bad.isOpen());
}

TEST(File, NamesFromDataNeverRunCommands) {
    TempDir t;
    InDir here(t.path());
    File f;
    ASSERT_EQ(f.openPlain("|touch ran", "w"), 1);
    EXPECT_EQ(f.getKind(), File::PLAIN);
    f.printf("data");
    f.close();
    EXPECT_EQ(vyktest::readAll("|touch ran"), "data") << "the name is a file name";
    EXPECT_FALSE(vyktest::pathExists("ran")) << "no command ran";
    EXPECT_EQ(f.openPlain("touch ran2", "pw"), 0);
    EXPECT_FALSE(vyktest::pathExists("ran2"));
    EXPECT_EQ(f.openPlain("http://127.0.0.1:9/x", "r"), 0) << "no fetch; no such local file";
    t.write("data.txt", "ok\n");
    String name("data.txt");
    EXPECT_EQ(f.openPlain(name, "r"), 1);
    // The dash still means a standard stream here, even though bars and URLs are taken literally.
    EXPECT_EQ(f.openPlain("-", "w"), 1);
    EXPECT_EQ(f.getFP(), stdout);
}

TEST(File, HttpUrls) {
    std::string big;
    for (int i = 0; i < 5000; i++)
        big += "row " + std::to_string(i) + "\n";
    vyktest::LoopbackHttp server({
        {"/table.txt", 200, "abc\n\nlast"},
        {"/big.txt", 200, big},
        {"/bin", 200, std::string("\x01\x02\x03\x04\x05\x06\x07", 7)},
    });
    ASSERT_TRUE(server.ok());

    File f(server.url("/table.txt").c_str(), "r");
    ASSERT_TRUE(f.isOpen());
    EXPECT_EQ(f.getKind(), File::URL);
    // A URL has no FILE behind it, so printf, write and scanf below return their failure values.
    EXPECT_EQ(f.getFP(), nullptr);
    EXPECT_EQ(lines(f, 64), "[4]abc\n[1]\n[4]last") << "an empty line is not the end";
    EXPECT_TRUE(f.endFile());
    EXPECT_EQ(f.printf("x"), 0);
    EXPECT_EQ(f.write(reinterpret_cast<unsigned char const*>("x"), 1), -1);
    EXPECT_EQ(f.scanf("%*s"), -1);

    // A body far larger than one network read, in pieces and as bytes.
    File g(server.url("/big.txt").c_str(), "r");
    std::string got;
    // Room for six characters, fewer than "row 10" and its newline, so lines get split and must
    // join again without loss.
    char buf[7];
    for (int n; (n = g.getLine(buf, sizeof buf)) > 0;)
        got.append(buf, n);
    EXPECT_EQ(got, big);
    g.open(server.url("/big.txt").c_str(), "r");
    EXPECT_EQ(g.skipLine(), 1);
    Buffer b(100000);
    // The six bytes are "row 0" and its newline, which skipLine took. The buffer has room for the
    // whole body, so one call gets the rest.
    EXPECT_EQ(g.read(b), static_cast<int>(big.size()) - 6);
    EXPECT_EQ(g.read(b), -1);

    File h(server.url("/bin").c_str(), "r");
    unsigned char items[8];
    EXPECT_EQ(h.read(items, 2, 3), 3) << "whole items";
    // Seven bytes hold three items of two. The failed call must leave the odd byte unread, since
    // the next read still expects it.
    EXPECT_EQ(h.read(items, 2, 3), 0) << "one byte left is no item";
    EXPECT_EQ(h.read(items, 4), 1);

    // An error status is a failed open with a message, not the error page as data.
    testing::internal::CaptureStderr();
    File missing(server.url("/nothing.txt").c_str(), "r");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(missing.isOpen());
    EXPECT_NE(err.find("HTTP status 404"), std::string::npos) << err;
    EXPECT_FALSE(File("http://127.0.0.1:9/none", "r").isOpen()) << "nothing listens there";
}

TEST(File, WriteErrorsShowOnClose) {
    if (!vyktest::pathExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    // Writes to this device fail for lack of space. The short text first sits in the stdio buffer,
    // so the error appears when close flushes it.
    File f("/dev/full", "w");
    ASSERT_TRUE(f.isOpen());
    f.printf("buffered data that cannot be written\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(f.close(), 0) << "lost output is not success";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/dev/full"), std::string::npos);
    // The stream is given up even when close fails, so closing cannot be tried again.
    EXPECT_FALSE(f.isOpen());
}
