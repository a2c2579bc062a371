#ifndef VYK_RADAR_KAVRADFILE_H
#define VYK_RADAR_KAVRADFILE_H

#include "radar/CompositeFile.h"

namespace VYK {

class KavradPacket;

// Reader of Kavouras national radar composites: a 52-byte header at byte HEADER_AT (product
// letter, time and date as text, resolution code, two numbers), then a stream of run-length
// bytes that paint a latitude/longitude grid row after row from the top left. A byte either
// runs the current level, sets a new level with a short run in it, or is one of the few
// control bytes (end of data, repeat, to the end of the row, a counted run).
//
// Levels become pixel indices of the value table: 0 to 15 plain reflectivity, 17 to 31 the
// freezing classes and 33 to 47 the snow classes (one below), 16, 32 and 48 no echo of each.
//
// Results are 1 on success and 0 at the end or on failure; damage ends the image where it is.
class KavradFile : public CompositeFile<KavradFile> {
public:
    static constexpr int HEADER_AT = 1996;
    static constexpr int HEADER_SIZE = 52;
    // The resolution code of the coarse grid; any other selects the fine one.
    static constexpr int COARSE = 10;

    KavradFile();
    explicit KavradFile(char const* name);

    // The header and the domain it selects; 1 when the header's bytes are all there. The
    // packets follow it.
    int readHeader();
    // The next run: 1, or 0 at the end of the data or of the file.
    int readPacket(KavradPacket& packet);
    // The whole composite as an 8-bit image of values; 0 when not open or without a header.
    int read(Image& image);
    // Whether the header names the six-level product rather than the master composite.
    bool isProduct() const { return product; }

    // The pixel index of a level.
    static int indexOf(int level);

    int print() const;

private:
    friend class CompositeFile<KavradFile>;
    static Lead<KavradPacket> const LEADS[];

    int reset();
    // A new level with a short run of it, from a level byte.
    int levelRun(int b, KavradPacket& p);

    bool product;
    int number1; // header numbers kept as read
    int number2;
    int level;
};

} // namespace VYK

#endif
