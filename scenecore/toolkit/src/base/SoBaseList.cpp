/*
 * Each method here pairs a pointer change with a reference count change while addRefs_ is set:
 * ref() for an object that enters, unref() for one that leaves. An object listed twice therefore
 * holds two references. Null entries are accepted and carry none.
 */
#include <scenecore/SoBaseList.h>

#include <scenecore/SoBase.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoNodeList.h>

void SoBaseList::append(SoBase* object) {
    SbPList::append(object);
    if (addRefs_ && object != nullptr) object->ref();
}

void SoBaseList::insert(SoBase* object, int addBefore) {
    if (addRefs_ && object != nullptr) object->ref();
    SbPList::insert(object, addBefore);
}

void SoBaseList::remove(int which) {
    if (which < 0 || which >= getLength()) return;
    SoBase* object = get(which);
    if (addRefs_ && object != nullptr) object->unref();
    SbPList::remove(which);
}

void SoBaseList::truncate(int start) {
    if (addRefs_) {
        for (int i = start; i < getLength(); ++i) {
            if (SoBase* object = get(i)) object->unref();
        }
    }
    SbPList::truncate(start);
}

void SoBaseList::copy(const SoBaseList& other) {
    // Copying a list onto itself must stop here, because truncate(0) would empty the source as
    // well.
    if (&other == this) return;
    truncate(0);
    if (addRefs_) {
        for (int i = 0; i < other.getLength(); ++i) {
            if (SoBase* object = other.get(i)) object->ref();
        }
    }
    SbPList::copy(other);
}

void SoBaseList::set(int index, SoBase* object) {
    if (addRefs_) {
        // The new object gains its reference before the old one loses one, so storing the same
        // object again cannot drop its count to zero.
        if (object != nullptr) object->ref();
        if (SoBase* old = get(index)) old->unref();
    }
    SbPList::set(index, object);
}

void SoNodeList::append(SoNode* node) { SoBaseList::append(node); }
