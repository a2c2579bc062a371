#ifndef VYK_FIELDS_VARLIST_H
#define VYK_FIELDS_VARLIST_H

#include "core/String.h"
#include "fields/VarSpec.h"

#include <vector>

namespace VYK {

class GridSpec;
class VarFileData;

// A variable list as a user writes it, "temp[C,cf],hght,wind<uwnd,vwnd>[kt,barb]", parsed into
// a flat array of items with their nesting layer: braces group items, angle brackets make a
// vector of components and parentheses pass items to a function; a bracket right after a
// closing delimiter gives the container its units and format. Names are expanded through a
// variable-list file (process()). Components and arguments are the following items one layer
// deeper than their container.
class VarList {
public:
    struct Item {
        int layer;
        int dataIndex; // -1 until the caller sets it
        VarSpec spec;
    };
    static constexpr int START_SIZE = 40;
    static constexpr int GROW_SIZE = 10;
    static constexpr int MAX_DELIM = 11; // open delimiters a list may nest
    static constexpr int TITLE_SIZE = 80;
    static constexpr int MAX_TOKEN = 299;
    static constexpr int MAX_PASSES = 10;

    int count;
    int capacity;
    int cursor;
    char title[TITLE_SIZE];
    String fileName;

    VarList();
    ~VarList();
    VarList(VarList const&) = delete;
    VarList& operator=(VarList const&) = delete;

    int init();
    int resize(int n); // keeps the first items
    int setFile(char const* name);

    // 1 on success; 0 for a null text, a closing delimiter that does not match or nesting
    // deeper than MAX_DELIM.
    int decode(char const* text);
    int decode(VarFileData& data);
    // Fills list from a name or list text, expanding names through the list's file.
    static int process(char const* name, VarList& list);
    int searchFile(char const* name, String& text);
    // The label of a name's definition in the list's file, underscores as blanks; 0 without one.
    int searchLabel(char const* name, String& label);

    int rewind();
    int next(); // 0 at the end
    bool done() const;

    // By item index (false, 0 or an empty text outside 0..count-1).
    int get(int i, VarSpec& spec) const;
    int get(int i, GridSpec& spec) const;
    int getType(int i) const;
    int getLayer(int i) const;
    int getDataIndex(int i) const;
    int setDataIndex(int i, int index);
    int setPlot(int i, int plotKind);
    char const* getName(int i) const;
    char const* getUnits(int i) const;
    char const* getFormat(int i) const;
    int getString(int i, String& out) const; // time:level:variable[units,format]
    bool isParam(int i) const;
    bool isVect(int i) const;
    bool isGroup(int i) const;
    bool isFunction(int i) const;
    bool isVectFunction(int i) const;
    bool isPlot(int i) const;
    bool isData(int i) const;
    bool isContour(int i) const;
    bool isVector(int i) const;
    bool isMap(int i) const;
    bool isPanel(int i) const;
    bool isFillContour(int i) const;
    static bool isVectFunction(char const* name); // "grad-..." and "vdiff-..."

    // The same at the cursor.
    int get(VarSpec& spec) const;
    int get(GridSpec& spec) const;
    int getType() const;
    int getLayer() const;
    int getDataIndex() const;
    int setDataIndex(int index);
    int setPlot(int plotKind);
    char const* getName() const;
    char const* getUnits() const;
    char const* getFormat() const;
    int getString(String& out) const;
    bool isParam() const;
    bool isVect() const;
    bool isGroup() const;
    bool isFunction() const;
    bool isVectFunction() const;
    bool isPlot() const;
    bool isData() const;
    bool isContour() const;
    bool isVector() const;
    bool isMap() const;
    bool isPanel() const;
    bool isFillContour() const;

    int print() const;
    int print(int i) const;
    int printDelim() const;

private:
    Item const* at(int i) const;
    Item* at(int i);
    int add(int layer, VarSpec const& spec);
    int insert(int i, Item const& item);
    int addToken(char const* text, int n, int layer, int kind);
    int applyBracket(int container, char const* text, int n);
    int push(char c, char const* rest);
    int pop(char c, char const* rest);
    int expand(int i, VarList& def);

    std::vector<Item> items;
    char delims[MAX_DELIM];
    int numDelim;
    char lastDelim;
};

} // namespace VYK

#endif
