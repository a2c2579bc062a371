/*
 * Keeps a singly linked list whose nodes own the setting texts, while each node's item points into
 * those texts. add() appends through tail, so the order is that of insertion. rewind(), next() and
 * first() share one cursor, so two walks over the same list at the same time disturb each other;
 * get(i) and print() leave the cursor alone. Items handed out by pointer stay valid until init()
 * or the destructor frees the nodes.
 */
#include "core/ResrcDBList.h"

#include <string>

namespace VYK {

struct ResrcDBList::Node {
    // A null text stays null in item, though its string is empty, so readers can tell absent from
    // empty. The strings are declared before item because members are initialized in declaration
    // order.
    Node(char const* n, char const* e, char const* s, char const* h)
        : name(n ? n : ""), env(e ? e : ""), switchName(s ? s : ""), help(h ? h : ""),
          item(n ? name.c_str() : nullptr, e ? env.c_str() : nullptr, s ? switchName.c_str() : nullptr,
               h ? help.c_str() : nullptr) {}
    // A copied node's item would still point into the strings of the source node.
    Node(Node const&) = delete;
    Node& operator=(Node const&) = delete;

    std::string name, env, switchName, help;
    ResrcDBItem item; // points into the strings above
    Node* next = nullptr;
};

ResrcDBList::ResrcDBList() : head(nullptr), tail(nullptr), cursor(nullptr), num(0) {}

ResrcDBList::~ResrcDBList() { init(); }

int ResrcDBList::init() {
    for (Node* n = head; n;) {
        Node* next = n->next;
        delete n;
        n = next;
    }
    head = tail = cursor = nullptr;
    num = 0;
    return 1;
}

int ResrcDBList::add(char const* name, char const* env, char const* switchName, char const* help) {
    Node* n = new Node(name, env, switchName, help);
    if (tail) {
        tail->next = n;
        tail->item.next = &n->item;
    } else {
        head = n;
    }
    tail = n;
    num++;
    return 1;
}

int ResrcDBList::add(ResrcDBItem const& item) { return add(item.name, item.env, item.switchName, item.help); }

int ResrcDBList::getNum() const { return num; }

int ResrcDBList::rewind() {
    cursor = head;
    return 1;
}

ResrcDBItem const* ResrcDBList::next() {
    if (!cursor)
        return nullptr;
    Node* n = cursor;
    cursor = cursor->next;
    return &n->item;
}

ResrcDBItem const* ResrcDBList::first() {
    cursor = head;
    return head ? &head->item : nullptr;
}

int ResrcDBList::first(ResrcDBItem& out) {
    cursor = head;
    return next(out);
}

int ResrcDBList::next(ResrcDBItem& out) {
    ResrcDBItem const* item = next();
    if (!item)
        return 0;
    out = *item;
    return 1;
}

ResrcDBItem const* ResrcDBList::get(int i) const {
    Node* n = head;
    for (int k = 1; k <= i && n; k++)
        n = n->next;
    return n ? &n->item : nullptr;
}

int ResrcDBList::get(int i, ResrcDBItem& out) const {
    ResrcDBItem const* item = get(i);
    if (!item)
        return 0;
    out = *item;
    return 1;
}

int ResrcDBList::print() const {
    for (Node* n = head; n; n = n->next)
        n->item.print();
    return 1;
}

} // namespace VYK
