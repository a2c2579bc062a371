/*
 * Keeps a row in fixed-size buffers: construction and init() empty it, and the setters copy text
 * with the buffer's size as the limit.
 */
#include "fields/VarNameItem.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

namespace VYK {

VarNameItem::VarNameItem() { init(); }

int VarNameItem::init() {
    stamp = Const::MISS;
    for (int& i : ind)
        i = Const::MISS;
    abbr[0] = 0;
    name[0] = 0;
    return 1;
}

int VarNameItem::getInd(int n) const { return n >= 0 && n < NUM_IND ? ind[n] : 0; }

int VarNameItem::setName(char const* n) { return StrLib::copy(name, sizeof name, n); }

int VarNameItem::setAbbr(char const* a) { return StrLib::copy(abbr, sizeof abbr, a); }

int VarNameItem::print() const {
    String line(200);
    line.printf("VarNameItem-abbr: %s name: %s ind: %d", abbr, name, ind[0]);
    bool further = false;
    // The first code is printed even when unset, the others only when set: codes 7, MISS, 3, 4,
    // MISS end the line as "ind: 7[3,4]".
    for (int i = 1; i < NUM_IND; i++) {
        if (ind[i] == Const::MISS)
            continue;
        line.aprintf("%c%d", further ? ',' : '[', ind[i]);
        further = true;
    }
    if (further)
        line.append(']');
    line.append('\n');
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
