#ifndef VYK_TESTS_GRAPHICS_XVFBSUPPORT_H
#define VYK_TESTS_GRAPHICS_XVFBSUPPORT_H

#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>

namespace xvfb {

// A private X server for one test process: Xvfb on a display number it picks itself (so tests
// run in parallel never share one), with DISPLAY pointing at it while it runs and restored
// when it stops. The tests need no display of their own.
class Server {
public:
    ~Server();
    static bool installed();
    bool start(int width = 1024, int height = 768);
    void stop();  // the server ends and DISPLAY is what it was before
    void kill9(); // the server dies as if it crashed; DISPLAY stays
    bool running() const { return pid > 0; }
    const std::string& display() const { return name; }

private:
    pid_t pid = -1;
    std::string name;
    std::string savedDisplay;
    bool hadDisplay = false;
};

// Runs a command with DISPLAY set to `display`; the exit status, its output in `out`.
int runOn(const std::string& display, const std::string& command, std::string& out);

// A test suite whose tests draw on one private X server, started once for the suite. Every test
// is skipped where Xvfb is not installed, and fails where it is but did not start. `skipped()`
// names what the skip leaves out; `prepare()` runs before each test once the server is there.
template <class Base = testing::Test> class Suite : public Base {
protected:
    static inline Server* server = nullptr;

    static void SetUpTestSuite() {
        if (!Server::installed())
            return;
        server = new Server();
        server->start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        Base::SetUp();
        if (!Server::installed())
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps --test): " << skipped()
                         << " skipped";
        ASSERT_TRUE(server && server->running()) << "Xvfb did not start";
        prepare();
    }
    virtual const char* skipped() const { return "window tests"; }
    virtual void prepare() {}
};

} // namespace xvfb

#endif
