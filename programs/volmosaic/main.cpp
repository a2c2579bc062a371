// volmosaic: merges one reflectivity sweep of the Level II volumes of many radars into one
// national mosaic image (the larger colour class wins at every pixel) and writes it in the own
// image format. The sites come from a list file, from the file names given, or from every
// conterminous station of the radar station list; a precipitation-type grid may recode echoes
// into freezing and snow classes.
#include "../MosaicMain.h"
#include "core/Startup.h"
#include "radar/VolMosaic.h"

using VYK::Vyk;

namespace {

class VolMosaicMain : public VYK::MosaicMain {
public:
    // The national domain of the product mosaic: the gridding region "us" of 120 km boxes
    // would show no echo.
    VolMosaicMain()
        : MosaicMain({"volmosaic", "ps,38.5,-98,700,500,.08,.08", "nids_n0r", false,
                      "no radar volume was merged"}) {}

private:
    void parameter(char const* item) override {
        if (VYK::StrLib::equal(item, "id4"))
            id4 = true;
    }
    // Volume files are named by the four-letter identifier where id4 asks for it.
    void station(char const* id) override {
        std::string name = id4 ? std::string("K") + id : std::string(id);
        MosaicMain::station(name.c_str());
    }
    void chosen() override {
        if (VYK::StrLib::equal(site.getType(), "lev2z"))
            builder.setFileType(1);
    }
    void prepare(VYK::Image& img) override { builder.setup(img); }
    void setThres(VYK::Image&, char const* list) override { builder.setThres(list); }
    void setNear(VYK::RadEcho const& near) override {
        builder.setClearRadius(near.getClearRadius());
        builder.setRamp(near.getRampCut(), near.getRampLength());
    }
    // A volume counts once its sweep was drawn; the builder names those it leaves out.
    bool merge(VYK::Image& img) override {
        return builder.addSite(site, img) == 1 && builder.isRead() &&
               !(builder.getClearAirUse() == 0 && builder.getMode() == 2);
    }
    VYK::Date siteDate() const override { return builder.getDate(); }
    void applyMask(VYK::Image& img, VYK::Grid& mask) override { builder.applyMask(img, mask); }

    VYK::VolMosaic builder;
    bool id4 = false;
};

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("volmosaic", argc, argv);
    VolMosaicMain mosaic;
    return mosaic.run();
}
