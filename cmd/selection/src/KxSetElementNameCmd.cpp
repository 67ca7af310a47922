#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <selection/KxSetElementNameCmd.h>

#include "KxSelectionLookup.h"

namespace {
// An asset or an effect by the kind of its id.
KxSelectableElement* findNamedElement(KxMetaMgr* meta, const KxElementId& elemId) {
    if (elemId.getType() == KxAsset::getClassTypeId()) return kxsel::findAsset(meta, elemId);
    if (elemId.getType() == KxEffect::getClassTypeId()) return kxsel::findEffect(meta, elemId);
    return nullptr;
}
}  // namespace

KxSetElementNameCmd::KxSetElementNameCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta), elementId(kxsel::invalidId()) {
    kxsel::setNames(this, 33);
}

KxSetElementNameCmd::KxSetElementNameCmd(const KxSetElementNameCmd& other)
    : KxCmd(other), elementId(kxsel::invalidId()) {}

const QbString& KxSetElementNameCmd::doGetType() {
    static const QbString name("KxSetElementNameCmd");
    return name;
}

bool KxSetElementNameCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetElementNameCmd::clone() const { return new KxSetElementNameCmd(*this); }

void KxSetElementNameCmd::setElementId(const KxElementId* elemId) {
    kxsel::copyId(elementId, elemId);
}

QbCmd::Result KxSetElementNameCmd::doExecute() {
    KxSelectableElement* element = findNamedElement(getMetaMgr(), elementId);
    if (element == nullptr) return Failed;
    // A default name is kept as none, so undo gives back the numbered
    // default rather than freezing it as the element's own name.
    oldName = element->isDefaultName() ? QbString() : element->getName();
    element->setName(newName);
    kxsel::refreshProperties(getMetaMgr(), element);
    return Executed;
}

QbCmd::Result KxSetElementNameCmd::doUnexecute() {
    KxSelectableElement* element = findNamedElement(getMetaMgr(), elementId);
    if (element == nullptr) return Failed;
    element->setName(oldName);
    kxsel::refreshProperties(getMetaMgr(), element);
    return Unexecuted;
}
