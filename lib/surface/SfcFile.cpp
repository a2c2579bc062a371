#include "surface/SfcFile.h"

#include "core/File.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "surface/SfcData.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace VYK {

namespace {

// Whether a format's open takes the compression argument.
template <class F, class = void>
struct OpensCompressed : std::false_type {};
template <class F>
struct OpensCompressed<F, std::void_t<decltype(std::declval<F&>().open("", 0, 0))>> : std::true_type {};

} // namespace

// The formats: their number, word and first bytes, and the operations of the object that
// handles them. A format whose object is not part of the library has no operations: such a
// file is recognised but cannot be opened.
struct SfcFile::Format {
    struct Ops {
        int (*open)(SfcFile&, char const* name, int mode, int compression);
        bool (*isOpen)(SfcFile const&);
        int (*close)(SfcFile&);
        int (*read)(SfcFile&, SfcData&);
        int (*write)(SfcFile&, SfcData const&);
        int (*setDate)(SfcFile&, Date const&);
        int (*getDate)(SfcFile const&, Date&);
    };

    // The operations of the format object held in member M.
    template <class F, F SfcFile::*M>
    struct Bound {
        static int open(SfcFile& s, char const* name, int mode, int compression) {
            if constexpr (OpensCompressed<F>::value)
                return (s.*M).open(name, mode, compression);
            else
                return (s.*M).open(name, mode);
        }
        static bool isOpen(SfcFile const& s) { return (s.*M).isOpen(); }
        static int close(SfcFile& s) { return (s.*M).close(); }
        static int read(SfcFile& s, SfcData& obs) { return (s.*M).read(obs); }
        static int write(SfcFile& s, SfcData const& obs) { return (s.*M).write(obs); }
        static int setDate(SfcFile& s, Date const& d) { return (s.*M).setDate(d); }
        static int getDate(SfcFile const& s, Date& d) { return (s.*M).getDate(d); }
        static constexpr Ops ops = {open, isOpen, close, read, write, setDate, getDate};
    };

    int type;
    char const* word;
    char const* magic;
    int magicLength;
    int compression; // the last argument of an open that takes one
    char const* title;
    Ops const* ops;

    static Format const table[];
    static Format const* find(int type);
};

SfcFile::Format const SfcFile::Format::table[] = {
    {VYK, "vyk", "VYKSFC", 6, 0, "own text", &Bound<SfcVykFile, &SfcFile::vykFile>::ops},
    {CDF, "cdf", "CDF", 3, 0, "netCDF", nullptr},
    {XML, "xml", "<?xml", 5, 1, "XML", nullptr},
    {XMLC, "xmlc", "\x1f\x8b", 2, 2, "compressed XML", nullptr},
};

SfcFile::Format const* SfcFile::Format::find(int t) {
    for (Format const& f : table)
        if (f.type == t)
            return &f;
    return nullptr;
}

SfcFile::SfcFile() : type(0), mode(0), opened(false) {}

SfcFile::SfcFile(char const* name) : SfcFile() { open(name, 0, 0); }

SfcFile::SfcFile(char const* name, int m, int t) : SfcFile() { open(name, m, t); }

SfcFile::~SfcFile() { close(); }

int SfcFile::checkType(char const* name) {
    File f;
    if (!f.openPlain(name, "r"))
        return -1;
    unsigned char head[10];
    int n = f.read(head, sizeof head);
    for (Format const& fmt : Format::table)
        if (n >= fmt.magicLength && std::memcmp(head, fmt.magic, fmt.magicLength) == 0)
            return fmt.type;
    return 0;
}

int SfcFile::getType(char const* word) {
    if (!word)
        return 0;
    for (Format const& f : Format::table)
        if (StrLib::iequal(word, f.word))
            return f.type;
    return 0;
}

int SfcFile::open(char const* name) { return open(name, 0, 0); }

int SfcFile::open(char const* name, int m, char const* word) { return open(name, m, getType(word)); }

int SfcFile::open(char const* name, int m, int t) {
    close();
    mode = m;
    type = t;
    if (type == 0) {
        if (mode == 1) {
            type = VYK;
        } else {
            type = checkType(name);
            if (type <= 0)
                return 0;
        }
    }
    Format const* f = Format::find(type);
    if (!f)
        return 0;
    if (!f->ops) {
        Vyk::outError("%s: %s surface files are not available\n", name ? name : "", f->title);
        return 0;
    }
    f->ops->open(*this, name, mode, f->compression);
    opened = f->ops->isOpen(*this);
    return opened ? 1 : 0;
}

bool SfcFile::isOpen() const { return opened; }

int SfcFile::close() {
    Format const* f = Format::find(type);
    if (f && f->ops)
        f->ops->close(*this);
    opened = false;
    return 1;
}

int SfcFile::rewind() {
    if (type == VYK)
        vykFile.rewind();
    return 1;
}

int SfcFile::getType() const { return type; }

int SfcFile::setDate(Date const& d) {
    date = d;
    for (Format const& f : Format::table)
        if (f.ops)
            f.ops->setDate(*this, d);
    return 1;
}

int SfcFile::getDate(Date& d) const {
    Format const* f = Format::find(type);
    if (f && f->ops)
        return f->ops->getDate(*this, d);
    return 1;
}

char const* SfcFile::getDatim() const { return type == VYK ? vykFile.getDatim() : ""; }

int SfcFile::read(SfcData& obs) {
    Format const* f = Format::find(type);
    if (!opened || !f || !f->ops)
        return 0;
    return f->ops->read(*this, obs);
}

int SfcFile::write(SfcData const& obs) {
    Format const* f = Format::find(type);
    if (!opened || !f || !f->ops)
        return 0;
    return f->ops->write(*this, obs);
}

} // namespace VYK
