/*
 * Selects everything of a chosen kind. Each run first executes a show-all command, then gathers
 * the matching elements into the request list and leaves the selecting itself to the base class.
 * The list must be complete before the base doExecute is called.
 */
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxWire.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <selection/KxSelectAllCmd.h>
#include <selection/KxShowAllCmd.h>

#include "KxSelectionLookup.h"

KxSelectAllCmd::KxSelectAllCmd(const QbString& name, KxMetaMgr* meta)
    : KxSetSelectionCmd(name, meta) {
    setLocalName(QbString(kxsel::moduleName), 5);
    setToolTip(QbString(kxsel::moduleName), 6);
}

KxSelectAllCmd::KxSelectAllCmd(const KxSelectAllCmd& other)
    : KxSetSelectionCmd(other), choice(other.choice) {}

const QbString& KxSelectAllCmd::doGetType() {
    static const QbString name("KxSelectAllCmd");
    return name;
}

bool KxSelectAllCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxSetSelectionCmd::isOfType(name);
}

// The copy carries the choice along, so a clone selects the same kind of elements.
QbCmd* KxSelectAllCmd::clone() const { return new KxSelectAllCmd(*this); }

QbCmd::Result KxSelectAllCmd::doExecute() {
    KxCmdMgr::executeFor(getMetaMgr(), new KxShowAllCmd(QbString(), getMetaMgr()));
    // The list is made anew on every run: a redo that appended to the first
    // run's ids would toggle every element off again.
    requested.clear();
    KxEffectMgr* effects = kxsel::effectMgr(getMetaMgr());
    KxAssetMgr* assets = kxsel::assetMgr(getMetaMgr());
    // ALL_ELEMENTS takes wires, effects and assets, ALL_EFFECTS takes only effects that are not
    // initiators, and any other choice takes only assets. A missing manager just leaves its
    // elements out.
    if (choice == ALL_ELEMENTS && effects != nullptr) {
        for (const auto& entry : effects->getAllWires()) appendSelection(entry.second);
        for (const auto& entry : effects->getAllEffects()) appendSelection(entry.second);
    }
    if (choice == ALL_EFFECTS && effects != nullptr)
        for (const auto& entry : effects->getAllEffects())
            if (entry.second->isInitiator() == 0) appendSelection(entry.second);
    if (choice != ALL_EFFECTS && assets != nullptr)
        if (const std::vector<KxAsset*>* list = assets->getAssetList())
            for (KxAsset* asset : *list) appendSelection(asset);
    return KxSetSelectionCmd::doExecute();
}
