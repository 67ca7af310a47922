/*
 * Takes one element out of the sub-selection and, on undo, puts it back if it was in there before.
 * The element is held by id, and execute records its membership in wasSubSelected, which undo
 * reads.
 */
#include <framework/KxSelectableElement.h>
#include <managers/KxSubSelectionMgr.h>
#include <selection/KxDeSubSelectCmd.h>

#include "KxSelectionLookup.h"

KxDeSubSelectCmd::KxDeSubSelectCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), elementId(kxsel::invalidId()) {
    setLocalName(QbString(kxsel::moduleName), 27);
    setToolTip(QbString(kxsel::moduleName), 28);
    setDirty(false);
}

// The target id is copied, so a clone acts on the same element without another setElement.
KxDeSubSelectCmd::KxDeSubSelectCmd(const KxDeSubSelectCmd& other)
    : KxCmd(other), elementId(other.elementId) {}

const QbString& KxDeSubSelectCmd::doGetType() {
    static const QbString name("KxDeSubSelectCmd");
    return name;
}

bool KxDeSubSelectCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxDeSubSelectCmd::clone() const { return new KxDeSubSelectCmd(*this); }

// Null leaves an id set earlier in place.
void KxDeSubSelectCmd::setElement(KxSelectableElement* element) {
    if (element != nullptr) setElement(element->getId());
}

void KxDeSubSelectCmd::setElement(const KxElementId* elemId) {
    if (elemId != nullptr) elementId = *elemId;
}

QbCmd::Result KxDeSubSelectCmd::doExecute() {
    KxSubSelectionMgr* sub = kxsel::subSelectionMgr(getMetaMgr());
    if (sub == nullptr) return Failed;
    // Has to be read before the removal. Without it, undo would sub-select an element that was not
    // sub-selected to begin with.
    wasSubSelected = sub->elementIsSubSelected(&elementId);
    sub->deSubSelect(&elementId);
    return Executed;
}

QbCmd::Result KxDeSubSelectCmd::doUnexecute() {
    KxSubSelectionMgr* sub = kxsel::subSelectionMgr(getMetaMgr());
    if (sub == nullptr) return Failed;
    if (wasSubSelected) sub->subSelect(&elementId);
    return Unexecuted;
}
