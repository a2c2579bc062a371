/*
 * Checks the front end that picks a surface file format and passes open, read, write and rewind on
 * to it. Files are made in a temporary directory, either as raw bytes or by writing through
 * SfcFile. The format is found from the first bytes of an existing file, or from a word or number
 * given to open. The main round trip depends on its order: date, open for writing, write, close,
 * append, then read back with a second object.
 */
#include "surface/SfcFile.h"

#include "../core/TestSupport.h"
#include "core/StrLib.h"
#include "surface/SfcData.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Date;
using VYK::SfcData;
using VYK::SfcFile;
using vyktest::TempDir;

namespace {

// Bytes and words lead to the same numbers 1 to 4. Unknown content gives 0, also when the file is
// empty or shorter than a signature, and a file that is not there gives -1. The binary samples
// carry an explicit length because they contain zero bytes, at which a plain string would end.
TEST(SfcFile, TypeByFirstBytesAndByWord) {
    TempDir t;
    struct Case {
        char const* name;
        std::string bytes;
        int type;
    } const cases[] = {
        {"own.vyk", "VYKSFC\n\n", 1},
        {"sfc.nc", std::string("CDF\x01\0\0\0\0", 8), 2},
        {"sfc.xml", "<?xml version=\"1.0\"?>\n", 3},
        {"sfc.xml.gz", std::string("\x1f\x8b\x08\0\0\0\0\0", 8), 4},
        {"bulletin.txt", "SAUS70 KXYZ 251800\n", 0},
        {"short", "VYK", 0},
        {"empty", "", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SfcFile::checkType(t.write(c.name, c.bytes).c_str()), c.type);
    }
    EXPECT_EQ(SfcFile::checkType(t.file("missing").c_str()), -1);

    EXPECT_EQ(SfcFile::getType("vyk"), 1);
    EXPECT_EQ(SfcFile::getType("CDF"), 2);
    EXPECT_EQ(SfcFile::getType("Xml"), 3);
    EXPECT_EQ(SfcFile::getType("XMLC"), 4);
    EXPECT_EQ(SfcFile::getType("text"), 0);
    EXPECT_EQ(SfcFile::getType(""), 0);
    EXPECT_EQ(SfcFile::getType(nullptr), 0);
}

TEST(SfcFile, OpenWriteAndReadBack) {
    TempDir t;
    std::string path = t.file("sfc.vyk");
    SfcFile f;
    SfcData o;
    VYK::StrLib::copy(o.id, sizeof o.id, "KABC");
    o.temp = 22.2f;
    EXPECT_EQ(f.read(o), 0);
    EXPECT_STREQ(o.id, "KABC"); // a closed front end leaves the record alone
    EXPECT_EQ(f.write(o), 0);

    // Appending with the type left open needs a file of a known format.
    EXPECT_EQ(f.open(path.c_str(), 2, 0), 0);
    // The refused open must not leave an empty file behind.
    EXPECT_FALSE(vyktest::pathExists(path));

    Date d(2026, 12, 25, 18, 0, 0);
    // Set before open, so that the new file carries it; the read-back below compares it.
    f.setDate(d);
    ASSERT_EQ(f.open(path.c_str(), 1, 0), 1);
    EXPECT_EQ(f.getType(), 1);
    EXPECT_EQ(f.write(o), 1);
    f.close();
    // The type outlives close, though the file is no longer open.
    EXPECT_EQ(f.getType(), 1);
    EXPECT_EQ(SfcFile::checkType(path.c_str()), 1);

    // Mode 2 appends, with the format now found in the file; KABC must survive ahead of KDEF.
    ASSERT_EQ(f.open(path.c_str(), 2, 0), 1);
    VYK::StrLib::copy(o.id, sizeof o.id, "KDEF");
    EXPECT_EQ(f.write(o), 1);
    f.close();

    SfcFile in(path.c_str());
    ASSERT_TRUE(in.isOpen());
    EXPECT_NE(std::string(in.getDatim()), "");
    Date got;
    in.getDate(got);
    EXPECT_EQ(got.getSeconds(), d.getSeconds());
    SfcData r;
    ASSERT_EQ(in.read(r), 1);
    EXPECT_STREQ(r.id, "KABC");
    EXPECT_NEAR(r.temp, 22.2f, 0.03f);
    ASSERT_EQ(in.read(r), 1);
    EXPECT_STREQ(r.id, "KDEF");
    EXPECT_EQ(in.read(r), 0);
    // Rewinding works after the end was reached, and reading starts again at the first record.
    EXPECT_EQ(in.rewind(), 1);
    ASSERT_EQ(in.read(r), 1);
    EXPECT_STREQ(r.id, "KABC");

    // An explicit type opens a new file in that format.
    std::string fresh = t.file("fresh.vyk");
    ASSERT_EQ(f.open(fresh.c_str(), 2, 1), 1);
    EXPECT_EQ(f.write(o), 1);
    f.close();
    EXPECT_EQ(SfcFile::checkType(fresh.c_str()), 1);
    EXPECT_EQ(f.open(fresh.c_str(), 0, "VYK"), 1);
    f.close();

    // Other content is no surface file.
    std::string other = t.write("bulletin.txt", "SAUS70 KXYZ 251800\n");
    EXPECT_EQ(f.open(other.c_str()), 0);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.open(t.file("missing").c_str()), 0);
    // An unknown type number is refused even though the file itself would open.
    EXPECT_EQ(f.open(path.c_str(), 0, 7), 0);
}

// The netCDF and XML forms are recognised and handed to their own objects, which refuse a
// file that only begins like one of theirs.
TEST(SfcFile, OtherFormatsGoToTheirOwnObjects) {
    TempDir t;
    struct Case {
        char const* name;
        std::string bytes;
    } const cases[] = {
        {"sfc.nc", std::string("CDF\x01\0\0\0\0", 8)},
        {"sfc.xml", "<?xml version=\"1.0\"?>\n"},
        {"sfc.xml.gz", std::string("\x1f\x8b\x08\0\0\0\0\0", 8)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = t.write(c.name, c.bytes);
        SfcFile f;
        // Captures what the refusal prints, which keeps it out of the test output and allows the
        // check on its wording below.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        int opened = f.open(path.c_str());
        std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(opened, 0);
        EXPECT_FALSE(f.isOpen());
        EXPECT_EQ(said.find("not available"), std::string::npos) << said;
        SfcData o;
        EXPECT_EQ(f.read(o), 0);
        // With nothing open, rewind reports 1 while read reports 0.
        EXPECT_EQ(f.rewind(), 1);
        EXPECT_STREQ(f.getDatim(), "");
    }
    SfcFile f;
    // A netCDF file closed without a single record must still be recognised by its content.
    EXPECT_EQ(f.open(t.file("new.nc").c_str(), 1, "cdf"), 1);
    EXPECT_EQ(f.close(), 1);
    EXPECT_EQ(SfcFile::checkType(t.file("new.nc").c_str()), SfcFile::CDF);
}

} // namespace
