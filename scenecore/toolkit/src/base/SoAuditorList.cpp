/*
 * Stores auditors as pairs in one flat pointer list, the object in slot 2i and its type in slot 2i
 * + 1, and forwards notifications to them by type. Indices in the interface count pairs, not
 * slots.
 */
#include <scenecore/SoAuditorList.h>

#include <scenecore/SoBase.h>
#include <scenecore/SoDataSensor.h>
#include <scenecore/SoField.h>

void SoAuditorList::append(void* auditor, SoNotRec::Type type) {
    list_.append(auditor);
    list_.append(reinterpret_cast<void*>(static_cast<intptr_t>(type)));
}

int SoAuditorList::find(void* auditor, SoNotRec::Type type) const {
    for (int i = 0; i < getLength(); ++i) {
        if (getObject(i) == auditor && getType(i) == type) return i;
    }
    return -1;
}

// An index of -1 is ignored, so the result of a failed find() can be passed straight in.
void SoAuditorList::remove(int index) {
    if (index < 0 || index >= getLength()) return;
    // The higher slot goes first. For index 1 that is slot 3, then 2; the other order would shift
    // the type into slot 2 and then remove a neighbour's object.
    list_.remove(2 * index + 1);
    list_.remove(2 * index);
}

void SoAuditorList::notify(SoNotList* list) {
    int count = getLength();
    // With a single receiver nobody else sees the list, so the copy is spared.
    if (count == 1) {
        dispatch(getObject(0), getType(0), list);
        return;
    }
    // Each auditor gets the list as it arrived: what one receiver appends
    // must not reach the next. Receivers may remove auditors meanwhile.
    for (int i = 0; i < count && i < getLength(); ++i) {
        SoNotList copy(*list);
        dispatch(getObject(i), getType(i), &copy);
    }
}

void SoAuditorList::dispatch(void* auditor, SoNotRec::Type type, SoNotList* list) {
    // Set before the call, so the receiver can tell by what kind of link it was reached.
    list->setLastType(type);
    switch (type) {
        case SoNotRec::CONTAINER:
        case SoNotRec::PARENT: static_cast<SoBase*>(auditor)->notify(list); break;
        case SoNotRec::SENSOR: static_cast<SoDataSensor*>(auditor)->notify(list); break;
        case SoNotRec::FIELD:
        case SoNotRec::ENGINE:
            list->clearFirstAtNode();
            static_cast<SoField*>(auditor)->notify(list);
            break;
    }
}
