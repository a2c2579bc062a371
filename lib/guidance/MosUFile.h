#ifndef VYK_GUIDANCE_MOSUFILE_H
#define VYK_GUIDANCE_MOSUFILE_H

#include "core/Date.h"
#include "guidance/MosBulletin.h"

namespace VYK {

class Filename;
class MosUData;

// Reads filed FOUS model-output bulletins and hands out one station per call. Two stations
// share each line (the left half from character 0, the right from 36): the left station is
// read, then the reader returns to the station's first line and reads the same lines again
// for the right one.
class MosUFile : public MosBulletin {
public:
    enum Model { NGM = 1, ETA = 2, NAM = 3 };
    static constexpr int HALF_WIDTH = 36;

    MosUFile();
    MosUFile(char const* name, int mode);
    explicit MosUFile(char const* name);
    MosUFile(Filename& name, int mode);
    explicit MosUFile(Filename& name);
    ~MosUFile();
    MosUFile(MosUFile const&) = delete;
    MosUFile& operator=(MosUFile const&) = delete;

    int init();
    int open(char const* name, int mode); // only mode 1 (reading)
    int open(char const* name) { return open(name, 1); }
    int open(Filename& name, int mode);
    int open(Filename& name) { return open(name, 1); }
    int setModel(int n);
    int setModel(char const* name); // "NGM", "ETA", "NAM" in any case; others keep the model
    static char const* getModel(int n);
    char const* getModel() const { return getModel(model); }
    int rewind();

    // The next station; 0 at the end of the input.
    int read(MosUData& data);

    // One line of the current station half; 0 for a line shorter than 30 characters.
    int decodeETA(char const* line, MosUData& data);
    int decodeNAM(char const* line, MosUData& data) { return decodeETA(line, data); }
    // The NGM line layout is not known: nothing is decoded.
    int decodeNGM(char const* line, MosUData& data);

private:
    int decode(char const* line, MosUData& data);
    int prepare(MosUData& data) const;

    int model;
    Date runDate;
    int savedPos;
    int savedFile;
    int stationCount;
    int lineIndex;
};

} // namespace VYK

#endif
