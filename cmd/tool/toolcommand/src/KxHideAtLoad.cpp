#include <toolcommand/KxHideAtLoad.h>

#include <app/KxDoc.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxSetAssetCommand.h>
#include <visibility/KxVisibilityEffects.h>

namespace {

bool runChained(KxMetaMgr* meta, KxCmd* cmd) {
    cmd->setChained(true);
    return KxCmdMgr::executeFor(meta, cmd) == QbCmd::Executed;
}

}  // namespace

bool kxHideAtLoad(KxMetaMgr* meta, KxAsset* asset) {
    auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
    KxEffect* initiator = doc != nullptr ? doc->getOnLoadInitiator() : nullptr;
    if (initiator == nullptr) return true;
    const long loadTime = initiator->findOutputIndex(QbString("loadTime"));
    if (loadTime < 0 || asset == nullptr) return false;

    auto* create = new KxCreateHideCmd(QbString(), meta);
    if (!runChained(meta, create)) return false;
    KxEffect* hide = create->getEffect();
    if (hide == nullptr) return false;

    auto* setAsset = new KxSetAssetCommand(QbString(), meta);
    setAsset->setEffectId(hide->getId());
    setAsset->setAssetId(asset->getId());
    setAsset->setIndex(0);
    if (!runChained(meta, setAsset)) return false;

    const long start = hide->findInputIndex(QbString("start"));
    if (start < 0) return false;
    auto* wire = new KxAddWireCmd(QbString(), meta);
    wire->setEventOut(initiator->getId(), static_cast<unsigned long>(loadTime));
    wire->setEventIn(hide->getId(), static_cast<unsigned long>(start));
    return runChained(meta, wire);
}
