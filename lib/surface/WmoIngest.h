#ifndef VYK_SURFACE_WMOINGEST_H
#define VYK_SURFACE_WMOINGEST_H

#include "core/Date.h"
#include "core/ParamWords.h"
#include "core/String.h"

#include <atomic>
#include <memory>

namespace VYK {

class NameConv;
class Pan;
class Product;
class WmoFile;

// The product ingester: reads a raw WMO stream (a file or a TCP feed), selects each product by
// the entries of a products file, files it (write, append, pipe into a command) under names
// built from templates, keeps header-index files beside appended outputs, logs what it did and
// sends one arrival notice per filed product to UDP peers or notice files. A product that
// could not be written whole (a full disk) gets no index line and no notice, is taken back
// from its file, and makes process() answer 0.
//
// Product words (heading words, the identifier) are reduced to letters, digits, "_" and "-"
// before they enter a name or a command, and one that would begin with "-" begins with "_";
// an expanded name with a "." or ".." component is
// refused and the product is logged and not filed there. A pipe runs its command without a
// shell, each template word one argument.
class WmoIngest {
public:
    static constexpr int MAX_PRODUCTS = 2000;
    static constexpr int MAX_PANS = 40;
    static constexpr int TEXT_SIZE = 101;
    static constexpr int START_SIZE = 100;
    // Bytes of a GRIB message that hold its product header, by edition.
    static constexpr int GRIB2_HEAD = 200;
    static constexpr int GRIB1_HEAD = 45;
    enum BinaryKind { TEXT = 0, GRIB = 1, BUFR = 2 };

    WmoIngest();
    ~WmoIngest();
    WmoIngest(WmoIngest const&) = delete;
    WmoIngest& operator=(WmoIngest const&) = delete;

    int init();
    int setProdFile(char const* name);
    int setLogFile(char const* name);
    int setParam(char const* items);
    int readParam(ParamWords& words);
    int readProdFile(char const* name);
    int readProdFile();
    int process(char const* name);
    int terminate();

    int isSelected();
    int setAction(char const* templ, int offset, char* out, int size);
    int action();
    int saveHeader(char const* start, char const* heading, char const* id);
    int saveLine(unsigned char* data, int length);
    int sendPAN();
    int close();
    static int cleanLine(char* text, int length, int mode);
    int printLog(char const* format, ...) __attribute__((format(printf, 2, 3)));

    // The current product's words, as the stream gave them (cleaned).
    int setHeading(char const* heading, char const* id);
    int getNumProducts() const;
    Product& getProduct(int i);
    int getNumPans() const;
    int getNoticeId() const;

private:
    static ParamWord<WmoIngest> const WORDS[];
    int addPans(char const* line);
    int parseEntry(char const* line);
    int expand(char const* templ, int offset, char* out, int size, bool& safe, bool neutral);
    bool safeName(char const* templ, int offset, char* out, int size);
    int openPipe(Product& p);
    int sequenceLine(unsigned char const* data, int length);
    int notify(Product& p, long long length);
    int endProduct();
    int classify(unsigned char* data, int& length);
    int gribLabel(unsigned char* data, int& length);

    std::atomic<int> running;
    Date lastActivity;
    char heading[TEXT_SIZE];
    char identifier[TEXT_SIZE];
    String prodFile;
    std::unique_ptr<Product[]> products;
    int numProducts;
    std::unique_ptr<Pan[]> pans;
    int numPans;
    int noticeId;
    int binaryKind;
    int raw;
    int seqCheck;
    int quitOnGap;
    String logFile;
    std::unique_ptr<NameConv> logConv; // of logConvName, built once
    String logConvName;
    // Stream state of process().
    std::unique_ptr<WmoFile> stream;
    char startText[START_SIZE];
    int prevSequence;
    int sequence;
    bool productSelected;
    bool logWarned;
    int failures; // products of this process() that could not be filed
};

} // namespace VYK

#endif
