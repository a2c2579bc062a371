// digitfeed: decodes the manually digitized radar reports of the current hour into the hour's
// summary file.
#include "core/Startup.h"
#include "radar/DigitFeed.h"

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("digitfeed", argc, argv);

    VYK::DigitFeed feed;
    // An hour without its bulletin file, or a summary that could not be written, must show in
    // the exit code: the caller's scripts would otherwise take the old summary for this hour's.
    return feed.decode() ? 0 : 1;
}
