#ifndef VYK_CORE_HASH_H
#define VYK_CORE_HASH_H

#include <vector>

namespace VYK {

// A string-keyed hash table whose entries can be reached through up to four independent keys
// (a station by identifier and by name). An entry holds an integer (types 1 and 2), a float
// (type 3), a copy of a fixed-size record (any other type with a data size above 0) or a copy
// of a text (data size 0). Entries are also kept in insertion order for iteration.
class Hash {
public:
    enum Type { TEXT = 0, INT = 1, INT2 = 2, FLOAT = 3 };
    static constexpr int MAX_KEYS = 4;

    Hash();                                 // text table, 1000 buckets, one key
    explicit Hash(int type);                // 1000 buckets, one key
    Hash(int size, int dataSize, int keys); // type 0
    Hash(int type, int size, int dataSize, int keys);
    Hash(Hash const&) = delete;
    Hash& operator=(Hash const&) = delete;
    ~Hash();

    // Each set() frees everything first. A size below 1 counts as 1 and keys below 1 as 1;
    // more than 4 keys give 0 and a table that takes no entries.
    int set(int type);
    int set(int size, int dataSize, int keys);
    int set(int type, int size, int dataSize, int keys);
    int init();     // frees everything; the table then has no buckets and takes no entries
    int clear();    // frees all entries, keeping the buckets
    int clearAll(); // frees the entries and the buckets

    // enter(key1, [key2.. keyN,] value): the value is an int for types 1 and 2, a double for
    // type 3 and a pointer (record or text) otherwise. When every key is already present only
    // the value of the entry found by the first key is replaced. 0 for a null key.
    int enter(char const* key, ...);

    // Data of the entry whose key number k equals key exactly: a pointer to the int, float,
    // record or text; null when not found.
    void* search(char const* key) const;
    void* search(int k, char const* key) const;
    int searchInt(char const* key) const; // Const::MISS when not found
    int searchInt(int k, char const* key) const;
    bool searchBool(char const* key) const;
    bool searchBool(int k, char const* key) const;
    float searchFloat(char const* key) const; // 0 when not found
    float searchFloat(int k, char const* key) const;

    // Iteration in insertion order; next() and nextKey() each advance.
    int first();
    void* next();
    char const* nextKey();

    int key(char const* text) const; // the bucket of a text

    int getNum() const;
    int getType() const;
    int getSize() const;
    int getDataSize() const;
    int getNumKeys() const;

    int print() const;
    int printData() const;
    int printHash() const;

private:
    struct Entry;
    struct Node;

    Node* find(int k, int bucket, char const* text) const;
    void* dataOf(Entry* e) const;
    int dataText(Entry* e, char* out, int size) const;

    int type;
    int size;     // buckets per key
    int dataSize; // bytes of a record, 0 for texts
    Entry* cursor;
    Entry* head;
    Entry* tail;
    int num;
    int keys;
    std::vector<Node*> buckets[MAX_KEYS];
};

} // namespace VYK

#endif
