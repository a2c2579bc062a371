/*
 * Finds BUFR messages in a file or stream and decodes their data section one descriptor at a time.
 * A caller runs open, readHeader, readPDB and readDS, then calls readData until it returns 0, and
 * nextDataset for the following subset. readPDB turns the descriptors of section 3 into the flat
 * list codes, expanding sequences through a lookup table and measuring how far replications reach.
 * readData walks that list with codeIndex, a stack of loops and the operator state. The search and
 * the section readers share one buffer with fill valid bytes, which the bit reader empties before
 * it reads on from the file.
 */
#include "upperair/BufrFile.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "upperair/BufrData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

char const* const TABLE_FILE = "bufr.lup";
constexpr int HEADER_LINE_SIZE = 80;
constexpr int HEADER_LINES = 4;
// How far a search runs in an input whose end is not known (a device, a pipe): an endless one
// such as /dev/zero must not keep it going.
constexpr long long MAX_BLIND_SEARCH = 1LL << 24;
// Section 0, the shortest sections 1 and 3 and "7777".
constexpr long MIN_MESSAGE = 8 + 17 + 7 + 4;
// A subset of replications over descriptors that read no bits must still end.
constexpr long MAX_ITEMS_PER_SUBSET = 2000000;
// One table serves three kinds of key. An element is x * 1000 + y, at most 63255 for a 6-bit x and
// an 8-bit y; a sequence adds 300000; a code or flag meaning adds 900000000 and keeps three digits
// for the value. So 0-12-101 is 12101, 3-09-052 is 309052 and value 5 of 0-20-003 is 920003005.
constexpr long long CODE_KEY_BASE = 900000000;
constexpr int SEQUENCE_KEY_BASE = 300000;

// A separator line; on a stream the ETX of the product before may stand in front of the SOH.
bool isMark(char const* line, char const* mark, int n) {
    // The ETX is stepped over only for a mark that itself begins with SOH, so the star marks must
    // stand at the very start of the line.
    if (line[0] == '\x03' && mark[0] == '\x01')
        line++;
    return StrLib::equal(line, mark, n);
}

// Message and section lengths are three bytes, most significant first: 00 01 2C is 300.
int uint24(unsigned char const* p) { return (p[0] << 16) | (p[1] << 8) | p[2]; }

// Powers of ten for the usual scales, as single-precision constants: the decoded values are floats.
float tenTo(int e) {
    // Indexed by e + 5: a scale of 2 asks for tenTo(-2), which is powers[3], or 0.01.
    static float const powers[] = {1e-5f, 1e-4f, 1e-3f, 1e-2f, 1e-1f, 1.0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f};
    if (e >= -5 && e <= 5)
        return powers[e + 5];
    return static_cast<float>(std::pow(10.0, e));
}

// A category's own text and its subcategories are separate rows. The two groups number
// subcategories differently: METAR is 0/7 in group 3 and 0/10 in group 4.
struct CategoryText {
    int group; // 3 for editions 2 and 3, 4 for edition 4
    int category;
    int sub; // -1: the category's own text
    char const* text;
};

CategoryText const categoryTexts[] = {
    {3, 0, -1, "Surface data - land"},
    {3, 0, 1, "Synoptic"},
    {3, 0, 7, "Aviation - METAR"},
    {3, 0, 11, "SHEF"},
    {3, 1, -1, "Surface data - sea"},
    {3, 1, 1, "Ship"},
    {3, 1, 2, "Drift buoy"},
    {3, 1, 3, "Moored buoy"},
    {3, 1, 4, "CMAN"},
    {3, 1, 5, "Tide gage"},
    {3, 1, 6, "Sea level pressure bogus"},
    {3, 1, 7, "Coast guard"},
    {3, 1, 8, "Moisture bogus"},
    {3, 1, 9, "SSMI"},
    {3, 2, -1, "Vertical soundings - non-satellite"},
    {3, 2, 0, "Unassigned"},
    {3, 2, 1, "Rawinsonde - fixed land"},
    {3, 2, 2, "Rawinsonde - mobile land"},
    {3, 2, 3, "Rawinsonde - ship"},
    {3, 2, 4, "Dropwinsonde"},
    {3, 2, 5, "Pibal"},
    {3, 2, 7, "Wind profiler (NOAA)"},
    {3, 2, 8, "NEXRAD winds"},
    {3, 2, 9, "Wind profiler (PILOT)"},
    {3, 3, -1, "Vertical soundings - satellite"},
    {3, 3, 1, "Geostationary"},
    {3, 3, 2, "Polar orbiting"},
    {3, 3, 3, "Sun synchronous"},
    {3, 4, -1, "Upper air - single level non-satellite"},
    {3, 4, 0, "Unassigned"},
    {3, 4, 1, "AIREP"},
    {3, 4, 2, "PIREP"},
    {3, 4, 3, "AMDAR"},
    {3, 4, 4, "ACARS (ARINC)"},
    {3, 4, 5, "RECCO - flight level"},
    {3, 4, 6, "E-ADAS"},
    {3, 5, -1, "Upper air - single level satellite"},
    {3, 5, 10, "NESDIS - GOES - hi density IR"},
    {3, 5, 11, "NESDIS - GOES - hi density WV"},
    {3, 5, 12, "NESDIS - GOES - hi density Vis"},
    {3, 5, 13, "NESDIS - GOES - picture triplet"},
    {3, 5, 14, "NESDIS - GOES - hi density WV sounding"},
    {3, 5, 21, "INDIA - INSAT - IR"},
    {3, 5, 22, "INDIA - INSAT - Vis"},
    {3, 5, 23, "INDIA - INSAT - WV"},
    {3, 5, 41, "JMA - GMS - IR"},
    {3, 5, 42, "JMA - GMS - Vis"},
    {3, 5, 43, "JMA - GMS - WV"},
    {3, 5, 50, "NESDIS - GMS - IR"},
    {3, 5, 51, "NESDIS - GMS - Vis"},
    {3, 5, 64, "EUMETSAT - METEOSAT - IR"},
    {3, 5, 65, "EUMETSAT - METEOSAT - Vis"},
    {3, 5, 66, "EUMETSAT - METEOSAT - WV"},
    {3, 7, -1, "Synoptic features"},
    {3, 12, -1, "Surface data - satellite"},
    {3, 12, 1, "SSM/I - brightness temp"},
    {3, 12, 2, "SSM/I - derived product"},
    {3, 12, 3, "GPS - integrated prec water"},
    {3, 12, 5, "ERS - SAR"},
    {3, 12, 9, "ERS - radar altimeter data"},
    {3, 12, 10, "Navy SST"},
    {3, 12, 11, "NESDIS SST"},
    {3, 12, 12, "Navy hi res SST"},
    {3, 12, 103, "SSM/I - neural net 3"},
    {3, 12, 137, "QUICKSCAT data"},
    {3, 31, -1, "Oceanographic data"},
    {3, 31, 1, "BATHY"},
    {3, 31, 2, "TESAC"},
    {3, 31, 3, "TRACKOB"},
    {3, 31, 11, "NLSA ERS2 - altimeter"},
    {3, 31, 12, "NLSA TOPEX - altimeter hires"},
    {3, 31, 13, "NLSA TOPEX - altimeter lores"},
    {3, 31, 14, "NLSA GFO - altimeter"},
    {4, 0, -1, "Surface data - land"},
    {4, 0, 0, "Hourly Synoptic"},
    {4, 0, 1, "Intermediate Synoptic"},
    {4, 0, 2, "Main Synoptic"},
    {4, 0, 3, "Synoptic mobile"},
    {4, 0, 6, "Hourly obs from auto"},
    {4, 0, 10, "Aviation - METAR"},
    {4, 1, -1, "Surface data - sea"},
    {4, 1, 0, "Synoptic SHIP"},
    {4, 2, -1, "Vertical soundings - non-satellite"},
    {4, 2, 1, "Upper air fixed (PILOT)"},
    {4, 2, 2, "Upper air ships (PILOT SHIP)"},
    {4, 2, 3, "Upper air mobile (PILOT MOBIL)"},
    {4, 2, 4, "Upper air temp/wind fixed (TEMP)"},
};

// Null makes printCategory write an "Other" line.
char const* categoryText(int group, int category, int sub) {
    for (CategoryText const& c : categoryTexts)
        if (c.group == group && c.category == category && c.sub == sub)
            return c.text;
    return nullptr;
}

} // namespace

// close() gives the message, buffer and cache fields their starting values, so a field added to
// the class needs its reset there. codes.size() is the room set aside and numCodes the count in
// use; the entries made here let getCode() answer before any message is read.
BufrFile::BufrFile() : opened(false), numCodes(0) {
    codes.resize(CODE_STEP);
    close();
}

BufrFile::~BufrFile() {
    close();
    table.close();
}

// Works on its own File, so the reader's position is untouched. NONE means that the name is null
// or cannot be opened; contents without a known start, an empty file included, count as STREAM.
int BufrFile::checkType(char const* name) {
    File f;
    if (!name || !f.openPlain(name, "r"))
        return NONE;
    unsigned char head[20] = {0};
    int n = f.read(head, sizeof head);
    if (n >= 4 && std::memcmp(head, "****", 4) == 0)
        return FOUR_STARS;
    if (n >= 3 && std::memcmp(head, "** ", 3) == 0)
        return STARS;
    if (n >= 4 && std::memcmp(head, "BUFR", 4) == 0)
        return BARE;
    return STREAM;
}

// Returns 1 even when the descriptor table cannot be read; readDDS then fails at the first element
// that no 2-06 announces. The table is read while lines is empty, so later opens reuse it.
int BufrFile::open(char const* name) {
    close();
    fileKind = checkType(name);
    if (fileKind == NONE || !file.openPlain(name, "r"))
        return 0;
    // The size limits the search in searchBUFR; where the input reports none, MAX_BLIND_SEARCH is
    // the larger figure and takes over.
    file.seek(0, SEEK_END);
    fileSize = file.tell();
    file.seek(0, SEEK_SET);
    if (lines.empty()) {
        String path;
        FileTool::addPath(Vyk::getDatabasePath(), TABLE_FILE, path);
        readTable(path.get());
    }
    opened = true;
    return 1;
}

// A line holds a version, a key and a rest. sscanf does not count %n, so two converted numbers are
// enough, and a line with fewer is skipped. The rest stays text because its fields depend on the
// kind of key: searchCode, searchCodes and searchDataCode parse it in their own ways.
int BufrFile::readTable(char const* path) {
    lines.clear();
    if (!table.openPlain(path, "r")) {
        Vyk::outWarning("BufrFile: no descriptor table: %s\n", path);
        return 0;
    }
    char line[1024];
    int n;
    while ((n = table.getLine(line, sizeof line)) > 0) {
        if (line[0] == '#')
            continue;
        int version = 0, used = 0;
        long long key = 0;
        if (std::sscanf(line, "%d %lld %n", &version, &key, &used) < 2)
            continue;
        StrLib::trimWS(line + used);
        lines.push_back({version, key, line + used});
    }
    table.close();
    return 1;
}

// The first fitting line in file order wins. Where a key has a line of version 0, which fits all
// messages, and one of a particular version, the one standing first is used. readIS sets
// masterVersion, so it must run before the lookups of a message. The pointer holds until readTable
// changes lines.
BufrFile::TableLine const* BufrFile::findLine(long long key) const {
    for (TableLine const& l : lines)
        if (l.key == key && (l.version == 0 || l.version == masterVersion))
            return &l;
    return nullptr;
}

bool BufrFile::isOpen() const { return opened; }

// Goes back to the state before open but keeps the table in lines. Setting exhausted makes
// readData return 0 until readDS has run. A cache key of -1 matches no real key, and a stamp of 0
// makes the entry one of the first to be filled.
int BufrFile::close() {
    file.close();
    opened = false;
    fileKind = NONE;
    edition = 0;
    msgLength = 0;
    lastHeader = 0;
    msgStart = -1;
    fileSize = 0;
    fill = 0;
    optional = category = subcategory = 0;
    bitsHeld = 0;
    valueHeld = 0;
    dataLeft = 0;
    exhausted = true;
    top = -1;
    widthChange = scaleChange = associatedWidth = 0;
    masterVersion = 0;
    numCodes = numDescriptors = numSubsets = subset = codeIndex = 0;
    itemsInSubset = 0;
    compressed = false;
    for (Cached& c : cache) {
        c.key = -1;
        c.text[0] = 0;
        c.stamp = 0;
    }
    useCount = 0;
    return 1;
}

// Fills the buffer up to n bytes, counting those already there, and returns all it holds, which
// can be more than n. Less than n means the input gave no more. n is cut to BUFFER_SIZE, so a
// caller that needs a whole section must refuse a longer one, as readIS and readDDS do.
int BufrFile::readData(int n) {
    n = std::min(n, BUFFER_SIZE);
    if (fill < n) {
        int got = file.read(buffer + fill, n - fill);
        if (got > 0)
            fill += got;
    }
    return fill;
}

int BufrFile::getByte(int i) { return i >= 0 && i < fill ? buffer[i] : -1; }

// Drops the first n bytes and moves the rest down, so that buffer[0] is the next unread byte.
// Offsets taken before the call no longer fit after it. The two areas overlap, hence memmove.
int BufrFile::seekData(int n) {
    n = std::max(0, std::min(n, fill));
    std::memmove(buffer, buffer + n, static_cast<size_t>(fill - n));
    fill -= n;
    return fill;
}

// Uses up the buffered bytes first and reads the others into scratch, so it can pass a section
// longer than the buffer and needs no seek. Returns 0 when the input ends too soon.
int BufrFile::skipBytes(long long n) {
    int dropped = static_cast<int>(std::min<long long>(n, fill));
    seekData(dropped);
    n -= dropped;
    unsigned char scratch[4096];
    while (n > 0) {
        int got = file.read(scratch, static_cast<int>(std::min<long long>(n, sizeof scratch)));
        if (got <= 0)
            return 0;
        n -= got;
    }
    return 1;
}

// Whether the message whose "BUFR" stands at msgStart ends in "7777" where its length says.
bool BufrFile::endsWhereItSays() {
    // The check reads elsewhere in the file, so the position is put back; otherwise the bytes in
    // the buffer would be continued from the wrong place. A length below MIN_MESSAGE leaves n at 0
    // and fails without a read.
    long long here = file.tell();
    unsigned char end[4] = {0};
    int n = 0;
    if (msgLength >= MIN_MESSAGE && file.seek(msgStart + msgLength - 4, SEEK_SET) == 0)
        n = file.read(end, 4);
    file.seek(here, SEEK_SET);
    return n == 4 && std::memcmp(end, "7777", 4) == 0;
}

// Finds the next message from the read position to the end of the file. One whose length does
// not end in "7777" tells nothing of where the next one is: the search goes on after its "BUFR".
int BufrFile::searchBUFR() {
    fill = 0;
    long long from = file.tell();
    // The amount wanted grows from 64 to 256, 1024 and on up to BUFFER_SIZE, so a message close by
    // costs a small read and a distant one needs fewer reads.
    for (int want = 64;; want = std::min(BUFFER_SIZE, want * 4)) {
        long long at = file.tell();
        // The file stands behind the buffered bytes: at 1000 with 3 bytes held, the buffer begins
        // at 997. -1 marks an input that cannot tell its position.
        at = at >= 0 ? at - fill : -1; // where the buffer's first byte stands
        readData(want);
        int k = 0;
        while (k + 4 <= fill && std::memcmp(buffer + k, "BUFR", 4) != 0)
            k++;
        if (k + 4 > fill) {
            if (fill < 4)
                return 0;
            // The last three bytes stay because they may begin a "BUFR" that the next read
            // completes. At the end of the input nothing is added to them, and the test for fewer
            // than 4 bytes ends the search.
            seekData(fill - 3);
            long long searched = file.tell() - fill - from;
            if (from >= 0 && searched > std::max(fileSize, MAX_BLIND_SEARCH)) {
                Vyk::outWarning("BufrFile: no BUFR in %lld bytes after %lld: search stopped\n", searched,
                                from);
                return 0;
            }
            continue;
        }
        seekData(k);
        msgStart = at >= 0 ? at + k : -1;
        // Section 0 is eight bytes: "BUFR", the message length in bytes 4 to 6 and the edition in
        // byte 7.
        readData(8);
        if (fill < 8)
            return 0;
        edition = buffer[7];
        if (edition < 2 || edition > 4) {
            // "BUFR" before an edition this reader does not know is text or noise, not a message:
            // the search goes on after it.
            Vyk::outDebug(4, "BUFR of edition %d at %lld passed over\n", edition, msgStart);
            edition = 0;
            seekData(4);
            continue;
        }
        msgLength = uint24(buffer + 4);
        // Without a known position the end cannot be looked at, so such a message is accepted on
        // its edition alone.
        if (msgStart >= 0 && !endsWhereItSays()) {
            Vyk::outWarning("BufrFile: BUFR message at %lld of %ld bytes has no end section\n", msgStart,
                            msgLength);
            seekData(4);
            continue;
        }
        // Leaves the buffer at the first byte of section 1, where readIS starts.
        seekData(8);
        Vyk::outDebug(4, "Version: %d Offset to BUFR: %lld  Size: %ld\n", edition,
                      msgStart >= 0 && from >= 0 ? msgStart - from : 0, msgLength);
        return 1;
    }
}

// Moves on to the next message: past the end of the one before, over the heading lines that belong
// to the kind of file, then into searchBUFR. Because exhausted is set here, readData gives nothing
// for the new message until readPDB and readDS have run for it.
int BufrFile::readHeader() {
    if (!opened)
        return 0;
    // A message already found ends where its length says; the next one is searched from there.
    if (msgStart >= 0 && msgLength > 0)
        file.seek(msgStart + msgLength, SEEK_SET);
    msgStart = -1;
    fill = 0;
    exhausted = true;
    long long start = file.tell();
    // A message that begins within the lines a heading may take comes first, heading or not.
    long long msg = file.findAhead("BUFR", HEADER_LINES * HEADER_LINE_SIZE);
    if (fileKind == BARE || msg == start)
        return searchBUFR();
    // Indexed by fileKind, so the marks must stand in the order of the kinds' values.
    static char const* const marks[] = {"", "** ", "\x01\r\r\n", "****"};
    char const* mark = fileKind >= STARS && fileKind <= FOUR_STARS ? marks[fileKind] : "";
    int markLength = StrLib::length(mark);
    char line[HEADER_LINE_SIZE];
    bool found = false;
    for (int i = 0; i < HEADER_LINES && !found; i++) {
        lastHeader = file.tell();
        if (file.getLine(line, sizeof line) <= 0)
            break;
        // Within the first lines, a file of "****" separators takes the fourth line as found.
        found = isMark(line, mark, markLength) || (fileKind == FOUR_STARS && i == HEADER_LINES - 1);
        // A line that ends beyond the message found ahead has swallowed its beginning. The test
        // after the loop then goes back to start and searches from there.
        if (msg >= 0 && file.tell() > msg)
            break;
    }
    if (!found || (msg >= 0 && file.tell() > msg)) {
        // No heading where one should be (leading bytes, a damaged product, a short file of
        // messages after padding): the next message is searched for byte by byte, so that
        // none after it is lost.
        Vyk::outDebug("bad product, searching forward...\n");
        file.seek(start, SEEK_SET);
        return searchBUFR();
    }
    // Heading lines that still follow the mark: two on a stream, one in a file of "****" marks,
    // none after "** ", whose mark opens the heading line itself.
    int skip = fileKind == STREAM ? 2 : fileKind == FOUR_STARS ? 1 : 0;
    for (int i = 0; i < skip; i++)
        if (file.getLine(line, sizeof line) <= 0)
            return 0;
    return searchBUFR();
}

// The sections follow one another in the input, so the order is fixed, and && stops at the first
// that fails. Where the message's position is known, readHeader finds the next message however far
// this got.
int BufrFile::readPDB() { return readIS() && readOS() && readDDS(); }

int BufrFile::readIS() {
    if (readData(3) < 3)
        return 0;
    int length = uint24(buffer);
    // The fields below reach s[21] in edition 4 and s[16] in the earlier ones, so a section needs
    // at least 22 or 17 bytes.
    int minimum = edition == 4 ? 22 : 17;
    if (length < minimum || length > BUFFER_SIZE || readData(length) < length) {
        Vyk::outWarning("BufrFile: bad identification section length: %d\n", length);
        return 0;
    }
    unsigned char const* s = buffer;
    // Edition 4 has a separate two-byte subcentre, a second subcategory byte and a two-byte year,
    // which shift the fields: the category is s[10] instead of s[8], the master table version
    // s[13] instead of s[10]. The second subcategory, s[12], is not used. Of all these values the
    // flag, the category, the subcategory and the master version outlive the call; the others are
    // only printed.
    bool four = edition != 2 && edition != 3;
    int master = s[3];
    int centre = (s[4] << 8) | s[5];
    int subcentre = four ? (s[6] << 8) | s[7] : 0;
    int update = four ? s[8] : s[6];
    optional = four ? s[9] : s[7];
    category = four ? s[10] : s[8];
    subcategory = four ? s[11] : s[9];
    masterVersion = four ? s[13] : s[10];
    int local = four ? s[14] : s[11];
    int year = four ? (s[15] << 8) | s[16] : s[12];
    int month = four ? s[17] : s[13], day = four ? s[18] : s[14];
    int hour = four ? s[19] : s[15], minute = four ? s[20] : s[16];
    int second = four ? s[21] : 0;
    if (Vyk::checkMessage(Vyk::OUT4)) {
        Vyk::outMessage(Vyk::OUT4, "master table: %d\n", master);
        Vyk::outMessage(Vyk::OUT4, "center: %d\n", centre);
        if (four)
            Vyk::outMessage(Vyk::OUT4, "subcenter: %d\n", subcentre);
        Vyk::outMessage(Vyk::OUT4, "sequence: %d\n", update);
        Vyk::outMessage(Vyk::OUT4, "flag: %d\n", optional);
        Vyk::outMessage(Vyk::OUT4, "type: %d - %d\n", category, subcategory);
        printCategory();
        Vyk::outMessage(Vyk::OUT4, "version of master table: %d\n", masterVersion);
        Vyk::outMessage(Vyk::OUT4, "version of local table: %d\n", local);
        Vyk::outMessage(Vyk::OUT4, "year: %d\n", year);
        Vyk::outMessage(Vyk::OUT4, "month: %d\n", month);
        Vyk::outMessage(Vyk::OUT4, "day: %d\n", day);
        Vyk::outMessage(Vyk::OUT4, "hour: %d\n", hour);
        Vyk::outMessage(Vyk::OUT4, "minute: %d\n", minute);
        if (four)
            Vyk::outMessage(Vyk::OUT4, "second: %d\n", second);
        Vyk::outMessage(Vyk::OUT4, "datasize: %d\n", length);
    }
    seekData(length);
    return 1;
}

// Prints the category and at most one line below it. A category without listed subcategories, such
// as 7 in group 3, gets no second line. Land surface subcategories 20 to 25 of editions 2 and 3
// are answered before the table is asked: 22 gives "Mesonet 22".
int BufrFile::printCategory() const {
    int group = edition == 2 || edition == 3 ? 3 : 4;
    char const* cat = categoryText(group, category, -1);
    if (!cat)
        return group == 3 ? Vyk::outMessage(Vyk::OUT4, "Other %d\n", category)
                          : Vyk::outMessage(Vyk::OUT4, "Other\n");
    Vyk::outMessage(Vyk::OUT4, "%s\n", cat);
    if (group == 3 && category == 0 && subcategory >= 20 && subcategory <= 25)
        return Vyk::outMessage(Vyk::OUT4, "   Mesonet %d\n", subcategory);
    bool listed = false;
    for (CategoryText const& c : categoryTexts)
        listed = listed || (c.group == group && c.category == category && c.sub >= 0);
    if (!listed)
        return 1;
    char const* sub = categoryText(group, category, subcategory);
    if (sub)
        return Vyk::outMessage(Vyk::OUT4, "   %s\n", sub);
    return group == 3 ? Vyk::outMessage(Vyk::OUT4, "   Other %d\n", subcategory)
                      : Vyk::outMessage(Vyk::OUT4, "   Other\n");
}

// A message without section 2 counts as success, or readPDB would stop before readDDS. The length
// includes its own three bytes, which are still in the buffer, so skipBytes passes exactly the
// whole section.
int BufrFile::readOS() {
    if (!optional)
        return 1;
    if (readData(3) < 3)
        return 0;
    int length = uint24(buffer);
    if (length < 4)
        return 0;
    Vyk::outMessage(Vyk::OUT4, "Optional Section size: %d\n", length);
    return skipBytes(length);
}

// Builds codes in two steps: the message's own descriptors at level 1, then the contents of the
// sequences among them. An element without a known width fails the message, since no bit after it
// could be placed.
int BufrFile::readDDS() {
    numCodes = 0;
    if (readData(7) < 7)
        return 0;
    int length = uint24(buffer);
    if (length < 7 || length > BUFFER_SIZE || readData(length) < length) {
        Vyk::outWarning("BufrFile: bad data description section length: %d\n", length);
        return 0;
    }
    numSubsets = (buffer[4] << 8) | buffer[5];
    int flags = buffer[6];
    // Seven bytes precede the descriptors, and the division drops a padding byte: a length of 12
    // gives 5 / 2 = 2 descriptors.
    numDescriptors = (length - 7) / 2;
    compressed = (flags & 0x40) != 0;
    Vyk::outMessage(Vyk::OUT4, "Data Description Section size: %d\n", length);
    Vyk::outMessage(Vyk::OUT4, "number of data subsets: %d\n", numSubsets);
    Vyk::outMessage(Vyk::OUT4, "number of data parameters: %d\n", numDescriptors);
    Vyk::outMessage(Vyk::OUT4, "flag: %X\n", flags);
    if (compressed) {
        // Compressed subsets lay out every element of all subsets together; read as one subset
        // after the other they would give garbage, so they are not read at all.
        Vyk::outMessage(Vyk::OUT4, "data compressed\n");
        Vyk::outWarning("BufrFile: compressed data section not decoded\n");
        seekData(length);
        return 0;
    }
    int previousOperator = -1; // y of a 2-06 just before, else -1
    for (int i = 0; i < numDescriptors; i++) {
        // Two bits of f, six of x and eight of y: 0x0C65 is 0-12-101 and 0x4100 is 1-01-000.
        int d = (buffer[7 + 2 * i] << 8) | buffer[8 + 2 * i];
        int f = d >> 14, x = (d >> 8) & 0x3f, y = d & 0xff;
        BufrCode c;
        if (f == BufrCode::ELEMENT) {
            if (!searchCode(x, y, c)) {
                if (previousOperator < 0) {
                    Vyk::outWarning("Code not found: %d %d\n", x, y);
                    seekData(length);
                    return 0;
                }
                // 2-06 exists to carry elements the reader's tables lack: its width is enough.
                c.set(x, y, "local", "", BufrCode::INTEGER, previousOperator, 0, 0);
            }
        } else {
            c.set(f, x, y,
                  f == BufrCode::REPLICATION ? "replicate"
                  : f == BufrCode::OPERATOR  ? "special"
                                             : "sequence");
        }
        previousOperator = f == BufrCode::OPERATOR && x == 6 ? y : -1;
        if (!addCode(c)) {
            seekData(length);
            return 0;
        }
    }
    seekData(length);
    // Spans are distances in the expanded list, so they can be measured only after expand() has
    // made its insertions.
    if (!expand() || !computeSpans())
        return 0;
    if (Vyk::checkMessage(Vyk::OUT4))
        printCodes();
    return 1;
}

// Pass n expands the sequences of level n and puts their contents right behind them at level n +
// 1, for the next pass to look at. The sequence itself stays in the list. With a sequence of two
// elements at index 0, pass 1 inserts them at 1 and 2 and goes on at 3. MAX_PASSES keeps a
// sequence that contains itself from being expanded without end.
int BufrFile::expand() {
    for (int pass = 1; pass <= MAX_PASSES; pass++) {
        bool any = false;
        for (int i = 0; i < numCodes; i++) {
            // Do not use this reference after findSequence: its insertions may resize codes and
            // leave it dangling.
            BufrCode const& c = codes[i];
            if (c.kind != BufrCode::SEQUENCE || c.level != pass)
                continue;
            int inserted = findSequence(i, c.x, c.y, pass + 1);
            if (inserted < 0)
                return 0;
            any = true;
            i += inserted;
        }
        if (!any)
            break;
    }
    return 1;
}

// Inserts the descriptors of sequence 3-x-y after code i at the given level; their count, -1
// on failure.
int BufrFile::findSequence(int i, int x, int y, int level) {
    char name[BufrCode::NAME_SIZE];
    int list[MAX_SEQUENCE];
    int n = searchCodes(x, y, name, list);
    if (n <= 0) {
        Vyk::outWarning("Sequence code not found %d %d\n", 0, x * 1000 + y);
        return -1;
    }
    StrLib::copy(codes[i].name, sizeof codes[i].name, name);
    int previousOperator = -1;
    for (int k = 0; k < n; k++) {
        // The table writes a descriptor as one decimal number: 309052 gives f 3, x 9 and y 52.
        int f = list[k] / 100000, cx = list[k] / 1000 % 100, cy = list[k] % 1000;
        BufrCode c;
        if (f == BufrCode::ELEMENT) {
            if (!searchCode(cx, cy, c)) {
                if (previousOperator < 0) {
                    Vyk::outWarning("Code not found: %d %d\n", cx, cy);
                    return -1;
                }
                c.set(cx, cy, "local", "", BufrCode::INTEGER, previousOperator, 0, 0);
            }
        } else {
            // Operators stay: a sequence that changes widths or adds associated fields is
            // misread from that point on without them.
            c.set(f, cx, cy,
                  f == BufrCode::REPLICATION ? "replicate"
                  : f == BufrCode::OPERATOR  ? "special"
                                             : "sequence");
        }
        previousOperator = f == BufrCode::OPERATOR && cx == 6 ? cy : -1;
        // Both forms of set() put the level back to 1, so it has to be given after them.
        c.level = level;
        if (!insertCode(i + 1 + k, c))
            return -1;
    }
    return n;
}

// Turns the x of a replication, a count of descriptors at its own level, into a distance in the
// expanded list. Take 1-02-000 at index 4 with its factor at 5, an element at 6 and a sequence at
// 7 whose three members are 8 to 10. Counting begins at 6 and ends at 7, so the width is 7 - 4 + 3
// = 6 and the loop ends at 10. The widths of sequences enter that sum, so they are worked out
// first.
int BufrFile::computeSpans() {
    for (int i = numCodes - 1; i >= 0; i--) {
        BufrCode& c = codes[i];
        if (c.kind == BufrCode::SEQUENCE) {
            int j = i + 1;
            while (j < numCodes && codes[j].level > c.level)
                j++;
            c.width = j - i - 1;
        }
    }
    for (int i = 0; i < numCodes; i++) {
        BufrCode& c = codes[i];
        if (c.kind != BufrCode::REPLICATION)
            continue;
        // With y 0 the factor stands right behind the replication and is not one of the x
        // descriptors.
        int j = i + (c.y == 0 ? 2 : 1);
        int counted = 0, last = -1;
        for (; j < numCodes && counted < c.x; j++) {
            // A lower level means that the sequence around the replication has ended. The count
            // then falls short and the message is refused.
            if (codes[j].level < c.level)
                break;
            if (codes[j].level == c.level) {
                counted++;
                last = j;
            }
        }
        if (last < 0 || counted < c.x) {
            Vyk::outWarning("BufrFile: replication 1-%02d-%03d runs past the descriptors\n", c.x, c.y);
            return 0;
        }
        c.width = last - i + (codes[last].kind == BufrCode::SEQUENCE ? codes[last].width : 0);
    }
    return 1;
}

// Starts the data section once readPDB has left the buffer at its first byte. The length includes
// the 4 bytes dropped here, so 100 leaves 96 in dataLeft, which keeps readRaw inside the section.
// Clearing exhausted is what lets readData deliver items.
int BufrFile::readDS() {
    if (readData(4) < 4)
        return 0;
    long long length = uint24(buffer);
    seekData(4);
    Vyk::outDebug(3, "Data Section size: %lld\n", length);
    if (length < 4)
        return 0;
    dataLeft = length - 4;
    bitsHeld = 0;
    valueHeld = 0;
    codeIndex = 0;
    subset = 0;
    top = -1;
    widthChange = scaleChange = associatedWidth = 0;
    itemsInSubset = 0;
    exhausted = false;
    return 1;
}

// Takes bits from the most significant down, across byte borders; value has room for 64. valueHeld
// is the current byte and bitsHeld the number of its low bits still unread: after 3 bits 5 are
// left, and the next one is valueHeld >> 4. When the section or the input runs out, the bits taken
// so far are gone, so a failed read cannot be repeated.
bool BufrFile::readRaw(int n, uint64_t& value) {
    value = 0;
    for (int i = 0; i < n; i++) {
        if (bitsHeld == 0) {
            if (dataLeft <= 0)
                return false;
            unsigned char byte;
            // The section readers may have taken in bytes of the data section; these come before
            // anything still in the file.
            if (fill > 0) {
                byte = buffer[0];
                seekData(1);
            } else if (file.read(&byte, 1) != 1) {
                dataLeft = 0;
                return false;
            }
            dataLeft--;
            valueHeld = byte;
            bitsHeld = 8;
        }
        bitsHeld--;
        value = (value << 1) | ((valueHeld >> bitsHeld) & 1u);
    }
    return true;
}

// 31 bits is the most that fits a non-negative int, which keeps -1 free to signal failure.
int BufrFile::readBits(int n) {
    if (n < 0 || n > 31)
        return -1;
    uint64_t v;
    return readRaw(n, v) ? static_cast<int>(v) : -1;
}

// Subsets follow each other without padding, so the bit position stays while the walk through
// codes starts over with all operators cancelled. Call it after readData has returned 0 at the end
// of a subset; earlier, the next subset would begin in the middle of this one. It leaves exhausted
// alone, because after a failure the start of the next subset is unknown.
int BufrFile::nextDataset() {
    subset++;
    codeIndex = 0;
    top = -1;
    widthChange = scaleChange = associatedWidth = 0;
    itemsInSubset = 0;
    return subset < numSubsets ? 1 : 0;
}

// Delivers one item for the code at codeIndex, be it element, replication, operator or sequence,
// and moves the index on. 0 means that the subset has ended or that decoding failed; hasFailed()
// tells these apart. Values are found by bit position alone, so after a failed read nothing
// further can be placed and exhausted is set.
int BufrFile::readData(BufrData& item) {
    if (!opened || exhausted || codeIndex >= numCodes || codeIndex < 0 || subset >= numSubsets)
        return 0;
    if (++itemsInSubset > MAX_ITEMS_PER_SUBSET) {
        Vyk::outWarning("BufrFile: subset %d does not end, given up\n", subset + 1);
        exhausted = true;
        return 0;
    }
    // Clears what the caller's item still holds from the call before, so a text or value cannot
    // carry over.
    item.init();
    BufrCode const& c = codes[codeIndex];
    item.kind = c.kind;
    item.x = c.x;
    item.y = c.y;
    item.index = codeIndex;
    item.level = c.level;
    StrLib::copy(item.name, sizeof item.name, c.name);
    StrLib::copy(item.units, sizeof item.units, c.units);
    item.dataType = c.dataType == Const::MISS ? BufrCode::INTEGER : c.dataType;
    if (c.kind == BufrCode::REPLICATION) {
        int start = codeIndex + (c.y == 0 ? 2 : 1), end = codeIndex + c.width;
        if (top + 1 >= MAX_LOOPS) {
            Vyk::outWarning("BufrFile: more than %d nested replications\n", MAX_LOOPS);
            exhausted = true;
            return 0;
        }
        // The count is y for a fixed replication and 0 for a delayed one until replicationFactor
        // fills it in. The 0 also keeps the loop test at the end of this method from closing it
        // early.
        loops[++top] = {start, end, 0, c.y};
        Vyk::outDebug("Code: %d loop#%d %d to %d num: %d\n", codeIndex, top, start, end, c.y);
        // A fixed replication of nothing is passed over at once.
        if (c.y > 0 && end < start) {
            top--;
            codeIndex = end;
        }
    } else if (c.kind == BufrCode::OPERATOR) {
        switch (c.x) {
        // y is offset by 128: 2-01-130 widens numeric elements by 2 bits, 2-01-126 narrows them by
        // 2 and 2-01-000 cancels the change. 2-02 treats the scale the same way.
        case 1:
            widthChange = c.y == 0 ? 0 : c.y - 128;
            break;
        case 2:
            scaleChange = c.y == 0 ? 0 : c.y - 128;
            break;
        // 2-04-000 sets the width to 0, which ends the associated fields.
        case 4:
            associatedWidth = c.y;
            break;
        case 5: {
            int n = std::max(0, widthChange >= 1000 ? 0 : widthChange) + c.y;
            int k = 0;
            for (int i = 0; i < n; i++) {
                int b = readBits(8);
                if (b < 0) {
                    exhausted = true;
                    return 0;
                }
                // Characters beyond the room in text are still read, or the next code would start
                // at the wrong bit.
                if (k < BufrData::TEXT_SIZE - 1)
                    item.text[k++] = static_cast<char>(b);
            }
            item.text[k] = 0;
            item.dataType = BufrCode::CHARACTER;
            break;
        }
        case 6:
            // The 1000 marks an exact width instead of a change: 2-06-012 gives 1012, which
            // decodeElement turns back into 12 bits. Changes by 2-01 stay within -127 to 127 for
            // an 8-bit y, so the two cannot be confused.
            widthChange = c.y + 1000;
            break;
        default:
            break;
        }
    } else if (c.kind == BufrCode::ELEMENT) {
        if (!decodeElement(c, item)) {
            exhausted = true;
            return 0;
        }
        // On 0 replicationFactor has already moved codeIndex, so the loop test and the step below
        // must not run.
        if (c.x == 31 && c.y <= 2 && !replicationFactor(item))
            return 1;
    }
    // Handles loops that end on this code, innermost first. For 1-01-003 at index 2, start and end
    // are both 3: the element is read, done becomes 1 and then 2 with a jump back to 3 each time,
    // and at 3 the loop is popped and the walk goes on at 4. An enclosing loop with the same end
    // is tested in the next round.
    while (top >= 0 && loops[top].count >= 1 && codeIndex == loops[top].end) {
        Loop& l = loops[top];
        l.done++;
        if (l.done < l.count) {
            Vyk::outDebug("looping#%d back to %d [%d of %d]\n", top, l.start, l.done, l.count);
            codeIndex = l.start;
            return 1;
        }
        Vyk::outDebug("end of looping#%d\n", top);
        top--;
    }
    codeIndex++;
    return 1;
}

// A delayed replication factor just decoded: sets the innermost loop's count, or skips the loop
// when there is nothing to repeat. 0 when it skipped (the index is already moved on).
int BufrFile::replicationFactor(BufrData const& item) {
    if (top < 0)
        return 1;
    Loop& l = loops[top];
    // A missing factor is treated as nothing to repeat.
    int v = item.ivalue == Const::MISS ? 0 : item.ivalue;
    // 0-31-000 says only whether the group is present, so anything but 1 skips it; the other
    // factors are counts.
    if (item.y == 0) {
        if (v == 1) {
            l.count = 1;
            Vyk::outDebug("Valid data\n");
            return 1;
        }
        Vyk::outDebug("Miss data-skip to: %d\n", l.end);
    } else if (v > 0) {
        l.count = v;
        Vyk::outDebug("New loop: %d\n", v);
        return 1;
    } else {
        Vyk::outDebug("Null loop-skip to: %d\n", l.end);
    }
    // Skipped codes take up no bits in the data. A loop over 6 to 10 is left at 11, and taking 1
    // off again gives the end that the enclosing loops are compared with.
    codeIndex = l.end + 1;
    top--;
    // The skipped loop may have been the last code of an enclosing loop.
    while (top >= 0 && loops[top].count >= 1 && codeIndex - 1 == loops[top].end) {
        Loop& outer = loops[top];
        if (++outer.done < outer.count) {
            codeIndex = outer.start;
            return 0;
        }
        top--;
    }
    return 0;
}

// Reads an element in the order of its bits, associated field first and value second, after the
// operators have settled its width. Returns 0 for a width outside 0 to 512 or when the bits run
// out, and readData then gives up.
int BufrFile::decodeElement(BufrCode const& c, BufrData& item) {
    int width = c.width == Const::MISS ? 0 : c.width;
    // A 2-01 change applies to numbers; texts, code tables and flag tables keep the width from the
    // table.
    bool numeric = c.dataType == BufrCode::INTEGER || c.dataType == BufrCode::NUMBER;
    // The width of a 2-06 replaces the table's and holds for one element, so it is cleared as soon
    // as it is used.
    if (widthChange >= 1000) {
        width = widthChange - 1000;
        widthChange = 0;
    } else if (numeric) {
        width += widthChange;
    }
    if (width < 0 || width > 64 * 8)
        return 0;
    // Class 31 elements carry no associated field: they describe it or count replications.
    if (associatedWidth > 0 && c.x != 31) {
        uint64_t a;
        if (!readRaw(associatedWidth, a))
            return 0;
        item.associated = static_cast<int>(a);
    }
    if (c.dataType == BufrCode::CHARACTER) {
        int bytes = (width + 7) / 8, k = 0;
        // A text with all bits set is missing and becomes an empty string.
        bool allOnes = true;
        for (int i = 0; i < bytes; i++) {
            int b = readBits(8);
            if (b < 0)
                return 0;
            allOnes = allOnes && b == 0xff;
            if (k < BufrData::TEXT_SIZE - 1)
                item.text[k++] = static_cast<char>(b);
        }
        item.text[allOnes ? 0 : k] = 0;
        StrLib::trimWS(item.text);
        return 1;
    }
    uint64_t raw = 0;
    if (width > 64) {
        // Only a local element announced by 2-06 can be this wide; its bits are passed over.
        for (int left = width; left > 0; left -= 64)
            if (!readRaw(std::min(left, 64), raw))
                return 0;
        // The value fields keep the Const::MISS that init() gave them.
        return 1;
    }
    if (!readRaw(width, raw))
        return 0;
    // All bits set means missing: over 7 bits that is 127. Width 64 is left out because shifting a
    // 64-bit number by 64 is undefined.
    bool missing = width > 0 && width < 64 && raw == (uint64_t(1) << width) - 1;
    int reference = c.reference == Const::MISS ? 0 : c.reference;
    // A scale change turns a whole-number element into a scaled one.
    int type = c.dataType == BufrCode::INTEGER && scaleChange != 0 ? BufrCode::NUMBER : c.dataType;
    switch (type) {
    case BufrCode::NUMBER: {
        // The value is raw plus reference, divided by ten to the scale: raw 2731 with scale 1 and
        // reference 0 gives 273.1, raw 8500 with scale -1 gives 85000. The sum is made in double,
        // so a large raw value is not rounded to float before the reference is added. ivalue keeps
        // the sum unscaled.
        int scale = (c.scale == Const::MISS ? 0 : c.scale) + scaleChange;
        item.value =
            missing ? Const::MISS : static_cast<float>(static_cast<double>(raw) + reference) * tenTo(-scale);
        item.ivalue = missing ? Const::MISS : static_cast<int>(static_cast<long long>(raw) + reference);
        break;
    }
    case BufrCode::CODE_TABLE:
        // A code keeps its raw bits, all ones included.
        item.ivalue = static_cast<int>(raw);
        if (c.scale == 1)
            StrLib::copy(item.text, sizeof item.text, "BITS");
        else
            searchDataCode(c.x, c.y, item.ivalue, item.text);
        break;
    case BufrCode::FLAG_TABLE: {
        item.ivalue = static_cast<int>(raw);
        item.text[0] = 0;
        // Flag 1 is the highest bit: in 8 bits, 0x81 has bit 0 set, which is flag 8, and bit 7,
        // which is flag 1. The text therefore runs from the last flag to the first, joined by
        // commas, with "-" for a flag the table does not explain.
        for (int bit = 0; bit < width; bit++) {
            if (!((raw >> bit) & 1u))
                continue;
            char meaning[TEXT_SIZE];
            if (!searchDataCode(c.x, c.y, width - bit, meaning))
                StrLib::copy(meaning, sizeof meaning, "-");
            if (item.text[0])
                StrLib::append(item.text, sizeof item.text, ",");
            StrLib::append(item.text, sizeof item.text, meaning);
        }
        break;
    }
    // A single bit of 1 has to come through as 1, or replicationFactor would skip the group that
    // 0-31-000 announces.
    default:
        // A count or a date: all ones over two or more bits is the missing value.
        item.ivalue =
            missing && width >= 2 ? Const::MISS : static_cast<int>(static_cast<long long>(raw) + reference);
        item.value = item.ivalue == Const::MISS ? Const::MISS : static_cast<float>(item.ivalue);
        break;
    }
    return 1;
}

// The rest of an element's line is name, units, type, width, scale and reference. All six must
// convert, so name and units have to be single words. The limits of 40 and 20 leave room for the
// closing null in both arrays. On 0 the caller's code is unchanged.
int BufrFile::searchCode(int x, int y, BufrCode& code) {
    TableLine const* l = findLine(x * 1000 + y);
    if (!l)
        return 0;
    char name[BufrCode::NAME_SIZE], units[BufrCode::UNITS_SIZE];
    int type, width, scale, reference;
    if (std::sscanf(l->rest.c_str(), "%40s %20s %d %d %d %d", name, units, &type, &width, &scale,
                    &reference) != 6)
        return 0;
    if (type < BufrCode::CHARACTER || type > BufrCode::FLAG_TABLE || width < 0 || width > 255)
        return 0;
    code.set(x, y, name, units, type, width, scale, reference);
    return 1;
}

// The rest of a sequence's line is a name and then descriptors, read until something is not a
// number; %n tells how far p moves after each. The largest descriptor, 363255, is f 3, x 63 and y
// 255. findSequence takes 0 as failure.
int BufrFile::searchCodes(int x, int y, char* name, int* list) {
    TableLine const* l = findLine(SEQUENCE_KEY_BASE + x * 1000 + y);
    if (!l || !list)
        return 0;
    char const* p = l->rest.c_str();
    char word[BufrCode::NAME_SIZE];
    int used = 0;
    if (std::sscanf(p, "%40s%n", word, &used) != 1)
        return 0;
    if (name)
        StrLib::copy(name, BufrCode::NAME_SIZE, word);
    p += used;
    int n = 0, d;
    while (n < MAX_SEQUENCE && std::sscanf(p, "%d%n", &d, &used) == 1) {
        if (d < 0 || d > 363255)
            return 0;
        list[n++] = d;
        p += used;
    }
    return n;
}

// findLine runs through the whole table for a key it lacks, so results are cached, including an
// empty text for a meaning that was not found.
int BufrFile::searchDataCode(int x, int y, int value, char* text) {
    if (!text)
        return 0;
    text[0] = 0;
    long long key = CODE_KEY_BASE + static_cast<long long>(x) * 1000000 + y * 1000LL + value;
    useCount++;
    for (Cached& c : cache) {
        if (c.key == key) {
            c.stamp = useCount;
            StrLib::copy(text, TEXT_SIZE, c.text);
            return text[0] ? 1 : 0;
        }
    }
    TableLine const* l = value >= 0 && value < 1000 ? findLine(key) : nullptr;
    if (l)
        std::sscanf(l->rest.c_str(), "%200s", text);
    // Replaces the entry used longest ago. useCount grows with each call, and entries never filled
    // have stamp 0, so they go first.
    Cached* slot = &cache[0];
    for (Cached& c : cache)
        if (c.stamp < slot->stamp)
            slot = &c;
    slot->key = key;
    slot->stamp = useCount;
    StrLib::copy(slot->text, sizeof slot->text, text);
    return text[0] ? 1 : 0;
}

int BufrFile::addCode(BufrCode& code) { return insertCode(numCodes, code); }

// All codes enter the list here; i equal to numCodes appends. The code passed in must not be an
// entry of codes itself, because the resize and the shift would change it before it is stored.
int BufrFile::insertCode(int i, BufrCode& code) {
    if (i < 0 || i > numCodes)
        return 0;
    if (numCodes >= MAX_CODES) {
        Vyk::outWarning("BufrFile: more than %d descriptors after expansion\n", MAX_CODES);
        return 0;
    }
    if (numCodes >= static_cast<int>(codes.size()))
        resizeCode(numCodes + CODE_STEP);
    // Goes from the top down, so that no entry is overwritten before it has been copied.
    for (int k = numCodes; k > i; k--)
        codes[k] = codes[k - 1];
    codes[i] = code;
    numCodes++;
    return 1;
}

// Never shrinks, so the room gained for one message serves the next.
int BufrFile::resizeCode(int n) {
    if (n <= static_cast<int>(codes.size()))
        return 1;
    Vyk::outDebug("Resize codes to %d\n", n);
    codes.resize(n);
    return 1;
}

// The loop lines show the innermost open loop. Its number is 0 while a delayed factor has not been
// read.
int BufrFile::print() const {
    Vyk::printf("Type: %d\n", fileKind);
    Vyk::printf("Version: %d\n", edition);
    Vyk::printf("Size: %ld\n", msgLength);
    Vyk::printf("Data type: %d\n", category);
    Vyk::printf("Data subtype: %d\n", subcategory);
    if (top >= 0) {
        Loop const& l = loops[top];
        Vyk::printf("Loop ind: %d\n", top);
        Vyk::printf("Loop beg: %d\n", l.start);
        Vyk::printf("Loop end: %d\n", l.end);
        Vyk::printf("Loop cnt: %d\n", l.done);
        Vyk::printf("Loop num: %d\n", l.count);
    }
    return 1;
}

int BufrFile::printCodes() const {
    Vyk::print("Codes\n");
    for (int i = 0; i < numCodes; i++) {
        Vyk::printf("%3d - ", i);
        codes[i].print();
    }
    return 1;
}

int BufrFile::getEdition() const { return edition; }
int BufrFile::getNumSubsets() const { return numSubsets; }
int BufrFile::getSubset() const { return subset; }
int BufrFile::getNumCodes() const { return numCodes; }
// An index out of range gives the nearest entry. With no codes it gives entry 0, which exists
// since the constructor.
BufrCode const& BufrFile::getCode(int i) const { return codes[std::max(0, std::min(i, numCodes - 1))]; }
int BufrFile::getCategory() const { return category; }
int BufrFile::getSubcategory() const { return subcategory; }
int BufrFile::getMasterVersion() const { return masterVersion; }
bool BufrFile::isCompressed() const { return compressed; }
// The ordinary end of a subset leaves exhausted false, and after the last nextDataset() subset
// equals numSubsets, so neither counts as a failure.
bool BufrFile::hasFailed() const { return exhausted && subset < numSubsets; }

} // namespace VYK
