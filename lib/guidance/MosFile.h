#ifndef VYK_GUIDANCE_MOSFILE_H
#define VYK_GUIDANCE_MOSFILE_H

#include "guidance/MosBulletin.h"

namespace VYK {

class MosData;

// Reads filed MOS guidance bulletins (NGM, ETA/NAM, AVN/GFS, MRF/GFSX extended and GFS LAMP)
// and hands out one station block at a time. The bulletin reader selects the products of the
// chosen model by their WMO heading; each layout's rows are decoded by fixed character
// positions from one table per layout.
class MosFile : public MosBulletin {
public:
    // Reader model numbers (not the model codes of MosData).
    enum Model { NGM = 1, ETA = 2, NAM = 3, AVN = 4, GFS = 5, MRF = 6, GFSX = 7, LAMP = 8 };
    static constexpr int MAX_ROWS = 25;

    MosFile();
    MosFile(char const* name, int mode);
    explicit MosFile(char const* name);
    MosFile(Filename& name, int mode);
    explicit MosFile(Filename& name);
    ~MosFile();
    MosFile(MosFile const&) = delete;
    MosFile& operator=(MosFile const&) = delete;

    int init();
    int setModel(int n);
    int setModel(char const* name); // a name not known keeps the model
    static char const* getModel(int n);
    char const* getModel() const { return getModel(model); }

    // The next station block of the selected model; 0 at the end of the input.
    int read(MosData& data);

    // One line into the record; 0 for a line shorter than 30 characters.
    static int decodeNGM(char const* line, MosData& data);
    static int decodeNAM(char const* line, MosData& data);
    static int decodeGFS(char const* line, MosData& data);
    static int decodeGFSX(char const* line, MosData& data);
    static int decodeLAMP(char const* line, MosData& data);
    static int decodeETA(char const* line, MosData& data) { return decodeNAM(line, data); }
    static int decodeAVN(char const* line, MosData& data) { return decodeGFS(line, data); }
    static int decodeMRF(char const* line, MosData& data) { return decodeGFSX(line, data); }

private:
    int model;
};

} // namespace VYK

#endif
