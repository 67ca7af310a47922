/*
 * Gives the general pointer list a node-typed face for adding and reading entries.
 */
#pragma once
// Referencing list of nodes.

#include <scenecore/SoBaseList.h>

class SoNode;

class SoNodeList : public SoBaseList {
public:
    SoNodeList() = default;
    explicit SoNodeList(int size) : SoBaseList(size) {}
    SoNodeList(const SoNodeList& other) = default;
    SoNodeList& operator=(const SoNodeList& other) = default;

    void append(SoNode* node);
    SoNode* operator[](int index) const { return get(index); }
    // The cast is unchecked, so the list must hold nothing but nodes.
    SoNode* get(int index) const { return static_cast<SoNode*>(SbPList::get(index)); }
};
