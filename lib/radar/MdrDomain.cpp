/*
 * Hands the grid's fixed size, spacing and local offset to RadSiteDomain.
 */
#include "radar/MdrDomain.h"

namespace VYK {

MdrDomain::MdrDomain() : RadSiteDomain(1, LOCAL_OFFSET, "MDR Domain: ") { init(); }

int MdrDomain::init() { return setNational(NX, NY, SPACING); }

} // namespace VYK
