/*
 * Chains notification records through their previous pointers, so the last record leads back to
 * the first. Records are linked, not copied, and must outlive the list's use.
 */
#include <scenecore/SoNotification.h>

#include <scenecore/SoBase.h>
#include <scenecore/SoNode.h>

SoNotList::SoNotList() : timeStamp_(SoNode::getNextNodeId()) {}

void SoNotList::append(SoNotRec* rec) {
    rec->setPrevious(last_);
    last_ = rec;
    if (first_ == nullptr) first_ = rec;
    if (firstAtNode_ == nullptr && rec->getBase() != nullptr &&
        rec->getBase()->isOfType(SoNode::getClassTypeId()))
        firstAtNode_ = rec;
}

void SoNotList::appendField(SoNotRec* rec, SoField* field) {
    append(rec);
    // This overrides the record that append() may have chosen or kept.
    firstAtNode_ = rec;
    lastField_ = field;
}
