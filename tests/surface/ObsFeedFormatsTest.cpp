// The surface decoder writing the netCDF and XML files when the output naming convention asks
// for them, and appending to a netCDF file of an earlier run.
#include "surface/ObsFeed.h"

#include "ObsFeedTree.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "surface/SfcData.h"
#include "surface/SfcFile.h"

#include <gtest/gtest.h>
#include <string>

using VYK::ObsFeed;
using VYK::SfcData;
using VYK::SfcFile;
using VYK::Vyk;

namespace {

// The input convention and one output convention per format; the longer names first, as a
// line also serves the names it begins.
char const* const CONVENTIONS = "sfc_dat     %D/%y%m%d%h_sfc.dat       -  1,wmo     min=60\n"
                                "sfc_xmlc    %C/%y%m%d%h_sfc.xml.gz    -  100,xmlc  min=180\n"
                                "sfc_xml     %C/%y%m%d%h_sfc.xml       -  100,xml   min=180\n"
                                "sfc_nc      %C/%y%m%d%h_sfc.nc        -  100,cdf   min=180\n";

class ObsFeedFormats : public vyktest::ObsFeedTree {
protected:
    void SetUp() override {
        ObsFeedTree::SetUp();
        Vyk::resrc.put("name_conv", dir.write("formats.cnv", CONVENTIONS).c_str());
    }

    // Decodes the METAR reports (12 UTC, 6 March 2024) into the output convention.
    int feed(char const* conv, std::string const& reports, char const* parameter = nullptr) {
        bulletin("SAUS70 KWBC 061200\nMETAR\n" + reports);
        Vyk::resrc.put("out_file", conv);
        Vyk::resrc.put("parameter", parameter ? parameter : "");
        ObsFeed feed;
        return feed.decode();
    }
    // Identifiers and whole temperatures of the records in the file, read by its content.
    static std::string records(std::string const& name, int& type) {
        SfcFile file(name.c_str());
        type = file.getType();
        std::string s;
        SfcData rec;
        while (file.read(rec))
            s +=
                std::string(s.empty() ? "" : " ") + rec.id + "/" + std::to_string(static_cast<int>(rec.temp));
        return s;
    }
};

TEST_F(ObsFeedFormats, EachFormatIsWrittenWhenTheConventionAsksForIt) {
    struct {
        char const* conv;
        char const* file;
        int type;
    } const cases[] = {
        {"sfc_nc", "cvt/24030612_sfc.nc", SfcFile::CDF},
        {"sfc_xml", "cvt/24030612_sfc.xml", SfcFile::XML},
        {"sfc_xmlc", "cvt/24030612_sfc.xml.gz", SfcFile::XMLC},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.conv);
        EXPECT_EQ(feed(c.conv, "KAAA 061200Z 18010KT 10SM CLR 10/05 A2992=\n"
                               "KBBB 061151Z 27005KT 5SM BR OVC008 M03/M04 A3010=\n"),
                  1);
        int type = 0;
        EXPECT_EQ(records(dir.file(c.file), type), "KAAA/10 KBBB/-3");
        EXPECT_EQ(type, c.type);
    }
}

// The formats that carry a position with each record take the station's from the station
// file; a station the file does not know stays without one.
TEST_F(ObsFeedFormats, RecordsCarryTheirStationsPosition) {
    struct {
        char const* conv;
        char const* file;
        bool elevation; // the XML file has no attribute for it
    } const cases[] = {{"sfc_nc", "cvt/24030612_sfc.nc", true}, {"sfc_xml", "cvt/24030612_sfc.xml", false}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.conv);
        EXPECT_EQ(feed(c.conv, "KORD 061151Z 27005KT 5SM BR OVC008 M03/M04 A3010=\n"
                               "KQQQ 061200Z 18010KT 10SM CLR 10/05 A2992=\n"),
                  1);
        SfcFile file(dir.file(c.file).c_str());
        SfcData rec;
        ASSERT_EQ(file.read(rec), 1);
        EXPECT_STREQ(rec.id, "KORD");
        EXPECT_NEAR(rec.lat, 41.979, 0.01);
        EXPECT_NEAR(rec.lon, -87.905, 0.01);
        if (c.elevation) {
            EXPECT_NEAR(rec.elev, 205, 0.5);
        }
        ASSERT_EQ(file.read(rec), 1);
        EXPECT_STREQ(rec.id, "KQQQ");
        EXPECT_EQ(rec.lat, VYK::Const::MISS);
    }
}

TEST_F(ObsFeedFormats, AppendingToANetCdfFileKeepsTheEarlierRecords) {
    std::string name = dir.file("cvt/24030612_sfc.nc");
    // Appending starts the file when there is none yet.
    EXPECT_EQ(feed("sfc_nc", "KAAA 061200Z 18010KT 10SM CLR 10/05 A2992=\n", "all,app"), 1);
    EXPECT_EQ(feed("sfc_nc", "KBBB 061151Z 27005KT 5SM BR OVC008 M03/M04 A3010=\n", "all,app"), 1);
    EXPECT_EQ(feed("sfc_nc", "KCCC 061155Z 00000KT 10SM SKC 21/12 A2990=\n", "app"), 1);
    int type = 0;
    EXPECT_EQ(records(name, type), "KAAA/10 KBBB/-3 KCCC/21");
    // Without "app" a run starts the file again.
    EXPECT_EQ(feed("sfc_nc", "KDDD 061200Z 18010KT 10SM CLR 01/00 A2992=\n"), 1);
    EXPECT_EQ(records(name, type), "KDDD/1");
}

TEST_F(ObsFeedFormats, AnXmlFileCannotBeAppendedToAndIsLeftAsItWas) {
    std::string name = dir.file("cvt/24030612_sfc.xml");
    EXPECT_EQ(feed("sfc_xml", "KAAA 061200Z 18010KT 10SM CLR 10/05 A2992=\n"), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(feed("sfc_xml", "KBBB 061151Z 27005KT 5SM BR OVC008 M03/M04 A3010=\n", "app"), 0);
    testing::internal::GetCapturedStderr();
    int type = 0;
    EXPECT_EQ(records(name, type), "KAAA/10");
}

} // namespace
