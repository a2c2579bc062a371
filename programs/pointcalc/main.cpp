// pointcalc: combines raw point-data files station by station (sum, difference, maximum,
// minimum of two files, a constant added to one file, or the sum, extremes or average of a
// list of files) and writes the result as a raw point-data file.
#include "../CommandItems.h"
#include "core/Const.h"
#include "core/FileTool.h"
#include "core/Startup.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/DataMath.h"
#include "fields/RawFile.h"
#include "fields/VarSpec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

using VYK::Data;
using VYK::DataMath;
using VYK::StrLib;
using VYK::Vyk;

namespace {

constexpr float FMISS = static_cast<float>(VYK::Const::MISS);
constexpr int NOT_APPLIED = -1; // the items do not have the form
constexpr int BAD_COMMAND = 2;  // no form fits, an unknown operation or a constant that is no number
constexpr int UNREADABLE = 6;
constexpr int NOT_WRITTEN = 7;

// The command's items, one per command-line word.
struct Items : VYK::CommandItems {
    using CommandItems::CommandItems;
    bool isFile(int i) const { return std::strstr(at(i), ".raw") || is(i, "-"); }
    bool isConstant(int i) const { return at(i)[0] == '#'; }
};

// The value every missing input value becomes, from a "miss=V" word of the parameters.
float missReplacement() {
    VYK::String param(Vyk::resrc.get("parameter", ""));
    for (char* p = param.get(); *p; p++)
        if (*p == ',')
            *p = '\n';
    VYK::Strings words(param.get(), '\n');
    float miss = FMISS;
    for (int i = 0; i < words.getNum(); i++) {
        char const* w = words.getString(i);
        if (StrLib::equal(w, "miss", 4) && StrLib::length(w) > 5)
            miss = static_cast<float>(std::atof(w + 5));
    }
    return miss;
}

std::string rawPath(char const* item) {
    VYK::String path;
    VYK::FileTool::addOutPath(Vyk::resrc.get("raw_path"), item, path);
    return path.get();
}

// An input that cannot be opened or is no raw point-data file gives no output at all.
bool readSet(char const* item, Data& d) {
    std::string path = rawPath(item);
    bool stdio = VYK::FileTool::isStdio(path.c_str());
    VYK::RawFile file;
    if ((!stdio && VYK::RawFile::checkType(path.c_str()) != 1) || !file.read(path.c_str(), d)) {
        Vyk::outError("Unable to read: %s\n", item);
        return false;
    }
    float miss = missReplacement();
    if (miss != FMISS)
        DataMath::replace(d, FMISS, miss);
    return true;
}

bool number(char const* text, float& v) {
    char* end = nullptr;
    double d = std::strtod(text, &end);
    if (!text[0] || end == text || *end)
        return false;
    v = static_cast<float>(d);
    return true;
}

// The items after the output name: a variable specification ("vs=...") or a description,
// then a date text.
void label(Data& d, Items const& items, int at) {
    if (at < items.num()) {
        char const* text = items.at(at);
        if (StrLib::equal(text, "vs=", 3)) {
            VYK::VarSpec spec;
            spec.decode(text + 3);
            d.setVarSpec(0, spec);
        } else {
            d.setInfo(text);
            d.setInfo(0, text);
        }
    }
    if (at + 1 < items.num())
        d.setDatim(items.at(at + 1));
}

// Writes beside the target and renames, so a failed write leaves no half-written file.
int writeSet(char const* item, Data& d) {
    std::string path = rawPath(item);
    bool stdio = VYK::FileTool::isStdio(path.c_str());
    std::string part = stdio ? path : path + ".part";
    VYK::RawFile file;
    char const* format = Vyk::resrc.get("format");
    if (format && format[0])
        file.setFormat(format);
    bool ok = file.write(part.c_str(), d) && file.close();
    if (ok && !stdio)
        ok = std::rename(part.c_str(), path.c_str()) == 0;
    if (!ok) {
        if (!stdio)
            unlink(part.c_str());
        Vyk::outError("Unable to write: %s\n", item);
        return NOT_WRITTEN;
    }
    return 0;
}

int unknown(char const* op) {
    Vyk::outError("Unknown operation: %s\n", op);
    return BAD_COMMAND;
}

// F1 OP F2 = OUT [INFO [DATIM]]
int twoFiles(Items const& items) {
    if (!items.isFile(0) || !items.isFile(2) || !items.is(3, "="))
        return NOT_APPLIED;
    char const* op = items.at(1);
    Vyk::outMessage(8, "Pointcalc %s: %s %s = %s\n", op, items.at(0), items.at(2), items.at(4));
    using Combine = int (*)(Data&, Data const&, Data const&);
    struct Row {
        char const* op;
        Combine apply;
    } const rows[] = {
        {"add", DataMath::add}, {"sub", DataMath::diff}, {"max", DataMath::max}, {"min", DataMath::min}};
    Combine apply = nullptr;
    for (Row const& r : rows)
        if (StrLib::equal(op, r.op))
            apply = r.apply;
    if (!apply)
        return unknown(op);
    Data a, b, out;
    if (!readSet(items.at(0), a) || !readSet(items.at(2), b))
        return UNREADABLE;
    apply(out, a, b);
    label(out, items, 5);
    return writeSet(items.at(4), out);
}

// F1 OP #C = OUT and #C OP F2 = OUT: a constant added to or taken from every station.
int constant(Items const& items) {
    bool after = items.isFile(0) && items.isConstant(2);
    bool before = items.isConstant(0) && items.isFile(2);
    if ((!after && !before) || !items.is(3, "="))
        return NOT_APPLIED;
    char const* op = items.at(1);
    Vyk::outMessage(8, "Pointcalc %s: %s %s = %s\n", op, items.at(0), items.at(2), items.at(4));
    bool add = StrLib::equal(op, "add"), sub = StrLib::equal(op, "sub");
    if (!add && !sub)
        return unknown(op);
    char const* file = items.at(after ? 0 : 2);
    char const* text = items.at(after ? 2 : 0) + 1;
    float c = 0;
    if (!number(text, c)) {
        Vyk::outError("Not a number: %s\n", text);
        return BAD_COMMAND;
    }
    Data d;
    if (!readSet(file, d))
        return UNREADABLE;
    if (add) {
        DataMath::offset(d, c);
    } else if (after) {
        DataMath::offset(d, -c);
    } else {
        // #C sub F2 reads as C - F2.
        DataMath::scale(d, -1);
        DataMath::offset(d, c);
    }
    label(d, items, 5);
    return writeSet(items.at(4), d);
}

// OP F1 F2 ... = OUT [INFO [DATIM]]
int fileList(Items const& items) {
    int eq = items.find("=", 2);
    if (!items.isFile(1) || eq < 0)
        return NOT_APPLIED;
    char const* op = items.at(0);
    bool avg = StrLib::equal(op, "avg");
    int (*merge)(Data&, Data const&) = nullptr;
    if (StrLib::equal(op, "add") || StrLib::equal(op, "sum") || avg)
        merge = DataMath::add;
    else if (StrLib::equal(op, "max"))
        merge = DataMath::max;
    else if (StrLib::equal(op, "min"))
        merge = DataMath::min;
    else
        return NOT_APPLIED;
    Vyk::outMessage(8, "Pointcalc %s: %s ... = %s\n", op, items.at(1), items.at(eq + 1));
    Data out;
    for (int i = 1; i < eq; i++) {
        Data d;
        if (!readSet(items.at(i), d))
            return UNREADABLE;
        merge(out, d);
    }
    if (avg) {
        Data sum(out);
        DataMath::average(out, sum);
    }
    label(out, items, eq + 2);
    return writeSet(items.at(eq + 1), out);
}

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("pointcalc", argc, argv);
    Items items(Vyk::resrc.get("command"));
    for (auto form : {twoFiles, constant, fileList}) {
        int status = form(items);
        if (status != NOT_APPLIED)
            return status;
    }
    Vyk::outError("Unknown command\n");
    Vyk::outError("pointcalc {file} add|sub|max|min {file|#value} = {file}\n");
    Vyk::outError("pointcalc add|sum|max|min|avg {file...} = {file}\n");
    return BAD_COMMAND;
}
