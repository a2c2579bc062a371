#include "guidance/MosData.h"
#include "guidance/MosUData.h"

#include "../core/TestSupport.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using VYK::MosData;

namespace {

std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

std::string printed(MosData const& d, bool table) {
    testing::internal::CaptureStdout();
    table ? d.printTable() : d.print();
    return testing::internal::GetCapturedStdout();
}

// Two GFSX columns of 10 July 2020 12 UTC with normals, and what each listing makes of them.
MosData extended() {
    MosData d;
    d.setModel(MosData::GFSX);
    d.setNum(2);
    d.setId("KY63");
    d.date.set(2020, 7, 10, 12, 0, 0);
    d.setHour(0, 24);
    d.setHour(1, 36);
    d.setT(0, 64);
    d.setTd(0, 62);
    d.setTMin(0, 62);
    d.setTMax(1, 73);
    d.setCover(0, 'S');
    d.setCover(1, 'F');
    d.setCeiling(0, 9); // unlimited
    d.setCeiling(1, 4);
    d.setVis(0, 3); // 0.75 mi
    d.setVis(1, 7);
    d.setQpf6(0, 0);
    d.setQpf6(1, 5);
    d.setPop12(0, 44);
    d.setObvis(0, "BR");
    d.setPType(1, 'R');
    d.normMax = 82;
    d.normMin = 59;
    d.elev = 300;
    return d;
}

} // namespace

TEST(MosList, RowsOfTheElements) {
    std::vector<std::string> out = lines(printed(extended(), false));
    ASSERT_EQ(out.size(), 3u + 1 + 2 + 30);
    EXPECT_EQ(out[0], "Station: KY63");
    EXPECT_EQ(out[1].rfind("Initial date: ", 0), 0u);
    EXPECT_EQ(out[2], "Model: GFSX");
    EXPECT_EQ(out[3], "Elevation: 300.00");
    EXPECT_EQ(out[4], "Normal Max Temp: 82");
    EXPECT_EQ(out[5], "Normal Min Temp: 59");
    std::vector<std::string> rows(out.begin() + 6, out.end());
    std::vector<std::string> const want = {
        " HOUR   24  36", " VDAY   11  12", " VHOUR 12Z 00Z", " EXT    62  73", " TEMP   64    ",
        " DEWPT  62    ", " WDIR         ", " WSPD         ",
        " CEIL       15", // 500 (unlimited) is left blank
        " COVER SCT FEW", " VIS   0.8  10", " OBVIS  BR    ", " PTYPE       R", " WX6    BR    ",
        " QPF6  0.0   2", // 1.5 inches without decimals
        " QPF12        ", " QPF24        ", " POP6         ", " POP12  44    ", " POP24        ",
        " POT6         ", " POT12        ", " POT24        ", " PST6         ", " PST12        ",
        " POZP         ", " POSN         ", " SNW6         ", " SNW12        ", " SNW24        ",
    };
    EXPECT_EQ(rows, want);
}

TEST(MosList, LinesOfTheColumns) {
    std::vector<std::string> out = lines(printed(extended(), true));
    ASSERT_EQ(out.size(), 3u + 1 + 1 + 2);
    EXPECT_EQ(out[3], "Elevation: 300.00"); // no normals in this listing
    EXPECT_EQ(out[4],
              " HOUR   TIME   TEMP DEW  DIR SPD  CIL COV  VIS OBV  WX  MX/MN  POP6 POP12  POT6 POT12  PST6 "
              "PST12 SNW6 SN12");
    EXPECT_EQ(out[5], "  24   11/12Z    64  62               SCT   1  BR  BR     62          44"
                      "                                   ");
    EXPECT_EQ(out[6], "  36   12/00Z                      15      10             73"
                      "                                               ");
}

TEST(MosList, EmptyRecordAndModelLines) {
    MosData d;
    d.setModel(MosData::LAMP);
    std::vector<std::string> out = lines(printed(d, false));
    ASSERT_EQ(out.size(), 3u + 30);
    EXPECT_EQ(out[2], "Model: LAMP");
    EXPECT_EQ(out[3], " HOUR ");
    EXPECT_EQ(out[32], " SNW24");
    // The column listing names no model for LAMP, and nothing for a code without a name.
    out = lines(printed(d, true));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].rfind(" HOUR ", 0), 0u);
    d.setModel(8);
    out = lines(printed(d, false));
    EXPECT_EQ(out[2], " HOUR ");
}

// The FOUS listing: temperature and humidity rows show the lowest layer, which the decoder
// fills; thickness in decametres and pressure by its last figures.
TEST(MosList, FousRows) {
    VYK::MosUData u;
    u.setModel(VYK::MosUData::NAM);
    u.setId("BOS");
    u.date.set(2004, 11, 1, 12, 0, 0);
    u.setNum(2);
    u.setHour(0, 0);
    u.setHour(1, 6);
    u.setT(0, 1, 9);
    u.setT(1, 1, -3);
    u.setRHum(1, 1, 85);
    u.setThick(0, 5540);
    u.setSLPres(0, 1013);
    u.setSLPres(1, 998);
    u.setDir(1, 270);
    testing::internal::CaptureStdout();
    u.print();
    std::vector<std::string> out = lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(out.size(), 3u + 12);
    EXPECT_EQ(out[0], "Station: BOS");
    EXPECT_EQ(out[2], "Model: NAM");
    std::vector<std::string> rows(out.begin() + 3, out.end());
    std::vector<std::string> const want = {" HOUR    0   6", " VDAY    1   1", " VHOUR 12Z 18Z",
                                           " TEMP    9  -3", " RHUM       85", " VERT         ",
                                           " LIFT         ", " THCK  554    ", " WDIR      270",
                                           " WSPD         ", " PSL    13 998", " PREC         "};
    EXPECT_EQ(rows, want);
}
