#ifndef VYK_GEO_KMLFILE_H
#define VYK_GEO_KMLFILE_H

#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace VYK {

class KmlData;

// Outlines from a KML document: each "coordinates" element of a placemark is one outline,
// named by the placemark's "name". The document is parsed without loading a DTD, without
// entities and without the network.
class KmlFile {
public:
    static constexpr int NAME_SIZE = 100;
    static constexpr long MAX_BYTES = 256L << 20;

    KmlFile();
    explicit KmlFile(char const* name, int mode = 0);
    KmlFile(KmlFile const&) = delete;
    KmlFile& operator=(KmlFile const&) = delete;
    ~KmlFile();

    int init();
    static int checkType(char const* name);
    int open(char const* name);
    int open(char const* name, int mode);
    int read(KmlData& d);
    int close();
    bool isOpen() const { return doc != nullptr; }

private:
    _xmlDoc* doc = nullptr;
    std::vector<_xmlNode*> stack; // the walk's position on each level, grown with the nesting
    int level;
    char name[NAME_SIZE];
    int type;
};

} // namespace VYK

#endif
