#ifndef VYK_FIELDS_STATPRIOR_H
#define VYK_FIELDS_STATPRIOR_H

namespace VYK {

// Which stations a map of a given size shows: a level derived from the plotted area's vertical
// extent, adjusted by a parameter ("+d", "-d" or an absolute digit "d"); a station is shown
// when its priority does not exceed the level.
class StatPrior {
public:
    StatPrior();
    StatPrior(float size, char const* param);

    int init();
    int set();
    int setSize(float s);
    int setParam(char const* text);
    int set(float s, char const* text);
    int set(int n);
    int get() const { return level; }
    bool isFixed() const { return fixed; }
    bool check(int priority) const { return level >= priority; }
    int print() const;

private:
    char param[20];
    float size;
    int level;
    bool fixed;
};

} // namespace VYK

#endif
