/*
 * Counts the processors in the calling thread's affinity mask, or the hardware threads when that
 * call fails; zero becomes 1.
 */
#include "core/Processors.h"

#include <sched.h>
#include <thread>

namespace VYK {

int Processors::held() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        n = CPU_COUNT(&set);
    else
        n = static_cast<int>(std::thread::hardware_concurrency());
    return n > 0 ? n : 1;
}

} // namespace VYK
