/*
 * Brings an XML file into memory and parses it in two separate steps, with the text handed from
 * one to the other by the caller. The first step reads the raw bytes, unpacks them if they are
 * gzip, and holds both sizes to the same limit. The second turns document types away before and
 * after the parse, and swaps libxml2's process-wide entity loader for one that refuses everything
 * while the parser runs. That loader and the name it warns under are shared state, so parses must
 * not overlap.
 */
#include "core/XmlSource.h"

#include "core/File.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <climits>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

namespace VYK {

namespace {

// Size of one read and also of one piece of inflated output.
constexpr int CHUNK = 65536;

// The loader callback has no parameter for the caller's name, so parse leaves it here first.
char const* loaderOwner = "XmlSource";

// The external entity loader while a document is parsed: nothing is ever fetched.
xmlParserInputPtr refuseEntity(char const* url, char const*, xmlParserCtxtPtr) {
    Vyk::outWarning("%s: external entity not loaded: %s\n", loaderOwner, url ? url : "");
    return nullptr;
}

// Cuts all line ends off the tail, so "bad\r\n" becomes "bad"; an empty string stays empty.
void trimLine(char* s) {
    int n = static_cast<int>(std::strlen(s));
    while (n > 0 && (s[n - 1] == '\n' || s[n - 1] == '\r'))
        s[--n] = 0;
}

} // namespace

int XmlSource::load(char const* name, char const* who, long maxBytes, std::string& text) {
    text.clear();
    File f;
    if (!f.openPlain(name, "r"))
        return 0;
    std::string raw;
    unsigned char buf[CHUNK];
    int n;
    while ((n = f.read(buf, CHUNK)) > 0) {
        raw.append(reinterpret_cast<char*>(buf), n);
        // Checked after each piece, so memory passes the limit by one piece at most; a file of
        // exactly maxBytes is accepted.
        if (static_cast<long>(raw.size()) > maxBytes) {
            Vyk::outWarning("%s: %s: larger than %ld bytes\n", who, name, maxBytes);
            return 0;
        }
    }
    f.close();
    // Without the two gzip bytes the content is taken as it is, including an empty or one-byte
    // file.
    if (raw.size() < 2 || static_cast<unsigned char>(raw[0]) != 0x1f ||
        static_cast<unsigned char>(raw[1]) != 0x8b) {
        text.swap(raw);
        return 1;
    }
    z_stream z{};
    // Adding 16 to the window size of 15 makes zlib expect a gzip wrapper, not a zlib one.
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return 0;
    // zlib reads straight from raw, which must stay unchanged until inflateEnd.
    z.next_in = reinterpret_cast<Bytef*>(&raw[0]);
    z.avail_in = static_cast<uInt>(raw.size());
    bool ok = true;
    while (ok) {
        z.next_out = buf;
        z.avail_out = CHUNK;
        int r = inflate(&z, Z_NO_FLUSH);
        text.append(reinterpret_cast<char*>(buf), CHUNK - z.avail_out);
        // Limits the sum over all members, and comes before the end test so that the last piece
        // counts too.
        if (static_cast<long>(text.size()) > maxBytes) {
            Vyk::outWarning("%s: %s: larger than %ld bytes uncompressed\n", who, name, maxBytes);
            ok = false;
        } else if (r == Z_STREAM_END) {
            // Concatenated gzip members make one file.
            if (z.avail_in == 0)
                break;
            // The reset keeps the input position, so the next member starts where this one
            // stopped. Trailing bytes that are no gzip member make the whole file fail.
            if (inflateReset(&z) != Z_OK)
                ok = false;
        } else if (r != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) {
            // Input used up with output room to spare means the stream was cut short; a full
            // output buffer may only mean that more is waiting, so the loop goes on.
            Vyk::outWarning("%s: %s: damaged or truncated compressed data\n", who, name);
            ok = false;
        }
    }
    inflateEnd(&z);
    if (!ok)
        text.clear();
    return ok ? 1 : 0;
}

_xmlDoc* XmlSource::parse(char const* name, char const* who, std::string const& text) {
    // The parser takes the length as an int.
    if (text.size() > static_cast<size_t>(INT_MAX))
        return nullptr;
    // Neither of our document kinds needs a document type; one may define entities, which are
    // refused here before the parser sees them.
    if (text.find("<!DOCTYPE") != std::string::npos) {
        // The search looks at bytes only, so the same words inside a comment or CDATA section are
        // refused as well.
        Vyk::outWarning("%s: %s: document type declarations are not accepted\n", who, name);
        return nullptr;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        return nullptr;
    xmlExternalEntityLoader held = xmlGetExternalEntityLoader();
    loaderOwner = who;
    xmlSetExternalEntityLoader(refuseEntity);
    // The last two options silence libxml2's own messages; the error is still recorded in the
    // context and reported below.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc =
        xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, nullptr, options);
    // Put back before the result is looked at, so success and failure both restore it.
    xmlSetExternalEntityLoader(held);
    if (!doc) {
        // The error belongs to the context, so its text is copied before the context is freed.
        xmlErrorPtr err = xmlCtxtGetLastError(ctxt);
        char reason[200] = "unknown error";
        if (err && err->message)
            StrLib::copy(reason, sizeof reason, err->message);
        // libxml2 ends its messages with a newline, and the warning adds its own.
        trimLine(reason);
        Vyk::outWarning("%s: %s: not well-formed XML, line %d: %s\n", who, name, err ? err->line : 0, reason);
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    // A declaration in another encoding passes the text search above but not this.
    if (doc->intSubset || doc->extSubset) {
        Vyk::outWarning("%s: %s: document type declarations are not accepted\n", who, name);
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

} // namespace VYK
