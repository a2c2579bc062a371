/*
 * Cuts a random stretch from a real hour of bulletins, damages it, and sends it through
 * UpaWmoFile, UpaTool and UpaVykFile in turn, sixty times over. One UpaRawinData gathers what the
 * decoders find in a round, and is then merged, written and read back. The checks are on bounds,
 * termination and return codes, not on the decoded values.
 */
#include "../core/TestSupport.h"
#include "upperair/UpaData.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaTool.h"
#include "upperair/UpaVykFile.h"
#include "upperair/UpaWmoData.h"
#include "upperair/UpaWmoFile.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace VYK;
using vyktest::TempDir;

// Real parts, cut, garbled and spliced at random, through the splitter, every decoder, the
// merge and a write and read of the own file. Nothing may crash, hang or read past a buffer
// (the sanitizer build watches the last).
TEST(UpaDecodeFuzz, GarbledBulletinsNeverBreakTheDecoders) {
    std::string hour = vyktest::readAll(std::string(VYK_TEST_DATA_DIR) +
                                        "/upperair/temp_pilot_us_kwbc_2022071300_noaaport.txt");
    ASSERT_GT(hour.size(), 100000u);
    // The fixed seed lets a failing round be repeated with the same build.
    std::mt19937 rng(20220713);
    char const alphabet[] = "0123456789/ =\r\n\x01\x03TAPBCDUIE-X$:";
    TempDir dir;
    int parts = 0;
    for (int round = 0; round < 60; ++round) {
        // The size check above keeps this subtraction from wrapping around. The longest cut is
        // 2000 + 17999 = 19999 characters, so it fits after the last possible start.
        size_t start = rng() % (hour.size() - 20000);
        std::string text = hour.substr(start, 2000 + rng() % 18000);
        int edits = 1 + static_cast<int>(rng() % 200);
        // Erasing can empty the text, and the remainder by its size below would then divide by
        // zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = rng() % text.size();
            switch (rng() % 4) {
            case 0:
                text[at] = alphabet[rng() % (sizeof alphabet - 1)];
                break;
            case 1:
                text.erase(at, rng() % 40);
                break;
            case 2:
                text.insert(at, std::string(rng() % 300, alphabet[rng() % (sizeof alphabet - 1)]));
                break;
            default:
                text.insert(at, text.substr(rng() % text.size(), rng() % 200));
                break;
            }
        }
        std::string path = dir.write("f.txt", text);
        UpaWmoFile f(path.c_str());
        UpaWmoData part;
        UpaRawinData raw;
        int n = 0;
        while (f.read(part) && n < 10000) {
            ++n;
            ASSERT_LT(std::string(part.text).size(), static_cast<size_t>(UpaWmoData::TEXT_SIZE));
            // Each part is decoded as the type the splitter gave it and again as a random one from
            // 1 to 18, so decoders also meet text meant for another.
            int types[] = {part.type, static_cast<int>(1 + rng() % 18)};
            for (int type : types) {
                part.type = type;
                UpaTool::decode(part, raw);
            }
            // Clearing only at every seventh part lets reports pile up in between, so decoders
            // meet both an empty and a partly filled record.
            if (n % 7 == 0)
                raw.init();
        }
        ASSERT_LT(n, 10000) << "the splitter must end";
        parts += n;
        UpaData d;
        UpaTool::merge(raw, d);
        EXPECT_LE(d.num, UpaData::MAX_LEVELS);
        UpaVykFile out;
        Date date(2022, 7, 13, 0, 0, 0);
        out.setDate(date);
        std::string upa = dir.file("f.upa");
        ASSERT_EQ(out.open(upa.c_str(), 1), 1);
        out.write(raw);
        out.close();
        UpaVykFile in(upa.c_str());
        UpaRawinData back;
        EXPECT_EQ(in.read(back), 1);
    }
    // Guards against a test that passes because the splitter found next to nothing to decode.
    EXPECT_GT(parts, 100);
}
