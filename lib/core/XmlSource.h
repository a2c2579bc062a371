#ifndef VYK_CORE_XMLSOURCE_H
#define VYK_CORE_XMLSOURCE_H

#include <string>

struct _xmlDoc;

namespace VYK {

// Reads an XML document that came from outside (a KML file, a surface data file) the one safe
// way: the whole plain file into memory under a size cap, gunzipped when it starts with the gzip
// bytes, then parsed without a document type, entities or network. Both steps warn under the
// caller's name ("KmlFile", "SfcXmlFile") and fail rather than hand back part of a document.
class XmlSource {
public:
    // The file's text, uncompressed; 0 when it cannot be read, is damaged or exceeds maxBytes.
    static int load(char const* name, char const* who, long maxBytes, std::string& text);
    // The parsed document (free with xmlFreeDoc), or null when it is not well formed or declares
    // a document type (which may define entities).
    static _xmlDoc* parse(char const* name, char const* who, std::string const& text);
};

} // namespace VYK

#endif
