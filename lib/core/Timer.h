#ifndef VYK_CORE_TIMER_H
#define VYK_CORE_TIMER_H

#include <sys/time.h>

namespace VYK {

// A stop-watch with sleeping, used to pace animation frames.
class Timer {
public:
    Timer(); // only clears the time slept; init() starts the watch

    int init();
    float elapsed();         // seconds since init()
    float sleep(float secs); // the total slept since init(); 0 at once for secs <= 0

private:
    struct timeval start;
    struct timeval last;
    float slept;
};

} // namespace VYK

#endif
