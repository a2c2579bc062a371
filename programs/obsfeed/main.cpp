// obsfeed: decodes the surface bulletins of one observation time into one surface data file.
#include "core/Startup.h"
#include "surface/ObsFeed.h"

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("obsfeed", argc, argv);

    VYK::ObsFeed feed;
    // An hour without bulletins is ordinary on a live feed and ends normally; an output file
    // that could not be written is not, and the caller's scripts must see it.
    return feed.decode() ? 0 : 1;
}
