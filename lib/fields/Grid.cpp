/*
 * Holds a field's header, its values and, optionally, the plot position of each node, all in
 * arrays indexed j * nx + i. The size is set first, through setSize or setDomain; allocData or
 * allocDataUnfilled then makes room from it, and setData or setValue writes into that room.
 * Changing the size or copying a header leaves the value array as it was, so readers compare the
 * count held with nx and ny before they index. Positions are kept either as two full arrays or as
 * one line of x and one of y, along with the two domains they were made for. Most methods return 1
 * for success and 0 for refusal, and missing values are passed over by the statistics and the
 * arithmetic.
 */
#include "fields/Grid.h"

#include "core/Const.h"
#include "core/DateVal.h"
#include "core/FloatArray.h"
#include "core/Range.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace VYK {

namespace {

constexpr int M = Const::MISS;
// Missing values are recognised by exact equality with this float, so code that writes a gap must
// store this very value and arithmetic must leave it untouched.
constexpr float FMISS = static_cast<float>(Const::MISS);

// Reallocates v to n values of fill; false (and v empty) when the memory is not there, so a
// huge size read from a damaged file cannot end the program.
bool allocate(std::vector<float>& v, long long n, float fill) {
    try {
        // assign can throw for a count beyond the vector's limit as well as for exhausted memory;
        // both exceptions derive from std::exception and end in the same false.
        v.assign(static_cast<size_t>(n), fill);
        return true;
    } catch (std::exception const&) {
        std::vector<float>().swap(v);
        return false;
    }
}

// Both position arrays at n missing values, or both empty when the memory is not there.
bool allocateBoth(std::vector<float>& x, std::vector<float>& y, long long n) {
    if (allocate(x, n, FMISS) && allocate(y, n, FMISS))
        return true;
    // When only the second array fails, the first is already filled. It has to go too, because
    // isLocate looks at the x array alone and would otherwise report positions without any y.
    std::vector<float>().swap(x);
    std::vector<float>().swap(y);
    return false;
}

} // namespace

Grid::Grid() { init(); }

// setSize has to come before allocData, which takes its count from nx and ny. A constructor
// returns no status, so a caller learns from isData whether the values could be allocated.
Grid::Grid(int nx, int ny) {
    init();
    setSize(nx, ny);
    allocData();
}

int Grid::init() {
    type = 0;
    version = 0;
    source = M;
    datim[0] = 0;
    info[0] = 0;
    date.init();
    nx = ny = M;
    grid = M;
    domain.init();
    model = M;
    genName[0] = 0;
    data.clear();
    std::vector<float>().swap(xLocate);
    std::vector<float>().swap(yLocate);
    std::vector<float>().swap(xAxis);
    std::vector<float>().swap(yAxis);
    locateFor.init();
    locateFrom.init();
    return 1;
}

// Takes over the size and domain but neither values nor positions. Until copyData or an allocation
// follows, the array may not fit the new nx and ny; held and isData guard against that.
int Grid::copyInfo(Grid const& g) {
    if (this == &g)
        return 1;
    type = g.type;
    version = g.version;
    source = g.source;
    std::memcpy(datim, g.datim, sizeof datim);
    std::memcpy(info, g.info, sizeof info);
    date = g.date;
    nx = g.nx;
    ny = g.ny;
    grid = g.grid;
    domain = g.domain;
    model = g.model;
    std::memcpy(genName, g.genName, sizeof genName);
    spec = g.spec;
    return 1;
}

// The size stays this grid's own, so the values only make sense here if both grids agree on nx and
// ny. The positions bring their domains with them: on a grid with another domain they are held,
// but isLocate(plot) answers false.
int Grid::copyData(Grid const& g) {
    if (this == &g)
        return 1;
    data = g.data;
    xLocate = g.xLocate;
    yLocate = g.yLocate;
    xAxis = g.xAxis;
    yAxis = g.yAxis;
    locateFor = g.locateFor;
    locateFrom = g.locateFrom;
    return 1;
}

int Grid::copy(Grid const& g) {
    copyInfo(g);
    return copyData(g);
}

int Grid::copyInfo(Grid& to, Grid const& from) { return to.copyInfo(from); }
int Grid::copyData(Grid& to, Grid const& from) { return to.copyData(from); }
int Grid::copy(Grid& to, Grid const& from) { return to.copy(from); }

// Header

int Grid::setType(int t) {
    type = t;
    return 1;
}
int Grid::getType() const { return type; }
int Grid::setSource(int s) {
    source = s;
    return 1;
}
int Grid::getSource() const { return source; }
int Grid::setVersion(int v) {
    version = v;
    return 1;
}
int Grid::getVersion() const { return version; }
int Grid::setModel(int m) {
    model = m;
    return 1;
}
int Grid::getModel() const { return model; }
int Grid::setGrid(int g) {
    grid = g;
    return 1;
}
int Grid::getGrid() const { return grid; }

int Grid::setDatim(char const* text) {
    StrLib::copy(datim, sizeof datim, text ? text : "");
    return 1;
}
int Grid::setDatim(String& text) { return setDatim(text.get()); }
char const* Grid::getDatim() const { return datim; }

int Grid::setInfo(char const* text) {
    StrLib::copy(info, sizeof info, text ? text : "");
    return 1;
}
char const* Grid::getInfo() const { return info; }

int Grid::setDate(Date& d) {
    date = d;
    return 1;
}
int Grid::setDate(DateVal& d) {
    date.set(d);
    return 1;
}
Date Grid::getDate() const { return date; }
DateVal Grid::getDateVal() const { return date.get(); }

int Grid::setGenName(char const* name) {
    StrLib::copy(genName, sizeof genName, name ? name : "");
    return 1;
}
char const* Grid::getGenName() const { return genName; }

// Size and domain

int Grid::setSize(int x, int y) {
    nx = x;
    ny = y;
    domain.init();
    domain.set(nx, ny);
    return 1;
}

int Grid::getSize(int& x, int& y) const {
    x = nx;
    y = ny;
    return 1;
}
int Grid::getNx() const { return nx; }
int Grid::getNy() const { return ny; }

int Grid::setDomain(DomainVal& d) {
    domain.init();
    domain.set(d);
    nx = d.nx;
    ny = d.ny;
    return 1;
}

int Grid::setDomain(Domain& d) {
    domain = d;
    nx = d.nx;
    ny = d.ny;
    return 1;
}

Domain Grid::getDomain() const { return domain; }
int Grid::getDomain(Domain& d) const {
    d = domain;
    return 1;
}
DomainVal Grid::getDomainVal() const { return domain.get(); }
int Grid::getProj() const { return domain.proj; }
float Grid::getDx() const { return domain.dx; }
float Grid::getDy() const { return domain.dy; }

// Field description

int Grid::setLevel(char const* text) { return spec.level.set(text); }
int Grid::setLevel(Level& l) {
    spec.level = l;
    return 1;
}
Level Grid::getLevel() const { return spec.level; }
int Grid::getLevel(Level& l) const {
    l = spec.level;
    return 1;
}
int Grid::getLevelType() const { return spec.level.toTypeCode(); }

int Grid::setForeTime(char const* text) { return spec.fore.set(text); }
int Grid::setForeTime(ForeTime& t) {
    spec.fore = t;
    return 1;
}
ForeTime Grid::getForeTime() const { return spec.fore; }
int Grid::getForeTime(ForeTime& t) const {
    t = spec.fore;
    return 1;
}
float Grid::getForeHours() const { return spec.fore.getHours(); }
int64_t Grid::getForeSeconds() const { return spec.fore.getSeconds(); }

// The grid's date is the reference time of its forecast (the valid time is that date plus the
// forecast time), as the GRIB reader stores it and the writer codes it.
Date Grid::getInitDate() const { return date; }

int Grid::setVar(char const* text) { return spec.var.set(text); }
int Grid::setVar(Variable& v) {
    spec.var = v;
    return 1;
}
Variable Grid::getVar() const { return spec.var; }
char const* Grid::getUnits() const { return spec.var.units; }

// Only labels change; the values are not converted, which is the job of scale and offset. A square
// bracket is preferred even if a parenthesis comes earlier: with units C, "T (2 m) [K]" becomes "T
// (2 m) [C]", while "Rain (mm)" with units in becomes "Rain [in]".
int Grid::setUnits(char const* units) {
    if (!StrLib::valid(units))
        return 0;
    spec.var.setUnits(units);
    int at = StrLib::index(info, '[');
    if (at < 0)
        at = StrLib::index(info, '(');
    // The new text is built apart because info is itself an input of the formatting and cannot be
    // its target at the same time.
    char label[INFO_SIZE];
    if (at < 0)
        StrLib::printf(label, sizeof label, "%s [%s]", info, units);
    else
        StrLib::printf(label, sizeof label, "%.*s[%s]", at, info, units);
    StrLib::copy(info, sizeof info, label);
    return 1;
}

int Grid::setVarSpec(VarSpec const& s) {
    spec = s;
    return 1;
}
VarSpec const& Grid::getVarSpec() const { return spec; }

GridSpec Grid::getSpec() const {
    GridSpec s;
    getSpec(s);
    return s;
}

int Grid::getSpec(GridSpec& s) const {
    s.init();
    return s.set(model, grid, spec.fore.toCode(), spec.level.toTypeCode(), spec.level.toLevelCode(),
                 spec.var.toIndCode());
}

// Coordinates

int Grid::tran(EarthPoint in, Point& out) { return domain.tran(in, out); }
int Grid::tran(Point in, EarthPoint& out) { return domain.tran(in, out); }
int Grid::tran(GridPoint in, Point& out) { return domain.tran(in, out); }
int Grid::tran(Point in, GridPoint& out) { return domain.tran(in, out); }
int Grid::tran(EarthPoint in, GridPoint& out) { return domain.tran(in, out); }
int Grid::tran(GridPoint in, EarthPoint& out) { return domain.tran(in, out); }
int Grid::tran(Domain& other, Point in, Point& out) { return Domain::translate(other, domain, in, out); }
int Grid::tran(Point in, Domain& other, Point& out) { return Domain::translate(domain, other, in, out); }
float Grid::adjustDir(float dir, Point& p) { return domain.adjustDir(dir, p); }
float Grid::unadjustDir(float dir, Point& p) { return domain.unadjustDir(dir, p); }

// Data

long long Grid::numPoints() const {
    // Both factors are widened before multiplying: 50000 x 50000 is 2,500,000,000 points, more
    // than a 32-bit int holds. A size below 1 either way counts as no points, which makes the
    // allocators refuse it.
    return nx < 1 || ny < 1 ? 0 : static_cast<long long>(nx) * static_cast<long long>(ny);
}

bool Grid::inside(int i, int j) const { return i >= 0 && i < nx && j >= 0 && j < ny; }

// The values held may be fewer than nx x ny after setSize or a copy of another grid's values:
// an index is good only when it lies within both.
bool Grid::held(int i, int j) const {
    // With 50 values held on a 10 x 10 grid, (9, 4) is index 49 and good, while (0, 5) is index 50
    // and refused although it lies inside the grid.
    return inside(i, j) && static_cast<long long>(j) * nx + i < static_cast<long long>(data.size());
}

// The values of a large field are written once by a reader and then read by everything after
// it: held in pages of 2 MiB where the system offers them on request, a field of millions of
// points takes a few address translations instead of thousands. Elsewhere, or where the
// request is refused, the ordinary pages serve just the same.
void* Grid::takeRoom(size_t bytes) {
#ifdef __linux__
    // The limit is reached at 524,288 floats, for example 1024 x 512; smaller arrays come from the
    // ordinary heap. giveRoom must apply the same test, since it has only the byte count to tell
    // the two kinds apart.
    if (bytes >= HUGE_PAGE) {
        // A mapping of its own, a large page longer, cut down to whole large pages from a
        // boundary on: the values then start on a large page and the heap is left alone.
        size_t whole = (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
        void* m =
            mmap(nullptr, whole + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // Failure is reported as the standard allocator does it, so the vector stays consistent
        // and makeRoom can catch it.
        if (m == MAP_FAILED)
            throw std::bad_alloc();
        uintptr_t at = reinterpret_cast<uintptr_t>(m);
        // Rounds up to the next boundary. For 5 MiB, whole is 6 MiB and the mapping 8 MiB; if it
        // begins 0.5 MiB past a boundary, 1.5 MiB are cut off in front and 0.5 MiB behind, leaving
        // the 6 MiB wanted.
        uintptr_t start = (at + HUGE_PAGE - 1) & ~(uintptr_t(HUGE_PAGE) - 1);
        if (start > at)
            munmap(m, start - at);
        // The front cut is always shorter than one large page, so something is left to cut here, a
        // full large page when the mapping was already aligned. Without this the tail would stay
        // mapped, as giveRoom releases only the rounded size.
        munmap(reinterpret_cast<void*>(start + whole), at + HUGE_PAGE - start);
#ifdef MADV_HUGEPAGE
        // This is a hint whose result is ignored: the memory is usable whether or not the system
        // grants it.
        madvise(reinterpret_cast<void*>(start), whole, MADV_HUGEPAGE);
#endif
        return reinterpret_cast<void*>(start);
    }
#endif
    return ::operator new(bytes);
}

void Grid::giveRoom(void* p, size_t bytes) noexcept {
#ifdef __linux__
    if (bytes >= HUGE_PAGE) {
        // Repeats the rounding of takeRoom, so the length released is exactly what was kept. The
        // vector hands back the same element count it asked for.
        munmap(p, (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1));
        return;
    }
#endif
    ::operator delete(p);
}

// The room held is taken again for a field of the same size or a little smaller; a much
// smaller one gets an array of its own, so that one large field read into a grid does not
// hold its memory for every small field after it.
bool Grid::makeRoom(long long n) {
    // With a capacity of 1000, requests for 500 to 1000 values reuse the array and 499 gets a new
    // one. A resize within the capacity neither reallocates nor clears, so former values can show
    // through until the caller writes over them.
    if (n <= static_cast<long long>(data.capacity()) && n >= static_cast<long long>(data.capacity() / 2)) {
        data.resize(static_cast<size_t>(n));
        return true;
    }
    try {
        // The old array is released before the new one is requested, so the two never take up
        // memory together. The price is that the former values are gone even if the request then
        // fails.
        decltype(data)().swap(data);
        data.resize(static_cast<size_t>(n));
        return true;
    } catch (std::exception const&) {
        decltype(data)().swap(data);
        return false;
    }
}

// An empty size is refused before anything is touched, so values already held survive it; running
// out of memory leaves none.
int Grid::allocData() {
    long long n = numPoints();
    if (n < 1 || !makeRoom(n))
        return 0;
    std::fill(data.begin(), data.end(), FMISS);
    return 1;
}

int Grid::allocDataUnfilled() {
    long long n = numPoints();
    return n >= 1 && makeRoom(n) ? 1 : 0;
}

int Grid::allocLocate(DomainVal const& plot) {
    if (nx < 2 || ny < 2)
        return 0;
    std::vector<float>().swap(xAxis);
    std::vector<float>().swap(yAxis);
    locateFor = plot;
    locateFrom = domain;
    return allocateBoth(xLocate, yLocate, numPoints()) ? 1 : 0;
}

// values must hold nx * ny floats and must not be this grid's own array, which allocData
// overwrites or frees before the copy. With flip and three rows, row 0 is taken from source row 2,
// row 1 from 1 and row 2 from 0.
int Grid::setData(float const* values, int flip) {
    if (!values || !allocData())
        return 0;
    for (int j = 0; j < ny; j++) {
        int from = flip ? ny - 1 - j : j;
        std::memcpy(&data[static_cast<size_t>(j) * nx], values + static_cast<size_t>(from) * nx,
                    sizeof(float) * nx);
    }
    return 1;
}

int Grid::setData(FloatArray& values, int flip) {
    // The array may hold fewer values than the grid: those it lacks stay missing.
    if (!allocData())
        return 0;
    for (int j = 0; j < ny; j++) {
        int from = flip ? ny - 1 - j : j;
        for (int i = 0; i < nx; i++) {
            // The index counts in the source's order, so with flip a short array leaves gaps in
            // the first rows instead of the last. For 3 x 2 points and 4 values, columns 1 and 2
            // are missing in row 1 without flip, in row 0 with it.
            long long k = static_cast<long long>(from) * nx + i;
            if (k < values.getNum())
                data[static_cast<size_t>(j) * nx + i] = values.get(static_cast<int>(k));
        }
    }
    return 1;
}

int Grid::setValue(int i, int j, float v) {
    if (!held(i, j))
        return 0;
    data[static_cast<size_t>(j) * nx + i] = v;
    return 1;
}

float Grid::getValue(int i, int j) const {
    if (data.empty())
        return FMISS;
    // A value grid gives its constant for any i and j, so this test must precede the range check
    // that would turn the others away.
    if (isValue())
        return data[0];
    if (!held(i, j))
        return FMISS;
    return data[static_cast<size_t>(j) * nx + i];
}

float Grid::getValue(GridPoint p) const {
    // A place on the outer row or column comes back from the projection a few millionths of a
    // cell outside: it is on the edge, not off the grid.
    constexpr float EDGE = 1e-3f;
    // On ten columns last is 9: 9.0005 becomes 9 and -0.0005 becomes 0, while -0.002 stays as it
    // is and is refused below.
    auto onEdge = [](float v, int last) {
        if (v < 0 && v > -EDGE)
            return 0.0f;
        if (v > last && v < last + EDGE)
            return static_cast<float>(last);
        return v;
    };
    float x = onEdge(p.x, nx - 1), y = onEdge(p.y, ny - 1);
    // Written as a negated range so that a NaN coordinate, for which every comparison is false, is
    // refused too before the conversion to int.
    if (data.empty() || !(x >= 0 && x <= nx - 1 && y >= 0 && y <= ny - 1))
        return FMISS;
    int i = static_cast<int>(x), j = static_cast<int>(y);
    float fx = x - i, fy = y - j;
    bool lastCol = i == nx - 1, lastRow = j == ny - 1;
    if (lastCol && lastRow)
        return getValue(i, j);
    // There is no column i + 1 here, so only the two rows count: y = 1.25 gives 0.75 of row 1 and
    // 0.25 of row 2. The last row is treated likewise along x.
    if (lastCol) {
        float a = getValue(i, j), b = getValue(i, j + 1);
        return a == FMISS || b == FMISS ? FMISS : (1 - fy) * a + fy * b;
    }
    if (lastRow) {
        float a = getValue(i, j), b = getValue(i + 1, j);
        return a == FMISS || b == FMISS ? FMISS : (1 - fx) * a + fx * b;
    }
    float v00 = getValue(i, j), v10 = getValue(i + 1, j);
    float v01 = getValue(i, j + 1), v11 = getValue(i + 1, j + 1);
    // One missing corner makes the result missing, even if its weight is zero, so the marker never
    // gets blended into a number.
    if (v00 == FMISS || v10 == FMISS || v01 == FMISS || v11 == FMISS)
        return FMISS;
    // The weights add up to 1: for fx = 0.25 and fy = 0.5 they are 0.375, 0.125, 0.375 and 0.125
    // in the order written.
    return (1 - fx) * (1 - fy) * v00 + fx * (1 - fy) * v10 + (1 - fx) * fy * v01 + fx * fy * v11;
}

float Grid::getValue(EarthPoint p) {
    GridPoint g;
    if (!domain.tran(p, g))
        return FMISS;
    return getValue(g);
}

float Grid::getValue(Point p) {
    GridPoint g;
    if (!domain.tran(p, g))
        return FMISS;
    return getValue(g);
}

// Callers of the array index it by nx x ny: values held for another size are no array of
// this grid.
float* Grid::getData() { return isData() ? data.data() : nullptr; }
float const* Grid::getData() const { return isData() ? data.data() : nullptr; }
// The test for empty is needed as well, since a grid without a size has 0 points and 0 >= 0 would
// pass. More values than points are accepted.
bool Grid::isData() const { return !data.empty() && static_cast<long long>(data.size()) >= numPoints(); }
bool Grid::isLocate() const { return !xLocate.empty() || !xAxis.empty(); }

// Both domains are compared because a position depends on where the node lies and on the plot it
// is drawn on; a change of either makes the positions stale.
bool Grid::isLocate(DomainVal const& plot) const {
    return isLocate() && DomainVal::compare(locateFor, plot) && DomainVal::compare(locateFrom, domain);
}

bool Grid::isLocateStraight() const { return !xAxis.empty(); }

bool Grid::isValue() const { return nx == 1 && ny == 1; }

// Works only on positions already held, from allocLocate or the overload taking two lines, and
// leaves the recorded domains alone.
int Grid::setLocate(int i, int j, Point& p) {
    if (!inside(i, j) || !isLocate())
        return 0;
    if (!xAxis.empty()) {
        // One node moved off its line: every node gets a place of its own.
        if (!allocateBoth(xLocate, yLocate, numPoints()))
            return 0;
        for (int r = 0; r < ny; r++) {
            auto at = static_cast<std::ptrdiff_t>(r) * nx;
            std::copy(xAxis.begin(), xAxis.end(), xLocate.begin() + at);
            std::fill_n(yLocate.begin() + at, nx, yAxis[static_cast<size_t>(r)]);
        }
        std::vector<float>().swap(xAxis);
        std::vector<float>().swap(yAxis);
    }
    size_t k = static_cast<size_t>(j) * nx + i;
    xLocate[k] = p.x;
    yLocate[k] = p.y;
    return 1;
}

int Grid::setLocate(DomainVal const& plot, float const* x, float const* y) {
    if (!x || !y || nx < 2 || ny < 2)
        return 0;
    // Only one form of the positions is kept at a time. For 1000 x 800 nodes the lines take 1,800
    // floats where full arrays take 1,600,000.
    std::vector<float>().swap(xLocate);
    std::vector<float>().swap(yLocate);
    xAxis.assign(x, x + nx);
    yAxis.assign(y, y + ny);
    locateFor = plot;
    locateFrom = domain;
    return 1;
}

int Grid::getLocate(int i, int j, Point& p) const {
    if (!inside(i, j) || !isLocate())
        return 0;
    if (!xAxis.empty()) {
        p.set(xAxis[static_cast<size_t>(i)], yAxis[static_cast<size_t>(j)]);
        return 1;
    }
    size_t k = static_cast<size_t>(j) * nx + i;
    p.set(xLocate[k], yLocate[k]);
    return 1;
}

// row must have room for nx points.
int Grid::getLocateRow(int j, Point* row) const {
    if (!row || !inside(0, j) || !isLocate())
        return 0;
    for (int i = 0; i < nx; i++) {
        size_t k = static_cast<size_t>(j) * nx + i;
        if (!xAxis.empty())
            row[i].set(xAxis[static_cast<size_t>(i)], yAxis[static_cast<size_t>(j)]);
        else
            row[i].set(xLocate[k], yLocate[k]);
    }
    return 1;
}

Point Grid::getLocate(int i, int j) const {
    Point p(FMISS, FMISS);
    getLocate(i, j, p);
    return p;
}

// Statistics

int Grid::getValid() const {
    if (data.empty())
        return M;
    int n = 0;
    for (float v : data)
        n += v != FMISS;
    return n;
}

float Grid::getAverage() const {
    // A float sum stops growing by 1 at 16,777,216, which a field of millions of points can reach;
    // double keeps the small contributions.
    double sum = 0;
    long long n = 0;
    for (float v : data)
        if (v != FMISS) {
            sum += v;
            n++;
        }
    return n == 0 ? FMISS : static_cast<float>(sum / n);
}

int Grid::getRange(float& min, float& max) const {
    min = max = FMISS;
    if (data.empty())
        return 0;
    for (float v : data) {
        if (v == FMISS)
            continue;
        // A missing min means that no value has been seen yet, and the first one sets both ends.
        // The values 5, 9, 2 give 5..5, 5..9, then 2..9. A field with nothing but missing values
        // still returns 1, with both ends missing.
        if (min == FMISS) {
            min = max = v;
        } else if (v > max) {
            max = v;
        } else if (v < min) {
            min = v;
        }
    }
    return 1;
}

int Grid::getRange(Range& r) const { return getRange(r.min, r.max); }

// Missing values are skipped, or the marker would turn into an ordinary-looking number. With
// offset the order matters: 300 K becomes 80.33 F by scale(1.8), giving 540, and then
// offset(-459.67).
int Grid::scale(float f) {
    if (data.empty())
        return 0;
    for (float& v : data)
        if (v != FMISS)
            v *= f;
    return 1;
}

int Grid::offset(float d) {
    if (data.empty())
        return 0;
    for (float& v : data)
        if (v != FMISS)
            v += d;
    return 1;
}

// Printing

namespace {

// Ends without a newline, so that print and printInfo can continue the line with the variable.
int printFieldParts(VarSpec const& spec) {
    String fore, level;
    spec.fore.toString(fore);
    spec.level.toString(level);
    Vyk::printf("Time: %d %s ", spec.fore.toCode(), fore.get());
    return Vyk::printf("Level: %d %d %s ", spec.level.toTypeCode(), spec.level.toLevelCode(), level.get());
}

} // namespace

int Grid::print() const {
    Vyk::printf("Date: %s\n", datim);
    Vyk::printf("Info: %s\n", info);
    printFieldParts(spec);
    Vyk::printf("Variable: %s [%s] ", spec.var.abbr, spec.var.units);
    Vyk::printf("Size: %d x %d\n", nx, ny);
    Vyk::printf("Domain: ");
    return domain.print();
}

int Grid::printInfo() const {
    String abbr;
    spec.var.toAbbrCode(abbr);
    Vyk::printf("Model: %s ", genName);
    Vyk::printf("Grid: %d ", grid);
    printFieldParts(spec);
    return Vyk::printf("Variable: %d %s [%s]\n", spec.var.toIndCode(), abbr.get(), spec.var.units);
}

int Grid::printStats() const {
    float min, max;
    getRange(min, max);
    Vyk::printf("Size: %d %d\n", nx, ny);
    // Each number has a buffer of its own because the single printf below needs all three texts at
    // once.
    char a[40], b[40], c[40];
    Vyk::printf("Max: %s Min: %s Ave: %s\n", StrLib::number(a, sizeof a, max),
                StrLib::number(b, sizeof b, min), StrLib::number(c, sizeof c, getAverage()));
    int valid = getValid();
    // getValid answers M when no data are held; subtracting that would give a meaningless count,
    // so nothing is reported as missing then.
    long long missing = valid == M ? 0 : numPoints() - valid;
    if (missing > 0)
        Vyk::printf("Miss: %lld\n", missing);
    return 1;
}

int Grid::printData() const {
    char text[40];
    for (int j = 0; j < ny && !data.empty(); j++)
        for (int i = 0; i < nx; i++)
            Vyk::printf("[%d,%d] = %s\n", i, j, StrLib::number(text, sizeof text, getValue(i, j)));
    return 1;
}

} // namespace VYK
