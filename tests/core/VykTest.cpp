/*
 * Checks which message levels reach which stream, and process-wide state such as program name,
 * database path and clock. The level mask and the environment are shared by the whole process, so
 * the message tests run in a fixture that restores the mask and clears the stream variable around
 * each test.
 */
#include "core/Vyk.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using VYK::Vyk;

namespace {

// Restores the process-wide mask so that tests do not leak their message settings.
class VykMessages : public testing::Test {
protected:
    void SetUp() override {
        saved = Vyk::message_mask;
        // A variable inherited from the shell would send errors to stdout and break the stderr
        // checks.
        unsetenv("vykerrtoout");
    }
    void TearDown() override {
        Vyk::message_mask = saved;
        unsetenv("vykerrtoout");
    }
    uint32_t saved = 0;
};

// Levels count from 1, so level 3 is 1 << 2 = 4.
uint32_t bit(int level) { return 1u << (level - 1); }

} // namespace

TEST_F(VykMessages, LevelLists) {
    // A plain level name switches on that level and those below it, and a '+' adds a single bit. A
    // '-' flips its bit: out2,-warn turns 0x3f into 0x3b, but error,-warn turns 0x3 into 0x7. The
    // unknown word bogus changes nothing.
    struct Case {
        char const* list;
        uint32_t mask;
    } cases[] = {
        {"out3,+debug2", 0x7fu | bit(14)},
        {"none", 0},
        {"debug", 0xfffffu},
        {"DEBUG", 0xfffffu},
        {"out2,-warn", 0x3fu & ~bit(3)},
        {"error,-warn", 0x3u | bit(3)},
        {"mess,bogus", 0xfu},
        {"print,+none", 0x1u},
        {"debug1", 0x1fffu},
    };
    for (auto const& c : cases) {
        Vyk::message_mask = 63;
        Vyk::setMessageLevel(c.list);
        EXPECT_EQ(Vyk::message_mask, c.mask) << c.list;
    }
    Vyk::message_mask = 5;
    EXPECT_EQ(Vyk::setMessageLevel(static_cast<char const*>(nullptr)), 0);
    EXPECT_EQ(Vyk::message_mask, 5u);
    Vyk::setMessageLevel(3);
    EXPECT_EQ(Vyk::message_mask, 7u);
}

TEST_F(VykMessages, DefaultMaskWritesLevelsOneToSix) {
    Vyk::message_mask = 63;
    EXPECT_TRUE(Vyk::checkMessage(Vyk::PRINT));
    EXPECT_TRUE(Vyk::checkMessage(Vyk::OUT2));
    EXPECT_FALSE(Vyk::checkMessage(Vyk::OUT3));
    EXPECT_FALSE(Vyk::isDebug());
    testing::internal::CaptureStdout();
    Vyk::outMessage("a%d", 1);
    Vyk::outMessage(Vyk::OUT2, "b");
    Vyk::outMessage(Vyk::OUT3, "c");
    Vyk::outDebug("d");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a1b");

    Vyk::setMessageLevel("print,+debug2");
    EXPECT_TRUE(Vyk::isDebug());
    EXPECT_TRUE(Vyk::isDebug(2));
    EXPECT_FALSE(Vyk::isDebug(1));
    testing::internal::CaptureStdout();
    // isDebug() is true through level 2 alone, but outDebug without a level still writes nothing.
    Vyk::outDebug("x");
    Vyk::outDebug(2, "y");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "y");
}

TEST_F(VykMessages, ErrorsAlwaysWarningsByMaskAndStreamChoice) {
    Vyk::message_mask = 0;
    testing::internal::CaptureStderr();
    Vyk::outError("err %s\n", "one");
    Vyk::outWarning("warn\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "err one\n");

    Vyk::message_mask = 63;
    // Set after outError has already run in this test, so the stream must be chosen anew on later
    // calls.
    setenv("vykerrtoout", "", 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Vyk::outError("e");
    Vyk::outWarning("w");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ew");
}

TEST(Vyk, ProcessState) {
    EXPECT_STREQ(Vyk::getVersion(), "1.0.0-LINUX-X11");
    Vyk::setProgramName("averyveryverylongprogramname");
    // The name is cut to 19 characters.
    EXPECT_STREQ(Vyk::getProgramName(), "averyveryverylongpr");
    Vyk::setProgramName("");
    EXPECT_STREQ(Vyk::getProgramName(), "VYK");

    Vyk::setDatabasePath("/a/b");
    Vyk::setDatabasePath("/c");
    EXPECT_STREQ(Vyk::getDatabasePath(), "/c");
    Vyk::setDatabasePath(nullptr);
    EXPECT_STREQ(Vyk::getDatabasePath(), "");

    EXPECT_GT(Vyk::getVirtMem(), 1000000);
    double t0 = Vyk::getTime();
    Vyk::sleep(0.01f);
    // A little below 0.01 to allow for clock rounding; there is no upper limit because a busy
    // machine may wake late.
    EXPECT_GE(Vyk::getTime() - t0, 0.009);
}
