/*
 * Stores surface observations as an XML document, plain or gzipped, with one element per
 * observation and one attribute per value. One attribute table drives both directions: writing
 * walks it in order, and reading looks up each attribute name in it. For reading, open loads and
 * parses the whole document, and read then steps through the root's children. For writing, text
 * goes from the libxml2 writer through the output callbacks, and an optional deflate stage, into
 * the file. The date goes into the root element at open, so it has to be set before a file is
 * opened for writing. The root element stays open until close, which also delivers the final
 * success or failure.
 */
#include "surface/SfcXmlFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/File.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "core/XmlSource.h"
#include "surface/SfcData.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlwriter.h>
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace VYK {

namespace {

// Held as a float so that comparing it with a float field is exact.
constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr int CHUNK = 16384;

// The exact comparison works because a missing value is assigned, never computed. Arithmetic on a
// missing value would make it look known, so test before calculating.
inline bool known(float v) { return v != MISSF; }

// What each attribute of an observation holds and when it is written.
enum class Kind {
    ID,      // station identifier, always
    HHMM,    // hour and minute of the observation
    POS,     // latitude and longitude, when the latitude is known
    FLOAT,   // a value, when known
    NONNEG,  // a value, when 0 or more
    VIS,     // visibility, two decimals below 5 miles
    CLOUDS,  // "ncld" and the layers
    WX,      // present weather, when not empty
    PTYPE,   // tendency characteristic, when the pressure change is known
    CTYPES,  // "lcld", "mcld", "hcld", when the low cloud type is given
    COMMENT, // remarks, when not empty
    FAHR,    // read only: a temperature in Fahrenheit
};

// Ties an attribute name to the way it is converted. A row whose value is one float names that
// member in field, so a new plain value needs only a new row. The field is null for kinds that
// reach into the observation with code of their own.
struct AttrRow {
    char const* name;
    Kind kind;
    float SfcData::*field;
    // A printf format for one value. It is null where the code picks the format itself, or where
    // the row is never written.
    char const* format;
};

// In the order the attributes are written.
AttrRow const ATTRS[] = {
    {"id", Kind::ID, nullptr, nullptr},
    {"time.hhmm", Kind::HHMM, nullptr, nullptr},
    {"lat", Kind::POS, &SfcData::lat, "%.2f"},
    {"lon", Kind::POS, &SfcData::lon, "%.2f"},
    {"temp.C", Kind::FLOAT, &SfcData::temp, "%.1f"},
    {"dewp.C", Kind::FLOAT, &SfcData::dewp, "%.1f"},
    {"wdir.deg", Kind::FLOAT, &SfcData::windDir, "%.0f"},
    {"wspd.knt", Kind::FLOAT, &SfcData::windSpeed, "%.0f"},
    {"wgust.knt", Kind::FLOAT, &SfcData::windGust, "%.0f"},
    {"alt.in", Kind::FLOAT, &SfcData::alt, "%.2f"},
    {"slp.mb", Kind::FLOAT, &SfcData::slp, "%.1f"},
    {"vis.mi", Kind::VIS, &SfcData::vis, nullptr},
    {"ncld", Kind::CLOUDS, nullptr, nullptr},
    {"wx", Kind::WX, nullptr, nullptr},
    {"ptype", Kind::PTYPE, nullptr, nullptr},
    {"ptend.mb", Kind::FLOAT, &SfcData::ptend, "%.1f"},
    {"prec1.mm", Kind::NONNEG, &SfcData::prec1, "%.2f"},
    {"prec3.mm", Kind::NONNEG, &SfcData::prec3, "%.2f"},
    {"prec6.mm", Kind::NONNEG, &SfcData::prec6, "%.1f"},
    {"prec12.mm", Kind::NONNEG, &SfcData::prec12, "%.1f"},
    {"prec24.mm", Kind::NONNEG, &SfcData::prec24, "%.1f"},
    {"maxt.C", Kind::FLOAT, &SfcData::maxTemp, "%.1f"},
    {"maxt6.C", Kind::FLOAT, &SfcData::maxTemp6, "%.1f"},
    {"mint.C", Kind::FLOAT, &SfcData::minTemp, "%.1f"},
    {"mint6.C", Kind::FLOAT, &SfcData::minTemp6, "%.1f"},
    {"snow_cov.cm", Kind::NONNEG, &SfcData::snowCover, "%.2f"},
    {"lcld", Kind::CTYPES, nullptr, nullptr},
    {"solar.min", Kind::NONNEG, &SfcData::solar, "%.0f"},
    {"sst.C", Kind::FLOAT, &SfcData::sst, "%.1f"},
    {"wav_per.sec", Kind::FLOAT, &SfcData::wavePeriod, "%.0f"},
    {"wav_hgt.m", Kind::FLOAT, &SfcData::waveHeight, "%.1f"},
    {"comment", Kind::COMMENT, nullptr, nullptr},
    {"temp.F", Kind::FAHR, &SfcData::temp, nullptr},
    {"dewp.F", Kind::FAHR, &SfcData::dewp, nullptr},
};

// The index matches obs.cloudTypes: low, middle, high. Only the first name has a row in the table,
// so the other two are written and read by loops over this array.
char const* const CLOUD_TYPE_NAMES[3] = {"lcld", "mcld", "hcld"};

// Texts go into the document as printable ASCII: a control character has no place in XML
// 1.0 even as a reference, and a byte that is not UTF-8 would make the whole file unreadable.
void printable(char const* in, char* out, int size) {
    int n = 0;
    for (; in && *in && n < size - 1; ++in) {
        unsigned char c = static_cast<unsigned char>(*in);
        out[n++] = c < 32 || c == 127 ? ' ' : c > 127 ? '?' : static_cast<char>(c);
    }
    out[n] = 0;
}

// Unlike the text version, this also replaces a blank, because a single blank character stands for
// "not given" in the callers.
char printableChar(char c, char otherwise) {
    unsigned char u = static_cast<unsigned char>(c);
    return u > 32 && u < 127 ? c : otherwise;
}

// A C-locale decimal number filling the whole text (blanks around it allowed); a malformed
// or non-finite one is missing rather than a value that was never reported.
float toNumber(char const* s) {
    while (*s == ' ' || *s == '\t')
        ++s;
    char const* end = s + std::strlen(s);
    while (end > s && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    // std::from_chars accepts a minus sign but no plus sign, so "+3.5" has to lose its sign first.
    if (*s == '+')
        ++s;
    float v = 0;
    auto r = std::from_chars(s, end, v);
    // Each test catches a different case: nothing left after trimming, no number or one out of
    // range, trailing characters as in "12.5x", and the words "inf" and "nan", which from_chars
    // accepts.
    if (s == end || r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return MISSF;
    return v;
}

// A value with a fraction counts as missing instead of being rounded. The limit of 1e9 keeps the
// cast within a 32-bit int, since converting a larger float would be undefined.
int toWhole(char const* s) {
    float v = toNumber(s);
    if (!known(v) || v != std::floor(v) || std::fabs(v) > 1e9f)
        return Const::MISS;
    return static_cast<int>(v);
}

// Layer number N of "<prefix>N<suffix>", 0 when the name is not one.
int layerOf(char const* name, char const* prefix, char const* suffix) {
    int n = static_cast<int>(std::strlen(prefix));
    // The layer number is one digit, from 1 to MAX_CLOUD. The prefix comparison comes first,
    // because it proves that name has at least n characters before name[n] is looked at.
    if (std::strncmp(name, prefix, n) != 0 || name[n] < '1' || name[n] > '0' + SfcData::MAX_CLOUD)
        return 0;
    // The suffix must match the whole remainder. For "cld_hgt_2.ft" the digit is at index 8 and
    // ".ft" remains, giving 2; "cld_hgt_12.ft" leaves "2.ft" and gives 0.
    return std::strcmp(name + n + 1, suffix) == 0 ? name[n] - '0' : 0;
}

} // namespace

// The file under the text writer, with a gzip compressor in front of it for compressed files.
struct SfcXmlFile::Output {
    File file;
    // Chosen at open and unchanged afterwards, whereas zOpen tells whether deflate still holds
    // memory that must be released.
    bool gzip = false;
    bool zOpen = false;
    // Stays set after the first failure: later data is refused, so nothing is appended after a
    // gap, and close can still report the error.
    bool failed = false;
    // Zeroed because deflateInit2 reads the allocator members, and null there selects zlib's own
    // allocator.
    z_stream z{};

    // Releases the compressor only when finish has not already done so.
    ~Output() {
        if (zOpen)
            deflateEnd(&z);
    }

    // Runs deflate until it has no more output to give. A full buffer means more may be pending,
    // so the loop goes round again. When finishing, it also continues until Z_STREAM_END, since
    // the gzip trailer has to be written too.
    bool pump(int flush) {
        unsigned char buf[CHUNK];
        int r;
        do {
            z.next_out = buf;
            z.avail_out = CHUNK;
            r = deflate(&z, flush);
            // Z_BUF_ERROR is deliberately not treated as a failure. It only means no progress was
            // possible, for instance when the previous call filled the buffer exactly and nothing
            // was left.
            if (r == Z_STREAM_ERROR)
                return false;
            int have = CHUNK - static_cast<int>(z.avail_out);
            if (have > 0 && file.write(buf, have) != have)
                return false;
        } while (z.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END));
        return true;
    }

    // Follows the libxml2 write callback convention: the number of bytes taken, or -1. For gzip
    // the result is the uncompressed length, because that is what the caller handed over.
    int put(char const* data, int len) {
        if (failed)
            return -1;
        if (!gzip) {
            if (file.write(reinterpret_cast<unsigned char const*>(data), len) != len)
                failed = true;
        } else {
            // The zlib input pointer is not const by default, hence the cast; deflate only reads
            // from it. All input is used up before pump returns, so the pointer is not needed
            // after this call.
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
            z.avail_in = static_cast<uInt>(len);
            if (!pump(Z_NO_FLUSH))
                failed = true;
        }
        return failed ? -1 : len;
    }

    // Writes the compressed tail and closes the file. A second call does nothing further, because
    // zOpen and the file's own state are checked first.
    int finish() {
        if (gzip && zOpen) {
            z.next_in = nullptr;
            z.avail_in = 0;
            // After an earlier failure the tail is skipped, but the compressor is still released
            // below.
            if (!failed && !pump(Z_FINISH))
                failed = true;
            deflateEnd(&z);
            zOpen = false;
        }
        // A failing close counts as a failed write, since buffered data may be lost at that point.
        if (file.isOpen() && !file.close())
            failed = true;
        return failed ? -1 : 0;
    }

    static int writeCb(void* ctx, char const* data, int len) {
        return static_cast<Output*>(ctx)->put(data, len);
    }
    static int closeCb(void* ctx) { return static_cast<Output*>(ctx)->finish(); }
};

SfcXmlFile::SfcXmlFile()
    : version(1), mode(0), record(0), writer(nullptr), doc(nullptr), node(nullptr), opened(false) {}

// The result of open is dropped in the constructors, so callers have to ask isOpen.
SfcXmlFile::SfcXmlFile(char const* name) : SfcXmlFile() { open(name, 0, 2); }

SfcXmlFile::SfcXmlFile(char const* name, int m) : SfcXmlFile() { open(name, m, 2); }

SfcXmlFile::SfcXmlFile(char const* name, int m, int kind) : SfcXmlFile() { open(name, m, kind); }

SfcXmlFile::~SfcXmlFile() { close(); }

// Returns -1 when the file cannot be opened, 1 for a candidate and 0 for anything else. A gzip
// file qualifies by its two signature bytes alone; whether it holds surface data is only found out
// in openRead. Plain XML must begin with "<?xml" at the very first byte, so a leading blank gives
// 0.
int SfcXmlFile::checkType(char const* name) {
    File f;
    if (!f.openPlain(name, "r"))
        return -1;
    unsigned char word[10] = {0};
    int n = f.read(word, 9);
    f.close();
    if (n >= 2 && word[0] == 0x1f && word[1] == 0x8b)
        return 1;
    return n >= 5 && std::memcmp(word, "<?xml", 5) == 0 ? 1 : 0;
}

// Mode 0 reads, 1 writes and 2, appending, is refused with a warning. The kind matters only for
// writing, where 2 selects gzip. A file that is already open is closed first, even when the new
// name turns out to be unusable.
int SfcXmlFile::open(char const* name, int m, int kind) {
    close();
    if (!StrLib::valid(name))
        return 0;
    if (m == 0)
        return openRead(name);
    if (m == 1)
        return openWrite(name, kind);
    if (m == 2)
        Vyk::outWarning("SfcXmlFile: appending to an XML file is not possible: %s\n", name);
    return 0;
}

int SfcXmlFile::openRead(char const* name) {
    if (checkType(name) != 1)
        return 0;
    std::string text;
    if (!XmlSource::load(name, "SfcXmlFile", MAX_BYTES, text))
        return 0;
    xmlDocPtr parsed = XmlSource::parse(name, "SfcXmlFile", text);
    if (!parsed)
        return 0;
    xmlNodePtr root = xmlDocGetRootElement(parsed);
    if (!root || !xmlStrEqual(root->name, BAD_CAST "vyksfc")) {
        Vyk::outWarning("SfcXmlFile: %s: not a surface data document\n", name);
        xmlFreeDoc(parsed);
        return 0;
    }
    // The members are set only once the root has been accepted, so a rejected document leaves the
    // object closed.
    doc = parsed;
    version = 1;
    mode = 0;
    record = 0;
    opened = true;
    for (xmlAttrPtr a = root->properties; a; a = a->next) {
        // The string is a copy that the caller must free. It is null for an empty attribute, hence
        // the substitute "".
        xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
        char const* value = v ? reinterpret_cast<char const*>(v) : "";
        if (xmlStrEqual(a->name, BAD_CAST "version")) {
            // An unreadable version leaves the default of 1 in place.
            int n = toWhole(value);
            if (n != Const::MISS)
                version = n;
        } else if (xmlStrEqual(a->name, BAD_CAST "date")) {
            DateTool::decode(value, date);
        }
        xmlFree(v);
    }
    node = root->children;
    return 1;
}

int SfcXmlFile::openWrite(char const* name, int kind) {
    // Held by the object because the libxml2 buffer keeps a bare pointer to it: it has to outlive
    // the writer.
    output = std::make_unique<Output>();
    if (!output->file.openPlain(name, "w")) {
        output.reset();
        return 0;
    }
    if (kind == 2) {
        output->gzip = true;
        // Adding 16 to the window size of 15 makes zlib write a gzip header and trailer; level 1
        // is its fastest compression.
        if (deflateInit2(&output->z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            output->file.close();
            output.reset();
            return 0;
        }
        output->zOpen = true;
    }
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(Output::writeCb, Output::closeCb, output.get(), nullptr);
    if (!out) {
        output->finish();
        output.reset();
        return 0;
    }
    writer = xmlNewTextWriter(out);
    if (!writer) {
        // The writer takes over the buffer only when it is created. Until then the buffer must be
        // closed here, which also runs finish and closes the file.
        xmlOutputBufferClose(out);
        output.reset();
        return 0;
    }
    version = 1;
    mode = 1;
    record = 0;
    // Set before the header is written, because close does nothing on an object that is not open
    // and is needed for the clean-up if the header fails.
    opened = true;
    String label;
    DateTool::createLabel(date, label);
    if (xmlTextWriterStartDocument(writer, "1.0", nullptr, nullptr) < 0 ||
        xmlTextWriterStartElement(writer, BAD_CAST "vyksfc") < 0 ||
        xmlTextWriterWriteAttribute(writer, BAD_CAST "version", BAD_CAST "1") < 0 ||
        xmlTextWriterWriteAttribute(writer, BAD_CAST "date", BAD_CAST label.get()) < 0 ||
        xmlTextWriterWriteRaw(writer, BAD_CAST "\n") < 0) {
        close();
        return 0;
    }
    return 1;
}

bool SfcXmlFile::isOpen() const { return opened; }

// Works only when reading: the parsed tree is still in memory, so going back is just a matter of
// resetting the node.
int SfcXmlFile::rewind() {
    if (!opened || mode != 0)
        return 0;
    record = 0;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    node = root ? root->children : nullptr;
    return 1;
}

int SfcXmlFile::close() {
    if (!opened)
        return 0;
    // Cleared first, so a second close, such as the one in the destructor, returns at once.
    opened = false;
    int ok = 1;
    if (writer) {
        if (xmlTextWriterEndElement(writer) < 0 || xmlTextWriterEndDocument(writer) < 0 ||
            xmlTextWriterFlush(writer) < 0)
            ok = 0;
        // Closes the output buffer and with it the file.
        xmlFreeTextWriter(writer);
        writer = nullptr;
        // Checked only after the writer is freed, since the compressed tail and the file close
        // happen during that call and may be what fails. The output must therefore not be reset
        // any earlier.
        if (output && output->failed)
            ok = 0;
        output.reset();
    }
    if (doc) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    node = nullptr;
    return ok;
}

int SfcXmlFile::setDate(Date const& d) {
    date = d;
    return 1;
}

int SfcXmlFile::getDate(Date& d) const {
    d = date;
    return 1;
}

// Adds one "obs" element. The writer buffers its text, so a disk error may show up only in a later
// call or in close; a result of 1 is not proof that the record reached the file.
int SfcXmlFile::write(SfcData const& obs) {
    if (!opened || mode != 1)
        return 0;
    bool failed = false;
    // Failures are collected instead of returned, so the element is still ended and the document
    // stays well formed as far as possible. The writer escapes characters such as & and < itself.
    auto attr = [this, &failed](char const* name, char const* value) {
        if (xmlTextWriterWriteAttribute(writer, BAD_CAST name, BAD_CAST value) < 0)
            failed = true;
    };
    char value[128];
    auto number = [&](char const* name, char const* format, float v) {
        std::snprintf(value, sizeof value, format, v);
        attr(name, value);
    };
    if (xmlTextWriterStartElement(writer, BAD_CAST "obs") < 0)
        return 0;
    for (AttrRow const& row : ATTRS) {
        // Rows without a field get the missing value here and do not use it.
        float v = row.field ? obs.*row.field : MISSF;
        switch (row.kind) {
        case Kind::ID:
            printable(obs.id, value, sizeof value);
            attr(row.name, value);
            break;
        case Kind::HHMM:
            // A time of day that is not known is left out rather than written as numbers
            // that read back as a time.
            if (obs.date.hour != Const::MISS) {
                // Hour 9 and minute 5 give "0905". An unknown minute is written as 00.
                std::snprintf(value, sizeof value, "%2.2d%2.2d", obs.date.hour,
                              obs.date.minute == Const::MISS ? 0 : obs.date.minute);
                attr(row.name, value);
            }
            break;
        case Kind::POS:
            // Both position rows test the latitude, so the two attributes appear together or not
            // at all.
            if (known(obs.lat))
                number(row.name, row.format, v);
            break;
        case Kind::FLOAT:
            if (known(v))
                number(row.name, row.format, v);
            break;
        case Kind::NONNEG:
            if (v >= 0)
                number(row.name, row.format, v);
            break;
        case Kind::VIS:
            if (known(v))
                number(row.name, v < 5 ? "%.2f" : "%.1f", v);
            break;
        case Kind::CLOUDS: {
            // Limits a count larger than the array, because the loops below index clouds with it.
            int n = obs.numCloud < SfcData::MAX_CLOUD ? obs.numCloud : SfcData::MAX_CLOUD;
            if (n < 1)
                break;
            std::snprintf(value, sizeof value, "%d", n);
            attr(row.name, value);
            char name[32];
            for (int k = 0; k < n; k++) {
                // Heights are left out one by one, and the number in the name is the layer's own:
                // with two layers and no height for the first, only "cld_hgt_2.ft" is written.
                if (known(obs.clouds[k].height)) {
                    std::snprintf(name, sizeof name, "cld_hgt_%d.ft", k + 1);
                    number(name, "%.0f", obs.clouds[k].height);
                }
            }
            for (int k = 0; k < n; k++) {
                std::snprintf(name, sizeof name, "cld_cov_%d", k + 1);
                // Cover is written for every counted layer, with 'M' where none is given; reading
                // turns 'M' back into a blank.
                char cover[2] = {printableChar(obs.clouds[k].cover, 'M'), 0};
                attr(name, cover);
            }
            break;
        }
        case Kind::WX:
            if (obs.weather[0]) {
                printable(obs.weather, value, sizeof value);
                attr(row.name, value);
            }
            break;
        case Kind::PTYPE:
            // Tests the pressure change and not the type itself, so the characteristic never
            // appears without its "ptend.mb".
            if (known(obs.ptend)) {
                std::snprintf(value, sizeof value, "%d", obs.ptendType);
                attr(row.name, value);
            }
            break;
        case Kind::CTYPES:
            if (printableChar(obs.cloudTypes[0], ' ') != ' ') {
                // Once the low type is given all three are written, a blank standing for a type
                // that is not.
                for (int k = 0; k < 3; k++) {
                    char type[2] = {printableChar(obs.cloudTypes[k], ' '), 0};
                    attr(CLOUD_TYPE_NAMES[k], type);
                }
            }
            break;
        case Kind::COMMENT:
            if (obs.comment[0]) {
                // Needs a buffer as large as the field, since the shared 128 characters could cut
                // a long remark.
                char text[sizeof obs.comment];
                printable(obs.comment, text, sizeof text);
                attr(row.name, text);
            }
            break;
        case Kind::FAHR:
            // The same field has already been written in Celsius by its own row.
            break;
        }
    }
    if (xmlTextWriterEndElement(writer) < 0 || xmlTextWriterWriteRaw(writer, BAD_CAST "\n") < 0)
        failed = true;
    record++;
    return failed || (output && output->failed) ? 0 : 1;
}

namespace {

// Takes one attribute of an "obs" element into the observation.
void take(SfcData& obs, char const* name, char const* value) {
    for (AttrRow const& row : ATTRS) {
        if (std::strcmp(name, row.name) != 0)
            continue;
        switch (row.kind) {
        case Kind::ID:
            StrLib::copy(obs.id, 10, value);
            // Identifiers of more than four characters are WMO numbers, or call signs.
            if (std::strlen(value) > 4 && value[0] >= '0' && value[0] <= '9')
                obs.wmoNumber = std::strtol(value, nullptr, 10);
            break;
        case Kind::HHMM: {
            // "0930" becomes the number 930, which splits into hour 9 and minute 30. A value such
            // as "0975" fails the minute test and leaves the time untouched.
            int hhmm = toWhole(value);
            if (hhmm >= 0 && hhmm / 100 <= 23 && hhmm % 100 <= 59)
                obs.date.adjustMinute(hhmm / 100, hhmm % 100);
            break;
        }
        case Kind::POS:
            obs.*row.field = toNumber(value);
            // Only observations without a station of their own carry their position.
            if (row.field == &SfcData::lat) {
                StrLib::copy(obs.stationType, sizeof obs.stationType, "SHIP");
                obs.elev = 0;
            }
            break;
        case Kind::FLOAT:
        case Kind::NONNEG:
        case Kind::VIS:
            obs.*row.field = toNumber(value);
            break;
        case Kind::FAHR: {
            float f = toNumber(value);
            // 50 F gives (50 - 32) * 5 / 9 = 10 C. If an element carries both units, the later
            // attribute wins, as both rows share one field.
            obs.*row.field = known(f) ? (f - 32) * 5 / 9 : MISSF;
            break;
        }
        case Kind::CLOUDS: {
            int n = toWhole(value);
            // Brings the count into 0 to MAX_CLOUD, so a number from the file cannot lead past the
            // layer array.
            obs.numCloud = n < 0 ? 0 : n > SfcData::MAX_CLOUD ? SfcData::MAX_CLOUD : n;
            break;
        }
        case Kind::WX:
            StrLib::copy(obs.weather, sizeof obs.weather, value);
            break;
        case Kind::PTYPE:
            obs.ptendType = toWhole(value);
            break;
        case Kind::CTYPES:
            obs.cloudTypes[0] = value[0] ? value[0] : ' ';
            break;
        case Kind::COMMENT:
            StrLib::copy(obs.comment, sizeof obs.comment, value);
            break;
        }
        return;
    }
    // Starts at 1 because "lcld" has a table row and has already returned above.
    for (int k = 1; k < 3; k++)
        if (std::strcmp(name, CLOUD_TYPE_NAMES[k]) == 0)
            obs.cloudTypes[k] = value[0] ? value[0] : ' ';
    // Layer names count from 1, which leaves 0 free to mean no match; the setters count from 0.
    if (int n = layerOf(name, "cld_hgt_", ".ft"))
        obs.setCldHeight(n - 1, toNumber(value));
    if (int n = layerOf(name, "cld_cov_", ""))
        obs.setCldCover(n - 1, value[0] == 'M' || value[0] == 0 ? ' ' : value[0]);
}

} // namespace

int SfcXmlFile::read(SfcData& obs) {
    // Done before any test, so the caller's observation is reset even when 0 is returned at the
    // end of the file.
    obs.init();
    if (!opened || mode != 0)
        return 0;
    // Text, comments and processing instructions between the elements are passed over.
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    if (!node)
        return 0;
    for (xmlAttrPtr a = node->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
        take(obs, reinterpret_cast<char const*>(a->name), v ? reinterpret_cast<char const*>(v) : "");
        xmlFree(v);
    }
    // Moves on before returning, so the next call starts behind this element. At the last sibling
    // the node becomes null, and later calls return 0 until rewind.
    node = node->next;
    record++;
    return 1;
}

} // namespace VYK
