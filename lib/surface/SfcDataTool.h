#ifndef VYK_SURFACE_SFCDATATOOL_H
#define VYK_SURFACE_SFCDATATOOL_H

namespace VYK {

class Datum;
class SfcData;
class VarSpec;

// The value of one named surface variable for one observation: raw fields, derived
// thermodynamic quantities, wind components, cloud and weather codes and flight-rule
// categories. The single place where plots, listers, meteograms and gridders turn surface
// observations into numbers and texts. Names compare ignoring case.
class SfcDataTool {
public:
    // The variable's own units; "" for an empty or unknown name and for names without units.
    static char const* getUnits(char const* name);
    // Fills the datum's values and text (and its id with the station's) for the variable of the
    // field specification, converted to its units when they are given. 1 for a known name (0 for
    // "clds"), 0 otherwise; missing inputs give missing values.
    static int compute(SfcData& obs, VarSpec& spec, Datum& d);
};

} // namespace VYK

#endif
