#ifndef VYK_GUIDANCE_MOSDATATOOL_H
#define VYK_GUIDANCE_MOSDATATOOL_H

namespace VYK {

class Datum;
class MosData;
class VarSpec;

// Evaluates one named variable of a station's guidance at the forecast hour of a variable-list
// item into a datum (up to five numbers and a text). No state.
class MosDataTool {
public:
    // Default unit text of a variable (names compared ignoring case); "" when unknown.
    static char const* getUnits(char const* name);
    // 1 for a known variable with a column at the forecast hour; 0 leaves the datum reset.
    static int compute(MosData& data, VarSpec& spec, Datum& datum);
};

} // namespace VYK

#endif
