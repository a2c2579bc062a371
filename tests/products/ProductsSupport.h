#ifndef VYK_TESTS_PRODUCTS_PRODUCTSSUPPORT_H
#define VYK_TESTS_PRODUCTS_PRODUCTSSUPPORT_H

#include "../core/TestSupport.h"
#include "core/Date.h"
#include "core/Vyk.h"

#include <gtest/gtest.h>
#include <string>

namespace prodtest {

// A bulletin of the developers' sample set as bytes.
inline std::string sample(std::string const& name) {
    return vyktest::readAll(VYK_TEST_DATA_DIR "/products/" + name);
}

// A sample as the ingest files it: the bulletins that came without their start-of-heading line
// get one in front, those with one stay byte for byte.
inline std::string filed(std::string const& text) {
    return !text.empty() && text[0] == '\x01' ? text : "\x01\r\r\n" + text;
}

// A product as the ingest files it, behind its separator line: heading, AWIPS identifier, text.
inline std::string product(std::string const& heading, std::string const& awips, std::string const& text) {
    return "** " + heading + " ***\n" + awips + "\n" + text;
}

inline VYK::Date utc(int y, int mo, int d, int h, int mi) { return VYK::Date(y, mo, d, h, mi, 0.0f); }

// Seconds of a date, or -1 for an unset one, so that a failure prints something readable.
inline long long secs(VYK::Date const& d) { return d.isSet() ? static_cast<long long>(d.getSeconds()) : -1; }

// Settings cleared, the build tree's tables, only errors and warnings said.
class Products : public vyktest::InstalledData {
protected:
    void SetUp() override {
        vyktest::InstalledData::SetUp();
        VYK::Vyk::setMessageLevel("error,warn");
    }
    void TearDown() override {
        VYK::Vyk::setMessageLevel("print,error,warn,mess");
        vyktest::InstalledData::TearDown();
    }
    vyktest::TempDir dir;
};

} // namespace prodtest

#endif
