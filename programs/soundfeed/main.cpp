// soundfeed: decodes the upper-air bulletins of one observation time into one upper-air file.
#include "core/Startup.h"
#include "upperair/SoundFeed.h"

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("soundfeed", argc, argv);

    VYK::SoundFeed feed;
    // An hour without bulletins is ordinary on a live feed and ends normally; an output file
    // that could not be opened or written is not, and the caller's scripts must see it.
    return feed.decode() ? 0 : 1;
}
