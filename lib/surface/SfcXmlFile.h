#ifndef VYK_SURFACE_SFCXMLFILE_H
#define VYK_SURFACE_SFCXMLFILE_H

#include "core/Date.h"
#include "surface/SfcFormat.h"

#include <memory>

struct _xmlDoc;
struct _xmlNode;
struct _xmlTextWriter;

namespace VYK {

class SfcData;

// Surface observations as an XML document, plain or gzip-compressed: a root "vyksfc" with
// the format version and the file date, and one empty "obs" element per observation whose
// attributes hold the known values, each name carrying its unit ("temp.C", "vis.mi").
//
// Reading takes the whole document into memory, at most MAX_BYTES after decompression, and
// parses it without fetching anything: no network, no external DTD or entity, no entity
// substitution. Our own files never have a document type declaration, so a document with one
// is refused before anything in it is acted on.
class SfcXmlFile final : public SfcFormat {
public:
    static constexpr long MAX_BYTES = 64L << 20;

    SfcXmlFile();
    explicit SfcXmlFile(char const* name);
    SfcXmlFile(char const* name, int mode);
    SfcXmlFile(char const* name, int mode, int kind);
    SfcXmlFile(SfcXmlFile const&) = delete;
    SfcXmlFile& operator=(SfcXmlFile const&) = delete;
    ~SfcXmlFile() override;

    // 1 when the file begins with "<?xml" or with the gzip bytes, 0 when not, -1 when it
    // cannot be opened.
    static int checkType(char const* name);

    // mode 0 read, 1 write (kind 2 gzip-compressed, any other kind plain). Appending is not
    // possible in this format.
    int open(char const* name, int mode, int kind) override;
    bool isOpen() const override;
    int rewind() override; // read mode: back to the first observation
    int close() override;  // 0 when not open or when the written file could not be completed
    int setDate(Date const& d) override;
    int getDate(Date& d) const override;

    int read(SfcData& obs) override; // the next observation; 0 at the end or when not open
    int write(SfcData const& obs) override;

    struct Output;

private:
    int openRead(char const* name);
    int openWrite(char const* name, int kind);

    int version;
    int mode;
    int record;
    _xmlTextWriter* writer;
    _xmlDoc* doc;
    _xmlNode* node;
    Date date;
    bool opened;
    std::unique_ptr<Output> output; // the file (and compressor) under the writer
};

} // namespace VYK

#endif
