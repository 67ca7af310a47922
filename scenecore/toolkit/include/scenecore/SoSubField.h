/*
 * Macros here generate the repetitive half of a field class: a header macro goes inside the class
 * body, and its source counterpart goes in a single source file, because it defines the static
 * type and the member functions. Reads call evaluate() before touching the stored data, and writes
 * store first and then call valueChanged(). Copying follows the same path: copyFrom casts and
 * assigns, and assignment goes through setValue or setValues. initClass has to run before the type
 * is used, since classTypeId starts as the bad type. Reading and writing the file form of a value
 * is declared here but left to the class to define.
 */
#pragma once
// The members every concrete field type shares, written once: type
// registration, creation, copying and comparison, and the value accessors
// of single-value and list fields. Field classes of every layer use them.

#include <cstdint>
#include <new>

#include <scenecore/SoInput.h>
#include <scenecore/SoMField.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSField.h>

// ---- declarations ------------------------------------------------------

#define SO_FIELD_TYPE_HEADER(className)                       \
public:                                                       \
    static void initClass();                                  \
    static SoType getClassTypeId() { return classTypeId; }    \
    SoType getTypeId() const override { return classTypeId; } \
    static void* createInstance();                            \
    void copyFrom(const SoField& field) override;             \
    SbBool isSame(const SoField& field) const override;       \
    const className& operator=(const className& field);       \
                                                              \
private:                                                      \
    static SoType classTypeId;

// The expansion ends in a private section, so a member written straight after it in the class body
// is private unless a new access label comes first. It also declares initClass, whose body comes
// from one of the SO_FIELD_INIT_CLASS macros and not from the source macros.
#define SO_SFIELD_REQUIRED_HEADER(className) SO_FIELD_TYPE_HEADER(className)

// Kept apart from the value members so that a class with extra state can write its own constructor
// and destructor bodies and still use the other macros.
#define SO_SFIELD_CONSTRUCTOR_HEADER(className) \
public:                                         \
    className();                                \
    ~className() override;

// The reference returned by getValue, when valueRef is a reference type, points at the member
// itself, so a later setValue changes what it shows. Assigning a plain value returns the member
// without evaluate(), as it has just been stored. readValue and writeValue have no body in any
// source macro, so a class that uses this must define both. The expansion ends in a protected
// section, which lets subclasses reach value directly.
#define SO_SFIELD_VALUE_HEADER(className, valueType, valueRef)                 \
public:                                                                        \
    valueRef getValue() const {                                                \
        evaluate();                                                            \
        return value;                                                          \
    }                                                                          \
    void setValue(valueRef newValue);                                          \
    valueRef operator=(valueRef newValue) {                                    \
        setValue(newValue);                                                    \
        return value;                                                          \
    }                                                                          \
    int operator==(const className& field) const;                              \
    int operator!=(const className& field) const { return !(*this == field); } \
                                                                               \
protected:                                                                     \
    SbBool readValue(SoInput* in) override;                                    \
    void writeValue(SoOutput* out) const override;                             \
    valueType value;

// The usual choice for a class with one value. A class that needs other accessors or its own
// constructor takes the three parts separately, and then has to pick the matching source parts as
// well.
#define SO_SFIELD_HEADER(className, valueType, valueRef) \
    SO_SFIELD_REQUIRED_HEADER(className)                 \
    SO_SFIELD_CONSTRUCTOR_HEADER(className)              \
    SO_SFIELD_VALUE_HEADER(className, valueType, valueRef)

// Expands to the same declarations as the single-value form. The two families part in the source
// macros, where list assignment has to deal with a differing count.
#define SO_MFIELD_REQUIRED_HEADER(className) SO_FIELD_TYPE_HEADER(className)

// A class that writes this destructor by hand has two duties, detaching the field and freeing its
// array, in the order SO_MFIELD_CONSTRUCTOR_SOURCE shows.
#define SO_MFIELD_CONSTRUCTOR_HEADER(className) \
public:                                         \
    className();                                \
    ~className() override;

// The ValueType alias matters when valueType is a pointer. Macro text is pasted, so "const Node*
// *" would make the node const, while "const ValueType*" makes the array slots const, which is
// what is meant. Indexes are not checked: callers of operator[] and getValues stay within 0 to the
// count less one. Pointers from getValues and startEditing last until the array is reallocated.
// Writes made through startEditing announce nothing until finishEditing, so a large edit costs one
// notification.
#define SO_MFIELD_VALUE_HEADER(className, valueType, valueRef)                 \
public:                                                                        \
    using ValueType = valueType;                                               \
    valueRef operator[](int i) const {                                         \
        evaluate();                                                            \
        return values[i];                                                      \
    }                                                                          \
    const ValueType* getValues(int start) const {                              \
        evaluate();                                                            \
        return values + start;                                                 \
    }                                                                          \
    /* -1 when absent, also when addIfNotFound appended it. */                 \
    int find(valueRef targetValue, SbBool addIfNotFound = FALSE);              \
    void setValues(int start, int numValues, const ValueType* newValues);      \
    void set1Value(int index, valueRef newValue);                              \
    void setValue(valueRef newValue);                                          \
    valueRef operator=(valueRef newValue) {                                    \
        setValue(newValue);                                                    \
        return values[0];                                                      \
    }                                                                          \
    int operator==(const className& field) const;                              \
    int operator!=(const className& field) const { return !(*this == field); } \
    valueType* startEditing() {                                                \
        evaluate();                                                            \
        return values;                                                         \
    }                                                                          \
    void finishEditing() { valueChanged(); }                                   \
                                                                               \
protected:                                                                     \
    void allocValues(int newNum) override;                                     \
    void deleteAllValues() override;                                           \
    void copyValue(int to, int from) override;                                 \
    SbBool read1Value(SoInput* in, int index) override;                        \
    void write1Value(SoOutput* out, int index) const override;                 \
    valueType* values = nullptr;

// Declares the storage functions allocValues, deleteAllValues and copyValue too. Their bodies come
// from SO_MFIELD_ALLOC_SOURCE or from the class itself, while read1Value and write1Value are
// written by the class in either case.
#define SO_MFIELD_HEADER(className, valueType, valueRef) \
    SO_MFIELD_REQUIRED_HEADER(className)                 \
    SO_MFIELD_CONSTRUCTOR_HEADER(className)              \
    SO_MFIELD_VALUE_HEADER(className, valueType, valueRef)

// ---- definitions -------------------------------------------------------

// Registers the type under its name (the class name without "So").
#define SO_FIELD_INIT_CLASS(className, parentClass)                                       \
    void className::initClass() {                                                         \
        classTypeId = SoType::createType(parentClass::getClassTypeId(), &(#className)[2], \
                                         &className::createInstance);                     \
    }

// The same, with an older name registered first that creates this class.
#define SO_FIELD_INIT_CLASS_WITH_ALIAS(className, parentClass, oldName)                         \
    void className::initClass() {                                                               \
        SoType::createType(parentClass::getClassTypeId(), oldName, &className::createInstance); \
        classTypeId = SoType::createType(parentClass::getClassTypeId(), &(#className)[2],       \
                                         &className::createInstance);                           \
    }

// Registration data, creation, copying and comparison of any field type.
#define SO_FIELD_TYPE_SOURCE(className)                                                           \
    SoType className::classTypeId = SoType::badType();                                            \
    void* className::createInstance() { return new className; }                                   \
    void className::copyFrom(const SoField& field) {                                              \
        *this = static_cast<const className&>(field);                                             \
    }                                                                                             \
    SbBool className::isSame(const SoField& field) const {                                        \
        return field.getTypeId() == getTypeId() && *this == static_cast<const className&>(field); \
    }

// Assignment reads the source through getValue, so a pending update there is brought in first, and
// writes through setValue, so this field announces the change. copyFrom casts without a check, so
// its caller must pass a field of this class. isSame tests the type before its cast, and a field
// of a different type, even a subclass, compares as not the same.
#define SO_SFIELD_REQUIRED_SOURCE(className)                        \
    SO_FIELD_TYPE_SOURCE(className)                                 \
    const className& className::operator=(const className& field) { \
        setValue(field.getValue());                                 \
        return *this;                                               \
    }

// prepareForDestruction is called from the concrete destructor because the value and this class's
// overrides still exist there; by the time a base destructor runs, both are gone. The constructor
// picks no starting value, so the owner supplies one, as SO_ENGINE_ADD_INPUT does with setValue.
#define SO_SFIELD_CONSTRUCTOR_SOURCE(className) \
    className::className() {}                   \
    className::~className() { prepareForDestruction(); }

// The value is stored before valueChanged(), so anything that reads the field in response sees the
// new one. There is no test for an equal value: setting 5 over 5 still notifies. Comparison
// evaluates both fields and relies on the value type's own ==, so floating-point values are
// compared exactly, with no tolerance.
#define SO_SFIELD_VALUE_SOURCE(className, valueType, valueRef) \
    void className::setValue(valueRef newValue) {              \
        value = newValue;                                      \
        valueChanged();                                        \
    }                                                          \
    int className::operator==(const className& field) const {  \
        return getValue() == field.getValue();                 \
    }

// Still needs readValue, writeValue and an initClass definition beside it before the class links.
#define SO_SFIELD_SOURCE(className, valueType, valueRef) \
    SO_SFIELD_REQUIRED_SOURCE(className)                 \
    SO_SFIELD_CONSTRUCTOR_SOURCE(className)              \
    SO_SFIELD_VALUE_SOURCE(className, valueType, valueRef)

// setValues writes just the slots it is given, so a longer old list is cleared first to drop its
// tail. Assigning 2 values to a field of 5 empties it and then stores 2; without the clearing, the
// old entries 2 to 4 would be left behind. Assigning a field to itself never takes that branch,
// because the counts are equal, so its values are not deleted before they are read.
#define SO_MFIELD_REQUIRED_SOURCE(className)                        \
    SO_FIELD_TYPE_SOURCE(className)                                 \
    const className& className::operator=(const className& field) { \
        if (field.getNum() < getNum()) deleteAllValues();           \
        setValues(0, field.getNum(), field.getValues(0));           \
        return *this;                                               \
    }

// The order matters: the field is prepared for destruction while its array is still intact, and
// the array is freed afterwards. Swapping the two would let that step run on a field already
// emptied.
#define SO_MFIELD_CONSTRUCTOR_SOURCE(className) \
    className::className() {}                   \
    className::~className() {                   \
        prepareForDestruction();                \
        deleteAllValues();                      \
    }

// find returns the first match. On values 3 and 5, find(7, TRUE) appends 7 at index 2 yet returns
// -1, so the caller takes the new index from the count. When room cannot be made, the setters
// return with nothing stored and no notification; setValue detects this by checking that the count
// is now 1. setValues notifies once for a whole batch, set1Value once per call. Equality reads num
// and values directly, so both sides are evaluated first; two empty lists are equal.
#define SO_MFIELD_VALUE_SOURCE(className, valueType, valueRef)                        \
    int className::find(valueRef targetValue, SbBool addIfNotFound) {                 \
        evaluate();                                                                   \
        for (int i = 0; i < num; ++i)                                                 \
            if (values[i] == targetValue) return i;                                   \
        if (addIfNotFound) set1Value(num, targetValue);                               \
        return -1;                                                                    \
    }                                                                                 \
    void className::setValues(int start, int numValues, const ValueType* newValues) { \
        if (!makeRoomFor(start, numValues)) return;                                   \
        for (int i = 0; i < numValues; ++i) values[start + i] = newValues[i];         \
        valueChanged();                                                               \
    }                                                                                 \
    void className::set1Value(int index, valueRef newValue) {                         \
        if (!makeRoomFor(index, 1)) return;                                           \
        values[index] = newValue;                                                     \
        valueChanged();                                                               \
    }                                                                                 \
    void className::setValue(valueRef newValue) {                                     \
        makeRoom(1);                                                                  \
        if (num != 1) return;                                                         \
        values[0] = newValue;                                                         \
        valueChanged();                                                               \
    }                                                                                 \
    int className::operator==(const className& field) const {                         \
        evaluate();                                                                   \
        field.evaluate();                                                             \
        if (num != field.num) return FALSE;                                           \
        for (int i = 0; i < num; ++i)                                                 \
            if (!(values[i] == field.values[i])) return FALSE;                        \
        return TRUE;                                                                  \
    }

// Arrays sized exactly to the count; new slots are default-constructed.
#define SO_MFIELD_ALLOC_SOURCE(className, valueType)                 \
    void className::allocValues(int newNum) {                        \
        if (newNum <= 0) {                                           \
            delete[] values;                                         \
            values = nullptr;                                        \
            num = maxNum = 0;                                        \
            return;                                                  \
        }                                                            \
        valueType* newValues = new (std::nothrow) valueType[newNum]; \
        if (newValues == nullptr) {                                  \
            allocFailed();                                           \
            return;                                                  \
        }                                                            \
        int keep = newNum < num ? newNum : num;                      \
        for (int i = 0; i < keep; ++i) newValues[i] = values[i];     \
        delete[] values;                                             \
        values = newValues;                                          \
        num = maxNum = newNum;                                       \
    }                                                                \
    void className::deleteAllValues() { allocValues(0); }            \
    void className::copyValue(int to, int from) { values[to] = values[from]; }

// Leaves out the storage functions, for classes whose entries need special handling when slots are
// made, moved or dropped. Handwritten versions must keep values, num and maxNum in step, since the
// accessors trust num as the loop bound.
#define SO_MFIELD_SOURCE(className, valueType, valueRef) \
    SO_MFIELD_REQUIRED_SOURCE(className)                 \
    SO_MFIELD_CONSTRUCTOR_SOURCE(className)              \
    SO_MFIELD_VALUE_SOURCE(className, valueType, valueRef)

// Storage here comes from new[] and delete[], despite the name, so the value type needs a default
// constructor and assignment. The new array is filled before the old one is deleted: going from 3
// to 5 slots keeps 3 values, going from 5 to 2 keeps 2. If the allocation fails, allocFailed() is
// called and the old array and count stay as they were. As no spare slots are held, growing a list
// one value at a time copies the existing values on each step, so setting the values in one call
// is cheaper.
#define SO_MFIELD_SOURCE_MALLOC(className, valueType, valueRef) \
    SO_MFIELD_SOURCE(className, valueType, valueRef)            \
    SO_MFIELD_ALLOC_SOURCE(className, valueType)
