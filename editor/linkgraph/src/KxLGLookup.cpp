/*
 * Resolves managers, elements and view widgets for the wiring view, starting from a meta manager
 * or an element. Manager lookups go through a checked cast to the interface needed, and widget
 * lookups cast the data an element holds under a container name. A missing link or a wrong type
 * comes back as null, so lookups can be chained without tests in between. Nothing is cached here:
 * each call asks again.
 */
#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <linkgraph/KxLGTopLevel.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>

#include "KxLGLookup.h"

namespace kxlg {

const char* const moduleName = "LinkGraph";

KxElementType typeNamed(const char* name) { return KxElementType::fromName(QbString(name)); }

// A bad type is rejected before the element is asked, so an unregistered name gives false.
bool isOfKind(const KxElement* element, const char* name) {
    const KxElementType type = typeNamed(name);
    return element != nullptr && !type.isBad() && element->isOfType(type);
}

KxEffect* findEffect(KxMetaMgr* meta, uint32_t number) {
    auto* effects =
        meta != nullptr ? dynamic_cast<KxEffectMgrServices*>(meta->getEffectMgr()) : nullptr;
    return effects != nullptr ? effects->findEffect(number) : nullptr;
}

KxAsset* findAsset(KxMetaMgr* meta, uint32_t number) {
    auto* assets =
        meta != nullptr ? dynamic_cast<KxAssetMgrServices*>(meta->getAssetMgr()) : nullptr;
    return assets != nullptr ? assets->findAsset(number) : nullptr;
}

// Effects are tried first, so an asset is reached only when no effect has the number.
KxSelectableElement* findSelectable(KxMetaMgr* meta, const KxElementId& id) {
    if (!id.isValid()) return nullptr;
    if (KxEffect* effect = findEffect(meta, id.getIdNum())) return effect;
    return findAsset(meta, id.getIdNum());
}

KxSelectionMgr* selectionMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

// `position` is not written here; when the manager or element is null it keeps the caller's value.
bool isSelected(KxMetaMgr* meta, KxSelectableElement* element, unsigned long& position) {
    KxSelectionMgr* selection = selectionMgr(meta);
    return selection != nullptr && element != nullptr &&
           selection->elementIsSelected(element, position);
}

bool isSelected(KxMetaMgr* meta, KxSelectableElement* element) {
    unsigned long position = 0;
    return isSelected(meta, element, position);
}

int executeCmd(KxMetaMgr* meta, KxCmd* cmd) { return KxCmdMgr::executeFor(meta, cmd); }

KxLGTopLevel* topLevel(KxMetaMgr* meta) { return KxLGTopLevel::find(meta); }

void markView(KxMetaMgr* meta) {
    if (KxLGTopLevel* top = topLevel(meta)) top->markSizeDirty();
}

// Without a view the divider is taken to be at 200.
long leftEdge(KxMetaMgr* meta) {
    KxLGTopLevel* top = topLevel(meta);
    return top != nullptr ? top->getLeftEdge() : 200;
}

// Asset rows and effect rows share the container name "Row", so only the cast tells them apart:
// for an element whose row is of the other class this returns null, as effectRowOf does in the
// opposite case.
KxLGAssetRow* assetRowOf(const KxElement* element) {
    return element != nullptr ? dynamic_cast<KxLGAssetRow*>(element->getGenericData("Row"))
                              : nullptr;
}

KxLGEffectRow* effectRowOf(const KxElement* element) {
    return element != nullptr ? dynamic_cast<KxLGEffectRow*>(element->getGenericData("Row"))
                              : nullptr;
}

// A null element and absent data both end as null, because casting a null pointer gives null.
KxLGRowList* rowListOf(const KxElement* element) {
    return element != nullptr ? dynamic_cast<KxLGRowList*>(element->getGenericData("RowList"))
                              : nullptr;
}

KxLGSequence* sequenceOf(const KxElement* element) {
    return element != nullptr ? dynamic_cast<KxLGSequence*>(element->getGenericData("Sequence"))
                              : nullptr;
}

QbString loadString(unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString(moduleName), id, text);
    return text;
}

}  // namespace kxlg
