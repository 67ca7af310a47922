#include <placard/KxBackgroundImageAsset.h>
#include <placard/KxImageAsset.h>
#include <placard/KxOvalAsset.h>
#include <placard/KxPlacardCreateCmds.h>
#include <placard/KxRectAsset.h>

#include <string>

QbString kxPlacardNameFromUrl(const QbString& url) {
    const std::string text = static_cast<const char*>(QbCharString(url));
    const std::string::size_type separator = text.find_last_of("/\\");
    if (separator == std::string::npos) return url;
    return QbString(text.substr(separator + 1).c_str());
}

// ---- image ----------------------------------------------------------------

KxCreateImageAssetCommand::KxCreateImageAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxPlacardImageCreateCommand(name, meta, 33, 34) {}

const QbString& KxCreateImageAssetCommand::doGetType() {
    static const QbString typeName("KxCreateImageAssetCommand");
    return typeName;
}

QbCmd::Result KxCreateImageAssetCommand::doExecute() {
    const Result added = KxAssetCreateCommand::doExecute();
    auto* image = dynamic_cast<KxImageAsset*>(getAsset());
    if (added != Executed || image == nullptr) return added;
    image->getPropertyTable().setValue(QbString("lit"), 0);
    image->updateChoice();
    if (image->setUrl(getImageUrl(), getMetaMgr()) == 0) {
        // The held asset leaves the document and goes with the command.
        withdrawAsset();
        return Failed;
    }
    const QbString name = kxPlacardNameFromUrl(getImageUrl());
    if (name.getLength() != 0) image->setName(name);
    return Executed;
}

QbCmd::Result KxCreateImageAssetCommand::doUnexecute() {
    auto* image = dynamic_cast<KxImageAsset*>(getAsset());
    if (image != nullptr && image->setUrl(QbString(""), getMetaMgr()) == 0) return Failed;
    return KxAssetCreateCommand::doUnexecute();
}

// ---- background image -----------------------------------------------------

KxCreateBGImageAssetCommand::KxCreateBGImageAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxPlacardImageCreateCommand(name, meta, 43, 44) {}

const QbString& KxCreateBGImageAssetCommand::doGetType() {
    static const QbString typeName("KxCreateBGImageAssetCommand");
    return typeName;
}

QbCmd::Result KxCreateBGImageAssetCommand::doExecute() {
    const Result added = KxAssetCreateCommand::doExecute();
    auto* background = dynamic_cast<KxBackgroundImageAsset*>(getAsset());
    if (added != Executed || background == nullptr) return added;
    if (background->setUrl(getImageUrl(), getMetaMgr()) == 0) {
        withdrawAsset();
        return Failed;
    }
    return Executed;
}

QbCmd::Result KxCreateBGImageAssetCommand::doUnexecute() {
    auto* background = dynamic_cast<KxBackgroundImageAsset*>(getAsset());
    if (background != nullptr && background->setUrl(QbString(""), getMetaMgr()) == 0) return Failed;
    return KxAssetCreateCommand::doUnexecute();
}

// ---- oval and rectangle ---------------------------------------------------

KxCreateOvalAssetCommand::KxCreateOvalAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "placard", 37, 38) {}

const QbString& KxCreateOvalAssetCommand::doGetType() {
    static const QbString typeName("KxCreateOvalAssetCommand");
    return typeName;
}

void KxCreateOvalAssetCommand::afterExecute(KxOvalAsset* oval, bool) { oval->updateGeometry(); }

KxCreateRectAssetCommand::KxCreateRectAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "placard", 35, 36) {}

const QbString& KxCreateRectAssetCommand::doGetType() {
    static const QbString typeName("KxCreateRectAssetCommand");
    return typeName;
}

void KxCreateRectAssetCommand::afterExecute(KxRectAsset* rect, bool) { rect->updateGeometry(); }
