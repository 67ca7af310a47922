#pragma once
// Ordered list of the sweep's active regions, bottom to top, as a circular
// doubly linked list with a head node whose key is null. The order function
// compares two regions at the current event.

struct TessRegion;
struct Tessellator;

struct TessDictNode {
    TessRegion* key;
    TessDictNode* next;
    TessDictNode* prev;
};

class TessDictionary {
public:
    using Leq = bool (*)(Tessellator* tess, TessRegion* a, TessRegion* b);

    TessDictionary(Tessellator* tess, Leq leq) : tess_(tess), leq_(leq) {
        head_.key = nullptr;
        head_.next = head_.prev = &head_;
    }

    // Inserts key before node: walks back while the walked key does not
    // precede key, then links the new node after where the walk stopped.
    // node must be a fresh node from the caller's pool.
    TessDictNode* insertBefore(TessDictNode* node, TessDictNode* fresh, TessRegion* key) {
        do {
            node = node->prev;
        } while (node->key && !leq_(tess_, node->key, key));
        fresh->key = key;
        fresh->next = node->next;
        node->next->prev = fresh;
        fresh->prev = node;
        node->next = fresh;
        return fresh;
    }
    TessDictNode* insert(TessDictNode* fresh, TessRegion* key) {
        return insertBefore(&head_, fresh, key);
    }
    // The first node whose key the given key precedes or equals (or the head).
    TessDictNode* search(TessRegion* key) {
        TessDictNode* node = &head_;
        do {
            node = node->next;
        } while (node->key && !leq_(tess_, key, node->key));
        return node;
    }
    static void remove(TessDictNode* node) {
        node->next->prev = node->prev;
        node->prev->next = node->next;
    }
    TessDictNode* min() { return head_.next; }

private:
    TessDictNode head_;
    Tessellator* tess_;
    Leq leq_;
};
