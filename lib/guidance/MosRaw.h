#ifndef VYK_GUIDANCE_MOSRAW_H
#define VYK_GUIDANCE_MOSRAW_H

#include "core/String.h"
#include "surface/StationReader.h"

namespace VYK {

class Datum;
class ForeTime;
class MosData;
class Raw;
class VarSpec;

// Turns one file of MOS bulletins into point data for one model and forecast time: every
// station found in the guidance station file "mos.cty" inside the working domain that passes
// the station-density filter becomes a point with the requested variables.
class MosRaw : public StationReader {
public:
    static constexpr int MODEL_SIZE = 20;

    MosRaw();
    explicit MosRaw(char const* param);

    int init();
    int setModel(char const* name);
    // The shared file settings, and before them the naming convention of the "model" setting,
    // so that an "in_file" given as well still wins.
    int setFile() override;
    // One forecast time, or a range "start-end/step" written out as a list of hours. A range
    // whose start lies after its end, or whose step is not positive, changes nothing.
    int setForeTime(char const* text);
    int createHash();
    int getInfo(MosData& data, Datum& datum);
    int updateSpec(VarSpec& spec, ForeTime& fore);
    // Its words of a text meant for several readers (the gridder's, the drawing's), marked as
    // taken; the others are left to the reader that owns the text.
    int readParam(ParamWords& words) override;
    bool isParamWord(char const* word) const override;
    // 0 when the file cannot be opened or no variable is requested.
    int compute(Raw& raw) override;
    int print() const;

    char const* getForeTime() const { return foreTime.get(); }
    char const* getModel() const { return model; }

private:
    static ParamWord<MosRaw> const WORDS[];

    char model[MODEL_SIZE];
    String foreTime;
};

} // namespace VYK

#endif
