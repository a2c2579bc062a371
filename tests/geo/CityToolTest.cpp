/*
 * Tests the station helpers that work without a hash table: conversion between WMO numbers and
 * identifiers, attribute filters, searches by key, and the choice of the station file. The first
 * two run on literals and on records built here, while the searches need the installed station
 * files. The last tests check the content of those files, so an edit to the station data can fail
 * them with no change in the code.
 */
#include "geo/CityTool.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "geo/EarthPoint.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

// Builds a record for the filter cases. The number is not set and keeps the 0 of a new record.
CityData station(char const* id, char const* name, char const* st, char const* cn, int prior, float lat,
                 float lon, float elev, char const* wmo) {
    CityData c;
    std::snprintf(c.id, sizeof c.id, "%s", id);
    std::snprintf(c.name, sizeof c.name, "%s", name);
    std::snprintf(c.st, sizeof c.st, "%s", st);
    std::snprintf(c.cn, sizeof c.cn, "%s", cn);
    c.prior = prior;
    c.lat = lat;
    c.lon = lon;
    c.elev = elev;
    std::snprintf(c.wmo, sizeof c.wmo, "%s", wmo);
    return c;
}

class ShippedStations : public vyktest::InstalledData {};

} // namespace

TEST(CityTool, ConvertsWmoNumbersAndIdentifiers) {
    struct Case {
        char const* wmo;
        char const* id;
    } const cases[] = {
        {"72494", "K2494"}, {"03772", "EG772"}, {"31960", "X1960"}, {"51953", "Z1953"}, {"61012", "DR012"},
        {"40400", "OE400"}, {"41100", "OE100"}, {"94120", "Y4120"}, {"91700", "N1700"}, {"47671", "RJ671"},
        {"44292", "ZM292"}, {"25551", "U5551"}, {"74560", "K4560"}, {"71624", "CY624"},
    };
    for (Case const& c : cases) {
        char id[CityData::ID_SIZE] = "";
        char wmo[CityData::WMO_SIZE] = "";
        EXPECT_EQ(CityTool::toId(c.wmo, id), 1);
        EXPECT_STREQ(id, c.id) << c.wmo;
        EXPECT_EQ(CityTool::toWmo(c.id, wmo), 1) << c.id;
        EXPECT_STREQ(wmo, c.wmo) << c.id;
    }
    // Numbers outside every block keep their digits.
    char id[CityData::ID_SIZE] = "";
    CityTool::toId("05000", id);
    EXPECT_STREQ(id, "05000");
    CityTool::toId("99999", id);
    EXPECT_STREQ(id, "99999");
    // Text without a number counts as zero and is written with five digits.
    CityTool::toId("garbage", id);
    EXPECT_STREQ(id, "00000");

    struct Back {
        char const* id;
        char const* wmo; // null: not an identifier formed from a WMO number
    } const backs[] = {
        {"Q1234", "00234"}, // an unknown prefix keeps the last three digits
        {"UA123", "00123"}, // a letter after U belongs to a two-character prefix
        {"OE300", "41300"}, {"KORD", nullptr},   {"KORD1", nullptr}, {"12345", nullptr},
        {"k2494", nullptr}, {"K24945", nullptr}, {"", nullptr},
    };
    for (Back const& b : backs) {
        char wmo[CityData::WMO_SIZE] = "";
        EXPECT_EQ(CityTool::toWmo(b.id, wmo), b.wmo ? 1 : 0) << b.id;
        // After a refusal only the return value is checked, not what the buffer holds.
        if (b.wmo) {
            EXPECT_STREQ(wmo, b.wmo) << b.id;
        }
    }
    char wmo[CityData::WMO_SIZE];
    EXPECT_EQ(CityTool::toWmo(nullptr, wmo), 0);
}

TEST(CityTool, FiltersStationsByTheirAttributes) {
    CityData const peoria = station("KPIA", "PEORIA", "IL", "US", 2, 40.664f, -89.693f, 201, "72532");
    CityData const ohare = station("KORD", "CHICAGO/O'HARE", "IL", "US", 0, 41.979f, -87.905f, 205, "72530");
    CityData const nyc = station("KNYC", "NEW_YORK/CENTRAL_PK", "NY", "US", 4, 40.779f, -73.969f, MISS, "");
    CityData const paris = station("LFPG", "PARIS/CDG", "--", "FR", 0, 49.01f, 2.548f, 119, "07157");
    // The expected value is the position, from 0, of the first comma-separated filter that
    // matches, or -1 for none. Conditions joined by colons must all hold.
    struct Case {
        char const* filters;
        CityData const* c;
        int expected;
    } const cases[] = {
        {"ST=IL:P<3,72530", &peoria, 0},
        {"ST=IL:P<1,72530", &ohare, 0},
        {"ST=IL:P<1,72530", &peoria, -1},
        {"ST=NY:P<3,72530", &ohare, 1},
        {"st=il:p>2", &peoria, 0},
        {"P=4", &nyc, 0},
        {"P=4", &peoria, -1},
        {"CN=FR", &paris, 0},
        {"RE=fr:Lat>49:Lat<49.1:Lon>2:Lon<3", &paris, 0},
        {"Name=CHICAGO", &ohare, 0},
        {"Name=chicago", &ohare, -1},
        {"Elev>200:Elev<202", &peoria, 0},
        {"Elev<1000", &nyc, -1}, // an unknown elevation is not below anything
        {"Ra<100:42:-88", &ohare, 0},
        {"Ra<100:42:-88", &peoria, -1},
        {"Ra<100:42", &ohare, -1},
        {"Ra<100:42:-88:ST=IL", &ohare, 0},
        {"Ra<100:42:-88:ST=NY", &ohare, -1},
        {"ST=IL:Bogus=1", &ohare, -1},
        {"kord", &ohare, 0},  // the identifier
        {"07157", &paris, 0}, // the WMO number
        {"paris", &paris, 0}, // the beginning of the name, more than 4 characters
        {"PARI", &paris, -1},
        {"X,,NEW_Y", &nyc, 2},
        {"", &nyc, -1},
    };
    for (Case const& c : cases) {
        Strings filters(c.filters, ',');
        EXPECT_EQ(CityTool::compareData(filters, *c.c), c.expected) << c.filters << " / " << c.c->id;
    }
}

TEST_F(ShippedStations, SearchesAndLocatesStations) {
    CityData c;
    // A null file name selects the default station file. Unlike the keys of the hash table, these
    // are matched without regard to case, and a station name works as well.
    for (char const* key : {"KORD", "kord", "72530", "chicago/o'hare"}) {
        EXPECT_EQ(CityTool::search(nullptr, key, c), 1) << key;
        EXPECT_STREQ(c.id, "KORD") << key;
    }
    EXPECT_FLOAT_EQ(c.lat, 41.979f);
    EXPECT_FLOAT_EQ(c.lon, -87.905f);
    EXPECT_EQ(CityTool::search("upa.cty", "72558", c), 1);
    EXPECT_STREQ(c.id, "OAX");
    EXPECT_EQ(CityTool::search(nullptr, "NOSUCH", c), 0);
    EXPECT_EQ(CityTool::search(nullptr, "", c), 0) << "stations without a WMO number are not found by ''";
    EXPECT_EQ(CityTool::search("none", "KORD", c), 0);
    EXPECT_EQ(CityTool::search("missing.cty", "KORD", c), 0);

    EarthPoint loc;
    EXPECT_EQ(CityTool::locate("sao.cty", "KDEN", loc), 1);
    EXPECT_FLOAT_EQ(loc.lat, 39.856f);
    EXPECT_FLOAT_EQ(loc.elev, 1656);
    EXPECT_EQ(CityTool::locate("sao.cty", "NOSUCH", loc), 0);
    // A failed lookup overwrites the point, so the position of KDEN from the call before cannot be
    // mistaken for an answer.
    EXPECT_EQ(loc.lat, MISS);
    EXPECT_EQ(loc.elev, MISS);

    String path;
    // The resource supplies the file when no name is passed, and the bare name is completed with
    // the data directory. The word none, in either case, means no file and gives 0.
    Vyk::resrc.set("city_file", "upa.cty");
    EXPECT_EQ(CityTool::getFilename(nullptr, path), 1);
    EXPECT_EQ(std::string(path.get()), std::string(VYK_DATA_DIR) + "/upa.cty");
    EXPECT_EQ(CityTool::getFilename("NONE", path), 0);
}

// The shipped files must hold what the decoders and plots rely on: readable lines, sane
// positions, one line per identifier and WMO number.
TEST_F(ShippedStations, ShippedFilesAreSound) {
    for (char const* file : {"sao.cty", "upa.cty", "mos.cty"}) {
        CityFile f(file);
        ASSERT_TRUE(f.isOpen()) << file;
        CityData c;
        // Each entry has a blank on both sides, so a search finds whole entries only: " ORD " is
        // not found inside " KORD ".
        std::string ids = " ", wmos = " ";
        int n = 0;
        while (f.read(c)) {
            n++;
            EXPECT_TRUE(c.lat >= -90 && c.lat <= 90 && c.lon >= -180 && c.lon <= 180) << c.id;
            // From the Dead Sea shore to the sounding sites of the Tibetan plateau.
            EXPECT_TRUE(c.elev == MISS || (c.elev > -450 && c.elev < 5000)) << c.id;
            EXPECT_TRUE(c.prior >= 0 && c.prior <= 9) << c.id;
            EXPECT_EQ(ids.find(std::string(" ") + c.id + " "), std::string::npos) << "twice: " << c.id;
            ids += std::string(c.id) + " ";
            // Many stations may lack a WMO number, so empty ones are left out of the check for
            // duplicates.
            if (c.wmo[0]) {
                EXPECT_EQ(std::string(c.wmo).size(), 5u) << c.id;
                EXPECT_EQ(wmos.find(std::string(" ") + c.wmo + " "), std::string::npos) << "twice: " << c.wmo;
                wmos += std::string(c.wmo) + " ";
            }
        }
        // Without a lower limit, a file that yields no stations would pass all the checks in the
        // loop.
        EXPECT_GT(n, 100) << file;
    }
    CityData c;
    ASSERT_EQ(CityTool::search("sao.cty", "KCOU", c), 1);
    EXPECT_EQ(c.prior, 3) << "written *3";
    ASSERT_EQ(CityTool::search("sao.cty", "KNYC", c), 1);
    EXPECT_EQ(c.elev, MISS) << "written 9999";
    EXPECT_STREQ(c.wmo, "") << "written 99999";
}

// The upper-air list holds the world's radiosonde sites: those of every region a NOAAPORT hour
// brings, found by WMO number, with the hand-kept North American identifiers where they exist.
TEST_F(ShippedStations, UpperAirListCoversTheWorld) {
    // The number is the search key and the other fields are compared with the station found.
    struct Site {
        char const* wmo;
        char const* id;
        char const* country;
        float lat, lon;
    } const sites[] = {
        {"70273", "ANC", "US", 61.16f, -150.0f},     // Alaska, hand-kept
        {"70414", "PA414", "US", 52.717f, 174.1f},   // Shemya, Aleutians
        {"91938", "NT938", "PF", -17.55f, -149.62f}, // Tahiti
        {"76612", "MM612", "MX", 20.7f, -103.383f},  // Guadalajara
        {"78954", "TL954", "BB", 13.07f, -59.48f},   // Barbados
        {"82022", "SB022", "BR", 2.833f, -60.7f},    // Boa Vista
        {"89564", "89564", "AQ", -67.602f, 62.875f}, // Mawson
        {"72558", "OAX", "US", 41.32f, -96.37f},     // Omaha, which tests rely on
    };
    for (Site const& s : sites) {
        CityData c;
        // Stops at the first missing site, since the checks below would otherwise read an empty
        // record.
        ASSERT_EQ(CityTool::search("upa.cty", s.wmo, c), 1) << s.wmo;
        EXPECT_STREQ(c.id, s.id) << s.wmo;
        EXPECT_STREQ(c.cn, s.country) << s.wmo;
        // A tenth of a degree leaves room for small corrections of the positions in the list.
        EXPECT_NEAR(c.lat, s.lat, 0.1f) << s.wmo;
        EXPECT_NEAR(c.lon, s.lon, 0.1f) << s.wmo;
    }
}
