#ifndef VYK_CORE_RESRCDBLIST_H
#define VYK_CORE_RESRCDBLIST_H

#include "core/ResrcDBItem.h"

namespace VYK {

// A list of setting descriptions in the order they were added: the settings a program takes
// by switch, or the ones that take its positional arguments. The list keeps its own copies
// of the texts, so a description built from a temporary text stays valid.
class ResrcDBList {
public:
    ResrcDBList();
    ResrcDBList(ResrcDBList const&) = delete;
    ResrcDBList& operator=(ResrcDBList const&) = delete;
    ~ResrcDBList();

    int init();
    int add(char const* name, char const* env, char const* switchName, char const* help);
    int add(ResrcDBItem const& item);

    int getNum() const;

    // rewind() then next() give every description and then null (until the next rewind);
    // first() moves to the first one and returns it without advancing.
    int rewind();
    ResrcDBItem const* next();
    ResrcDBItem const* first();
    int first(ResrcDBItem& out); // copies the first and moves past it; 0 when empty
    int next(ResrcDBItem& out);  // copies the next one; 0 after the last
    // The description at position i (the first one for i below 1), null beyond the end.
    ResrcDBItem const* get(int i) const;
    int get(int i, ResrcDBItem& out) const;

    int print() const;

private:
    struct Node;

    Node* head;
    Node* tail;
    Node* cursor;
    int num;
};

} // namespace VYK

#endif
