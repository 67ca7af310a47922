#pragma once
// List of toolkit objects that, by default, holds a reference on each one.
// Null entries are allowed and left alone.

#include <scenecore/SbPList.h>

class SoBase;

class SoBaseList : public SbPList {
public:
    SoBaseList() = default;
    explicit SoBaseList(int size) : SbPList(size) {}
    SoBaseList(const SoBaseList& other) : SbPList() { copy(other); }
    ~SoBaseList() { truncate(0); }

    void append(SoBase* object);
    void insert(SoBase* object, int addBefore);
    void remove(int which);
    void truncate(int start);
    void copy(const SoBaseList& other);
    SoBaseList& operator=(const SoBaseList& other) {
        copy(other);
        return *this;
    }
    // References the new object before releasing the old one.
    void set(int index, SoBase* object);

    SoBase* operator[](int index) const { return get(index); }
    SoBase* get(int index) const { return static_cast<SoBase*>(SbPList::get(index)); }

    // Whether the list references what it holds (TRUE for a new list).
    void addReferences(bool flag) { addRefs_ = flag; }
    bool isReferencing() const { return addRefs_; }

private:
    bool addRefs_ = true;
};
