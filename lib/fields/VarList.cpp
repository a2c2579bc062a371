#include "fields/VarList.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Unit.h"
#include "core/Vyk.h"
#include "fields/GridSpec.h"
#include "fields/VarFile.h"
#include "fields/VarFileData.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace VYK {

namespace {

constexpr int M = Const::MISS;

bool isOpening(char c) { return c == '{' || c == '(' || c == '<'; }
bool isClosing(char c) { return c == '}' || c == ')' || c == '>'; }

char opening(char close) { return close == '}' ? '{' : close == ')' ? '(' : close == '>' ? '<' : '['; }

int containerKind(char open) {
    return open == '{' ? VarSpec::GROUP : open == '<' ? VarSpec::VECTOR : VarSpec::FUNCTION;
}

// A format with text put in front of it: "text,format" (just text when there is no format).
void prefixFormat(VarSpec& spec, char const* text) {
    if (!StrLib::valid(text))
        return;
    std::string f = text;
    if (spec.format[0])
        f += std::string(",") + spec.format;
    spec.setFormat(f.c_str());
}

// A format with text added at its end: "format,text". A name defined by itself brings back
// the format it already has, which is not added twice.
void appendFormat(VarSpec& spec, char const* text) {
    if (!StrLib::valid(text) || StrLib::equal(spec.format, text))
        return;
    std::string f = spec.format[0] ? std::string(spec.format) + "," + text : std::string(text);
    StrLib::copy(spec.format, sizeof spec.format, f.c_str());
}

bool hasToken(char const* format, char const* token) {
    Strings tokens(format, ',');
    for (int i = 0; i < tokens.getNum(); i++)
        if (tokens.equal(i, token))
            return true;
    return false;
}

// Units an item keeps over the units a definition brings: when the definition brings none or
// its values convert to them.
bool keepUnits(char const* mine, char const* theirs) {
    if (!StrLib::valid(mine))
        return false;
    Unit unit;
    return !StrLib::valid(theirs) || unit.valid(theirs, mine);
}

} // namespace

VarList::VarList() : count(0), capacity(START_SIZE), cursor(0), items(START_SIZE) { init(); }

VarList::~VarList() = default;

int VarList::init() {
    count = 0;
    cursor = 0;
    title[0] = 0;
    numDelim = 0;
    lastDelim = 0;
    for (auto& it : items) {
        it.layer = 0;
        it.dataIndex = -1;
        it.spec.init();
    }
    return 1;
}

int VarList::resize(int n) {
    if (n < 1)
        n = 1;
    items.resize(n);
    capacity = n;
    if (count > n)
        count = n;
    if (cursor > count)
        cursor = count;
    return 1;
}

int VarList::setFile(char const* name) { return fileName.copy(name ? name : ""); }

VarList::Item const* VarList::at(int i) const { return i >= 0 && i < count ? &items[i] : nullptr; }

VarList::Item* VarList::at(int i) { return i >= 0 && i < count ? &items[i] : nullptr; }

int VarList::add(int layer, VarSpec const& spec) {
    if (count >= capacity)
        resize(capacity + GROW_SIZE);
    Item& it = items[count++];
    it.layer = layer;
    it.dataIndex = -1;
    it.spec = spec;
    return count - 1;
}

int VarList::insert(int i, Item const& item) {
    if (count >= capacity)
        resize(capacity + GROW_SIZE);
    for (int k = count; k > i; k--)
        items[k] = items[k - 1];
    items[i] = item;
    count++;
    return 1;
}

int VarList::push(char c, char const* rest) {
    if (numDelim >= MAX_DELIM) {
        Vyk::outWarning("VarList::decode error, unexpected %c at %s\n", c, rest);
        return 0;
    }
    delims[numDelim++] = c;
    lastDelim = c;
    return 1;
}

int VarList::pop(char c, char const* rest) {
    if (numDelim == 0 || delims[numDelim - 1] != opening(c)) {
        Vyk::outWarning("VarList::decode error, unexpected %c at %s\n", c, rest);
        return 0;
    }
    numDelim--;
    lastDelim = c;
    return 1;
}

// One item from n characters of text: a parameter (kind 1) or a container opened by the
// delimiter kind. The index of the new item.
int VarList::addToken(char const* text, int n, int layer, int kind) {
    if (n > MAX_TOKEN)
        n = MAX_TOKEN;
    std::string token(text, n);
    // Function names may carry escaped characters of their own; everything else loses them.
    if (kind != '(')
        token.erase(std::remove(token.begin(), token.end(), '\\'), token.end());
    VarSpec spec;
    spec.decode(token.c_str());
    if (kind) {
        spec.type = containerKind(static_cast<char>(kind));
        if (spec.type == VarSpec::FUNCTION && isVectFunction(spec.var.abbr))
            spec.type = VarSpec::VECT_FUNCTION;
        spec.plus = 1;
    }
    return add(layer, spec);
}

// A bracket after a closing delimiter: units and format of the container; a group's members
// also get its format in front of theirs.
int VarList::applyBracket(int container, char const* text, int n) {
    if (container < 0 || container >= count)
        return 0;
    if (n > MAX_TOKEN)
        n = MAX_TOKEN;
    std::string token(text, n);
    token.erase(std::remove(token.begin(), token.end(), '\\'), token.end());
    VarSpec bracket;
    bracket.decode(token.c_str());
    VarSpec& box = items[container].spec;
    if (bracket.var.units[0])
        box.var.setUnits(bracket.var.units);
    if (!bracket.format[0])
        return 1;
    StrLib::copy(box.format, sizeof box.format, bracket.format);
    if (box.plotKind == VarSpec::NONE)
        box.plotKind = bracket.plotKind;
    if (box.type == VarSpec::GROUP)
        for (int k = container + 1; k < count; k++)
            prefixFormat(items[k].spec, bracket.format);
    return 1;
}

int VarList::decode(char const* text) {
    count = 0;
    cursor = 0;
    numDelim = 0;
    lastDelim = 0;
    if (!text)
        return 0;
    Vyk::outDebug(3, "Decode: %s\n", text);
    int n = static_cast<int>(std::strlen(text));
    int start = 0;
    int depth = 0;
    int container = -1;
    for (int i = 0; i < n; i++) {
        char c = text[i];
        if (numDelim > 0 && delims[numDelim - 1] == '[') {
            // Inside square brackets only brackets count: "temp[C,cf]" is one item.
            if (c == '[' && !push(c, text + i))
                return 0;
            if (c == ']' && !pop(c, text + i))
                return 0;
            continue;
        }
        if (c == '[' && i == start && depth == 0 && i > 0 && isClosing(text[i - 1])) {
            // A trailing bracket runs to the next comma outside brackets or to the end.
            int j = i;
            for (int open = 0; j < n && !(text[j] == ',' && open == 0); j++)
                open += text[j] == '[' ? 1 : text[j] == ']' ? -1 : 0;
            applyBracket(container, text + i, j - i);
            i = j;
            start = j + 1;
        } else if (c == '[') {
            if (!push(c, text + i))
                return 0;
        } else if (c == ']') {
            if (!pop(c, text + i))
                return 0;
        } else if (isOpening(c)) {
            if (!push(c, text + i))
                return 0;
            container = addToken(text + start, i - start, depth, c);
            depth++;
            start = i + 1;
        } else if (isClosing(c)) {
            if (!pop(c, text + i))
                return 0;
            // Two closing delimiters in a row leave an empty token: no item.
            if (i > start)
                addToken(text + start, i - start, depth, 0);
            depth--;
            start = i + 1;
        } else if (c == ',') {
            if (i > start)
                addToken(text + start, i - start, depth, 0);
            start = i + 1;
        }
    }
    // A token still inside open delimiters is dropped.
    if (numDelim == 0 && start < n)
        addToken(text + start, n - start, depth, 0);
    return 1;
}

int VarList::decode(VarFileData& data) { return decode(data.list.get()); }

int VarList::searchFile(char const* name, String& text) {
    text.clear();
    if (!fileName.valid() || !StrLib::valid(name))
        return 0;
    VarFile file;
    if (!file.open(fileName.get()))
        return 0;
    VarFileData data;
    while (file.read(data)) {
        if (StrLib::equal(data.name, name)) {
            text.copy(data.list);
            return 1;
        }
    }
    return 0;
}

int VarList::searchLabel(char const* name, String& label) {
    label.clear();
    if (!fileName.valid() || !StrLib::valid(name))
        return 0;
    VarFile file;
    if (!file.open(fileName.get()))
        return 0;
    VarFileData data;
    while (file.read(data)) {
        if (StrLib::equal(data.name, name) && data.label[0]) {
            label.copy(data.label);
            for (char* c = label.get(); c && *c; ++c)
                if (*c == '_')
                    *c = ' ';
            return 1;
        }
    }
    return 0;
}

// Replaces item i by the items of its definition; the number of items now in its place.
int VarList::expand(int i, VarList& def) {
    Item old = items[i];
    VarSpec const& was = old.spec;
    if (def.count == 1) {
        VarSpec d = def.items[0].spec;
        // An item defined by itself is final, or it would expand again in every pass.
        if (StrLib::equal(d.var.abbr, was.var.abbr))
            d.plus = 1;
        VarSpec& s = items[i].spec;
        VarSpec::update(s, d, VarSpec::UPD_ALL);
        if (keepUnits(was.var.units, d.var.units))
            s.var.setUnits(was.var.units);
        appendFormat(s, was.format);
        if (d.plotKind == VarSpec::PLOT)
            s.plotKind = was.plotKind;
        return 1;
    }
    int firstLayer = def.items[0].layer;
    char firstUnits[Variable::UNITS_SIZE] = "";
    for (int k = 0; k < def.count; k++) {
        VarSpec d = def.items[k].spec;
        if (StrLib::equal(d.var.abbr, was.var.abbr))
            d.plus = 1;
        Item it;
        it.layer = old.layer + def.items[k].layer;
        it.dataIndex = -1;
        it.spec = was;
        VarSpec::update(it.spec, d, VarSpec::UPD_ALL);
        bool deeper = def.items[k].layer > firstLayer;
        if (k == 0) {
            if (keepUnits(was.var.units, d.var.units))
                it.spec.var.setUnits(was.var.units);
            StrLib::copy(firstUnits, sizeof firstUnits, it.spec.var.units);
        } else if (deeper && firstUnits[0]) {
            Unit unit;
            if (!it.spec.var.units[0] || unit.valid(it.spec.var.units, firstUnits))
                it.spec.var.setUnits(firstUnits);
        }
        if (k == 0 || deeper)
            appendFormat(it.spec, was.format);
        if (d.plotKind == VarSpec::PLOT)
            it.spec.plotKind = was.plotKind;
        if (k == 0)
            items[i] = it;
        else
            insert(i + k, it);
    }
    return def.count;
}

int VarList::process(char const* name, VarList& list) {
    if (!name)
        return 0;
    Vyk::outDebug(5, "-----PROCESS %s ------\n", name);
    String text;
    bool ok = list.searchFile(name, text) ? list.decode(text.get()) : list.decode(name);
    if (!ok)
        return 0;
    bool expanded = true;
    for (int pass = 0; pass < MAX_PASSES && expanded; pass++) {
        Vyk::outDebug(5, "----PASS %d------\n", pass);
        expanded = false;
        for (int i = 0; i < list.count;) {
            VarSpec& spec = list.items[i].spec;
            if (spec.plus || !list.searchFile(spec.var.abbr, text)) {
                spec.plus = 1;
                i++;
                continue;
            }
            VarList def;
            if (!def.decode(text.get()) || def.count == 0) {
                spec.plus = 1;
                i++;
                continue;
            }
            // Items brought in by a definition are looked at in the next pass.
            i += list.expand(i, def);
            expanded = true;
        }
        if (Vyk::isDebug(5))
            list.print();
    }
    return 1;
}

int VarList::rewind() {
    cursor = 0;
    return 1;
}

int VarList::next() {
    if (cursor < count)
        cursor++;
    return cursor < count ? 1 : 0;
}

bool VarList::done() const { return cursor >= count; }

int VarList::get(int i, VarSpec& spec) const {
    Item const* it = at(i);
    if (!it)
        return 0;
    spec = it->spec;
    return 1;
}

int VarList::get(int i, GridSpec& spec) const {
    Item const* it = at(i);
    if (!it)
        return 0;
    spec.init();
    VarSpec const& s = it->spec;
    spec.set(M, M, s.fore.toCode(), s.level.toTypeCode(), s.level.toLevelCode(), s.var.toIndCode());
    spec.setUnits(s.var.units);
    return 1;
}

int VarList::getType(int i) const { return at(i) ? at(i)->spec.type : 0; }
int VarList::getLayer(int i) const { return at(i) ? at(i)->layer : 0; }
int VarList::getDataIndex(int i) const { return at(i) ? at(i)->dataIndex : -1; }

int VarList::setDataIndex(int i, int index) {
    Item* it = at(i);
    if (!it)
        return 0;
    it->dataIndex = index;
    return 1;
}

int VarList::setPlot(int i, int plotKind) {
    Item* it = at(i);
    if (!it)
        return 0;
    it->spec.plotKind = plotKind;
    return 1;
}

char const* VarList::getName(int i) const { return at(i) ? at(i)->spec.var.abbr : ""; }
char const* VarList::getUnits(int i) const { return at(i) ? at(i)->spec.var.units : ""; }
char const* VarList::getFormat(int i) const { return at(i) ? at(i)->spec.format : ""; }

int VarList::getString(int i, String& out) const {
    out.clear();
    Item const* it = at(i);
    if (!it)
        return 0;
    VarSpec const& s = it->spec;
    String t, l, v;
    s.fore.toString(t);
    s.level.toString(l);
    s.var.toAbbrCode(v);
    out.append(t);
    out.append(':');
    out.append(l);
    out.append(':');
    out.append(v);
    if (s.var.units[0] || s.format[0]) {
        out.append('[');
        out.append(s.var.units);
        if (s.format[0]) {
            out.append(',');
            out.append(s.format);
        }
        out.append(']');
    }
    return 1;
}

bool VarList::isParam(int i) const { return getType(i) == VarSpec::PARAM; }
bool VarList::isVect(int i) const { return getType(i) == VarSpec::VECTOR; }
bool VarList::isGroup(int i) const { return getType(i) == VarSpec::GROUP; }
bool VarList::isFunction(int i) const { return getType(i) == VarSpec::FUNCTION; }
bool VarList::isVectFunction(int i) const { return getType(i) == VarSpec::VECT_FUNCTION; }
bool VarList::isPlot(int i) const {
    return at(i) && (at(i)->spec.plotKind == VarSpec::PLOT || at(i)->spec.plotKind == VarSpec::DATA);
}
bool VarList::isData(int i) const { return at(i) && at(i)->spec.plotKind == VarSpec::DATA; }
bool VarList::isContour(int i) const { return at(i) && at(i)->spec.plotKind == VarSpec::CONTOUR; }
bool VarList::isVector(int i) const { return at(i) && at(i)->spec.plotKind == VarSpec::VECT; }
bool VarList::isMap(int i) const { return at(i) && at(i)->spec.plotKind == VarSpec::MAP; }
bool VarList::isPanel(int i) const { return at(i) && at(i)->spec.plotKind == VarSpec::PANEL; }
bool VarList::isFillContour(int i) const {
    return isContour(i) && (hasToken(at(i)->spec.format, "cf") || hasToken(at(i)->spec.format, "pl=cf"));
}

bool VarList::isVectFunction(char const* name) {
    if (!name)
        return false;
    int dash = StrLib::index(name, '-');
    std::string head = dash >= 0 ? std::string(name, dash) : std::string(name);
    return head == "grad" || head == "vdiff";
}

int VarList::get(VarSpec& spec) const { return get(cursor, spec); }
int VarList::get(GridSpec& spec) const { return get(cursor, spec); }
int VarList::getType() const { return getType(cursor); }
int VarList::getLayer() const { return getLayer(cursor); }
int VarList::getDataIndex() const { return getDataIndex(cursor); }
int VarList::setDataIndex(int index) { return setDataIndex(cursor, index); }
int VarList::setPlot(int plotKind) { return setPlot(cursor, plotKind); }
char const* VarList::getName() const { return getName(cursor); }
char const* VarList::getUnits() const { return getUnits(cursor); }
char const* VarList::getFormat() const { return getFormat(cursor); }
int VarList::getString(String& out) const { return getString(cursor, out); }
bool VarList::isParam() const { return isParam(cursor); }
bool VarList::isVect() const { return isVect(cursor); }
bool VarList::isGroup() const { return isGroup(cursor); }
bool VarList::isFunction() const { return isFunction(cursor); }
bool VarList::isVectFunction() const { return isVectFunction(cursor); }
bool VarList::isPlot() const { return isPlot(cursor); }
bool VarList::isData() const { return isData(cursor); }
bool VarList::isContour() const { return isContour(cursor); }
bool VarList::isVector() const { return isVector(cursor); }
bool VarList::isMap() const { return isMap(cursor); }
bool VarList::isPanel() const { return isPanel(cursor); }
bool VarList::isFillContour() const { return isFillContour(cursor); }

int VarList::print(int i) const {
    Item const* it = at(i);
    if (!it)
        return 0;
    String line(40);
    line.printf("Lyr: %d ", it->layer);
    Vyk::print(line.get());
    it->spec.print();
    return 1;
}

int VarList::print() const {
    String line(TITLE_SIZE + 40);
    line.printf("VarList-num: %d title: %s\n", count, title);
    Vyk::print(line.get());
    for (int i = 0; i < count; i++) {
        Item const& it = items[i];
        line.printf("[%d] Lyr: %d ", i, it.layer);
        if (it.dataIndex < 0)
            line.append("[-] ");
        else
            line.aprintf("[%d] ", it.dataIndex);
        Vyk::print(line.get());
        it.spec.print();
    }
    return 1;
}

int VarList::printDelim() const {
    String line(40);
    for (int i = 0; i < numDelim; i++) {
        line.printf("Delim[%d] = %c\n", i, delims[i]);
        Vyk::print(line.get());
    }
    return 1;
}

} // namespace VYK
