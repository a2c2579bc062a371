/*
 * Resets a product summary to its missing state and lists it for diagnosis. The constructor goes
 * through init, so a new object and one reused for the next product start out alike, and a header
 * field that is not filled afterwards shows as Const::MISS instead of a stale number.
 */
#include "radar/NidsInfo.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

NidsInfo::NidsInfo() { init(); }

int NidsInfo::init() {
    // Both texts must stay terminated strings, as print and the plot's labels pass them to %s.
    info[0] = misc[0] = '\0';
    src = mode = code = type = vcp = seq = Const::MISS;
    genTime = messTime = nx = ny = Const::MISS;
    // These fields hold Const::MISS converted to float, so a test against it has to cast the
    // constant the same way.
    lat = lon = res = cres = alt = elev = elevt = range = max = nmax = Const::MISS;
    for (float& t : thres)
        t = Const::MISS;
    begDate = begTime = endDate = endTime = Const::MISS;
    date.init();
    return 1;
}

int NidsInfo::print() const {
    Vyk::outMessage("Info: %s\n", info);
    Vyk::outMessage("Misc: %s\n", misc);
    Vyk::outMessage("Src: %d\n", src);
    Vyk::outMessage("Lat: %f\n", lat);
    Vyk::outMessage("Lon: %f\n", lon);
    Vyk::outMessage("Mode: %d\n", mode);
    Vyk::outMessage("Code: %d\n", code);
    Vyk::outMessage("Type: %d\n", type);
    Vyk::outMessage("Vcp: %d\n", vcp);
    Vyk::outMessage("Seq: %d\n", seq);
    Vyk::outMessage("Date: ");
    date.print();
    Vyk::outMessage("Nx: %d\n", nx);
    Vyk::outMessage("Ny: %d\n", ny);
    Vyk::outMessage("Res: %f\n", res);
    Vyk::outMessage("Cres: %f\n", cres);
    Vyk::outMessage("Alt: %f\n", alt);
    for (int i = 0; i < 16; i++)
        Vyk::outMessage("Thres: %d %f\n", i, thres[i]);
    Vyk::outMessage("Elev: %f\n", elev);
    Vyk::outMessage("Elevt: %f\n", elevt);
    Vyk::outMessage("Range: %f\n", range);
    Vyk::outMessage("Max: %f\n", max);
    Vyk::outMessage("Nmax: %f\n", nmax);
    Vyk::outMessage("Beg Date: %d\n", begDate);
    Vyk::outMessage("Beg Time: %d\n", begTime);
    Vyk::outMessage("End Date: %d\n", endDate);
    Vyk::outMessage("End Time: %d\n", endTime);
    return 1;
}

} // namespace VYK
