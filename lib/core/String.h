#ifndef VYK_CORE_STRING_H
#define VYK_CORE_STRING_H

#include <memory>

namespace VYK {

// The library's own growable text. It grows only to the exact size needed (never doubling
// unless resize() is called), and printf() never grows it: output is cut at the capacity.
class String {
public:
    String();                 // empty, capacity 80
    explicit String(int n);   // empty, capacity n
    String(char const* text); // exact copy, capacity length+1
    String(String const& other);
    String& operator=(String const& other);
    ~String();

    int init(); // empties the text

    char* get();
    char const* get() const;
    char* get(int i); // pointer to character i (index rule of getChar)
    char getChar(int i) const;

    int length() const;
    int maxLength() const;
    bool valid() const;
    bool isAlphaNum() const;

    int clear();
    int reset();
    int rewind();
    int resize(int n);
    int resize();

    int copy(char const* text);
    int set(char const* text);
    int set(String const& other);
    int copy(String const& other);
    int copy(char const* text, int n);

    int append(char const* text);
    int append(String const& other);
    int append(char const* text, int n);
    int append(char c);

    // Both return the length the complete output would have had; the arguments must not point
    // into this String's own text.
    int printf(char const* format, ...) __attribute__((format(printf, 2, 3)));
    int aprintf(char const* format, ...) __attribute__((format(printf, 2, 3)));

    int trunc(int n);
    int chop();
    int trimWS();
    int stripWS();
    int upCase();
    int lowCase();
    int replace(char a, char b);

    int index(char c) const;
    int occurs(char c) const;
    bool contains(char const* text) const;

    bool equal(char const* text) const;
    bool iequal(char const* text) const;
    bool equal(char const* text, int n) const;
    bool iequal(char const* text, int n) const;

    int scanf(char const* format, ...) const __attribute__((format(scanf, 2, 3)));
    int scanp(char const* format, ...); // "%Ns" into char arrays, "%Nf" into floats, from the scan position

    int print() const;

private:
    int store(char const* src, int n);
    int reallocate(int n);

    int len;
    int cap;
    std::unique_ptr<char[]> text;
    int scanOff; // an offset, not a pointer, so that it survives the array moving
};

} // namespace VYK

#endif
