#pragma once
// A pointer list of vectors it owns: each append stores a heap copy, and the
// list deletes its entries when destroyed. The polygon editor keeps saved
// point positions in one.

#include <scenecore/SbPList.h>
#include <scenecore/SbVec3f.h>

class SbVec3fList : public SbPList {
public:
    SbVec3fList() = default;
    // Entries are owned: a copy would delete them twice.
    SbVec3fList(const SbVec3fList&) = delete;
    SbVec3fList& operator=(const SbVec3fList&) = delete;
    ~SbVec3fList();

    void append(const SbVec3f& vec) { SbPList::append(new SbVec3f(vec)); }
    void append(const SbVec3f* vec) { append(*vec); }
    SbVec3f* operator[](int index) const { return static_cast<SbVec3f*>(get(index)); }
};
