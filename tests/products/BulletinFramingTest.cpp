// Every reader of filed text bulletins reads a product the same way whichever framing the file
// gives it: the ingest's start-of-heading and sequence lines, the ingest's "** " separator, a
// bare heading, or a bare sequence line and heading as public archives keep single products;
// with CR CR LF or bare line feeds.

#include "ProductsSupport.h"
#include "core/Date.h"
#include "guidance/MosData.h"
#include "guidance/MosFile.h"
#include "guidance/MosUData.h"
#include "guidance/MosUFile.h"
#include "products/FrontData.h"
#include "products/FrontFile.h"
#include "products/HurData.h"
#include "products/HurFile.h"
#include "products/WarnData.h"
#include "products/WarnFile.h"
#include "products/WatchData.h"
#include "products/WatchFile.h"
#include "radar/MdrData.h"
#include "radar/MdrFile.h"
#include "radar/RcmData.h"
#include "radar/RcmFile.h"
#include "radar/RcmRawData.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace VYK;

namespace {

// A compact form for comparing dates as text: whole hours end at the Z and minutes follow it, so
// 15:30 gives "15Z30" and 12:00 gives "12Z". Seconds are left out, and an unset date is spelled
// out so that it shows up in a failed comparison.
std::string dateText(Date const& d) {
    if (!d.isSet())
        return "unset";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02dZ", d.year, d.month, d.day, d.hour);
    std::string text = buf;
    // The minutes are not padded: five past twelve would read "12Z5".
    if (d.minute > 0)
        text += std::to_string(d.minute);
    return text;
}

// A product without its framing: the WMO heading, then the identifier line and text.
struct Bare {
    std::string heading;
    std::string rest; // lines ending in bare line feeds
};

// A sample's product with whatever framing it came in taken off.
Bare unframe(std::string const& text) {
    // Carriage returns and the closing ETX go first. Were the returns kept, the rounds with bare
    // line feeds would still hold CR CR LF from the sample.
    std::string plain;
    for (char c : text)
        if (c != '\r' && c != '\x03')
            plain += c;
    std::istringstream in(plain);
    std::string line;
    Bare b;
    while (std::getline(in, line)) {
        // Blank lines, the SOH line and a sequence line such as "351 " are skipped; the first line
        // holding anything besides digits and spaces is taken as the heading.
        bool framing =
            line.empty() || line[0] == '\x01' || line.find_first_not_of("0123456789 ") == std::string::npos;
        if (!framing) {
            b.heading = line;
            break;
        }
    }
    // With NUL as the delimiter one call takes everything after the heading, line feeds included.
    // If no heading was found, both fields stay empty.
    std::getline(in, b.rest, '\0');
    return b;
}

Bare rcmProduct() {
    return {"SDUS41 KXXX 121207", "RCMXXX\n1234 ROBUU 0999\n"
                                  "/NEXRAA 0999 1201151207 EDITED /MDCLAR /SC5 /NI02: NJK12B3,AAA9\n"
                                  "/MT250:NJK /NCEN02: CABNJK 270025,CCDAAA 090010 /ENDAA\n"};
}

Bare mdrProduct() { return {"SDUS54 KMOB 311235", "ROBLEA\nMOB 1235 AREA 4RW 100/50\n^MN12\n\n"}; }

// One station half of a FOUS line: identifier or hour, then R1R2R3 VVVLI PSDDFF HHT1T3T5.
std::string fousHalf(char const* first) {
    char buf[64];
    // The first field is padded and cut to exactly five characters, which keeps the columns after
    // it in place whatever is passed in.
    std::snprintf(buf, sizeof buf, "%-5.5s506070 -0396 132710 54-5 5 3", first);
    std::string s = buf;
    // The text is 33 characters long; padding it to 36 makes the second station's half start at
    // the same column in each row.
    s.resize(36, ' ');
    return s;
}

Bare fousProduct() {
    std::string rest = "FRH63\nOUTPUT FROM NAM 12Z NOV 01 04\n"
                       "TTPTTR1R2R3 VVVLI PSDDFF HHT1T3T5    TTPTTR1R2R3 VVVLI PSDDFF HHT1T3T5\n";
    // The first row names the two stations, each in five characters; the rows below carry an hour
    // in that place.
    rest += fousHalf("BOS//") + fousHalf("ORD//") + "\n";
    for (int i = 1; i < 4; i++) {
        char first[8];
        // Gives 06001, 12002 and 18003: a two-digit hour, then a three-digit counter.
        std::snprintf(first, sizeof first, "%02d%03d", 6 * i, i);
        rest += fousHalf(first) + fousHalf(first) + "\n";
    }
    return {"FOUS63 KWNO 011200", rest + "$$\n"};
}

std::string sampleProduct(char const* name) { return prodtest::sample(name); }

std::string guidanceSample(char const* name) {
    return vyktest::readAll(VYK_TEST_DATA_DIR "/guidance/" + std::string(name));
}

// What a reader makes of a file: its records in a few words each.
using ReadFn = std::string (*)(std::string const& path);

std::string readWarnings(std::string const& path) {
    WarnFile f;
    if (!f.open(path.c_str()))
        return "not open";
    // The file is written as bulletin.txt, a name without a date, so the reader is handed one
    // close to the product's: 15:00 for a warning wanted at 15:30.
    Date base(2015, 6, 2, 15, 0, 0.0f);
    f.setDate(base);
    std::string out;
    WarnData w;
    // The limit of 20 ends the loop even if a reader never reports the end of the file; surplus
    // records then show up in the text and fail the comparison.
    for (int n = 0; n < 20 && f.read(w); ++n)
        out += std::string(w.id) + " " + dateText(w.issueDate) + " " + std::to_string(w.boundary.num) + ";";
    return out;
}

// Serves both guidance formats, which differ here only in their file and data types and the model
// name, set before the file is opened.
template <class File, class Data> std::string readGuidance(std::string const& path, char const* model) {
    File f;
    f.setModel(model);
    if (!f.open(path.c_str()))
        return "not open";
    std::string out;
    Data d;
    for (int n = 0; n < 20 && f.read(d); ++n)
        out += std::string(d.id) + " " + dateText(d.date) + ";";
    return out;
}

std::string readMex(std::string const& path) { return readGuidance<MosFile, MosData>(path, "gfsx"); }

std::string readFous(std::string const& path) { return readGuidance<MosUFile, MosUData>(path, "NAM"); }

std::string readWatches(std::string const& path) {
    WatchFile f;
    if (!f.open(path.c_str()))
        return "not open";
    Date base(2022, 5, 1, 21, 0, 0.0f);
    f.setDate(base);
    std::string out;
    WatchData w;
    for (int n = 0; n < 20 && f.read(w); ++n)
        out += std::to_string(w.number) + " " + dateText(w.start) + " " + dateText(w.end) + ";";
    return out;
}

std::string readTropical(std::string const& path) {
    HurFile f;
    if (!f.open(path.c_str()))
        return "not open";
    // The position is wanted at 03Z, so the date reported is neither this 02:00 nor the 02:37 of
    // the heading.
    f.setFileDate(Date(2020, 6, 28, 2, 0, 0.0f));
    std::string out;
    HurData d;
    for (int n = 0; n < 20 && f.read(d); ++n)
        out += std::string(d.wmo) + " " + d.name + " " + dateText(d.pos.date) + ";";
    return out;
}

std::string readFronts(std::string const& path) {
    FrontFile f;
    if (!f.open(path.c_str()))
        return "not open";
    int items = 0;
    std::string first;
    FrontData d;
    // Records of type NONE are passed over but still count towards the guard, so a run of them
    // cannot keep the loop going forever.
    for (int guard = 0; guard < 100000 && f.read(d); ++guard) {
        if (d.type == FrontData::NONE)
            continue;
        // Only the first item's starting point is kept; with the count it stands for the whole
        // chart, as in "87 items from 39.6 -106.9".
        if (items++ == 0) {
            char buf[40];
            std::snprintf(buf, sizeof buf, " from %.1f %.1f", d.getLat(0), d.getLon(0));
            first = buf;
        }
    }
    return std::to_string(items) + " items" + first;
}

std::string readRcm(std::string const& path) {
    RcmFile f;
    if (!f.open(path.c_str()))
        return "not open";
    std::string out;
    RcmRawData raw;
    for (int n = 0; n < 20 && f.read(raw); ++n) {
        // A fresh result for each message, so nothing decoded from one can show up in the next.
        RcmData r;
        f.decode(raw, r);
        out += std::string(r.id) + " " + std::to_string(r.numStorms) + ";";
    }
    return out;
}

std::string readMdr(std::string const& path) {
    MdrFile f;
    if (!f.open(path.c_str()))
        return "not open";
    // The product text gives only day 31 and the time 1235; the year and month of the wanted
    // 2026-12-31 come from this date.
    Date base(2026, 12, 31, 12, 0, 0.0f);
    f.setDate(base);
    std::string out;
    MdrData d;
    for (int n = 0; n < 20 && f.read(d); ++n)
        out += std::string(d.id) + " " + dateText(d.date) + ";";
    return out;
}

struct Reader {
    char const* name;
    Bare product;
    ReadFn read;
    char const* want; // what the reader gives for the product, read by hand
};

struct Framing {
    char const* name;
    std::string (*frame)(Bare const& b);
};

// The line feed right after \x01 also ends the hex escape, which would otherwise swallow any
// digits following it.
std::string sohSequence(Bare const& b) { return "\x01\n351 \n" + b.heading + "\n" + b.rest; }
std::string separator(Bare const& b) { return "** " + b.heading + " ***\n" + b.rest; }
std::string bareHeading(Bare const& b) { return b.heading + "\n" + b.rest; }
std::string sequenceHeading(Bare const& b) { return "351 \n" + b.heading + "\n" + b.rest; }

// Expects bare line feeds, which unframe and the handwritten products provide.
std::string withCrCrLf(std::string const& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
    return out;
}

class BulletinFraming : public prodtest::Products {};

TEST_F(BulletinFraming, EveryReaderReadsEveryFraming) {
    Reader const readers[] = {
        {"flash flood warning", unframe(sampleProduct("warn_ffw_wgus54_kfwd_20150602_1530.txt")),
         readWarnings, "KFWD.FF.146 2015-06-02 15Z30 10;"},
        {"extended MOS", unframe(guidanceSample("mex_2020071012.txt")), readMex,
         "KY63 2020-07-10 12Z;KY70 2020-07-10 12Z;KYIP 2020-07-10 12Z;KYKN 2020-07-10 12Z;"},
        {"FOUS", fousProduct(), readFous, "BOS 2004-11-01 12Z;ORD 2004-11-01 12Z;"},
        {"watch", unframe(sampleProduct("watch_saw9_wwus30_kwns_20220501_2048_ww169_soh.txt")), readWatches,
         "169 2022-05-01 20Z50 2022-05-02 04Z;"},
        {"tropical", unframe(sampleProduct("tc_tcm_wtpa21_phfo_20200628_0237_boris.txt")), readTropical,
         "WTPA21 PHFO 280237 BORIS 2020-06-28 03Z;"},
        {"fronts", unframe(sampleProduct("fronts_codsus_asus02_kwbc_20210628_1800.txt")), readFronts,
         "87 items from 39.6 -106.9"},
        {"radar coded message", rcmProduct(), readRcm, "XXX 2;"},
        {"digitized radar", mdrProduct(), readMdr, "MOB 2026-12-31 12Z35;"},
    };
    Framing const framings[] = {
        {"start of heading and sequence", sohSequence},
        {"separator", separator},
        {"bare heading", bareHeading},
        {"sequence line and bare heading", sequenceHeading},
    };
    for (Reader const& r : readers) {
        // An empty heading means unframe found none in the sample, and the framings below would
        // then be built around nothing.
        ASSERT_FALSE(r.product.heading.empty()) << r.name;
        for (Framing const& f : framings) {
            // Eight products in four framings with two line endings make 64 files, and the wanted
            // text is the same for all eight variants of a product.
            for (bool crcrlf : {false, true}) {
                std::string text = f.frame(r.product);
                if (crcrlf)
                    text = withCrCrLf(text);
                std::string path = dir.write("bulletin.txt", text);
                // Each read builds its own reader object, so no state passes between rounds, and a
                // mismatch is reported without stopping the remaining ones.
                EXPECT_EQ(r.read(path), r.want)
                    << r.name << ", " << f.name << (crcrlf ? ", CR CR LF" : ", line feeds");
            }
        }
    }
}

} // namespace
