#include "surface/FeedOutput.h"

#include "core/FileTool.h"
#include "core/Vyk.h"

namespace VYK {

FeedOutput::FeedOutput() { init(); }

int FeedOutput::init() {
    name.clear();
    created = false;
    openLost = false;
    writeLost = false;
    return 1;
}

int FeedOutput::setName(char const* text) {
    name.copy(text);
    Vyk::outMessage(Vyk::MESS, "Decoded file: %s\n", name.get());
    return 1;
}

int FeedOutput::opened(bool isOpen, bool append) {
    if (!isOpen) {
        Vyk::outWarning("Unable to open output file\n");
        openLost = true;
        return 0;
    }
    created = !append;
    return 1;
}

int FeedOutput::finish(bool closed) {
    if (!closed)
        writeLost = true;
    if (!writeLost)
        return 1;
    Vyk::outError("Unable to write output file: %s\n", name.get());
    // A file being appended to keeps what it held; a new one that is not complete must not
    // look complete to the next reader. Only a plain file is ever removed.
    if (created && FileTool::isFile(name.get()))
        FileTool::remove(name.get());
    return 0;
}

} // namespace VYK
