#include "../core/TestSupport.h"
#include "core/Date.h"
#include "core/Vyk.h"
#include "plot/Drawing.h"
#include "upperair/HodoPlot.h"
#include "upperair/ProfPlot.h"
#include "upperair/SoundPlot.h"
#include "upperair/UpaPlot.h"
#include "upperair/UpaXSectCont.h"
#include "upperair/UpaXSectPlot.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using VYK::Vyk;

namespace {

struct DrawingRow {
    char const* name;
    std::function<std::unique_ptr<VYK::Drawing>()> make;
    bool section; // draws a section of soundings, which takes an archived hour its own way
};

template <class T> std::unique_ptr<VYK::Drawing> make() { return std::make_unique<T>(); }

DrawingRow const ROWS[] = {
    {"UpaPlot", make<VYK::UpaPlot>, false},          {"SoundPlot", make<VYK::SoundPlot>, false},
    {"HodoPlot", make<VYK::HodoPlot>, false},        {"ProfPlot", make<VYK::ProfPlot>, true},
    {"UpaXSectPlot", make<VYK::UpaXSectPlot>, true}, {"UpaXSectCont", make<VYK::UpaXSectCont>, true},
};

std::string selected(VYK::Drawing& d) {
    char const* name = d.files()->file().getName();
    return name ? name : "";
}

class UpaDrawingFiles : public vyktest::InstalledData {
protected:
    vyktest::TempDir dir;
};

// A frame of a time loop whose hour has no upper-air file is no frame: the loop skips it rather
// than draw the file of another hour under this hour's date. The hour that has one selects it.
TEST_F(UpaDrawingFiles, AnHourWithoutAFileIsNoFrame) {
    dir.write("22071300_upa.cvt", vyktest::readAll(VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt"));
    Vyk::resrc.set("con_path", dir.path().c_str());
    VYK::Date held, missing;
    held.set(VYK::DateVal(2022, 7, 13, 0, 0, 0));
    missing.set(VYK::DateVal(2022, 7, 13, 12, 0, 0));
    for (DrawingRow const& row : ROWS) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<VYK::Drawing> d = row.make();
        ASSERT_NE(d->files(), nullptr);
        EXPECT_EQ(d->getLoopType(), 1);
        EXPECT_EQ(d->setFilename(missing, ""), 0);
        EXPECT_EQ(d->setFilename(held, ""), 1);
        EXPECT_NE(selected(*d).find("22071300_upa.cvt"), std::string::npos) << selected(*d);
        VYK::Date date;
        d->getDate(date);
        EXPECT_EQ(date.getSeconds(), held.getSeconds());
    }
}

// An hour given by the setting "hour" (-ho) is the hour every plan view, sounding and hodograph
// draws, not the latest file: a sounding and its hodograph show the same ascent.
TEST_F(UpaDrawingFiles, TheHourSettingPicksTheFile) {
    // The hour names its day in the last month, so the files are dated from the clock.
    VYK::Date hour;
    hour.set();
    hour.addDays(-2);
    hour.set(hour.year, hour.month, hour.day, 0, 0, 0);
    VYK::Date later = hour;
    later.addDays(1);
    auto name = [](VYK::Date const& d) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d%02d%02d%02d_upa.cvt", d.year % 100, d.month, d.day, d.hour);
        return std::string(text);
    };
    std::string all = vyktest::readAll(VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt");
    dir.write(name(hour), all);
    dir.write(name(later), all);
    Vyk::resrc.set("con_path", dir.path().c_str());
    char fixed[16];
    std::snprintf(fixed, sizeof fixed, "%02d%02d", hour.day, hour.hour);
    Vyk::resrc.set("hour", fixed);
    for (DrawingRow const& row : ROWS) {
        if (row.section)
            continue;
        SCOPED_TRACE(row.name);
        std::unique_ptr<VYK::Drawing> d = row.make();
        d->setFilename();
        EXPECT_NE(selected(*d).find(name(hour)), std::string::npos) << selected(*d);
    }
}

// An hour of the archive (-ho 2022071300, or 22071300) names the file every section drawing
// draws, or a time section ends at, years back.
TEST_F(UpaDrawingFiles, AnArchivedHourPicksTheSectionFile) {
    std::string all = vyktest::readAll(VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt");
    dir.write("22071300_upa.cvt", all);
    dir.write("22071312_upa.cvt", all);
    Vyk::resrc.set("con_path", dir.path().c_str());
    for (char const* hour : {"2022071300", "22071300"}) {
        Vyk::resrc.set("hour", hour);
        for (DrawingRow const& row : ROWS) {
            if (!row.section)
                continue;
            SCOPED_TRACE(std::string(row.name) + " " + hour);
            std::unique_ptr<VYK::Drawing> d = row.make();
            d->setFilename();
            EXPECT_NE(selected(*d).find("22071300_upa.cvt"), std::string::npos) << selected(*d);
        }
    }
}

} // namespace
