#include "geo/CityFile.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/CityData.h"

#include <cctype>
#include <cstdio>

namespace VYK {

namespace {

constexpr int BYTES_PER_RECORD = 59;
constexpr float ELEV_MISSING_ABOVE = 9000;
constexpr float ELEV_WRITTEN_MISSING = 9999;
char const* const NO_WMO = "99999";

// Parses one station line into c; the number of fields read.
int parseLine(char const* line, CityData& c) {
    char prior[16] = "";
    int n = std::sscanf(line, "%20s %2s %2s %9s %15s %f %f %f %6s %d", c.name, c.st, c.cn, c.id, prior,
                        &c.lat, &c.lon, &c.elev, c.wmo, &c.num);
    if (n >= 5) {
        char const* digit = prior[0] == '*' ? prior + 1 : prior;
        c.prior = std::isdigit(static_cast<unsigned char>(*digit)) ? *digit - '0' : 9;
    }
    if (n >= 8 && c.elev > ELEV_MISSING_ABOVE)
        c.elev = Const::MISS;
    if (n >= 9 && StrLib::equal(c.wmo, NO_WMO))
        c.wmo[0] = 0;
    // A station without a number must not carry the number of the line before.
    if (n < 10)
        c.num = 0;
    return n;
}

} // namespace

CityFile::CityFile() : num(0), opened(false) {}

CityFile::CityFile(char const* name) : CityFile() { open(name, 0); }

CityFile::CityFile(char const* name, int mode) : CityFile() { open(name, mode); }

CityFile::~CityFile() { close(); }

int CityFile::open(char const* name) { return open(name, 0); }

int CityFile::open(char const* name, int mode) {
    close();
    if (!StrLib::valid(name) || (mode != 0 && mode != 1))
        return 0;
    String path(name);
    if (mode == 0 && !FileTool::exist(name))
        FileTool::addPath(Vyk::getDatabasePath(), name, path);
    // Station files are plain files: a name never starts a command or a transfer.
    if (!file.openPlain(path, mode == 0 ? "r" : "w"))
        return 0;
    long long size = FileTool::getSize(path.get());
    num = size > 0 ? static_cast<int>(size / BYTES_PER_RECORD) : 0;
    opened = true;
    return 1;
}

int CityFile::read(CityData& c) {
    if (!opened)
        return 0;
    char line[MAX_LINE + 1];
    for (;;) {
        int n = file.getLine(line, sizeof line);
        if (n <= 0)
            return 0;
        if (line[n - 1] != '\n' && !file.endFile()) {
            // The rest of an overlong line is no station of its own.
            char rest[256];
            int m;
            do
                m = file.getLine(rest, sizeof rest);
            while (m > 0 && rest[m - 1] != '\n');
        }
        if (parseLine(line, c) > 0)
            return 1;
    }
}

int CityFile::write(CityData const& c) {
    if (!opened)
        return 0;
    // The line layout has no empty field and only "above 9000" for an unknown elevation, so
    // the markers of the file stand in for what is missing and the line reads back the same.
    CityData out = c;
    if (out.elev == static_cast<float>(Const::MISS))
        out.elev = ELEV_WRITTEN_MISSING;
    if (!out.wmo[0])
        StrLib::copy(out.wmo, sizeof out.wmo, NO_WMO);
    String line;
    out.toLine(line);
    return file.printf("%s", line.get()) > 0 ? 1 : 0;
}

int CityFile::getNum() const { return num; }

bool CityFile::isOpen() const { return opened; }

int CityFile::rewind() { return opened ? file.rewind() : 0; }

int CityFile::close() {
    if (!opened)
        return 0;
    opened = false;
    num = 0;
    return file.close();
}

} // namespace VYK
