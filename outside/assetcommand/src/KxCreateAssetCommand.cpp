/*
 * Runs, undoes and redoes the creation of an asset while keeping track of who must destroy it.
 * Execution makes the asset once and adds it to the document; undo takes it out but keeps it, and
 * redo adds the same object again. The flag inDocument records ownership: while it is false the
 * command must destroy the held asset, and while it is true the document has it.
 */
#include <assetcommand/KxCreateAssetCommand.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>

namespace {
KxAssetMgr* createAssetMgrOf(KxMetaMgr* meta) {
    // Null also when the manager is of another type, which callers treat like having none.
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}

void destroyLooseAsset(KxAsset* asset) {
    asset->destroy();
    delete asset;
}
}  // namespace

KxCreateAssetCommand::KxCreateAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {}

// The held asset is deliberately left null: two commands sharing one pointer could destroy it
// twice.
KxCreateAssetCommand::KxCreateAssetCommand(const KxCreateAssetCommand& other) : KxCmd(other) {}

KxCreateAssetCommand::~KxCreateAssetCommand() {
    if (heldAsset != nullptr && !inDocument) destroyLooseAsset(heldAsset);
}

const QbString& KxCreateAssetCommand::doGetType() {
    static const QbString name("KxCreateAssetCommand");
    return name;
}

bool KxCreateAssetCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

void KxCreateAssetCommand::setAsset(KxAsset* made) {
    // Setting the same asset again must change nothing; otherwise a loose one would be destroyed
    // and then kept as a dangling pointer.
    if (made == heldAsset) return;
    if (heldAsset != nullptr && !inDocument) destroyLooseAsset(heldAsset);
    heldAsset = made;
    inDocument = false;
}

QbCmd::Result KxCreateAssetCommand::commonExecute() {
    KxAssetMgr* assets = createAssetMgrOf(getMetaMgr());
    if (assets == nullptr || heldAsset == nullptr || inDocument) return Failed;
    // A new asset builds its scene part before it joins the document.
    if (heldAsset->getProto() == nullptr) heldAsset->genVrml();
    // On refusal inDocument stays false, so the command still owns the asset.
    if (assets->addAsset(heldAsset, 0, 1) == 0) return Failed;
    inDocument = true;
    return Executed;
}

void KxCreateAssetCommand::withdrawAsset() {
    KxAssetMgr* assets = createAssetMgrOf(getMetaMgr());
    if (assets == nullptr || heldAsset == nullptr || !inDocument) return;
    assets->deleteAsset(heldAsset, 0, 1);
    inDocument = false;
}

QbCmd::Result KxCreateAssetCommand::doExecute() {
    // Redo puts back the asset the first run made, so that commands after
    // this one still find it by its id.
    if (heldAsset == nullptr) {
        // Checked before createAsset, so that no asset is made that could not be added.
        if (createAssetMgrOf(getMetaMgr()) == nullptr) return Failed;
        // If createAsset yields null, heldAsset stays null and commonExecute answers Failed.
        setAsset(createAsset());
    }
    return commonExecute();
}

QbCmd::Result KxCreateAssetCommand::doUnexecute() {
    if (heldAsset == nullptr || !inDocument) return Failed;
    withdrawAsset();
    return Unexecuted;
}
