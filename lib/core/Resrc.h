#ifndef VYK_CORE_RESRC_H
#define VYK_CORE_RESRC_H

namespace VYK {

class String;

// The setting store: an ordered list of (name, value, source) entries, one per name. Writing a
// name again replaces its value and source, so precedence comes only from the order in which
// the start-up writes the sources.
class Resrc {
public:
    // Source types of an entry.
    enum Source { SRC_BASE = 1, SRC_FILE = 2, SRC_ENV = 3, SRC_CMD = 4, SRC_PROG = 5 };

    Resrc();
    ~Resrc();
    Resrc(Resrc const&) = delete;
    Resrc& operator=(Resrc const&) = delete;

    int init();
    int clear();

    int add(char const* name, char const* value, int type);
    int set(char const* name, char const* value, int type);
    int set(char const* name, char const* value);
    int set(char const* name, String const& value);
    int put(char const* name, char const* value);
    int append(char const* name, char const* text, char sep);
    int prepend(char const* name, char const* text, char sep);

    char const* get(char const* name) const;
    char const* get(char const* name, char const* def) const;
    // A setting given an empty value counts as not given: the value, or def when unset or empty.
    char const* getNonEmpty(char const* name, char const* def = nullptr) const;
    int get(char const* name, int def) const;
    float get(char const* name, float def) const;
    int getType(char const* name) const;
    bool getBool(char const* name) const;
    int scanf(char const* name, char const* format, ...) const __attribute__((format(scanf, 3, 4)));

    int rewind();
    char const* getNext();
    int getValues(String& name, String& value, int next);

    int print(char const* name) const;
    int printAll() const;

private:
    struct Entry;
    Entry* find(char const* name) const;
    Entry* first;
    Entry* cursor;
    Entry* last;
};

} // namespace VYK

#endif
