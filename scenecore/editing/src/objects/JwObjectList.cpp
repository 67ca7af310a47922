#include <scenecore/JwObject.h>
#include <scenecore/JwObjectList.h>

#include <cstdint>
#include <unordered_set>

namespace {
SoBase* nodeOfObject(const JwObject* object) {
    return object != nullptr ? object->getNode() : nullptr;
}
}  // namespace

JwObject* JwObjectList::operator[](int index) const {
    return static_cast<JwObject*>(SoBaseList::get(index));
}

void JwObjectList::append(JwObject* object) {
    SoBaseList::append(object);
    nodes.append(nodeOfObject(object));
}

void JwObjectList::insert(JwObject* object, int addBefore) {
    SoBaseList::insert(object, addBefore);
    nodes.insert(nodeOfObject(object), addBefore);
}

void JwObjectList::remove(int which) {
    SoBaseList::remove(which);
    nodes.remove(which);
}

void JwObjectList::truncate(int length) {
    SoBaseList::truncate(length);
    nodes.truncate(length);
}

void JwObjectList::set(int index, JwObject* object) {
    SoBaseList::set(index, object);
    nodes.set(index, nodeOfObject(object));
}

void JwObjectList::copy(const JwObjectList& other) {
    if (&other == this) return;
    truncate(0);
    for (int i = 0; i < other.getLength(); ++i) append(other[i]);
}

void JwObjectList::removeDuplicates() {
    // Keyed by the full pointer width.
    std::unordered_set<std::uintptr_t> seen;
    JwObjectList kept;
    for (int i = 0; i < getLength(); ++i) {
        JwObject* object = (*this)[i];
        if (seen.insert(reinterpret_cast<std::uintptr_t>(object)).second) kept.append(object);
    }
    copy(kept);
}
