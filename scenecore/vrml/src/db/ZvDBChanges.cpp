#include <scenecore/SbPList.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOneShotSensor.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvNode.h>

void ZvDB::addChangeCallback(ChangeCB* callback, void* userData) {
    if (changeCallbacks == nullptr) {
        changeCallbacks = new SbPList;
        changeCallbackData = new SbPList;
    }
    changeCallbacks->append(reinterpret_cast<void*>(callback));
    changeCallbackData->append(userData);
}

void ZvDB::removeChangeCallback(ChangeCB* callback, void* userData) {
    if (changeCallbacks == nullptr) return;
    for (int i = 0; i < changeCallbacks->getLength(); ++i) {
        if (changeCallbacks->get(i) == reinterpret_cast<void*>(callback) &&
            changeCallbackData->get(i) == userData) {
            changeCallbacks->remove(i);
            changeCallbackData->remove(i);
            return;
        }
    }
}

int ZvDB::enableChangeCallbacks(int flag) {
    int old = changeCallbacksEnabled;
    changeCallbacksEnabled = flag;
    return old;
}

void ZvDB::invokeChangeCallbacks(const ZvDBChangeData* data) {
    if (!changeCallbacksEnabled || changeCallbacks == nullptr) return;
    // Callbacks may add or remove callbacks: the length is read anew each time.
    for (int i = 0; i < changeCallbacks->getLength(); ++i) {
        auto* callback = reinterpret_cast<ChangeCB*>(changeCallbacks->get(i));
        callback(changeCallbackData->get(i), data);
    }
}

void ZvDB::addNodeToUpdate(ZvNode* node) {
    if (node == nullptr) return;
    // Before start-up there is no queue: the node is brought up to date now.
    if (nodesToUpdate == nullptr) {
        node->updateChildList();
        return;
    }
    nodesToUpdate->append(node);
    nodeUpdateSensor->schedule();
}

void ZvDB::updateNodesCB(void*, SoSensor*) {
    // Last in, first out; nodes queued meanwhile are handled in this run.
    while (nodesToUpdate->getLength() > 0) {
        auto* node = static_cast<ZvNode*>(nodesToUpdate->get(nodesToUpdate->getLength() - 1));
        node->ref();
        nodesToUpdate->remove(nodesToUpdate->getLength() - 1);
        node->updateChildList();
        node->unrefNoDelete();
    }
}

void ZvDB::addChangedField(const SoField* field) {
    if (!changeCallbacksEnabled || changedFields == nullptr || field == nullptr) return;
    SoFieldContainer* container = field->getContainer();
    // A container nobody holds yet (being built or read) announces nothing.
    if (container == nullptr || container->getRefCount() == 0) return;
    changedFields->append(const_cast<SoField*>(field));
    container->ref();
    fieldChangeSensor->schedule();
}

void ZvDB::fieldChangeCB(void*, SoSensor*) {
    // In order; fields queued by the callbacks are handled in this walk.
    for (int i = 0; i < changedFields->getLength(); ++i) {
        SoField* field = changedFields->get(i);
        SoFieldContainer* container = field->getContainer();
        ZvDBChangeData data;
        data.type = ZvDBChangeData::FIELD_CHANGED;
        data.node = static_cast<const ZvNode*>(container);
        data.field = field;
        invokeChangeCallbacks(&data);
        container->unref();
    }
    changedFields->truncate(0);
}
