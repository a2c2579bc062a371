/*
 * Holds a set of points in columns: one array of identifiers, one of positions, and for each field
 * an array of numbers or of texts. All the arrays have maxNum slots and grow together, while num
 * says how many slots are in use. Writers first make sure that the slot exists and then raise num
 * if needed; readers check against num and give a missing value outside it. Changing the number of
 * fields rebuilds the arrays and drops the points.
 */
#include "fields/Data.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Datum.h"

#include <cstring>

namespace VYK {

namespace {
// Marks a number that is not there, both in unused slots and in failed reads.
constexpr float FMISS = static_cast<float>(Const::MISS);
} // namespace

Data::Data() : numFields(0), num(0), maxNum(DEFAULT_SLOTS) {
    source[0] = '\0';
    reshape(1);
}

// A count below 1 gives one field. maxNum must be set before reshape, which sizes the columns by
// it.
Data::Data(int n) : numFields(0), num(0), maxNum(DEFAULT_SLOTS) {
    source[0] = '\0';
    reshape(n < 1 ? 1 : n);
}

// source is made a valid empty string first, then copy replaces every member.
Data::Data(Data const& other) : numFields(0), num(0), maxNum(DEFAULT_SLOTS) {
    source[0] = '\0';
    copy(*this, other);
}

Data& Data::operator=(Data const& other) {
    if (this != &other)
        copy(*this, other);
    return *this;
}

// Copies from other into this object, not the other way round.
int Data::copy(Data& other) {
    if (this != &other)
        copy(*this, other);
    return 1;
}

int Data::copy(Data& dst, Data const& src) {
    if (&dst == &src)
        return 1;
    dst.info = src.info;
    dst.datim = src.datim;
    dst.date = src.date;
    StrLib::copy(dst.source, SOURCE_SIZE, src.source);
    dst.fields = src.fields;
    dst.id = src.id;
    dst.loc = src.loc;
    dst.numFields = src.numFields;
    // Goes along with the columns, whose lengths match the source's slot count.
    dst.maxNum = src.maxNum;
    dst.num = src.num;
    return 1;
}

// Takes over the description (labels, specs, types, dates) but no points. With dst and src the
// same object, only the points are dropped.
int Data::copyInfo(Data& dst, Data const& src) {
    if (&dst == &src) {
        dst.maxNum = src.maxNum;
        return dst.clear();
    }
    dst.info = src.info;
    dst.datim = src.datim;
    dst.date = src.date;
    StrLib::copy(dst.source, SOURCE_SIZE, src.source);
    // Must come before reshape, which sizes the new columns by it.
    dst.maxNum = src.maxNum;
    dst.reshape(src.numFields);
    for (int k = 0; k < src.numFields; k++) {
        dst.fields[k].info = src.fields[k].info;
        dst.fields[k].spec = src.fields[k].spec;
        dst.fields[k].type = src.fields[k].type;
        // reshape built this column for the type of a new Field; the type has been copied since,
        // so the column is built again to match.
        dst.resetColumn(dst.fields[k]);
    }
    return 1;
}

// Keeps the number of fields, with at least one, but they come back as new fields without their
// former labels, specs and types.
int Data::init() {
    source[0] = '\0';
    info.clear();
    datim.clear();
    maxNum = DEFAULT_SLOTS;
    return reshape(numFields < 1 ? 1 : numFields);
}

// Empties the used slots and keeps the fields and the room. Values have to be wiped, not just num
// set to 0: a later setValue(9, v) makes num 10, and slots 0 to 8 must then read as missing.
int Data::clear() {
    for (int i = 0; i < num && i < maxNum; i++) {
        id[i].reset();
        for (Field& f : fields) {
            if (f.type == 2)
                f.text[i].reset();
            else
                f.value[i] = FMISS;
        }
    }
    num = 0;
    return 1;
}

// Zero is allowed and leaves a set without fields. Even an unchanged count drops all points and
// field descriptions.
int Data::setFields(int n) {
    if (n < 0)
        return 0;
    return reshape(n);
}

// Builds n new fields with empty columns of maxNum slots. It does not check n, so callers pass
// zero or more.
int Data::reshape(int n) {
    fields.assign(n, Field());
    numFields = n;
    for (Field& f : fields)
        resetColumn(f);
    id.assign(maxNum, std::nullopt);
    loc.assign(maxNum, EarthPoint());
    num = 0;
    return 1;
}

// Just one of the two arrays is filled, by type: 2 means text, anything else numbers. The other
// stays empty, so the type must be tested before either is indexed.
int Data::resetColumn(Field& f) {
    f.value.clear();
    f.text.clear();
    if (f.type == 2)
        f.text.assign(maxNum, std::nullopt);
    else
        f.value.assign(maxNum, FMISS);
    return 1;
}

// Fields

int Data::setType(int k, int type) {
    if (k < 0 || k >= numFields || (type != 1 && type != 2))
        return 0;
    fields[k].type = type;
    // The column's content is lost, even when the type stays the same.
    return resetColumn(fields[k]);
}

int Data::getType(int k) const { return k >= 0 && k < numFields ? fields[k].type : 0; }

// Null removes the label. getInfo gives "" both for no label and for an empty one, but
// searchInfo("") finds only the empty one.
int Data::setInfo(int k, char const* text) {
    if (k < 0 || k >= numFields)
        return 0;
    if (text)
        fields[k].info = text;
    else
        fields[k].info.reset();
    return 1;
}

char const* Data::getInfo(int k) const {
    if (k < 0 || k >= numFields || !fields[k].info)
        return "";
    return fields[k].info->c_str();
}

// With equal labels the lowest field wins.
int Data::searchInfo(char const* text) const {
    if (!text)
        return -1;
    for (int k = 0; k < numFields; k++)
        if (fields[k].info && *fields[k].info == text)
            return k;
    return -1;
}

// Writes a label made from the spec over any text set by setInfo. It does not check k; its callers
// do.
int Data::setLabel(int k) {
    String label(200);
    fields[k].spec.toInfoLabel(label);
    fields[k].info = label.get();
    return 1;
}

int Data::setVarSpec(int k, VarSpec const& spec) {
    if (k < 0 || k >= numFields)
        return 0;
    fields[k].spec = spec;
    return setLabel(k);
}

int Data::getVarSpec(int k, VarSpec& spec) const {
    if (k < 0 || k >= numFields)
        return 0;
    spec = fields[k].spec;
    return 1;
}

int Data::setUnits(int k, char const* units) {
    if (k < 0 || k >= numFields)
        return 0;
    // The units are part of the spec, so the label is made anew afterwards.
    fields[k].spec.var.setUnits(units ? units : "");
    return setLabel(k);
}

char const* Data::getUnits(int k) const { return k >= 0 && k < numFields ? fields[k].spec.var.units : ""; }

// The whole set

int Data::setInfo(char const* text) {
    info = text ? text : "";
    return 1;
}

char const* Data::getInfo() const { return info.c_str(); }

int Data::setDatim(char const* text) {
    datim = text ? text : "";
    return 1;
}

char const* Data::getDatim() const { return datim.c_str(); }

int Data::setDate(Date const& d) {
    date = d;
    return 1;
}

int Data::setSource(char const* text) {
    StrLib::copy(source, SOURCE_SIZE, text ? text : "");
    return 1;
}

// Points

int Data::fit(int i) {
    // Makes sure slot i exists, without counting it in num. With 100 slots and i = 200, the room
    // grows to 150 and then 225. Gives 0 when a growth step would pass MAX_SLOTS.
    if (i < 0 || i >= MAX_SLOTS)
        return 0;
    while (i >= maxNum)
        if (!expand())
            return 0;
    return 1;
}

// Takes the next free slot and returns its index, or -1 when there is no room. The field columns
// are left alone: an unused slot already holds missing values, so callers write only what they
// have.
int Data::append(char const* ident, EarthPoint const& p) {
    if (!fit(num))
        return -1;
    int i = num++;
    if (ident)
        id[i] = ident;
    else
        id[i].reset();
    loc[i] = p;
    return i;
}

// If field 0 holds text, v is dropped but the point is still added and the result is 1.
int Data::add(char const* ident, EarthPoint const& p, float v) {
    int i = append(ident, p);
    if (i < 0)
        return 0;
    if (numFields > 0 && fields[0].type == 1)
        fields[0].value[i] = v;
    return 1;
}

// Each number is stored only if its own field exists and is numeric.
int Data::add(char const* ident, EarthPoint const& p, float v, float w) {
    int i = append(ident, p);
    if (i < 0)
        return 0;
    if (numFields > 0 && fields[0].type == 1)
        fields[0].value[i] = v;
    if (numFields > 1 && fields[1].type == 1)
        fields[1].value[i] = w;
    return 1;
}

int Data::addValue(EarthPoint const& p, float v) { return add(nullptr, p, v); }

// An empty identifier in the datum is stored as none. Numbers go to the first two fields where
// these are numeric; the datum's text goes to field 0 if that is a text field.
int Data::add(Datum const& d) {
    int i = append(d.id[0] ? d.id : nullptr, d.loc);
    if (i < 0)
        return 0;
    for (int k = 0; k < 2 && k < numFields; k++)
        if (fields[k].type == 1)
            fields[k].value[i] = d.getValue(k);
    if (numFields > 0 && fields[0].type == 2)
        fields[0].text[i] = d.data;
    return 1;
}

int Data::add(Data const& src, int i) {
    if (i < 0 || i >= src.num)
        return 0;
    int j = append(src.id[i] ? src.id[i]->c_str() : nullptr, src.loc[i]);
    if (j < 0)
        return 0;
    // Copies the fields both sets have; further ones here stay missing.
    for (int k = 0; k < numFields && k < src.numFields; k++)
        copyField(j, src, i, k);
    return 1;
}

// Field k goes to field k here, not to field 0. If this set has no such field, the point is added
// without a value.
int Data::add(Data const& src, int i, int k) {
    if (i < 0 || i >= src.num || k < 0 || k >= src.numFields)
        return 0;
    int j = append(src.id[i] ? src.id[i]->c_str() : nullptr, src.loc[i]);
    if (j < 0)
        return 0;
    if (k < numFields)
        copyField(j, src, i, k);
    return 1;
}

// The type of the field here decides which getter is asked. A source field of the other type then
// gives a missing value: nothing is converted between text and number.
int Data::copyField(int j, Data const& src, int i, int k) {
    if (fields[k].type == 2) {
        char const* s = src.getString(i, k);
        if (s)
            fields[k].text[j] = s;
    } else {
        fields[k].value[j] = src.getValue(i, k);
    }
    return 1;
}

int Data::setId(int i, char const* ident) {
    if (!fit(i))
        return 0;
    // Writing past the end makes all slots up to i part of the set; those skipped have no
    // identifier unless one is set later.
    if (i >= num)
        num = i + 1;
    if (ident)
        id[i] = ident;
    else
        id[i].reset();
    return 1;
}

int Data::setLoc(int i, EarthPoint const& p) {
    if (!fit(i))
        return 0;
    if (i >= num)
        num = i + 1;
    loc[i] = p;
    return 1;
}

int Data::setLoc(int i, float lat, float lon) { return setLoc(i, EarthPoint(lat, lon)); }

int Data::setValue(int i, float v) { return setValue(i, 0, v); }

int Data::setValue(int i, int k, float v) {
    // The field is checked first, so a bad k does not make the set grow.
    if (k < 0 || k >= numFields || !fit(i))
        return 0;
    if (i >= num)
        num = i + 1;
    if (fields[k].type != 1)
        return 0;
    fields[k].value[i] = v;
    return 1;
}

int Data::setString(int i, char const* text) { return setString(i, 0, text); }

int Data::setString(int i, int k, char const* text) {
    if (k < 0 || k >= numFields || !fit(i))
        return 0;
    if (i >= num)
        num = i + 1;
    if (fields[k].type != 2)
        return 0;
    // Null makes the text missing, which getString tells apart from an empty one.
    if (text)
        fields[k].text[i] = text;
    else
        fields[k].text[i].reset();
    return 1;
}

// Gives "" both for a point without identifier and for an index out of range.
char const* Data::getId(int i) const {
    if (i < 0 || i >= num || !id[i])
        return "";
    return id[i]->c_str();
}

int Data::getLoc(int i, EarthPoint& p) const {
    if (i < 0 || i >= num)
        return 0;
    p = loc[i];
    return 1;
}

EarthPoint Data::getLoc(int i) const { return i >= 0 && i < num ? loc[i] : EarthPoint(); }

float Data::getValue(int i) const { return getValue(i, 0); }

// The type test matters as much as the ranges, since a text field has an empty number array.
float Data::getValue(int i, int k) const {
    if (i < 0 || i >= num || k < 0 || k >= numFields || fields[k].type != 1)
        return FMISS;
    return fields[k].value[i];
}

char const* Data::getString(int i) const { return getString(i, 0); }

// Null means missing, out of range or not a text field. The pointer leads into the column, so use
// it before the set is changed or grows.
char const* Data::getString(int i, int k) const {
    if (i < 0 || i >= num || k < 0 || k >= numFields || fields[k].type != 2 || !fields[k].text[i])
        return nullptr;
    return fields[k].text[i]->c_str();
}

// Returns the lowest slot when identifiers repeat. Points without one never match, not even "".
int Data::getIndex(char const* ident) const {
    if (!ident)
        return -1;
    for (int i = 0; i < num; i++)
        if (id[i] && *id[i] == ident)
            return i;
    return -1;
}

int Data::expand() {
    // Computed in long long so that the product cannot overflow an int.
    long long n = static_cast<long long>(maxNum) * 3 / 2;
    // Half of 1 rounds down to nothing, so 1 * 3 / 2 is still 1; this makes sure that growth goes
    // on.
    if (n <= maxNum)
        n = maxNum + 1;
    if (n > MAX_SLOTS)
        return 0;
    return expand(static_cast<int>(n));
}

// Only grows, and resizes every array in one go, because the other methods index all of them with
// the same slot number. New slots are filled as missing.
int Data::expand(int n) {
    if (n <= maxNum || n > MAX_SLOTS)
        return 0;
    maxNum = n;
    id.resize(n);
    loc.resize(n, EarthPoint());
    for (Field& f : fields) {
        if (f.type == 2)
            f.text.resize(n);
        else
            f.value.resize(n, FMISS);
    }
    return 1;
}

// Printing

int Data::print() const {
    if (source[0])
        Vyk::printf("Source: %s\n", source);
    if (!info.empty())
        Vyk::printf("Info: %s\n", info.c_str());
    if (!datim.empty())
        Vyk::printf("Datim: %s\n", datim.c_str());
    Vyk::printf("Date: ");
    date.print();
    Vyk::printf("Datapoints: %d\n", num);
    Vyk::printf("Fields: %d\n", numFields);
    for (int k = 0; k < numFields; k++) {
        // S marks a text field, V a numeric one.
        Vyk::printf("   %d [%c] %s\n", k, fields[k].type == 2 ? 'S' : 'V', getInfo(k));
        fields[k].spec.print();
    }
    return 1;
}

int Data::printData(int i) const {
    if (i < 0 || i >= num)
        return 0;
    // A set with a single numeric field gets the short form, without the blank after the value.
    if (numFields == 1 && fields[0].type == 1) {
        Vyk::printf("%s - %f,%f = %f\n", getId(i), loc[i].lat, loc[i].lon, getValue(i, 0));
        return 1;
    }
    // The line is put together from several calls, so the length limit of Vyk::printf applies to
    // each piece and not to the whole line.
    Vyk::printf("%s - %f,%f = ", getId(i), loc[i].lat, loc[i].lon);
    for (int k = 0; k < numFields; k++) {
        if (fields[k].type == 2) {
            char const* s = getString(i, k);
            // A missing text prints as nothing; a null must not reach %s.
            Vyk::printf("%s ", s ? s : "");
        } else {
            Vyk::printf("%f ", getValue(i, k));
        }
    }
    Vyk::printf("\n");
    return 1;
}

int Data::printData() const {
    for (int i = 0; i < num; i++)
        printData(i);
    return 1;
}

} // namespace VYK
