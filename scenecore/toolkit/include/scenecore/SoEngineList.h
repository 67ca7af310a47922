/*
 * Narrows a list of base objects to engines, so callers append and fetch them without casting.
 */
#pragma once
// Referencing list of engines.

#include <scenecore/SoBaseList.h>

class SoEngine;

class SoEngineList : public SoBaseList {
public:
    SoEngineList() = default;
    explicit SoEngineList(int size) : SoBaseList(size) {}
    SoEngineList(const SoEngineList& other) = default;
    SoEngineList& operator=(const SoEngineList& other) = default;

    void append(SoEngine* engine);
    SoEngine* operator[](int index) const { return get(index); }
    // The cast is unchecked, so an entry stored as anything but an engine would come back
    // mistyped.
    SoEngine* get(int index) const { return static_cast<SoEngine*>(SbPList::get(index)); }
};
