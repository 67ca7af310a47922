#pragma once
// Run-time type identifiers of every toolkit class: name, parent and creation
// function, so objects can be created from a name read in a file. Unknown
// node classes may come from class modules found along SO_LOAD_PATH.

#include <cstdint>

#include <scenecore/SbName.h>
#include <scenecore/SbPList.h>

class SoTypeList;

class SoType {
public:
    using CreateMethod = void*();

    // Table and name dictionary; the database start-up calls it first.
    static void init();

    static SoType createType(SoType parent, const SbName& name,
                             CreateMethod* createMethod = nullptr, int16_t data = 0);
    static SoType overrideType(SoType existing, CreateMethod* createMethod);
    // Makes the type's registered name find it again, after another type
    // registered the same name (names find the type that entered them last).
    static void reenterName(SoType type);
    static SoType fromName(const SbName& name);
    static constexpr SoType badType() { return SoType(kPublicBit); }
    // Internal types only when asked for (method tables must reach them too).
    static int getAllDerivedFrom(SoType type, SoTypeList& list, bool includeInternal = false);
    // The next free index: one more than the number of registered types.
    static int getNumTypes();

    SbName getName() const;
    SoType getParent() const;
    int16_t getData() const { return static_cast<int16_t>(value_ & 0xffff); }
    int getKey() const { return static_cast<int>((value_ >> 16) & 0x7fff); }
    bool isBad() const { return getKey() == 0; }
    // Hides the type from fromName() and getAllDerivedFrom().
    void makeInternal();
    bool isDerivedFrom(SoType parent) const;
    bool canCreateInstance() const;
    void* createInstance() const;

    // Compare keys only.
    bool operator==(SoType t) const { return getKey() == t.getKey(); }
    bool operator!=(SoType t) const { return getKey() != t.getKey(); }
    bool operator<(SoType t) const { return getKey() < t.getKey(); }

    // The whole 32-bit value (data, key and public bit), for lists.
    uint32_t getValue() const { return value_; }
    static SoType fromValue(uint32_t value) { return SoType(value); }

private:
    static constexpr uint32_t kPublicBit = 0x80000000u;

    constexpr explicit SoType(uint32_t value) : value_(value) {}

    uint32_t value_;
};

// List of type values (data bits included).
class SoTypeList : public SbPList {
public:
    SoTypeList() = default;
    explicit SoTypeList(int initSize) : SbPList(initSize) {}

    void append(SoType type) { SbPList::append(toPtr(type)); }
    void insert(SoType type, int addBefore) { SbPList::insert(toPtr(type), addBefore); }
    int find(SoType type) const { return SbPList::find(toPtr(type)); }
    SoType operator[](int index) { return fromPtr(SbPList::operator[](index)); }
    SoType get(int index) const { return fromPtr(SbPList::get(index)); }
    void set(int index, SoType type) { SbPList::set(index, toPtr(type)); }

private:
    static void* toPtr(SoType type) {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(type.getValue()));
    }
    static SoType fromPtr(void* p) {
        return SoType::fromValue(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)));
    }
};
