#pragma once
// The watchers of one object: (auditor, type) pairs in the order they were
// added. A change is sent to each in turn with its own copy of the records.

#include <scenecore/SbPList.h>
#include <scenecore/SoNotification.h>

class SoAuditorList {
public:
    void append(void* auditor, SoNotRec::Type type);
    // Index of the first pair equal in both, or -1.
    int find(void* auditor, SoNotRec::Type type) const;
    // Removes pair `index`; an index from a failed find() changes nothing.
    void remove(int index);
    int getLength() const { return list_.getLength() / 2; }
    void* getObject(int index) const { return list_.get(2 * index); }
    SoNotRec::Type getType(int index) const {
        return static_cast<SoNotRec::Type>(reinterpret_cast<intptr_t>(list_.get(2 * index + 1)));
    }

    void notify(SoNotList* list);

private:
    static void dispatch(void* auditor, SoNotRec::Type type, SoNotList* list);

    SbPList list_;
};
