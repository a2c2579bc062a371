#include "RunProgram.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using vyktest::Result;
using vyktest::runProgram;

namespace {

class SolartimesProgram : public testing::Test {
protected:
    Result solartimes(std::vector<std::string> args) {
        std::vector<std::string> all = {"-fp", VYK_DATA_DIR};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(VYK_SOLARTIMES, all, {}, dir);
    }
    // The time printed after a label, as hours.
    static double timeAfter(std::string const& out, std::string const& label) {
        size_t at = out.find(label);
        int h = -1, m = 0, s = 0;
        if (at != std::string::npos)
            std::sscanf(out.c_str() + at + label.size(), "%d:%d:%d", &h, &m, &s);
        return h + m / 60.0 + s / 3600.0;
    }
    static int countLines(std::string const& s) {
        int n = 0;
        for (char c : s)
            n += c == '\n';
        return n;
    }
    vyktest::TempDir dir;
};

} // namespace

// Boulder at the summer solstice with United States daylight time: every event, in local
// daylight time (sunrise about 05:32, sunset about 20:31).
TEST_F(SolartimesProgram, DayListInDaylightTime) {
    Result r = solartimes({"40.0,-105.0,-7U", "2024/06/21"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("SUNRISE/SET CALCULATION"), std::string::npos);
    EXPECT_NE(r.out.find("IsDaylight: 1"), std::string::npos);
    EXPECT_NEAR(timeAfter(r.out, "Sunrise:   "), 5 + 32 / 60.0, 3 / 60.0);
    EXPECT_NEAR(timeAfter(r.out, "Sunset:    "), 20 + 31 / 60.0, 3 / 60.0);
    for (char const* label : {"Ast Dawn:  ", "Nau Dawn:  ", "Dawn:      ", "Dusk:      ", "Nau Dusk:  ",
                              "Ast Dusk:  ", "Sol Noon:  ", "Daylength: ", "Twilight:  "})
        EXPECT_NE(r.out.find(label), std::string::npos) << label;

    Result two = solartimes({"-parameter", "riseset,hm,h:m", "40.0,-105.0,-7U", "2024/06/21"});
    EXPECT_NE(two.out.find("Sunrise:   05:3"), std::string::npos) << two.out;
    EXPECT_EQ(two.out.find("Dawn"), std::string::npos);
    EXPECT_EQ(two.out.find("Sunset:    20:3"), two.out.find("Sunset:    ")) << two.out;
    EXPECT_EQ(two.out.substr(two.out.find("Sunset:    ") + 16, 1), "\n");
}

TEST_F(SolartimesProgram, JsonParsesAndHasNoBanner) {
    Result r = solartimes({"-output", "json", "40.0,-105.0,-7U", "2024/06/21"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("SUNRISE/SET"), std::string::npos);
    std::string file = dir.file("day.json");
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(r.out.c_str(), f);
    std::fclose(f);
    std::string cmd = "/usr/bin/python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); "
                      "sys.exit(0 if d['sunrise'].startswith('05:3') and d['is daylight'] == 1 and "
                      "len(d) == 19 else 3)\" " +
                      file;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << r.out;
}

// Zone 15 is 5.5 hours: the times are those of zone 5 half an hour later, to the second, so
// the dates given to the sun are in the right place (a high latitude at the equinox moves
// sunrise by minutes a day).
TEST_F(SolartimesProgram, HalfHourZoneIsItsNumericOffset) {
    Result half = solartimes({"60,77.2,15", "2024/03/20"});
    Result whole = solartimes({"60,77.2,5", "2024/03/20"});
    EXPECT_EQ(half.status, 0);
    EXPECT_NEAR(timeAfter(half.out, "Sunrise:   ") - timeAfter(whole.out, "Sunrise:   "), 0.5, 2 / 3600.0);
    EXPECT_NEAR(timeAfter(half.out, "Sunset:    ") - timeAfter(whole.out, "Sunset:    "), 0.5, 2 / 3600.0);
    // A zone with its fraction is the same zone.
    Result fraction = solartimes({"60,77.2,5.5", "2024/03/20"});
    EXPECT_EQ(fraction.status, 0) << fraction.err;
    EXPECT_EQ(timeAfter(fraction.out, "Sunrise:   "), timeAfter(half.out, "Sunrise:   "));
    EXPECT_NE(fraction.out.find("Zone: 5.5 "), std::string::npos);
    // A location without a zone takes whole hours from its longitude.
    EXPECT_NE(solartimes({"40,-105", "2024/01/10"}).out.find("Zone: -7 "), std::string::npos);
}

TEST_F(SolartimesProgram, PolarDayAndNight) {
    Result day = solartimes({"70,20,1E", "2024/06/21"});
    EXPECT_NE(day.out.find("Sunrise:      UP   \n"), std::string::npos) << day.out;
    EXPECT_NE(day.out.find("Daylength: 24:00:00\n"), std::string::npos) << day.out;
    Result night = solartimes({"70,20,1E", "2024/12/21"});
    EXPECT_NE(night.out.find("Sunset:      DOWN  \n"), std::string::npos) << night.out;
    EXPECT_NE(night.out.find("Daylength: 00:00:00\n"), std::string::npos) << night.out;
}

TEST_F(SolartimesProgram, MonthYearAndMinuteTables) {
    Result month = solartimes({"40,-105,-7U", "2023/02"});
    EXPECT_EQ(month.status, 0);
    EXPECT_NE(month.out.find("Year: 2023 Month: 2\n"), std::string::npos);
    EXPECT_NE(month.out.find("\n28 : "), std::string::npos);
    EXPECT_EQ(month.out.find("\n29 : "), std::string::npos);

    Result year = solartimes({"40,-105,-7U", "2023"});
    size_t row29 = year.out.find("\n29  ");
    ASSERT_NE(row29, std::string::npos);
    // Row 29: January's ten characters, then ten spaces for February 29 of a common year.
    EXPECT_EQ(year.out.substr(row29 + 5 + 10, 10), std::string(10, ' ')) << year.out.substr(row29, 60);
    EXPECT_EQ(year.out.substr(row29 + 5, 10).find(' '), 9u);

    Result minutes = solartimes({"40,-105,-7U", "2024/06/21+30"});
    EXPECT_EQ(minutes.status, 0);
    for (char const* banner : {"---- AST DAWN", "----- SUNRISE", "----- SUNSET", "---- AST DUSK"})
        EXPECT_NE(minutes.out.find(banner), std::string::npos) << banner;
    EXPECT_NE(minutes.out.find("\n12:00 18:00 "), std::string::npos) << minutes.out;

    Result bad = solartimes({"40,-105,-7U", "2024/06/21+0"});
    EXPECT_NE(bad.status, 0);
    EXPECT_LT(countLines(bad.out), 6);
}

// What names no place, zone or date is refused with a message and a failing exit, never
// listed as times of a missing place.
TEST_F(SolartimesProgram, RefusesWhatItCannotRead) {
    struct Case {
        char const* locate;
        char const* date;
        char const* said;
    } const cases[] = {
        {"40,-105,abc", "2024/06/21", "zone: abc"},   {"40,-105,-7UU", "2024/06/21", "zone: -7UU"},
        {"95,-105,-7", "2024/06/21", "latitude 95"},  {"-90.5,0", "2024/06/21", "latitude -90.5"},
        {"NOSUCH", "2024/06/21", "location: NOSUCH"}, {"40,-105,-7", "2024/02/30", "date: 2024/02/30"},
        {"40,-105,-7", "2023/13", "date: 2023/13"},   {"40,-105,-7", "2024/06/00", "date: 2024/06/00"},
        {"40,-105,-7", "tomorrow", "date: tomorrow"}, {"40,-105,-7", "2024/06/21x", "date: 2024/06/21x"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.locate) + " " + c.date);
        Result r = solartimes({c.locate, c.date});
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Sunrise"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("-9999"), std::string::npos) << r.out;
    }
    // The last day of February of a leap year and the poles themselves are dates and places.
    EXPECT_EQ(solartimes({"90,0,0", "2024/02/29"}).status, 0);
}
