/*
 * Character strings are accepted beside SbName; the single-value form converts first, then uses
 * the SbName setter.
 */
#pragma once
// List field of names.

#include <scenecore/SbName.h>
#include <scenecore/SoSubField.h>

class SoMFName : public SoMField {
    SO_MFIELD_HEADER(SoMFName, SbName, const SbName&)

public:
    void setValues(int start, int numValues, const char* names[]);
    void setValue(const char* name) { setValue(SbName(name)); }
};
