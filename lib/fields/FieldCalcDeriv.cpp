// Finite differences on the grid's own projection: first derivatives, the Laplacian, the
// kinematics of a wind pair, advection, the Coriolis parameter and the geostrophic wind.
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Unit.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/VarSpec.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr int LATLON = 2;
constexpr double KM100_PER_DEG = 1.11195; // plane units of 100 km per degree of arc
constexpr double OMEGA2 = 14.584;         // 2 times the earth's rotation, in 10^-5/s
constexpr double SMALLEST_F = 1e-4;       // |f| below this gives no quotient (the equator)
constexpr double DEG = 3.14159265358979323846 / 180;

bool isMiss(float v) { return v == FMISS; }
// A result that left the real numbers or the range of a float is not a value.
float finite(double v) {
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v)
                                                                                 : FMISS;
}

// The spacing of each row in plane units; a pole row of a latitude/longitude grid has none.
struct Spacing {
    std::vector<double> hx; // per row, 0 on a pole row
    double hy = 0;

    explicit Spacing(Grid& g) : hx(g.getNy() > 0 ? g.getNy() : 0) {
        DomainVal d = g.getDomainVal();
        if (g.getProj() != LATLON) {
            hy = d.dy;
            for (double& h : hx)
                h = d.dx;
            return;
        }
        hy = d.dy * KM100_PER_DEG;
        for (int j = 0; j < static_cast<int>(hx.size()); j++) {
            EarthPoint e;
            g.tran(GridPoint(0, static_cast<float>(j)), e);
            // A float latitude a hair off 90 still means the pole: cos would be all rounding.
            bool pole = std::fabs(std::fabs(e.lat) - 90) < 1e-4;
            hx[j] = pole ? 0 : d.dx * KM100_PER_DEG * std::cos(e.lat * DEG);
        }
    }
    bool pole(int j) const { return hx[j] == 0; }
};

// One plane of values, read with the missing and edge rules of the differences.
struct Field {
    float const* v;
    int nx, ny;

    explicit Field(Grid& g) : v(g.getData()), nx(g.getNx()), ny(g.getNy()) {}

    // Centred inside, one-sided at an edge or next to a missing value, 0 with no neighbour.
    double ddx(int i, int j, double hx) const {
        float const* row = v + static_cast<long long>(j) * nx;
        double c = row[i], l = c, r = c, h = 2 * hx;
        if (i == 0 || isMiss(row[i - 1]))
            h = hx;
        else
            l = row[i - 1];
        if (i == nx - 1 || isMiss(row[i + 1]))
            h = hx;
        else
            r = row[i + 1];
        return (r - l) / h;
    }
    // Rows run from north to south, so north is row j-1.
    double ddy(int i, int j, double hy) const {
        long long k = static_cast<long long>(j) * nx + i;
        double c = v[k], s = c, n = c, h = 2 * hy;
        if (j == ny - 1 || isMiss(v[k + nx]))
            h = hy;
        else
            s = v[k + nx];
        if (j == 0 || isMiss(v[k - nx]))
            h = hy;
        else
            n = v[k - nx];
        return (n - s) / h;
    }
    // Second difference along one axis: pos of size count, neighbours stride apart.
    double second(long long k, int pos, int count, long long stride, double h2) const {
        double c = v[k];
        if (pos == count - 1 || isMiss(v[k + stride])) {
            if (pos < 2 || isMiss(v[k - stride]) || isMiss(v[k - 2 * stride]))
                return Const::MISS;
            return (v[k - 2 * stride] + c - 2.0 * v[k - stride]) / h2;
        }
        if (pos > 0 && !isMiss(v[k - stride]))
            return (v[k - stride] + v[k + stride] - 2 * c) / h2;
        if (pos + 2 > count - 1 || isMiss(v[k + 2 * stride]))
            return Const::MISS;
        return (v[k + 2 * stride] + c - 2.0 * v[k + stride]) / h2;
    }
    float at(int i, int j) const { return v[static_cast<long long>(j) * nx + i]; }
};

// Gives the output the description with the variable name and units, and its label.
void describe(Grid& out, VarSpec spec, char const* name, char const* units) {
    spec.setVar(name, units);
    out.setVarSpec(spec);
    String label;
    spec.toInfoLabel(label);
    out.setInfo(label.get());
}

// "U" + suffix as a label of values in 10^-5 of it, as a quotient over 100 km gives them.
std::string scaledUnits(char const* units, char const* suffix) {
    char text[30];
    StrLib::copy(text, sizeof text, units ? units : "");
    std::string joined = std::string(text) + suffix;
    StrLib::copy(text, sizeof text, joined.c_str());
    String label;
    Unit::scale(text, 1e-5f, "", label);
    Unit::simplify(label);
    return label.get();
}

using DerivFn = double (*)(Field const& f, int i, int j, double hx, double hy);
double derivX(Field const& f, int i, int j, double hx, double) { return f.ddx(i, j, hx); }
double derivY(Field const& f, int i, int j, double, double hy) { return f.ddy(i, j, hy); }

int firstDeriv(Grid& out, Grid& f, char const* name, DerivFn fn, bool poleRows) {
    out.init();
    if (!f.isData() || !FieldCalc::start(out, f))
        return 0;
    describe(out, f.getVarSpec(), name, scaledUnits(f.getUnits(), "/m").c_str());
    Spacing h(f);
    Field in(f);
    float* o = out.getData();
    for (int j = 0; j < in.ny; j++) {
        if (!poleRows && h.pole(j))
            continue;
        for (int i = 0; i < in.nx; i++)
            if (!isMiss(in.at(i, j)))
                o[static_cast<long long>(j) * in.nx + i] = finite(fn(in, i, j, h.hx[j], h.hy));
    }
    return 1;
}

// The value at a point from the derivatives of a wind pair. Each is its own type, so the
// loop below is compiled for it and the derivatives a form does not use are never computed.
auto const windConv = [](double dudx, double, double, double dvdy) { return -(dudx + dvdy); };
auto const windVort = [](double, double dudy, double dvdx, double) { return dvdx - dudy; };
auto const windDef1 = [](double dudx, double, double, double dvdy) { return dudx - dvdy; };
auto const windDef2 = [](double, double dudy, double dvdx, double) { return -(dvdx + dudy); };

template <class WindFn>
int windDeriv(Grid& out, Grid& u, Grid& v, Grid& specFrom, char const* name, WindFn fn) {
    if (!u.isData() || !v.isData() || !FieldCalc::isDomainEqual(u, v))
        return 0;
    if (!FieldCalc::start(out, u))
        return 0;
    describe(out, specFrom.getVarSpec(), name, "10^-5 /s");
    Spacing h(u);
    Field fu(u), fv(v);
    float* o = out.getData();
    for (int j = 0; j < fu.ny; j++) {
        if (h.pole(j))
            continue;
        double hx = h.hx[j], hy = h.hy;
        for (int i = 0; i < fu.nx; i++) {
            if (isMiss(fu.at(i, j)) || isMiss(fv.at(i, j)))
                continue;
            o[static_cast<long long>(j) * fu.nx + i] =
                finite(fn(fu.ddx(i, j, hx), fu.ddy(i, j, hy), fv.ddx(i, j, hx), fv.ddy(i, j, hy)));
        }
    }
    return 1;
}

using ScalarFn = double (*)(Field const& u, Field const& v, Field const& s, int i, int j, double hx,
                            double hy);
double scalarConv(Field const& u, Field const& v, Field const& s, int i, int j, double hx, double hy) {
    return -s.at(i, j) * (u.ddx(i, j, hx) + v.ddy(i, j, hy));
}
double scalarAdv(Field const& u, Field const& v, Field const& s, int i, int j, double hx, double hy) {
    return -u.at(i, j) * s.ddx(i, j, hx) - v.at(i, j) * s.ddy(i, j, hy);
}

int scalarDeriv(Grid& out, Grid& u, Grid& v, Grid& s, char const* name, ScalarFn fn) {
    if (!u.isData() || !v.isData() || !s.isData())
        return 0;
    if (!FieldCalc::isDomainEqual(u, v) || !FieldCalc::isDomainEqual(u, s))
        return 0;
    std::string wanted = out.getUnits();
    if (!FieldCalc::start(out, u))
        return 0;
    describe(out, s.getVarSpec(), name, scaledUnits(s.getUnits(), "/s").c_str());
    Spacing h(u);
    Field fu(u), fv(v), fs(s);
    float* o = out.getData();
    for (int j = 0; j < fu.ny; j++) {
        if (h.pole(j))
            continue;
        for (int i = 0; i < fu.nx; i++) {
            if (isMiss(fu.at(i, j)) || isMiss(fv.at(i, j)) || isMiss(fs.at(i, j)))
                continue;
            o[static_cast<long long>(j) * fu.nx + i] = finite(fn(fu, fv, fs, i, j, h.hx[j], h.hy));
        }
    }
    if (!wanted.empty())
        FieldCalc::units(out, wanted.c_str());
    return 1;
}

// The Coriolis forms by their texts; the quotient forms are guarded against f = 0.
struct CoriolisOp {
    char const* text;
    double (*value)(double v, double f);
};
double corAdd(double v, double f) { return v + f; }
double corSub(double v, double f) { return v - f; }
double corSubRev(double v, double f) { return f - v; }
double corMul(double v, double f) { return v * f; }
double corDiv(double v, double f) { return std::fabs(f) < SMALLEST_F ? Const::MISS : v / f; }
double corDivRev(double v, double f) { return v == 0 ? Const::MISS : f / v; }
constexpr CoriolisOp CORIOLIS_OPS[] = {{"add", corAdd}, {"sub", corSub}, {"sub-", corSubRev},
                                       {"mul", corMul}, {"div", corDiv}, {"div-", corDivRev}};

int geostrophic(Grid& out, Grid& z, char const* name, bool alongX, float g) {
    if (!z.isData())
        return 0;
    FieldCalc::start(out, z);
    FieldCalc::units(z, "m");
    if (!(alongX ? FieldCalc::dx(out, z) : FieldCalc::dy(out, z)))
        return 0;
    FieldCalc::coriolis(out, out, "div");
    FieldCalc::scale(out, g);
    FieldCalc::setInfo(out, name, "m/s");
    return 1;
}

} // namespace

int FieldCalc::dx(Grid& out, Grid& f) { return firstDeriv(out, f, "dx", derivX, false); }
int FieldCalc::dy(Grid& out, Grid& f) { return firstDeriv(out, f, "dy", derivY, true); }

int FieldCalc::laplacian(Grid& out, Grid& f) {
    out.init();
    if (!f.isData() || !start(out, f))
        return 0;
    describe(out, f.getVarSpec(), "lapl", scaledUnits(f.getUnits(), "/m").c_str());
    Spacing h(f);
    Field in(f);
    float* o = out.getData();
    double hy2 = h.hy * h.hy;
    for (int j = 0; j < in.ny; j++) {
        if (h.pole(j))
            continue;
        double hx2 = h.hx[j] * h.hx[j];
        for (int i = 0; i < in.nx; i++) {
            long long k = static_cast<long long>(j) * in.nx + i;
            if (isMiss(in.v[k]))
                continue;
            double yy = in.second(k, j, in.ny, in.nx, hy2);
            double xx = in.second(k, i, in.nx, 1, hx2);
            if (yy != Const::MISS && xx != Const::MISS)
                o[k] = finite(xx + yy);
        }
    }
    return 1;
}

int FieldCalc::converge(Grid& out, Grid& u, Grid& v) { return windDeriv(out, u, v, u, "conv", windConv); }

int FieldCalc::vorticity(Grid& out, Grid& u, Grid& v) {
    // Knots differenced as metres per second would give a vorticity about twice too large.
    for (Grid* g : {&u, &v}) {
        units(*g, "m/s");
        if (!StrLib::equal(g->getUnits(), "m/s"))
            g->setUnits("m/s");
    }
    return windDeriv(out, u, v, v, "rvort", windVort);
}

int FieldCalc::deformation1(Grid& out, Grid& u, Grid& v) { return windDeriv(out, u, v, u, "def1", windDef1); }
int FieldCalc::deformation2(Grid& out, Grid& u, Grid& v) { return windDeriv(out, u, v, u, "def2", windDef2); }

int FieldCalc::converge(Grid& out, Grid& u, Grid& v, Grid& s) {
    return scalarDeriv(out, u, v, s, "conv", scalarConv);
}

int FieldCalc::advection(Grid& out, Grid& u, Grid& v, Grid& s) {
    return scalarDeriv(out, u, v, s, "adv", scalarAdv);
}

int FieldCalc::coriolis(Grid& out, Grid& in, char const* op) {
    if (&out != &in) {
        out.init();
        if (!in.isData() || !start(out, in))
            return 0;
        float const* from = in.getData();
        std::copy(from, from + static_cast<long long>(in.getNx()) * in.getNy(), out.getData());
    } else if (!out.isData()) {
        return 0;
    }
    double (*value)(double, double) = corDiv;
    for (auto const& c : CORIOLIS_OPS)
        if (StrLib::equal(op, c.text))
            value = c.value;
    int nx = out.getNx(), ny = out.getNy();
    float* o = out.getData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            float& x = o[static_cast<long long>(j) * nx + i];
            if (isMiss(x))
                continue;
            EarthPoint e;
            out.tran(GridPoint(static_cast<float>(i), static_cast<float>(j)), e);
            double r = value(x, OMEGA2 * std::sin(e.lat * DEG));
            x = r == Const::MISS ? FMISS : finite(r);
        }
    return 1;
}

int FieldCalc::geosU(Grid& out, Grid& z) { return geostrophic(out, z, "ugeos", false, -9.8f); }
int FieldCalc::geosV(Grid& out, Grid& z) { return geostrophic(out, z, "vgeos", true, 9.8f); }

} // namespace VYK
