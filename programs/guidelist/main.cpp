// guidelist: prints the guidance of one station from a file of MOS or FOUS bulletins.
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/Startup.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/ModelSpec.h"
#include "guidance/MosData.h"
#include "guidance/MosFile.h"
#include "guidance/MosUData.h"
#include "guidance/MosUFile.h"

#include <cctype>
#include <string>

using VYK::MosFile;
using VYK::StrLib;
using VYK::Vyk;

namespace {

constexpr int NO_MODEL = 2;
constexpr int UNREADABLE = 6;
constexpr int NO_STATION = 10;
constexpr char const* OUTPUT_MODEL = "nam_ua";

// Reads records until the station comes and prints that first record only; whether it came.
template <typename File, typename Record> bool listStation(File& file, Record& rec, char const* station) {
    while (file.read(rec)) {
        if (StrLib::equal(rec.getId(), station)) {
            rec.print();
            return true;
        }
    }
    return false;
}

// The statistics model a -mo word names (its title's first word in any case), 0 for none.
int statisticsModel(char const* word) {
    for (int n = MosFile::NGM; n <= MosFile::LAMP; n++) {
        std::string title = MosFile::getModel(n);
        std::string name = title.substr(0, title.find(' '));
        if (StrLib::iequal(word, name.c_str()))
            return n;
    }
    return 0;
}

// The -mo words guidelist knows, for the message that refuses another.
std::string knownModels() {
    std::string list;
    for (int n = MosFile::NGM; n <= MosFile::LAMP; n++) {
        std::string title = MosFile::getModel(n);
        for (char c : title.substr(0, title.find(' ')))
            list += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        list += ", ";
    }
    return list + OUTPUT_MODEL;
}

// The first statistics model whose bulletin headings the file holds a station block of; 0 when
// it holds none.
int modelOfBulletins(VYK::Filename& file) {
    for (int n = MosFile::NGM; n <= MosFile::LAMP; n++) {
        MosFile bulletins;
        bulletins.setModel(n);
        VYK::MosData rec;
        if (bulletins.open(file) && bulletins.read(rec))
            return n;
    }
    return 0;
}

char const* nameOf(VYK::Filename const& file) { return StrLib::valid(file.getName(), "(no file)"); }

} // namespace

int main(int argc, char** argv) {
    VYK::Startup start;
    start.begin("guidelist", argc, argv);

    char const* model = Vyk::resrc.get("model");
    bool output = model && StrLib::iequal(model, OUTPUT_MODEL);
    int statistics = model && !output ? statisticsModel(model) : 0;
    if (model && !output && statistics == 0) {
        Vyk::outError("Unknown model: %s (-mo takes %s)\n", model, knownModels().c_str());
        return NO_MODEL;
    }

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

    char const* name = file.getName();
    if (!StrLib::valid(name) || !VYK::FileTool::isFile(name)) {
        Vyk::outError("Unable to read: %s (name the bulletin file, or give -ho for the mos_dat file of an "
                      "hour)\n",
                      nameOf(file));
        return UNREADABLE;
    }
    // Without -mo the bulletins themselves say which model they are of.
    if (!model) {
        statistics = modelOfBulletins(file);
        if (statistics == 0) {
            Vyk::outError("No MOS bulletin of a known model in %s (give -mo: %s)\n", name,
                          knownModels().c_str());
            return NO_MODEL;
        }
    }

    bool found;
    char const* title;
    if (output) {
        VYK::MosUFile bulletins;
        bulletins.setModel(Vyk::resrc.get("model", "nam"));
        bulletins.open(file);
        VYK::MosUData rec;
        found = listStation(bulletins, rec, station);
        title = bulletins.getModel();
    } else {
        MosFile bulletins;
        bulletins.setModel(statistics);
        bulletins.open(file);
        VYK::MosData rec;
        found = listStation(bulletins, rec, station);
        title = bulletins.getModel();
    }
    if (!found) {
        Vyk::outWarning("Station %s not in the %s bulletins of %s (-id names it)\n", station, title, name);
        return NO_STATION;
    }
    return 0;
}
