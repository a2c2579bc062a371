#ifndef VYK_SURFACE_STATIONREADER_H
#define VYK_SURFACE_STATIONREADER_H

#include "core/Date.h"
#include "fields/Data.h"
#include "fields/Datum.h"
#include "fields/PointReader.h"
#include "fields/StatPrior.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/CityHash.h"

#include <cstddef>
#include <vector>

namespace VYK {

// A point reader whose points are the stations of a file of reports (surface observations, MOS
// guidance): every report the reader's station placement accepts becomes one point with its
// identifier, its place and a value for each requested variable, read in the same steps
// whatever the reports are. The placement looks the station up in a station file (hash) and
// keeps it when its priority passes the station-density filter of the working domain.
class StationReader : public PointReader {
public:
    static constexpr int PRIOR_SIZE = 20;

    // The station-density filter for the domain's scale, by the priority words of "stat_prior"
    // or of the reader's "pr=" word.
    int setPrior(Domain& d) { return priority.set(d.getVert(), priorParam); }
    // The station file's priority of the station the placement last accepted (0 the most
    // important), by which a plan view orders its station models; Const::MISS for one it did
    // not list.
    int getStationPrior() const { return stationPrior; }

protected:
    // The priority words of the "stat_prior" setting, or none.
    int initPriority();
    // A placed station of priority prior: 1 when the filter keeps it.
    int keepStation(int prior) {
        stationPrior = prior;
        return priority.check(prior) ? 1 : 0;
    }

    // The points of raw from an open file of reports: the fields of the variables vars asks for
    // (through the variable file, else defVarFile), the file's date, and every report
    // file.read(report) gives, each counted in numRead. place(report, datum) puts the report's
    // station at datum.loc, or refuses it (0); each placed one, counted in numKept, becomes the
    // next point with the report's identifier and for each variable what
    // compute(report, spec, datum) leaves in datum: the grid-relative component of a wind in
    // knots for "uwndg" and "vwndg", the text of a data word, else the value. Last, finish(spec)
    // completes each field's specification (level, forecast time) and gives the variable's
    // units for its description. 0, raw untouched, when no variable is asked for.
    template <class File, class Report, class Place, class Compute, class Finish>
    int readStations(File& file, Report& report, Raw& raw, char const* defVarFile, char const* vars,
                     Place place, Compute compute, Finish finish) {
        VarList list;
        int n = startFields(raw, list, defVarFile, vars);
        if (n < 1)
            return 0;
        Date date;
        file.getDate(date);
        raw.setDate(date);
        std::vector<VarSpec> specs(static_cast<std::size_t>(n));
        for (int i = 0; i < n; i++)
            list.get(i, specs[static_cast<std::size_t>(i)]);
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
            for (int i = 0; i < n; i++) {
                VarSpec& spec = specs[static_cast<std::size_t>(i)];
                compute(report, spec, datum);
                storeValue(raw, list, k, i, spec, datum);
            }
            k++;
        }
        for (int i = 0; i < n; i++) {
            VarSpec& spec = specs[static_cast<std::size_t>(i)];
            describe(raw, list, i, spec, finish(spec));
        }
        return 1;
    }

    char priorParam[PRIOR_SIZE] = "";
    StatPrior priority;
    CityHash hash;
    int stationPrior = 0;

private:
    int storeValue(Raw& raw, VarList const& list, int k, int i, VarSpec const& spec, Datum const& datum);
};

} // namespace VYK

#endif
