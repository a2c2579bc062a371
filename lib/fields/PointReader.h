#ifndef VYK_FIELDS_POINTREADER_H
#define VYK_FIELDS_POINTREADER_H

#include "core/Filename.h"
#include "core/ParamWords.h"
#include "core/String.h"
#include "geo/Domain.h"

namespace VYK {

class Date;
class EarthPoint;
class Raw;
class VarList;
class VarSpec;

// What every reader that turns one data file into point data shares: picking the file through
// the naming conventions (and the "hour" and "in_file" settings), the working domain, the
// variable list and the variable file. A reader adds its own parameters and its compute(),
// built from the protected steps below, and may take further file settings of its own in
// setFile(); the gridders (ReaderMesh) reach any reader through this class alone.
class PointReader : public Filename {
public:
    PointReader();
    virtual ~PointReader() = default;

    int setPath(char const* text);
    int setInput(char const* text);
    int setNameConv(char const* text);
    int setHour(char const* text);
    // From the "hour" and "in_file" settings, each where it is given; the readers pick their
    // input through the naming convention alone, so "input" changes nothing.
    virtual int setFile();
    int setFilename();
    int setFilename(char const* text);
    int setFilename(Date& date);
    int setFilename(Date& date, char const* text);
    int getDate(Date& date) const;
    virtual int setDomain(Domain& d);
    int setVarFile(char const* name);
    int setVariable(char const* list);
    Domain& getDomain() { return domain; }
    Domain const& getDomain() const { return domain; }
    // The words of text read through readParam.
    int setParam(char const* text);
    // Whether a word of a parameter text is one this reader takes: a gridder warns about the
    // words that neither it nor its reader knows.
    virtual bool isParamWord(char const* word) const = 0;
    // The reader's words of a text read through its table, marked as taken.
    virtual int readParam(ParamWords& words) = 0;
    virtual int compute(Raw& raw) = 0;
    // The stations the last compute() read from its file and those its station filters (the
    // station list, priority and domain) kept, so that an empty analysis can say why.
    int getNumRead() const { return numRead; }
    int getNumKept() const { return numKept; }

    // The "hour" and "in_file" settings applied to any file choice.
    static int readSettings(Filename& file);

protected:
    // The latest file, where none is chosen yet.
    void selectLatest();
    // The message of a file the reader named `who` cannot open; 0, for compute() to return.
    int cannotOpen(char const* who);
    // Back to no variable and the given naming convention, then the file settings read again.
    int init(char const* conv);
    // The variable list of vars expanded through the variable file (the reader's own, else the
    // "var_file" setting, else defVarFile), and raw emptied to one field each; the number of
    // fields, 0 (raw untouched) when there is none.
    int startFields(Raw& raw, VarList& list, char const* defVarFile, char const* vars);
    // Field i of raw described by spec, with the units the list asks for, else toolUnits.
    static int describe(Raw& raw, VarList const& list, int i, VarSpec& spec, char const* toolUnits);
    // The grid-relative u (or v) component in m/s of a wind of direction dir from which it
    // blows and speed (times toMs for m/s) at a point of the working domain; missing when
    // either is.
    float gridComponent(float dir, float speed, EarthPoint const& at, bool u, float toMs);

    String variable;
    String varFile;
    Domain domain;
    int numRead = 0;
    int numKept = 0;
};

} // namespace VYK

#endif
