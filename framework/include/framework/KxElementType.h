#pragma once
// The process-wide table of element types: every element class of the
// framework and of every plug-in registers here once, so that elements can
// be type-tested, created from the name their record opens with, and named
// in records. A type is a 16-bit key into the table; key 0 is the bad type.

#include <basics/QbString.h>

#include <cstdint>

class KxElement;
class KxMetaMgr;

using KxCreateElementFunction = KxElement* (*)(KxMetaMgr* metaMgr);

class KxElementType {
public:
    KxElementType() = default;

    // Registers a class under its name without the two-letter prefix; a
    // name registered again resolves to the newer entry. The bad type when
    // the name has no prefix or the table is full.
    static KxElementType createType(KxElementType parent, const char* className,
                                    KxCreateElementFunction create);
    static KxElementType fromName(const QbString& storedName);
    static KxElementType badType() { return KxElementType(); }
    static void init();

    int16_t getKey() const { return static_cast<int16_t>(key); }
    bool isBad() const { return key == 0; }
    bool operator==(const KxElementType& other) const { return key == other.key; }
    bool operator!=(const KxElementType& other) const { return key != other.key; }
    bool operator<(const KxElementType& other) const { return key < other.key; }

    const QbString& getName() const;
    KxElementType getParent() const;
    bool isDerivedFrom(KxElementType other) const;
    // Null for the bad type and for abstract types.
    KxElement* createInstance(KxMetaMgr* metaMgr) const;

    static constexpr uint32_t maxTypes = 65535;

private:
    explicit KxElementType(uint16_t k) : key(k) {}
    static void expandTypeData();

    uint16_t key = 0;
};

// Declares the static type functions of an element class. The matching
// definitions come from KX_ELEMENT_SOURCE in the class's source file.
#define KX_ELEMENT_HEADER()                \
public:                                    \
    static KxElementType getClassTypeId(); \
    KxElementType getTypeId() const override { return getClassTypeId(); }

// Registers the class on the first call of getClassTypeId, and at load as a
// start-up task of priority 100 named "Func<Class>ForceInitOfTypeID".
#define KX_ELEMENT_SOURCE(Class, Parent, create)                                       \
    KxElementType Class::getClassTypeId() {                                            \
        static KxElementType type =                                                    \
            KxElementType::createType(Parent::getClassTypeId(), #Class, create);       \
        return type;                                                                   \
    }                                                                                  \
    void Class##ForceInitOfTypeID() { Class::getClassTypeId(); }                       \
    static KxStartupTaskRegistrar QbStartupTaskRegistrarFor##Class##ForceInitOfTypeID( \
        "Func" #Class "ForceInitOfTypeID", &Class##ForceInitOfTypeID)

// Registers a start-up task of priority 100 while the module is loaded.
class KxStartupTaskRegistrar {
public:
    KxStartupTaskRegistrar(const char* taskName, void (*function)());
    ~KxStartupTaskRegistrar();
    KxStartupTaskRegistrar(const KxStartupTaskRegistrar&) = delete;
    KxStartupTaskRegistrar& operator=(const KxStartupTaskRegistrar&) = delete;

private:
    QbString name;
};
