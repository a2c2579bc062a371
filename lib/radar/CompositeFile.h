#ifndef VYK_RADAR_COMPOSITEFILE_H
#define VYK_RADAR_COMPOSITEFILE_H

#include "core/Date.h"
#include "core/DateTool.h"
#include "core/File.h"
#include "core/String.h"
#include "geo/Domain.h"
#include "graphics/Image.h"

namespace VYK {

// What the readers of the commercial national composites (Kavouras, NOWrad) do alike around
// their own header and run decoding: the file opened for reading, read again from its start and
// closed, what every header gives (a title, the date, the domain and the image size), and the
// 8-bit image of values a composite fills. Reader is the reader itself: its reset() clears what
// else its header and its runs read. Both are cleared whenever the file is rewound or closed,
// so that nothing of one file is taken for the next.
template <class Reader> class CompositeFile : public File {
public:
    static constexpr int TITLE_SIZE = 80;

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
        clearHeader();
        static_cast<Reader&>(*this).reset();
        return File::rewind();
    }

    int close() {
        if (!opened)
            return 0;
        opened = false;
        clearHeader();
        static_cast<Reader&>(*this).reset();
        File::close();
        return 1;
    }

    int getNumCols() const { return numCols; }
    int getNumRows() const { return numRows; }
    char const* getTitle() const { return title; }
    Date const& getDate() const { return date; }
    Domain const& getDomain() const { return domain; }

protected:
    CompositeFile() { clearHeader(); }

    void clearHeader() {
        title[0] = 0;
        date.init();
        domain.init();
        numCols = numRows = 0;
    }

    // How a run's first byte is decoded: the reader's decode for the bytes low to high. decode
    // fills the packet (and reads what else the run holds); 0 ends the runs.
    template <class Packet> struct Lead {
        int low;
        int high;
        int (*decode)(Reader& reader, int lead, Packet& packet);
    };

    // The run the byte lead opens, by the first row of table that holds it; 0 for none.
    template <class Packet, int N> int decodeRun(Lead<Packet> const (&table)[N], int lead, Packet& packet) {
        for (Lead<Packet> const& row : table)
            if (lead >= row.low && lead <= row.high)
                return row.decode(static_cast<Reader&>(*this), lead, packet);
        return 0;
    }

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
    char title[TITLE_SIZE];
    Date date;
    Domain domain;
    int numCols;
    int numRows;
};

} // namespace VYK

#endif
