/*
 * Checks at compile time that devices and listeners are abstract and can be deleted through their
 * base classes, then calls and deletes a listener that way at run time.
 */
#include "graphics/Device.h"
#include "graphics/Listener.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>

// The drawing context deletes its device and calls listeners through the base classes only.
static_assert(std::is_abstract<VYK::Device>::value && std::has_virtual_destructor<VYK::Device>::value,
              "a device is deleted through Device*");
static_assert(std::is_abstract<VYK::Listener>::value && std::has_virtual_destructor<VYK::Listener>::value,
              "a listener is deleted through Listener*");

namespace {

class Recorder : public VYK::Listener {
public:
    // The log belongs to the test and must outlive the recorder, whose destructor still writes to
    // it. This is how the deletion can be seen afterwards.
    explicit Recorder(std::string& log) : log(log) {}
    ~Recorder() override { log += "|gone"; }
    void callback(const char* type, const char* detail, const void* data) override {
        // The data pointer is read as text, so callers must pass a terminated string.
        log += std::string(type) + ":" + detail + ":" + static_cast<const char*>(data);
    }

private:
    std::string& log;
};

} // namespace

TEST(ListenerTest, CalledAndDeletedThroughTheBase) {
    std::string log;
    VYK::Listener* l = new Recorder(log);
    l->callback("KeyPress", "Ret:10:20", "plot");
    delete l;
    EXPECT_EQ(log, "KeyPress:Ret:10:20:plot|gone");
}
