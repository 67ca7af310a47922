#include <scenecore/SoDataSensor.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoPathSensor.h>

#include <scenecore/SoNode.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoPath.h>

SoDataSensor::~SoDataSensor() {
    clearTrigger();
}

void SoDataSensor::clearTrigger() {
    triggerNode_ = nullptr;
    if (triggerPath_ != nullptr) {
        triggerPath_->unref();
        triggerPath_ = nullptr;
    }
}

void SoDataSensor::invokeDeleteCallback() {
    if (deleteFunc_ != nullptr)
        deleteFunc_(deleteData_, this);
}

void SoDataSensor::unschedule() {
    SoDelayQueueSensor::unschedule();
    clearTrigger();
}

void SoDataSensor::trigger() {
    SoDelayQueueSensor::trigger();
    clearTrigger();
}

void SoDataSensor::notify(SoNotList* list) {
    if (triggerPath_ != nullptr) {
        triggerPath_->unref();
        triggerPath_ = nullptr;
    }
    SoNotRec* atNode = list->getFirstRecAtNode();
    triggerNode_ = atNode != nullptr ? static_cast<SoNode*>(atNode->getBase()) : nullptr;
    triggerField_ = list->getLastField();

    if (triggerPathFlag_ && triggerNode_ != nullptr) {
        // From the node nearest the sensor down to the node that changed.
        triggerPath_ = new SoPath;
        triggerPath_->ref();
        const SoType nodeType = SoNode::getClassTypeId();
        const SoNotRec* rec = list->getLastRec();
        while (rec != nullptr && !rec->getBase()->isOfType(nodeType))
            rec = rec->getPrevious();
        for (; rec != nullptr; rec = rec->getPrevious()) {
            SoBase* base = rec->getBase();
            if (!base->isOfType(nodeType))
                continue;
            triggerPath_->append(static_cast<SoNode*>(base));
            if (base == triggerNode_)
                break;
        }
    }
    schedule();
}

SoNodeSensor::~SoNodeSensor() {
    detach();
}

void SoNodeSensor::attach(SoNode* node) {
    detach();
    node_ = node;
    if (node_ != nullptr)
        node_->addAuditor(this, SoNotRec::SENSOR);
}

void SoNodeSensor::detach() {
    if (node_ == nullptr)
        return;
    node_->removeAuditor(this, SoNotRec::SENSOR);
    node_ = nullptr;
    unschedule();
}

void SoNodeSensor::dyingReference() {
    SoNode* dying = node_;
    invokeDeleteCallback();
    if (node_ == dying)
        detach();
}

SoPathSensor::~SoPathSensor() {
    detach();
}

void SoPathSensor::attach(SoPath* path) {
    detach();
    path_ = path;
    if (path_ == nullptr)
        return;
    path_->addAuditor(this, SoNotRec::SENSOR);
    head_ = path_->getHead();
    if (head_ != nullptr)
        head_->addAuditor(this, SoNotRec::SENSOR);
}

void SoPathSensor::detach() {
    if (path_ == nullptr)
        return;
    path_->removeAuditor(this, SoNotRec::SENSOR);
    if (head_ != nullptr)
        head_->removeAuditor(this, SoNotRec::SENSOR);
    path_ = nullptr;
    head_ = nullptr;
    unschedule();
}

void SoPathSensor::notify(SoNotList* list) {
    bool relevant = list->getFirstRec()->getBase() == path_ || path_->isRelevantNotification(list);
    SoNode* head = path_->getHead();
    if (head != head_) {
        if (head_ != nullptr)
            head_->removeAuditor(this, SoNotRec::SENSOR);
        head_ = head;
        if (head_ != nullptr)
            head_->addAuditor(this, SoNotRec::SENSOR);
    }
    if (relevant)
        SoDataSensor::notify(list);
}

void SoPathSensor::dyingReference() {
    SoPath* dying = path_;
    invokeDeleteCallback();
    if (path_ == dying)
        detach();
}
