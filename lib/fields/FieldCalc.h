#ifndef VYK_FIELDS_FIELDCALC_H
#define VYK_FIELDS_FIELDCALC_H

namespace VYK {

class Domain;
class Grid;
class Grids;

// The grid calculator: static operations computing new fields from grids. The first Grid&
// argument is the result; 1 is success, 0 failure; a missing input value gives a missing result,
// and no operation ever writes a non-finite value. Inputs are references and some operations
// convert an input's units in place (temperatures to K, winds to m/s): pass copies to keep them.
// The families live in FieldCalcArith, FieldCalcDeriv, FieldCalcThermo and FieldCalcWind; the
// names programs and plots call them by in FieldCalcProcess.
class FieldCalc {
public:
    // Converts every value into the units and sets the units text; 0 when nothing was done
    // (no units asked, the same units, or units that do not convert into each other).
    static int units(Grid& grid, char const* units);
    // The output's variable becomes name with units, and its info label is rebuilt.
    static int setInfo(Grid& grid, char const* name, char const* units);
    static bool checkVar(Grid& grid, char const* name); // exact, case-sensitive abbreviation
    static bool isDomainEqual(Grid& a, Grid& b);
    static bool isDomainEqual(Grid& grid, Domain& domain);
    static bool isProjEqual(Grid& a, Grid& b); // projection and parameters only
    static bool isProjEqual(Grid& grid, Domain& domain);

    // Two-grid arithmetic; either input may be a 1x1 value grid standing for a constant. All but
    // add reset the output first, so on failure it is left empty.
    static int add(Grid& out, Grid& a, Grid& b);
    static int diff(Grid& out, Grid& a, Grid& b);
    static int mult(Grid& out, Grid& a, Grid& b);
    static int div(Grid& out, Grid& a, Grid& b);
    static int mod(Grid& out, Grid& a, Grid& b); // remainder with the sign of a
    static int pow(Grid& out, Grid& a, Grid& b);
    static int add(Grid& a, Grid& b);  // in place: a = a + b
    static int diff(Grid& a, Grid& b); // in place: a = a - b
    static int offset(Grid& g, float c);
    static int scale(Grid& g, float c);
    static int resetMiss(Grid& g, float value);
    static int mask(Grid& g, char const* mode, float threshold); // "lower" or "higher"
    // Over a collection. The sum needs an output already holding data of the size wanted.
    static int add(Grid& out, Grids& in);
    static int avg(Grid& out, Grids& in); // divided by the number of values present at a point
    static int max(Grid& out, Grids& in);
    static int min(Grid& out, Grids& in);
    static int sqrt(Grid& out, Grid& g);
    static int abs(Grid& out, Grid& g);
    static int inv(Grid& out, Grid& g); // the sign inversion
    static int log(Grid& out, Grid& g); // v <= 0 is missing
    static int log10(Grid& out, Grid& g);
    static int exp(Grid& out, Grid& g);
    static int cutoff(Grid& out, char const* mode, float threshold, float replacement, Grid& in);
    static int interp(Grid& out, Grid& a, float fraction, Grid& b);
    static int revalue(Grid& out, char const* name, Grid& in);
    static float maxSpd(Grid& u, Grid& v);

    // Finite differences on the grid's own projection, spacings in plane units of 100 km: a
    // field in U gives 10^-5 U/m; centred inside, one-sided at edges and next to missing points.
    static int dx(Grid& out, Grid& f);
    static int dy(Grid& out, Grid& f);
    static int laplacian(Grid& out, Grid& f);
    static int converge(Grid& out, Grid& u, Grid& v);
    static int converge(Grid& out, Grid& u, Grid& v, Grid& s);
    static int vorticity(Grid& out, Grid& u, Grid& v); // converts u and v to m/s first
    static int deformation1(Grid& out, Grid& u, Grid& v);
    static int deformation2(Grid& out, Grid& u, Grid& v);
    static int advection(Grid& out, Grid& u, Grid& v, Grid& s);
    // op "add", "sub", "sub-", "mul", "div", "div-" with f in 10^-5/s; anything else divides.
    // Dividing by an f too small to divide by gives a missing value. out and in may be one grid.
    static int coriolis(Grid& out, Grid& in, char const* op);
    static int geosU(Grid& out, Grid& z);
    static int geosV(Grid& out, Grid& z);

    // Thermodynamic fields: the temperature grid must be "temp", humidity "rhum" (in %), wind
    // speed "wspd"; temperatures are converted to K in place; p is the temperature's level value.
    static int dewTemp(Grid& out, Grid& temp, Grid& rhum);
    static int relHum(Grid& out, Grid& temp, Grid& dewp);
    static int specHum(Grid& out, Grid& temp, Grid& rhum);
    static int mixRatio(Grid& out, Grid& temp, Grid& rhum);
    static int wetBulb(Grid& out, Grid& temp, Grid& rhum);
    static int heatIndex(Grid& out, Grid& temp, Grid& rhum);
    static int windChill(Grid& out, char const* name, Grid& temp, Grid& wspd);
    static int potTemp(Grid& out, Grid& temp);
    static int virtTemp(Grid& out, Grid& temp, Grid& rhum);
    static int virtPotTemp(Grid& out, Grid& temp, Grid& rhum);
    static int equivPotTemp(Grid& out, Grid& temp, Grid& rhum);
    static int showalter(Grid& out, Grid& temp850, Grid& rhum850, Grid& temp500);

    // Winds and positions. earth: the direction is made earth-relative; grid: the given
    // earth-relative direction is made grid-relative before taking the component.
    static int windSpd(Grid& out, Grid& u, Grid& v);
    static int windDir(Grid& out, Grid& u, Grid& v, int earth);
    static int windU(Grid& out, Grid& dir, Grid& spd, int grid);
    static int windV(Grid& out, Grid& dir, Grid& spd, int grid);
    static int adjustDir(Grid& u, Grid& v, Domain& target, int earth); // in place
    static int adjustUV(Grid& u, Grid& v);                             // in place
    static int locatePoint(Grid& out, Grid& in, char const* what);     // lat, lon, projx, projy
    static int remap(Grid& out, Domain& domain, Grid& in);

    // The calculator by name ("rvort", or "rvort-label" naming the output "label"), inputs
    // taken by position from the collection. 1 done, 0 when the operation itself failed
    // (missing inputs, unequal domains, wrong variables), UNKNOWN for a name it does not know.
    static constexpr int UNKNOWN = -1;
    static int process(char const* name, Grid& out, Grids& in);
    static int process(char const* name, Grid& u, Grid& v, Grids& in); // "vdiff"
    static bool isVectFunc(char const* name);

    // Shared by the families. The output takes from's header and fresh missing data; 0 when no data could be
    // allocated.
    static int start(Grid& out, Grid const& from);
    static int nameOnly(Grid& out, char const* name); // variable by name, units from the table
};

} // namespace VYK

#endif
