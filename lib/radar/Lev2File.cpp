#include "radar/Lev2File.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/CityTool.h"
#include "geo/EarthPoint.h"
#include "radar/Lev2Data.h"
#include "radar/Lev2Info.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr int BZ_STREAM_END_CODE = 4;
constexpr int BZ_UNEXPECTED_EOF_CODE = -7;
constexpr int BZ_OUTBUFF_FULL_CODE = -8;

// The longest a message header and its radial header can be; messages shorter than this in
// a record are read with the missing bytes as zero.
constexpr int MIN_MESSAGE = Lev2File::DATA_HEADER;
// Newer volumes carry up to nine blocks per radial (three more dual-polarisation moments);
// a larger count is garbled.
constexpr int MAX_BLOCKS = 10;

bool isArchiveName(unsigned char const* h) {
    return std::memcmp(h, "AR2V", 4) == 0 || std::memcmp(h, "ARCHIVE2", 8) == 0;
}

bool isMessageType(int t) { return t >= 1 && t <= 40; }

constexpr int MS_PER_DAY = 86400000;
// The size word of a fixed-length message, in halfwords, counts at most its 2432 bytes less
// the channel header, and at least its own header.
constexpr int MIN_FIXED_SIZE = 8;
constexpr int MAX_FIXED_SIZE = (Lev2File::FIXED_LENGTH - Lev2File::CTM_SIZE) / 2;

} // namespace

Lev2File::Lev2File()
    : opened(false), fileType(0), compress(0), plainRead(false), ended(false), error(false), dataStart(0),
      in(100000), out(100000), records(0), counter(0), messStart(0), messNext(0), messEnd(0), messLength(0),
      messType(0), pos(0), id{}, lat(Const::MISS), lon(Const::MISS),
      dataType(0), pointer{}, gates{}, bits{}, scale{}, offset{}, gate(0), numGates(0),
      wordBytes(0), values{}, valueScale(0), valueOffset(0) {}

Lev2File::Lev2File(char const* name, int type) : Lev2File() { open(name, type); }

Lev2File::~Lev2File() { opened = false; }

int Lev2File::open(char const* name, int type) {
    if (opened)
        close();
    if (!name || !openPlain(name, "r"))
        return 0;
    fileType = type;
    compress = type == 1 ? 1 : 0;
    opened = true;
    dataStart = 0;
    reset();
    return 1;
}

bool Lev2File::isOpen() const { return opened; }

int Lev2File::close() {
    File::close();
    bzlib.finish();
    opened = false;
    return 1;
}

int Lev2File::setId(char const* text) {
    std::snprintf(id, sizeof id, "%s", text ? text : "");
    return 1;
}

int Lev2File::setCompress(int on) {
    compress = on;
    return 1;
}

int Lev2File::reset() {
    in.clear();
    out.clear();
    plainRead = false;
    ended = false;
    error = false;
    records = 0;
    counter = 0;
    messStart = messNext = messEnd = messLength = 0;
    messType = 0;
    pos = 0;
    for (int k = 0; k < 3; k++) {
        pointer[k] = gates[k] = bits[k] = 0;
        scale[k] = offset[k] = 0;
    }
    numGates = gate = 0;
    return 1;
}

int Lev2File::getHeader(Lev2Info& info) {
    if (!opened)
        return 0;
    rewind();
    reset();
    unsigned char h[HEADER_SIZE + 24] = {};
    int got = read(h, sizeof h);
    dataStart = 0;
    char letters[4] = {};
    if (got >= HEADER_SIZE && isArchiveName(h)) {
        dataStart = HEADER_SIZE;
        int days = (h[12] << 24) | (h[13] << 16) | (h[14] << 8) | h[15];
        unsigned ms = (static_cast<unsigned>(h[16]) << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
        // A garbled day would carry the date outside any sane range; the radar began in 1991.
        if (days > 0 && days < 100000) {
            date.setDays(days);
            date.setTime(static_cast<float>(ms / 1000 % 86400));
        }
        for (int k = 0; k < 3; k++)
            letters[k] = h[21 + k] >= ' ' && h[21 + k] < 127 ? static_cast<char>(h[21 + k]) : ' ';
    }
    // Bzip2 records begin with their length word and the stream's "BZh"; anything else after
    // the header is the messages themselves, as older archives and some tools write them, or
    // records of plain messages (see recordsOfPlainMessages).
    compress = got >= dataStart + 7 && std::memcmp(h + dataStart + 4, "BZh", 3) == 0 ? 1 : 0;
    if (!compress && recordsOfPlainMessages(h + dataStart, got - static_cast<int>(dataStart)))
        compress = 1;
    seek(dataStart, SEEK_SET);
    // Without the archive name and record framing only the messages themselves can say that
    // the file is a volume; anything else would be read as radials made of its bytes.
    if (dataStart == 0 && !compress && !firstMessageDecodes()) {
        Vyk::outWarning("Lev2File: no archive header and the first message does not decode; not a Level II "
                        "volume\n");
        return 0;
    }
    info.date = date;
    if (id[0])
        std::snprintf(info.identifier, sizeof info.identifier, "%s", id);
    else if (letters[0] && letters[0] != ' ')
        std::snprintf(info.identifier, sizeof info.identifier, "%s", letters);
    EarthPoint at;
    if (info.identifier[0] && CityTool::locate("rad.cty", info.identifier, at) == 1) {
        lat = at.lat;
        lon = at.lon;
    } else {
        locateFromVolume(info);
    }
    info.latitude = lat;
    info.longitude = lon;
    if (lat == Const::MISS)
        Vyk::outWarning("Lev2File: radar \"%s\" is neither in rad.cty nor placed by its volume\n",
                        info.identifier);
    return 1;
}

// Some tools keep the record framing but leave the messages uncompressed. They are told from
// plain messages by where a message type makes sense: after a length word that fits the file,
// and not where the plain layout would have it.
bool Lev2File::recordsOfPlainMessages(unsigned char const* at, int n) {
    if (n < CTM_SIZE + 8)
        return false;
    auto isType = isMessageType;
    long long word =
        static_cast<int>((static_cast<unsigned>(at[0]) << 24) | (at[1] << 16) | (at[2] << 8) | at[3]);
    if (word < 0)
        word = -word;
    long long here = tell();
    seek(0, SEEK_END);
    long long left = tell() - dataStart - 4;
    seek(here, SEEK_SET);
    return word >= MIN_MESSAGE && word <= left && isType(at[4 + CTM_SIZE + 3]) && !isType(at[CTM_SIZE + 3]);
}

// A radar missing from the station list is placed where its first generic radial says; the
// reader then starts the volume again.
int Lev2File::locateFromVolume(Lev2Info& info) {
    lat = lon = Const::MISS;
    Lev2Data d;
    for (int k = 0; k < 1000 && getBlock(d); k++) {
        if (d.messType == 31 && d.latitude != Const::MISS) {
            lat = d.latitude;
            lon = d.longitude;
            if (!info.identifier[0] && d.identifier[0]) {
                std::memcpy(info.identifier, d.identifier + 1, 3);
                info.identifier[3] = '\0';
            }
            break;
        }
        if (!nextBlock())
            break;
    }
    restart();
    return lat != Const::MISS;
}

// Whether the first message is one: a known type, its segment among its segments, a time of
// day, and for a radial a cut and a moment; a fixed-length message's size within its frame.
bool Lev2File::firstMessageDecodes() {
    Lev2Data d;
    bool ok = getBlock(d) == 1 && isMessageType(d.messType) && d.numSeg >= 1 && d.segNum >= 1 &&
              d.segNum <= d.numSeg && d.messTime >= 0 && d.messTime < MS_PER_DAY;
    if (ok && d.messType != 31) {
        unsigned char const* m = out.getBuf() + messStart + CTM_SIZE;
        int size = (m[0] << 8) | m[1];
        ok = size >= MIN_FIXED_SIZE && size <= MAX_FIXED_SIZE;
    }
    if (ok && (d.messType == 1 || d.messType == 31))
        ok = d.elevNum >= 1 && (d.refPtr > 0 || d.velPtr > 0 || d.swPtr > 0);
    restart();
    return ok;
}

// Back to the first message after a look ahead, the framing found kept.
int Lev2File::restart() {
    int keep = compress;
    reset();
    compress = keep;
    bzlib.finish();
    seek(dataStart, SEEK_SET);
    return 1;
}

int Lev2File::endVolume(char const* why) {
    if (!ended)
        Vyk::outWarning("Lev2File: %s; the volume ends after record %d\n", why, records);
    ended = true;
    return -1;
}

int Lev2File::readData() {
    if (ended || !opened)
        return -1;
    messStart = messNext = messEnd = pos = 0;
    return compress ? readRecord() : readPlain();
}

int Lev2File::readPlain() {
    if (plainRead)
        return -1;
    plainRead = true;
    out.clear();
    long long here = tell();
    seek(0, SEEK_END);
    long long size = tell() - here;
    seek(here, SEEK_SET);
    if (size <= 0)
        return -1;
    if (size > MAX_PLAIN_VOLUME)
        size = MAX_PLAIN_VOLUME;
    out.init(static_cast<int>(size));
    read(out, static_cast<int>(size));
    records = 1;
    return out.getNum() > 0 ? 1 : -1;
}

int Lev2File::readRecord() {
    unsigned char word[4];
    if (read(word, 4) != 4)
        return -1;
    // The last record of a volume carries its length negated.
    long long signedLength =
        static_cast<int>((static_cast<unsigned>(word[0]) << 24) | (word[1] << 16) | (word[2] << 8) | word[3]);
    long long absLength = signedLength < 0 ? -signedLength : signedLength;
    int length = absLength > MAX_RECORD ? -1 : static_cast<int>(absLength);
    long long here = tell();
    seek(0, SEEK_END);
    long long left = tell() - here;
    seek(here, SEEK_SET);
    if (length <= 0 || length > MAX_RECORD)
        return endVolume("record length out of range");
    if (length > left)
        length = static_cast<int>(left);
    if (length <= 0)
        return -1;
    // The buffers keep their room from record to record: fresh megabytes for every record
    // cost more in page faults than the reading itself.
    in.clear();
    if (in.getMax() < length)
        in.init(length);
    read(in, length);
    if (in.getNum() < length)
        return endVolume("record cut short");
    if (length < 3 || std::memcmp(in.getBuf(), "BZh", 3) != 0) {
        // A record of plain messages is read as it stands.
        out.clear();
        out.add(in.getBuf(), length);
        records++;
        return 1;
    }
    return decompress(length);
}

// One record's stream, decompressed whole; the output grows in steps when the record holds
// more than the first guess of five times its compressed size.
int Lev2File::decompress(int length) {
    long long guess = 5LL * length;
    int want = static_cast<int>(guess > MAX_RECORD_OUT ? MAX_RECORD_OUT : guess);
    out.clear();
    if (out.getMax() < want)
        out.init(want);
    bzlib.init();
    records++;
    for (;;) {
        int status = bzlib.decomp(in, out);
        if (status == BZ_STREAM_END_CODE)
            break;
        if (status == BZ_UNEXPECTED_EOF_CODE) {
            // A cut stream: what came out of its whole blocks is good and is read.
            endVolume("compressed record cut short");
            break;
        }
        if (status < 0 && status != BZ_OUTBUFF_FULL_CODE) {
            error = true;
            out.clear();
            endVolume("damaged compressed record");
            return 0;
        }
        if (out.getRoom() == 0) {
            if (out.getMax() >= MAX_RECORD_OUT) {
                endVolume("record decompresses beyond the limit");
                break;
            }
            long long grown = 2LL * out.getMax();
            out.resize(static_cast<int>(grown > MAX_RECORD_OUT ? MAX_RECORD_OUT : grown));
        }
    }
    return out.getNum() > 0 ? 1 : 0;
}

int Lev2File::getBlock(Lev2Data& data) {
    data.init();
    if (!opened || error)
        return 0;
    while (messNext + MIN_MESSAGE > out.getNum()) {
        if (readData() < 1)
            return 0;
    }
    messStart = messNext;
    messEnd = out.getNum();
    pos = messStart + CTM_SIZE;
    int size = getUShort();
    getUByte(); // channel
    messType = getByte();
    data.messType = messType;
    if (messType < 0) {
        Vyk::outWarning("Invalid message type: %d\n", messType);
        return 0;
    }
    messLength = messType == 31 ? size * 2 + CTM_SIZE : FIXED_LENGTH;
    if (messLength < MIN_MESSAGE)
        messLength = MIN_MESSAGE;
    messNext = messStart + messLength;
    if (messNext < messEnd)
        messEnd = messNext;
    data.seq = getUShort();
    data.messDate = getUShort();
    data.messTime = getLong();
    data.numSeg = getUShort();
    data.segNum = getUShort();
    counter++;
    Vyk::outDebug(2, "Block: %d type: %d size: %d seq: %d seg: %d nseg: %d\n", counter, messType, messLength,
                  data.seq, data.segNum, data.numSeg);
    for (int k = 0; k < 3; k++)
        pointer[k] = gates[k] = 0;
    numGates = gate = 0;
    if (messType == 1)
        return readType1(data);
    if (messType == 31)
        return readType31(data);
    return 1;
}

int Lev2File::readType1(Lev2Data& data) {
    auto angle = [](int v) { return static_cast<float>(v * 0.125 * 0.0439453125); };
    data.radTime = getLong();
    data.radDate = getUShort();
    data.range = getUShort() / 10.0f;
    data.azimuth = angle(getUShort());
    data.radNum = getUShort();
    data.radStatus = getUShort();
    data.azRes = 1.0f;
    data.elevation = angle(getUShort());
    data.elevNum = getUShort();
    data.refRange = getShort() / 1000.0f;
    data.dopRange = getShort() / 1000.0f;
    data.refSize = getUShort() / 1000.0f;
    data.dopSize = getUShort() / 1000.0f;
    data.refGates = getUShort();
    data.dopGates = getUShort();
    data.sector = getUShort();
    boffset(4); // calibration constant
    data.refPtr = getUShort();
    data.velPtr = getUShort();
    data.swPtr = getUShort();
    data.dopRes = static_cast<float>(getUShort());
    data.vcp = getUShort();
    boffset(14);
    data.nyquist = getUShort() / 100.0f;
    data.atten = getUShort() / 1000.0f;
    data.thresh = getShort() / 10.0f;
    int const ptr[3] = {data.refPtr, data.velPtr, data.swPtr};
    int const count[3] = {data.refGates, data.dopGates, data.dopGates};
    for (int k = 0; k < 3; k++) {
        pointer[k] = ptr[k] > 0 ? DATA_HEADER + ptr[k] : 0;
        gates[k] = count[k];
        bits[k] = 8;
        offset[k] = 66.0f;
        scale[k] = 2.0f;
    }
    offset[1] = offset[2] = 129.0f;
    scale[1] = data.dopRes == 2.0f ? 2.0f : 1.0f;
    return 1;
}

int Lev2File::readType31(Lev2Data& data) {
    readBytes(reinterpret_cast<unsigned char*>(data.identifier), 4);
    data.identifier[4] = '\0';
    for (int k = 0; k < 4; k++)
        if (data.identifier[k] < ' ' || data.identifier[k] > '~')
            data.identifier[k] = ' ';
    data.radTime = getLong();
    data.radDate = getUShort();
    data.radNum = getUShort();
    data.azimuth = getFloat();
    data.compression = getUByte();
    getUByte();
    data.radLength = getUShort();
    data.azRes = getUByte() == 1 ? 0.5f : 1.0f;
    data.radStatus = getUByte();
    data.elevNum = getUByte();
    data.sector = getUByte();
    data.elevation = getFloat();
    data.spotBlank = getUByte();
    data.azIndex = getUByte();
    data.blockCount = getUShort();
    int n = data.blockCount < MAX_BLOCKS ? data.blockCount : MAX_BLOCKS;
    int ptrs[MAX_BLOCKS] = {};
    for (int k = 0; k < n; k++)
        ptrs[k] = getLong();
    data.refPtr = data.velPtr = data.swPtr = data.volPtr = data.elevPtr = data.radPtr = 0;
    // Blocks are known by their names: dual-polarisation cuts carry their own moments in the
    // places where others have velocity and width.
    for (int k = 0; k < n; k++) {
        long long at = static_cast<long long>(messStart) + DATA_HEADER + ptrs[k];
        if (ptrs[k] <= 0 || at + 4 > messEnd)
            continue;
        unsigned char const* name = out.getBuf() + at + 1;
        if (std::memcmp(name, "VOL", 3) == 0)
            data.volPtr = ptrs[k];
        else if (std::memcmp(name, "ELV", 3) == 0)
            data.elevPtr = ptrs[k];
        else if (std::memcmp(name, "RAD", 3) == 0)
            data.radPtr = ptrs[k];
        else if (std::memcmp(name, "REF", 3) == 0)
            data.refPtr = ptrs[k];
        else if (std::memcmp(name, "VEL", 3) == 0)
            data.velPtr = ptrs[k];
        else if (std::memcmp(name, "SW ", 3) == 0)
            data.swPtr = ptrs[k];
    }
    if (data.volPtr && bseek(DATA_HEADER + data.volPtr + 8)) {
        data.latitude = getFloat();
        data.longitude = getFloat();
        data.height = getShort();
        boffset(22);
        data.vcp = getUShort();
    }
    if (data.elevPtr && bseek(DATA_HEADER + data.elevPtr + 6))
        data.atten = getShort() / 1000.0f;
    if (data.radPtr && bseek(DATA_HEADER + data.radPtr + 16))
        data.nyquist = getShort() / 100.0f;
    int const ptr[3] = {data.refPtr, data.velPtr, data.swPtr};
    float first[3] = {Const::MISS, Const::MISS, Const::MISS};
    float size[3] = {Const::MISS, Const::MISS, Const::MISS};
    for (int k = 0; k < 3; k++) {
        if (!ptr[k] || !bseek(DATA_HEADER + ptr[k] + 8))
            continue;
        int count = getUShort();
        first[k] = getShort() / 1000.0f;
        size[k] = getUShort() / 1000.0f;
        boffset(5);
        int word = getUByte();
        float sc = getFloat();
        float off = getFloat();
        Vyk::outDebug(5, "bits: %d\n", word);
        Vyk::outDebug(5, "scale: %f\n", sc);
        Vyk::outDebug(5, "offset: %f\n", off);
        // A moment that cannot be scaled or whose words are neither bytes nor halfwords is
        // garbled; it is treated as absent rather than turned into infinities.
        if ((word != 8 && word != 16) || !std::isfinite(sc) || sc == 0 || !std::isfinite(off))
            continue;
        pointer[k] = DATA_HEADER + ptr[k] + DATA_HEADER;
        gates[k] = count;
        bits[k] = word;
        scale[k] = sc;
        offset[k] = off;
    }
    for (int k = 0; k < 3; k++)
        if (!pointer[k])
            *(k == 0 ? &data.refPtr : k == 1 ? &data.velPtr : &data.swPtr) = 0;
    data.refRange = first[0];
    data.refSize = size[0];
    data.refGates = pointer[0] ? gates[0] : static_cast<int>(Const::MISS);
    int dop = pointer[1] ? 1 : pointer[2] ? 2 : 0;
    if (dop) {
        data.dopRange = first[dop];
        data.dopSize = size[dop];
        data.dopGates = gates[dop];
    }
    return 1;
}

int Lev2File::nextBlock() {
    if (!opened || error)
        return 0;
    if (messNext + MIN_MESSAGE > out.getNum() && readData() < 1)
        return 0;
    pos = messNext;
    return 1;
}

int Lev2File::setDataType(int type) {
    dataType = type;
    numGates = gate = 0;
    wordBytes = 0;
    if (type < 0 || type > 2)
        return 1;
    if (!pointer[type])
        return 0;
    pos = messStart + pointer[type];
    wordBytes = bits[type] / 8;
    if (wordBytes == 1 && (scale[type] != valueScale || offset[type] != valueOffset)) {
        valueScale = scale[type];
        valueOffset = offset[type];
        values[0] = -100.0f; // below threshold
        values[1] = -90.0f;  // range folded
        for (int b = 2; b < 256; b++)
            values[b] = (b - valueOffset) / valueScale;
    }
    long long room = messEnd - pos;
    if (room < 0)
        room = 0;
    numGates = gates[type];
    if (numGates < 0)
        numGates = 0;
    // A count larger than the message holds is cut to the gates really there.
    if (static_cast<long long>(numGates) * wordBytes > room)
        numGates = static_cast<int>(room / wordBytes);
    return 1;
}

int Lev2File::getNumData() const { return dataType >= 0 && dataType <= 2 ? numGates : 0; }

int Lev2File::getData(float* dest, int n) {
    if (dataType < 0 || dataType > 2 || !dest || n <= 0)
        return 0;
    int want = numGates - gate < n ? numGates - gate : n;
    if (want <= 0)
        return 0;
    if (wordBytes == 1) {
        unsigned char const* src = out.getBuf() + pos;
        for (int k = 0; k < want; k++)
            dest[k] = values[src[k]];
        pos += want;
        gate += want;
        return want;
    }
    for (int k = 0; k < want; k++)
        dest[k] = getWord();
    return want;
}

float Lev2File::getWord() {
    if (dataType < 0 || dataType > 2 || gate >= numGates)
        return -100.0f;
    gate++;
    int b = bits[dataType] == 16 ? getUShort() : getUByte();
    if (b == 0)
        return -100.0f;
    if (b == 1)
        return -90.0f;
    return (b - offset[dataType]) / scale[dataType];
}

int Lev2File::readBytes(unsigned char* dest, int n) {
    int got = 0;
    for (; got < n && pos < messEnd; got++)
        dest[got] = out.getBuf()[pos++];
    for (int k = got; k < n; k++)
        dest[k] = 0;
    return got == n;
}

int Lev2File::bseek(int off) {
    long long at = static_cast<long long>(messStart) + off;
    if (off < 0 || at >= messEnd)
        return 0;
    pos = static_cast<int>(at);
    return 1;
}

int Lev2File::boffset(int n) {
    if (n < 0 || static_cast<long long>(pos) + n > messEnd) {
        pos = messEnd;
        return 0;
    }
    pos += n;
    return 1;
}

int Lev2File::getUByte() { return pos < messEnd ? out.getBuf()[pos++] : 0; }

int Lev2File::getByte() { return static_cast<signed char>(getUByte()); }

int Lev2File::getUShort() {
    int hi = getUByte();
    return (hi << 8) | getUByte();
}

int Lev2File::getShort() { return static_cast<short>(getUShort()); }

int Lev2File::getLong() {
    unsigned hi = static_cast<unsigned>(getUShort());
    return static_cast<int>((hi << 16) | static_cast<unsigned>(getUShort()));
}

float Lev2File::getFloat() {
    unsigned bitsWord = static_cast<unsigned>(getLong());
    float v;
    std::memcpy(&v, &bitsWord, sizeof v);
    return v;
}

} // namespace VYK
