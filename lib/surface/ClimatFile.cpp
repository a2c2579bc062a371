/*
 * Splits a text file of CLIMAT bulletins into single station reports and has each decoded into a
 * ClimatData. read() takes lines from nextLine(), gathers them in report and calls finish() once
 * an "=", the next station or bulletin, or the end of the file closes the text. The bulletin's
 * month group is kept between calls, because the station reports do not repeat it. A file must be
 * open before read() gives anything.
 */
#include "surface/ClimatFile.h"

#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "surface/ClimatData.h"
#include "surface/ClimatTool.h"

namespace VYK {

namespace {

// A station number: five figures.
bool isStation(char const* word) { return StrLib::length(word) == 5 && StrLib::isNum(word, 5); }

} // namespace

ClimatFile::ClimatFile() : opened(false), havePending(false) {}

ClimatFile::ClimatFile(char const* name) : ClimatFile() { open(name); }

ClimatFile::ClimatFile(Filename& name) : ClimatFile() { open(name); }

int ClimatFile::init() { return 1; }

int ClimatFile::open(char const* name) {
    // Closing first also empties month, report and pending, so nothing gathered from the previous
    // file reaches the new one, even when this open fails.
    close();
    if (!name || !file.openPlain(name, "r"))
        return 0;
    opened = true;
    return 1;
}

int ClimatFile::open(Filename& name) {
    name.getDate(date);
    return open(name.getName());
}

bool ClimatFile::isOpen() const { return opened; }

int ClimatFile::close() {
    file.close();
    opened = false;
    month.clear();
    report.clear();
    pending.clear();
    havePending = false;
    return 1;
}

bool ClimatFile::nextLine(std::string& line) {
    // A line set aside by read() is served again before the file is touched; its control
    // characters are already blanks.
    if (havePending) {
        line = pending;
        havePending = false;
        return true;
    }
    char buf[LINE_SIZE];
    if (file.getLine(buf, sizeof buf) <= 0)
        return false;
    // Control characters of the bulletin envelope (SOH, ETX, CR) are blanks here.
    for (char* p = buf; *p; p++)
        if (static_cast<unsigned char>(*p) < ' ')
            *p = ' ';
    line = buf;
    return true;
}

// Decodes the gathered report; 1 when it gave a record.
int ClimatFile::finish(ClimatData& rec) {
    // decode() expects the month ahead of the station, so the bulletin's opening words are put
    // back in front. The buffer is emptied whatever the decoder says, so a refused report cannot
    // mix with the next one.
    std::string text = "CLIMAT " + month + " " + report;
    report.clear();
    return ClimatTool::decode(text.c_str(), rec);
}

int ClimatFile::read(ClimatData& rec) {
    if (!opened)
        return 0;
    std::string line;
    while (nextLine(line)) {
        Strings words;
        words.set(line.c_str());
        char const* first = words.getNum() > 0 ? words.getString(0) : "";
        bool bulletin = StrLib::equal(first, "CLIMAT");
        char const* second = words.getNum() > 1 ? words.getString(1) : "";
        // Continuation lines begin with five-figure groups too: inside a report only a station
        // number followed by its 111 marker (or NIL) begins the next one.
        bool station = isStation(first) &&
                       (report.empty() || StrLib::equal(second, "111", 3) || StrLib::equal(second, "NIL", 3));
        // This line belongs to what comes next, so it is set aside and the gathered report is
        // decoded first, still under the old month. If that report is refused, the loop takes the
        // line up again with an empty buffer.
        if ((bulletin || station) && !report.empty()) {
            pending = line;
            havePending = true;
            if (finish(rec))
                return 1;
            continue;
        }
        if (bulletin) {
            Vyk::outDebug(4, "CLIMAT: %d\n", words.getNum() - 1);
            Vyk::outDebug(4, "1-%s\n", line.c_str());
            month = words.getNum() > 1 ? words.getString(1) : "";
            // A third word already begins the first station's report.
            size_t at = words.getNum() > 2 ? line.find(words.getString(2), line.find(month) + month.size())
                                           : std::string::npos;
            if (at == std::string::npos)
                continue;
            // "CLIMAT 05024 12345 111 ..." becomes "12345 111 ..." and is then handled like any
            // station line.
            line = line.substr(at);
            words.set(line.c_str());
            first = words.getString(0);
            second = words.getNum() > 1 ? words.getString(1) : "";
            station = isStation(first);
        }
        if (station) {
            if (StrLib::equal(second, "NIL", 3)) {
                Vyk::outDebug(4, "NIL: %s\n", line.c_str());
                continue;
            }
            Vyk::outDebug(4, "2-%s\n", line.c_str());
            report = line;
        } else if (!report.empty()) {
            Vyk::outDebug(4, "3-%s\n", line.c_str());
            // When report and line together reach REPORT_SIZE characters the line is left out
            // whole; a shorter one after it may still be added.
            if (report.size() + line.size() < REPORT_SIZE)
                report += " " + line;
        } else {
            continue;
        }
        if (report.find('=') != std::string::npos && finish(rec))
            return 1;
    }
    if (!report.empty() && finish(rec))
        return 1;
    return 0;
}

int ClimatFile::print() const { return Vyk::print("ClimatFile\n"); }

} // namespace VYK
