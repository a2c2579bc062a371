/*
 * Clears and prints the block, and turns its packed angles into signed decimal degrees.
 */
#include "satellite/AreaNav.h"

#include "core/Vyk.h"

#include <cstdlib>

namespace VYK {

AreaNav::AreaNav() { init(); }

int AreaNav::init() {
    for (char& c : type)
        c = '\0';
    for (int& p : param)
        p = 0;
    for (char& c : memo)
        c = '\0';
    return 1;
}

double AreaNav::unpackAngle(int packed) {
    // Widened first, so that even the most negative int has a magnitude.
    long long a = std::llabs(static_cast<long long>(packed));
    // -893015 splits into 89, 30 and 15 and gives -89.504167; the sign is put back last.
    double deg = static_cast<double>(a / 10000) + (a / 100 % 100) / 60.0 + (a % 100) / 3600.0;
    return packed < 0 ? -deg : deg;
}

double AreaNav::angle(int n) const { return unpackAngle(word(n)); }

int AreaNav::print() const {
    Vyk::printf("Type: %4.4s\n", type);
    for (int i = 0; i < PARAMS; ++i)
        Vyk::printf("Param[%d]: %d\n", i, param[i]);
    Vyk::printf("Memo: %32.32s\n", memo);
    return 1;
}

} // namespace VYK
