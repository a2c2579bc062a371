// obslist: lists surface observations as text, either the coded reports of bulletin files or
// the decoded records of surface data files as columns of chosen variables, for the stations
// of the station list.
#include "core/Const.h"
#include "core/Date.h"
#include "core/Filename.h"
#include "core/Startup.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/CityData.h"
#include "geo/CityHash.h"
#include "geo/Domain.h"
#include "geo/DomainTool.h"
#include "surface/SfcData.h"
#include "surface/SfcDataTool.h"
#include "surface/SfcFile.h"
#include "surface/SfcWmoData.h"
#include "surface/SfcWmoFile.h"

#include <cstdio>
#include <cstring>

using VYK::String;
using VYK::StrLib;
using VYK::Vyk;

namespace {

constexpr float MISSF = static_cast<float>(VYK::Const::MISS);

class Lister {
public:
    Lister() {
        VYK::Strings params(Vyk::resrc.get("parameter", ""), ',');
        for (int i = 0; i < params.getNum(); ++i) {
            if (StrLib::iequal(params.getString(i), "cvt"))
                decoded = true;
            else if (StrLib::iequal(params.getString(i), "prdash"))
                missing = "  -    ";
            else if (params.getString(i)[0])
                Vyk::outWarning("Unknown parameter word: %s (ignored)\n", params.getString(i));
        }
        VYK::Domain globe;
        VYK::DomainTool::decode(globe, "globe");
        cityFile = Vyk::resrc.get("city_file", "sao.cty");
        // Without its station list every listing would be empty, which is no listing at all.
        if (!cities.setup(cityFile, globe, Vyk::resrc.get("stat_prior", 7)) &&
            !StrLib::iequal(cityFile, "none")) {
            Vyk::outError("Unable to open station file: %s\n", cityFile);
            failed = true;
        }

        files.setNameConv(Vyk::resrc.get("in_file", decoded ? "sfc_cvt" : "sfc_dat"));
        if (char const* hour = Vyk::resrc.get("hour"))
            files.setFixDate(hour);

        vars.setFile(Vyk::resrc.get("var_file", "obslist.var"));
        if (char const* variable = Vyk::resrc.get("variable"))
            VYK::VarList::process(variable, vars);
        if (Vyk::isDebug(3))
            vars.print();
    }

    // 0 when every selected file was listed, 1 when the station list or a file could not be read.
    int run() {
        if (failed)
            return 1;
        if (decoded)
            printHeader();
        files.setFile();
        if (char const* hours = Vyk::resrc.get("num_hour"))
            files.setNumFiles(hours);
        for (int i = 0; i < files.getNumFiles(); ++i) {
            if (!files.setFile(i))
                continue;
            Vyk::outMessage(Vyk::OUT4, "Filename: %s\n", files.getName());
            VYK::Date date;
            files.getDate(date);
            // A file named without a date is headed by the date of its reports once it is read.
            headed = false;
            if (date.isSet())
                heading(date);
            if (!(decoded ? listDecoded(files.getName()) : listReports(files.getName())))
                failed = true;
        }
        return failed ? 1 : 0;
    }

private:
    void heading(VYK::Date const& date) {
        if (headed)
            return;
        headed = true;
        // A file of an hour names no minute: the hour is meant, as in the heading of a dated file.
        VYK::Date shown = date;
        if (shown.isSet() && shown.minute == VYK::Const::MISS)
            shown.setMinute(0);
        if (shown.isSet() && shown.second == VYK::Const::MISS)
            shown.setSecond(0);
        String label;
        shown.toText(label);
        Vyk::outMessage(Vyk::OUT1, "** %s\n", label.get());
    }

    // The hour of a bulletin heading's day and hour, the month and year completed from now.
    static VYK::Date headingDate(VYK::SfcWmoData const& report) {
        VYK::Date now, date;
        now.setCurrent();
        date = now;
        if (!date.adjustHour(report.day, report.hour))
            return VYK::Date();
        // A bulletin is never of a time to come: a day after today is of the month before.
        if (date > now)
            date.addMonths(-1);
        date.setMinute(0);
        date.setSecond(0);
        return date;
    }

    void printHeader() {
        if (vars.count == 0) {
            VYK::SfcData().printLine();
            return;
        }
        String line;
        for (int i = 0; i < vars.count; ++i) {
            char const* name = vars.getName(i);
            append(line, StrLib::equal(name, "name") ? "%-20.20s " : "%-6.6s ", name);
        }
        line.append("\n");
        Vyk::print(line.get());
    }

    bool listReports(char const* name) {
        VYK::SfcWmoFile bulletins;
        if (!bulletins.open(name)) {
            Vyk::outError("Unable to open file: %s\n", name);
            return false;
        }
        VYK::SfcWmoData report;
        VYK::CityData city;
        VYK::Date first;
        while (bulletins.read(report)) {
            if (!first.isSet())
                first = headingDate(report);
            if (cities.get(report.id, city)) {
                heading(first);
                Vyk::print(report.data);
                Vyk::print("\n");
            }
        }
        if (first.isSet())
            heading(first);
        return true;
    }

    bool listDecoded(char const* name) {
        VYK::SfcFile file;
        if (!file.open(name, 0, 0)) {
            if (VYK::SfcFile::checkType(name) < 0)
                Vyk::outError("Unable to open file: %s\n", name);
            else
                Vyk::outError("Not a surface file: %s\n", name);
            return false;
        }
        VYK::Date date;
        file.getDate(date);
        heading(date);
        VYK::SfcData rec;
        VYK::CityData city;
        int unknown = 0, below = 0, total = 0;
        while (file.read(rec)) {
            total++;
            if (!cities.get(rec.id, city)) {
                (isInStationFile(rec.id) ? below : unknown)++;
                continue;
            }
            if (vars.count == 0) {
                rec.printLine();
                continue;
            }
            String line;
            for (int i = 0; i < vars.count; ++i)
                column(line, i, rec, city);
            line.append("\n");
            Vyk::print(line.get());
        }
        // A station the list lacks is left out without a trace in the listing itself.
        if (unknown > 0)
            Vyk::outWarning("%d of %d stations of %s are not in the station file %s and are not listed\n",
                            unknown, total, name, cityFile);
        if (below > 0)
            Vyk::outMessage(Vyk::MESS,
                            "%d of %d stations of %s are of a priority above %d (-pr) and are not "
                            "listed\n",
                            below, total, name, Vyk::resrc.get("stat_prior", 7));
        return true;
    }

    // Whether the station file has the station at any priority (read once, when first needed).
    bool isInStationFile(char const* id) {
        if (!allRead) {
            allCities.setup(cityFile);
            allRead = true;
        }
        VYK::CityData city;
        return allCities.get(id, city) != 0;
    }

    // One column of a record; the station's name, state, country and position come from the
    // station list, everything else from the record.
    void column(String& line, int i, VYK::SfcData& rec, VYK::CityData const& city) {
        char const* name = vars.getName(i);
        if (StrLib::equal(name, "name"))
            return append(line, "%-20.20s ", city.name);
        if (StrLib::equal(name, "st"))
            return append(line, "%-6.6s ", city.st);
        if (StrLib::equal(name, "cn") || StrLib::equal(name, "re"))
            return append(line, "%-6.6s ", city.cn);
        if (StrLib::equal(name, "lat") || StrLib::equal(name, "lon")) {
            char text[32];
            std::snprintf(text, sizeof text, "%6.1f ", StrLib::equal(name, "lat") ? city.lat : city.lon);
            line.append(text);
            return;
        }

        VYK::VarSpec spec;
        vars.get(i, spec);
        VYK::Datum d;
        VYK::SfcDataTool::compute(rec, spec, d);
        char const* format = vars.getFormat(i);
        bool isText = StrLib::equal(format, "text");
        bool hasText = d.data[0] != 0;
        float value = d.value[0];
        if (isText || value == MISSF) {
            if (hasText)
                append(line, isText ? "%6s " : "%-6.6s ", d.data);
            else
                line.append(missing);
            return;
        }
        char text[64];
        if (!StrLib::valid(format) || !StrLib::isFloatFormat(format)) {
            std::snprintf(text, sizeof text, "%6.0f ", value);
            line.append(text);
            return;
        }
        char number[48];
        std::snprintf(number, sizeof number, format, value);
        append(line, "%6.6s ", number);
    }

    static void append(String& line, char const* format, char const* text) {
        char piece[64];
        std::snprintf(piece, sizeof piece, format, text ? text : "");
        line.append(piece);
    }

    bool decoded = false;
    bool failed = false;
    char const* missing = "       ";
    char const* cityFile = "";
    VYK::CityHash cities;
    VYK::CityHash allCities;
    bool allRead = false;
    bool headed = false; // the listing of the current file has its date line
    VYK::Filename files;
    VYK::VarList vars;
};

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("obslist", argc, argv);

    Lister lister;
    Vyk::exit(lister.run());
}
