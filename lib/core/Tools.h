#ifndef VYK_CORE_TOOLS_H
#define VYK_CORE_TOOLS_H

namespace VYK {

class String;

// Number tests, byte dumps, short number texts and codes, and contour intervals.
class Tools {
public:
    static bool isInt(char const* s);
    static bool isFloat(char const* s);

    // Dumps go to standard output through Vyk::print.
    static int printClean(unsigned char const* p, int n);
    static int printControl(unsigned char const* p, int n);
    static int dumpHex(unsigned char const* p, int n);

    static int toString(float v, String& out);
    static int toString(float v, int n, String& out);
    static int toInt(float v);
    // A double beyond the float range becomes an infinity instead of an undefined conversion.
    static float toFloat(double d);
    static float calcInterval(float max, float min, int n);
    static int swap(float a, float b);
};

} // namespace VYK

#endif
