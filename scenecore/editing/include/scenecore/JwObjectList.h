#pragma once
// A referencing list of editable objects with each object's node kept at
// the same index beside it; selections, the clone pass and the searches
// for sub-objects collect objects in it.

#include <scenecore/SoBaseList.h>

class JwObject;

class JwObjectList : public SoBaseList {
public:
    JwObjectList() = default;
    explicit JwObjectList(int size) : SoBaseList(size) {}
    JwObjectList(const JwObjectList& other) : SoBaseList() { copy(other); }
    ~JwObjectList() { truncate(0); }
    JwObjectList& operator=(const JwObjectList& other) {
        copy(other);
        return *this;
    }

    JwObject* operator[](int index) const;
    // The node held beside the object at the index (null for an empty entry).
    SoBase* getNodeAt(int index) const { return nodes.get(index); }

    void append(JwObject* object);
    void insert(JwObject* object, int addBefore);
    void remove(int which);
    void truncate(int length);
    void set(int index, JwObject* object);
    void copy(const JwObjectList& other);
    // Keeps the first occurrence of each object, in order.
    void removeDuplicates();

private:
    SoBaseList nodes;
};
