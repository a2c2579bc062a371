#ifndef VYK_TESTS_SURFACE_OBSFEEDTREE_H
#define VYK_TESTS_SURFACE_OBSFEEDTREE_H

#include "../core/TestSupport.h"
#include "core/Vyk.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace vyktest {

// The scratch tree of a surface decoding run: bulletin files under dat/ named by the input
// convention, the output under cvt/, the build tree's installation data and only error
// messages; the settings are cleared before and after each test.
class ObsFeedTree : public testing::Test {
protected:
    void SetUp() override {
        VYK::Vyk::resrc.clear();
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
        VYK::Vyk::setMessageLevel("error");
        mkdir(dir.file("dat").c_str(), 0755);
        mkdir(dir.file("cvt").c_str(), 0755);
        VYK::Vyk::resrc.put("data_path", dir.file("dat").c_str());
        VYK::Vyk::resrc.put("con_path", dir.file("cvt").c_str());
    }
    void TearDown() override {
        VYK::Vyk::resrc.clear();
        VYK::Vyk::setMessageLevel("print,error,warn,mess");
    }

    // Writes a bulletin file of the hour (2024-03-06 12 UTC unless named otherwise) and makes
    // it the current input file.
    std::string bulletin(std::string const& text, char const* name = "24030612_sfc.dat") {
        std::string path = dir.write("dat/" + std::string(name), text);
        VYK::Vyk::resrc.put("filename", path.c_str());
        return path;
    }

    TempDir dir;
};

} // namespace vyktest

#endif
