#include "radar/RcmFile.h"

#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "radar/RcmData.h"
#include "radar/RcmRawData.h"
#include "surface/Scanp.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
float const FMISS = static_cast<float>(Const::MISS);
constexpr int LINE_SIZE = RcmRawData::TEXT_SIZE + 2;
constexpr int MAX_ECHO_DIGITS = 2000;
constexpr int F = Scanp::FIELD_SIZE; // every text a scan stores needs this room

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The line, blanks removed at both ends, begins with "RCM" in any letter case: where its rest
// starts (or null).
char const* rcmLine(char const* buf, int n, int& restLen) {
    int a = 0;
    while (a < n && isBlank(buf[a]))
        ++a;
    int b = n;
    while (b > a && isBlank(buf[b - 1]))
        --b;
    if (b - a < 3 || !StrLib::iequal(buf + a, "RCM", 3))
        return nullptr;
    restLen = b - a - 3;
    return buf + a + 3;
}

// A new product starts with the start-of-heading character; a line of an end-of-text character
// alone closes one.
bool endOfProduct(char const* buf, int n) {
    if (n > 0 && buf[0] == '\x01')
        return true;
    int a = 0;
    while (a < n && isBlank(buf[a]))
        ++a;
    int b = n;
    while (b > a && isBlank(buf[b - 1]))
        --b;
    return b - a == 1 && buf[a] == '\x03';
}

// A scan that may match only in part steps past what matched.
int take(Scanp& s, int matched) {
    if (matched > 0)
        s.inc();
    return matched;
}

// Moves onto the next '/', or to the end of the text.
void toSlash(Scanp& s) {
    if (s.search("/"))
        s.inc();
    else
        s.inc(static_cast<int>(std::strlen(s.string())));
}

// Moves onto the next occurrence of a section's mark in the part; false, the scanner staying
// where it is, when the part has none. A section is found wherever it stands, so that a group
// before it that could not be read does not lose it.
bool seek(Scanp& s, char const* mark) {
    if (!s.search(mark))
        return false;
    s.inc();
    return true;
}

// Steps past an entry of a list that could not be read: past the next comma, when one comes
// before the next section's '/'. False when the list ends first.
bool skipEntry(Scanp& s) {
    char const* t = s.string();
    char const* comma = std::strchr(t, ',');
    char const* slash = std::strchr(t, '/');
    if (!comma || (slash && slash < comma))
        return false;
    s.inc(static_cast<int>(comma - t) + 1);
    return true;
}

// Where the part that starts at `from` ends: at the first mark of another part after it.
size_t partEnd(std::string const& text, size_t from) {
    size_t end = text.size();
    for (char const* mark : {"/NEXRAA", "/NEXRBB", "/NEXRCC"}) {
        size_t at = text.find(mark, from + 1);
        if (at != std::string::npos && at < end)
            end = at;
    }
    return end;
}

} // namespace

RcmFile::RcmFile() : type(BULLETIN), mode(0), opened(false), havePending(false) {}

RcmFile::RcmFile(char const* name) : RcmFile() { open(name); }

RcmFile::RcmFile(Filename& name) : RcmFile() { open(name); }

RcmFile::~RcmFile() { close(); }

int RcmFile::init() {
    type = BULLETIN;
    return 1;
}

int RcmFile::open(char const* name, int m, int t) {
    close();
    vyk.close();
    mode = m;
    type = t;
    if (t == SUMMARY) {
        opened = vyk.open(name, m) != 0;
        return opened ? 1 : 0;
    }
    if (m == 1 || !name || !*name)
        return 0;
    if (!file.open(name, "r"))
        return 0;
    opened = true;
    return 1;
}

int RcmFile::open(Filename& name, int m, int t) {
    open(name.getName(), m, t);
    name.getDate(date);
    return opened ? 1 : 0;
}

int RcmFile::open(char const* name) { return open(name, 0, BULLETIN); }

int RcmFile::open(Filename& name) { return open(name, 0, BULLETIN); }

int RcmFile::close() {
    if (file.isOpen())
        file.close();
    opened = false;
    havePending = false;
    pending.clear();
    return 1;
}

int RcmFile::setDate(Date& d) {
    date = d;
    vyk.setDate(d);
    return 1;
}

int RcmFile::write(Image& img) { return type == SUMMARY ? vyk.write(img) : 0; }

int RcmFile::write(RcmData& r) { return type == SUMMARY ? vyk.write(r) : 0; }

int RcmFile::read(RcmRawData& raw) {
    raw.init();
    if (!opened || type != BULLETIN)
        return 0;
    std::vector<char> buf(LINE_SIZE);
    char const* rest = nullptr;
    int restLen = 0;
    if (havePending) {
        havePending = false;
        int n = static_cast<int>(pending.size());
        std::memcpy(buf.data(), pending.data(), pending.size());
        rest = rcmLine(buf.data(), n, restLen);
    }
    while (!rest) {
        int n = file.getLine(buf.data(), LINE_SIZE);
        if (n <= 0)
            return 0;
        rest = rcmLine(buf.data(), n, restLen);
    }
    // The rest of the line, leading blanks passed over, is the header: its first four
    // characters name the site.
    while (restLen > 0 && isBlank(*rest)) {
        ++rest;
        --restLen;
    }
    StrLib::copy(raw.header, RcmRawData::HEADER_SIZE, rest, restLen);

    bool any = false;
    while (!raw.full()) {
        int n = file.getLine(buf.data(), LINE_SIZE);
        if (n <= 0)
            break;
        int len = 0;
        if (rcmLine(buf.data(), n, len)) {
            pending.assign(buf.data(), static_cast<size_t>(n));
            havePending = true;
            break;
        }
        if (endOfProduct(buf.data(), n))
            break;
        raw.append(buf.data(), n);
        any = true;
    }
    return any ? 1 : 0;
}

int RcmFile::boxLocation(char const* loc, float& x, float& y) {
    if (!loc)
        return 0;
    for (int i = 0; i < 3; ++i)
        if (loc[i] < 'A' || loc[i] > 'Z')
            return 0;
    int l1 = loc[0] - 'A', l2 = loc[1] - 'A', l3 = loc[2] - 'A';
    y = static_cast<float>(4 * l1 + l3 % 4);
    x = static_cast<float>(4 * l2 + l3 / 4);
    return 1;
}

// The packet form: a chain of packets, each a 12-bit length in 2-byte words and two type codes,
// carrying the radar number, the location and date and then the message text. Every offset is
// checked against the bytes collected. Returns 1 with textStart set when the text packet was
// reached, 0 when the chain ends before it.
int RcmFile::decodePackets(RcmRawData& raw, RcmData& r, int& textStart) {
    unsigned char const* b = reinterpret_cast<unsigned char const*>(raw.text);
    int const n = raw.length;
    int pos = 0;
    auto packetEnd = [&](int at) {
        int words = ((b[at] & 0x0f) << 8) | b[at + 1];
        return at + 2 * words;
    };
    auto hasPacket = [&](int at) { return at >= 0 && at + 4 <= n; };
    auto types = [&](int at, int t1, int t2) { return b[at + 2] == t1 && b[at + 3] == t2; };
    // A packet's text, bounded by its end and by the bytes there are.
    auto body = [&](int at, char* out, int size) {
        int end = packetEnd(at);
        if (end > n)
            end = n;
        int len = end - (at + 4);
        if (len < 0)
            len = 0;
        StrLib::copy(out, size, raw.text + at + 4, len);
    };
    // The next packet; -1 when this one's length would not move on or runs past the bytes.
    auto next = [&](int at) {
        int end = packetEnd(at);
        return end >= at + 4 && end <= n ? end : -1;
    };

    char field[F];
    if (!hasPacket(pos))
        return 0;
    if (types(pos, 1, 1)) {
        body(pos, field, sizeof field);
        Scanp s(field);
        int num = M;
        if (s.scan("%3d", &num) == 1)
            r.num = num;
    }
    pos = next(pos);
    if (!hasPacket(pos))
        return 0;
    if (types(pos, 1, 16)) {
        body(pos, field, sizeof field);
        Scanp s(field);
        float lat = FMISS, lon = FMISS, elev = FMISS;
        take(s, s.scan("%*2D%8F%10F%4F", &lat, &lon, &elev));
        r.setLoc(lat, lon);
        r.elev = elev == FMISS ? FMISS : elev * 0.3048f;
        int yr = M, mo = M, dy = M, hr = M, mi = M;
        if (s.scan("%4D%2D%2D%2D%2D", &yr, &mo, &dy, &hr, &mi) == 5) {
            r.date.init();
            r.date.setYear(yr);
            r.date.setMonth(mo);
            r.date.setDay(dy);
            r.date.setHour(hr);
            r.date.setMinute(mi);
            r.date.setSecond(0.0f);
        }
    }
    pos = next(pos);
    if (hasPacket(pos) && types(pos, 4, 16))
        pos = next(pos);
    if (hasPacket(pos) && types(pos, 1, 4))
        pos = next(pos);
    if (!hasPacket(pos) || !types(pos, 5, 4))
        return 0;
    textStart = pos + 4;
    return 1;
}

int RcmFile::decode(RcmRawData& raw, RcmData& r) {
    r.init();
    char sid[RcmData::ID_SIZE];
    StrLib::copy(sid, sizeof sid, raw.header, 4);
    r.setId(sid);
    if (raw.length < 0 || raw.length > RcmRawData::TEXT_SIZE)
        return 0;
    raw.text[raw.length] = 0;

    int start = -1;
    if (raw.length >= 4 && raw.text[2] == 1 && raw.text[3] == 1) {
        if (!decodePackets(raw, r, start))
            return 1; // the header fields alone; the status stays "not available"
    } else {
        for (int i = 0; i + 4 <= raw.length; ++i)
            if (std::memcmp(raw.text + i, "1234", 4) == 0) {
                start = i;
                break;
            }
        if (start < 0)
            return 0;
    }
    return decodeText(raw.text + start, r);
}

int RcmFile::decodeText(char const* text, RcmData& r) {
    Scanp s(text);
    if (s.scan("%*d %*s %*d ") == 3)
        s.inc();
    if (s.scan("%*(/NEXRAA) ") != 1)
        return 0;
    // Each part is decoded from its own text: a group of one part that cannot be read leaves
    // the scanner short of the next part, which must still be read.
    std::string all(s.string());
    size_t endA = partEnd(all, 0);
    std::string partA = all.substr(0, endA);
    Scanp a(partA.c_str());
    a.scan("%*(/NEXRAA) ");
    a.inc();
    decodePartA(a, r);
    for (char const* mark : {"/NEXRBB", "/NEXRCC"}) {
        size_t at = all.find(mark, endA);
        if (at == std::string::npos)
            continue;
        std::string part = all.substr(at, partEnd(all, at) - at);
        Scanp p(part.c_str());
        if (mark[5] == 'B')
            decodePartB(p, r);
        else
            decodePartC(p, r);
    }
    if (Vyk::isDebug(3))
        r.printEchoes();
    return 1;
}

int RcmFile::decodePartA(Scanp& s, RcmData& r) {
    int num = M, dy = M, mo = M, yy = M, hr = M, mi = M;
    take(s, s.scan("%d %2D%2D%2D%2D%2D ", &num, &dy, &mo, &yy, &hr, &mi));
    if (num != M)
        r.num = num;
    if (s.matched >= 6) {
        r.date.init();
        r.date.setYear(yy);
        r.date.setMonth(mo);
        r.date.setDay(dy);
        r.date.setHour(hr);
        r.date.setMinute(mi);
        r.date.setSecond(0.0f);
    }
    r.status = RcmData::VALID;
    take(s, s.scan("%*(EDITED|UNEDITED) "));
    if (take(s, s.scan("%*(RADNE) ")) == 1)
        r.status = RcmData::NO_ECHOES;
    if (take(s, s.scan("%*(RADOM) ")) == 1)
        r.status = RcmData::MAINTENANCE;
    char word[F] = "";
    if (take(s, s.scan("%*(/MD)%4s ", word)) >= 2) {
        if (std::strcmp(word, "PCPN") == 0)
            r.mode = RcmData::PRECIP;
        else if (std::strcmp(word, "CLAR") == 0)
            r.mode = RcmData::CLEAR_AIR;
    }
    if (s.scan("%*(/SC)%*d ") == 2)
        s.inc();
    else
        take(s, s.scan("%*(/SC) "));
    int groups = M;
    take(s, s.scan("%*(/NI)%d: ", &groups));
    Vyk::outDebug(4, "ECHO: %d %60.60s\n", groups, s.string());
    decodeEchoes(s, r);

    int top = M;
    char loc[F] = "";
    if (seek(s, "/MT") && take(s, s.scan("%*(/MT)%d:%3s ", &top, loc)) >= 2) {
        r.maxTop = top;
        float x, y;
        if (boxLocation(loc, x, y)) {
            r.maxTopX = x;
            r.maxTopY = y;
        }
    }
    int n = 0;
    if (seek(s, "/NCEN") && take(s, s.scan("%*(/NCEN)%d: ", &n)) >= 2) {
        for (int i = 0; i < n && r.numStorms < RcmData::MAX_STORMS; ++i) {
            char sid[F] = "";
            int dir = M, spd = M;
            loc[0] = 0;
            int got = take(s, s.scan("%*(C)%2s%3s %3d%3d, ", sid, loc, &dir, &spd));
            if (got < 3) {
                if (!skipEntry(s))
                    break;
                continue;
            }
            RcmData::Storm& st = r.storm[r.numStorms++];
            StrLib::copy(st.id, RcmData::ENTRY_SIZE, sid);
            boxLocation(loc, st.x, st.y);
            st.dir = dir;
            st.spd = spd;
            // The rest of an entry read in part is passed over, so that the next is read whole.
            if (got < 5 && !skipEntry(s))
                break;
        }
    }
    Vyk::outDebug(5, "PTR: %20.20s\n", s.string());
    toSlash(s);
    take(s, s.scan("%*(/ENDAA) "));
    return 1;
}

// Intensity groups: a box location of three letters, then digits stored in boxes to the right,
// a capital letter repeating the last digit (A once ... Z 26 times), blanks passed over, a comma
// ending the group. A group with another character in it keeps what it stored before that and
// is passed over up to its comma; the groups end at the next section's '/'.
int RcmFile::decodeEchoes(Scanp& s, RcmData& r) {
    int digits = 0;
    int last = -1;
    while (digits < MAX_ECHO_DIGITS && s.getChar(0) && s.getChar(0) != '/') {
        if (!std::isalpha(static_cast<unsigned char>(s.getChar(0)))) {
            if (!skipEntry(s))
                break;
            continue;
        }
        char loc[4] = {s.getChar(0), s.getChar(1), s.getChar(2), 0};
        if (!loc[1] || !loc[2]) {
            s.inc(static_cast<int>(std::strlen(s.string())));
            break;
        }
        float fx = -1, fy = -1;
        boxLocation(loc, fx, fy);
        int x = static_cast<int>(fx), y = static_cast<int>(fy);
        bool inside = fy >= 0 && y < RcmData::NBOX;
        s.inc(3);
        auto store = [&](int v) {
            if (inside && x >= 0 && x < RcmData::NBOX)
                r.echo[x][y] = static_cast<unsigned char>(v);
            ++x;
        };
        for (;;) {
            char c = s.getChar(0);
            if (c >= '0' && c <= '9') {
                last = c - '0';
                store(last);
                ++digits;
                s.inc(1);
            } else if (c >= 'A' && c <= 'Z') {
                // Before any digit there is nothing to repeat: nothing is stored.
                if (last >= 0)
                    for (int k = 0; k <= c - 'A'; ++k)
                        store(last);
                s.inc(1);
            } else if (isBlank(c)) { // the line breaks of a message joined from lines too
                s.inc(1);
            } else if (c == ',') {
                while (s.getChar(0) == ',' || isBlank(s.getChar(0)))
                    s.inc(1);
                break;
            } else {
                break; // the end of the groups, or a character that is no part of one
            }
        }
        Vyk::outDebug(5, "END: %d\n", digits);
    }
    return 1;
}

int RcmFile::decodePartB(Scanp& s, RcmData& r) {
    if (s.scan("%*(/NEXRBB) %*d %*d ") != 3)
        return 0;
    s.inc();
    while (r.numWinds < RcmData::MAX_WINDS && s.getChar(0) != '/') {
        int hgt = M, dir = M, spd = M;
        char letter[F] = "";
        if (s.scan("%d%c%3d%3d, ", &hgt, letter, &dir, &spd) < 4) {
            if (!skipEntry(s))
                break;
            continue;
        }
        s.inc();
        RcmData::VadWind& w = r.wind[r.numWinds++];
        w.hgt = hgt;
        w.dir = dir;
        w.spd = spd;
        w.quality = RcmData::windQuality(letter[0]);
    }
    toSlash(s);
    take(s, s.scan("%*(/ENDBB) "));
    return 1;
}

int RcmFile::decodePartC(Scanp& s, RcmData& r) {
    if (s.scan("%*(/NEXRCC) %*d %*d ") != 3)
        return 0;
    s.inc();
    char sid[F];
    char loc[F];
    int n = 0;
    if (seek(s, "/NTVS") && take(s, s.scan("%*(/NTVS)%d: ", &n)) >= 2) {
        for (int i = 0; i < n && r.numTvs < RcmData::MAX_TVS; ++i) {
            sid[0] = loc[0] = 0;
            int got = take(s, s.scan("%*(TVS)%2s%3s, ", sid, loc));
            if (got < 2) {
                if (!skipEntry(s))
                    break;
                continue;
            }
            RcmData::Spot& t = r.tvs[r.numTvs++];
            StrLib::copy(t.id, RcmData::ENTRY_SIZE, sid);
            boxLocation(loc, t.x, t.y);
            if (got < 3 && !skipEntry(s))
                break;
        }
        toSlash(s);
    }
    n = 0;
    if (seek(s, "/NMES") && take(s, s.scan("%*(/NMES)%d: ", &n)) >= 2) {
        for (int i = 0; i < n && r.numMeso < RcmData::MAX_MESO; ++i) {
            sid[0] = loc[0] = 0;
            int got = take(s, s.scan("%*(M)%2s%3s, ", sid, loc));
            if (got < 2) {
                if (!skipEntry(s))
                    break;
                continue;
            }
            RcmData::Spot& m = r.meso[r.numMeso++];
            StrLib::copy(m.id, RcmData::ENTRY_SIZE, sid);
            boxLocation(loc, m.x, m.y);
            if (got < 3 && !skipEntry(s))
                break;
        }
        toSlash(s);
    }
    n = 0;
    if (seek(s, "/NCEN") && take(s, s.scan("%*(/NCEN)%d: ", &n)) >= 2) {
        for (int i = 0; i < n; ++i) {
            sid[0] = loc[0] = 0;
            if (take(s, s.scan("%*(C)%2s%3s ", sid, loc)) < 2) {
                if (!skipEntry(s))
                    break;
                continue;
            }
            char id[RcmData::ENTRY_SIZE];
            StrLib::copy(id, sizeof id, sid);
            int k = r.findStorm(id);
            if (k < 0 && r.numStorms < RcmData::MAX_STORMS) {
                k = r.numStorms++;
                StrLib::copy(r.storm[k].id, RcmData::ENTRY_SIZE, id);
            }
            int top = M;
            char hail[F] = "";
            int got = take(s, s.scan("%*(S)%3d%*(H)%c, ", &top, hail));
            if (k >= 0) {
                if (got >= 2)
                    r.storm[k].top = top;
                if (got >= 4) {
                    int code = RcmData::hailCode(hail[0]);
                    if (code != M)
                        r.storm[k].hail = code;
                }
            }
            if (got < 4 && !skipEntry(s))
                break;
        }
    }
    while (s.getChar(0) == ' ')
        s.inc(1);
    return 1;
}

int RcmFile::read(RcmData& r) {
    RcmRawData raw;
    while (read(raw)) {
        if (decode(raw, r))
            return 1;
        // A message that does not decode is passed over, not the end of the file.
    }
    return 0;
}

} // namespace VYK
