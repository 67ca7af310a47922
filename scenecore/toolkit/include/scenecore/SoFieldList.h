#pragma once
// Plain list of fields (no references are held); containers and
// connections hand out their fields in one.

#include <scenecore/SbPList.h>

class SoField;

class SoFieldList : public SbPList {
public:
    SoFieldList() = default;
    explicit SoFieldList(int size) : SbPList(size) {}

    void append(SoField* field) { SbPList::append(field); }
    void insert(SoField* field, int addBefore) { SbPList::insert(field, addBefore); }
    void set(int index, SoField* field) { SbPList::set(index, field); }
    SoField* operator[](int index) const { return get(index); }
    SoField* get(int index) const { return static_cast<SoField*>(SbPList::get(index)); }
};
