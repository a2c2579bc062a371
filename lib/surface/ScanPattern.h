#ifndef VYK_SURFACE_SCANPATTERN_H
#define VYK_SURFACE_SCANPATTERN_H

#include <cstdint>
#include <string>
#include <vector>

namespace VYK {

// A Scanp pattern read once into its elements. A decoder offers the same table patterns to
// the scanner for every group of every report; reading the pattern text anew each time was
// most of the scanner's cost, so the scanner walks this ready list instead (see Scanp.h for
// the pattern language). The pattern text is copied and the elements point into the copy,
// which is why a ScanPattern is never copied.
class alignas(64) ScanPattern {
public:
    static constexpr int NO_WIDTH = 999;

    // Members of a character class, one bit a character code.
    struct CharClass {
        unsigned char bits[32] = {};
        bool negate = false;

        bool admits(char c) const {
            unsigned char u = static_cast<unsigned char>(c);
            return ((bits[u >> 3] >> (u & 7)) & 1) != negate;
        }
    };

    // One alternative of a "(A|B)" group. One of up to eight characters is also kept as those
    // characters in the order they stand in memory (`word`, its other bytes 0) and a mask of
    // their bytes, so that a scan compares it with eight characters of the text at once.
    struct Choice {
        char const* text;
        int len;
        int next; // the group's next alternative with the same first character, or NO_CHOICE
        uint64_t word;
        uint64_t mask;
    };
    static constexpr int NO_CHOICE = 255;

    // Kept small (32 bytes): the patterns of a decoder's tables, walked for every group,
    // should stay within the processor's first cache. Texts are offsets into text().
    struct Element {
        // BLANK matches a run of blanks, LITERAL one character, FIELD is a directive; BAD is a
        // directive that cannot be read (an unclosed class, group or missing text, a field too
        // big for the field buffer) and ends the scan where it stands.
        enum Kind : char { BLANK, LITERAL, FIELD, BAD };
        Kind kind = LITERAL;
        char literal = 0;
        char conv = 0;         // the conversion character of a FIELD
        bool store = true;     // no '*'
        bool optional = false; // '<' without a width on an alternative group
        bool exact = false;    // a width without '<'
        bool hasMiss = false;
        unsigned char missLen = 0; // length of the missing text (never above a field)
        int width = NO_WIDTH;
        int firstChoice = 0; // alternatives of a '(' group: choices()[firstChoice ...]
        int numChoices = 0;
        // classes()[cls]: the members of a '[' class, or the characters that the alternatives
        // of a '(' group begin with (-1 when one of them is empty and so fits anywhere).
        int cls = -1;
        int missAt = 0; // the missing text, not terminated
        int restAt = 0; // the pattern after the element (traces, `complete`)
    };

    // The form a scan runs: one step an element, in order, ended by END. The elements that
    // most groups of a report meet have kinds of their own, decided once here, so that a scan
    // runs them without asking the element what it is: a blank, a literal, an unreadable
    // directive (FAIL), a number that may be read as plain digits (WHOLE for d, REAL for f;
    // what is not plain digits there is read as any FIELD), a word choice, a choice of single
    // characters (CHARS), a text up to white space (TEXT, s) and a run of a class's
    // characters (CLASS). Every other directive is a FIELD.
    struct Op {
        enum Code : unsigned char {
            END,
            BLANK,
            LITERAL,
            FAIL,
            WHOLE,
            REAL,
            CHOICE,
            CHARS,
            TEXT,
            CLASS,
            FIELD
        };
        Code code = END;
        char literal = 0;
        // WHOLE and REAL: `width` figures, else at most `width`; CHARS: an empty word follows
        // the characters
        bool exact = false;
        bool store = false; // every code from WHOLE on: takes a destination
        int width = 0;
        int element = 0; // elements()[element]
        // CHARS: classes()[cls] holds the characters; CHOICE: chains()[cls + c] is the first
        // alternative (counted in the group) that begins with character c, and cls is -1 for
        // a choice without that table
        int cls = -1;
    };

    ScanPattern();
    explicit ScanPattern(char const* pattern);
    ScanPattern(ScanPattern const&) = delete;
    ScanPattern& operator=(ScanPattern const&) = delete;

    int init();                   // the empty pattern
    int set(char const* pattern); // reads the pattern (null: empty)

    char const* text() const { return text_.c_str(); }
    std::vector<Element> const& elements() const { return elements_; }
    Choice const* choices() const { return choices_.data(); }
    CharClass const* classes() const { return classes_.data(); }
    Op const* ops() const { return ops_.data(); }
    // For the choices of more than one alternative and none empty, the first alternative that
    // begins with each character (NO_CHOICE for none), 256 entries a choice: a scan tries only
    // those, without running through the others. Their `next` links the rest.
    unsigned char const* chains() const { return chains_.data(); }
    // No text at all: a scan of it is refused.
    bool empty() const { return text_.empty(); }

private:
    void characters(Element const& e, Op& op);
    void chain(Element const& e, Op& op);

    // What every scan reads first, the elements' bounds and the text, share the object's
    // first cache line (hence the alignment).
    std::vector<Element> elements_;
    std::vector<Op> ops_;
    std::string text_;
    std::vector<Choice> choices_;
    std::vector<CharClass> classes_;
    std::vector<unsigned char> chains_;
};

} // namespace VYK

#endif
