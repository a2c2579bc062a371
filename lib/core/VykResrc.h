#ifndef VYK_CORE_VYKRESRC_H
#define VYK_CORE_VYKRESRC_H

namespace VYK {

class ResrcDBItem;
class ResrcDBList;

// The table of the standard settings (ids 0-72) and of the groups of them (ids 73-88) that
// programs declare.
class VykResrc {
public:
    static constexpr int NUM_SETTINGS = 73;
    static constexpr int FIRST_GROUP = 73;
    static constexpr int LAST_GROUP = 88;

    // Standard setting id (0-72); 0 for any other id.
    static int get(int id, ResrcDBItem& item);
    // Standard setting by exact name; 0 when none has it.
    static int get(char const* name, ResrcDBItem& item);
    // Appends setting id, or every member of group id in order; other ids add nothing.
    static int add(ResrcDBList& list, int id);
};

} // namespace VYK

#endif
