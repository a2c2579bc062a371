// What the radar product reader learns before the data: the product description block and its
// data levels, the table of product codes, the product's domain, name and details.
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "radar/NidsFile.h"
#include "radar/NidsInfo.h"

#include <cmath>
#include <cstring>

namespace VYK {

namespace {

// A set of product codes as inclusive ranges.
struct CodeRange {
    int first;
    int last;
};

// N is deduced from the table, so these sets need no end marker and the scan can't run past them.
// Both ends count: with {16, 21}, codes 16 and 21 match and 22 does not.
template <size_t N> bool among(int code, CodeRange const (&set)[N]) {
    for (CodeRange const& r : set)
        if (code >= r.first && code <= r.last)
            return true;
    return false;
}

constexpr CodeRange BREF[] = {{16, 21}, {94, 94}, {153, 153}, {180, 181}};
constexpr CodeRange DHR[] = {{32, 32}, {186, 186}};
constexpr CodeRange BSW[] = {{28, 30}};
constexpr CodeRange CREF[] = {{35, 38}};
constexpr CodeRange VEL[] = {{22, 27}, {99, 99}, {154, 154}, {182, 182}};
constexpr CodeRange SRVEL[] = {{55, 56}};
constexpr CodeRange TOPS[] = {{41, 41}};
constexpr CodeRange ENHTOPS[] = {{135, 135}};
constexpr CodeRange LREF[] = {{65, 66}, {89, 90}};
constexpr CodeRange VIL[] = {{57, 57}};
constexpr CodeRange DIGVIL[] = {{134, 134}};
constexpr CodeRange VAD[] = {{48, 48}};
constexpr CodeRange PREC[] = {{78, 80}};
// 175 lies inside this range, yet its limits are stored differently. Code that branches on
// isDPrec() therefore has to test for 175 first, as setLimits and setMisc do.
constexpr CodeRange DPREC[] = {{170, 175}};
constexpr CodeRange DPRRATE[] = {{176, 176}};
constexpr CodeRange HYDRO[] = {{165, 165}, {177, 177}};
constexpr CodeRange CORREL[] = {{161, 161}};
constexpr CodeRange DPA[] = {{81, 81}};
constexpr CodeRange DSP[] = {{138, 138}};
constexpr CodeRange DREF[] = {{158, 159}};
// This set decides how the data levels are stored: its members carry two 32-bit floats, which
// prodDesc joins from halfword pairs. It overlaps the hydro, correlation, differential
// reflectivity and accumulation sets. 158, 166 and 171 are left out, so their levels go through
// sixteenLevel.
constexpr CodeRange DUAL[] = {{159, 159}, {161, 161}, {163, 163}, {165, 165}, {170, 170}, {172, 177}};

// Resolution and range of the products of one radar; codes missing here have no resolution
// and 230 km.
struct SiteProduct {
    float resKm;
    float rangeKm;
    // Slots a row does not fill are zero by aggregate initialisation, and that zero is what ends
    // the list. A row may also use all twelve slots, because listed() is bounded by the array size
    // as well.
    int codes[12]; // ended by 0
};
// A code belongs in one row only. applyProductTable does not stop at the first match, so a code
// entered twice would silently take the values of the later row.
constexpr SiteProduct SITE_PRODUCTS[] = {
    {1, 230, {16, 19, 24, 27, 30, 32, 35, 37, 56, 141}},
    {2, 460, {17, 20}},
    {4, 460, {18, 21, 36, 38, 67}},
    {0.25, 57, {22, 25, 28}},
    {0.5, 115, {23, 26, 29}},
    {4, 230, {41, 57, 65, 66, 90}},
    {0.5, 50, {55}},
    {2, 230, {78, 79, 80, 138, 169, 171, 220, 221, 222}},
    {1, 460, {94, 134}},
    {0.25, 230, {99, 154, 163, 166, 170, 172, 174, 175, 176, 177}},
    {1, 345, {135}},
    {0.25, 460, {153}},
    {0.25, 320, {159, 161, 165}},
    {0.15, 90, {180, 181, 182}},
    {0.3, 420, {186}},
};

// Resolution of the national products (source id above 9999); other codes are 2 km.
struct NationalRes {
    float resKm;
    int codes[12];
};
constexpr NationalRes NATIONAL_RES[] = {
    {8, {6, 91, 96, 107, 108, 142, 149, 201}},
    {4, {30, 90, 95, 101, 102, 103, 141, 148, 180}},
    {1, {139, 199, 203, 209, 210, 211, 212}},
    {16, {202}},
};

// The end marker is tested before the match, so a message code of 0 is never found, although
// unfilled slots hold 0.
template <size_t N> bool listed(int code, int const (&codes)[N]) {
    for (int c : codes) {
        if (c == 0)
            return false;
        if (c == code)
            return true;
    }
    return false;
}

// Product names in plot labels, first match wins.
struct ProductName {
    CodeRange codes;
    char const* text;
};
// The labels include the unit, so they must agree with the scaling done in prodDesc and setLimits.
// For example, codes 99 and 154 are converted to knots there and are labelled [knt] here.
constexpr ProductName SITE_NAMES[] = {
    {{16, 21}, "Base reflectivity [dBZ]"},
    {{94, 94}, "Base reflectivity [dBZ]"},
    {{153, 153}, "Base reflectivity [dBZ]"},
    {{180, 181}, "Base reflectivity [dBZ]"},
    {{186, 186}, "Base reflectivity [dBZ]"},
    {{22, 27}, "Base velocity [knt]"},
    {{99, 99}, "Base velocity [knt]"},
    {{154, 154}, "Base velocity [knt]"},
    {{182, 182}, "Base velocity [knt]"},
    {{28, 30}, "Base spectrum width [knt]"},
    {{35, 38}, "Comp reflectivity [dBZ]"},
    {{41, 41}, "Echo tops [1000 ft]"},
    {{135, 135}, "Enh Echo tops [1000 ft]"},
    {{48, 48}, "VAD wind profile [knt]"},
    {{55, 56}, "Stm rel mn rad velocity [knt]"},
    {{57, 57}, "Vert int liquid [kg/m^3]"},
    {{134, 134}, "Digital vert int liquid [kg/m^3]"},
    {{32, 32}, "Digital hyb reflectivity [dBZ]"},
    {{58, 58}, "Storm track info"},
    {{65, 65}, "Layer 1 comp refl [dBZ]"},
    {{66, 66}, "Layer 2 comp refl [dBZ]"},
    {{67, 67}, "Comp refl APR [dBZ]"},
    {{78, 78}, "Sfc 1 hr rainfall acc. [in]"},
    {{79, 79}, "Sfc 3 hr rainfall acc. [in]"},
    {{80, 80}, "Sfc storm total rainfall acc. [in]"},
    {{81, 81}, "Digital precip array [in]"},
    {{90, 90}, "Layer 3 comp refl [dBZ]"},
    {{138, 138}, "Digital storm precip [in]"},
    {{141, 141}, "Mesocyclone detection"},
    {{159, 159}, "Digital diff refl [dBZ]"},
    {{161, 161}, "Digital correl coeff"},
    {{163, 163}, "Digital spec diff phase [Deg/km]"},
    {{165, 165}, "Digital hydro class"},
    {{166, 166}, "Melting layer"},
    {{169, 169}, "Sfc 1 hr rainfall accum [in]"},
    {{170, 170}, "Digital accum array [in]"},
    {{171, 171}, "Storm total accum"},
    {{172, 172}, "Digital storm total accum [in]"},
    {{174, 174}, "Digital 1 hr diff accum [in]"},
    {{175, 175}, "Digital storm total diff accum [in]"},
    {{176, 176}, "Digital instant prec rate [in/hr]"},
    {{177, 177}, "Hybrid hydro class"},
    {{220, 220}, "Sfc 1 hr rainfall acc. [in]"},
    {{221, 221}, "Sfc 3 hr rainfall acc. [in]"},
    {{222, 222}, "Sfc storm total rainfall acc. [in]"},
};
// National products reuse numbers that mean something else for a single radar: code 30 is spectrum
// width in the table above and composite reflectivity here. The source id has to choose the table
// before the code is looked up.
constexpr ProductName NATIONAL_NAMES[] = {
    {{6, 6}, "WARP Comp reflectivity [dBZ]"},
    {{28, 65}, "Composite reflectivity [dBZ]"},
    {{103, 104}, "Composite reflectivity [dBZ]"},
    {{211, 211}, "Composite reflectivity [dBZ]"},
    {{90, 91}, "Sfc 1 hr precipitation [in]"},
    {{95, 96}, "Echo tops [ft]"},
    {{101, 101}, "Sfc precipitation since 12Z [in]"},
    {{105, 105}, "Sfc precipitation since 12Z [in]"},
    {{107, 107}, "Sfc precipitation since 12Z [in]"},
    {{102, 102}, "Sfc 24 hr precipitation [in]"},
    {{106, 106}, "Sfc 24 hr precipitation [in]"},
    {{108, 108}, "Sfc 24 hr precipitation [in]"},
    {{137, 144}, "Base reflectivity [dBZ]"},
    {{180, 180}, "Base reflectivity [dBZ]"},
    {{148, 149}, "Vert int liquid [kg/m^3]"},
    {{209, 209}, "Vert int liquid [kg/m^3]"},
    {{199, 200}, "Winter reflectivity [dBZ]"},
    {{203, 203}, "Reflectivity at Lowest Alt [dBZ]"},
    {{210, 210}, "Echo tops-18dBZ [ft]"},
    {{212, 212}, "Echo tops-30dBZ [ft]"},
};

// Scaled data levels: codes whose first two halfwords are a minimum and an increment.
struct LevelScale {
    // A halfword becomes value / divisor * factor. For code 94 a minimum of -320 gives -32 and an
    // increment of 5 gives 0.5. For code 99 the same -320 gives -32 metres per second, then about
    // -62.2 knots.
    CodeRange codes;
    float divisor;
    float factor;
};
constexpr LevelScale LEVEL_SCALES[] = {
    {{138, 138}, 100, 1}, {{81, 81}, 1000, 1},    {{32, 32}, 10, 1},
    {{94, 94}, 10, 1},    {{153, 153}, 10, 1},    {{180, 180}, 10, 1},
    {{182, 182}, 10, 1},  {{99, 99}, 10, 1.944f}, {{154, 154}, 10, 1.944f}, // metres per second to knots
};

// The halfword flags of the sixteen-level products.
constexpr int LEVEL_CODE = 0x8000; // the level is a code (no data, range folded), not a value
// The two divisors and the flags below sit in the high byte, and the low byte holds the magnitude.
// They are tested independently, so one level can carry several of them.
constexpr int LEVEL_BY20 = 0x2000;
constexpr int LEVEL_BY10 = 0x1000;
constexpr int LEVEL_MORE = 0x0800; // more than the value
constexpr int LEVEL_LESS = 0x0400; // less than the value
constexpr int LEVEL_NEG = 0x0100;

constexpr float NO_DATA = -100;
constexpr float FOLDED = -90;

// Turns one flagged halfword into a level: 0x1005 is 5 / 10 = 0.5, 0x0105 is -5, and 0x0805 is
// 5.01. h may arrive sign-extended from a short; only masked bits are used, so the extra high bits
// do no harm.
float sixteenLevel(int i, int h) {
    float t = static_cast<float>(h & 255);
    if (h & LEVEL_CODE) {
        Vyk::outDebug(3, "THRES: %d MISS-%2X\n", i, h & 255);
        // For a code, the low two bits choose the marker: 0x8000 gives NO_DATA and 0x8003 gives
        // FOLDED. The tests against NO_DATA below keep that marker at exactly -100, whatever other
        // flags are set.
        t = (h & 3) ? FOLDED : NO_DATA;
    }
    if ((h & LEVEL_BY20) && t != NO_DATA) {
        Vyk::outDebug(3, "THRES: %d - %d/20\n", i, h & 255);
        t /= 20;
    }
    if ((h & LEVEL_BY10) && t != NO_DATA) {
        Vyk::outDebug(3, "THRES: %d - %d/10\n", i, h & 255);
        t /= 10;
    }
    // The nudge of 0.01 keeps "more than 5" distinct from a plain 5 once the flag itself is gone.
    // It comes after the division, so it is 0.01 of the final unit.
    if ((h & LEVEL_MORE) && t != NO_DATA) {
        Vyk::outDebug(3, "THRES: %d - >%d\n", i, h & 255);
        t += 0.01f;
    }
    if ((h & LEVEL_LESS) && t != NO_DATA) {
        Vyk::outDebug(3, "THRES: %d - <%d\n", i, h & 255);
        t -= 0.01f;
    }
    if ((h & LEVEL_NEG) && t != NO_DATA)
        t = -t;
    return t;
}

} // namespace

// These predicates look at messCode alone, not at the source id, and are meaningful only once the
// message header has been read. They are not exclusive: code 161 satisfies both isCorrel() and
// isDual().
bool NidsFile::isBRef() const { return among(messCode, BREF); }
bool NidsFile::isDHR() const { return among(messCode, DHR); }
bool NidsFile::isBSW() const { return among(messCode, BSW); }
bool NidsFile::isCRef() const { return among(messCode, CREF); }
bool NidsFile::isVel() const { return among(messCode, VEL); }
bool NidsFile::isSRVel() const { return among(messCode, SRVEL); }
bool NidsFile::isTops() const { return among(messCode, TOPS); }
bool NidsFile::isEnhTops() const { return among(messCode, ENHTOPS); }
bool NidsFile::isLRef() const { return among(messCode, LREF); }
bool NidsFile::isVIL() const { return among(messCode, VIL); }
bool NidsFile::isDigVIL() const { return among(messCode, DIGVIL); }
bool NidsFile::isVAD() const { return among(messCode, VAD); }
bool NidsFile::isPrec() const { return among(messCode, PREC); }
bool NidsFile::isDPrec() const { return among(messCode, DPREC); }
bool NidsFile::isDPrRate() const { return among(messCode, DPRRATE); }
bool NidsFile::isHydroClass() const { return among(messCode, HYDRO); }
bool NidsFile::isCorrel() const { return among(messCode, CORREL); }
bool NidsFile::isDPA() const { return among(messCode, DPA); }
bool NidsFile::isDSP() const { return among(messCode, DSP); }
bool NidsFile::isDRef() const { return among(messCode, DREF); }
bool NidsFile::isDual() const { return among(messCode, DUAL); }

// A 16-bit float with one sign bit, five exponent bits biased by 16 and ten fraction bits. 0x4200
// has e = 16 and f = 512, so it is 1.5, and 0xC200 is -1.5. This is not the IEEE half format,
// whose bias is 15, and here exponent 31 is an ordinary number.
float NidsFile::float16(int h) {
    int e = (h >> 10) & 31;
    int f = h & 1023;
    // A zero exponent has no implied leading one: f = 512 gives 2 * 512 / 1024 = 1.0.
    float v = e == 0 ? 2.0f * f / 1024 : (1 + f / 1024.0f) * std::ldexp(1.0f, e - 16);
    return (h & 0x8000) ? -v : v;
}

// Joins two halfwords, high one first, into an IEEE single: 0x3F80 and 0 give 1.0. The masks
// matter because levelWord holds sign-extended shorts; without them a negative low half would set
// all the bits of the high half.
float NidsFile::float32(int hi, int lo) {
    unsigned int bits =
        (static_cast<unsigned int>(hi & 0xFFFF) << 16) | static_cast<unsigned int>(lo & 0xFFFF);
    float v;
    // Copying the bytes is the defined way to reinterpret them; reading the integer through a
    // float pointer would break the aliasing rules.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Reads the description block from the current position and converts its levels according to
// messCode, which must already be set. Fields are gathered in locals and stored only after the
// whole block was read and the position accepted, so a short block cannot leave half a
// description. The level words are the exception, as they are stored while being read.
int NidsFile::prodDesc() {
    if (!opened)
        return 0;
    // The name and details belong to the previous description, so they stop being valid here, even
    // if this read fails. readHeader sets the flag again once it has made new ones.
    labelled = false;
    // The block has to start with a halfword of -1. Anything else means the reader is not standing
    // at a description, and the words that follow would be misread.
    short divider = 0;
    if (readShort(divider) != 1 || divider != -1)
        return 0;
    int latK = 0, lonK = 0, volT = 0, genT = 0;
    short h = 0, code = 0, md = 0, vc = 0, sq = 0, vs = 0, volD = 0, genD = 0;
    short p[10] = {0};
    short elevN = 0, maps = 0;
    // The order of these calls is the layout of the block: || evaluates left to right and stops at
    // the first failure. Note that the elevation number lies between the second and third product
    // words.
    if (readLong(latK) != 1 || readLong(lonK) != 1 || readShort(h) != 1 || readShort(code) != 1 ||
        readShort(md) != 1 || readShort(vc) != 1 || readShort(sq) != 1 || readShort(vs) != 1 ||
        readShort(volD) != 1 || readLong(volT) != 1 || readShort(genD) != 1 || readLong(genT) != 1 ||
        readShort(p[0]) != 1 || readShort(p[1]) != 1 || readShort(elevN) != 1 || readShort(p[2]) != 1)
        return 0;
    for (int i = 0; i < 16; i++) {
        short w = 0;
        if (readShort(w) != 1)
            return 0;
        // Kept sign-extended, since the minimum of a scaled product can be negative. Users of the
        // raw bits mask them.
        levelWord[i] = w;
        Vyk::outDebug(3, "THRES #%d: %4.4X\n", i, w & 0xFFFF);
    }
    // The remaining seven product words come after the sixteen levels, which is why the array is
    // filled in two parts.
    for (int i = 3; i < 10; i++)
        if (readShort(p[i]) != 1)
            return 0;
    int symb = 0, graph = 0, tab = 0;
    if (readShort(maps) != 1 || readLong(symb) != 1 || readLong(graph) != 1 || readLong(tab) != 1)
        return 0;
    // A radar off the earth would be placed by a garbled word, and the rest of such a block
    // is no better: nothing of it is kept, so nothing is drawn or decoded from it.
    if (latK < -90000 || latK > 90000 || lonK < -180000 || lonK > 180000) {
        Vyk::outWarning("NidsFile: radar position %.3f %.3f is off the earth; product description refused\n",
                        latK / 1000.0, lonK / 1000.0);
        // Of the members that describe the product, only these were already overwritten by this
        // call, so only these need undoing.
        for (int& w : levelWord)
            w = 0;
        return 0;
    }
    offSymb = symb;
    offGraph = graph;
    offTab = tab;
    described = true;
    // Positions come in thousandths of a degree: 35333 is 35.333.
    lat = latK / 1000.0f;
    lon = lonK / 1000.0f;
    // Feet to metres: 1277 becomes about 389.2.
    height = h * 0.3048f;
    mode = md;
    vcp = vc;
    seq = sq;
    volScan = vs;
    volTime = dateSeconds(volD, volT);
    genTime = dateSeconds(genD, genT);
    elevNum = elevN;
    for (int i = 0; i < 10; i++)
        param[i] = p[i];
    numMaps = maps;

    int const* hw = levelWord;
    // Most of the branches below fill only some of the sixteen slots, so the others must not keep
    // values from an earlier product.
    for (float& t : thres)
        t = 0;
    bool scaled = false;
    for (LevelScale const& s : LEVEL_SCALES)
        if (messCode >= s.codes.first && messCode <= s.codes.last) {
            thres[0] = hw[0] / s.divisor * s.factor;
            thres[1] = hw[1] / s.divisor * s.factor;
            thres[2] = static_cast<float>(hw[2]);
            scaled = true;
        }
    if (messCode == 134) {
        // Code 134 mixes formats: the third word is a plain integer between 16-bit floats, so it
        // must not go through float16.
        thres[0] = float16(hw[0]);
        thres[1] = float16(hw[1]);
        thres[2] = static_cast<float>(hw[2]);
        thres[3] = float16(hw[3]);
        thres[4] = float16(hw[4]);
        Vyk::outDebug(3, "THRES: %.1f %.1f - %.0f - %.1f %.1f \n", thres[0], thres[1], thres[2], thres[3],
                      thres[4]);
    } else if (messCode == 135) {
        // The words are kept as numbers without scaling. Every 16-bit integer fits a float
        // exactly, so a bit mask stored here can be converted back unchanged.
        thres[0] = static_cast<float>(hw[0]);
        thres[1] = static_cast<float>(hw[1]);
        thres[2] = static_cast<float>(hw[2]);
        thres[3] = static_cast<float>(hw[3]);
        Vyk::outDebug(3, "THRES: Mask: %X - %.0f %.0f - %X\n", hw[0], thres[1], thres[2], hw[3]);
    } else if (scaled) {
        Vyk::outDebug(3, "THRES: %.1f %.1f %.0f\n", thres[0], thres[1], thres[2]);
    } else if (isDual()) {
        // Four halfwords make two floats, stored in slots 0 and 2; slot 1 stays 0. A first value
        // of zero is replaced by 1.
        thres[0] = float32(hw[0], hw[1]);
        if (thres[0] == 0)
            thres[0] = 1.0f;
        thres[2] = float32(hw[2], hw[3]);
        Vyk::outDebug(3, "THRES: %f %f\n", thres[0], thres[2]);
    } else {
        for (int i = 0; i < 16; i++)
            thres[i] = sixteenLevel(i, hw[i]);
    }
    // This has to follow the chain above, because 186 falls into its last branch and gets
    // sixteen-level values first. The three fixed numbers then replace slots 0 to 2 whatever the
    // product's words say.
    if (messCode == 186) {
        thres[0] = -32;
        thres[1] = 0.5f;
        thres[2] = 256;
    }

    if (Vyk::checkMessage(8)) {
        Vyk::outMessage(8, "Latitude: %.3f\n", lat);
        Vyk::outMessage(8, "Longitude: %.3f\n", lon);
        Vyk::outMessage(8, "Height: %.0f\n", height);
        Vyk::outMessage(8, "Operational Mode: %d\n", mode);
        Vyk::outMessage(8, "Volume Scan Number: %d\n", volScan);
        Vyk::outMessage(8, "Volume Scan Date: %d\n", volTime);
        Vyk::outMessage(8, "Volume Coverage Pattern: %d\n", vcp);
        Vyk::outMessage(8, "Volume Sequence Number: %d\n", seq);
        Vyk::outMessage(8, "Product Generation date: %d\n", genTime);
        Vyk::outMessage(8, "Scan Number: %d\n", elevNum);
        for (int i = 0; i < 16; i++)
            Vyk::outMessage(8, "Threshold[%d]: %d %f\n", i + 1, levelWord[i], thres[i]);
        for (int i = 0; i < 10; i++)
            Vyk::outMessage(8, "Param[%d]: %d\n", i, param[i]);
        Vyk::outMessage(8, "Number of Maps: %d\n", numMaps);
        Vyk::outMessage(8, "Offset to Symbolics: %d\n", offSymb);
        Vyk::outMessage(8, "Offset to Graphics: %d\n", offGraph);
        Vyk::outMessage(8, "Offset to Tabular: %d\n", offTab);
    }
    return 1;
}

// Sets res and range from the source id and message code. An unlisted radar code ends with res 0
// and range 230, and buildDomain has to cope with that zero. For code 94 the result is 1 km and
// 460 km.
int NidsFile::applyProductTable() {
    res = 0;
    range = 230;
    if (sourceId > 9999) {
        res = 2;
        for (NationalRes const& n : NATIONAL_RES)
            if (listed(messCode, n.codes))
                res = n.resKm;
        return 1;
    }
    for (SiteProduct const& s : SITE_PRODUCTS)
        if (listed(messCode, s.codes)) {
            res = s.resKm;
            range = s.rangeKm;
        }
    return 1;
}

// Derives the grid size and map domain from the description and the first packet, so both must
// have been read. It also settles res and range, which setMisc prints later.
int NidsFile::buildDomain() {
    domain.init();
    domain.proj = 1;
    domain.clat = lat;
    domain.clon = lon;
    domain.dx = domain.dy = 1;
    applyProductTable();
    // A code the table does not know keeps a 1 km spacing rather than none, so that its
    // domain still maps positions.
    float spacingKm = res > 0 ? res : 1;

    // 460 serves when no packet gives a size. A raster is taken as square on its row count. A
    // radial product needs twice its bins, since they run outward on both sides of the radar: 460
    // bins give 920.
    int n = 460;
    if (packet.code == PACKET_RASTER || packet.code == PACKET_DPA)
        n = packet.numRows;
    else if (packet.code == PACKET_RADIAL || packet.code == PACKET_DIGITAL_RADIAL)
        n = 2 * packet.numBins;
    gridNx = gridNy = n;

    // A wind profile is a chart, not a map, so it gets a fixed 512 by 512 plane whatever the
    // packet said. The centre is an integer division: 511 / 2 is 255.
    if (messCode == 48) {
        domain.proj = 20;
        res = range = 1;
        domain.dx = domain.dy = 1;
        domain.nx = domain.ny = 512;
        domain.clat = domain.clon = (512 - 1) / 2;
        gridNx = gridNy = 512;
    } else if (messCode == 81) {
        domain.p1 = 90;
        domain.p2 = -105;
        domain.dx = domain.dy = 0.047596f;
        domain.nx = domain.ny = n;
        // Replaces the table's answer, as 81 is in no row there and would otherwise report a
        // resolution of 0.
        res = 0.047596f;
    } else if (sourceId <= 9999) {
        domain.p1 = lat;
        domain.p2 = lon;
        // One more point than the grid has cells: 920 becomes 921, an odd count with a point in
        // the middle.
        domain.nx = domain.ny = n + 1;
        // A temporary domain, built while the spacing is still the placeholder 1, just to ask for
        // the map factor at the radar. The real spacing depends on that factor and so can only be
        // set afterwards.
        Domain d(domain);
        EarthPoint radar(lat, lon);
        float factor = d.getMapFactor(radar);
        // A missing factor would otherwise be multiplied into the spacing as if it were a number;
        // 1 leaves the spacing unscaled.
        if (factor == (float)Const::MISS)
            factor = 1;
        // Domain spacing is in units of 100 km: 0.25 km with a factor of 1 gives 0.0025.
        domain.dx = domain.dy = spacingKm * factor / 100;
    } else {
        domain.proj = 4;
        domain.p1 = 90;
        domain.p2 = -98;
        domain.p3 = 33;
        domain.p4 = 45;
        domain.p5 = 63.9f;
        range = 0;
        // National grids need not be square: the width is the last product word and the height is
        // the packet's row count. gridNx and gridNy are set again below for the same reason.
        domain.nx = param[9];
        domain.ny = n;
        domain.dx = domain.dy = res / 100;
        gridNx = param[9];
        gridNy = n;
    }
    if (Vyk::isDebug(2))
        domain.print();
    return 1;
}

// Reads the product from its first byte and fills info. It returns 0 only when the file is not
// open or the message header fails. A refused description or absent symbology still yields 1, with
// info holding what could be learned, such as the code and source.
int NidsFile::readHeader(NidsInfo& info) {
    if (!opened)
        return 0;
    rewindFile();
    // Everything but the file handle starts over.
    init();
    // The readers below refuse to work while this flag is off, so it must be on before messHeader
    // and prodDesc run.
    opened = true;
    if (!messHeader())
        return 0;
    prodDesc();
    // The first packet is read just for its header facts: buildDomain needs its code and its rows
    // or bins, and info.type reports the code.
    if (prodSymb() && prodSymbLayer())
        readPacket();
    info.src = sourceId;
    info.mode = mode;
    info.code = messCode;
    info.type = packet.code;
    info.vcp = vcp;
    info.seq = seq;
    info.alt = height;
    buildDomain();
    info.lat = lat;
    info.lon = lon;
    info.nx = gridNx;
    info.ny = gridNy;
    info.res = res;
    // cres is the spacing in domain units, with the map factor included, while res is in
    // kilometres.
    info.cres = domain.dx;
    for (int i = 0; i < 16; i++)
        info.thres[i] = thres[i];
    setLimits();
    info.elev = elev;
    info.max = maxVal;
    // Despite its name, nmax carries the minimum.
    info.nmax = minVal;
    setInfo(info.info);
    setMisc(info.misc);
    // The copies below take LABEL_SIZE bytes from each text, so a shorter text in NidsInfo would
    // be read past its end.
    static_assert(LABEL_SIZE == NidsInfo::TEXT_SIZE, "the labels are the product summary's");
    std::memcpy(infoLabel, info.info, LABEL_SIZE);
    std::memcpy(miscLabel, info.misc, LABEL_SIZE);
    labelled = true;
    date.set(static_cast<int64_t>(volTime));
    info.date = date;
    info.genTime = genTime;
    info.messTime = messTime;
    return 1;
}

// Picks elevation and data limits out of the product words, whose position and scale depend on the
// code. Every branch sets maxVal; elev and minVal stay MISS where the code has none. setMisc
// prints these, so this must run first.
int NidsFile::setLimits() {
    elev = maxVal = minVal = Const::MISS;
    int code = messCode;
    if (isBRef() || isBSW() || code == 161 || code == 163 || code == 165)
        elev = param[2] / 10.0f;
    if (isVel() || isSRVel()) {
        // Elevation is in tenths of a degree: 5 is 0.5.
        elev = param[2] / 10.0f;
        maxVal = static_cast<float>(param[4]);
        minVal = static_cast<float>(param[3]);
    } else if (isDRef()) {
        elev = param[2] / 10.0f;
        maxVal = param[4] / 10.0f;
        minVal = param[3] / 10.0f;
    } else if (isCorrel()) {
        elev = param[2] / 10.0f;
        // A word of 300 gives 0.999.
        maxVal = param[4] * 0.00333f;
        minVal = param[3] * 0.00333f;
    } else if (code == 175) {
        // Tested ahead of isDPrec(), which also covers 175 but would read the maximum in tenths
        // and leave the minimum missing. Here 250 is 2.50.
        maxVal = param[3] / 100.0f;
        minVal = param[6] / 100.0f;
    } else if (isDPrec() || code == 169 || isPrec() || isDPA() || (code >= 220 && code <= 222)) {
        maxVal = param[3] / 10.0f;
    } else if (isDSP()) {
        maxVal = param[3] / 100.0f;
    } else {
        maxVal = static_cast<float>(param[3]);
    }
    return 1;
}

// Writes up to TEXT_SIZE bytes, so text must be that large. An unknown code is no failure: it gets
// a "Not supported" label and still returns 1. Only a null pointer gives 0.
int NidsFile::setInfo(char* text) {
    if (!text)
        return 0;
    ProductName const* rows = sourceId > 9999 ? NATIONAL_NAMES : SITE_NAMES;
    size_t count = sourceId > 9999 ? sizeof NATIONAL_NAMES / sizeof NATIONAL_NAMES[0]
                                   : sizeof SITE_NAMES / sizeof SITE_NAMES[0];
    for (size_t k = 0; k < count; k++)
        if (messCode >= rows[k].codes.first && messCode <= rows[k].codes.last)
            return StrLib::copy(text, NidsInfo::TEXT_SIZE, rows[k].text), 1;
    StrLib::printf(text, NidsInfo::TEXT_SIZE, "Not supported - %d", messCode);
    return 1;
}

// Builds the details line piece by piece, each piece appended to the last. It uses res, range,
// elev and the limits, so buildDomain and setLimits must have run.
int NidsFile::setMisc(char* text) {
    if (!text)
        return 0;
    int const size = NidsInfo::TEXT_SIZE;
    static char const* const MODES[] = {"Md=mt", "Md=cl", "Md=pr"};
    // The appends below need a terminated string to start from, and a mode outside 0 to 2 writes
    // nothing.
    text[0] = '\0';
    if (mode >= 0 && mode <= 2)
        StrLib::copy(text, size, MODES[mode]);
    int code = messCode;
    if (sourceId > 9999)
        StrLib::aprintf(text, size, " Res=%3.1f", res);
    else if (code != 48 && code != 55 && code != 56)
        StrLib::aprintf(text, size, " Rng=%.0f(%.1f)", range, res);
    if (isBRef() || isVel() || isSRVel() || isDRef() || code == 161 || code == 163 || code == 165)
        StrLib::aprintf(text, size, " El=%.1f", elev);
    // MISS marks a product without a begin time, so the date is printed only for the codes below.
    // The accumulation's start is a day number and minutes after midnight, held in different words
    // for the two groups.
    int beginDay = Const::MISS, beginMin = 0;
    if (code == 80 || code == 222) {
        beginDay = param[4];
        beginMin = param[5];
    } else if (code == 138 || code == 171 || code == 172 || code == 175) {
        beginDay = param[0];
        beginMin = param[1];
    }
    if (beginDay != Const::MISS) {
        Date begin;
        // Minutes become seconds first: 750 * 60 = 45000, shown as 12:30.
        begin.set(static_cast<int64_t>(dateSeconds(beginDay, beginMin * 60)));
        DateVal v = begin.get();
        StrLib::aprintf(text, size, " B=%d/%.2d:%.2d", v.day, v.hour, v.minute);
    }
    // Both words are in tenths, and word 8 is printed before word 7: 2400 and 250 give Stm=240-25.
    if (isSRVel())
        StrLib::aprintf(text, size, " Stm=%.0f-%.0f", param[8] / 10.0f, param[7] / 10.0f);
    if (isLRef())
        StrLib::aprintf(text, size, " Lyr=%d-%d", param[4], param[5]);
    // The order mirrors setLimits: the first three cases are those with a minimum as well, and 175
    // again precedes isDPrec(). Decimals follow the scale of the stored words. Codes 165 and 177
    // get no maximum at all.
    if (isVel() || isSRVel())
        StrLib::aprintf(text, size, " Mn,Mx=%.0f,%.0f", minVal, maxVal);
    else if (isDRef() || isCorrel())
        StrLib::aprintf(text, size, " Mn,Mx=%.1f,%.1f", minVal, maxVal);
    else if (code == 175)
        StrLib::aprintf(text, size, " Mn,Mx=%.2f,%.2f", minVal, maxVal);
    else if (isPrec() || isDPA() || code == 169)
        StrLib::aprintf(text, size, " Mx=%.1f", maxVal);
    else if (isDSP() || isDPrec())
        StrLib::aprintf(text, size, " Mx=%.2f", maxVal);
    else if (code >= 220 && code <= 222)
        StrLib::aprintf(text, size, " Mx=%.1f", maxVal);
    else if (code != 165 && code != 177)
        StrLib::aprintf(text, size, " Mx=%.0f", maxVal);
    return 1;
}

// Returns a copy, so a caller may change it freely. It describes the product only after readHeader
// has built it.
DomainVal NidsFile::getDomainVal() const { return domain; }

} // namespace VYK
