#include "core/Timer.h"

#include "core/Vyk.h"

namespace VYK {

Timer::Timer() : start{0, 0}, last{0, 0}, slept(0.0f) {}

int Timer::init() {
    gettimeofday(&start, nullptr);
    last = start;
    slept = 0.0f;
    return 1;
}

float Timer::elapsed() {
    gettimeofday(&last, nullptr);
    long secs = last.tv_sec - start.tv_sec;
    long usecs = last.tv_usec - start.tv_usec;
    if (usecs < 0) {
        secs--;
        usecs += 1000000;
    }
    return static_cast<float>(secs) + static_cast<float>(usecs) / 1e6f;
}

float Timer::sleep(float secs) {
    if (!(secs > 0.0f))
        return 0.0f;
    // A frame delay of more than a day is a garbled setting, not a wish to hang.
    if (secs > 86400.0f)
        secs = 86400.0f;
    slept += secs;
    Vyk::sleep(secs);
    return slept;
}

} // namespace VYK
