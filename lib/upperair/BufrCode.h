#ifndef VYK_UPPERAIR_BUFRCODE_H
#define VYK_UPPERAIR_BUFRCODE_H

namespace VYK {

// One descriptor of a message's expanded descriptor list with what the local table says of it.
class BufrCode {
public:
    static constexpr int NAME_SIZE = 41;
    static constexpr int UNITS_SIZE = 21;
    enum Kind { ELEMENT = 0, REPLICATION = 1, OPERATOR = 2, SEQUENCE = 3 };
    enum Type { CHARACTER = 0, INTEGER = 1, NUMBER = 2, CODE_TABLE = 3, FLAG_TABLE = 4 };

    int kind;
    int x;
    int y;
    char name[NAME_SIZE];
    char units[UNITS_SIZE];
    int dataType;
    int width; // bits of an element; for a replication or sequence the number of codes it spans
    int scale; // for a code table, 1 means the meaning is not looked up
    int reference;
    int level; // 1 for the message's own descriptors, n + 1 for those the n-th expansion inserted

    BufrCode();

    int init();
    int set(int x, int y, char const* name, char const* units, int type, int width, int scale, int reference);
    int set(int kind, int x, int y, char const* name);
    int print() const;
};

} // namespace VYK

#endif
