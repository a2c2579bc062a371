/*
 * Writes surface observations through SfcXmlFile and compares the document as a whole, then reads
 * back its own documents, those of other writers and damaged ones. The functions metar and ship
 * build sample observations, and writeDoc puts a list of them into a file, plain for kind 1 and
 * gzip for kind 2. Packing and unpacking in the tests go straight to zlib, so the class is not
 * checked against itself. For refused files the tests look at the result of open together with its
 * message on standard error and, for entities, at a count of attempted loads.
 */
#include "surface/SfcXmlFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "surface/SfcData.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <string>
#include <vector>
#include <zlib.h>

using VYK::Date;
using VYK::SfcData;
using VYK::SfcXmlFile;
using vyktest::TempDir;

namespace {

// EXPECT_FLOAT_EQ compares floats, so the missing value is converted once here; EXPECT_EQ checks
// use the constant itself.
constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// Latitude and longitude stay unset, and the expected element has no attributes for them: a
// missing value is left out, not written as a number.
SfcData metar(char const* id) {
    SfcData s;
    VYK::StrLib::copy(s.id, sizeof s.id, id);
    s.date.set(2026, 12, 25, 12, 51, 0);
    s.temp = 12.4f;
    s.dewp = -3.7f;
    s.windDir = 240;
    s.windSpeed = 12;
    s.windGust = 22;
    s.alt = 29.92f;
    s.slp = 1013.2f;
    s.vis = 4.99f;
    s.setCldCover(0, 'F');
    s.setCldHeight(0, 1500);
    // A layer with a height but a blank cover is written as cover M and reads back as a blank. The
    // third layer is the reverse, a cover without a height, and gets no height attribute.
    s.setCldCover(1, ' ');
    s.setCldHeight(1, 4000);
    s.setCldCover(2, 'O');
    VYK::StrLib::copy(s.weather, sizeof s.weather, "!-RA_BR");
    s.ptendType = 2;
    s.ptend = -1.2f;
    // Zero is a measured value and must not be lost as missing; the document shows it as 0.00.
    s.prec1 = 0;
    // Written with one decimal, so 2.54 goes out as 2.5 and the read test expects 2.5.
    s.prec6 = 2.54f;
    s.maxTemp6 = 14;
    s.snowCover = 0;
    s.setCldType(0, '5');
    s.setCldType(1, '/');
    s.setCldType(2, '9');
    s.solar = 30;
    // Quotes, angle brackets and the ampersand would break an attribute unless escaped, and must
    // come back unchanged.
    VYK::StrLib::copy(s.comment, sizeof s.comment, "AO2 SLP132 \"quoted\" <tag> & more");
    return s;
}

SfcData ship() {
    SfcData s;
    VYK::StrLib::copy(s.id, sizeof s.id, "WDC1234");
    s.date.set(2026, 12, 25, 12, 0, 0);
    s.lat = 41.25f;
    s.lon = -69.5f;
    s.vis = 5;
    // 8.25 is exact in binary and lies midway between 8.2 and 8.3; the expected document has 8.2,
    // the even digit.
    s.sst = 8.25f;
    s.wavePeriod = 7;
    s.waveHeight = 2.5f;
    return s;
}

// Mode 1 opens for writing. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value; after a failure the name is still returned and the caller's comparison fails
// too.
std::string writeDoc(TempDir const& dir, char const* file, int kind, std::vector<SfcData> obs) {
    std::string name = dir.file(file);
    SfcXmlFile xml;
    // Set before the file is opened; it appears as the date attribute of the root element.
    xml.setDate(Date(2026, 12, 25, 12, 0, 0));
    EXPECT_EQ(xml.open(name.c_str(), 1, kind), 1);
    for (SfcData& s : obs)
        EXPECT_EQ(xml.write(s), 1);
    EXPECT_EQ(xml.close(), 1);
    return name;
}

std::string gunzip(std::string const& packed) {
    std::string out;
    z_stream z{};
    // 15 is the largest window size, and adding 16 tells zlib to expect a gzip header and trailer
    // instead of its own.
    inflateInit2(&z, 15 + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    char buf[4096];
    int r;
    // Z_OK means that there is more to do. The end of the stream and any error both leave the
    // loop, so damaged input gives a shorter text, which the caller's comparison must catch.
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        r = inflate(&z, Z_NO_FLUSH);
        // avail_out counts the unused part of the buffer: with 1000 of 4096 bytes left, 3096 are
        // appended.
        out.append(buf, sizeof buf - z.avail_out);
    } while (r == Z_OK);
    inflateEnd(&z);
    return out;
}

std::string gzip(std::string const& text) {
    // compressBound reckons with zlib's own small wrapper; the extra 64 bytes leave room for the
    // larger gzip one. The output then fits in one piece, and a single deflate call with Z_FINISH
    // completes it.
    std::string out(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(SfcXmlFile, WritesTheDocumentLayout) {
    TempDir dir;
    SfcData land = metar("KBOS");
    // Only the name, the time and the visibility are set, so the element has just three
    // attributes. The time 9:05 must appear as 0905, filled up to four digits.
    SfcData calm;
    VYK::StrLib::copy(calm.id, sizeof calm.id, "KJFK");
    calm.date.set(2026, 12, 25, 9, 5, 0);
    calm.vis = 5;
    std::string name = writeDoc(dir, "obs.xml", 1, {land, ship(), calm});
    // Comparing the full text fixes the order of the attributes, their units and decimals, and the
    // line ends, so any change of the layout has to be made here as well.
    std::string const expected =
        "<?xml version=\"1.0\"?>\n"
        "<vyksfc version=\"1\" date=\"12:00:00Z 25 DEC 26\">\n"
        "<obs id=\"KBOS\" time.hhmm=\"1251\" temp.C=\"12.4\" dewp.C=\"-3.7\" wdir.deg=\"240\" "
        "wspd.knt=\"12\" "
        "wgust.knt=\"22\" alt.in=\"29.92\" slp.mb=\"1013.2\" vis.mi=\"4.99\" ncld=\"3\" "
        "cld_hgt_1.ft=\"1500\" "
        "cld_hgt_2.ft=\"4000\" cld_cov_1=\"F\" cld_cov_2=\"M\" cld_cov_3=\"O\" wx=\"!-RA_BR\" ptype=\"2\" "
        "ptend.mb=\"-1.2\" prec1.mm=\"0.00\" prec6.mm=\"2.5\" maxt6.C=\"14.0\" snow_cov.cm=\"0.00\" "
        "lcld=\"5\" "
        "mcld=\"/\" hcld=\"9\" solar.min=\"30\" "
        "comment=\"AO2 SLP132 &quot;quoted&quot; &lt;tag&gt; &amp; more\"/>\n"
        "<obs id=\"WDC1234\" time.hhmm=\"1200\" lat=\"41.25\" lon=\"-69.50\" vis.mi=\"5.0\" sst.C=\"8.2\" "
        "wav_per.sec=\"7\" wav_hgt.m=\"2.5\"/>\n"
        "<obs id=\"KJFK\" time.hhmm=\"0905\" vis.mi=\"5.0\"/>\n"
        "</vyksfc>\n";
    EXPECT_EQ(vyktest::readAll(name), expected);
    EXPECT_EQ(SfcXmlFile::checkType(name.c_str()), 1);

    std::string packed = writeDoc(dir, "obs.xml.gz", 2, {land, ship(), calm});
    std::string bytes = vyktest::readAll(packed);
    ASSERT_GE(bytes.size(), 2u);
    // The two bytes that open every gzip file. The cast matters where char is signed: 0x8b would
    // otherwise compare as -117.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8b);
    EXPECT_EQ(gunzip(bytes), expected);
    EXPECT_EQ(SfcXmlFile::checkType(packed.c_str()), 1);
}

// The parameter is the kind passed to writeDoc, so the same reading checks run on a plain and on a
// compressed file.
class SfcXmlKinds : public testing::TestWithParam<int> {};

TEST_P(SfcXmlKinds, ObservationsReadBack) {
    TempDir dir;
    // The file is called obs.xml for both kinds and is opened without naming the kind, so its
    // ending gives no hint that it is compressed.
    std::string name = writeDoc(dir, "obs.xml", GetParam(), {metar("KBOS"), ship(), metar("72509")});
    SfcXmlFile xml(name.c_str());
    ASSERT_TRUE(xml.isOpen());
    Date d;
    xml.getDate(d);
    EXPECT_EQ(d.getSeconds(), Date(2026, 12, 25, 12, 0, 0).getSeconds());

    SfcData r;
    ASSERT_EQ(xml.read(r), 1);
    EXPECT_STREQ(r.id, "KBOS");
    EXPECT_EQ(r.wmoNumber, VYK::Const::MISS);
    EXPECT_EQ(r.date.hour, 12);
    EXPECT_EQ(r.date.minute, 51);
    EXPECT_EQ(r.getTime(), 1251);
    EXPECT_FLOAT_EQ(r.temp, 12.4f);
    EXPECT_FLOAT_EQ(r.dewp, -3.7f);
    EXPECT_FLOAT_EQ(r.alt, 29.92f);
    EXPECT_FLOAT_EQ(r.vis, 4.99f);
    EXPECT_FLOAT_EQ(r.lat, MISS);
    EXPECT_STREQ(r.stationType, "");
    ASSERT_EQ(r.numCloud, 3);
    EXPECT_EQ(r.clouds[0].cover, 'F');
    EXPECT_EQ(r.clouds[1].cover, ' ');
    EXPECT_FLOAT_EQ(r.clouds[1].height, 4000);
    EXPECT_EQ(r.clouds[2].cover, 'O');
    EXPECT_FLOAT_EQ(r.clouds[2].height, MISS);
    EXPECT_STREQ(r.weather, "!-RA_BR");
    EXPECT_EQ(r.ptendType, 2);
    EXPECT_FLOAT_EQ(r.ptend, -1.2f);
    EXPECT_FLOAT_EQ(r.prec1, 0);
    EXPECT_FLOAT_EQ(r.prec3, MISS);
    EXPECT_FLOAT_EQ(r.prec6, 2.5f);
    EXPECT_FLOAT_EQ(r.snowCover, 0);
    EXPECT_EQ(std::string(r.cloudTypes, 3), "5/9");
    EXPECT_FLOAT_EQ(r.solar, 30);
    EXPECT_STREQ(r.comment, "AO2 SLP132 \"quoted\" <tag> & more");

    ASSERT_EQ(xml.read(r), 1);
    EXPECT_STREQ(r.id, "WDC1234");
    EXPECT_STREQ(r.stationType, "SHIP");
    // The ship sample sets no elevation; 0 and the type SHIP are filled in on reading.
    EXPECT_FLOAT_EQ(r.elev, 0);
    EXPECT_FLOAT_EQ(r.lat, 41.25f);
    EXPECT_FLOAT_EQ(r.lon, -69.5f);
    EXPECT_EQ(r.wmoNumber, VYK::Const::MISS); // a call sign is no station number
    // The record still held the three layers of KBOS, so 0 shows that read clears what the
    // observation before left behind.
    EXPECT_EQ(r.numCloud, 0);
    EXPECT_FLOAT_EQ(r.waveHeight, 2.5f);

    ASSERT_EQ(xml.read(r), 1);
    EXPECT_EQ(r.wmoNumber, 72509);
    // Reading past the end keeps giving 0 until rewind goes back to the first observation.
    EXPECT_EQ(xml.read(r), 0);
    EXPECT_EQ(xml.read(r), 0);
    EXPECT_EQ(xml.rewind(), 1);
    ASSERT_EQ(xml.read(r), 1);
    EXPECT_STREQ(r.id, "KBOS");
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, SfcXmlKinds, testing::Values(1, 2));

// Comments, processing instructions, unknown attributes and another version number must not stop
// the reading.
TEST(SfcXmlFile, ReadsDocumentsOfOtherWriters) {
    TempDir dir;
    std::string name = dir.write("other.xml", "<?xml version=\"1.0\"?>\n"
                                              "<!-- hourly data -->\n"
                                              "<vyksfc version=\"3\" date=\"1200Z 25 DEC 26\" source=\"x\">\n"
                                              "  <!-- first station -->\n"
                                              "  <obs id=\"KBOS\" temp.F=\"50\" dewp.F=\"-9999\" wx=\"BR\" "
                                              "ncld=\"9\" cld_cov_5=\"B\" cld_hgt_6.ft=\"1\" ptype=\"x\"/>\n"
                                              "  <?keep going?>\n"
                                              "  <obs id=\"KJFK\" temp.C=\"abc\" slp.mb=\" 1001.5 \" "
                                              "wspd.knt=\"nan\" vis.mi=\"\" time.hhmm=\"2575\" odd=\"1\"/>\n"
                                              "  <obs/>\n"
                                              "</vyksfc>\n");
    SfcXmlFile xml(name.c_str(), 0);
    ASSERT_TRUE(xml.isOpen());
    SfcData r;
    ASSERT_EQ(xml.read(r), 1);
    EXPECT_STREQ(r.id, "KBOS");
    // Fahrenheit is converted: (50 - 32) * 5 / 9 = 10. The -9999 in dewp.F has to be recognised as
    // missing before that, or it would turn into about -5573.
    EXPECT_FLOAT_EQ(r.temp, 10);
    EXPECT_FLOAT_EQ(r.dewp, MISS);
    EXPECT_STREQ(r.weather, "BR");
    // The document claims nine layers and gives a height for a sixth, but the count stops at five,
    // the layer that has a cover.
    EXPECT_EQ(r.numCloud, 5);
    EXPECT_EQ(r.clouds[4].cover, 'B');
    EXPECT_EQ(r.ptendType, VYK::Const::MISS);
    // Garbled numbers are missing, never a value nobody reported.
    ASSERT_EQ(xml.read(r), 1);
    EXPECT_STREQ(r.id, "KJFK");
    EXPECT_FLOAT_EQ(r.temp, MISS);
    // Blanks around a number are allowed, whereas letters, nan and an empty text make the value
    // missing.
    EXPECT_FLOAT_EQ(r.slp, 1001.5f);
    EXPECT_FLOAT_EQ(r.windSpeed, MISS);
    EXPECT_FLOAT_EQ(r.vis, MISS);
    // 2575 would be hour 25 and minute 75, which no clock has, so the time is dropped as a whole.
    EXPECT_EQ(r.date.hour, VYK::Const::MISS);
    ASSERT_EQ(xml.read(r), 1);
    // An element without attributes still counts as an observation, with an empty name.
    EXPECT_STREQ(r.id, "");
    EXPECT_EQ(xml.read(r), 0);
}

// Counts the times libxml2 would load an external resource while it is the loader.
int loads = 0;
// Null hands the parser nothing to read, so a request for an outside resource only raises the
// count.
xmlParserInputPtr countingLoader(char const*, char const*, xmlParserCtxtPtr) {
    ++loads;
    return nullptr;
}

TEST(SfcXmlFile, RefusesMalformedDocumentsAndEntitiesWithoutReadingThem) {
    TempDir dir;
    // The file really exists, and its content is a word that can be searched for in the messages.
    std::string secret = dir.write("secret.txt", "THE-SECRET");
    std::string uri = "file://" + secret;
    std::string obs = "<obs id=\"KBOS\"/>\n";
    struct {
        char const* what;
        std::string text;
        // Part of the message that open must print; null accepts any message.
        char const* says;
    } const cases[] = {
        {"malformed", "<?xml version=\"1.0\"?>\n<vyksfc version=\"1\">\n<obs id=\"KBOS\">\n</vyksfc>\n",
         "not well-formed"},
        {"truncated", "<?xml version=\"1.0\"?>\n<vyksfc version=\"1\">\n<obs id=\"KB", "not well-formed"},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE vyksfc [<!ENTITY ext SYSTEM \"" + uri +
             "\">]>\n<vyksfc version=\"1\">&ext;" + obs + "</vyksfc>\n",
         "document type"},
        {"parameter entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE vyksfc [<!ENTITY % ext SYSTEM \"" + uri +
             "\"> %ext;]>\n<vyksfc>" + obs + "</vyksfc>\n",
         "document type"},
        {"external DTD",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE vyksfc SYSTEM \"" + uri + "\">\n<vyksfc>" + obs + "</vyksfc>\n",
         "document type"},
        {"other root", "<?xml version=\"1.0\"?>\n<kml>" + obs + "</kml>\n", "not a surface data"},
        {"not XML", "id,temp\nKBOS,12\n", nullptr}, // compressed, it is parsed and fails
    };
    // The loader is shared by the whole process, so the former one is kept and put back at the
    // end. The checks in between are EXPECT, which do not leave the function before that.
    xmlExternalEntityLoader held = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(countingLoader);
    for (auto const& c : cases) {
        for (bool packed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (packed ? " compressed" : ""));
            std::string name = dir.write("bad.xml", packed ? gzip(c.text) : c.text);
            loads = 0;
            testing::internal::CaptureStderr();
            SfcXmlFile xml;
            // Kind 1 is passed for the compressed texts too, and they must be refused with the
            // same message as the plain ones.
            EXPECT_EQ(xml.open(name.c_str(), 0, 1), 0);
            std::string said = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(xml.isOpen());
            SfcData r;
            EXPECT_EQ(xml.read(r), 0);
            EXPECT_EQ(loads, 0);
            EXPECT_EQ(said.find("THE-SECRET"), std::string::npos);
            if (c.says) {
                EXPECT_NE(said.find(c.says), std::string::npos) << said;
            }
        }
    }
    // In another encoding the declaration hides from a search of the bytes; the parsed
    // document still shows it.
    std::string utf16;
    for (char ch : "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<!DOCTYPE vyksfc [<!ENTITY ext SYSTEM \"" +
                       uri + "\">]>\n<vyksfc>&ext;" + obs + "</vyksfc>\n") {
        // An ASCII character followed by a zero byte is its little-endian UTF-16 form, '<'
        // becoming 3C 00. The bytes FF FE put in front below are the matching byte order mark.
        utf16 += ch;
        utf16 += '\0';
    }
    std::string name = dir.write("utf16.xml.gz", gzip("\xff\xfe" + utf16));
    loads = 0;
    testing::internal::CaptureStderr();
    SfcXmlFile xml;
    EXPECT_EQ(xml.open(name.c_str(), 0, 2), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("document type"), std::string::npos) << said;
    EXPECT_EQ(loads, 0);
    xmlSetExternalEntityLoader(held);
}

TEST(SfcXmlFile, RefusesDamagedOrOversizedCompressedFilesAndAppending) {
    TempDir dir;
    std::string good =
        gzip("<?xml version=\"1.0\"?>\n<vyksfc version=\"1\">\n<obs id=\"KBOS\"/>\n</vyksfc>\n");
    // The blanks alone reach the cap and the tags go beyond it. Packed, such a text is small, so
    // the limit has to be applied to the unpacked size.
    std::string big =
        "<?xml version=\"1.0\"?>\n<vyksfc>" + std::string(SfcXmlFile::MAX_BYTES, ' ') + "</vyksfc>\n";
    // The garbled case keeps the first ten bytes, the gzip header, so it still looks like a gzip
    // file and fails only in the data after it.
    struct {
        char const* what;
        std::string bytes;
        char const* says;
    } const cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "damaged or truncated"},
        {"garbled", good.substr(0, 10) + std::string(40, 'x'), "damaged or truncated"},
        {"larger than the cap", gzip(big), "larger than"},
    };
    for (auto const& c : cases) {
        std::string name = dir.write("bad.xml.gz", c.bytes);
        testing::internal::CaptureStderr();
        SfcXmlFile xml;
        EXPECT_EQ(xml.open(name.c_str(), 0, 2), 0) << c.what;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ": " << said;
    }
    std::string name = dir.write("good.xml.gz", good);
    SfcXmlFile xml;
    EXPECT_EQ(xml.open(name.c_str(), 0, 2), 1);
    SfcData none;
    // The file is open for reading, so write must refuse and give 0.
    EXPECT_EQ(xml.write(none), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(xml.open(name.c_str(), 2, 2), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("appending"), std::string::npos);
    EXPECT_EQ(SfcXmlFile::checkType(dir.file("absent.xml").c_str()), -1);
    EXPECT_EQ(xml.open(dir.file("no/such/dir/x.xml").c_str(), 1, 1), 1); // directories are made
    EXPECT_EQ(xml.close(), 1);
    // The second close finds nothing open and gives 0.
    EXPECT_EQ(xml.close(), 0);
}

TEST(SfcXmlFile, TextsAreKeptPrintable) {
    TempDir dir;
    SfcData s;
    // The literal is split because a hex escape takes in every hex digit after it: \x01B would be
    // one character, not a control character and a B.
    VYK::StrLib::copy(s.id, sizeof s.id,
                      "K\x01"
                      "B\xe9S");
    VYK::StrLib::copy(s.comment, sizeof s.comment, "line\none\ttab");
    std::string name = writeDoc(dir, "obs.xml", 1, {s});
    SfcXmlFile xml(name.c_str(), 0);
    SfcData r;
    ASSERT_EQ(xml.read(r), 1);
    // The control character comes back as a blank and the byte beyond ASCII as '?'; the line feed
    // and the tab of the comment also turn into blanks.
    EXPECT_STREQ(r.id, "K B?S");
    EXPECT_STREQ(r.comment, "line one tab");
}

} // namespace
