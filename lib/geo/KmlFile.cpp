/*
 * Walks a parsed XML tree step by step and hands back one coordinate list per read() call. open()
 * checks and parses the file and puts the root on the stack; read() resumes from stack and level,
 * so its place survives between calls. The name and type met on the way are kept in members and
 * copied to the outlines that follow. The stack points into the tree, so close() drops both
 * together.
 */
#include "geo/KmlFile.h"

#include "core/File.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "core/XmlSource.h"
#include "geo/KmlData.h"

#include <cstdio>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <string>

namespace VYK {

namespace {

// Reads blank-separated tuples until one does not parse. KML gives longitude first while add()
// takes latitude first: "10.5,50,0 11,51" adds (50, 10.5) and (51, 11), and the altitude is
// dropped.
void readCoordinates(char const* text, KmlData& d) {
    char const* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        float lon, lat, alt;
        int used = 0;
        // %n stores the number of characters used, which later moves p past the tuple; it does not
        // count in the result of sscanf().
        if (std::sscanf(p, "%f,%f,%f%n", &lon, &lat, &alt, &used) == 3 && used > 0) {
        } else if (used = 0, std::sscanf(p, "%f,%f%n", &lon, &lat, &used) == 2 && used > 0) {
        } else {
            return;
        }
        d.points.add(lat, lon);
        p += used;
    }
}

} // namespace

KmlFile::KmlFile() { init(); }

KmlFile::KmlFile(char const* file, int mode) {
    init();
    open(file, mode);
}

KmlFile::~KmlFile() { close(); }

int KmlFile::init() {
    close();
    stack.clear();
    level = 0;
    name[0] = 0;
    type = 0;
    return 1;
}

int KmlFile::checkType(char const* file) {
    File f;
    if (!file || !f.openPlain(file, "r"))
        return -1;
    unsigned char head[10] = {0};
    int n = f.read(head, 9);
    if (n >= 2 && head[0] == 0x1f && head[1] == 0x8b)
        return 1;
    // The first word: leading blanks skipped, at most nine characters.
    int k = 0;
    while (k < n && (head[k] == ' ' || head[k] == '\n' || head[k] == '\r' || head[k] == '\t'))
        ++k;
    // With nine bytes read, at most four leading blanks leave room for the five characters.
    return n - k >= 5 && std::memcmp(head + k, "<?xml", 5) == 0 ? 1 : 0;
}

int KmlFile::open(char const* file) { return open(file, 0); }

int KmlFile::open(char const* file, int mode) {
    init();
    if (mode != 0 || checkType(file) != 1)
        return 0;
    std::string text;
    if (!XmlSource::load(file, "KmlFile", MAX_BYTES, text))
        return 0;
    doc = XmlSource::parse(file, "KmlFile", text);
    if (!doc)
        return 0;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root || !xmlStrEqual(root->name, BAD_CAST "kml")) {
        close();
        return 0;
    }
    Vyk::outDebug(4, "KML opened %s\n", reinterpret_cast<char const*>(root->name));
    stack.assign(1, root);
    level = 0;
    return 1;
}

int KmlFile::read(KmlData& d) {
    d.init();
    if (!doc)
        return 0;
    while (level >= 0) {
        xmlNodePtr node = stack[level];
        if (!node) {
            if (level == 0)
                break;
            // The children are done: go back to the parent, still held on its own level, and step
            // to its sibling.
            --level;
            stack[level] = stack[level]->next;
            Vyk::outDebug(5, "KML level- %d\n", level);
            continue;
        }
        // Text, white space and comments are passed over; every element is visited.
        if (node->type != XML_ELEMENT_NODE) {
            stack[level] = node->next;
            continue;
        }
        Vyk::outDebug(4, "KML %d %s\n", static_cast<int>(node->type),
                      reinterpret_cast<char const*>(node->name));
        bool found = false;
        char const* tag = reinterpret_cast<char const*>(node->name);
        if (std::strcmp(tag, "Placemark") == 0) {
            name[0] = 0;
            type = 0;
        } else if (std::strcmp(tag, "LineString") == 0) {
            type = 1;
        } else if (std::strcmp(tag, "name") == 0 || std::strcmp(tag, "coordinates") == 0) {
            // The content is a new string owned here, so it is copied out before xmlFree().
            xmlChar* content = xmlNodeGetContent(node);
            char const* text = content ? reinterpret_cast<char const*>(content) : "";
            if (tag[0] == 'n') {
                StrLib::copy(name, sizeof name, text);
            } else {
                readCoordinates(text, d);
                StrLib::copy(d.name, sizeof d.name, name);
                d.type = type;
                found = true;
            }
            xmlFree(content);
        }
        // A coordinates element is not entered; the walk moves on to its sibling before read()
        // returns, so the next call does not meet the same element again.
        if (node->children && !found) {
            ++level;
            if (level >= static_cast<int>(stack.size()))
                stack.push_back(nullptr);
            stack[level] = node->children;
            Vyk::outDebug(5, "KML level+ %d\n", level);
        } else {
            stack[level] = node->next;
        }
        if (found)
            return 1;
    }
    return 0;
}

int KmlFile::close() {
    if (!doc)
        return 0;
    xmlFreeDoc(doc);
    doc = nullptr;
    stack.clear();
    return 1;
}

} // namespace VYK
