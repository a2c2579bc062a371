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

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using VYK::Vyk;

namespace {

struct DrawingRow {
    char const* name;
    std::function<std::unique_ptr<VYK::Drawing>()> make;
};

template <class T> std::unique_ptr<VYK::Drawing> make() { return std::make_unique<T>(); }

DrawingRow const ROWS[] = {
    {"UpaPlot", make<VYK::UpaPlot>},           {"SoundPlot", make<VYK::SoundPlot>},
    {"HodoPlot", make<VYK::HodoPlot>},         {"ProfPlot", make<VYK::ProfPlot>},
    {"UpaXSectPlot", make<VYK::UpaXSectPlot>}, {"UpaXSectCont", make<VYK::UpaXSectCont>},
};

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
        char const* name = d->files()->file().getName();
        EXPECT_NE(std::string(name ? name : "").find("22071300_upa.cvt"), std::string::npos);
        VYK::Date date;
        d->getDate(date);
        EXPECT_EQ(date.getSeconds(), held.getSeconds());
    }
}

} // namespace
