#pragma once
// Base of the records that say exactly which part of a shape a picked point
// or a generated primitive belongs to (a face, a line, a vertex, a part of
// a primitive, a character of a text). Not scene objects: each owner keeps
// its own copies.

#include <scenecore/SoType.h>

class SoDetail {
public:
    virtual ~SoDetail();

    // Registers every detail class, always in the same order.
    static void initClasses();
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    virtual SoType getTypeId() const = 0;
    bool isOfType(SoType type) const { return getTypeId().isDerivedFrom(type); }

    // A new detail of the same class with the same contents.
    virtual SoDetail* copy() const = 0;

protected:
    SoDetail() = default;
    SoDetail(const SoDetail&) = default;
    SoDetail& operator=(const SoDetail&) = default;

private:
    static inline SoType classTypeId = SoType::badType();
};

// The members every detail class shares: its run-time type.
#define SO_DETAIL_HEADER(className)                                               \
public:                                                                           \
    SoType getTypeId() const override { return classTypeId; }                     \
    static SoType getClassTypeId() { return classTypeId; }                        \
    static void initClass() {                                                     \
        classTypeId = SoType::createType(SoDetail::getClassTypeId(), #className); \
    }                                                                             \
    SoDetail* copy() const override { return new className(*this); }              \
                                                                                  \
private:                                                                          \
    static inline SoType classTypeId = SoType::badType();                         \
                                                                                  \
public:
