#ifndef VYK_SURFACE_STATIONREADER_H
#define VYK_SURFACE_STATIONREADER_H

#include "fields/Data.h"
#include "fields/Datum.h"
#include "fields/PointReader.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"

#include <cstddef>
#include <vector>

namespace VYK {

// A point reader whose points are the stations of a file of reports (surface observations, MOS
// guidance): every report the reader's station placement accepts becomes one point with its
// identifier, its place and a value for each requested variable, read in the same steps
// whatever the reports are.
class StationReader : public PointReader {
protected:
    // The specifications of the n variables of list, in its order.
    static std::vector<VarSpec> specsOf(VarList const& list, int n);

    // Every report file.read() gives, each counted in numRead. place(report, datum) puts the
    // report's station at datum.loc, or refuses it (0); each placed one, counted in numKept,
    // becomes point k of raw with the report's identifier and for each variable i what
    // compute(report, specs[i], datum) leaves in datum: the grid-relative component of a wind
    // in knots for "uwndg" and "vwndg", the text of a data word, else the value. The points
    // made.
    template <class File, class Report, class Place, class Compute>
    int placeStations(File& file, Report& report, Raw& raw, VarList const& list, std::vector<VarSpec>& specs,
                      Place place, Compute compute) {
        Datum datum;
        int k = 0;
        while (file.read(report)) {
            datum.init();
            numRead++;
            if (!place(report, datum))
                continue;
            numKept++;
            raw.setId(k, report.id);
            raw.setLoc(k, datum.loc);
            for (std::size_t i = 0; i < specs.size(); i++) {
                compute(report, specs[i], datum);
                storeValue(raw, list, k, static_cast<int>(i), specs[i], datum);
            }
            k++;
        }
        return k;
    }

    // Each field of raw described by its specification as finish(spec) completes it (level,
    // forecast time) with the units finish gives for the variable.
    template <class Finish>
    static int describeAll(Raw& raw, VarList const& list, std::vector<VarSpec>& specs, Finish finish) {
        for (std::size_t i = 0; i < specs.size(); i++) {
            char const* units = finish(specs[i]);
            describe(raw, list, static_cast<int>(i), specs[i], units);
        }
        return 1;
    }

private:
    int storeValue(Raw& raw, VarList const& list, int k, int i, VarSpec const& spec, Datum const& datum);
};

} // namespace VYK

#endif
