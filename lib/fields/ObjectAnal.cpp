/*
 * Interpolates scattered station values onto regular grids by distance-weighted averaging, then
 * corrects the grids from what is left over at the stations. The tuning values come from the
 * resource "object_param", parameter words or setters, and compute() uses them as they stand when
 * it is called. For each field, compute() blends the first guess in the grid with nearby stations,
 * samples the result back at the stations and spreads the differences in further passes with a
 * shrinking filter. Grids are worked in bands of rows, so the order of writing a band and sampling
 * it matters.
 */
#include "fields/ObjectAnal.h"

#include "core/Const.h"
#include "core/ParamWords.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Grids.h"
#include "fields/StationReach.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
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

// The defaults go in first, so a resource text that gives just the leading values leaves the rest
// at them. FMISS as missVal means that no value stands in for missing data.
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

// A radius of zero or less becomes 10, which differs from the 3 that init() starts with.
int ObjectAnal::setRadInf(float r) {
    radInf = r <= 0 ? 10.0f : r;
    return 1;
}

int ObjectAnal::setNumPass(int n) {
    numPass = n >= 1 && n <= 4 ? n : 1;
    return 1;
}

// The factor multiplies the filter on each later pass, so it has to stay below 1 for the filter to
// shrink; values outside 0.01 up to but not including 1 become 0.2.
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

// Stores the four values as given; the range rules live in the single setters, which the text
// forms reach through apply().
int ObjectAnal::set(float f, float r, int n, float c) {
    filter = f;
    radInf = r;
    numPass = n;
    converg = c;
    return 1;
}

// n is how many leading entries of v were read; the entries past it may be unset and are not
// touched. The order is filter, radius, passes, convergence, minimum stations.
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
    // sscanf stops at the first part that does not match, so "1.5,4" gives n = 2 and changes the
    // filter and radius alone. A text with nothing to read can give -1, which is passed on as 0.
    int n = sscanf(text, "%f,%f,%d,%f,%d", &v[0], &v[1], &p, &v[3], &m);
    v[2] = static_cast<float>(p);
    v[4] = static_cast<float>(m);
    return apply(v, n < 0 ? 0 : n);
}

namespace {
// Keeps the old setting when the text does not start with a number, so a malformed word changes
// nothing.
float numberOr(char const* text, float old) {
    float f = 0;
    return sscanf(text, "%f", &f) == 1 ? f : old;
}
int countOr(char const* text, int old) {
    int i = 0;
    return sscanf(text, "%d", &i) == 1 ? i : old;
}
} // namespace

// Both readParam() and isParamWord() use this table, so a word added here is read and recognised
// together. The offset given to from() is the word's length plus one for the '=': 6 letters in
// "filter", hence 7. These entries store the number as read, except "oa", which goes through the
// setters.
ParamWord<ObjectAnal> const ObjectAnal::WORDS[] = {
    {"filter", 6, WordCase::EXACT,
     [](ObjectAnal& o, char const* w) { o.filter = numberOr(ParamWords::from(w, 7), o.filter); }},
    {"rad_inf", 7, WordCase::EXACT,
     [](ObjectAnal& o, char const* w) { o.radInf = numberOr(ParamWords::from(w, 8), o.radInf); }},
    {"pass", 4, WordCase::EXACT,
     [](ObjectAnal& o, char const* w) { o.numPass = countOr(ParamWords::from(w, 5), o.numPass); }},
    {"conv", 4, WordCase::EXACT,
     [](ObjectAnal& o, char const* w) { o.converg = numberOr(ParamWords::from(w, 5), o.converg); }},
    {"min_sta", 7, WordCase::EXACT,
     [](ObjectAnal& o, char const* w) { o.minSta = countOr(ParamWords::from(w, 8), o.minSta); }},
    {"miss", 4, WordCase::EXACT,
     [](ObjectAnal& o, char const* w) { o.missVal = numberOr(ParamWords::from(w, 5), o.missVal); }},
    {"oa", 2, WordCase::EXACT, [](ObjectAnal& o, char const* w) { o.setPasses(ParamWords::from(w, 3)); }},
};

int ObjectAnal::setParam(char const* text) {
    ParamWords words(text);
    return readParam(words);
}

int ObjectAnal::readParam(ParamWords& words) { return words.read(WORDS, *this); }

bool ObjectAnal::isParamWord(char const* word) { return ParamWords::knows(WORDS, word); }

// "oa=F:R:P:C:M": filter, radius of influence, passes, convergence and minimum stations at
// once (the commas of a quoted word stand for the colons too).
int ObjectAnal::setPasses(char const* text) {
    float v[5];
    int p = 0, m = 0;
    int n = sscanf(text, "%f:%f:%d:%f:%d", &v[0], &v[1], &p, &v[3], &m);
    // With commas, the colon format stops after the first number and gives 1, so the text is read
    // again from its start. A lone number such as "2" also comes here and gives 1 again.
    if (n == 1)
        n = sscanf(text, "%f,%f,%d,%f,%d", &v[0], &v[1], &p, &v[3], &m);
    v[2] = static_cast<float>(p);
    v[4] = static_cast<float>(m);
    return apply(v, n < 0 ? 0 : n);
}

int ObjectAnal::print() const {
    Vyk::printf("Filter parameter: %.3f\n", filter);
    Vyk::printf("Radius of influence: %.3f\n", radInf);
    Vyk::printf("Number of passes: %d\n", numPass);
    Vyk::printf("Convergence factor: %.3f\n", converg);
    Vyk::printf("Min stations per gridpoint: %d\n", minSta);
    return 1;
}

// On entry the grids may hold a first guess, and on success they hold the analysis. The domain of
// grid 0 sets the geometry for every field. Having no fields or no usable domain counts as
// success; 0 is returned when memory runs out.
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
    std::vector<float> xs(N), ys(N);
    for (int s = 0; s < N; s++) {
        EarthPoint e = data.getLoc(s);
        GridPoint g;
        // A station that cannot be placed keeps its slot with missing coordinates, so index s
        // means the same station in xs, ys, values, resid and analysed.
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
        // A grid of matching size is kept with its values as the first guess; one without data or
        // of another size is replaced by a new grid on the common domain.
        if (!g[k].isData() || g[k].getNx() != nx || g[k].getNy() != ny) {
            g[k] = Grid();
            g[k].setDomain(dom);
            if (!g[k].allocData()) {
                Vyk::outError("Objective analysis: no memory for a %d x %d grid\n", nx, ny);
                return 0;
            }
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
    // Residuals are laid out by station, then field (s * F + k), while analysed below is by field,
    // then station (k * N + s). The cast makes the product size_t, so it cannot overflow int.
    std::vector<float> resid(static_cast<size_t>(N) * F, FMISS);
    bool useMiss = missVal != FMISS;
    StationReach reach;
    // The coordinates are moved into reach, so xs and ys must not be used after this.
    if (!reach.build(std::move(xs), std::move(ys), nx, ny, dx, dy, radInf)) {
        Vyk::outError("Objective analysis: no memory for the reach of %d stations\n", N);
        return 0;
    }
    // One band of rows' sums at a time, and the station values a pass spreads (FMISS for none).
    constexpr int BAND = StationReach::BAND;
    // Sized for a full band; the last band may have fewer rows and uses just the front part.
    std::vector<double> S(static_cast<size_t>(nx) * BAND), W(S.size());
    std::vector<int> C(S.size());
    std::vector<float> values(static_cast<size_t>(N));
    // The analysis at the stations, by field, taken band by band as a pass writes the grid.
    std::vector<float> analysed(static_cast<size_t>(N) * F, FMISS);
    auto interpolated = [&](int k, int j, int rows, int& done) {
        // A station between two rows needs both, so the last row of a band waits for the next
        // band, unless it is the top row of the grid. With ny = 10 and bands of 4 rows, ready is
        // 2, 6, 9 and done becomes 3, 7, 10.
        int ready = j + rows == ny ? ny - 1 : j + rows - 2;
        reach.interpolate(g[k].getData(), done, ready, analysed.data() + static_cast<size_t>(k) * N);
        done = std::max(done, ready + 1);
    };

    // Takes data minus analysis at each station, from the samples that interpolated() left in
    // analysed, so every band of every field must be written first. Residuals of 3 and 4 give an
    // RMS of sqrt(25 / 2), about 3.54.
    auto residuals = [&](bool withCount) {
        Vyk::outMessage(8, "Computing residuals...\n");
        for (int k = 0; k < F; k++) {
            float sum = 0;
            int cnt = 0;
            for (int s = 0; s < N; s++) {
                float& r = resid[static_cast<size_t>(s) * F + k];
                r = FMISS;
                float gv = analysed[static_cast<size_t>(k) * N + s];
                float dv = data.getValue(s, k);
                // The residual stays FMISS here, so the station has nothing to spread in the next
                // pass. This tests the raw data value: a station filled in with missVal acts in
                // the first pass but gets no residual.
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

    // The loops over a band below read every point's sums, divide everywhere and keep what they
    // need, so the compiler can take several points at once; a division by a zero weight is
    // only thrown away.
    int least = minSta;
    float guessMiss = missVal;
    reach.setFilter(filter);
    for (int k = 0; k < F; k++) {
        for (int s = 0; s < N; s++) {
            float v = data.getValue(s, k);
            // When missVal is set, it stands in for missing station values here and for missing
            // grid points below.
            values[s] = v == FMISS && useMiss ? missVal : v;
        }
        int done = 0;
        for (int j = 0; j < ny; j += BAND) {
            int rows = std::min(BAND, ny - j);
            size_t n = static_cast<size_t>(rows) * nx;
            float* row = g[k].getData() + static_cast<size_t>(j) * nx;
            for (size_t i = 0; i < n; i++) {
                float here = row[i];
                float v = here == FMISS && useMiss ? guessMiss : here;
                bool guess = v != FMISS;
                // The first guess enters as one observation of weight 1 and also counts towards
                // minSta. A guess of 10 and a station value of 16 with weight 0.5 give (10 + 8) /
                // 1.5 = 12 with a count of 2. If minSta is 2, a guess that no station reaches
                // becomes missing.
                S[i] = guess ? v : 0;
                W[i] = guess ? 1 : 0;
                C[i] = guess ? 1 : 0;
            }
            reach.addRows(j, rows, values.data(), S.data(), W.data(), C.data());
            for (size_t i = 0; i < n; i++) {
                double weight = W[i];
                int count = C[i];
                float mean = static_cast<float>(S[i] / weight);
                row[i] = weight != 0 && count >= least ? mean : FMISS;
            }
            // Must follow the writing of the band, since it samples the finished rows.
            interpolated(k, j, rows, done);
        }
    }
    residuals(true);
    double pf = filter;
    for (int pass = 2; pass <= numPass; pass++) {
        Vyk::outMessage(8, "Pass: %d...\n", pass);
        // The shrinking accumulates: filter 1 and convergence 0.2 give 0.2, 0.04 and 0.008 for
        // passes 2, 3 and 4.
        pf *= converg;
        reach.setFilter(static_cast<float>(pf));
        for (int k = 0; k < F; k++) {
            for (int s = 0; s < N; s++)
                values[s] = resid[static_cast<size_t>(s) * F + k];
            int done = 0;
            for (int j = 0; j < ny; j += BAND) {
                int rows = std::min(BAND, ny - j);
                size_t n = static_cast<size_t>(rows) * nx;
                // Corrections start from zero sums, without the guess as an observation, so here
                // minSta counts stations alone.
                std::fill(S.begin(), S.begin() + n, 0.0);
                std::fill(W.begin(), W.begin() + n, 0.0);
                std::fill(C.begin(), C.begin() + n, 0);
                reach.addRows(j, rows, values.data(), S.data(), W.data(), C.data());
                float* row = g[k].getData() + static_cast<size_t>(j) * nx;
                // A point without enough residuals keeps its value: the first guess and the
                // earlier passes stand where no correction reaches.
                for (size_t i = 0; i < n; i++) {
                    double weight = W[i];
                    int count = C[i];
                    float here = row[i];
                    float correction = static_cast<float>(S[i] / weight);
                    // A point that is missing after the first pass stays missing, because there is
                    // no value to correct.
                    row[i] = weight != 0 && count >= least && here != FMISS ? here + correction : here;
                }
                interpolated(k, j, rows, done);
            }
        }
        // Feeds the next pass; after the last one it serves just the RMS messages.
        residuals(false);
    }
    // The tables go before the grids are copied out, which may then take their memory.
    reach = StationReach();
    std::vector<float>().swap(resid);
    std::vector<float>().swap(values);
    std::vector<float>().swap(analysed);
    for (int k = 0; k < F; k++)
        grids.setGrid(k, g[k]);
    return 1;
}

} // namespace VYK
