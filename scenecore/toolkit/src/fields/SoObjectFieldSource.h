/*
 * Generates, for one object kind, a single-value and a multiple-value field class that keep
 * pointers to shared objects. Every pointer change in the generated classes that affects ownership
 * goes through setVal to store, which moves the reference and the auditor entry together. setVal
 * itself does not notify; setValue, setValues and set1Value call valueChanged once the pointers
 * are in place. Equality compares pointers, so two fields match when they hold the same objects in
 * the same order, not objects with equal contents. The multiple-value class allocates exactly num
 * slots, and a reallocation carries the surviving pointers over without touching their counts.
 */
#pragma once
// The members shared by the node and engine reference fields: each stored
// object is referenced once by the field and has the field as an auditor.

#include <scenecore/SoBase.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>

#include <type_traits>

namespace SoObjectField {

// "NULL", or one object record of the given type.
inline SbBool readObject(SoInput* in, SoType type, SoBase*& object) {
    // The type passed in is what permits the generated read methods to cast the SoBase pointer
    // down to their own kind. Those callers leave object uninitialised and look at it just when
    // the result is TRUE. On failure they store null, so the object held before is released in
    // either case. In a multiple-value field, SoMField::readValue then puts the earlier values
    // back from its snapshot.
    return SoBase::readRequired(in, object, type);
}

// Whether the object is the field's own container. The container owns the
// field, so the field holds it without a reference or an auditor entry:
// otherwise the object would keep itself alive and notify itself for ever.
template <class T>
bool isOwnContainer(const SoField* field, const T* object) {
    // The test is made at compile time, so for a T outside SoFieldContainer the pointer comparison
    // is not even instantiated. The answer has to be the same when an object is stored and when it
    // is later released. If the field's container changed in between, store would drop a reference
    // it never took, or keep one it should drop, so the container must stay fixed while the slot
    // is in use.
    if constexpr (std::is_base_of_v<SoFieldContainer, T>)
        return object != nullptr && object == field->getContainer();
    else
        return false;
}

// Stores newObject in slot, moving the field's reference and auditor entry.
template <class T>
void store(T*& slot, T* newObject, SoField* field) {
    // Decided once, before anything is released, and used for both the temporary and the lasting
    // reference. Null and the field's own container take neither. Passing null is how a slot is
    // emptied: the destructors and allocValues use it to give back what a slot holds. Because a
    // slot's old content is examined too, a slot must hold null or a valid pointer before its
    // first store, which is why the constructor and allocValues fill new slots with null.
    const bool ownsNew = newObject != nullptr && !isOwnContainer(field, newObject);
    // A temporary reference that keeps newObject alive while the old one is let go. It matters
    // when both are the same object, or when the old object holds the last other reference to the
    // new one. Storing the same object again with a count of 1 goes 1, 2, 1, 2, 1; without this
    // line the count would touch 0 at the release and the object could be destroyed before being
    // stored.
    if (ownsNew) newObject->ref();
    // Mirrors the condition used for storing, so what is given back is exactly what was taken. In
    // a multiple-value field this is done per slot: an object held in two slots has two references
    // and was added as auditor twice, and clearing one slot removes one of each. Deleting the
    // first of [A, B, C] relies on this: copying down gives [B, C, C], and dropping the last slot
    // returns the extra reference to C.
    if (slot != nullptr && !isOwnContainer(field, slot)) {
        // The auditor entry goes first, because unref may destroy the object and the pointer could
        // not be used afterwards.
        slot->removeAuditor(field, SoNotRec::FIELD);
        slot->unref();
    }
    // Written after the release, since the lines above still need the old pointer. It happens in
    // all cases: null empties the slot, and the field's own container is kept as a bare pointer
    // with no bookkeeping.
    slot = newObject;
    if (ownsNew) {
        // The lasting reference, held until a later store replaces or clears this slot. It is
        // taken before the temporary one is given back, so the count cannot fall to 0 in between.
        // A new object that starts with a count of 0 goes to 1, 2 and back to 1, and ends up owned
        // by this slot alone.
        slot->ref();
        slot->addAuditor(field, SoNotRec::FIELD);
        // Gives back the temporary reference. It cannot be the last one, as the slot already holds
        // its own.
        newObject->unref();
    }
}

// Supports fixCopy, which redirects a copied field from the original objects to their copies. A
// null result has two sources, an empty slot or an object for which findCopy returns none, and
// fixCopy treats them alike by leaving the slot as it is. A field can therefore end up pointing at
// a mix of copies and originals. When a copy is found, setVal stores it, which releases the
// original and takes a reference to the copy.
template <class T>
T* copyOf(T* object, SbBool copyConnections) {
    if (object == nullptr) return nullptr;
    // The cast back to T relies on the copy having the same kind as the original.
    return static_cast<T*>(SoFieldContainer::findCopy(object, copyConnections));
}

// Answers whether an object already has a copy, for referencesCopy in the generated classes. They
// ask SoField first and look at their own pointers if it says no; the multiple-value class stops
// at the first object with a copy. An empty slot counts as having none, so a field full of nulls
// adds nothing to the answer.
inline SbBool hasCopy(const SoFieldContainer* object) {
    // The null test comes first, so checkCopy is never handed an empty slot.
    return object != nullptr && SoFieldContainer::checkCopy(object) != nullptr;
}

}  // namespace SoObjectField

// countObject(out, object) counts what writing the object will reference.
#define SO_OBJECT_FIELD_SOURCE(kind, countObject)                                                  \
    SO_SFIELD_REQUIRED_SOURCE(SoSF##kind)                                                          \
    SO_FIELD_INIT_CLASS(SoSF##kind, SoSField)                                                      \
                                                                                                   \
    SoSF##kind::SoSF##kind() : value(nullptr) {}                                                   \
    SoSF##kind::~SoSF##kind() {                                                                    \
        prepareForDestruction();                                                                   \
        setVal(nullptr);                                                                           \
    }                                                                                              \
    void SoSF##kind::setVal(So##kind* newObject) { SoObjectField::store(value, newObject, this); } \
    void SoSF##kind::setValue(So##kind* newObject) {                                               \
        setVal(newObject);                                                                         \
        valueChanged();                                                                            \
    }                                                                                              \
    int SoSF##kind::operator==(const SoSF##kind& field) const {                                    \
        return getValue() == field.getValue();                                                     \
    }                                                                                              \
    SbBool SoSF##kind::readValue(SoInput* in) {                                                    \
        SoBase* object;                                                                            \
        SbBool ok = SoObjectField::readObject(in, So##kind::getClassTypeId(), object);             \
        setVal(ok ? static_cast<So##kind*>(object) : nullptr);                                     \
        return ok;                                                                                 \
    }                                                                                              \
    void SoSF##kind::writeValue(SoOutput* out) const {                                             \
        if (value == nullptr)                                                                      \
            out->write("NULL");                                                                    \
        else                                                                                       \
            value->writeInstance(out);                                                             \
    }                                                                                              \
    void SoSF##kind::countWriteRefs(SoOutput* out) const {                                         \
        SoField::countWriteRefs(out);                                                              \
        if (value != nullptr) countObject(out, value);                                             \
    }                                                                                              \
    void SoSF##kind::fixCopy(SbBool copyConnections) {                                             \
        if (So##kind* copy = SoObjectField::copyOf(value, copyConnections)) setVal(copy);          \
    }                                                                                              \
    SbBool SoSF##kind::referencesCopy() const {                                                    \
        return SoField::referencesCopy() || SoObjectField::hasCopy(value);                         \
    }                                                                                              \
                                                                                                   \
    SO_MFIELD_REQUIRED_SOURCE(SoMF##kind)                                                          \
    SO_FIELD_INIT_CLASS(SoMF##kind, SoMField)                                                      \
                                                                                                   \
    SoMF##kind::SoMF##kind() = default;                                                            \
    SoMF##kind::~SoMF##kind() {                                                                    \
        prepareForDestruction();                                                                   \
        deleteAllValues();                                                                         \
    }                                                                                              \
    void SoMF##kind::setVal(int index, So##kind* newObject) {                                      \
        SoObjectField::store(values[index], newObject, this);                                      \
    }                                                                                              \
    void SoMF##kind::allocValues(int newNum) {                                                     \
        if (newNum < 0) newNum = 0;                                                                \
        for (int i = newNum; i < num; ++i) setVal(i, nullptr);                                     \
        if (newNum == 0) {                                                                         \
            delete[] values;                                                                       \
            values = nullptr;                                                                      \
            num = maxNum = 0;                                                                      \
            return;                                                                                \
        }                                                                                          \
        auto** newValues = new (std::nothrow) So##kind*[newNum];                                   \
        if (newValues == nullptr) {                                                                \
            allocFailed();                                                                         \
            return;                                                                                \
        }                                                                                          \
        for (int i = 0; i < newNum; ++i) newValues[i] = i < num ? values[i] : nullptr;             \
        delete[] values;                                                                           \
        values = newValues;                                                                        \
        num = maxNum = newNum;                                                                     \
    }                                                                                              \
    void SoMF##kind::deleteAllValues() { allocValues(0); }                                         \
    void SoMF##kind::copyValue(int to, int from) {                                                 \
        if (to != from) setVal(to, values[from]);                                                  \
    }                                                                                              \
    int SoMF##kind::find(So##kind* target, SbBool addIfNotFound) {                                 \
        evaluate();                                                                                \
        for (int i = 0; i < num; ++i)                                                              \
            if (values[i] == target) return i;                                                     \
        if (addIfNotFound) set1Value(num, target);                                                 \
        return -1;                                                                                 \
    }                                                                                              \
    void SoMF##kind::setValues(int start, int numValues, So##kind* const* newValues) {             \
        if (!makeRoomFor(start, numValues)) return;                                                \
        for (int i = 0; i < numValues; ++i) setVal(start + i, newValues[i]);                       \
        valueChanged();                                                                            \
    }                                                                                              \
    void SoMF##kind::set1Value(int index, So##kind* newObject) {                                   \
        if (!makeRoomFor(index, 1)) return;                                                        \
        setVal(index, newObject);                                                                  \
        valueChanged();                                                                            \
    }                                                                                              \
    void SoMF##kind::setValue(So##kind* newObject) {                                               \
        makeRoom(1);                                                                               \
        if (num != 1) return;                                                                      \
        setVal(0, newObject);                                                                      \
        valueChanged();                                                                            \
    }                                                                                              \
    int SoMF##kind::operator==(const SoMF##kind& field) const {                                    \
        evaluate();                                                                                \
        field.evaluate();                                                                          \
        if (num != field.num) return FALSE;                                                        \
        for (int i = 0; i < num; ++i)                                                              \
            if (values[i] != field.values[i]) return FALSE;                                        \
        return TRUE;                                                                               \
    }                                                                                              \
    SbBool SoMF##kind::read1Value(SoInput* in, int index) {                                        \
        SoBase* object;                                                                            \
        SbBool ok = SoObjectField::readObject(in, So##kind::getClassTypeId(), object);             \
        setVal(index, ok ? static_cast<So##kind*>(object) : nullptr);                              \
        return ok;                                                                                 \
    }                                                                                              \
    void SoMF##kind::write1Value(SoOutput* out, int index) const {                                 \
        if (values[index] == nullptr)                                                              \
            out->write("NULL");                                                                    \
        else                                                                                       \
            values[index]->writeInstance(out);                                                     \
    }                                                                                              \
    void SoMF##kind::countWriteRefs(SoOutput* out) const {                                         \
        SoField::countWriteRefs(out);                                                              \
        for (int i = 0; i < num; ++i)                                                              \
            if (values[i] != nullptr) countObject(out, values[i]);                                 \
    }                                                                                              \
    void SoMF##kind::fixCopy(SbBool copyConnections) {                                             \
        for (int i = 0; i < num; ++i)                                                              \
            if (So##kind* copy = SoObjectField::copyOf(values[i], copyConnections))                \
                setVal(i, copy);                                                                   \
    }                                                                                              \
    SbBool SoMF##kind::referencesCopy() const {                                                    \
        if (SoField::referencesCopy()) return TRUE;                                                \
        for (int i = 0; i < num; ++i)                                                              \
            if (SoObjectField::hasCopy(values[i])) return TRUE;                                    \
        return FALSE;                                                                              \
    }
