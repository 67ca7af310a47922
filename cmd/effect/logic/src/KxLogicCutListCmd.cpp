/*
 * Shortens an integer list field and remembers the values it drops, so that undo can append them
 * again. Execute and undo both look the field up afresh and fail unless it is an SoMFInt32.
 */
#include <scenecore/SoMFInt32.h>

#include <new>

#include "KxLogicCutListCmd.h"

KxLogicCutListCmd::KxLogicCutListCmd(const QbString& name, KxMetaMgr* meta)
    : KxSetSFCmd(name, meta) {}

const QbString& KxLogicCutListCmd::doGetType() {
    static const QbString name("KxLogicCutListCmd");
    return name;
}

bool KxLogicCutListCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxSetSFCmd::isOfType(name);
}

QbCmd* KxLogicCutListCmd::clone() const { return new (std::nothrow) KxLogicCutListCmd(*this); }

QbCmd::Result KxLogicCutListCmd::doExecute() {
    KxFieldSheetElement* element = nullptr;
    SoField* field = findField(element);
    if (field == nullptr || !field->isOfType(SoMFInt32::getClassTypeId())) return Failed;
    auto* list = static_cast<SoMFInt32*>(field);
    cut.clear();
    // With newCount 2, the list 1 0 2 1 becomes 1 0 and cut holds 2 1. A list that is already
    // short enough leaves cut empty and is not lengthened.
    for (int i = newCount; i < list->getNum(); ++i) cut.push_back((*list)[i]);
    if (!cut.empty()) list->setNum(newCount);
    refreshPages(element);
    return Executed;
}

QbCmd::Result KxLogicCutListCmd::doUnexecute() {
    KxFieldSheetElement* element = nullptr;
    SoField* field = findField(element);
    if (field == nullptr || !field->isOfType(SoMFInt32::getClassTypeId())) return Failed;
    auto* list = static_cast<SoMFInt32*>(field);
    // Writing from index newCount on makes the list grow again: in the example 2 goes to index 2
    // and 1 to index 3.
    for (size_t i = 0; i < cut.size(); ++i) list->set1Value(newCount + static_cast<int>(i), cut[i]);
    refreshPages(element);
    return Unexecuted;
}
