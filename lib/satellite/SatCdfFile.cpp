/*
 * Turns a netCDF satellite image into an 8-bit Image with a title, date, map domain and, where the
 * units allow, a temperature table. The variable found by findLayout decides which attributes the
 * title, date and maximum come from, so the layout must be known before the other steps run. The
 * header step matches the grid mapping's name to a placing function, which yields the grid centre
 * in plane units, and then turns that centre into latitude and longitude. The data step works out
 * one divisor from the largest raw value and uses it for both the pixels and the value table, so
 * the two stay in step.
 */
#include "satellite/SatCdfFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/DateVal.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/Point.h"
#include "graphics/Image.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace VYK {

// Indexed by the Layout codes, so the order here must follow that enum; entry 0 belongs to
// UNKNOWN.
char const* const SatCdfFile::VARIABLES[5] = {"", "Rad", "data", "Image", "Sectorized_CMI"};

namespace {

// Indexed by the band number itself, 1 to 16; entry 0 only fills the place.
char const* const BAND_NAMES[17] = {"",        "Vis-Blue", "Vis-Red", "NIR-Veg", "NIR-Cir", "NIR-Ice",
                                    "NIR-Cld", "IR-SW",    "WV-Hi",   "WV-Mid",  "WV-Lo",   "IR-CTP",
                                    "IR-Oz",   "IR-Cln",   "IR-Wind", "IR-Dirt", "IR-CO2"};

// Seconds from 1970 to the J2000 epoch (2000-01-01 12:00 UTC) that level 1b times count from.
constexpr long long J2000 = 946728000;

// Asking whether a file has a variable or attribute that may be missing: the netCDF layer's
// reasons are no news then.
struct Quiet {
    // The destructor switches messages on whatever the setting was before, so an inner Quiet ends
    // the silence of an outer one.
    Quiet() { NetCdfFile::printErrors(0); }
    ~Quiet() { NetCdfFile::printErrors(1); }
    Quiet(Quiet const&) = delete;
    Quiet& operator=(Quiet const&) = delete;
};

// Missing, NaN and infinite values all count as absent. The comparison is made in float, the type
// the attributes are read in.
bool have(float v) { return v != static_cast<float>(Const::MISS) && std::isfinite(v); }
float orZero(float v) { return have(v) ? v : 0.0f; }

// What the grid mappings read from the file: the coordinate variables' scaling, the first
// stored coordinate as an offset in cells, and the mapping variable.
struct Grid {
    NetCdfFile& cdf;
    int map;
    double xscale, yscale, xadd, yadd;
    int xoff, yoff;
    // A missing attribute reads as 0 here; call has() first where 0 and absent must be told apart.
    float attr(char const* name) const { return orZero(cdf.getFloatAttr(map, name)); }
    bool has(char const* name) const {
        Quiet q;
        return cdf.hasAttr(map, name);
    }
};

// Plane position of an earth point in a domain of the given projection.
bool planeY(DomainVal const& val, float lat, float lon, float& y) {
    // The trial domain is centred on the point itself with cells of size 1, so val needs its
    // projection set but not yet its centre.
    Domain d;
    DomainVal v = val;
    v.clat = lat;
    v.clon = lon;
    v.dx = v.dy = 1;
    d.set(v);
    EarthPoint e(lat, lon);
    Point p;
    if (!d.tran(e, p) || p.y == Const::MISS)
        return false;
    y = p.y;
    return true;
}

// Plane units are degrees, x counted from the origin longitude p2 and y as plain latitude. With
// 101 columns of 0.1 degrees and origin_column 50, x0 is p2 - 5 and the centre is 50 * 0.1 - 5 =
// 0, on the origin longitude itself.
bool rectilinear(Grid const& g, DomainVal& v, Point& c) {
    v.proj = 2;
    float lat0 = g.attr("latitude_of_projection_origin");
    v.p1 = Const::MISS; // an unrotated grid: the origin latitude is no pole of the plane
    v.p2 = g.attr("longitude_of_projection_origin");
    if (g.has("dlat")) {
        v.dx = g.attr("dlat");
        v.dy = g.attr("dlon");
    } else if (g.has("delta")) {
        v.dx = v.dy = g.attr("delta");
    }
    double x0 = v.p2, y0 = lat0;
    if (g.has("origin_column") && g.has("origin_line")) {
        x0 = v.p2 - g.attr("origin_column") * v.dx;
        y0 = g.attr("origin_line") * v.dy + lat0;
    } else {
        // Without an origin the product centre is the image centre.
        float clat = g.cdf.getFloatGlobAttr("product_center_latitude");
        float clon = g.cdf.getFloatGlobAttr("product_center_longitude");
        if (have(clat) && have(clon)) {
            c = Point(clon - v.p2, clat);
            return true;
        }
    }
    Vyk::outDebug(2, "X0: %f Y0: %f\n", x0, y0);
    c = Point(static_cast<float>((v.nx - 1) / 2.0 * v.dx + x0 - v.p2),
              static_cast<float>(y0 - (v.ny - 1) / 2.0 * v.dy));
    return true;
}

// Lambert and Mercator: plane metres, the y offsets counted from the projection origin.
bool metric(Grid const& g, DomainVal& v, Point& c, float originLat) {
    // Metres become units of 100 km: a scale of 2000 gives 0.02. The y scale is negated because
    // rows run southwards while dy is kept positive.
    v.dx = static_cast<float>(g.xscale / 100000);
    v.dy = static_cast<float>(-g.yscale / 100000);
    double x0 = g.xadd / 100000, y0 = g.yadd / 100000;
    float yp = 0;
    // The file counts y from the projection origin, so the origin's own plane position is added
    // below. The projection fields of v must be filled in before this call.
    if (!planeY(v, originLat, v.p2, yp))
        return false;
    Vyk::outDebug(2, "Orig-X: %f Y: %f\n", x0, y0 + yp);
    // The centre lies (nx - 1) / 2 cells from the first pixel, which itself lies xoff cells from
    // the add_offset. Columns add to x and rows subtract from y.
    c = Point(static_cast<float>(((v.nx - 1) / 2.0 + g.xoff) * v.dx + x0),
              static_cast<float>((y0 + yp) - ((v.ny - 1) / 2.0 + g.yoff) * v.dy));
    return true;
}

bool lambert(Grid const& g, DomainVal& v, Point& c) {
    v.proj = 4;
    v.p1 = 90;
    v.p2 = g.attr("longitude_of_central_meridian");
    // One standard parallel serves as both, so the cone touches the earth along a single latitude.
    v.p3 = v.p4 = g.attr("standard_parallel");
    return metric(g, v, c, g.attr("latitude_of_projection_origin"));
}

bool mercator(Grid const& g, DomainVal& v, Point& c) {
    v.proj = 3;
    v.p1 = 0;
    v.p2 = g.attr("longitude_of_projection_origin");
    // Latitude 0 is passed because y is counted from the equator here.
    return metric(g, v, c, 0);
}

// The satellite view: the viewpoint's distance from the earth's centre in 100 km.
void satellite(Grid const& g, DomainVal& v, float major) {
    v.proj = 10;
    v.e = true;
    v.p1 = g.attr("latitude_of_projection_origin");
    v.p2 = g.attr("longitude_of_projection_origin");
    // Height above the surface plus the earth's radius: 35786023 m + 6378137 m gives about 421.64.
    v.p3 = (g.attr("perspective_point_height") + major) / 100000;
}

bool fixedGrid(Grid const& g, DomainVal& v, Point& c) {
    float a = g.has("semi_major") ? g.attr("semi_major") : g.attr("semi_major_axis");
    satellite(g, v, a);
    // Coordinates may be angles or lengths. Microradians are brought to radians and multiplied by
    // the distance p3 to reach plane units, so 56 microradians become 0.000056 * 421.64, about
    // 0.0236. Otherwise metres go straight to 100 km and k stays 1. p4 records which case holds: 1
    // for angles, 0 for lengths.
    bool micro = std::strcmp(g.cdf.getAttr(g.cdf.getVar("x"), "units"), "microradian") == 0;
    double unit = micro ? 1000000 : 100000;
    double sx = g.xscale / unit, sy = -g.yscale / unit;
    double x0 = g.xadd / unit, y0 = g.yadd / unit;
    double k = micro ? v.p3 : 1;
    v.p4 = micro ? 1 : 0;
    v.dx = static_cast<float>(sx * k);
    v.dy = static_cast<float>(sy * k);
    c = Point(static_cast<float>((((v.nx - 1) / 2.0 + g.xoff) * sx + x0) * k),
              static_cast<float>((y0 - ((v.ny - 1) / 2.0 + g.yoff) * sy) * k));
    return true;
}

// The level 1b fixed grid: coordinates are scan angles in radians.
bool goesImager(Grid const& g, DomainVal& v, Point& c) {
    float a = g.has("semi_major_axis") ? g.attr("semi_major_axis") : g.attr("semi_major");
    satellite(g, v, a);
    v.p4 = 1;
    // The scale is in radians already, so the factor p3 alone takes it to plane units; the y sign
    // turns as in the other mappings.
    double sx = g.xscale, sy = -g.yscale;
    v.dx = static_cast<float>(sx * v.p3);
    v.dy = static_cast<float>(sy * v.p3);
    c = Point(static_cast<float>((((v.nx - 1) / 2.0 + g.xoff) * sx + g.xadd) * v.p3),
              static_cast<float>((g.yadd - ((v.ny - 1) / 2.0 + g.yoff) * sy) * v.p3));
    return true;
}

// Ties a value of the grid_mapping attribute to the function that fills in the projection and cell
// size and gives the centre in plane units. The grid size must be in v beforehand; false means the
// centre could not be placed.
struct Mapping {
    char const* name;
    bool (*place)(Grid const& g, DomainVal& v, Point& centre);
};

Mapping const MAPPINGS[] = {
    {"rectilinear_projection", rectilinear}, {"lambert_projection", lambert},
    {"mercator_projection", mercator},       {"fixedgrid_projection", fixedGrid},
    {"goes_imager_projection", goesImager},
};

// An empty text gives false, so a missing date falls through to the ISO form and fails there. The
// cast is needed because isdigit is undefined for negative char values.
bool allDigits(char const* s) {
    if (!*s)
        return false;
    for (; *s; ++s)
        if (!std::isdigit(static_cast<unsigned char>(*s)))
            return false;
    return true;
}

} // namespace

SatCdfFile::SatCdfFile() : layout(UNKNOWN), mode(0), opened(false) {}

SatCdfFile::SatCdfFile(char const* name) : SatCdfFile() { open(name, 0); }

SatCdfFile::SatCdfFile(char const* name, int m) : SatCdfFile() { open(name, m); }

int SatCdfFile::open(char const* name, int m) {
    // Closing first means a failed open leaves the reader closed, not still attached to the
    // earlier file.
    close();
    if (!name || !cdf.open(name, m))
        return 0;
    layout = UNKNOWN;
    mode = m;
    NetCdfFile::printErrors(1);
    opened = true;
    return 1;
}

int SatCdfFile::open(char const* name) { return open(name, 0); }

int SatCdfFile::close() {
    if (!opened)
        return 0;
    cdf.close();
    opened = false;
    // The layout belongs to the file just closed; forgetting it forces a new search for the next
    // one.
    layout = UNKNOWN;
    return 1;
}

int SatCdfFile::checkType(char const* name) {
    FILE* fp = name ? std::fopen(name, "rb") : nullptr;
    if (!fp)
        return -1;
    char word[3] = {0, 0, 0};
    size_t n = std::fread(word, 1, 3, fp);
    std::fclose(fp);
    // A netCDF-4 file begins with the HDF5 signature instead, and so gives 0.
    return n == 3 && std::memcmp(word, "CDF", 3) == 0 ? 1 : 0;
}

// This date is the caller's own: the date found in a file goes into the image and never here.
int SatCdfFile::setDate(Date& d) {
    date = d;
    return 1;
}

int SatCdfFile::getDate(Date& d) const {
    d = date;
    return 1;
}

int SatCdfFile::findLayout() {
    // The first variable present wins, so a file holding both "data" and "Rad" is read as DATA.
    // Absent variables are expected during the search, hence the silence.
    int const order[] = {CMI, DATA, IMAGE, RAD};
    Quiet q;
    for (int code : order)
        if (cdf.getVar(VARIABLES[code]) >= 0)
            return layout = code;
    return layout = UNKNOWN;
}

int SatCdfFile::parseStartDate(char const* text, Date& out) {
    int y = 0, doy = 0, h = 0, mi = 0, s = 0;
    if (allDigits(text)) {
        // "2017123120000" splits into year 2017, day 123 and 12:00:00. The seconds may be absent,
        // but four fields are required.
        int n = std::sscanf(text, "%4d%3d%2d%2d%2d", &y, &doy, &h, &mi, &s);
        if (n < 4)
            return 0;
        if (n == 4)
            s = 0;
        if (doy < 1 || doy > 366)
            return 0;
        // The month is left missing and the day field carries the day of the year.
        DateVal v(y, Const::MISS, doy, h, mi, static_cast<float>(s));
        return out.set(v);
    }
    int mo = 0, d = 0;
    // The three date fields are enough; a time that is absent stays at 00:00:00.
    if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) < 3)
        return 0;
    DateVal v(y, mo, d, h, mi, static_cast<float>(s));
    return out.set(v);
}

int SatCdfFile::makeTitle(Image& img) {
    char title[101] = "";
    String sat;
    int band = Const::MISS;
    if (layout == CMI) {
        cdf.getGlobAttr("satellite_id", sat);
        band = cdf.getIntGlobAttr("channel_id");
    } else if (layout == RAD) {
        cdf.getGlobAttr("platform_ID", sat);
        int var = cdf.getVar("band_id");
        cdf.setPos(0);
        band = var >= 0 ? static_cast<int>(cdf.getShort(var)) : Const::MISS;
        if (var >= 0 && cdf.getVarType(var) != 2) {
            cdf.setPos(0);
            band = cdf.getInt(var);
        }
    }
    if (layout == CMI || layout == RAD) {
        // The range check also guards the index into BAND_NAMES. Satellite "G16" with band 13
        // gives "G16 Channel[13] IR-Cln"; another number is shown without a name.
        if (band >= 1 && band <= 16)
            std::snprintf(title, sizeof title, "%s Channel[%d] %s", sat.get(), band, BAND_NAMES[band]);
        else
            std::snprintf(title, sizeof title, "%s Channel[%d]", sat.get(), band);
    } else {
        std::snprintf(title, sizeof title, "%s",
                      cdf.getGlobAttr(layout == IMAGE ? "product_name" : "physical_element"));
    }
    img.setInfo(title);
    return 1;
}

int SatCdfFile::makeDate(Image& img) {
    Date d;
    bool ok = false;
    if (layout == RAD) {
        String text;
        cdf.getGlobAttr("time_coverage_start", text);
        if (text.length() > 0) {
            ok = d.set(text.get()) == 1;
        } else {
            int var = cdf.getVar("t");
            cdf.setPos(0);
            double t = var >= 0 ? cdf.getDouble(var) : Const::MISS;
            // The bound keeps the conversion to an integer in range and drops absurd times. floor
            // rounds times before the epoch down too, so -0.5 becomes -1 and not 0.
            if (var >= 0 && std::isfinite(t) && t != Const::MISS && std::fabs(t) < 4e9)
                ok = d.set(static_cast<int64_t>(std::floor(t)) + J2000) == 1;
        }
    } else {
        String text;
        cdf.getGlobAttr("start_date_time", text);
        Vyk::outDebug(1, "Date: %s\n", text.get());
        ok = parseStartDate(text.get(), d) == 1;
    }
    // The image keeps no date or label then; readHeader ignores this result, so an undated file
    // can still be read.
    if (!ok)
        return 0;
    img.setDate(d);
    String label;
    DateTool::createLabel(d, label);
    img.setDatim(label);
    return 1;
}

int SatCdfFile::makeDomain(Image& img) {
    int var = image();
    String name;
    cdf.getAttr(var, "grid_mapping", name);
    DomainVal v;
    v.nx = cdf.getDimSize(cdf.getDim("x"));
    v.ny = cdf.getDimSize(cdf.getDim("y"));
    Mapping const* m = nullptr;
    for (Mapping const& each : MAPPINGS)
        if (std::strcmp(name.get(), each.name) == 0)
            m = &each;
    // Without a known mapping the image still gets its size, and the result is 1 because the
    // pixels remain usable.
    if (!m || v.nx < 1 || v.ny < 1) {
        img.setDomain(v);
        return 1;
    }
    int xv = cdf.getVar("x"), yv = cdf.getVar("y");
    Grid g{cdf, cdf.getVar(name.get()), 0, 0, 0, 0, 0, 0};
    g.xscale = orZero(cdf.getFloatAttr(xv, "scale_factor"));
    g.yscale = orZero(cdf.getFloatAttr(yv, "scale_factor"));
    g.xadd = orZero(cdf.getFloatAttr(xv, "add_offset"));
    g.yadd = orZero(cdf.getFloatAttr(yv, "add_offset"));
    // The first stored coordinate, before scaling, is the grid's offset in cells from add_offset.
    // The position is set again before the second variable is read.
    cdf.setPos(1, 0);
    g.xoff = xv >= 0 ? cdf.getShort(xv) : 0;
    cdf.setPos(1, 0);
    g.yoff = yv >= 0 ? cdf.getShort(yv) : 0;
    Vyk::outDebug(2, "Xoff: %d Yoff: %d\n", g.xoff, g.yoff);
    Point c;
    if (!m->place(g, v, c)) {
        img.setDomain(v);
        return 1;
    }
    Vyk::outDebug(2, "X: %f Y: %f\n", c.x, c.y);
    Domain d;
    // The plane centre is turned back into latitude and longitude through a trial domain centred
    // on p1 and p2. v takes its own centre only from the result.
    DomainVal probe = v;
    probe.clat = probe.p1;
    probe.clon = probe.p2;
    d.set(probe);
    EarthPoint e;
    if (d.tran(c, e) && e.lat != Const::MISS) {
        v.clat = e.lat;
        v.clon = e.lon;
    } else {
        // A satellite sector may have its middle in space. The projection is then marked missing,
        // while the grid size stays.
        Vyk::outWarning("SatCdfFile: the centre of the %s grid is off the earth\n", name.get());
        v.proj = Const::MISS;
    }
    img.setDomain(v);
    return 1;
}

int SatCdfFile::readHeader(Image& img) {
    img.init();
    if (!opened)
        return 0;
    // This comes before the title, date and domain, which all depend on the layout. Only the
    // domain step's result is passed on.
    if (findLayout() == UNKNOWN) {
        Vyk::outError("Unable to read netCDF file\n");
        return 0;
    }
    img.setSource(1);
    makeTitle(img);
    makeDate(img);
    return makeDomain(img);
}

int SatCdfFile::getMaxValue() {
    int var = image();
    if (layout == DATA || layout == CMI) {
        int v = cdf.getIntAttr(var, "valid_max");
        if (v != Const::MISS && v > 0)
            return v;
    }
    if (layout == RAD) {
        int v = Const::MISS;
        // valid_max is optional in this layout, so its presence is tested in silence before it is
        // read.
        if (Quiet q; cdf.hasAttr(var, "valid_max"))
            v = cdf.getIntAttr(var, "valid_max");
        if (v != Const::MISS && v > 0)
            return v;
        int bits = cdf.getIntAttr(var, "sensor_band_bit_depth");
        // A depth of 12 bits gives 4095. Depths outside 1 to 16 are ignored in favour of the
        // 10-bit maximum, 1023.
        if (bits >= 1 && bits <= 16)
            return (1 << bits) - 1;
        return 1023;
    }
    return 4095;
}

int SatCdfFile::pixelScale(int maxValue) {
    if (maxValue < 1)
        return 1;
    // The number of raw levels divided by 256, rounded up: 1023 gives 4, 4095 gives 16, and 256
    // gives 2. The sum is made in long long so that the largest int cannot overflow.
    return static_cast<int>(std::max<long long>(1, (static_cast<long long>(maxValue) + 1 + 255) / 256));
}

int SatCdfFile::readData(Image& img) {
    if (!opened)
        return 0;
    // readData can be called without readHeader; the layout is then looked up here.
    if (layout == UNKNOWN && findLayout() == UNKNOWN)
        return 0;
    int var = image();
    int width = cdf.getDimSize(cdf.getDim("x"));
    int height = cdf.getDimSize(cdf.getDim("y"));
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        Vyk::outWarning("SatCdfFile::readData: Invalid image size %dx%d\n", width, height);
        return 0;
    }
    int maxValue = getMaxValue();
    int step = pixelScale(maxValue);
    Vyk::outDebug(1, "MAx val: %d pixel scale: %d\n", maxValue, step);
    img.setDepth(8);
    img.setBitsPixel(8);
    img.setWidth(width);
    img.setBytesLine(width);
    img.setHeight(height);
    img.setType(2);

    String units;
    cdf.getAttr(var, "units", units);
    float sf = cdf.getFloatAttr(var, "scale_factor"), off = cdf.getFloatAttr(var, "add_offset");
    // Pixel i stands for raw count i * step, so the step is folded into the factor. With scale
    // 0.04, offset 173 and step 16, k is 0.64 and pixel 100 is 64 + 173 - 273.15 = -36.15 C.
    double k = (have(sf) ? sf : 1.0) * step, b = have(off) ? off : 0.0;
    if (std::strcmp(units.get(), "kelvin") == 0) {
        img.allocValues();
        for (int i = 0; i < Image::NUM_VALUES; ++i)
            img.setValue(i, static_cast<float>(i * k + b - 273.15));
    } else if (std::strcmp(units.get(), "mW m-2 sr-1 (cm-1)-1") == 0) {
        // A missing coefficient becomes NaN, which the test on the sum of all four then catches at
        // once.
        auto first = [&](char const* name) {
            int v = cdf.getVar(name);
            cdf.setPos(0);
            return v >= 0 ? cdf.getDouble(v) : NAN;
        };
        double fk1 = first("planck_fk1"), fk2 = first("planck_fk2");
        double bc1 = first("planck_bc1"), bc2 = first("planck_bc2");
        if (std::isfinite(fk1 + fk2 + bc1 + bc2) && bc2 != 0) {
            img.allocValues();
            for (int i = 0; i < Image::NUM_VALUES; ++i) {
                double r = i * k + b;
                // The inverse Planck function turns radiance into brightness temperature,
                // corrected by bc1 and bc2. It has no answer for a radiance of 0 or less, so those
                // entries are marked missing.
                double t = r > 0 ? (fk2 / std::log(fk1 / r + 1) - bc1) / bc2 - 273.15 : NAN;
                img.setValue(i, std::isfinite(t) ? static_cast<float>(t) : static_cast<float>(Const::MISS));
            }
        }
    }
    if (img.values)
        img.setColorType(2);
    scale.set(img.values ? SatScale::TEMPERATURE : SatScale::COUNTS, img.values ? "C" : "");

    img.allocData();
    if (!img.validData())
        return 0;
    // Rows of the image variable in blocks; a variable with more dimensions is read at index 0
    // of the leading ones.
    int fill = Const::MISS;
    if (Quiet q; cdf.hasAttr(var, "_FillValue"))
        fill = cdf.getIntAttr(var, "_FillValue");
    int rank = cdf.getNumVarDims(var);
    // Sized for a full block; the last one may be shorter. A height of 1000 is read as three
    // blocks of 256 rows and one of 232.
    std::vector<short> rows(static_cast<size_t>(ROW_BLOCK) * width);
    int got = 0;
    for (int row = 0; row < height; row += ROW_BLOCK) {
        int n = std::min(ROW_BLOCK, height - row);
        int status = 0;
        if (rank == 2)
            status = cdf.setRange(2, row, n, 0, width);
        else if (rank == 3)
            status = cdf.setRange(3, 0, 1, row, n, 0, width);
        // A variable with neither 2 nor 3 dimensions leaves status at 0 and ends here, as does a
        // failed read. Rows already converted are kept.
        if (!status || cdf.getShortArray(var, rows.data()) != 1)
            break;
        unsigned char* out = img.data.get() + static_cast<long long>(row) * img.bytesLine;
        for (long long i = 0, end = static_cast<long long>(n) * width; i < end; ++i) {
            // Pixel 0 is kept for the fill value (off the earth, no data): every count of the
            // scene is at least 1.
            int count = static_cast<unsigned short>(rows[i]);
            // The fill value may be given signed or unsigned, -1 or 65535 for the same bits, so
            // both readings of the count are compared. With step 16, count 4095 becomes 255, and
            // counts below 16 are raised to 1.
            out[i] = count == fill || rows[i] == fill
                         ? 0
                         : static_cast<unsigned char>(std::clamp(count / step, 1, 255));
        }
        got = row + n;
    }
    // A short read only warns; the result is still 1.
    if (got < height)
        Vyk::outWarning("SatCdfFile::readData: only %d of %d rows of %s\n", got, height, VARIABLES[layout]);
    return 1;
}

int SatCdfFile::read(Image& img) {
    if (!readHeader(img))
        return 0;
    return readData(img);
}

int SatCdfFile::write(Image&) { return 0; }

} // namespace VYK
