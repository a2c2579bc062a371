#ifndef VYK_SURFACE_SCANP_H
#define VYK_SURFACE_SCANP_H

#include <cstdarg>

namespace VYK {

class ScanPattern;

// Walks through one coded report group by group. The caller points the scanner at a report,
// offers a pattern for the group that may stand at the current position, reads how many of the
// pattern's directives matched and how many characters they covered (`advance`), and steps past
// the group with inc() when it accepts it. A failed attempt never moves the position.
//
// Pattern language: a blank matches a run of one or more blanks (space, tab, line feed, carriage
// return); any other character except '%' matches itself; '%' starts a directive:
//   % [*] [<] [width] [!missing!] conversion
// '*' matches without storing, '<' makes the width a maximum (widths are exact otherwise; with
// no width the field runs up to 999 characters), and a missing text stands for an absent value.
// Conversions: d D n (int*), f F (float*), s S c A N w W [class] (alternatives) (char*).
// No field longer than FIELD_SIZE - 1 characters is ever stored: a directive that would need
// more is refused, so a destination of FIELD_SIZE bytes is always enough.
class Scanp {
public:
    static constexpr int FIELD_SIZE = 81;

    char const* text; // the report; not owned, must stay valid while scanning
    int length;       // length of text when it was set
    int position;     // index into text at which the next scan starts (read with getOffset())
    int advance;      // characters covered by the last scan, or the distance found by search()
    int assigned;     // values stored by the last scan
    int matched;      // directives matched by the last scan
    bool complete;    // the last scan reached the end of its pattern

    Scanp();
    explicit Scanp(char const* text);

    // Clears the results of the last scan; the text and the position stay. Inline: every
    // scan starts with it.
    int init() {
        advance = 0;
        assigned = 0;
        matched = 0;
        complete = false;
        return 1;
    }
    // Points the scanner at a report (null counts as an empty text) and rewinds to its start.
    int set(char const* text);
    // The same for a text whose length the caller knows: the terminator stands at text[length].
    int set(char const* text, int length);

    // Matches the pattern at the current position and stores through the pointer arguments,
    // one per storing directive. Returns the number of directives matched, or -1 for an empty
    // pattern or a position outside the text. Never moves the position.
    int scan(char const* pattern, ...);
    int vscan(char const* pattern, va_list args);
    // The same with a pattern read beforehand, for callers that keep their patterns in that form:
    // a pattern that only has to fit (a storing directive in it stores nothing), or with the
    // destinations as a va_list or an array (scanFields).
    int scan(ScanPattern const& pattern);
    int vscan(ScanPattern const& pattern, va_list args);
    // The same with the destinations in an array: one pointer a storing directive, of the
    // type its conversion stores (int*, float* or char*, as for scan).
    int scanFields(ScanPattern const& pattern, void* const* fields);
    // The prepared form of a pattern text, the one scan(char const*, ...) walks; kept per
    // thread, valid until the next call with another text.
    static ScanPattern const& prepare(char const* pattern);

    // Inline, as init(): the decoders step and look at the position at every group.
    int inc() { // steps past what the last scan covered
        position += advance;
        return 1;
    }
    int inc(int n) { // steps n characters
        position += n;
        return 1;
    }
    int offset(int n);
    int getOffset() const { return position; }
    char const* string() const; // the text at the current position (never null)
    char getChar(int i) const;  // character at position + i; 0 outside the text

    // Finds s at or after the position; on success `advance` is the distance to it, so that
    // inc() moves there. Returns 0 and leaves `advance` alone when s is absent.
    int search(char const* s);

    int print() const;

private:
    // The scan itself, for each kind of destinations (see Scanp.cpp), with or without the
    // traces of every element.
    template <class Out> int walk(ScanPattern const& pattern, Out& out);
    template <bool TRACE, class Out> int run(ScanPattern const& pattern, Out& out);
};

} // namespace VYK

#endif
