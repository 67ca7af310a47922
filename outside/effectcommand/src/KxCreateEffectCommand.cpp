/*
 * Puts a newly made effect in the document and takes it out again on undo, keeping its identity
 * across redos. commonExecute takes ownership of the effect it is given, gives it the id of the
 * first run and the assets saved by the last undo, and then hands it to the effect manager.
 * doUnexecute saves the assets by slot before it removes the effect. inDocument tells which side
 * has the effect: while it is false, the destructor or the next run destroys it.
 */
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

void dropCreatedEffect(KxEffect* made) {
    if (made == nullptr) return;
    made->destroy();
    delete made;
}
}  // namespace

KxCreateEffectCommand::KxCreateEffectCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    firstId.makeInvalid();
}

KxCreateEffectCommand::KxCreateEffectCommand(const KxCreateEffectCommand& other) : KxCmd(other) {
    // The id, effect and assets are not taken over, so the copy's first run settles an id of its
    // own.
    firstId.makeInvalid();
}

KxCreateEffectCommand::~KxCreateEffectCommand() {
    if (!inDocument) dropCreatedEffect(effect);
}

const QbString& KxCreateEffectCommand::doGetType() {
    static const QbString name("KxCreateEffectCommand");
    return name;
}

bool KxCreateEffectCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd::Result KxCreateEffectCommand::doExecute() { return commonExecute(createEffect()); }

QbCmd::Result KxCreateEffectCommand::commonExecute(KxEffect* made) {
    KxEffectMgr* effects = createEffectMgrOf(getMetaMgr());
    if (made == nullptr) return Failed;
    // The new effect already belongs to the command, so a refusal must destroy it. A second run
    // without an undo between is refused too.
    if (effects == nullptr || inDocument) {
        dropCreatedEffect(made);
        return Failed;
    }
    // A redo: the effect of the earlier run, taken out by the undo, gives
    // way to the new one, which takes over its id and its assets.
    if (effect != nullptr) {
        // The old effect goes before the new one is given its id, so the command does not hold two
        // effects with one id.
        dropCreatedEffect(effect);
        effect = nullptr;
    }
    if (firstId.isValid())
        made->setId(firstId);
    else
        firstId = *made->getId();
    if (!slotAssets.empty()) {
        auto* assets = dynamic_cast<KxAssetMgr*>(getMetaMgr()->getAssetMgr());
        std::vector<KxAsset*> list;
        // An empty slot or a vanished asset becomes null instead of being skipped, which keeps the
        // others in place: A, gone, C gives A, null, C.
        for (const KxElementId& slotAsset : slotAssets)
            list.push_back(assets != nullptr && slotAsset.isValid() ? assets->findAsset(&slotAsset)
                                                                    : nullptr);
        made->setTempAssetList(list);
        slotAssets.clear();
    }
    effect = made;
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
        // The invalid id holds the place of an empty slot.
        slotAssets.push_back(asset != nullptr ? *asset->getId() : KxElementId::mygInvalidID);
    }
    // The effect is still used below and is destroyed later by this command, so this call must
    // leave the object alive.
    effects->deleteEffect(effect, 0);
    // Out of the document, the effect leaves its assets' lists too; the redo
    // puts a new one on the same assets.
    for (uint32_t slot = 0; slot < slotAssets.size(); ++slot) effect->setAsset(nullptr, slot);
    inDocument = false;
    return Unexecuted;
}
