// guidelist: prints the guidance of one station from a file of MOS or FOUS bulletins.
#include "core/Filename.h"
#include "core/Startup.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/ModelSpec.h"
#include "guidance/MosData.h"
#include "guidance/MosFile.h"
#include "guidance/MosUData.h"
#include "guidance/MosUFile.h"

using VYK::StrLib;
using VYK::Vyk;

namespace {

// Reads records until the station comes and prints that first record only.
template <typename File, typename Record> void listStation(File& file, Record& rec, char const* station) {
    while (file.read(rec)) {
        if (StrLib::equal(rec.getId(), station)) {
            rec.print();
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("guidelist", argc, argv);

    char const* model = Vyk::resrc.get("model");
    VYK::Filename file;
    if (model) {
        VYK::ModelSpec spec;
        spec.set(model);
        if (spec.numPieces > 0 && spec.pieces[0].nameConv[0])
            file.setNameConv(spec.pieces[0].nameConv);
    } else {
        file.setNameConv("mos_dat");
    }
    if (char const* hour = Vyk::resrc.get("hour"))
        file.setFixDate(hour);
    file.setFile();
    char const* station = Vyk::resrc.get("identifier", "");

    if (model && StrLib::iequal(model, "nam_ua")) {
        VYK::MosUFile bulletins;
        bulletins.setModel(Vyk::resrc.get("model", "nam"));
        bulletins.open(file);
        VYK::MosUData rec;
        listStation(bulletins, rec, station);
    } else {
        VYK::MosFile bulletins;
        bulletins.setModel(Vyk::resrc.get("model", "nam"));
        bulletins.open(file);
        VYK::MosData rec;
        listStation(bulletins, rec, station);
    }
    return 0;
}
