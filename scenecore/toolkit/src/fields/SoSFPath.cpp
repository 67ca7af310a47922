/*
 * Fields that hold one path or an array of paths, each referenced by the field and audited by it.
 * Beside each path the field remembers the head node it registered with, and storePath changes
 * both registrations together, so replacing, shrinking and destroying all go through it. Changes
 * reported by a path or its head arrive in notify, which drops those irrelevant to the path and
 * follows a changed head. Counting runs the same write as the output itself, and copying rebuilds
 * a path on the copy of its head.
 */
#include <scenecore/SoMFPath.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFPath.h>
#include <scenecore/SoWriteAction.h>

#include "SoObjectFieldSource.h"

namespace {

// Stores a path and moves the field's registration with the path's head.
void storePath(SoPath*& slot, SoNode*& head, SoPath* newPath, void* auditor) {
    // This extra reference matters when newPath is the path already stored: the unref below could
    // otherwise delete it before it is taken up again.
    if (newPath != nullptr) newPath->ref();
    if (slot != nullptr) {
        // The remembered head is used rather than slot->getHead(), because the path may have got
        // another head since the registration.
        if (head != nullptr) head->removeAuditor(auditor, SoNotRec::FIELD);
        slot->removeAuditor(auditor, SoNotRec::FIELD);
        slot->unref();
    }
    slot = newPath;
    head = nullptr;
    if (slot != nullptr) {
        slot->ref();
        slot->addAuditor(auditor, SoNotRec::FIELD);
        head = slot->getHead();
        if (head != nullptr) head->addAuditor(auditor, SoNotRec::FIELD);
    }
    if (newPath != nullptr) newPath->unref();
}

// Keeps the registration on the path's current head.
void followHead(const SoPath* path, SoNode*& head, void* auditor) {
    SoNode* current = path->getHead();
    if (current == head) return;
    if (head != nullptr) head->removeAuditor(auditor, SoNotRec::FIELD);
    head = current;
    if (head != nullptr) head->addAuditor(auditor, SoNotRec::FIELD);
}

// The same path, starting at the copy of its head, or null without a copy.
SoPath* copyOfPath(const SoPath* path, SbBool copyConnections) {
    if (path == nullptr || path->getHead() == nullptr) return nullptr;
    auto* headCopy =
        static_cast<SoNode*>(SoFieldContainer::findCopy(path->getHead(), copyConnections));
    if (headCopy == nullptr) return nullptr;
    auto* copy = new SoPath(headCopy);
    // Starts at 1 because the constructor has already placed the head. The rest is copied as child
    // indices, so the copied nodes must have their children in the same order as the originals.
    for (int i = 1; i < path->getFullLength(); ++i) copy->append(path->getIndex(i));
    return copy;
}

void writePath(SoOutput* out, SoPath* path) {
    if (path == nullptr) {
        out->write("NULL");
        return;
    }
    SoWriteAction action(out);
    // Continues the write under way on this output rather than starting a new one, so that one
    // function serves both counting and writing.
    action.continueToApply(path);
}

}  // namespace

SO_SFIELD_REQUIRED_SOURCE(SoSFPath)
SO_FIELD_INIT_CLASS(SoSFPath, SoSField)

SoSFPath::SoSFPath() : value(nullptr) {}

SoSFPath::~SoSFPath() {
    prepareForDestruction();
    // Releases the path and both registrations; setVal rather than setValue, so that no change is
    // announced during destruction.
    setVal(nullptr);
}

void SoSFPath::setVal(SoPath* newPath) { storePath(value, head, newPath, this); }

void SoSFPath::setValue(SoPath* newPath) {
    setVal(newPath);
    valueChanged();
}

int SoSFPath::operator==(const SoSFPath& field) const { return getValue() == field.getValue(); }

// A change is passed on when the path itself started it or when the path calls it relevant.
// Without a record or a path there is nothing to judge, and it goes straight through.
void SoSFPath::notify(SoNotList* list) {
    const SoNotRec* first = list->getFirstRec();
    if (first != nullptr && value != nullptr) {
        bool relevant = first->getBase() == value || value->isRelevantNotification(list);
        // Done before the irrelevant change is dropped, so that the registration follows the head
        // in either case.
        followHead(value, head, this);
        if (!relevant) return;
    }
    SoField::notify(list);
}

SbBool SoSFPath::readValue(SoInput* in) {
    SoBase* path;
    SbBool ok = SoObjectField::readObject(in, SoPath::getClassTypeId(), path);
    // A failed read empties the field instead of keeping the old path.
    setVal(ok ? static_cast<SoPath*>(path) : nullptr);
    return ok;
}

void SoSFPath::writeValue(SoOutput* out) const { writePath(out, value); }

// Writes the path during counting too, so that what it refers to is counted before the real
// output.
void SoSFPath::countWriteRefs(SoOutput* out) const {
    SoField::countWriteRefs(out);
    if (value != nullptr) writePath(out, value);
}

// When the head has no copy, the field keeps the original path.
void SoSFPath::fixCopy(SbBool copyConnections) {
    if (SoPath* copy = copyOfPath(value, copyConnections)) setVal(copy);
}

SbBool SoSFPath::referencesCopy() const {
    // Looks only at the head, the node from which copyOfPath rebuilds the path.
    return SoField::referencesCopy() ||
           (value != nullptr && SoObjectField::hasCopy(value->getHead()));
}

SO_MFIELD_REQUIRED_SOURCE(SoMFPath)
SO_FIELD_INIT_CLASS(SoMFPath, SoMField)

SoMFPath::SoMFPath() = default;

SoMFPath::~SoMFPath() {
    prepareForDestruction();
    deleteAllValues();
}

// The slot must exist already. Unlike set1Value this neither makes room nor notifies.
void SoMFPath::setVal(int index, SoPath* newPath) {
    storePath(values[index], heads[index], newPath, this);
}

// Resizes values and heads in step to exactly newNum slots. Going from 3 to 5 keeps slots 0 to 2
// and sets 3 and 4 to null; going from 5 to 3 first releases slots 3 and 4.
void SoMFPath::allocValues(int newNum) {
    if (newNum < 0) newNum = 0;
    for (int i = newNum; i < num; ++i) setVal(i, nullptr);
    if (newNum == 0) {
        delete[] values;
        delete[] heads;
        values = nullptr;
        heads = nullptr;
        num = maxNum = 0;
        return;
    }
    auto** newValues = new (std::nothrow) SoPath*[newNum];
    auto** newHeads = new (std::nothrow) SoNode*[newNum];
    // Either array may be the one that failed, and deleting the null one is harmless. The old
    // arrays are still in place when allocFailed is called.
    if (newValues == nullptr || newHeads == nullptr) {
        delete[] newValues;
        delete[] newHeads;
        allocFailed();
        return;
    }
    // The pointers move without touching references or registrations, as these belong to the field
    // and not to the slot.
    for (int i = 0; i < newNum; ++i) {
        newValues[i] = i < num ? values[i] : nullptr;
        newHeads[i] = i < num ? heads[i] : nullptr;
    }
    delete[] values;
    delete[] heads;
    values = newValues;
    heads = newHeads;
    num = maxNum = newNum;
}

void SoMFPath::deleteAllValues() { allocValues(0); }

void SoMFPath::copyValue(int to, int from) {
    if (to != from) setVal(to, values[from]);
}

int SoMFPath::find(SoPath* target, SbBool addIfNotFound) {
    evaluate();
    for (int i = 0; i < num; ++i)
        if (values[i] == target) return i;
    // The result is -1 even when the target has just been added, which tells the caller that it
    // was not there before.
    if (addIfNotFound) set1Value(num, target);
    return -1;
}

void SoMFPath::setValues(int start, int numValues, SoPath* const* newValues) {
    if (!makeRoomFor(start, numValues)) return;
    // Slots are filled without notifying, so the whole batch sends one notification.
    for (int i = 0; i < numValues; ++i) setVal(start + i, newValues[i]);
    valueChanged();
}

void SoMFPath::set1Value(int index, SoPath* newPath) {
    if (!makeRoomFor(index, 1)) return;
    setVal(index, newPath);
    valueChanged();
}

void SoMFPath::setValue(SoPath* newPath) {
    makeRoom(1);
    // makeRoom gives no result here, so the count shows whether the single slot was obtained.
    if (num != 1) return;
    setVal(0, newPath);
    valueChanged();
}

int SoMFPath::operator==(const SoMFPath& field) const {
    evaluate();
    field.evaluate();
    if (num != field.num) return FALSE;
    for (int i = 0; i < num; ++i)
        if (values[i] != field.values[i]) return FALSE;
    return TRUE;
}

void SoMFPath::notify(SoNotList* list) {
    // The record that reached the field names the path or head it came from.
    const SoNotRec* last = list->getLastRec();
    if (last != nullptr) {
        // Looks for the slot whose path or remembered head sent the change. Comparing with heads
        // still works when the path has meanwhile got another head.
        int slot = -1;
        for (int i = 0; i < num && slot < 0; ++i)
            if (values[i] != nullptr &&
                (last->getBase() == values[i] || last->getBase() == heads[i]))
                slot = i;
        // The sender belongs to none of the stored paths, so the change is dropped.
        if (slot < 0) return;
        bool relevant = list->getFirstRec()->getBase() == values[slot] ||
                        values[slot]->isRelevantNotification(list);
        followHead(values[slot], heads[slot], this);
        if (!relevant) return;
    }
    SoField::notify(list);
}

SbBool SoMFPath::read1Value(SoInput* in, int index) {
    SoBase* path;
    SbBool ok = SoObjectField::readObject(in, SoPath::getClassTypeId(), path);
    // A failed read leaves this slot null.
    setVal(index, ok ? static_cast<SoPath*>(path) : nullptr);
    return ok;
}

void SoMFPath::write1Value(SoOutput* out, int index) const { writePath(out, values[index]); }

void SoMFPath::countWriteRefs(SoOutput* out) const {
    SoField::countWriteRefs(out);
    for (int i = 0; i < num; ++i)
        if (values[i] != nullptr) writePath(out, values[i]);
}

// Each slot is handled separately: paths whose head was copied are replaced and the others stay as
// they are.
void SoMFPath::fixCopy(SbBool copyConnections) {
    for (int i = 0; i < num; ++i)
        if (SoPath* copy = copyOfPath(values[i], copyConnections)) setVal(i, copy);
}

SbBool SoMFPath::referencesCopy() const {
    if (SoField::referencesCopy()) return TRUE;
    for (int i = 0; i < num; ++i)
        if (values[i] != nullptr && SoObjectField::hasCopy(values[i]->getHead())) return TRUE;
    return FALSE;
}
