// soundlist: prints one sounding, observed or taken from a model grid file, with its level and
// wind tables, stability and parcel indices, wind parameters and storm table.
#include "core/Const.h"
#include "core/Filename.h"
#include "core/Startup.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/ModelSpec.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "geo/EarthPoint.h"
#include "geo/Wind.h"
#include "upperair/GridSound.h"
#include "upperair/ParcelParams.h"
#include "upperair/SoundParams.h"
#include "upperair/UpaData.h"
#include "upperair/UpaTool.h"
#include "upperair/WindParams.h"

#include <cstdio>
#include <cstdlib>

using VYK::StrLib;
using VYK::Vyk;

namespace {

constexpr int ID_SIZE = 10; // 9 characters of the station text
constexpr int NOT_FOUND = 10;

// The model sounding at the station text: "lat,lon", a surface station, or 40N 75W when empty.
bool modelSounding(char const* model, char const* station, VYK::UpaData& snd) {
    VYK::ModelSpec spec;
    spec.set(model);
    VYK::Filename file;
    char const* conv = spec.numPieces > 0 && spec.pieces[0].nameConv[0] ? spec.pieces[0].nameConv : nullptr;
    file.setNameConv(conv ? conv : Vyk::resrc.get("in_file", "grib"));
    if (char const* hour = Vyk::resrc.get("hour"))
        file.setFixDate(hour);
    file.setFile();
    Vyk::outMessage(Vyk::OUT4, "Reading from grid file:%s\n", file.getName() ? file.getName() : "");

    VYK::EarthPoint where(40, -75);
    float lat, lon;
    if (std::sscanf(station, "%f,%f", &lat, &lon) == 2)
        where.set(lat, lon);
    else if (*station)
        VYK::CityTool::locate("sao.cty", station, where);
    // The forecast hour is the forecast-time code of a plain forecast of that many hours.
    int hour = std::atoi(Vyk::resrc.get("time", "0"));
    VYK::GridSound grids;
    if (!grids.get(file, hour, where, snd))
        return false;
    if (*station)
        snd.setId(station);
    return true;
}

bool observedSounding(char const* station, VYK::UpaData& snd) {
    VYK::Filename file;
    file.setNameConv(Vyk::resrc.get("in_file", "upa_cvt"));
    if (char const* hour = Vyk::resrc.get("hour"))
        file.setFixDate(hour);
    file.setFile();
    if (!VYK::UpaTool::getStation(file.getName(), station, snd))
        return false;
    VYK::CityData city;
    if (VYK::CityTool::search("upa.cty", station, city))
        snd.setElev(city.elev);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("soundlist", argc, argv);

    char station[ID_SIZE];
    StrLib::copy(station, ID_SIZE, Vyk::resrc.get("identifier", "KIAD"));
    VYK::UpaData snd;
    if (char const* model = Vyk::resrc.get("model")) {
        // A model file without the fields of a sounding lists nothing; that is not an error.
        if (!modelSounding(model, station, snd))
            return 0;
    } else if (!observedSounding(station, snd)) {
        Vyk::outWarning("Unable to read station: %s\n", station);
        return NOT_FOUND;
    }

    VYK::UpaTool::printLocate(snd);
    VYK::UpaTool::printTable(snd);
    VYK::SoundParams indices;
    indices.set(snd);
    indices.print();
    VYK::ParcelParams parcel;
    parcel.set(snd);
    parcel.print();
    VYK::Wind storm;
    VYK::UpaTool::calcStorm(snd, storm);
    VYK::UpaTool::printWind(snd, storm);
    VYK::WindParams winds;
    winds.cape = parcel.cape;
    winds.set(snd, storm);
    winds.print();
    VYK::UpaTool::printStormTable(snd, storm);
    return 0;
}
