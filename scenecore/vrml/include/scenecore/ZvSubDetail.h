#pragma once
// The run-time type members of the VRML97 detail classes, which derive from
// toolkit details other than the root and so need the parent's type.

#include <scenecore/SoDetail.h>

#define ZV_DETAIL_HEADER(className, parentClass)                                     \
public:                                                                              \
    SoType getTypeId() const override { return classTypeId; }                        \
    static SoType getClassTypeId() { return classTypeId; }                           \
    static void initClass() {                                                        \
        classTypeId = SoType::createType(parentClass::getClassTypeId(), #className); \
    }                                                                                \
    SoDetail* copy() const override { return new className(*this); }                 \
                                                                                     \
private:                                                                             \
    static inline SoType classTypeId = SoType::badType();                            \
                                                                                     \
public:
