/*
 * Fixes the national grid's size and spacing, with 4-pixel site snapping.
 */
#include "radar/RcmDomain.h"

namespace VYK {

RcmDomain::RcmDomain() : RadSiteDomain(4, LOCAL_OFFSET, "Domain: ") { init(); }

int RcmDomain::init() { return setNational(NX, NY, SPACING); }

} // namespace VYK
