// prodmosaic: merges Level III radar products of many sites into one national mosaic image (the
// larger colour class wins at every pixel) and writes it in the own image format. The sites come
// from a list file, from the file names given, or from every conterminous station of the radar
// station list; a precipitation-type grid may recode echoes into freezing and snow classes.
#include "core/Const.h"
#include "core/Date.h"
#include "core/DateTool.h"
#include "core/File.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/Startup.h"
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
#include "radar/NidsImage.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using VYK::Vyk;

namespace {

constexpr char const* NATIONAL = "ps,38.5,-98,700,500,.08,.08";

std::string dateText(VYK::Date const& date, bool full) {
    VYK::DateVal v = date.get();
    char text[48];
    if (full)
        std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", v.year % 100, v.month, v.day,
                      v.hour, v.minute, static_cast<int>(v.second));
    else
        std::snprintf(text, sizeof text, "%02d/%02d:%02d", v.day, v.hour, v.minute);
    return text;
}

// The comma items crad=N and ramp=C:L (first four letters) of a parameter text.
void siteItems(char const* text, int& radius, int& cut, int& length) {
    VYK::Strings items(text ? text : "", ',');
    for (int i = 0; i < items.getNum(); i++) {
        char const* item = items.getString(i);
        if (VYK::StrLib::iequal(item, "crad", 4) && VYK::StrLib::length(item) > 5) {
            radius = std::atoi(item + 5);
        } else if (VYK::StrLib::iequal(item, "ramp", 4) && VYK::StrLib::length(item) > 5) {
            int c = VYK::Const::MISS, l = 0;
            if (std::sscanf(item + 5, "%d:%d", &c, &l) >= 1) {
                cut = c;
                length = l < 1 ? 200 : l;
            }
        }
    }
}

class ProdMosaic {
public:
    int run();

private:
    void add(char const* label, char const* params);
    void station(char const* id);
    void stations();
    void list(char const* name);
    int write();

    VYK::Filename site;
    VYK::Image image;
    VYK::NidsImage builder;
    VYK::Date date;
    int radius = 0;
    int cut = VYK::Const::MISS;
    int length = VYK::Const::MISS;
    int read = 0;
};

// One site file already selected in `site`: merged with the program-wide near-radar settings
// or, for a list line, those the line gives.
void ProdMosaic::add(char const* label, char const* params) {
    VYK::Date when;
    site.getDate(when);
    if (params)
        Vyk::outMessage(6, "Processing: %s %s %s\n", label, dateText(when, false).c_str(), params);
    else
        Vyk::outMessage(6, "Processing: %s %s\n", label, dateText(when, false).c_str());
    int r = radius, c = cut, l = length;
    siteItems(params, r, c, l);
    builder.setClearRadius(r);
    builder.setRamp(c, l);
    // Only a product that gave values counts: a file that merely opens proves nothing.
    if (builder.addSite(site, image) && builder.getData().size > 0)
        read++;
}

void ProdMosaic::station(char const* id) {
    site.setNameConv(Vyk::resrc.get("nids_file", "nids"));
    site.getNameConv().setKey('i', id);
    site.setFile(date);
    add(id, nullptr);
}

// Every conterminous station of the radar list; the others and the secondary radars are left to
// mosaics of their own.
void ProdMosaic::stations() {
    VYK::String path;
    VYK::FileTool::addPath(Vyk::resrc.get("file_path"), Vyk::resrc.get("city_file", "rad.cty"), path);
    VYK::CityFile cities;
    if (!cities.open(path.get()))
        return;
    VYK::CityData city;
    while (cities.read(city) == 1) {
        if (city.prior > 3)
            continue;
        if (VYK::StrLib::equal(city.st, "HI") || VYK::StrLib::equal(city.st, "AK") ||
            VYK::StrLib::equal(city.st, "PR") || VYK::StrLib::equal(city.st, "GU"))
            continue;
        station(city.id);
    }
    cities.close();
}

void ProdMosaic::list(char const* name) {
    VYK::String path;
    if (!VYK::FileTool::addPath(Vyk::resrc.get("file_path"), name, path))
        path.copy(name);
    Vyk::outMessage(6, "List file: %s\n", path.get());
    builder.setup(image);
    VYK::File in;
    if (!in.openPlain(path.get(), "r")) {
        Vyk::outWarning("prodmosaic: Unable to open list file: %s\n", path.get());
        return;
    }
    char line[501];
    while (in.getLine(line, sizeof line) > 0) {
        VYK::StrLib::trimWS(line);
        if (VYK::StrLib::equal(line, "plot_domain=", 12)) {
            VYK::Domain d;
            if (VYK::DomainTool::decode(d, line + 12)) {
                image.set(d, 8);
                image.allocData();
                builder.setup(image);
            }
            continue;
        }
        if (VYK::StrLib::equal(line, "threshold=", 10)) {
            builder.setThres(line + 10);
            // The value table of the image follows the new classes.
            builder.setup(image);
            continue;
        }
        // Room for a whole path: site files are rarely named without their directories.
        char file[256] = "", params[50] = "";
        int flag = 1;
        if (std::sscanf(line, "%255s %d %49s", file, &flag, params) != 3) {
            flag = 1;
            params[0] = '\0';
            if (std::sscanf(line, "%255s %49s", file, params) < 1)
                continue;
            // A name and a flag alone: the flag still decides.
            if (VYK::StrLib::isNum(params)) {
                flag = std::atoi(params);
                params[0] = '\0';
            }
        }
        if (flag != 1)
            continue;
        site.set(file, "la");
        add(file, params);
    }
    in.close();
}

int ProdMosaic::write() {
    VYK::Filename out;
    out.setOutput(true);
    out.set(Vyk::resrc.get("out_file", "output.img"), Vyk::resrc.get("current", "la"));
    char const* name = out.getName();
    if (!VYK::StrLib::valid(name)) {
        Vyk::outError("prodmosaic: no output file name\n");
        return 0;
    }
    char const* form = Vyk::resrc.get("output", "");
    int kind = VYK::StrLib::equal(form, "img") || VYK::StrLib::equal(form, "img3") ? VYK::ImageFile::IMG
                                                                                   : VYK::ImageFile::IMGZ;
    VYK::ImageFile writer;
    if (VYK::StrLib::equal(form, "img3") || VYK::StrLib::equal(form, "imgz3"))
        writer.setVer(3);
    Vyk::outMessage(6, "Writing mosaic file: %s\n", name);
    // Written beside the old mosaic and moved over it only when complete, so a reader never
    // sees half a file and a failed run leaves the last good mosaic in place.
    std::string fresh = std::string(name) + ".new";
    if (!writer.write(fresh.c_str(), kind, image) || std::rename(fresh.c_str(), name) != 0) {
        std::remove(fresh.c_str());
        Vyk::outError("prodmosaic: Unable to write mosaic file: %s\n", name);
        return 0;
    }
    return 1;
}

int ProdMosaic::run() {
    site.setLateLimit(15);
    VYK::Strings items(Vyk::resrc.get("parameter", ""), ',');
    for (int i = 0; i < items.getNum(); i++) {
        char const* item = items.getString(i);
        if (VYK::StrLib::iequal(item, "late", 4) && VYK::StrLib::length(item) > 5)
            site.setLateLimit(std::atoi(item + 5));
    }
    siteItems(Vyk::resrc.get("parameter"), radius, cut, length);

    VYK::Domain domain;
    if (!VYK::DomainTool::set(domain, NATIONAL)) {
        Vyk::outError("prodmosaic: Unable to set the mosaic domain\n");
        return 1;
    }
    image.set(domain, 8);
    image.allocData();

    VYK::Filename out;
    out.setOutput(true);
    out.set(Vyk::resrc.get("out_file", "output.img"), Vyk::resrc.get("current", "la"));
    out.getDate(date);
    if (!date.isSet()) {
        date.set();
    } else {
        VYK::DateVal v = date.get();
        if (v.minute == VYK::Const::MISS) {
            v.minute = 0;
            v.second = 0;
            date.set(v);
        }
    }
    site.setLateDate(date);
    Vyk::outMessage(6, "Mosaic date: %s\n", dateText(date, true).c_str());

    VYK::Strings names(Vyk::resrc.get("filename", ""), '\n');
    int n = names.getNum();
    char const* listConv = Vyk::resrc.get("in_file");
    if (n == 0 && VYK::StrLib::valid(listConv)) {
        VYK::Filename listName;
        listName.set(listConv, date);
        list(listName.getName() ? listName.getName() : "");
    } else if (n == 1 && VYK::StrLib::contains(names.getString(0), ".lst")) {
        list(names.getString(0));
    } else if (n == 0) {
        builder.setup(image);
        stations();
    } else {
        builder.setup(image);
        for (int i = 0; i < n; i++) {
            site.set(names.getString(i), "la");
            add(names.getString(i), nullptr);
        }
    }
    if (read == 0) {
        Vyk::outError("prodmosaic: no radar product could be read; no mosaic written\n");
        return 1;
    }

    image.setDate(date);
    VYK::String label;
    VYK::DateTool::createLabel(date, label);
    image.setDatim(label);
    if (char const* title = Vyk::resrc.get("title"))
        image.setInfo(title);

    if (char const* mask = Vyk::resrc.get("prec_mask")) {
        VYK::Filename maskName;
        maskName.set(VYK::StrLib::valid(mask) ? mask : "prec_mask.grd", Vyk::resrc.get("current", "la"));
        char const* path = maskName.getName() ? maskName.getName() : "";
        Vyk::outMessage(6, "Applying precip mask: %s\n", path);
        VYK::GridFile grids;
        VYK::Grid grid;
        if (grids.open(path, 0, 0) && grids.read(grid) == 1)
            builder.applyMask(image, grid);
        else
            Vyk::outWarning("prodmosaic: Unable to read precip mask: %s\n", path);
    }
    return write() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("prodmosaic", argc, argv);
    ProdMosaic mosaic;
    return mosaic.run();
}
