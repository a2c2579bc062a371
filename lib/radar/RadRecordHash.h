#ifndef VYK_RADAR_RADRECORDHASH_H
#define VYK_RADAR_RADRECORDHASH_H

#include "core/Hash.h"

#include <cstring>
#include <type_traits>

namespace VYK {

// The latest record of every radar site of one decoding run, a full copy of each under the site
// identifier. Storing a site again replaces its copy in place, so a walk gives the sites in the
// order in which they were first stored. Records are plain values kept as bytes.
template <class Record> class RadRecordHash {
public:
    static constexpr int BUCKETS = 200;

    RadRecordHash() { init(); }
    RadRecordHash(RadRecordHash const&) = delete;
    RadRecordHash& operator=(RadRecordHash const&) = delete;

    int init() {
        static_assert(std::is_trivially_copyable<Record>::value, "records are stored by byte copy");
        hash.set(BUCKETS, static_cast<int>(sizeof(Record)), 1);
        return 1;
    }

    int get(char const* id, Record& r) {
        Record const* stored = find(id);
        if (!stored)
            return 0;
        std::memcpy(static_cast<void*>(&r), stored, sizeof r);
        return 1;
    }

    int put(char const* id, Record& r) {
        if (!id)
            return 0;
        hash.enter(id, static_cast<void const*>(&r));
        return 1;
    }

    int first() {
        hash.first();
        return 1;
    }

    int next(Record& r) {
        void const* stored = hash.next();
        if (!stored)
            return 0;
        std::memcpy(static_cast<void*>(&r), stored, sizeof r);
        return 1;
    }

    int getNum() const { return hash.getNum(); }

    int print() {
        Record r;
        first();
        while (next(r))
            r.print();
        return 1;
    }

protected:
    Record* find(char const* id) { return id ? static_cast<Record*>(hash.search(id)) : nullptr; }

private:
    Hash hash;
};

} // namespace VYK

#endif
