/*
 * Decodes the directory of an AREA file from raw bytes into numbered words and prints it. One pass
 * turns the numeric words to host order and copies the text words unchanged; the memo and the two
 * type words are then copied again into terminated strings. The accessors and the listing read
 * only these decoded copies, so the caller's buffer is not needed afterwards.
 */
#include "satellite/AreaDir.h"

#include "core/Vyk.h"

#include <cstring>

namespace VYK {

namespace {

// Words kept as the bytes stored: the fourth reserved word, the memo and the two type words.
bool isText(int n) { return n == 24 || (n >= 25 && n <= 32) || n == 52 || n == 53; }

} // namespace

AreaDir::AreaDir() : words{}, memo{}, stype{}, ctype{} {}

// Reads 53 words, so b must hold at least 212 bytes; nothing here checks that.
int AreaDir::set(unsigned char const* b, bool bigEndian) {
    for (int n = 1; n <= WORDS; ++n) {
        unsigned char const* p = b + (n - 1) * 4;
        if (isText(n))
            std::memcpy(&words[n - 1], p, 4);
        else if (bigEndian)
            words[n - 1] = static_cast<unsigned>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        else
            words[n - 1] = static_cast<unsigned>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
    // Word n starts at byte (n - 1) * 4, so the memo, words 25 to 32, starts at byte 96.
    std::memcpy(memo, b + 24 * 4, 32);
    memo[32] = '\0';
    std::memcpy(stype, b + 51 * 4, 4);
    stype[4] = '\0';
    std::memcpy(ctype, b + 52 * 4, 4);
    ctype[4] = '\0';
    return 1;
}

int AreaDir::print() const {
    static char const* const LABELS[] = {
        "Status", "Type",  "Satid",   "NDate",   "NTime",     "LCor",      "ECor",      "ZCor",
        "LSize",  "ESize", "ZSize",   "LRes",    "ERes",      "Bands",     "YZPref",    "ProjNum",
        "CDate",  "CTime", "FiltMap", "ImageId", "ResvId[0]", "ResvId[1]", "ResvId[2]", "ResvId[3]"};
    for (int n = 1; n <= 24; ++n)
        Vyk::printf("%s:  %u\n", LABELS[n - 1], word(n));
    Vyk::printf("Comment:  %32.32s\n", memo);
    static char const* const MORE[] = {"CalKey", "NavKey", "NavKey2", "LPrefix", "PDL[0]", "PDL[1]", "PDL[2]",
                                       "PDL[3]", "PDL[4]", "PDL[5]",  "PDL[6]",  "PDL[7]", "Band8",  "IDate",
                                       "ITime",  "StScan", "DocLen",  "CalLen",  "LevLen"};
    // Words 25 to 32 were printed as the comment, so the labels resume at word 33.
    for (int n = 33; n <= 51; ++n)
        Vyk::printf("%s:  %u\n", MORE[n - 33], word(n));
    Vyk::printf("SType:  %4.4s\n", stype);
    Vyk::printf("CType:  %4.4s\n", ctype);
    return 1;
}

} // namespace VYK
