#include <assetcommand/KxCreateAssetCommand.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>

namespace {
KxAssetMgr* createAssetMgrOf(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
}
}  // namespace

KxCreateAssetCommand::KxCreateAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {}

KxCreateAssetCommand::KxCreateAssetCommand(const KxCreateAssetCommand& other) : KxCmd(other) {}

KxCreateAssetCommand::~KxCreateAssetCommand() {
    if (asset != nullptr && !inDocument) {
        asset->destroy();
        delete asset;
    }
}

const QbString& KxCreateAssetCommand::doGetType() {
    static const QbString name("KxCreateAssetCommand");
    return name;
}

bool KxCreateAssetCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd::Result KxCreateAssetCommand::doExecute() {
    KxAssetMgr* assets = createAssetMgrOf(getMetaMgr());
    if (assets == nullptr) return Failed;
    // Redo puts back the asset the first run made, so that commands after
    // this one still find it by its id.
    if (asset == nullptr) asset = createAsset();
    if (asset == nullptr) return Failed;
    if (assets->addAsset(asset, 0, 1) == 0) return Failed;
    inDocument = true;
    return Executed;
}

QbCmd::Result KxCreateAssetCommand::doUnexecute() {
    KxAssetMgr* assets = createAssetMgrOf(getMetaMgr());
    if (assets == nullptr || asset == nullptr || !inDocument) return Failed;
    assets->deleteAsset(asset, 0, 1);
    inDocument = false;
    return Unexecuted;
}
