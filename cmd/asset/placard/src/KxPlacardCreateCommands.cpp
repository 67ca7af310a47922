#include <placard/KxPlacardCreateCommands.h>

#include <string>

namespace {
// The part of a URL or path after its last '/' or '\'; empty when nothing
// follows the last separator.
QbString placardFileName(const QbString& url) {
    const std::string text(static_cast<const char*>(QbCharString(url)));
    const size_t slash = text.find_last_of("/\\");
    return QbString(slash == std::string::npos ? text.c_str() : text.substr(slash + 1).c_str());
}
}  // namespace

KxCreateImageAssetCommand::KxCreateImageAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxPlacardImageCreateCommand(name, meta, "placard", 33, 34) {}

const QbString& KxCreateImageAssetCommand::doGetType() {
    static const QbString type("KxCreateImageAssetCommand");
    return type;
}

KxCmd::Result KxCreateImageAssetCommand::doExecute() {
    const Result added = KxPlacardImageCreateCommand::doExecute();
    if (added != Executed) return added;
    auto* image = dynamic_cast<KxImageAsset*>(getAsset());
    image->getPropertyTable().setValue(QbString("lit"), 0);
    image->updateChoice();
    if (image->setUrl(imageUrl, getMetaMgr()) == 0) {
        // The command keeps the asset out of the document and destroys it.
        withdrawAsset();
        return Failed;
    }
    const QbString name = placardFileName(imageUrl);
    if (name.getLength() != 0) image->setName(name);
    return Executed;
}

KxCreateBGImageAssetCommand::KxCreateBGImageAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxPlacardImageCreateCommand(name, meta, "placard", 43, 44) {}

const QbString& KxCreateBGImageAssetCommand::doGetType() {
    static const QbString type("KxCreateBGImageAssetCommand");
    return type;
}

KxCmd::Result KxCreateBGImageAssetCommand::doExecute() {
    const Result added = KxPlacardImageCreateCommand::doExecute();
    if (added != Executed) return added;
    auto* backdrop = dynamic_cast<KxBackgroundImageAsset*>(getAsset());
    if (backdrop->setUrl(imageUrl, getMetaMgr()) != 0) return Executed;
    withdrawAsset();
    return Failed;
}

KxCreateOvalAssetCommand::KxCreateOvalAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "placard", 37, 38) {}

const QbString& KxCreateOvalAssetCommand::doGetType() {
    static const QbString type("KxCreateOvalAssetCommand");
    return type;
}

void KxCreateOvalAssetCommand::afterExecute(KxOvalAsset* oval, bool) { oval->updateGeometry(); }

KxCreateRectAssetCommand::KxCreateRectAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "placard", 35, 36) {}

const QbString& KxCreateRectAssetCommand::doGetType() {
    static const QbString type("KxCreateRectAssetCommand");
    return type;
}

void KxCreateRectAssetCommand::afterExecute(KxRectAsset* rect, bool) { rect->updateGeometry(); }
