#pragma once
// The create commands of the four placards, constructed directly by the
// main program and the drawing tools. The image commands read their image
// when they run; an image that cannot be read leaves no asset behind and
// the command answers 0.

#include <assetkit/KxAssetFrame.h>
#include <placard/KxBackgroundImageAsset.h>
#include <placard/KxImageAsset.h>
#include <placard/KxOvalAsset.h>
#include <placard/KxRectAsset.h>

// What the two image commands share: the URL to read, and clearing it on undo.
template <class Derived, class Asset>
class KxPlacardImageCreateCommand : public KxAssetCreateCommand<Derived, Asset> {
public:
    using KxAssetCreateCommand<Derived, Asset>::KxAssetCreateCommand;

    // A file path or URL, read when the command runs.
    void setImageUrl(const QbString& url) { imageUrl = url; }
    const QbString& getImageUrl() const { return imageUrl; }

    QbCmd::Result doUnexecute() override {
        auto* placard = dynamic_cast<Asset*>(this->getAsset());
        if (placard != nullptr && placard->setUrl(QbString(), this->getMetaMgr()) == 0)
            return QbCmd::Failed;
        return KxCreateAssetCommand::doUnexecute();
    }

protected:
    QbString imageUrl;
};

class KxCreateImageAssetCommand
    : public KxPlacardImageCreateCommand<KxCreateImageAssetCommand, KxImageAsset> {
public:
    KxCreateImageAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
    // Unlit, the image read and the asset named after the file.
    Result doExecute() override;
};

class KxCreateBGImageAssetCommand
    : public KxPlacardImageCreateCommand<KxCreateBGImageAssetCommand, KxBackgroundImageAsset> {
public:
    KxCreateBGImageAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
    Result doExecute() override;
};

class KxCreateOvalAssetCommand
    : public KxAssetCreateCommand<KxCreateOvalAssetCommand, KxOvalAsset> {
public:
    KxCreateOvalAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();

protected:
    void afterExecute(KxOvalAsset* oval, bool firstRun) override;
};

class KxCreateRectAssetCommand
    : public KxAssetCreateCommand<KxCreateRectAssetCommand, KxRectAsset> {
public:
    KxCreateRectAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();

protected:
    void afterExecute(KxRectAsset* rect, bool firstRun) override;
};
