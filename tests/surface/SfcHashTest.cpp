/*
 * Stores surface reports under string keys and checks how they come back through get and through a
 * first/next walk. station makes the records and walk turns a whole pass into "ID=temp" strings,
 * so order and contents are compared together. The walk position is kept in the hash, so first has
 * to come before a new pass.
 */
#include "surface/SfcHash.h"

#include "core/StrLib.h"
#include "surface/SfcData.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::SfcData;
using VYK::SfcHash;

namespace {

SfcData station(char const* id, float temp) {
    SfcData s;
    VYK::StrLib::copy(s.id, sizeof s.id, id);
    s.temp = temp;
    s.date.set(2024, 3, 6, 12, 0, 0);
    return s;
}

std::vector<std::string> walk(SfcHash& hash) {
    std::vector<std::string> ids;
    SfcData rec;
    hash.first();
    while (hash.next(rec))
        ids.push_back(std::string(rec.id) + "=" + std::to_string(static_cast<int>(rec.temp)));
    return ids;
}

TEST(SfcHash, KeepsFirstEntryOrderAndOverwritesInPlace) {
    SfcHash hash;
    SfcData a = station("KAAA", 1), b = station("KBBB", 2), c = station("KCCC", 3);
    hash.put("KAAA/061200", a);
    hash.put("KBBB/061200", b);
    hash.put("KCCC/061200", c);
    SfcData newer = station("KAAA", 10);
    hash.put("KAAA/061200", newer);
    EXPECT_EQ(walk(hash), (std::vector<std::string>{"KAAA=10", "KBBB=2", "KCCC=3"}));

    SfcData got;
    ASSERT_EQ(hash.get("KBBB/061200", got), 1);
    EXPECT_STREQ(got.id, "KBBB");
    EXPECT_EQ(got.date.hour, 12);

    // The odd record would show any overwrite by a get that finds nothing, be it for an unknown or
    // a null key.
    SfcData untouched = station("KZZZ", 99);
    EXPECT_EQ(hash.get("KDDD/061200", untouched), 0);
    EXPECT_EQ(hash.get(nullptr, untouched), 0);
    EXPECT_STREQ(untouched.id, "KZZZ");

    SfcData rec;
    EXPECT_EQ(hash.next(rec), 0); // the walk above ended
}

// More stations than buckets, as a day of global reports gives.
TEST(SfcHash, ManyStations) {
    SfcHash hash;
    for (int k = 0; k < 20000; ++k) {
        char key[20];
        std::snprintf(key, sizeof key, "%05d/061200", k);
        SfcData s = station(key, static_cast<float>(k % 50));
        hash.put(key, s);
    }
    int n = 0;
    SfcData rec;
    hash.first();
    while (hash.next(rec)) {
        char want[20];
        // The twelve-character key is cut to ten in the id: "00007/061200" comes back as
        // "00007/0612". Counting with n also checks the order of entry.
        std::snprintf(want, sizeof want, "%05d/0612", n);
        EXPECT_STREQ(rec.id, want);
        ++n;
    }
    EXPECT_EQ(n, 20000);
}

} // namespace
