#include "../core/TestSupport.h"
#include "core/Date.h"
#include "core/Vyk.h"
#include "guidance/MeteoPlot.h"
#include "guidance/MosPlot.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Vyk;

namespace {

class GuideDrawingFiles : public vyktest::InstalledData {
protected:
    vyktest::TempDir dir;
};

std::string selected(VYK::Drawing& d) {
    char const* name = d.files() ? d.files()->file().getName() : nullptr;
    return name ? name : "";
}

// The guidance plan view loops over the bulletin files of "num_hour" and selects them by date
// like every file drawing; the meteogram reads the series of its hours in one frame.
TEST_F(GuideDrawingFiles, TheDrawingsSelectThroughTheirFileSelection) {
    dir.write("14010100_mos.dat", vyktest::readAll(VYK_TEST_DATA_DIR "/guidance/mav_2014010100.txt"));
    Vyk::resrc.set("data_path", dir.path().c_str());
    Vyk::resrc.set("num_hour", "-12");
    VYK::Date held, missing;
    held.set(VYK::DateVal(2014, 1, 1, 0, 0, 0));
    missing.set(VYK::DateVal(2014, 1, 1, 6, 0, 0));

    VYK::MosPlot mos;
    ASSERT_NE(mos.files(), nullptr);
    EXPECT_EQ(mos.getNumFrames(), 13); // the hours back to 12 hours before, both ends counted
    EXPECT_EQ(mos.setFilename(missing), 0);
    EXPECT_EQ(mos.setFilename(held), 1);
    EXPECT_NE(selected(mos).find("14010100_mos.dat"), std::string::npos) << selected(mos);

    Vyk::resrc.set("input", "mos");
    VYK::MeteoPlot meteo;
    ASSERT_NE(meteo.files(), nullptr);
    EXPECT_EQ(meteo.getNumFrames(), 1);
    EXPECT_EQ(meteo.files()->getNumFrames(), 13);
    VYK::Date later;
    later.set(VYK::DateVal(2014, 1, 1, 1, 0, 0));
    EXPECT_EQ(meteo.setFilename(later), 1); // the latest bulletin before the hour
    EXPECT_NE(selected(meteo).find("14010100_mos.dat"), std::string::npos) << selected(meteo);
}

} // namespace
