/*
 * Checks path handling and file queries against real files, directories and a small HTTP server,
 * so the answers come from the system and not from stubs. Tests that write to disk build their own
 * scratch TempDir and compose the expected names from it, which keeps them apart from each other.
 * Order inside a test matters: files are created or removed between calls to show how the answer
 * to the same question changes.
 */
#include "core/FileTool.h"
#include "core/String.h"

#include "TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using VYK::FileTool;
using VYK::String;
using vyktest::TempDir;

TEST(FileTool, NameTests) {
    struct Case {
        char const* name;
        bool stdio;
        bool full;
    } cases[] = {
        {"-", true, false},          {"std", true, false},          {"STD", true, false},
        {"StdN", true, false},       {"--", false, false},          {"stdout", false, false},
        {"/abs", false, true},       {"./rel", false, true},        {"~/x", false, true},
        {"http://h/f", false, true}, {"https://h/f", false, false}, {"plain", false, false},
        {"", false, false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(FileTool::isStdio(c.name), c.stdio) << c.name;
        EXPECT_EQ(FileTool::isFullPath(c.name), c.full) << c.name;
    }
    // Null is accepted and is no stream name. It stays out of the table because the rows also
    // stream their name into the failure message.
    EXPECT_FALSE(FileTool::isStdio(nullptr));
}

TEST(FileTool, PathElementsKeepUrlsWhole) {
    char const* path = ".:/data/tables:http://host/tables";
    EXPECT_EQ(FileTool::numPath(path), 3);
    String e;
    EXPECT_EQ(FileTool::getPath(path, 2, e), 1);
    EXPECT_STREQ(e.get(), "http://host/tables");
    EXPECT_EQ(FileTool::getPath(path, 1, e), 1);
    EXPECT_STREQ(e.get(), "/data/tables");
    // Index 3 is one past the last element; the result 0 is how a caller's loop learns that the
    // path has ended.
    EXPECT_EQ(FileTool::getPath(path, 3, e), 0);
    EXPECT_EQ(FileTool::numPath(""), 0);
    EXPECT_EQ(FileTool::numPath(nullptr), 0);
    // An empty element between two separators counts, giving 3, whereas a path that is empty as a
    // whole has none.
    EXPECT_EQ(FileTool::numPath("a::b"), 3);
    EXPECT_EQ(FileTool::numPath("http://a:http://b"), 2);
    // A port belongs to its URL; a ':' after the host's path still separates.
    char const* ports = "http://host:8080/tables:/etc/vyk:http://h:81";
    // Of the six colons in this path two separate elements; the others belong to the two "http:"
    // schemes and the ports 8080 and 81.
    EXPECT_EQ(FileTool::numPath(ports), 3);
    FileTool::getPath(ports, 0, e);
    EXPECT_STREQ(e.get(), "http://host:8080/tables");
    FileTool::getPath(ports, 2, e);
    EXPECT_STREQ(e.get(), "http://h:81");
}

// The file is first put in the second directory, so the search must pass over "one". Adding the
// same name to "one" then has to change the answer, which proves that path order decides.
TEST(FileTool, AddPathFindsTheFirstExistingFile) {
    TempDir t;
    mkdir(t.file("one").c_str(), 0755);
    mkdir(t.file("two").c_str(), 0755);
    t.write("two/sao.cty", "x");
    std::string path = t.file("one") + ":" + t.file("two");
    String out;
    EXPECT_TRUE(FileTool::addPath(path.c_str(), "sao.cty", out));
    EXPECT_EQ(std::string(out.get()), t.file("two/sao.cty"));
    EXPECT_TRUE(FileTool::checkPath(path.c_str(), "sao.cty"));
    t.write("one/sao.cty", "y");
    FileTool::addPath(path.c_str(), "sao.cty", out);
    EXPECT_EQ(std::string(out.get()), t.file("one/sao.cty"));

    // Not found: the combination with the last element.
    EXPECT_FALSE(FileTool::addPath(path.c_str(), "upa.cty", out));
    EXPECT_EQ(std::string(out.get()), t.file("two/upa.cty"));
    EXPECT_FALSE(FileTool::checkPath(path.c_str(), "upa.cty"));

    // Names that are never looked up along a path.
    for (char const* name : {"/abs/file", "-", "./here"}) {
        // The return value is not checked in this loop, because it tells whether the file exists;
        // what matters here is that no directory is put in front.
        FileTool::addPath(path.c_str(), name, out);
        EXPECT_STREQ(out.get(), name);
    }
    // Standard input or output counts as found although no such file is on disk.
    EXPECT_TRUE(FileTool::addPath(path.c_str(), "-", out));
    FileTool::addPath("", "rel", out);
    EXPECT_STREQ(out.get(), "rel");
    std::string slash = t.file("two") + "/";
    FileTool::addPath(slash.c_str(), "sao.cty", out);
    EXPECT_EQ(std::string(out.get()), t.file("two/sao.cty")) << "no doubled '/'";
}

// For output the first existing directory is chosen, whether or not the file is in it. The return
// value tells whether the file is already there: false before the write below and true after it,
// with the same name both times.
TEST(FileTool, AddOutPathTakesTheFirstDirectory) {
    TempDir t;
    mkdir(t.file("out").c_str(), 0755);
    std::string path = t.file("missing") + ":" + t.file("out") + ":" + t.file("last");
    String out;
    EXPECT_FALSE(FileTool::addOutPath(path.c_str(), "grid.dat", out));
    EXPECT_EQ(std::string(out.get()), t.file("out/grid.dat"));
    t.write("out/grid.dat", "g");
    EXPECT_TRUE(FileTool::addOutPath(path.c_str(), "grid.dat", out));
    std::string none = t.file("a") + ":" + t.file("b");
    FileTool::addOutPath(none.c_str(), "grid.dat", out);
    EXPECT_EQ(std::string(out.get()), t.file("b/grid.dat")) << "the last element when no directory exists";
    FileTool::addOutPath(path.c_str(), "-", out);
    EXPECT_STREQ(out.get(), "-");
    // An empty name stays empty; joining it would give the name of the directory itself.
    FileTool::addOutPath(path.c_str(), "", out);
    EXPECT_STREQ(out.get(), "");
}

TEST(FileTool, HomeDirectories) {
    setenv("HOME", "/home/forecaster", 1);
    String out;
    FileTool::addUserPath("~/data", out);
    EXPECT_STREQ(out.get(), "/home/forecaster/data");
    FileTool::addUserPath("~", out);
    EXPECT_STREQ(out.get(), "/home/forecaster");
    // The expected home comes from the password database, since root's directory differs between
    // systems. The assertion that follows guards the use of root->pw_dir.
    struct passwd* root = getpwnam("root");
    ASSERT_NE(root, nullptr);
    FileTool::addUserPath("~root/etc", out);
    EXPECT_EQ(std::string(out.get()), std::string(root->pw_dir) + "/etc");
    // Text that cannot be expanded comes back unchanged: an unknown user, a '~' that is not the
    // first character, and a long user name.
    for (char const* same : {"~nosuchuser_vyk/x", "plain/~x", "~averyveryverylongusername/x"}) {
        FileTool::addUserPath(same, out);
        EXPECT_STREQ(out.get(), same);
    }
}

TEST(FileTool, KindsSizesTimesAndRemoval) {
    TempDir t;
    std::string f = t.write("f.txt", "12345");
    mkfifo(t.file("fifo").c_str(), 0600);
    struct Case {
        std::string name;
        bool dir, file, fifo, device;
    } cases[] = {
        {t.path(), true, false, false, false},        {f, false, true, false, false},
        {t.file("fifo"), false, false, true, false},  {"/dev/null", false, false, false, true},
        {t.file("none"), false, false, false, false},
    };
    // Existing entries satisfy exactly one of the four predicates, and a missing one satisfies
    // none, so a missing name cannot pass for a plain file.
    for (auto const& c : cases) {
        EXPECT_EQ(FileTool::isDir(c.name.c_str()), c.dir) << c.name;
        EXPECT_EQ(FileTool::isFile(c.name.c_str()), c.file) << c.name;
        EXPECT_EQ(FileTool::isFifo(c.name.c_str()), c.fifo) << c.name;
        EXPECT_EQ(FileTool::isDevice(c.name.c_str()), c.device) << c.name;
    }
    EXPECT_EQ(FileTool::getSize(f.c_str()), 5);
    // -1 marks a failed query, which keeps it distinct from the size 0 of an empty file.
    EXPECT_EQ(FileTool::getSize(t.file("none").c_str()), -1);
    struct stat st;
    stat(f.c_str(), &st);
    EXPECT_EQ(FileTool::getModTime(f.c_str()), static_cast<int64_t>(st.st_mtime));
    EXPECT_EQ(FileTool::getModTime(t.file("none").c_str()), -1);
    EXPECT_TRUE(FileTool::exist(f.c_str()));
    EXPECT_TRUE(FileTool::exist("-"));
    EXPECT_EQ(FileTool::remove(f.c_str()), 0);
    EXPECT_FALSE(FileTool::exist(f.c_str()));
    // The second removal fails because the first one took the file away.
    EXPECT_EQ(FileTool::remove(f.c_str()), -1);
}

TEST(FileTool, MakeDirCreatesTheWayToAFile) {
    TempDir t;
    std::string target = t.file("a/b/c.dat");
    EXPECT_EQ(FileTool::makeDir(target.c_str(), 1), 1);
    EXPECT_TRUE(FileTool::isDir(t.file("a/b").c_str()));
    EXPECT_FALSE(vyktest::pathExists(target)) << "the last component is not created";
    EXPECT_EQ(FileTool::makeDir(target.c_str(), 1), 1) << "existing directories are fine";

    // Backslashes separate components too: "\x\y.dat" creates the directory x and leaves y.dat
    // alone.
    std::string back = t.path() + "\\x\\y.dat";
    EXPECT_EQ(FileTool::makeDir(back.c_str(), 1), 1);
    EXPECT_TRUE(FileTool::isDir(t.file("x").c_str()));

    // A file in the way, and a path too long for the buffer: failures, nothing cut short.
    t.write("plain", "");
    EXPECT_EQ(FileTool::makeDir(t.file("plain/sub/f").c_str(), 1), 0);
    // A component of 200 characters is within the usual file-system limit of 255, so the refusal
    // comes from the length of the whole path.
    std::string longPath = t.path() + "/" + std::string(200, 'd') + "/f";
    EXPECT_EQ(FileTool::makeDir(longPath.c_str(), 1), 0);
    // The name probed has 201 characters in total, whatever the length of the scratch directory: a
    // shortened directory of that length must not have been created.
    EXPECT_FALSE(vyktest::pathExists(t.path() + "/" + std::string(200 - t.path().size(), 'd')));
}

TEST(FileTool, UrlsAreAskedOfTheServer) {
    vyktest::LoopbackHttp server({{"/sao.cty", 200, "KDEN 39.8 -104.7\n"}});
    ASSERT_TRUE(server.ok());
    std::string good = server.url("/sao.cty");
    std::string missing = server.url("/missing.cty");
    EXPECT_TRUE(FileTool::exist(good.c_str()));
    // The body "KDEN 39.8 -104.7" has 16 characters and its newline makes 17.
    EXPECT_EQ(FileTool::getSize(good.c_str()), 17);
    EXPECT_FALSE(FileTool::exist(missing.c_str()));
    EXPECT_EQ(FileTool::getSize(missing.c_str()), -1);
    // Along a search path, a URL element is tried like a directory.
    std::string path = "/nonexistent/dir:" + server.url("");
    String out;
    // The first element does not exist, so the search goes on to the URL and must join it to the
    // name with a single '/'.
    EXPECT_TRUE(FileTool::addPath(path.c_str(), "sao.cty", out));
    EXPECT_EQ(std::string(out.get()), good);
    // Nothing listens on port 9 of the loopback.
    EXPECT_FALSE(FileTool::exist("http://127.0.0.1:9/x"));
}
