#pragma once
// Undoable change of the file of a URL asset (image, background image,
// sound, imported scene); refreshes its pages. The asset may refuse a file.

#include <basics/QbString.h>
#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxAssetSetUrlCmd : public KxCmd {
public:
    KxAssetSetUrlCmd(const QbString& name, KxMetaMgr* meta);
    KxAssetSetUrlCmd(const KxAssetSetUrlCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 0 when the asset refuses the URL: nothing is stored to undo.
    Result doExecute() override;
    // Puts back the exact old URL; 0 when the asset refuses it, the
    // command stays for undo.
    Result doUnexecute() override;

    void setAssetId(const KxElementId* elemId);
    // A local file path, as the URL asset takes it.
    void setUrl(const QbString& url) { newUrl = url; }

private:
    KxElementId assetId;
    QbString newUrl;
    // The "url" field as it was, exactly: a web address stays one.
    QbString oldUrl;
    int oldUrlCount = 0;
};
