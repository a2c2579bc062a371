#ifndef VYK_FIELDS_GRID_H
#define VYK_FIELDS_GRID_H

#include "core/Date.h"
#include "fields/GridSpec.h"
#include "fields/VarSpec.h"
#include "geo/Domain.h"

#include <memory>
#include <utility>
#include <vector>

namespace VYK {

class DateVal;
class FloatArray;
class Range;
class String;

// The library's two-dimensional field: nx by ny float values on a map projection, row by row
// (row 0 the northern row, column 0 the western one), with the labels, date, model and field
// description that say what they are. A 1x1 grid is a value grid standing for one constant.
// Copying copies the header and every array the source holds.
class Grid {
public:
    static constexpr int DATIM_SIZE = 50;
    static constexpr int INFO_SIZE = 90;
    static constexpr int GEN_NAME_SIZE = 20;

    Grid();
    Grid(int nx, int ny); // a plain plane of that size holding nx*ny missing values

    // The field description (spec) is kept, and so is the room of the values (none are held
    // after it), for the next field of about that size to be read without a fresh array.
    int init();
    int copyInfo(Grid const& g);
    int copyData(Grid const& g);
    int copy(Grid const& g);
    static int copyInfo(Grid& to, Grid const& from);
    static int copyData(Grid& to, Grid const& from);
    static int copy(Grid& to, Grid const& from);

    int setType(int t);
    int getType() const;
    int setSource(int s);
    int getSource() const;
    int setVersion(int v);
    int getVersion() const;
    int setModel(int m);
    int getModel() const;
    int setGrid(int g);
    int getGrid() const;
    int setDatim(char const* text);
    int setDatim(String& text);
    char const* getDatim() const;
    int setInfo(char const* text);
    char const* getInfo() const;
    int setDate(Date& d);
    int setDate(DateVal& d);
    Date getDate() const;
    DateVal getDateVal() const;
    int setGenName(char const* name);
    char const* getGenName() const;

    int setSize(int nx, int ny); // also makes the domain a plain plane of that size
    int getSize(int& nx, int& ny) const;
    int getNx() const;
    int getNy() const;
    int setDomain(DomainVal& d);
    int setDomain(Domain& d);
    Domain getDomain() const;
    int getDomain(Domain& d) const;
    DomainVal getDomainVal() const;
    int getProj() const;
    float getDx() const;
    float getDy() const;

    int setLevel(char const* text);
    int setLevel(Level& l);
    Level getLevel() const;
    int getLevel(Level& l) const;
    int getLevelType() const;
    int setForeTime(char const* text);
    int setForeTime(ForeTime& t);
    ForeTime getForeTime() const;
    int getForeTime(ForeTime& t) const;
    float getForeHours() const;
    int64_t getForeSeconds() const;
    Date getInitDate() const; // the reference time: the grid's date, not its valid time
    int setVar(char const* text);
    int setVar(Variable& v);
    Variable getVar() const;
    char const* getUnits() const;
    // New units for the values' label: the info label then ends in "[units]", written over
    // its first bracket or parenthesis, or after a blank. 0 for an empty text.
    int setUnits(char const* units);
    int setVarSpec(VarSpec const& s);
    VarSpec const& getVarSpec() const;
    GridSpec getSpec() const;
    int getSpec(GridSpec& s) const;

    int tran(EarthPoint in, Point& out);
    int tran(Point in, EarthPoint& out);
    int tran(GridPoint in, Point& out);
    int tran(Point in, GridPoint& out);
    int tran(EarthPoint in, GridPoint& out);
    int tran(GridPoint in, EarthPoint& out);
    int tran(Domain& other, Point in, Point& out); // the other domain's plane into this grid's
    int tran(Point in, Domain& other, Point& out); // this grid's plane into the other domain's
    float adjustDir(float dir, Point& p);
    float unadjustDir(float dir, Point& p);

    int allocData(); // nx*ny missing values; 0 for an empty size or when memory runs out
    // Room for nx*ny values that are left as they happen to be (a former field's values among
    // them), for a reader that then writes every one; 0 as allocData.
    int allocDataUnfilled();
    // Room for the plot positions of every node on the plot domain given, all missing. The
    // positions are kept with that domain and the grid's own: they stand only while both stay.
    int allocLocate(DomainVal const& plot);
    int setData(float const* values, int flip); // flip: source rows bottom to top
    int setData(FloatArray& values, int flip);
    int setValue(int i, int j, float v);
    float getValue(int i, int j) const;
    float getValue(GridPoint p) const; // bilinear between the four surrounding points
    float getValue(EarthPoint p);
    float getValue(Point p);
    float* getData(); // nx*ny values row by row; null without data
    float const* getData() const;
    bool isData() const;
    bool isLocate() const;                      // positions are held, for whatever domain
    bool isLocate(DomainVal const& plot) const; // held, and made for this plot on this grid
    bool isValue() const;
    int setLocate(int i, int j, Point& p);
    // Every node's position on the plot domain given at once, where the grid's columns and
    // rows fall on straight lines of the plot: node (i, j) at (x[i], y[j]); x holds nx values,
    // y ny. Only the two lines of values are kept.
    int setLocate(DomainVal const& plot, float const* x, float const* y);
    bool isLocateStraight() const;             // the positions were given so
    int getLocateRow(int j, Point* row) const; // the nx positions of row j
    int getLocate(int i, int j, Point& p) const;
    Point getLocate(int i, int j) const;

    int getValid() const;
    float getAverage() const;
    int getRange(float& min, float& max) const;
    int getRange(Range& r) const;
    int scale(float f);
    int offset(float d);

    int print() const;
    int printInfo() const;
    int printStats() const;
    int printData() const;

private:
    bool inside(int i, int j) const;
    bool held(int i, int j) const;
    long long numPoints() const;
    bool makeRoom(long long n);

    // Growing the values leaves them unset instead of zeroed: every path that grows them then
    // fills or writes each one, and a field of millions of points is not written twice.
    template <typename T> struct Unset : std::allocator<T> {
        Unset() = default;
        template <typename U> Unset(Unset<U> const&) noexcept {}
        template <typename U> struct rebind { using other = Unset<U>; };
        template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
        template <typename U, typename... A> void construct(U* p, A&&... a) {
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
        }
        T* allocate(size_t n) { return static_cast<T*>(takeRoom(n * sizeof(T))); }
        void deallocate(T* p, size_t n) noexcept { giveRoom(p, n * sizeof(T)); }
    };
    static constexpr size_t HUGE_PAGE = size_t(2) << 20; // values from this size on in large pages
    static void* takeRoom(size_t bytes);
    static void giveRoom(void* p, size_t bytes) noexcept;

    int type;
    int version;
    int source;
    char datim[DATIM_SIZE];
    char info[INFO_SIZE];
    Date date;
    int nx;
    int ny;
    int grid;
    Domain domain;
    int model;
    char genName[GEN_NAME_SIZE];
    VarSpec spec;
    std::vector<float, Unset<float>> data;
    std::vector<float> xLocate;
    std::vector<float> yLocate;
    std::vector<float> xAxis; // positions of straight columns and rows, in place of the above
    std::vector<float> yAxis;
    DomainVal locateFor;  // the plot domain the positions were made for
    DomainVal locateFrom; // and the grid's own domain then
};

} // namespace VYK

#endif
