// codedfeed: decodes the radar coded messages of one hour into the hour's summary file.
#include "core/Startup.h"
#include "radar/CodedFeed.h"

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("codedfeed", argc, argv);

    VYK::CodedFeed feed;
    // An hour without its bulletin file, or a summary that could not be written, must show in
    // the exit code: the caller's scripts would otherwise take the old summary for this hour's.
    return feed.decode() ? 0 : 1;
}
