/*
 * Checks a table that finds text, integers, floats or fixed-size records by one or more text keys.
 * The tests go from the bucket function through entry, search and iteration to the printed
 * listings. A table's value type, bucket count, record size and number of keys are fixed by its
 * constructor or by set, and decide what enter and the typed searches do.
 */
#include "core/Hash.h"
#include "core/Const.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::Hash;

TEST(Hash, BucketFunction) {
    Hash h;
    struct Case {
        char const* text;
        int bucket;
    } cases[] = {
        {"A", 65},
        {"AB", 771},
        {"", 0},
        // A byte above 127 counts as negative: (2^64 - 61) mod 35177 = 11679.
        {"\xc3", 679},
    };
    for (auto const& c : cases)
        EXPECT_EQ(h.key(c.text), c.bucket) << c.text;
    // The bucket is the hash modulo the table's bucket count, so "A" falls in 65 mod 7 = 2.
    Hash small(Hash::TEXT, 7, 0, 1);
    EXPECT_EQ(small.key("A"), 65 % 7);
}

TEST(Hash, TextTableReplacesAndIterates) {
    Hash h;
    EXPECT_EQ(h.enter("KDEN", "first"), 1);
    // Entering a present key replaces its value, so the count below is 2 after three calls.
    EXPECT_EQ(h.enter("KDEN", "second"), 1);
    h.enter("KAPA", "other");
    EXPECT_EQ(h.getNum(), 2);
    EXPECT_STREQ(static_cast<char*>(h.search("KDEN")), "second");
    EXPECT_EQ(h.search("kden"), nullptr) << "keys are exact";
    EXPECT_EQ(h.search(1, "KDEN"), nullptr) << "a table of one key";
    // The typed searches have no separate sign for "not found": integers give the missing value,
    // but floats give 0.
    EXPECT_EQ(h.searchInt("nothing"), Const::MISS);
    EXPECT_FALSE(h.searchBool("nothing"));
    EXPECT_EQ(h.searchFloat("nothing"), 0.0f);
    EXPECT_EQ(h.enter(nullptr, "x"), 0);

    // first rewinds the walk. next and nextKey advance the same position, one returning the value
    // and the other the key, so the mixed calls visit both entries once.
    h.first();
    EXPECT_STREQ(static_cast<char*>(h.next()), "second");
    EXPECT_STREQ(h.nextKey(), "KAPA");
    EXPECT_EQ(h.next(), nullptr);

    h.clear();
    h.first();
    EXPECT_EQ(h.next(), nullptr);
    EXPECT_EQ(h.search("KDEN"), nullptr);
    // The table takes entries again after clear. Text values are converted on reading, so "12.5"
    // is 12 as an integer.
    h.enter("n", "12.5");
    EXPECT_EQ(h.searchInt("n"), 12);
    EXPECT_FLOAT_EQ(h.searchFloat("n"), 12.5f);
    EXPECT_TRUE(h.searchBool("n"));

    // init, unlike clear, gives up the buckets, and the refused five-key set does not bring them
    // back.
    h.init();
    EXPECT_EQ(h.enter("x", "y"), 0) << "no buckets after init";
    EXPECT_EQ(h.set(Hash::TEXT, 10, 0, 5), 0);
    EXPECT_EQ(h.enter("a", "b", "c", "d", "e", "value"), 0) << "five keys cannot be held";
    EXPECT_EQ(h.search("x"), nullptr);
}

TEST(Hash, SecondaryKeysMayBeShared) {
    // Two keys come before the value in enter, and the number given to a search selects the key,
    // counted from 0.
    Hash h(Hash::INT, 100, 0, 2);
    h.enter("KDEN", "Denver", 1);
    h.enter("KAPA", "Denver", 2);
    EXPECT_EQ(h.getNum(), 2);
    EXPECT_EQ(h.searchInt(1, "Denver"), 1) << "the first entry with the shared key";
    EXPECT_EQ(h.searchInt(0, "KAPA"), 2);
    EXPECT_EQ(h.search(2, "KAPA"), nullptr);
    EXPECT_EQ(h.search(-1, "KAPA"), nullptr);
    // Both keys present: only the value changes.
    h.enter("KAPA", "Denver", 5);
    EXPECT_EQ(h.getNum(), 2);
    EXPECT_EQ(h.searchInt(0, "KAPA"), 5);
    EXPECT_EQ(h.searchInt(1, "Denver"), 1);
}

TEST(Hash, NumberAndRecordTables) {
    Hash f(Hash::FLOAT);
    f.enter("t", 273.15);
    EXPECT_FLOAT_EQ(f.searchFloat("t"), 273.15f);
    EXPECT_EQ(f.searchInt("t"), 273);

    struct Station {
        char id[5];
        float lat, lon;
    };
    Hash r(Hash::TEXT, 50, static_cast<int>(sizeof(Station)), 1);
    Station s = {"KBOU", 40.0f, -105.3f};
    r.enter("KBOU", &s);
    // Changing the caller's record after entry must not show in the table.
    s.lat = 0;
    Station* found = static_cast<Station*>(r.search("KBOU"));
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->lat, 40.0f) << "the table keeps its own copy";
    // A record is not text: no conversion that could run past its bytes.
    EXPECT_EQ(r.searchInt("KBOU"), Const::MISS);
}

TEST(Hash, Listings) {
    Hash h(Hash::TEXT, 1000, 0, 1);
    h.enter("AB", "a rather long value beyond twenty");
    h.enter("A", "v");
    testing::internal::CaptureStdout();
    h.print();
    h.printData();
    h.printHash();
    // printData lists in order of entry, printHash by bucket, so "A" in 65 comes before "AB" in
    // 771. Values are cut or padded on the left to 20 characters.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Table size: 1000\nData size: 0\nNumber of entries: 2\nNumber of keys: 1\n"
              "0 AB = a rather long value \n1 A =                    v\n"
              "Key: 0\n[65,0] A =                    v\n[771,0] AB = a rather long value \n");
}
