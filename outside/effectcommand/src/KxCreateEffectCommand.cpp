#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxEffectMgr.h>

namespace {
KxEffectMgr* createEffectMgrOf(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()) : nullptr;
}
}  // namespace

KxCreateEffectCommand::KxCreateEffectCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {}

KxCreateEffectCommand::KxCreateEffectCommand(const KxCreateEffectCommand& other) : KxCmd(other) {}

KxCreateEffectCommand::~KxCreateEffectCommand() {
    if (effect != nullptr && !inDocument) {
        effect->destroy();
        delete effect;
    }
}

const QbString& KxCreateEffectCommand::doGetType() {
    static const QbString name("KxCreateEffectCommand");
    return name;
}

bool KxCreateEffectCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd::Result KxCreateEffectCommand::doExecute() {
    KxEffectMgr* effects = createEffectMgrOf(getMetaMgr());
    if (effects == nullptr) return Failed;
    // Redo puts back the effect the first run made, so that the wires and
    // slot commands after this one still find it by its id.
    if (effect == nullptr) effect = createEffect();
    if (effect == nullptr) return Failed;
    // The manager places a new effect on the assets of its list; a redo
    // gives back the ones it had.
    if (!slotAssets.empty()) {
        auto* assets = dynamic_cast<KxAssetMgr*>(getMetaMgr()->getAssetMgr());
        std::vector<KxAsset*> list;
        for (const KxElementId& slotAsset : slotAssets)
            list.push_back(assets != nullptr && slotAsset.isValid() ? assets->findAsset(&slotAsset)
                                                                    : nullptr);
        effect->setTempAssetList(list);
        slotAssets.clear();
    }
    effects->addEffect(effect, 0);
    inDocument = true;
    return Executed;
}

QbCmd::Result KxCreateEffectCommand::doUnexecute() {
    KxEffectMgr* effects = createEffectMgrOf(getMetaMgr());
    if (effects == nullptr || effect == nullptr || !inDocument) return Failed;
    slotAssets.clear();
    const KxEffectPolicy* policy = effect->getPolicy();
    for (uint32_t slot = 0; policy != nullptr && slot < policy->getNumAssets(); ++slot) {
        KxAsset* asset = effect->getAsset(slot);
        slotAssets.push_back(asset != nullptr ? *asset->getId() : KxElementId::mygInvalidID);
    }
    effects->deleteEffect(effect, 0);
    inDocument = false;
    return Unexecuted;
}
