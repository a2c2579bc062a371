/*
 * Stores values under one to four string keys, with one array of chained buckets for each key and
 * entries shared between them. enter() hashes the keys with key(), looks them up with find(), then
 * replaces a value or links a new entry into its chains and at the tail of the insertion list. The
 * search methods take the same route through key() and find(), and dataOf() picks the field that
 * the table's type uses. The insertion list from head owns the entries, while the chains merely
 * point into them, so clear() frees through the list and then blanks the buckets. Iteration has a
 * single cursor, shared by next() and nextKey(), and needs first() to start it.
 */
#include "core/Hash.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace VYK {

// A link in the chain of one key. It lives inside its entry, so deleting the entry ends it and a
// node is not freed by itself.
struct Hash::Node {
    std::string key;
    Entry* entry = nullptr;
    Node* chain = nullptr;
};

// One entry with its node for every key; the nodes share the entry's one value.
struct Hash::Entry {
    // Only the first `keys` nodes are filled and linked; the others keep a null entry.
    Node nodes[MAX_KEYS];
    // One of number, record and text carries the value; the table's type and data size choose
    // which, in the same way in enter() and dataOf().
    union {
        int i;
        float f;
    } number{};
    std::vector<unsigned char> record;
    std::string text;
    // Leads from older to newer entries.
    Entry* order = nullptr;
};

namespace {

constexpr int DEFAULT_SIZE = 1000;

bool isIntType(int type) { return type == Hash::INT || type == Hash::INT2; }

} // namespace

Hash::Hash() : Hash(TEXT) {}

Hash::Hash(int type) : Hash(type, DEFAULT_SIZE, 0, 1) {}

Hash::Hash(int size, int dataSize, int keys) : Hash(TEXT, size, dataSize, keys) {}

// The members are zeroed first because set() begins by clearing the table, which follows head and
// loops up to keys.
Hash::Hash(int type, int size, int dataSize, int keys)
    : type(0), size(0), dataSize(0), cursor(nullptr), head(nullptr), tail(nullptr), num(0), keys(0) {
    set(type, size, dataSize, keys);
}

Hash::~Hash() { clearAll(); }

int Hash::set(int t) { return set(t, DEFAULT_SIZE, 0, 1); }

int Hash::set(int s, int d, int k) { return set(TEXT, s, d, k); }

int Hash::set(int t, int s, int d, int k) {
    // Old contents go before the arguments are checked, so a refused call also leaves the table
    // empty.
    init();
    // enter() reads one key argument per key: a table of more keys than it can hold would
    // take a key for the value, so such a table takes no entries at all.
    if (k > MAX_KEYS)
        return 0;
    type = t;
    size = s > 0 ? s : 1;
    dataSize = d > 0 ? d : 0;
    keys = k < 1 ? 1 : k;
    for (int i = 0; i < keys; i++)
        buckets[i].assign(size, nullptr);
    return 1;
}

int Hash::init() {
    clearAll();
    type = size = dataSize = keys = 0;
    return 1;
}

int Hash::clear() {
    // The link is read before the entry holding it is deleted.
    for (Entry* e = head; e;) {
        Entry* next = e->order;
        delete e;
        e = next;
    }
    // The cursor would otherwise point at a freed entry. Pointers handed out earlier by search(),
    // next() or nextKey() end here too.
    head = tail = cursor = nullptr;
    num = 0;
    // The chain heads pointed at nodes inside the deleted entries, so they must be blanked before
    // the next find().
    for (int i = 0; i < keys; i++)
        buckets[i].assign(buckets[i].size(), nullptr);
    return 1;
}

int Hash::clearAll() {
    clear();
    // Swapping with an empty vector gives the memory back, which emptying a vector does not
    // promise.
    for (auto& b : buckets)
        std::vector<Node*>().swap(b);
    return 1;
}

// Multiplies by 257 and adds a character at each step, modulo 35177, then reduces to the bucket
// count. "AB" gives 65 * 257 + 66 = 16771, which is bucket 771 of 1000. The hash stays below
// 35177, so buckets from that number on are not used.
int Hash::key(char const* text) const {
    if (!text || size <= 0)
        return 0;
    // The characters are taken as signed bytes; unsigned 64-bit arithmetic makes a negative
    // byte wrap exactly as the bucket numbers of existing tables expect.
    uint64_t h = 0;
    for (char const* p = text; *p; p++)
        h = (h * 257 + static_cast<uint64_t>(static_cast<int64_t>(static_cast<signed char>(*p)))) % 35177;
    return static_cast<int>(h % static_cast<uint64_t>(size));
}

// Compares whole keys exactly and returns the first match in the chain. The caller must pass a
// bucket computed by key() for the same text.
Hash::Node* Hash::find(int k, int bucket, char const* text) const {
    for (Node* n = buckets[k][bucket]; n; n = n->chain)
        if (n->key == text)
            return n;
    return nullptr;
}

// The pointer leads into the entry itself. It stays usable until the entry is cleared; replacing a
// text may move its characters.
void* Hash::dataOf(Entry* e) const {
    if (isIntType(type))
        return &e->number.i;
    if (type == FLOAT)
        return &e->number.f;
    if (dataSize > 0)
        return e->record.data();
    return &e->text[0];
}

// Reads the further keys and then the value from the argument list, so the caller must pass
// exactly as many keys as the table has. The keys are looked up independently: with entries ("A",
// "x") and ("B", "y"), entering ("A", "y") finds both keys and replaces the value of the first
// entry. If one key is new, a new entry is made.
int Hash::enter(char const* key1, ...) {
    if (!key1 || keys < 1 || buckets[0].empty())
        return 0;
    va_list args;
    va_start(args, key1);
    char const* texts[MAX_KEYS] = {key1};
    for (int k = 1; k < keys; k++)
        texts[k] = va_arg(args, char const*);
    // All keys are checked before anything is linked, so a null key leaves the table unchanged.
    for (int k = 1; k < keys; k++) {
        if (!texts[k]) {
            va_end(args);
            return 0;
        }
    }

    Node* found[MAX_KEYS] = {};
    int bucket[MAX_KEYS] = {};
    bool all = true;
    for (int k = 0; k < keys; k++) {
        bucket[k] = key(texts[k]);
        found[k] = find(k, bucket[k], texts[k]);
        all = all && found[k];
    }

    Entry* e = all ? found[0]->entry : nullptr;
    if (!e) {
        e = new Entry;
        for (int k = 0; k < keys; k++) {
            Node* n = &e->nodes[k];
            n->key = texts[k];
            n->entry = e;
            if (found[k]) {
                // Right after the entry that already has this key, so that a search finds the
                // older entry first and entries sharing a secondary key stay together.
                n->chain = found[k]->chain;
                // With entries A, B and C entered in turn under one key, the chain reads A, C, B.
                found[k]->chain = n;
            } else {
                // A key new to this table goes to the end of its bucket's chain.
                Node** p = &buckets[k][bucket[k]];
                while (*p)
                    p = &(*p)->chain;
                *p = n;
            }
        }
        if (tail)
            tail->order = e;
        else
            head = e;
        tail = e;
        num++;
    }

    if (isIntType(type)) {
        e->number.i = va_arg(args, int);
    } else if (type == FLOAT) {
        // A float passed through "..." arrives as a double and must be read as one.
        e->number.f = static_cast<float>(va_arg(args, double));
    } else if (dataSize > 0) {
        void const* p = va_arg(args, void const*);
        // The record is sized and zeroed first, so a null pointer stores zeros; otherwise the
        // source must hold at least dataSize bytes.
        e->record.assign(dataSize, 0);
        if (p)
            memcpy(e->record.data(), p, dataSize);
    } else {
        char const* p = va_arg(args, char const*);
        e->text = p ? p : "";
    }
    va_end(args);
    return 1;
}

void* Hash::search(char const* text) const { return search(0, text); }

void* Hash::search(int k, char const* text) const {
    if (!text || k < 0 || k >= keys || buckets[k].empty())
        return nullptr;
    Node* n = find(k, key(text), text);
    return n ? dataOf(n->entry) : nullptr;
}

int Hash::searchInt(char const* text) const { return searchInt(0, text); }

// Texts are read as decimal up to the first character that does not fit: "12abc" gives 12, and a
// text without a number gives 0.
int Hash::searchInt(int k, char const* text) const {
    void* p = search(k, text);
    if (!p)
        return Const::MISS;
    if (isIntType(type))
        return *static_cast<int*>(p);
    // The fraction is dropped, so 2.9 becomes 2.
    if (type == FLOAT)
        return static_cast<int>(*static_cast<float*>(p));
    // A record has no terminator, so only texts are converted.
    if (dataSize > 0)
        return Const::MISS;
    return static_cast<int>(strtol(static_cast<char*>(p), nullptr, 10));
}

bool Hash::searchBool(char const* text) const { return searchBool(0, text); }

bool Hash::searchBool(int k, char const* text) const {
    void* p = search(k, text);
    if (!p)
        return false;
    // Floats are tested before searchInt() can cut them: 0.5 is true here but would become 0
    // there.
    if (type == FLOAT)
        return *static_cast<float*>(p) != 0;
    if (!isIntType(type) && dataSize > 0)
        return false;
    return searchInt(k, text) != 0;
}

float Hash::searchFloat(char const* text) const { return searchFloat(0, text); }

// A stored zero, a record and a missing key all give 0; search() tells a missing key apart.
float Hash::searchFloat(int k, char const* text) const {
    void* p = search(k, text);
    if (!p)
        return 0.0f;
    if (isIntType(type))
        return static_cast<float>(*static_cast<int*>(p));
    if (type == FLOAT)
        return *static_cast<float*>(p);
    if (dataSize > 0)
        return 0.0f;
    return strtof(static_cast<char*>(p), nullptr);
}

int Hash::first() {
    cursor = head;
    return 1;
}

// The cursor moves on before the data is returned. Entries added while it still stands on an entry
// are reached later, since they join at the tail.
void* Hash::next() {
    if (!cursor)
        return nullptr;
    Entry* e = cursor;
    cursor = cursor->order;
    return dataOf(e);
}

// Gives the first key only; the text belongs to the entry.
char const* Hash::nextKey() {
    if (!cursor)
        return nullptr;
    Entry* e = cursor;
    cursor = cursor->order;
    return e->nodes[0].key.c_str();
}

int Hash::getNum() const { return num; }

int Hash::getType() const { return type; }

int Hash::getSize() const { return size; }

int Hash::getDataSize() const { return dataSize; }

int Hash::getNumKeys() const { return keys; }

// Writes the value as text into out, which needs room for at least one character. For a record the
// result is the length written; otherwise it is the full length before any cut, as snprintf()
// reports it.
int Hash::dataText(Entry* e, char* out, int n) const {
    if (isIntType(type))
        return snprintf(out, n, "%d", e->number.i);
    if (type == FLOAT)
        return snprintf(out, n, "%f", e->number.f);
    if (dataSize > 0) {
        // A record is shown as far as it reads as text, never past its own bytes.
        int k = 0;
        while (k < n - 1 && k < dataSize && e->record[k])
            out[k] = static_cast<char>(e->record[k]), k++;
        out[k] = 0;
        return k;
    }
    return snprintf(out, n, "%s", e->text.c_str());
}

int Hash::print() const {
    Vyk::outMessage("Table size: %d\n", size);
    Vyk::outMessage("Data size: %d\n", dataSize);
    Vyk::outMessage("Number of entries: %d\n", num);
    Vyk::outMessage("Number of keys: %d\n", keys);
    return 1;
}

// The buffer keeps 23 characters of a value and the format shows the first 20 of them.
int Hash::printData() const {
    char text[24];
    int i = 0;
    for (Entry* e = head; e; e = e->order, i++) {
        dataText(e, text, sizeof text);
        Vyk::outMessage("%d %s = %20.20s\n", i, e->nodes[0].key.c_str(), text);
    }
    return 1;
}

// Lists the chains bucket by bucket, so an entry appears once under each key; the second number is
// the place in the chain.
int Hash::printHash() const {
    char text[24];
    for (int k = 0; k < keys; k++) {
        Vyk::outMessage("Key: %d\n", k);
        for (int b = 0; b < static_cast<int>(buckets[k].size()); b++) {
            int place = 0;
            for (Node* n = buckets[k][b]; n; n = n->chain, place++) {
                dataText(n->entry, text, sizeof text);
                Vyk::outMessage("[%d,%d] %s = %20.20s\n", b, place, n->key.c_str(), text);
            }
        }
    }
    return 1;
}

} // namespace VYK
