// obsfeed as built, writing the netCDF and XML surface files by the output convention and
// appending to a netCDF file of an earlier run.
#include "RunProgram.h"

#include "surface/SfcData.h"
#include "surface/SfcFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

// Conventions of the test's own: one naming a format that surface files do not have.
char const* const CONVENTIONS = "sfc_dat     %D/%y%m%d%h_sfc.dat       -  1,wmo     min=60\n"
                                "sfc_grib    %C/%y%m%d%h_sfc.grb       -  100,grib  min=180\n";

class ObsfeedFormats : public testing::Test {
protected:
    void SetUp() override {
        mkdir(dir.file("dat").c_str(), 0755);
        mkdir(dir.file("cvt").c_str(), 0755);
        conventions = dir.write("formats.cnv", CONVENTIONS);
    }
    // obsfeed on one bulletin file of 12 UTC, 6 March 2024 holding the METAR reports.
    // The conventions are the shipped ones unless ownConventions is set.
    Result obsfeed(char const* conv, std::string const& reports, char const* parameter,
                   bool ownConventions = false) {
        std::string dat = dir.write("dat/24030612_sfc.dat", "SAUS70 KWBC 061200\nMETAR\n" + reports);
        std::vector<std::string> args = {"-fp",           VYK_DATA_DIR, "-dp",      dir.file("dat"), "-cp",
                                         dir.file("cvt"), "-df",        dir.path(), "-of",           conv};
        if (ownConventions)
            args.insert(args.end(), {"-nc", conventions});
        if (parameter)
            args.insert(args.end(), {"-pa", parameter});
        args.push_back(dat);
        return runProgram(VYK_OBSFEED, args, {}, dir);
    }
    std::string ids(char const* file, int& type) const {
        VYK::SfcFile in(dir.file(file).c_str());
        type = in.getType();
        std::string s;
        for (VYK::SfcData rec; in.read(rec);)
            s += std::string(s.empty() ? "" : " ") + rec.id;
        return s;
    }

    vyktest::TempDir dir;
    std::string conventions;
};

TEST_F(ObsfeedFormats, WritesEachFormatAndAppendsToNetCdf) {
    struct {
        char const* conv;
        char const* file;
        int type;
    } const cases[] = {
        {"sfc_cdf", "cvt/24030612_sfc.nc", VYK::SfcFile::CDF},
        {"sfc_xml", "cvt/24030612_sfc.xml", VYK::SfcFile::XML},
        {"sfc_xmlc", "cvt/24030612_sfc.xml.gz", VYK::SfcFile::XMLC},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.conv);
        Result fed = obsfeed(c.conv, "KAAA 061200Z 18010KT 10SM CLR 10/05 A2992=\n", nullptr);
        EXPECT_EQ(fed.status, 0) << fed.err;
        EXPECT_NE(fed.out.find("Decoded file: " + dir.file(c.file)), std::string::npos) << fed.out;
        int type = 0;
        EXPECT_EQ(ids(c.file, type), "KAAA");
        EXPECT_EQ(type, c.type);
    }
    Result fed = obsfeed("sfc_cdf", "KBBB 061151Z 27005KT 5SM BR OVC008 M03/M04 A3010=\n", "app");
    EXPECT_EQ(fed.status, 0) << fed.err;
    int type = 0;
    EXPECT_EQ(ids("cvt/24030612_sfc.nc", type), "KAAA KBBB");
}

TEST_F(ObsfeedFormats, UnknownFormatWordIsAnErrorNotAnOwnTextFile) {
    Result fed = obsfeed("sfc_grib", "KAAA 061200Z 18010KT 10SM CLR 10/05 A2992=\n", nullptr, true);
    EXPECT_NE(fed.status, 0);
    EXPECT_NE(fed.err.find("Unknown surface file format: grib"), std::string::npos) << fed.err;
    EXPECT_FALSE(vyktest::pathExists(dir.file("cvt/24030612_sfc.grb")));
}

} // namespace
