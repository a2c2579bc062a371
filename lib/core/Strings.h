#ifndef VYK_CORE_STRINGS_H
#define VYK_CORE_STRINGS_H

#include <memory>
#include <vector>

namespace VYK {

// A list of texts, usually split from one line. Every field is an owned copy; getters return
// pointers into the list that stay valid until the list changes.
class Strings {
public:
    Strings();
    explicit Strings(int n);
    Strings(int argc, char const* const* argv);
    Strings(char const* text);
    Strings(char const* text, char delim);
    Strings(char const* text, char delim, int max);
    Strings(char const* text, char delim, int max, char const* pairs);
    Strings(Strings const& other);
    Strings& operator=(Strings const& other);
    ~Strings();

    int init();

    int set(int n); // n empty slots
    int set(int argc, char const* const* argv);
    int set(Strings const& other);
    int set(char const* text);                                     // split at white space
    int set(char const* text, char delim);                         // split at delim
    int set(char const* text, char delim, int max);                // at most max fields
    int set(char const* text, char delim, int max, char const* pairs); // with bracket pairs
    int set(char const* text, char const* templ);                  // by a scanf-like template
    int set(int i, char const* text);                              // replace field i (extends the count)

    int clear();
    int expand(int n);
    int add(char const* text);

    int getNum() const; // number of fields

    char const* getString(int i) const;
    char const* getString(int i, char c) const;
    char const* getString(int i, int k) const;
    char const* getStringAfter(int i, char c) const;
    char getChar(int i, int k) const;
    bool valid(int i) const;
    int getLength(int i) const;

    bool equal(int i, char const* s) const;
    bool iequal(int i, char const* s) const;
    bool equal(int i, int k, char const* s) const;
    bool iequal(int i, int k, char const* s) const;
    bool equal(int i, char const* s, int n) const;
    bool iequal(int i, char const* s, int n) const;
    int find(char const* s) const;
    int index(int i, char c) const;
    bool contains(int i, char const* s) const;
    int occurs(int i, char c) const;
    bool check(int i, char const* pattern) const;

    int getInt(int i) const;
    int getInt(int i, int k) const;
    int getIntAfter(int i, char c) const;
    long long getLong(int i) const;
    long long getLong(int i, int k) const;
    long long getLongAfter(int i, char c) const;
    float getFloat(int i) const;
    float getFloat(int i, int k) const;
    float getFloatAfter(int i, char c) const;

    int scanf(int i, char const* format, ...) const __attribute__((format(scanf, 3, 4)));
    int scanf(int i, int k, char const* format, ...) const __attribute__((format(scanf, 4, 5)));

    int print() const;

private:
    char const* field(int i) const; // null outside the count and for an empty slot
    int storeField(int i, char const* s, int n);

    int num;
    std::vector<std::unique_ptr<char[]>> slots; // the capacity is slots.size(); unused slots are null
};

} // namespace VYK

#endif
