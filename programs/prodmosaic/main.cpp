// prodmosaic: merges Level III radar products of many sites into one national mosaic image (the
// larger colour class wins at every pixel) and writes it in the own image format. The sites come
// from a list file, from the file names given, or from every conterminous station of the radar
// station list; a precipitation-type grid may recode echoes into freezing and snow classes.
#include "../MosaicMain.h"
#include "core/Startup.h"
#include "radar/NidsImage.h"

using VYK::Vyk;

namespace {

class ProdMosaic : public VYK::MosaicMain {
public:
    ProdMosaic()
        : MosaicMain(
              {"prodmosaic", "ps,38.5,-98,700,500,.08,.08", "nids", true, "no radar product was merged"}) {}

private:
    void prepare(VYK::Image& img) override { builder.setup(img); }
    void setThres(VYK::Image& img, char const* list) override {
        builder.setThres(list);
        // The value table of the image follows the new classes.
        builder.setup(img);
    }
    void setNear(VYK::RadEcho const& near) override {
        builder.setClearRadius(near.getClearRadius());
        builder.setRamp(near.getRampCut(), near.getRampLength());
    }
    // Only a product that gave values counts: a file that merely opens proves nothing.
    bool merge(VYK::Image& img) override { return builder.addSite(site, img) && builder.getData().size > 0; }
    VYK::Date siteDate() const override { return builder.getInfo().date; }
    void applyMask(VYK::Image& img, VYK::Grid& mask) override { builder.applyMask(img, mask); }

    VYK::NidsImage builder;
};

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("prodmosaic", argc, argv);
    ProdMosaic mosaic;
    return mosaic.run();
}
