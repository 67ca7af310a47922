#include <framework/KxSelectableElement.h>
#include <managers/KxSubSelectionMgr.h>
#include <selection/KxSubSelectCmd.h>

#include "KxSelectionLookup.h"

KxSubSelectCmd::KxSubSelectCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), elementId(kxsel::invalidId()), previousId(kxsel::invalidId()) {
    setLocalName(QbString(kxsel::moduleName), 25);
    setToolTip(QbString(kxsel::moduleName), 26);
    setDirty(false);
}

KxSubSelectCmd::KxSubSelectCmd(const KxSubSelectCmd& other)
    : KxCmd(other), elementId(other.elementId), previousId(kxsel::invalidId()) {}

const QbString& KxSubSelectCmd::doGetType() {
    static const QbString name("KxSubSelectCmd");
    return name;
}

bool KxSubSelectCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSubSelectCmd::clone() const { return new KxSubSelectCmd(*this); }

void KxSubSelectCmd::setElement(KxSelectableElement* element) {
    if (element != nullptr) setElement(element->getId());
}

void KxSubSelectCmd::setElement(const KxElementId* elemId) {
    if (elemId != nullptr) elementId = *elemId;
}

QbCmd::Result KxSubSelectCmd::doExecute() {
    KxSubSelectionMgr* sub = kxsel::subSelectionMgr(getMetaMgr());
    if (sub == nullptr) return Failed;
    hadSubSelection = sub->hasSubSelection();
    previousId = hadSubSelection ? sub->getSubSelectedElementId() : kxsel::invalidId();
    sub->subSelect(&elementId);
    return Executed;
}

QbCmd::Result KxSubSelectCmd::doUnexecute() {
    KxSubSelectionMgr* sub = kxsel::subSelectionMgr(getMetaMgr());
    if (sub == nullptr) return Failed;
    if (hadSubSelection)
        sub->subSelect(&previousId);
    else
        sub->deSubSelect(&elementId);
    return Unexecuted;
}
