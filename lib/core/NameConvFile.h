#ifndef VYK_CORE_NAMECONVFILE_H
#define VYK_CORE_NAMECONVFILE_H

#include "core/Date.h"

namespace VYK {

class String;

// What a naming convention resolved a request into: the data file, its header file, the date
// they stand for, the data format and the convention's time step.
class NameConvFile {
public:
    static constexpr int TYPE_SIZE = 20;
    static constexpr int NAME_SIZE = 120;
    static constexpr int PARAM_SIZE = 20;

    NameConvFile();

    // Clears type, parameter and step; the names are left to the producer.
    int init();

    int setType(char const* type);
    char const* getType() const;
    int setFilename(char const* name);
    int setFilename(String const& name);
    char const* getFilename() const;
    int setHdrFilename(char const* name);
    int setHdrFilename(String const& name);
    char const* getHdrFilename() const;
    int setDate(Date const& date);
    int getDate(Date& out) const;
    Date const& getDate() const;
    int setParam(char const* param);
    char const* getParam() const;
    int setOffset(int step);
    int getOffset() const;

    int print() const;

private:
    char type[TYPE_SIZE];
    char filename[NAME_SIZE];
    char hdrFilename[NAME_SIZE];
    Date date;
    char param[PARAM_SIZE];
    int step;
};

} // namespace VYK

#endif
