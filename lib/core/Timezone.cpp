#include "core/Timezone.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

Timezone::Timezone() { init(); }

Timezone::Timezone(char const* text) { set(text); }

int Timezone::init() {
    name[0] = '\0';
    clock = 0;
    offset = Const::MISS;
    return 1;
}

int Timezone::set(char const* text) {
    if (!text || !*text) {
        init();
        return 0;
    }
    name[0] = '\0';
    clock = 0;
    offset = 0;
    if (*text == '-') {
        clock = -1;
        text++;
    } else if (*text == '+') {
        clock = 1;
        text++;
    }
    float hours = 0.0f;
    // A name without hours keeps the offset 0.
    if (std::sscanf(text, "%4[^:]:%f", name, &hours) == 2 && hours > -48.0f && hours < 48.0f)
        offset = static_cast<int>(3600 * hours);
    return 1;
}

bool Timezone::isSet() const { return offset != Const::MISS; }

int Timezone::getPM() const { return clock; }

int Timezone::getOffset() const { return offset; }

char const* Timezone::getName() const { return name; }

int Timezone::print() const {
    char line[48];
    std::snprintf(line, sizeof line, "%s %d %d\n", name, clock, offset);
    Vyk::print(line);
    return 1;
}

} // namespace VYK
