/*
 * Ties sensors to the field, node or path they watch. Attaching registers the sensor as an
 * auditor; a change then arrives in notify, which records what changed and puts the sensor in the
 * delay queue, and trigger later runs the callback and drops the record. The watched object is
 * held without a reference, so dyingReference is what ends the tie: it runs the delete callback,
 * then detaches unless the callback has moved the sensor elsewhere.
 */
#include <scenecore/SoDataSensor.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoPathSensor.h>

#include <scenecore/SoField.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoPath.h>

SoDataSensor::~SoDataSensor() { clearTrigger(); }

void SoDataSensor::clearTrigger() {
    triggerNode_ = nullptr;
    if (triggerPath_ != nullptr) {
        triggerPath_->unref();
        triggerPath_ = nullptr;
    }
}

void SoDataSensor::invokeDeleteCallback() {
    if (deleteFunc_ != nullptr) deleteFunc_(deleteData_, this);
}

void SoDataSensor::unschedule() {
    SoDelayQueueSensor::unschedule();
    clearTrigger();
}

void SoDataSensor::trigger() {
    // The callback runs in here and may read the trigger node and path, so they are cleared
    // afterwards. A callback that wants to keep the path needs its own reference.
    SoDelayQueueSensor::trigger();
    clearTrigger();
}

// Several changes before the sensor runs lead to one callback, as schedule ignores a queued
// sensor; the record then describes the latest change.
void SoDataSensor::notify(SoNotList* list) {
    if (triggerPath_ != nullptr) {
        triggerPath_->unref();
        triggerPath_ = nullptr;
    }
    // The first record at a node may hold another container (an engine
    // whose input changed); only nodes are reported.
    SoNotRec* atNode = list->getFirstRecAtNode();
    SoBase* changed = atNode != nullptr ? atNode->getBase() : nullptr;
    triggerNode_ = changed != nullptr && changed->isOfType(SoNode::getClassTypeId())
                       ? static_cast<SoNode*>(changed)
                       : nullptr;
    triggerField_ = list->getLastField();

    if (triggerPathFlag_ && triggerNode_ != nullptr) {
        // From the node nearest the sensor down to the node that changed.
        triggerPath_ = new SoPath;
        // This reference is given back by clearTrigger or by the next notify.
        triggerPath_->ref();
        const SoType nodeType = SoNode::getClassTypeId();
        // The last record is the one nearest the sensor, and getPrevious leads towards the origin
        // of the change. Records for root, group and cube, with cube changed, give the path root,
        // group, cube; containers that are not nodes are left out.
        const SoNotRec* rec = list->getLastRec();
        while (rec != nullptr && !rec->getBase()->isOfType(nodeType)) rec = rec->getPrevious();
        for (; rec != nullptr; rec = rec->getPrevious()) {
            SoBase* base = rec->getBase();
            if (!base->isOfType(nodeType)) continue;
            triggerPath_->append(static_cast<SoNode*>(base));
            if (base == triggerNode_) break;
        }
    }
    schedule();
}

SoFieldSensor::~SoFieldSensor() { detach(); }

void SoFieldSensor::attach(SoField* field) {
    detach();
    field_ = field;
    if (field_ == nullptr) return;
    field_->addAuditor(this, SoNotRec::SENSOR);
    // A stale field would swallow the next change.
    field_->evaluate();
}

void SoFieldSensor::detach() {
    if (field_ == nullptr) return;
    field_->removeAuditor(this, SoNotRec::SENSOR);
    field_ = nullptr;
    // A change still waiting in the queue is dropped too, so it does not reach the callback after
    // the sensor has let go.
    unschedule();
}

void SoFieldSensor::trigger() {
    // Brings the field up to date before the callback, even if the callback does not read it, so
    // that the next change is reported again.
    if (field_ != nullptr) field_->evaluate();
    SoDataSensor::trigger();
}

void SoFieldSensor::notify(SoNotList* list) {
    if (list->getLastField() == field_) SoDataSensor::notify(list);
}

void SoFieldSensor::dyingReference() {
    // Read before the callback, which may change field_. The comparison is by container because
    // its other fields are going away as well.
    SoFieldContainer* container = field_->getContainer();
    invokeDeleteCallback();
    // A callback may have moved the sensor to a field elsewhere.
    if (field_ != nullptr && field_->getContainer() == container) detach();
}

SoNodeSensor::~SoNodeSensor() { detach(); }

void SoNodeSensor::attach(SoNode* node) {
    detach();
    node_ = node;
    if (node_ != nullptr) node_->addAuditor(this, SoNotRec::SENSOR);
}

void SoNodeSensor::detach() {
    if (node_ == nullptr) return;
    node_->removeAuditor(this, SoNotRec::SENSOR);
    node_ = nullptr;
    unschedule();
}

void SoNodeSensor::dyingReference() {
    SoNode* dying = node_;
    invokeDeleteCallback();
    if (node_ == dying) detach();
}

SoPathSensor::~SoPathSensor() { detach(); }

void SoPathSensor::attach(SoPath* path) {
    detach();
    path_ = path;
    if (path_ == nullptr) return;
    // Two registrations are needed: the path reports changes to itself, its head node reports
    // changes in the graph below.
    path_->addAuditor(this, SoNotRec::SENSOR);
    head_ = path_->getHead();
    if (head_ != nullptr) head_->addAuditor(this, SoNotRec::SENSOR);
}

void SoPathSensor::detach() {
    if (path_ == nullptr) return;
    path_->removeAuditor(this, SoNotRec::SENSOR);
    if (head_ != nullptr) head_->removeAuditor(this, SoNotRec::SENSOR);
    path_ = nullptr;
    head_ = nullptr;
    unschedule();
}

void SoPathSensor::notify(SoNotList* list) {
    // A change to the path itself counts at once; for a change in the graph, the path decides
    // whether it concerns its nodes.
    bool relevant = list->getFirstRec()->getBase() == path_ || path_->isRelevantNotification(list);
    SoNode* head = path_->getHead();
    // The path may have been given another head, so the registration follows it, even when the
    // change is not passed on.
    if (head != head_) {
        if (head_ != nullptr) head_->removeAuditor(this, SoNotRec::SENSOR);
        head_ = head;
        if (head_ != nullptr) head_->addAuditor(this, SoNotRec::SENSOR);
    }
    if (relevant) SoDataSensor::notify(list);
}

void SoPathSensor::dyingReference() {
    SoPath* dying = path_;
    invokeDeleteCallback();
    if (path_ == dying) detach();
}
