#ifndef VYK_FIELDS_DATA_H
#define VYK_FIELDS_DATA_H

#include "core/Date.h"
#include "fields/VarSpec.h"
#include "geo/EarthPoint.h"

#include <optional>
#include <string>
#include <vector>

namespace VYK {

class Datum;

// A set of point data: stations (identifier and earth location) and a fixed number of fields,
// each holding one number (type 1) or one text (type 2) per station. Every per-point column has
// maxNum slots; slots from num on are empty. The set owns every text it holds.
class Data {
public:
    static constexpr int DEFAULT_SLOTS = 400;
    static constexpr int SOURCE_SIZE = 20;
    // A setter asked for a point this far out is refused rather than allocating without bound.
    static constexpr int MAX_SLOTS = 50000000;

    Data();
    explicit Data(int n);
    Data(Data const& other);
    Data& operator=(Data const& other);

    int copy(Data& other);
    static int copy(Data& dst, Data const& src);
    static int copyInfo(Data& dst, Data const& src);
    int init();
    int clear();
    int setFields(int n);
    int getNumFields() const { return numFields; }
    int getNum() const { return num; }
    int getMaxNum() const { return maxNum; }

    int setType(int k, int type);
    int getType(int k) const;
    int setInfo(int k, char const* text);
    char const* getInfo(int k) const;
    int searchInfo(char const* text) const;
    int setVarSpec(int k, VarSpec const& spec);
    int getVarSpec(int k, VarSpec& spec) const;
    int setUnits(int k, char const* units);
    char const* getUnits(int k) const;

    int setInfo(char const* text);
    char const* getInfo() const;
    int setDatim(char const* text);
    char const* getDatim() const;
    int setDate(Date const& d);
    Date getDate() const { return date; }
    int setSource(char const* text);
    char const* getSource() const { return source; }

    int add(char const* id, EarthPoint const& p, float v);
    int add(char const* id, EarthPoint const& p, float v, float w);
    int addValue(EarthPoint const& p, float v);
    // A point from a plotted element: its identifier and place, its values 0 and 1 into the
    // number fields 0 and 1, its text into field 0 when that field holds texts.
    int add(Datum const& d);
    int add(Data const& src, int i);
    int add(Data const& src, int i, int k);

    int setId(int i, char const* id);
    int setLoc(int i, EarthPoint const& p);
    int setLoc(int i, float lat, float lon);
    int setValue(int i, float v);
    int setValue(int i, int k, float v);
    int setString(int i, char const* text);
    int setString(int i, int k, char const* text);

    char const* getId(int i) const;
    int getLoc(int i, EarthPoint& p) const;
    EarthPoint getLoc(int i) const;
    float getValue(int i) const;
    float getValue(int i, int k) const;
    char const* getString(int i) const;
    char const* getString(int i, int k) const;
    int getIndex(char const* id) const;

    int expand();
    int expand(int n);

    int print() const;
    int printData(int i) const;
    int printData() const;

private:
    struct Field {
        std::optional<std::string> info;
        VarSpec spec;
        int type = 1;
        std::vector<float> value;
        std::vector<std::optional<std::string>> text;
    };
    int reshape(int n);
    int resetColumn(Field& f);
    int fit(int i); // grows the capacity until slot i exists; 0 when it may not
    int append(char const* id, EarthPoint const& p);
    int copyField(int j, Data const& src, int i, int k); // field k of src's entry i into entry j
    int setLabel(int k);

    std::string info;
    std::string datim;
    Date date;
    char source[SOURCE_SIZE];
    std::vector<Field> fields;
    int numFields;
    std::vector<std::optional<std::string>> id;
    std::vector<EarthPoint> loc;
    int num;
    int maxNum;
};

// The point set handed from the point-data producers to the gridders.
class Raw : public Data {
public:
    Raw() = default;
    explicit Raw(int n) : Data(n) {}
};

} // namespace VYK

#endif
