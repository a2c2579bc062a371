#include "graphics/Hpgl.h"
#include "graphics/MetaFile.h"
#include "graphics/Postscript.h"

#include "FileDeviceSupport.h"

#include "geo/Points.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using VYK::FileDevice;

namespace {

struct Kind {
    const char* name;
    std::function<FileDevice*()> make;
    const char* prefix; // what comes before the output name in the parameter text
};

const Kind KINDS[] = {
    {"metafile", [] { return new VYK::MetaFile; }, "meta,"},
    {"postscript", [] { return new VYK::Postscript; }, ""},
    {"hpgl", [] { return new VYK::Hpgl; }, ""},
};

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Enough output that a reader which went away is noticed whatever the pipe's buffer holds.
void drawMuch(FileDevice& dev) {
    filedev::drawTestPage(dev);
    for (int i = 0; i < 20000; i++)
        dev.drawLine(1, 0, static_cast<float>(i % 500), 700, 10);
}

} // namespace

// A name the user gives may pipe into a command; a name built from data is always a plain file
// of exactly that name.
TEST(FileDeviceTest, UserNamesPipeDataNamesNever) {
    std::string dir = filedev::outDir("FileDeviceNames");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    for (const Kind& k : KINDS) {
        std::string piped = std::string(k.name) + ".piped";
        std::unique_ptr<FileDevice> user(k.make());
        user->setParam((std::string(k.prefix) + "|cat > " + piped).c_str());
        ASSERT_EQ(user->open(), 1) << k.name;
        filedev::drawTestPage(*user);
        EXPECT_EQ(user->close(), 1) << k.name;
        EXPECT_GT(filedev::readFile(piped).size(), 100u) << k.name;

        std::string marker = std::string(k.name) + ".ran";
        std::unique_ptr<FileDevice> data(k.make());
        data->setParam((std::string(k.prefix) + "|cat > ignored").c_str());
        data->setFileName(("|touch " + marker).c_str());
        ASSERT_EQ(data->open(), 1) << k.name;
        EXPECT_EQ(data->close(), 1) << k.name;
        EXPECT_TRUE(exists("|touch " + marker)) << k.name;
        EXPECT_FALSE(exists(marker)) << k.name << ": a data name started a command";
        EXPECT_FALSE(exists("ignored")) << k.name;

        std::string plus = std::string("+") + k.name + ".data";
        data->setFileName(plus.c_str()); // no append either: the file of that very name
        ASSERT_EQ(data->open(), 1) << k.name;
        EXPECT_EQ(data->close(), 1) << k.name;
        EXPECT_TRUE(exists(plus)) << k.name;
    }
    ASSERT_EQ(chdir(cwd), 0);
}

// Output that never reached its file is a failure of close, whether the disk is full or the
// reading command went away; a command that went away does not end the program.
TEST(FileDeviceTest, LostOutputFailsClose) {
    auto previous = std::signal(SIGPIPE, SIG_DFL);
    for (const Kind& k : KINDS)
        for (const char* target : {"/dev/full", "|true"}) {
            std::unique_ptr<FileDevice> dev(k.make());
            dev->setParam((std::string(k.prefix) + target).c_str());
            // Capturing flushes every stream, so it starts before the pipe is there.
            testing::internal::CaptureStderr();
            int opened = dev->open();
            drawMuch(*dev);
            int closed = dev->close();
            std::string err = testing::internal::GetCapturedStderr();
            ASSERT_EQ(opened, 1) << k.name << " " << target;
            EXPECT_EQ(closed, 0) << k.name << " " << target;
            EXPECT_NE(err.find("could not be written"), std::string::npos) << err;
            EXPECT_EQ(dev->close(), 0); // closed now
        }
    std::signal(SIGPIPE, previous);
}

TEST(FileDeviceTest, UnopenableOutputIsReported) {
    for (const Kind& k : KINDS) {
        std::unique_ptr<FileDevice> dev(k.make());
        dev->setParam((std::string(k.prefix) + "/proc/no/such/dir/out").c_str());
        testing::internal::CaptureStderr();
        EXPECT_EQ(dev->open(), 0) << k.name;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("unable to output to file"), std::string::npos) << err;
        EXPECT_EQ(dev->close(), 0);
        VYK::Points p;
        EXPECT_EQ(dev->drawLine(1, p), 1); // goes nowhere
    }
}

TEST(FileDeviceTest, OverlongNameIsRefused) {
    std::string longName(2000, 'a');
    VYK::MetaFile m;
    testing::internal::CaptureStderr();
    m.setParam(("meta," + longName).c_str());
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(m.getFileName(), "meta.out");
}
