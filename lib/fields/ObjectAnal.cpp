#include "fields/ObjectAnal.h"

#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Grids.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace VYK {

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
} // namespace

ObjectAnal::ObjectAnal() { init(); }

ObjectAnal::ObjectAnal(char const* text) {
    init();
    setParam(text);
}

int ObjectAnal::init() {
    filter = 1.0f;
    radInf = 3.0f;
    numPass = 1;
    converg = 0.2f;
    missVal = FMISS;
    minSta = 1;
    char const* s = Vyk::resrc.get("object_param");
    if (s && s[0])
        set(s);
    return 1;
}

int ObjectAnal::setFilter(float f) {
    filter = f <= 0 ? 1.0f : f;
    return 1;
}

int ObjectAnal::setRadInf(float r) {
    radInf = r <= 0 ? 10.0f : r;
    return 1;
}

int ObjectAnal::setNumPass(int n) {
    numPass = n >= 1 && n <= 4 ? n : 1;
    return 1;
}

int ObjectAnal::setConverg(float c) {
    converg = c < 0.01f || c >= 1.0f ? 0.2f : c;
    return 1;
}

int ObjectAnal::setMinSta(int m) {
    minSta = m < 1 ? 1 : m;
    return 1;
}

int ObjectAnal::setMissVal(float v) {
    missVal = v;
    return 1;
}

int ObjectAnal::set(float f, float r, int n, float c) {
    filter = f;
    radInf = r;
    numPass = n;
    converg = c;
    return 1;
}

int ObjectAnal::apply(float const* v, int n) {
    if (n >= 1)
        setFilter(v[0]);
    if (n >= 2)
        setRadInf(v[1]);
    if (n >= 3)
        setNumPass(static_cast<int>(v[2]));
    if (n >= 4)
        setConverg(v[3]);
    if (n >= 5)
        setMinSta(static_cast<int>(v[4]));
    return 1;
}

int ObjectAnal::set(char const* text) {
    if (!text || !text[0])
        return 0;
    float v[5];
    int p = 0, m = 0;
    int n = sscanf(text, "%f,%f,%d,%f,%d", &v[0], &v[1], &p, &v[3], &m);
    v[2] = static_cast<float>(p);
    v[4] = static_cast<float>(m);
    return apply(v, n < 0 ? 0 : n);
}

bool ObjectAnal::isParamWord(char const* word) {
    static char const* const words[] = {"filter", "rad_inf", "pass", "conv", "min_sta", "miss", "oa"};
    for (char const* w : words)
        if (word && std::strncmp(word, w, std::strlen(w)) == 0)
            return true;
    return false;
}

int ObjectAnal::setParam(char const* text) {
    if (!text)
        return 1;
    std::string all(text);
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        std::string w = all.substr(start, end - start);
        start = end + 1;
        auto at = [&w](size_t off) { return off < w.size() ? w.c_str() + off : ""; };
        float f = 0;
        int i = 0;
        if (w.compare(0, 6, "filter") == 0) {
            if (sscanf(at(7), "%f", &f) == 1)
                filter = f;
        } else if (w.compare(0, 7, "rad_inf") == 0) {
            if (sscanf(at(8), "%f", &f) == 1)
                radInf = f;
        } else if (w.compare(0, 4, "pass") == 0) {
            if (sscanf(at(5), "%d", &i) == 1)
                numPass = i;
        } else if (w.compare(0, 4, "conv") == 0) {
            if (sscanf(at(5), "%f", &f) == 1)
                converg = f;
        } else if (w.compare(0, 7, "min_sta") == 0) {
            if (sscanf(at(8), "%d", &i) == 1)
                minSta = i;
        } else if (w.compare(0, 4, "miss") == 0) {
            if (sscanf(at(5), "%f", &f) == 1)
                missVal = f;
        } else if (w.compare(0, 2, "oa") == 0) {
            float v[5];
            int p = 0, m = 0;
            int n = sscanf(at(3), "%f:%f:%d:%f:%d", &v[0], &v[1], &p, &v[3], &m);
            if (n == 1)
                n = sscanf(at(3), "%f,%f,%d,%f,%d", &v[0], &v[1], &p, &v[3], &m);
            v[2] = static_cast<float>(p);
            v[4] = static_cast<float>(m);
            apply(v, n < 0 ? 0 : n);
        }
        if (end == all.size())
            break;
    }
    return 1;
}

int ObjectAnal::print() const {
    Vyk::printf("Filter parameter: %.3f\n", filter);
    Vyk::printf("Radius of influence: %.3f\n", radInf);
    Vyk::printf("Number of passes: %d\n", numPass);
    Vyk::printf("Convergence factor: %.3f\n", converg);
    Vyk::printf("Min stations per gridpoint: %d\n", minSta);
    return 1;
}

int ObjectAnal::compute(Data& data, Grids& grids) {
    int N = data.getNum();
    int F = data.getNumFields();
    Vyk::outMessage(8, "Objective analysis\n");
    for (int k = 0; k < F; k++)
        Vyk::outMessage(8, "Data field: %s\n", data.getInfo(k));
    Vyk::outMessage(8, "Number of stations: %d\n", N);
    Vyk::outMessage(8, "Filter parameter: %.3f\n", filter);
    Vyk::outMessage(8, "Radius of influence: %.3f\n", radInf);
    Vyk::outMessage(8, "Number of passes: %d\n", numPass);
    Vyk::outMessage(8, "Convergence factor: %.3f\n", converg);
    Vyk::outMessage(8, "Min stations per gridpoint: %d\n", minSta);
    if (F < 1)
        return 1;
    Domain dom = grids.getDomain(0);
    int nx = dom.nx, ny = dom.ny;
    if (nx < 1 || ny < 1 || nx == Const::MISS || ny == Const::MISS)
        return 1;
    double dx = dom.dx, dy = dom.dy;
    double R2 = (radInf * dx) * (radInf * dx);
    std::vector<float> xs(N), ys(N);
    for (int s = 0; s < N; s++) {
        EarthPoint e = data.getLoc(s);
        GridPoint g;
        if (e.lat == FMISS || !dom.tran(e, g))
            g.set(FMISS, FMISS);
        xs[s] = g.x;
        ys[s] = g.y;
    }
    if (grids.getNum() < F) {
        grids.resize(std::max(F, grids.getNum()));
        grids.setNum(F);
    }
    std::vector<Grid> g(F);
    Date date = data.getDate();
    for (int k = 0; k < F; k++) {
        grids.getGrid(k, g[k]);
        if (!g[k].isData() || g[k].getNx() != nx || g[k].getNy() != ny) {
            g[k] = Grid();
            g[k].setDomain(dom);
            g[k].allocData();
        }
        VarSpec spec;
        data.getVarSpec(k, spec);
        g[k].setVarSpec(spec);
        g[k].setInfo(data.getInfo(k));
        g[k].setDate(date);
        String label(Grid::DATIM_SIZE);
        spec.toDateLabel(date, data.getSource()[0] ? data.getSource() : "VYK", label);
        g[k].setDatim(label.get());
    }
    size_t npt = static_cast<size_t>(nx) * ny;
    std::vector<double> S(npt), W(npt);
    std::vector<int> C(npt);
    std::vector<float> resid(static_cast<size_t>(N) * F, FMISS);
    bool useMiss = missVal != FMISS;
    // Only grid points within the radius of a station can receive its weight: each station
    // visits the box of rows and columns its radius covers, in station order, so every grid
    // point sums its contributions in the same order as a scan over all stations would.
    int rx = static_cast<int>(std::ceil(radInf)) + 1;
    int ry = dy > 0 ? static_cast<int>(std::ceil(radInf * dx / dy)) + 1 : ny;

    // The Gaussian weight exp(-(ddx^2 + ddy^2) / pf) is the product of a column factor and a
    // row factor: a station takes one exp per column and per row in its radius, not one a point.
    std::vector<double> colWeight(static_cast<size_t>(2 * rx + 2)), colDist2(colWeight.size());

    auto scatter = [&](int k, float pf, bool residual) {
        for (int s = 0; s < N; s++) {
            if (xs[s] == FMISS)
                continue;
            float v = residual ? resid[static_cast<size_t>(s) * F + k] : data.getValue(s, k);
            if (v == FMISS) {
                if (residual || !useMiss)
                    continue;
                v = missVal;
            }
            int i0 = std::max(0, static_cast<int>(std::floor(xs[s])) - rx);
            int i1 = std::min(nx - 1, static_cast<int>(std::ceil(xs[s])) + rx);
            int j0 = std::max(0, static_cast<int>(std::floor(ys[s])) - ry);
            int j1 = std::min(ny - 1, static_cast<int>(std::ceil(ys[s])) + ry);
            // The columns and rows within the radius, and their factors: the distance grows
            // away from the station, so each row's points inside form one run of columns.
            for (int i = i0; i <= i1; i++) {
                double ddx = (xs[s] - i) * dx;
                colDist2[i - i0] = ddx * ddx;
                colWeight[i - i0] = colDist2[i - i0] <= R2 ? std::exp(-colDist2[i - i0] / pf) : 0;
            }
            double vd = v;
            for (int j = j0; j <= j1; j++) {
                double ddy = (ys[s] - j) * dy;
                double ddy2 = ddy * ddy;
                if (ddy2 > R2)
                    continue;
                int a = i0, b = i1;
                while (a <= b && colDist2[a - i0] + ddy2 > R2)
                    a++;
                while (b >= a && colDist2[b - i0] + ddy2 > R2)
                    b--;
                double wy = std::exp(-ddy2 / pf);
                double* sRow = S.data() + static_cast<size_t>(j) * nx;
                double* wRow = W.data() + static_cast<size_t>(j) * nx;
                int* cRow = C.data() + static_cast<size_t>(j) * nx;
                for (int i = a; i <= b; i++) {
                    double w = colWeight[i - i0] * wy;
                    sRow[i] += vd * w;
                    wRow[i] += w;
                    cRow[i]++;
                }
            }
        }
    };

    auto residuals = [&](bool withCount) {
        Vyk::outMessage(8, "Computing residuals...\n");
        for (int k = 0; k < F; k++) {
            float sum = 0;
            int cnt = 0;
            for (int s = 0; s < N; s++) {
                float& r = resid[static_cast<size_t>(s) * F + k];
                r = FMISS;
                if (xs[s] == FMISS)
                    continue;
                float gv = g[k].getValue(GridPoint(xs[s], ys[s]));
                float dv = data.getValue(s, k);
                if (gv == FMISS || dv == FMISS)
                    continue;
                r = dv - gv;
                sum += r * r;
                cnt++;
            }
            if (cnt == 0)
                Vyk::outMessage(8, "RMS Error for field %d: no stations\n", k);
            else if (withCount)
                Vyk::outMessage(8, "RMS Error for field %d: %f %d\n", k, std::sqrt(sum / cnt), cnt);
            else
                Vyk::outMessage(8, "RMS Error for field %d: %f\n", k, std::sqrt(sum / cnt));
        }
    };

    for (int k = 0; k < F; k++) {
        float* gd = g[k].getData();
        for (size_t p = 0; p < npt; p++) {
            S[p] = W[p] = 0;
            C[p] = 0;
            float v = gd[p];
            if (v == FMISS) {
                if (!useMiss)
                    continue;
                v = missVal;
            }
            S[p] = v;
            W[p] = 1;
            C[p] = 1;
        }
        scatter(k, filter, false);
        for (size_t p = 0; p < npt; p++)
            gd[p] = W[p] != 0 && C[p] >= minSta ? static_cast<float>(S[p] / W[p]) : FMISS;
    }
    residuals(true);
    double pf = filter;
    for (int pass = 2; pass <= numPass; pass++) {
        Vyk::outMessage(8, "Pass: %d...\n", pass);
        pf *= converg;
        for (int k = 0; k < F; k++) {
            std::fill(S.begin(), S.end(), 0.0);
            std::fill(W.begin(), W.end(), 0.0);
            std::fill(C.begin(), C.end(), 0);
            scatter(k, static_cast<float>(pf), true);
            float* gd = g[k].getData();
            // A point without enough residuals keeps its value: the first guess and the
            // earlier passes stand where no correction reaches.
            for (size_t p = 0; p < npt; p++)
                if (W[p] != 0 && C[p] >= minSta && gd[p] != FMISS)
                    gd[p] += static_cast<float>(S[p] / W[p]);
        }
        residuals(false);
    }
    for (int k = 0; k < F; k++)
        grids.setGrid(k, g[k]);
    return 1;
}

} // namespace VYK
