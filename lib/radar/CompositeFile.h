#ifndef VYK_RADAR_COMPOSITEFILE_H
#define VYK_RADAR_COMPOSITEFILE_H

#include "core/Date.h"
#include "core/DateTool.h"
#include "core/File.h"
#include "core/String.h"
#include "graphics/Image.h"

namespace VYK {

// What the readers of the commercial national composites (Kavouras, NOWrad) do alike around
// their own header and run decoding: the file opened for reading, read again from its start and
// closed, and the 8-bit image of values a composite fills. Reader is the reader itself: its
// reset() clears all a header and the runs read, and runs whenever the file is rewound or closed,
// so that nothing of one file is taken for the next.
template <class Reader> class CompositeFile : public File {
public:
    int open(char const* name) {
        close();
        if (!name || !File::open(name, "r"))
            return 0;
        opened = true;
        return 1;
    }

    bool isOpen() const { return opened; }

    int rewind() {
        if (!opened)
            return 0;
        static_cast<Reader&>(*this).reset();
        return File::rewind();
    }

    int close() {
        if (!opened)
            return 0;
        opened = false;
        static_cast<Reader&>(*this).reset();
        File::close();
        return 1;
    }

protected:
    CompositeFile() = default;

    // The pixels of an image already set to its domain or size, its title, date and date label,
    // the colour kind of a value image and an empty table of values for the reader to fill; 0
    // when the pixels cannot be had.
    static int startImage(Image& image, char const* title, Date& date) {
        if (!image.allocData())
            return 0;
        image.setInfo(title);
        image.setDate(date);
        String label;
        DateTool::createLabel(date, label);
        image.setDatim(label);
        image.setColorType(2);
        image.allocValues();
        return 1;
    }

    bool opened = false;
};

} // namespace VYK

#endif
