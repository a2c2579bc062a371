#ifndef VYK_PROGRAMS_MOSAICMAIN_H
#define VYK_PROGRAMS_MOSAICMAIN_H

// The flow prodmosaic and volmosaic share: the mosaic domain and date, the choice of sites (a
// list file, the names given, or every conterminous station of the radar list), per-site
// near-radar settings, the precipitation-type mask and writing the image, complete or not at
// all. Each program gives its builder through the hooks.

#include "core/Const.h"
#include "core/Date.h"
#include "core/DateTool.h"
#include "core/File.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/NameConv.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "geo/DomainTool.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "radar/RadEcho.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace VYK {

class MosaicMain {
public:
    struct Setup {
        char const* program;  // in messages
        char const* domain;   // the mosaic domain without a plot_domain setting
        char const* stations; // the site convention's default
        bool minuteZero;      // an output date without minute means minute 0, none means now
        char const* nothing;  // the error when no site was merged
    };

    explicit MosaicMain(Setup const& s) : setup(s) {}
    virtual ~MosaicMain() = default;

    static std::string dateText(Date const& date, bool full) {
        if (!date.isSet())
            return "-";
        DateVal v = date.get();
        char text[48];
        if (full)
            std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", v.year % 100, v.month, v.day,
                          v.hour, v.minute, static_cast<int>(v.second));
        else
            std::snprintf(text, sizeof text, "%02d/%02d:%02d", v.day, v.hour, v.minute);
        return text;
    }

    // The program's exit code.
    int run() {
        site.setLateLimit(15);
        Strings items(Vyk::resrc.get("parameter", ""), ',');
        for (int i = 0; i < items.getNum(); i++) {
            char const* item = items.getString(i);
            if (StrLib::iequal(item, "late", 4) && StrLib::length(item) > 5)
                site.setLateLimit(std::atoi(item + 5));
            else
                parameter(item);
        }
        wide.setItems(Vyk::resrc.get("parameter"));

        Domain domain;
        if (!DomainTool::set(domain, setup.domain)) {
            Vyk::outError("%s: Unable to set the mosaic domain\n", setup.program);
            return 1;
        }
        image.set(domain, 8);
        image.allocData();

        Filename out;
        out.setOutput(true);
        out.set(Vyk::resrc.get("out_file", "output.img"), Vyk::resrc.get("current", "la"));
        out.getDate(date);
        // A mosaic whose name carries no date takes that of the latest site it merged; the
        // date chosen here (the clock's, for a name without time codes) only selects the sites.
        bool dated = date.isSet() && !out.isFixed() &&
                     NameConv::setOffset(out.getNameConv().getFile()) != static_cast<int>(Const::MISS);
        if (setup.minuteZero) {
            if (!date.isSet()) {
                date.set();
            } else {
                DateVal v = date.get();
                if (v.minute == Const::MISS) {
                    v.minute = 0;
                    v.second = 0;
                    date.set(v);
                }
            }
        }
        site.setLateDate(date);
        if (dated)
            Vyk::outMessage(6, "Mosaic date: %s\n", dateText(date, true).c_str());

        Strings names(Vyk::resrc.get("filename", ""), '\n');
        int n = names.getNum();
        char const* listConv = Vyk::resrc.get("in_file");
        if (n == 0 && StrLib::valid(listConv)) {
            Filename listName;
            listName.set(listConv, date);
            list(listName.getName() ? listName.getName() : "");
        } else if (n == 1 && StrLib::contains(names.getString(0), ".lst")) {
            list(names.getString(0));
        } else if (n == 0) {
            prepare(image);
            stations();
        } else {
            // A name given is the file's own, whatever its length or the characters in it.
            prepare(image);
            for (int i = 0; i < n; i++) {
                site.set(names.getString(i));
                add(names.getString(i), nullptr);
            }
        }
        if (merged == 0) {
            Vyk::outError("%s: %s; no mosaic written\n", setup.program, setup.nothing);
            return 1;
        }
        if (!dated) {
            // Sites whose files carry no date leave the date that selected them.
            if (latest.isSet())
                date = latest;
            Vyk::outMessage(6, "Mosaic date: %s\n", dateText(date, true).c_str());
        }

        image.setDate(date);
        String label;
        DateTool::createLabel(date, label);
        image.setDatim(label);
        if (char const* title = Vyk::resrc.get("title"))
            image.setInfo(title);

        if (char const* mask = Vyk::resrc.get("prec_mask")) {
            Filename maskName;
            maskName.set(StrLib::valid(mask) ? mask : "prec_mask.grd", Vyk::resrc.get("current", "la"));
            char const* path = maskName.getName() ? maskName.getName() : "";
            Vyk::outMessage(6, "Applying precip mask: %s\n", path);
            GridFile grids;
            Grid grid;
            if (grids.open(path, 0, 0) && grids.read(grid) == 1)
                applyMask(image, grid);
            else
                Vyk::outWarning("%s: Unable to read precip mask: %s\n", setup.program, path);
        }
        return write() ? 0 : 1;
    }

protected:
    // A program item of the "parameter" setting other than late=N.
    virtual void parameter(char const*) {}
    // The file name of a station under the site convention, selected in `site`.
    virtual void station(char const* id) {
        site.setNameConv(Vyk::resrc.get("nids_file", setup.stations));
        site.getNameConv().setKey('i', id);
        site.setFile(date);
    }
    // The site selected in `site` has been chosen; its file type is known.
    virtual void chosen() {}
    virtual void prepare(Image& img) = 0;
    virtual void setThres(Image& img, char const* list) = 0;
    virtual void setNear(RadEcho const& near) = 0;
    // Merges the site selected in `site`; whether it was merged into the image.
    virtual bool merge(Image& img) = 0;
    // The date of the site merged last.
    virtual Date siteDate() const = 0;
    virtual void applyMask(Image& img, Grid& mask) = 0;

    Filename site;
    Date date;

private:
    // One site file selected in `site`: merged with the program-wide near-radar settings or,
    // for a list line, those the line gives.
    void add(char const* label, char const* params) {
        chosen();
        Date when;
        site.getDate(when);
        if (params)
            Vyk::outMessage(6, "Processing: %s %s %s\n", label, dateText(when, false).c_str(), params);
        else
            Vyk::outMessage(6, "Processing: %s %s\n", label, dateText(when, false).c_str());
        RadEcho near = wide;
        near.setItems(params);
        setNear(near);
        if (!merge(image))
            return;
        merged++;
        Date at = siteDate();
        if (at.isSet() && (!latest.isSet() || at.getSeconds() > latest.getSeconds()))
            latest = at;
    }

    // One line of any length, without its line feed; false at the end of the file.
    static bool readLine(File& in, std::string& line) {
        line.clear();
        char chunk[4096];
        int n = 0;
        while ((n = in.getLine(chunk, sizeof chunk)) > 0) {
            line.append(chunk, static_cast<size_t>(n));
            if (line.back() == '\n') {
                line.pop_back();
                return true;
            }
        }
        return !line.empty();
    }

    // Every conterminous station of the radar list; the others and the secondary radars are
    // left to mosaics of their own.
    void stations() {
        String path;
        FileTool::addPath(Vyk::resrc.get("file_path"), Vyk::resrc.get("city_file", "rad.cty"), path);
        CityFile cities;
        if (!cities.open(path.get()))
            return;
        CityData city;
        while (cities.read(city) == 1) {
            if (city.prior > 3)
                continue;
            if (StrLib::equal(city.st, "HI") || StrLib::equal(city.st, "AK") ||
                StrLib::equal(city.st, "PR") || StrLib::equal(city.st, "GU"))
                continue;
            station(city.id);
            add(city.id, nullptr);
        }
        cities.close();
    }

    void list(char const* name) {
        String path;
        if (!FileTool::addPath(Vyk::resrc.get("file_path"), name, path))
            path.copy(name);
        Vyk::outMessage(6, "List file: %s\n", path.get());
        prepare(image);
        File in;
        if (!in.openPlain(path.get(), "r")) {
            Vyk::outWarning("%s: Unable to open list file: %s\n", setup.program, path.get());
            return;
        }
        std::string text;
        while (readLine(in, text)) {
            std::vector<char> buf(text.begin(), text.end());
            buf.push_back('\0');
            char* line = buf.data();
            StrLib::trimWS(line);
            if (StrLib::equal(line, "plot_domain=", 12)) {
                Domain d;
                if (DomainTool::decode(d, line + 12)) {
                    image.set(d, 8);
                    image.allocData();
                    prepare(image);
                }
                continue;
            }
            if (StrLib::equal(line, "threshold=", 10)) {
                setThres(image, line + 10);
                continue;
            }
            // A file name of any length, then the flag and the site's items, or the items
            // alone (flag 1), or the flag alone.
            std::istringstream words(line);
            std::string file, second, params;
            if (!(words >> file))
                continue;
            words >> second >> params;
            int flag = 1;
            if (StrLib::isNum(second.c_str()))
                flag = std::atoi(second.c_str());
            else
                params = second;
            if (flag != 1)
                continue;
            site.set(file.c_str());
            add(file.c_str(), params.c_str());
        }
        in.close();
    }

    int write() {
        Filename out;
        out.setOutput(true);
        out.set(Vyk::resrc.get("out_file", "output.img"), Vyk::resrc.get("current", "la"));
        char const* name = out.getName();
        if (!StrLib::valid(name)) {
            Vyk::outError("%s: no output file name\n", setup.program);
            return 0;
        }
        char const* form = Vyk::resrc.get("output", "");
        int kind =
            StrLib::equal(form, "img") || StrLib::equal(form, "img3") ? ImageFile::IMG : ImageFile::IMGZ;
        ImageFile writer;
        if (StrLib::equal(form, "img3") || StrLib::equal(form, "imgz3"))
            writer.setVer(3);
        Vyk::outMessage(6, "Writing mosaic file: %s\n", name);
        // Written beside the old mosaic and moved over it only when complete, so a reader never
        // sees half a file and a failed run leaves the last good mosaic in place.
        std::string fresh = std::string(name) + ".new";
        if (!writer.write(fresh.c_str(), kind, image) || std::rename(fresh.c_str(), name) != 0) {
            std::remove(fresh.c_str());
            Vyk::outError("%s: Unable to write mosaic file: %s\n", setup.program, name);
            return 0;
        }
        return 1;
    }

    Setup setup;
    Image image;
    RadEcho wide; // the program-wide clear radius and ramp
    int merged = 0;
    Date latest; // of the sites merged
};

} // namespace VYK

#endif
