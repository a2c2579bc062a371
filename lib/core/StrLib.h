#ifndef VYK_CORE_STRLIB_H
#define VYK_CORE_STRLIB_H

namespace VYK {

// Static helpers on zero-terminated character buffers owned by the caller. `size` is always the
// size of the destination in bytes; no operation writes past it. Only acopy() allocates.
class StrLib {
public:
    // Copying and building.
    static int clear(char* s);
    static int copy(char* d, int size, char c);
    static int copy(char* d, int size, char const* s);
    static int copy(char* d, int size, char const* s, int n);
    static int bcopy(unsigned char* d, int size, unsigned char const* s, int n);
    static int append(char* d, int size, char const* s);
    static int append(char* d, int size, char const* s, int n);
    static char* acopy(char const* s);
    static char* acopy(char const* s, int n);
    static int printf(char* d, int size, char const* format, ...) __attribute__((format(printf, 3, 4)));
    static int aprintf(char* d, int size, char const* format, ...) __attribute__((format(printf, 3, 4)));
    // A value with six decimals, or in exponent form where six decimals would not show its
    // significant digits (below 0.1) or would run long (from 1e15); d is returned.
    static char const* number(char* d, int size, double v);
    static int subString(char const* s, int start, int n, char* d, int max);
    static int splice(char* s, int size, int pos, int n, char const* t);
    static int setChar(char* s, int i, char c);
    static char getChar(char const* s, int i);

    // Editing in place.
    static int replace(char* s, char a, char b);
    static int trimWS(char* s);
    static int stripWS(char* s);
    static int chop(char* s);
    static int upCase(char* s);
    static int lowCase(char* s);
    static int upCaseFirst(char* s);
    static int clean(char* s);

    // Searching and comparing.
    static int length(char const* s);
    static int index(char const* s, char c);
    static int lastIndex(char const* s, char c);
    static int index(char const* s, char c, int k);
    static int occurs(char const* s, char c);
    static int where(char const* s, char const* t);
    static bool contains(char const* s, char const* t);
    static char const* getField(char const* s, char d, int n);
    static bool hasToken(char const* s, char d, char const* t);
    static bool equal(char const* a, char const* b);
    static bool iequal(char const* a, char const* b);
    static int icmp(char const* a, char const* b);
    static bool equal(char const* a, char const* b, int n);
    static bool iequal(char const* a, char const* b, int n);
    static int icmp(char const* a, char const* b, int n);
    static bool equal(char const* a, int n, char const* b);

    // Tests and numbers.
    static bool valid(char const* s);
    static char const* valid(char const* s, char const* t);
    static bool validData(char const* s);
    static bool isAlphaNum(char const* s);
    static bool isNum(char const* s);
    static bool isNum(char const* s, int n);
    // A number format for one float: text, one conversion of a float ("eEfFgGaA") with its
    // flags, width and precision, text; "%%" stands for itself. Formats that come from files
    // or settings go through this before printf, since anything else ("%s", "%n", two
    // conversions) would read or write arguments that were never passed.
    static bool isFloatFormat(char const* s);
    static int getInt(char const* s);
    static float getFloat(char const* s);
    static int toInt(char const* s);
    static int toInt(char const* s, int start);
    static int toInt(char const* s, int start, int n);
    static float toFloat(char const* s);
    static float toFloat(char const* s, int start);
    static float toFloat(char const* s, int start, int n);
    static bool check(char const* s, char const* pattern);
    static bool match(char const* s, char const* pattern);
};

} // namespace VYK

#endif
