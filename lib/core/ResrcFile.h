#ifndef VYK_CORE_RESRCFILE_H
#define VYK_CORE_RESRCFILE_H

#include "core/File.h"

namespace VYK {

class Resrc;
class String;

// Reads setting files: lines of "key value" where the key is a pattern over
// "qualifier.setting" ('*' matches any text), with comments ('#'), quoted values, tags
// (DEF, UNDEF) and conditional sections (IF, ELIF, ELSE, END). Tags and the condition stack
// survive open(), so several files read through one reader share them.
class ResrcFile : public File {
public:
    static constexpr int NAME_SIZE = 30;
    static constexpr int MAX_TAGS = 10;
    static constexpr int TAG_SIZE = 20;
    static constexpr int MAX_DEPTH = 12;

    ResrcFile();
    explicit ResrcFile(Resrc& r);
    ResrcFile(Resrc& r, char const* path);

    // Resets the reader and takes the program name and qualifier from the settings "prog"
    // and "name" of r.
    int set(Resrc& r);
    int set(char const* prog, char const* name);

    // A directory gives the first of "vyk.cfg", ".vykdef" and "Vyk.res" in it ("Vyk.res" when
    // none exists); an empty path "vyk.cfg" here; any other name is opened as it stands.
    int open(char const* path);
    int setTag(char const* tag);
    bool hasTag(char const* tag) const;

    // The next active setting line; 1 with its key (lower case, one trailing ':' removed)
    // and value, -1 at the end of the file.
    int get(String& key, String& value);
    // The next pair whose key is valid, the key replaced by its short name.
    int getValid(String& key, String& value);

    // Whether the key pattern of a setting line applies to a setting name.
    bool compare(char const* name, char const* pattern) const;
    bool valid(char const* key) const;
    static int parseName(char const* key, String& out);

    // Stores every valid pair of the file at path in r (as set by the program); 0 when the
    // file does not open.
    int readFile(Resrc& r, char const* path);

    bool isOpen() const;
    int close();

private:
    int reset();
    bool keyword(char const* word, char const* tag, bool hasTag);
    int undefTag(char const* tag);
    bool definedTag(char const* tag) const;
    void updateActive();
    bool target(char const* setting, std::string& out) const;

    char progName[NAME_SIZE];
    char qualName[NAME_SIZE];
    char tags[MAX_TAGS][TAG_SIZE];
    int numTags;
    unsigned char stack[MAX_DEPTH];
    int depth;
    int overflow; // levels opened beyond MAX_DEPTH; they are never active
    bool active;
    bool openFlag;
};

} // namespace VYK

#endif
