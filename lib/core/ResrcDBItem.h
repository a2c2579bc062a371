#ifndef VYK_CORE_RESRCDBITEM_H
#define VYK_CORE_RESRCDBITEM_H

namespace VYK {

// The description of one setting: its name, environment variable, switch (without the
// leading '-') and help line. Any of them may be null (a positional setting has no switch).
// The texts are not copied: they belong to the setting table or to the list holding the item.
class ResrcDBItem {
public:
    ResrcDBItem();
    ResrcDBItem(char const* name, char const* env, char const* switchName, char const* help);

    int init();
    int set(char const* name, char const* env, char const* switchName, char const* help);
    int print() const;

    char const* name;
    char const* env;
    char const* switchName;
    char const* help;
    ResrcDBItem* next;
};

} // namespace VYK

#endif
