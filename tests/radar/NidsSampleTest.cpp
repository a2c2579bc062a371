/*
 * Checks the product readers against sample files using three sources of truth: a table of noted
 * header values, single bins read by hand, and the output of a second reader run under node. The
 * table also drives the site list check, which looks up each product's radar by its source number.
 * Wherever a product is opened, readHeader comes first, because packets, thresholds and grid
 * values are all taken from the file object after it. A helper flattens the first data packet into
 * one list of levels per radial or row, and two of the tests compare those lists. The loops over
 * the table pass over absent samples, while the other tests that open samples require theirs.
 */
#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "geo/CityTool.h"
#include "radar/NidsData.h"
#include "radar/NidsFile.h"
#include "radar/NidsInfo.h"
#include "radar/NidsRadial.h"
#include "radar/NidsRun.h"
#include "radar/NidsText.h"
#include "radar/NidsVector.h"
#include "radar/NidsWind.h"
#include "radar/StormAttr.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace VYK;

// The real products of tests/data/radar: what the collection's notes give for each
// (read from the bytes by hand), a few bins of each data packet read by hand, and every radial
// of every product the independent npm reader understands.

namespace {

// The directory is fixed when the tests are built. It is returned as a std::string so that callers
// can append "/" and a file name with +.
std::string samples() { return VYK_RADAR_SAMPLES_DIR; }

// True for directories as well as plain files, since only the success of stat counts. The tests
// rely on this to look for the samples directory and the installed node module.
bool exists(std::string const& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Turns "2015-01-02 02:11:18", taken as UTC, into seconds since 1970, here 1420164678. Text
// without all six numbers, such as the empty volume time of the row without a description block,
// gives 0.
int epoch(char const* text) {
    std::tm t{};
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec) != 6)
        return 0;
    // std::tm counts years from 1900 and months from 0, so 2015-01 has to become 115 and 0.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // timegm reads the fields as UTC. mktime would apply the time zone of the machine, and the
    // expected times would then vary from one machine to another.
    return static_cast<int>(timegm(&t));
}

// One row of expected values per sample. A zero heightFt marks a product whose position, mode,
// volume pattern and volume time are not to be checked.
struct Noted {
    char const* file;
    int code;
    // UTC text in the layout that epoch() parses, compared with the message time in the header.
    char const* messTime;
    int length;
    // Compared with the header as a number; the site list test also pads it to five digits to use
    // as a search key.
    int source;
    int blocks;
    // Degrees, north positive; longitudes are east positive, so the sites in the table have
    // negative ones.
    float lat;
    float lon;
    int heightFt; // 0: the product has no description block
    int mode;
    int vcp;
    char const* volTime;
};

// From the "Decoded by hand" notes of the sample collection.
constexpr Noted NOTED[] = {
    {"l3_p134_dvl_kbmx_20150102_0205_wmo_bz2.nids", 134, "2015-01-02 02:11:18", 38929, 320, 3, 33.172,
     -86.770, 759, 2, 221, "2015-01-02 02:05:28"},
    {"l3_p135_eet_kbmx_20150102_0205_wmo_bz2.nids", 135, "2015-01-02 02:11:18", 17402, 320, 3, 33.172,
     -86.770, 759, 2, 221, "2015-01-02 02:05:28"},
    {"l3_p141_nmd_klot_20210621_0422_wmo.nids", 141, "2021-06-21 04:27:30", 8114, 337, 5, 41.604, -88.085,
     760, 2, 212, "2021-06-21 04:22:17"},
    {"l3_p165_n0h_kbmx_20150102_0205_wmo_bz2.nids", 165, "2015-01-02 02:06:33", 29182, 320, 3, 33.172,
     -86.770, 759, 2, 221, "2015-01-02 02:05:28"},
    {"l3_p170_daa_klot_20210228_1214_wmo_bz2.nids", 170, "2021-02-28 12:18:59", 24644, 337, 3, 41.604,
     -88.085, 760, 2, 215, "2021-02-28 12:14:47"},
    {"l3_p177_hhc_klot_20210131_1106_wmo_bz2.nids", 177, "2021-01-31 11:13:11", 9350, 337, 3, 41.604, -88.085,
     760, 1, 35, "2021-01-31 11:06:30"},
    {"l3_p181_tr0_tord_20150115_0004_wmo.nids", 181, "2015-01-15 00:06:50", 17826, 3034, 3, 41.797, -87.858,
     744, 2, 80, "2015-01-15 00:04:34"},
    {"l3_p186_tzl_tord_20150115_0003_wmo_bz2.nids", 186, "2015-01-15 00:06:16", 22044, 3034, 3, 41.797,
     -87.858, 744, 2, 80, "2015-01-15 00:03:59"},
    {"l3_p19_n0r_kbmx_20150102_0205_wmo.nids", 19, "2015-01-02 02:06:04", 23350, 320, 3, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p19_n0r_kftg_20041119_2147_soh_zlib.nids", 19, "2004-11-19 21:48:19", 9824, 347, 3, 39.786, -104.545,
     5610, 2, 21, "2004-11-19 21:47:44"},
    {"l3_p27_n0v_kbmx_20150102_0205_bare_derived.nids", 27, "2015-01-02 02:06:27", 21884, 320, 3, 33.172,
     -86.770, 759, 2, 221, "2015-01-02 02:05:28"},
    {"l3_p27_n0v_kbmx_20150102_0205_wmo.nids", 27, "2015-01-02 02:06:27", 21884, 320, 3, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p27_n0v_pabc_20041117_1646_soh_zlib.nids", 27, "2004-11-17 16:46:38", 8794, 304, 3, 60.793, -161.874,
     304, 2, 21, "2004-11-17 16:46:11"},
    {"l3_p2_gsm_kbmx_20150102_0258_nxus64.nids", 2, "2015-01-02 02:58:33", 200, 320, 2, 0, 0, 0, 0, 0, ""},
    {"l3_p37_ncr_kbmx_20150102_0205_wmo.nids", 37, "2015-01-02 02:11:22", 40828, 320, 4, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p37_ncr_kjax_20121127_1413_soh_zlib.nids", 37, "2012-11-27 14:19:24", 25224, 383, 4, 30.485, -81.702,
     159, 2, 21, "2012-11-27 14:13:32"},
    {"l3_p37_ncr_tmia_20200519_1950_soh_zlib.nids", 37, "2020-05-19 19:52:54", 26564, 3029, 4, 25.758,
     -80.491, 125, 2, 80, "2020-05-19 19:50:03"},
    {"l3_p41_net_kbmx_20150102_0205_wmo.nids", 41, "2015-01-02 02:11:18", 2568, 320, 3, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p41_net_ktlx_20041123_1648_soh_zlib.nids", 41, "2004-11-23 16:53:02", 2504, 1, 3, 35.333, -97.278,
     1277, 2, 121, "2004-11-23 16:48:03"},
    {"l3_p48_nvw_kbmx_20150102_0205_wmo.nids", 48, "2015-01-02 02:11:17", 11040, 320, 4, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p48_nvw_pabc_20041117_1657_soh_zlib.nids", 48, "2004-11-17 17:03:00", 8308, 304, 4, 60.793, -161.874,
     304, 2, 21, "2004-11-17 16:57:50"},
    {"l3_p56_n0s_kbmx_20150102_0205_wmo.nids", 56, "2015-01-02 02:06:30", 19882, 320, 3, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p56_n0s_klvx_20050119_1548_soh_zlib.nids", 56, "2005-01-19 15:51:27", 14596, 397, 3, 37.975, -85.944,
     833, 1, 32, "2005-01-19 15:48:19"},
    {"l3_p57_nvl_kbmx_20150102_0205_wmo.nids", 57, "2015-01-02 02:11:17", 1838, 320, 3, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p57_nvl_klvx_20041130_1946_soh_zlib.nids", 57, "2004-11-30 19:51:49", 2134, 397, 3, 37.975, -85.944,
     833, 2, 21, "2004-11-30 19:46:31"},
    {"l3_p58_nst_kbmx_20150102_0205_wmo.nids", 58, "2015-01-02 02:11:21", 6506, 320, 5, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p58_nst_kjax_20210411_1935_wmo.nids", 58, "2021-04-11 19:38:56", 4118, 383, 5, 30.485, -81.702, 159,
     2, 212, "2021-04-11 19:35:10"},
    {"l3_p59_nhi_kbmx_20150102_0205_wmo.nids", 59, "2015-01-02 02:11:21", 6136, 320, 5, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p59_nhi_tdtw_20210418_1947_wmo.nids", 59, "2021-04-18 19:50:12", 3512, 3015, 5, 42.111, -83.515, 772,
     2, 90, "2021-04-18 19:47:58"},
    {"l3_p61_ntv_kbmx_20150102_0205_wmo_no_tvs.nids", 61, "2015-01-02 02:11:21", 2112, 320, 4, 33.172,
     -86.770, 759, 2, 221, "2015-01-02 02:05:28"},
    {"l3_p61_ntv_kilx_20210715_2213_wmo.nids", 61, "2021-07-15 22:19:15", 2928, 549, 5, 40.150, -89.337, 730,
     2, 212, "2021-07-15 22:13:19"},
    {"l3_p62_nss_kbmx_20150102_0205_wmo.nids", 62, "2015-01-02 02:11:21", 6792, 320, 3, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p62_nss_kffc_20220116_0923_wmo.nids", 62, "2022-01-16 09:29:54", 11356, 316, 3, 33.363, -84.566, 972,
     2, 215, "2022-01-16 09:23:58"},
    {"l3_p74_rcm_kbmx_20150102_0217_wmo.nids", 74, "2015-01-02 02:23:09", 2150, 320, 3, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:17:16"},
    {"l3_p74_rcm_klot_20210726_1412_wmo.nids", 74, "2021-07-26 14:23:00", 2920, 337, 3, 41.604, -88.085, 760,
     1, 35, "2021-07-26 14:12:55"},
    {"l3_p78_n1p_kbmx_20150102_0205_wmo.nids", 78, "2015-01-02 02:07:27", 10678, 320, 3, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p80_ntp_klvx_20050119_1528_soh_zlib.nids", 80, "2005-01-19 15:36:03", 8940, 397, 3, 37.975, -85.944,
     833, 1, 32, "2005-01-19 15:28:45"},
    {"l3_p81_dpa_kbmx_20150102_0205_wmo.nids", 81, "2015-01-02 02:07:27", 14524, 320, 3, 33.172, -86.770, 759,
     2, 221, "2015-01-02 02:05:28"},
    {"l3_p81_dpa_ktlx_20041123_1709_soh_zlib.nids", 81, "2004-11-23 17:10:54", 14264, 1, 3, 35.333, -97.278,
     1277, 2, 121, "2004-11-23 17:09:01"},
    {"l3_p94_n0q_kbmx_20150102_0205_wmo_bz2.nids", 94, "2015-01-02 02:06:04", 37372, 320, 3, 33.172, -86.770,
     759, 2, 221, "2015-01-02 02:05:28"},
};

// The levels of every radial or row of the first data packet, as the packet readers give them.
struct Levels {
    // Code of the packet that was current when reading began. It is set even if the packet is of a
    // kind that yields no levels.
    int packet = 0;
    // Degrees, filled for radial packets only. For rows this and width stay empty, so check before
    // indexing them with a row number.
    std::vector<float> start;
    std::vector<float> width;
    // One inner list per radial or row, with one element per bin. For radials the index matches
    // start and width.
    std::vector<std::vector<int>> levels;
};

// Needs a file whose header has been read, as it starts on the packet that is current at that
// point without calling readPacket. It uses up the radials or rows as it goes, so it can't be
// repeated on the same file object.
Levels readLevels(NidsFile& f) {
    Levels out;
    out.packet = f.getPacket().code;
    NidsRun run;
    auto runs = [&](std::vector<int>& lv) {
        // Undoes the run-length coding: a run of 3 bins at level 5 appends 5, 5, 5, and a run of
        // no bins appends nothing. Any result other than 1 ends the row.
        while (f.readRun(run) == 1)
            for (int k = 0; k < run.run; k++)
                lv.push_back(run.level);
    };
    if (f.isPacketRadial()) {
        NidsRadial r;
        while (f.readRadial(r) == 1) {
            out.start.push_back(r.start);
            out.width.push_back(r.delta);
            // The entry is added before its runs are read, so a radial without runs still takes
            // its place and the three lists stay aligned.
            out.levels.emplace_back();
            runs(out.levels.back());
        }
    } else if (f.isPacketRastor() || f.isPacketDpa()) {
        // readRastor only steps to the next row; the bins come from the readRun calls that follow.
        // Rows have no angle, so only levels grows.
        while (f.readRastor() == 1) {
            out.levels.emplace_back();
            runs(out.levels.back());
        }
    }
    // For a packet that is neither radial nor row based the lists come back empty, which callers
    // notice by their size.
    return out;
}

} // namespace

TEST(NidsSample, EveryProductReadsAsNoted) {
    // Without this check a missing directory would show up only as a low count at the end, with
    // every row skipped.
    ASSERT_TRUE(exists(samples())) << samples();
    int read = 0;
    for (Noted const& n : NOTED) {
        std::string path = samples() + "/" + n.file;
        if (!exists(path))
            continue;
        SCOPED_TRACE(n.file);
        NidsFile f(path.c_str());
        NidsInfo info;
        ASSERT_EQ(f.readHeader(info), 1);
        EXPECT_EQ(f.getCode(), n.code);
        EXPECT_EQ(f.getMessTime(), epoch(n.messTime));
        EXPECT_EQ(f.getMessLength(), n.length);
        EXPECT_EQ(f.getSource(), n.source);
        EXPECT_EQ(f.getNumBlocks(), n.blocks);
        // The row with height 0 has placeholder zeros and an empty time in the fields below, so
        // comparing them would be meaningless.
        if (n.heightFt) {
            // The notes give three decimals, so half a unit of the last one is the allowed
            // difference.
            EXPECT_NEAR(info.lat, n.lat, 0.0005);
            EXPECT_NEAR(info.lon, n.lon, 0.0005);
            // Heights are noted in feet while info holds metres: 759 ft is 231.34 m.
            EXPECT_NEAR(info.alt, n.heightFt * 0.3048, 0.01);
            EXPECT_EQ(info.mode, n.mode);
            EXPECT_EQ(info.vcp, n.vcp);
            EXPECT_EQ(info.date.getSeconds(), epoch(n.volTime));
        }
        NidsData d;
        // Success is expected for every row, including code 48, whose packets are vectors, texts
        // and wind barbs.
        EXPECT_EQ(f.readData(d), 1);
        read++;
    }
    // The table has 40 rows, so at most two samples may be absent before the test fails.
    EXPECT_GE(read, 38);
}

// A few bins of each kind of data packet, read by hand from the bytes: the radial (or row)
// index, its start angle in tenths (-1 for rows), the bin (or column) and its level.
TEST(NidsSample, BinsReadByHand) {
    ASSERT_TRUE(exists(samples())) << samples();
    struct Bin {
        char const* file;
        // Counts from 0 in file order. It is not an azimuth: radial 180 of the first product
        // starts at 140.0 degrees.
        int index;
        // Whole tenths keep the table in integers: 1771 stands for 177.1 degrees.
        int startTenths;
        int bin;
        int level;
    } bins[] = {
        {"l3_p19_n0r_kbmx_20150102_0205_wmo.nids", 0, 3200, 5, 5},
        {"l3_p19_n0r_kbmx_20150102_0205_wmo.nids", 180, 1400, 76, 3},
        {"l3_p19_n0r_kftg_20041119_2147_soh_zlib.nids", 183, 1771, 5, 5},
        {"l3_p27_n0v_kbmx_20150102_0205_bare_derived.nids", 180, 1490, 5, 13},
        {"l3_p27_n0v_pabc_20041117_1646_soh_zlib.nids", 0, 2847, 5, 8},
        {"l3_p56_n0s_klvx_20050119_1548_soh_zlib.nids", 183, 1751, 5, 8},
        {"l3_p181_tr0_tord_20150115_0004_wmo.nids", 1, 197, 5, 0},
        {"l3_p94_n0q_kbmx_20150102_0205_wmo_bz2.nids", 1, 3210, 153, 78},
        {"l3_p94_n0q_kbmx_20150102_0205_wmo_bz2.nids", 180, 1400, 153, 114},
        {"l3_p134_dvl_kbmx_20150102_0205_wmo_bz2.nids", 180, 1800, 5, 28},
        {"l3_p135_eet_kbmx_20150102_0205_wmo_bz2.nids", 1, 10, 115, 16},
        {"l3_p186_tzl_tord_20150115_0003_wmo_bz2.nids", 1, 3577, 0, 124},
        {"l3_p186_tzl_tord_20150115_0003_wmo_bz2.nids", 180, 1767, 5, 51},
        {"l3_p37_ncr_kbmx_20150102_0205_wmo.nids", 116, -1, 154, 2},
        {"l3_p37_ncr_kbmx_20150102_0205_wmo.nids", 232, -1, 309, 6},
        {"l3_p37_ncr_kjax_20121127_1413_soh_zlib.nids", 116, -1, 154, 5},
        {"l3_p37_ncr_tmia_20200519_1950_soh_zlib.nids", 232, -1, 309, 3},
        {"l3_p41_net_kbmx_20150102_0205_wmo.nids", 58, -1, 77, 5},
        {"l3_p41_net_ktlx_20041123_1648_soh_zlib.nids", 29, -1, 38, 2},
        {"l3_p57_nvl_klvx_20041130_1946_soh_zlib.nids", 87, -1, 77, 1},
        {"l3_p81_dpa_kbmx_20150102_0205_wmo.nids", 90, -1, 30, 74},
        {"l3_p81_dpa_kbmx_20150102_0205_wmo.nids", 65, -1, 100, 17},
        {"l3_p81_dpa_ktlx_20041123_1709_soh_zlib.nids", 90, -1, 100, 135},
    };
    for (Bin const& b : bins) {
        SCOPED_TRACE(testing::Message() << b.file << " " << b.index << " " << b.bin);
        NidsFile f((samples() + "/" + b.file).c_str());
        NidsInfo info;
        ASSERT_EQ(f.readHeader(info), 1);
        Levels lv = readLevels(f);
        // An assertion rather than an expectation, because the indexing below would run past the
        // list if the radial were missing. The bin check further down does the same for the inner
        // list.
        ASSERT_LT(b.index, static_cast<int>(lv.levels.size()));
        // Row packets leave lv.start empty, so it may be indexed only where the table gives an
        // angle.
        if (b.startTenths >= 0) {
            EXPECT_NEAR(lv.start[b.index] * 10, b.startTenths, 0.01);
        }
        ASSERT_LT(b.bin, static_cast<int>(lv.levels[b.index].size()));
        EXPECT_EQ(lv.levels[b.index][b.bin], b.level);
    }

    // The values: a 16-level reflectivity bin is its level's dBZ, a digital one 0.5 dBZ steps
    // from -32 at byte 2 (bytes 0 and 1 are below threshold and range folded).
    NidsFile f((samples() + "/l3_p94_n0q_kbmx_20150102_0205_wmo_bz2.nids").c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    EXPECT_FLOAT_EQ(info.thres[0], -32);
    EXPECT_FLOAT_EQ(info.thres[1], 0.5f);
    NidsData d;
    f.readData(d);
    // The same bin as radial 180, bin 153 in the table, now looked up by azimuth in the grid:
    // level 114 gives 112 * 0.5 - 32 = 24 dBZ.
    EXPECT_FLOAT_EQ(d.getValue(140, 153), (114 - 2) * 0.5f - 32); // the radial at 140.0 degrees
    // The lowest code, byte 2, is the product's minimum, not a value two increments above it.
    EXPECT_FLOAT_EQ(f.getPacket().levelValue[2], -32);
    // One increment above the minimum: -32 + 0.5.
    EXPECT_FLOAT_EQ(f.getPacket().levelValue[3], -31.5f);
    NidsFile g((samples() + "/l3_p19_n0r_kbmx_20150102_0205_wmo.nids").c_str());
    ASSERT_EQ(g.readHeader(info), 1);
    // The grid object from the digital product is used again, so this also shows that a second
    // readData replaces the values found at azimuth 140.
    g.readData(d);
    EXPECT_FLOAT_EQ(d.getValue(140, 76), 15); // level 3
}

namespace {

// Returns what the command writes to standard output. The exit status is ignored, and a command
// that can't be started looks the same as one that prints nothing: both give an empty string.
std::string run(std::string const& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[65536];
    size_t n;
    // Appends by the count fread returns, not as a C string, so the pieces join correctly wherever
    // a read happens to end. A count of 0 means end of output or an error.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    // Closes the pipe and waits for the command to finish, so no child process is left over.
    pclose(p);
    return out;
}

} // namespace

// Header, description and every radial (start, width, levels) agree with the npm reader for
// each product it reads.
TEST(NidsSample, AgreesWithTheNpmReader) {
    ASSERT_TRUE(exists(samples())) << samples();
    std::string ref = std::string(VYK_SOURCE_TESTS_DIR) + "/reference";
    // The reference is optional, so the test is skipped when the module or node is absent. If the
    // shell can't find node its message is discarded, and the empty output tells.
    if (!exists(ref + "/node_modules/nexrad-level-3-data") || run("node --version 2>/dev/null").empty())
        GTEST_SKIP() << "the npm reference is not installed (scripts/install-deps --test)";
    int compared = 0, radials = 0;
    for (Noted const& n : NOTED) {
        std::string path = samples() + "/" + n.file;
        if (!exists(path))
            continue;
        // The cd lets node find dump.js by its bare name. It also means the sample path must be
        // absolute, since a relative one would be looked up from the reference directory.
        std::string text = run("cd '" + ref + "' && node dump.js '" + path + "' 2>/dev/null");
        // No output, or output starting with E, marks a product the reference doesn't provide, and
        // the row is passed over. Accepted output consists of lines whose first word is H, D, P or
        // R.
        if (text.empty() || text[0] == 'E')
            continue;
        SCOPED_TRACE(n.file);
        NidsFile f(path.c_str());
        NidsInfo info;
        ASSERT_EQ(f.readHeader(info), 1);
        Levels lv = readLevels(f);
        std::istringstream lines(text);
        std::string line;
        // Index of the next R line, which pairs the radials of both readers by their order in the
        // file.
        size_t radial = 0;
        while (std::getline(lines, line)) {
            std::istringstream in(line);
            std::string kind;
            in >> kind;
            if (kind == "H") {
                int code, day, seconds, length, source, blocks;
                in >> code >> day >> seconds >> length >> source >> blocks;
                EXPECT_EQ(f.getCode(), code);
                // Dates are day numbers with 1 January 1970 as day 1, hence the subtraction. Day
                // 16438 with 7878 seconds gives 16437 * 86400 + 7878 = 1420164678, which is
                // 2015-01-02 02:11:18.
                EXPECT_EQ(f.getMessTime(), (day - 1) * 86400 + seconds);
                EXPECT_EQ(f.getMessLength(), length);
                EXPECT_EQ(f.getSource(), source);
                EXPECT_EQ(f.getNumBlocks(), blocks);
            } else if (kind == "D") {
                float lat, lon, heightFt;
                int mode, vcp, day, seconds;
                in >> lat >> lon >> heightFt >> mode >> vcp >> day >> seconds;
                EXPECT_NEAR(info.lat, lat, 1e-4);
                EXPECT_NEAR(info.lon, lon, 1e-4);
                EXPECT_NEAR(info.alt, heightFt * 0.3048f, 0.01);
                EXPECT_EQ(info.mode, mode);
                EXPECT_EQ(info.vcp, vcp);
                EXPECT_EQ(info.date.getSeconds(), (day - 1) * 86400 + seconds);
            } else if (kind == "P") {
                std::string hex;
                int count, bins;
                in >> hex >> count >> bins;
                // The count is held against start, not levels, since start is filled for radial
                // packets alone.
                EXPECT_EQ(static_cast<int>(lv.start.size()), count);
                EXPECT_EQ(f.getPacket().numBins, bins);
                // The packet code is printed in hexadecimal, so "10" has to be read as 16 before
                // the comparison.
                EXPECT_EQ(std::stoi(hex, nullptr, 16), lv.packet);
            } else if (kind == "R") {
                // Stops the test if the reference lists more radials than were read here, as the
                // lines below index both lists with this number.
                ASSERT_LT(radial, lv.start.size());
                float start, width;
                in >> start >> width;
                // Slightly more than half a tenth of a degree, so an angle rounded to tenths on
                // one side still matches; the extra 0.001 absorbs float rounding.
                EXPECT_NEAR(lv.start[radial], start, 0.051) << "radial " << radial;
                EXPECT_NEAR(lv.width[radial], width, 0.051) << "radial " << radial;
                std::vector<int> const& ours = lv.levels[radial];
                int level, k = 0, differ = 0;
                // Reads levels to the end of the line and only counts mismatches, so a bad radial
                // is reported once and not bin by bin.
                while (in >> level) {
                    // The size is tested first, so a bin that is absent on this side counts as a
                    // difference and is never read.
                    if (k >= static_cast<int>(ours.size()) || ours[k] != level)
                        differ++;
                    k++;
                }
                EXPECT_EQ(differ, 0) << "radial " << radial;
                radial++;
                radials++;
            }
        }
        // Catches the opposite case, in which radials were read here that the reference did not
        // list.
        EXPECT_EQ(radial, lv.start.size());
        compared++;
    }
    // Lower limits keep the test from passing when nearly every product was passed over.
    EXPECT_GE(compared, 8);
    EXPECT_GT(radials, 1500);
}

// The radar site list: found by identifier and by the product's source id, with the radar
// coded message number and the position and height the products carry.
TEST(NidsSample, RadarSitesMatchTheirProducts) {
    std::string file = std::string(VYK_DATA_DIR) + "/rad.cty";
    CityFile list;
    ASSERT_EQ(list.open(file.c_str(), 0), 1);
    CityData c;
    int sites = 0;
    while (list.read(c)) {
        EXPECT_EQ(std::string(c.id).size(), 3u) << c.id;
        // The source id where a product gave one; none for the other sites.
        EXPECT_TRUE(std::string(c.wmo).empty() || std::string(c.wmo).size() == 5u) << c.id;
        sites++;
    }
    EXPECT_GE(sites, 12);
    // Set through a static call and not on an object, so it stays in force beyond this scope. The
    // searches below give only the bare file name.
    Vyk::setDatabasePath(VYK_DATA_DIR);
    ASSERT_EQ(CityTool::search("rad.cty", "BMX", c), 1);
    // The same number in two forms: five characters with leading zeros here, a plain integer in
    // num.
    EXPECT_STREQ(c.wmo, "00320");
    EXPECT_EQ(c.num, 320);
    // One search call takes either kind of key: the letters above, the padded source number here.
    // The result overwrites c.
    ASSERT_EQ(CityTool::search("rad.cty", "03034", c), 1);
    EXPECT_STREQ(c.id, "ORD");
    EXPECT_EQ(c.num, 0); // a terminal radar sends no coded messages
    if (exists(samples())) {
        for (Noted const& n : NOTED) {
            // Skips rows without a position to compare and numbers that would need more than the
            // four digits allowed for here.
            if (!n.heightFt || n.source > 9999 || !exists(samples() + "/" + n.file))
                continue;
            SCOPED_TRACE(n.file);
            char key[8];
            // 320 becomes "00320", the form the list stores. Five digits and the terminator fit in
            // the eight bytes.
            std::snprintf(key, sizeof key, "%05d", n.source);
            ASSERT_EQ(CityTool::search("rad.cty", key, c), 1);
            EXPECT_NEAR(c.lat, n.lat, 0.0005);
            EXPECT_NEAR(c.lon, n.lon, 0.0005);
            // Wider than the 0.01 m used for the header, which leaves room for whole metres in the
            // list: 231 passes for 231.34.
            EXPECT_NEAR(c.elev, n.heightFt * 0.3048, 0.5);
        }
    }
    Vyk::setDatabasePath(nullptr);
}

// The storm attribute pages of a composite reflectivity product: the graphic block's pages of
// text packets, each line decoded by the table's heading. The page lines begin with a blank
// that the table's columns do not count.
TEST(NidsSample, StormAttributePages) {
    std::string path = samples() + "/l3_p37_ncr_tmia_20200519_1950_soh_zlib.nids";
    ASSERT_TRUE(exists(path)) << path;
    NidsFile f(path.c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    EXPECT_EQ(f.graphic(), 0); // the symbology packets come first
    // The file still stands at the symbology, so the graphic block can be opened only after this
    // jump.
    f.gotoGraphic();
    ASSERT_EQ(f.graphic(), 1);
    // Declared outside the loops so that one object sees the lines in order, headings before the
    // rows they describe. Each accepted line is copied into the list.
    StormAttr storm;
    std::vector<StormAttr> storms;
    int pages = 0;
    // graphicLayer returns the page number, and 0 or less after the last page. The counter goes up
    // after the body, so inside the loop the current page is pages + 1.
    for (int page; (page = f.graphicLayer()) > 0; pages++) {
        EXPECT_EQ(page, pages + 1);
        while (f.readPacket() > 0) {
            if (!f.isPacketText()) {
                // A packet that isn't text still has to be passed over, or the next readPacket
                // would start inside its data.
                f.skipVector();
                continue;
            }
            NidsText t;
            ASSERT_EQ(f.readText(t), 1);
            // The + 1 drops the leading blank so the columns line up. Lines that don't decode, are
            // of another type or have no angle are left out, so only storms with a position are
            // collected.
            if (storm.decode(t.text + 1) && storm.type == 2 && storm.ang != Const::MISS)
                storms.push_back(storm);
        }
    }
    EXPECT_EQ(pages, 6);
    // Must hold before the first two entries are used below.
    ASSERT_GE(storms.size(), 4u);
    StormAttr const& w8 = storms[0];
    EXPECT_STREQ(w8.id, "W8");
    EXPECT_FLOAT_EQ(w8.ang, 178);
    EXPECT_FLOAT_EQ(w8.rad, 23);
    EXPECT_EQ(w8.tvs, 10);
    EXPECT_EQ(w8.meso, 0);
    EXPECT_EQ(w8.shail, 0);
    EXPECT_EQ(w8.hail, 30);
    EXPECT_FLOAT_EQ(w8.hsize, 0.25f);
    EXPECT_FLOAT_EQ(w8.vil, 26);
    EXPECT_FLOAT_EQ(w8.dbzm, 56);
    EXPECT_FLOAT_EQ(w8.dbzht, 4.9f);
    EXPECT_FLOAT_EQ(w8.tops, 21.8f);
    EXPECT_FLOAT_EQ(w8.dir, 263);
    EXPECT_FLOAT_EQ(w8.spd, 13);
    EXPECT_STREQ(storms[1].id, "O0"); // "***" severe hail: not a number, left 0
    EXPECT_EQ(storms[1].hail, 0);
}

// The wind profile's symbology: vectors, texts and wind barbs, counted and the first barb
// read by hand from the bytes.
TEST(NidsSample, WindProfilePackets) {
    std::string path = samples() + "/l3_p48_nvw_kbmx_20150102_0205_wmo.nids";
    ASSERT_TRUE(exists(path)) << path;
    NidsFile f(path.c_str());
    NidsInfo info;
    ASSERT_EQ(f.readHeader(info), 1);
    EXPECT_EQ(info.type, 10);
    EXPECT_EQ(f.getDomainVal().proj, 20);
    EXPECT_EQ(info.nx, 512);
    int vectors = 0, texts = 0, winds = 0;
    NidsWind first;
    std::string firstText;
    // readHeader has already made the first packet current and put its code in info.type, so the
    // loop starts there; calling readPacket first would lose that packet. Each branch has to use
    // up its packet before the next one is read.
    for (int code = info.type; code > 0; code = f.readPacket()) {
        if (f.isPacketVector()) {
            NidsVector v;
            // One packet can hold several vectors, so this counts vectors, not packets. Barbs are
            // counted the same way, while a text packet adds one.
            while (f.readVector(v) == 1)
                vectors++;
        } else if (f.isPacketText()) {
            NidsText t;
            f.readText(t);
            // The count is compared before it goes up, so only the first text is kept; the first
            // barb is picked out the same way.
            if (texts++ == 0)
                firstText = t.text;
        } else if (f.isPacketWindbarb()) {
            NidsWind w;
            while (f.readWind(w) == 1)
                if (winds++ == 0)
                    first = w;
        } else {
            // An unexpected kind fails the test without ending it: the packet is skipped and the
            // counts continue.
            ADD_FAILURE() << "packet " << code;
            f.skipVector();
        }
    }
    EXPECT_EQ(vectors, 47);
    EXPECT_EQ(texts, 89);
    EXPECT_EQ(winds, 284);
    EXPECT_EQ(firstText, "TIME");
    // The barb carries the threshold value of its level, not the level number; for the first barb
    // that is level 2.
    EXPECT_FLOAT_EQ(first.value, f.getThres(2));
    EXPECT_FLOAT_EQ(first.x, 474);
    EXPECT_FLOAT_EQ(first.y, 455);
    EXPECT_FLOAT_EQ(first.dir, 65);
    EXPECT_FLOAT_EQ(first.spd, 11);
}
