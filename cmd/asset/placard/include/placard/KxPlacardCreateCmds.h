#pragma once
// The create commands of the four placards. The main program's image import
// and the rectangle and ellipse tools build them directly; an image command
// whose file cannot be read leaves no asset behind and answers 0, so its
// caller stops there.

#include <assetkit/KxAssetFrame.h>
#include <basics/QbString.h>

class KxImageAsset;
class KxBackgroundImageAsset;
class KxOvalAsset;
class KxRectAsset;

// The common part of the two image commands: the file to read, which a
// copy does not take over.
template <class Derived, class Asset>
class KxPlacardImageCreateCommand : public KxAssetCreateCommand<Derived, Asset> {
public:
    KxPlacardImageCreateCommand(const QbString& name, KxMetaMgr* meta, unsigned int nameId,
                                unsigned int tipId)
        : KxAssetCreateCommand<Derived, Asset>(name, meta, "placard", nameId, tipId) {}
    KxPlacardImageCreateCommand(const KxPlacardImageCreateCommand& other)
        : KxAssetCreateCommand<Derived, Asset>(other) {}

    // A file path or URL, read when the command runs.
    void setImageUrl(QbString url) { imageUrl = url; }
    const QbString& getImageUrl() const { return imageUrl; }

private:
    QbString imageUrl;
};

class KxCreateImageAssetCommand
    : public KxPlacardImageCreateCommand<KxCreateImageAssetCommand, KxImageAsset> {
public:
    KxCreateImageAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
    // Reads the image into the new placard, unlit, and names it after the
    // file; 0 with no asset left when the file cannot be read.
    Result doExecute() override;
    // Clears the URL before the asset leaves the document.
    Result doUnexecute() override;
};

class KxCreateBGImageAssetCommand
    : public KxPlacardImageCreateCommand<KxCreateBGImageAssetCommand, KxBackgroundImageAsset> {
public:
    KxCreateBGImageAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
    Result doExecute() override;
    Result doUnexecute() override;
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

// The asset's name for an image file: what follows the last '/' or '\';
// the whole text when it has neither; empty when nothing follows it.
QbString kxPlacardNameFromUrl(const QbString& url);
