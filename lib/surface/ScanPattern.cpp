#include "surface/ScanPattern.h"

#include "surface/Scanp.h"

#include <cstring>

namespace VYK {

namespace {

using Element = ScanPattern::Element;
using CharClass = ScanPattern::CharClass;

static_assert(sizeof(Element) <= 32, "an element of a read pattern grew");

// Width digits are clamped while they are read so that a garbled pattern cannot overflow.
constexpr int WIDTH_CAP = 100000;
constexpr int FIELD_MAX = Scanp::FIELD_SIZE - 1;

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

void add(CharClass& cls, unsigned char c) { cls.bits[c >> 3] |= static_cast<unsigned char>(1u << (c & 7)); }

void addRange(CharClass& cls, char from, char to) {
    for (char c = from; c <= to; ++c)
        add(cls, static_cast<unsigned char>(c));
}

// The members of a class: "/A" letters, "/N" digits (and N), "//" a slash, any other
// character itself; a slash before anything else admits both characters.
CharClass readClass(char const* s, int n) {
    CharClass cls;
    int k = 0;
    if (n > 0 && s[0] == '^') {
        cls.negate = true;
        k = 1;
    }
    for (; k < n; ++k) {
        char c = s[k];
        if (c != '/' || k + 1 >= n) {
            add(cls, static_cast<unsigned char>(c));
            continue;
        }
        char next = s[++k];
        if (next == 'A') {
            addRange(cls, 'A', 'Z');
            addRange(cls, 'a', 'z');
        } else if (next == 'N') {
            addRange(cls, '0', '9');
            add(cls, 'N');
        } else if (next == '/') {
            add(cls, '/');
        } else {
            add(cls, '/');
            add(cls, static_cast<unsigned char>(next));
        }
    }
    return cls;
}

enum class Parse { OK, LITERAL, BAD };

// Reads the directive after a '%'; `p` is left after it (or, for LITERAL, at the character
// that is to be taken as the next pattern element). A group's body is left in body/bodyLen.
Parse parseDirective(char const* base, char const*& p, Element& d, char const*& body, int& bodyLen) {
    if (*p == '*') {
        d.store = false;
        ++p;
    }
    bool less = false;
    if (*p == '<') {
        less = true;
        ++p;
    }
    bool digits = false;
    int width = 0;
    while (isDigit(*p)) {
        digits = true;
        width = width * 10 + (*p - '0');
        if (width > WIDTH_CAP)
            width = WIDTH_CAP;
        ++p;
    }
    if (*p == '!') {
        char const* end = std::strchr(p + 1, '!');
        if (!end)
            return Parse::BAD;
        int missLen = static_cast<int>(end - (p + 1));
        if (missLen > FIELD_MAX)
            return Parse::BAD;
        d.hasMiss = true;
        d.missAt = static_cast<int>(p + 1 - base);
        d.missLen = static_cast<unsigned char>(missLen);
        p = end + 1;
    }
    d.conv = *p;
    switch (d.conv) {
    case 'd':
    case 'D':
    case 'f':
    case 'F':
    case 's':
    case 'S':
    case 'c':
    case 'A':
    case 'N':
    case 'w':
    case 'W':
    case 'n':
        ++p;
        break;
    case '[':
    case '(': {
        char const* end = std::strchr(p + 1, d.conv == '[' ? ']' : ')');
        if (!end)
            return Parse::BAD;
        body = p + 1;
        bodyLen = static_cast<int>(end - body);
        p = end + 1;
        break;
    }
    default:
        return Parse::LITERAL;
    }
    if (digits) {
        d.width = width;
        d.exact = !less;
    } else if (d.conv == 'c') {
        d.width = 1;
        d.exact = true;
    } else {
        d.optional = less;
    }
    // Whatever a string directive stores must fit a field buffer.
    bool stored = !(d.conv == 'd' || d.conv == 'D' || d.conv == 'f' || d.conv == 'F' || d.conv == 'n');
    if (stored && d.exact && d.width > FIELD_MAX)
        return Parse::BAD;
    // No word of a shorter choice can be too long.
    if (d.conv == '(' && bodyLen > FIELD_MAX) {
        int run = 0; // the alternative so far
        for (int k = 0; k < bodyLen; ++k) {
            run = body[k] == '|' ? 0 : run + 1;
            if (run > FIELD_MAX)
                return Parse::BAD;
        }
    }
    return Parse::OK;
}

// The step that runs an element.
ScanPattern::Op compiled(Element const& e, int index) {
    ScanPattern::Op op;
    op.element = index;
    op.store = e.kind == Element::FIELD && e.store;
    switch (e.kind) {
    case Element::BLANK:
        op.code = ScanPattern::Op::BLANK;
        break;
    case Element::LITERAL:
        op.code = ScanPattern::Op::LITERAL;
        op.literal = e.literal;
        break;
    case Element::BAD:
        op.code = ScanPattern::Op::FAIL;
        break;
    case Element::FIELD:
        op.code = ScanPattern::Op::FIELD;
        if ((e.conv == 'd' || e.conv == 'f') && e.width >= 1 && (!e.exact || e.width <= 9)) {
            op.code = e.conv == 'd' ? ScanPattern::Op::WHOLE : ScanPattern::Op::REAL;
            op.exact = e.exact;
            op.width = e.width;
        } else if (e.conv == '(') {
            op.code = ScanPattern::Op::CHOICE;
        } else if (e.conv == 's') {
            op.code = ScanPattern::Op::TEXT;
        } else if (e.conv == '[') {
            op.code = ScanPattern::Op::CLASS;
        }
        break;
    }
    return op;
}

} // namespace

// A choice whose words are single characters, up to the first empty one, runs as a test of
// the set of those characters (the words after an empty one are never reached).
void ScanPattern::characters(Element const& e, Op& op) {
    CharClass set;
    for (int k = e.firstChoice; k < e.firstChoice + e.numChoices; ++k) {
        if (choices_[k].len > 1)
            return;
        if (choices_[k].len == 0) {
            op.exact = true;
            break;
        }
        add(set, static_cast<unsigned char>(choices_[k].text[0]));
    }
    op.code = Op::CHARS;
    op.cls = static_cast<int>(classes_.size());
    classes_.push_back(set);
}

void ScanPattern::chain(Element const& e, Op& op) {
    if (e.numChoices < 2 || e.numChoices >= NO_CHOICE)
        return;
    for (int k = e.firstChoice; k < e.firstChoice + e.numChoices; ++k)
        if (choices_[k].len == 0)
            return; // fits anywhere: every character would have to lead to it
    op.cls = static_cast<int>(chains_.size());
    chains_.resize(chains_.size() + 256, NO_CHOICE);
    unsigned char* first = chains_.data() + op.cls;
    // From the last alternative back, so that each character's chain is left in order.
    for (int k = e.numChoices - 1; k >= 0; --k) {
        Choice& alt = choices_[e.firstChoice + k];
        unsigned char c = static_cast<unsigned char>(alt.text[0]);
        alt.next = first[c];
        first[c] = static_cast<unsigned char>(k);
    }
}

ScanPattern::ScanPattern() { init(); }

ScanPattern::ScanPattern(char const* pattern) { set(pattern); }

int ScanPattern::init() {
    text_.clear();
    elements_.clear();
    ops_.assign(1, Op());
    choices_.clear();
    classes_.clear();
    chains_.clear();
    return 1;
}

int ScanPattern::set(char const* pattern) {
    init();
    text_ = pattern ? pattern : "";
    char const* p = text_.c_str();
    while (*p) {
        Element e;
        char const* at = p;
        if (*p != '%') {
            e.kind = *p == ' ' ? Element::BLANK : Element::LITERAL;
            e.literal = *p;
            e.restAt = static_cast<int>(++p - text_.c_str());
            elements_.push_back(e);
            continue;
        }
        ++p;
        char const* body = nullptr;
        int bodyLen = 0;
        Parse parsed = parseDirective(text_.c_str(), p, e, body, bodyLen);
        if (parsed == Parse::BAD) {
            // Nothing after it is ever reached.
            e.kind = Element::BAD;
            e.restAt = static_cast<int>(at - text_.c_str());
            elements_.push_back(e);
            break;
        }
        // An unknown conversion drops its prefix; the character is the next element.
        if (parsed == Parse::LITERAL)
            continue;
        e.kind = Element::FIELD;
        e.restAt = static_cast<int>(p - text_.c_str());
        if (e.conv == '[') {
            e.cls = static_cast<int>(classes_.size());
            classes_.push_back(readClass(body, bodyLen));
        }
        if (e.conv == '(') {
            // Every '|' starts one more alternative, an empty one included ("(M|)").
            e.firstChoice = static_cast<int>(choices_.size());
            char const* end = body + bodyLen;
            for (char const* a = body;;) {
                char const* bar = static_cast<char const*>(std::memchr(a, '|', end - a));
                char const* stop = bar ? bar : end;
                Choice alt{a, static_cast<int>(stop - a), NO_CHOICE, 0, 0};
                if (alt.len <= 8) {
                    unsigned char bytes[8] = {};
                    std::memcpy(bytes, a, alt.len);
                    std::memcpy(&alt.word, bytes, 8);
                    std::memset(bytes, 0xFF, alt.len);
                    std::memcpy(&alt.mask, bytes, 8);
                }
                choices_.push_back(alt);
                if (!bar)
                    break;
                a = bar + 1;
            }
            e.numChoices = static_cast<int>(choices_.size()) - e.firstChoice;
            // The first characters of the alternatives, so that a group that none of them
            // can begin is refused at once; an empty alternative fits anywhere.
            CharClass first;
            bool empty = false;
            for (int k = e.firstChoice; k < e.firstChoice + e.numChoices; ++k) {
                if (choices_[k].len == 0)
                    empty = true;
                else
                    add(first, static_cast<unsigned char>(choices_[k].text[0]));
            }
            if (!empty) {
                e.cls = static_cast<int>(classes_.size());
                classes_.push_back(first);
            }
        }
        elements_.push_back(e);
    }
    ops_.clear();
    for (size_t k = 0; k < elements_.size(); ++k) {
        Op op = compiled(elements_[k], static_cast<int>(k));
        if (op.code == Op::CHOICE)
            characters(elements_[k], op);
        if (op.code == Op::CHOICE)
            chain(elements_[k], op);
        ops_.push_back(op);
    }
    ops_.push_back(Op());
    return 1;
}

} // namespace VYK
