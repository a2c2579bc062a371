/*
 * Draws warning and watch bulletins over maps as PNG pictures and compares them with stored ones.
 * Each test writes its bulletins into the fixture's temporary directory under a name that carries
 * date and hour, picks them by giving the layer a valid time, and lets the shared helper draw the
 * layer on a panel before the picture is compared. The order matters: files first, then
 * setFilename, then drawing, since a layer has nothing to draw until it has been given a time
 * whose files exist.
 */
#include "products/WarnPlot.h"
#include "products/WatchPlot.h"

#include "../graphics/FileDeviceSupport.h"
#include "../graphics/XvfbSupport.h"
#include "ProductsSupport.h"
#include "geo/Domain.h"
#include "plot/Drawing.h"
#include "plot/Plot.h"

#include <gtest/gtest.h>
#include <string>

using prodtest::product;
using VYK::Vyk;

namespace {

// Reviewed pictures: warnings over western Kansas and watches over the United States, each on
// the default map.
class ProductsPicture : public xvfb::Suite<prodtest::Products> {
protected:
    const char* skipped() const override { return "picture tests"; }
    // Data and pictures share the temporary directory, so bulletins put there with dir.write are
    // the ones the layers find, and dir.file gives the path of the finished picture.
    void prepare() override {
        filedev::makeOutputDirs();
        std::string out;
        filedev::run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/products", out);
        Vyk::resrc.put("data_path", dir.path().c_str());
        Vyk::resrc.put("image_path", dir.path().c_str());
    }
    // On the given domain, or the layer's own when none is given.
    void drawPicture(VYK::Drawing& layer, char const* domain, char const* name) {
        Vyk::resrc.put("output", (std::string("png:") + name).c_str());
        VYK::Plot plot("ge=800x560");
        // A failed ASSERT leaves only this helper; the calling test still goes on to its picture
        // comparison.
        ASSERT_TRUE(plot.getGraph().isOpen());
        VYK::Domain d;
        if (domain)
            d.set(domain);
        else
            layer.getDomain(d);
        plot.setPanel(d);
        EXPECT_EQ(layer.draw(plot), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(plot.end(), 1);
        testing::internal::GetCapturedStdout();
    }
};

// The county line is the same for every call, so warnings built here differ by VTEC line and
// polygon alone. Polygon numbers are hundredths of a degree, north and west: 3790 9960 is 37.90 N,
// 99.60 W, and 10005 is 100.05 W.
std::string segment(char const* vtec, char const* polygon) {
    return std::string("KSC001-050145-\n") + vtec + "\n\nLAT...LON " + polygon + "\n$$\n";
}

TEST_F(ProductsPicture, WarningsOverTheMap) {
    // The Dodge City tornado warning of the sample set, and neighbours of every kind.
    dir.write("15060500_sev.txt",
              prodtest::filed(prodtest::sample("warn_tor_wfus53_kddc_20150605_0056_soh.txt")) + "\n" +
                  product("WUUS53 KDDC 050040", "SVRDDC",
                          segment("/O.NEW.KDDC.SV.W.0120.150605T0040Z-150605T0145Z/",
                                  "3790 9960 3790 9990 3770 10005 3745 9995 3745 9960")) +
                  // The severe thunderstorm warning that the tornado warning lies in.
                  product("WUUS53 KDDC 050020", "SVRDDC",
                          segment("/O.NEW.KDDC.SV.W.0119.150605T0020Z-150605T0115Z/",
                                  "3885 9995 3885 10060 3845 10060 3845 9995")) +
                  product("WUUS53 KGLD 050030", "SVRGLD",
                          segment("/O.NEW.KGLD.SV.W.0088.150605T0030Z-150605T0130Z/",
                                  "3930 10080 3930 10140 3900 10140 3895 10085")) +
                  product("WGUS53 KICT 050045", "FFWICT",
                          segment("/O.NEW.KICT.FF.W.0015.150605T0045Z-150605T0345Z/",
                                  "3770 9740 3770 9790 3740 9790 3740 9740")) +
                  product("WWUS83 KDDC 050050", "SPSDDC",
                          "KSC055-050145-\n\nLAT...LON 3780 10100 3810 10100 3810 10140 3780 10140\n$$\n"));
    VYK::WarnPlot warnings("map,ty=all,shadow=2");
    // 01:00 lies inside the VTEC span of each warning built above, the tightest being 0119 with
    // 00:20 to 01:15. The file is named for hour 00, so the bulletins have to be found in the file
    // of an earlier hour.
    VYK::Date valid = prodtest::utc(2015, 6, 5, 1, 0);
    warnings.setFilename(valid);
    drawPicture(warnings, "ps:90:-100,38.3,-99.8,41,29,0.12,0.12", "warnings.png");
    filedev::expectPicture(dir.file("warnings.png"), "../products/warnings-map.png", 8, 300);
}

TEST_F(ProductsPicture, WatchesOverTheMap) {
    dir.write("22050120_wat.dat", prodtest::sample("watch_saw9_wwus30_kwns_20220501_2048_ww169_soh.txt"));
    // Watch 170 runs from 21:00 to 03:00, so it is valid at the 21:30 used below. Its corners are
    // packed in eight digits, four each for latitude and longitude: 42209410 is 42.20 N, 94.10 W.
    dir.write("22050121_wat.dat",
              "** WWUS30 KWNS 012055 ***\nSAW0\nSPC AWW 012055\n"
              "WW 170 TORNADO IA MO 012100Z - 020300Z\n"
              "AXIS..60 STATUTE MILES EAST AND WEST OF LINE..\n"
              "30NW DSM/DES MOINES IA/ - 40SE IRK/KIRKSVILLE MO/\n"
              "LAT...LON 42209410 39709210 39709380 42209600\n\nTHIS IS AN APPROXIMATION\n");
    VYK::WatchPlot watches("map,shadow=2");
    VYK::Date valid = prodtest::utc(2022, 5, 1, 21, 30);
    watches.setFilename(valid);
    // Without a domain the panel comes from the layer's getDomain, so setFilename has to come
    // first.
    drawPicture(watches, nullptr, "watches.png");
    filedev::expectPicture(dir.file("watches.png"), "../products/watches-map.png", 8, 300);
}

} // namespace
