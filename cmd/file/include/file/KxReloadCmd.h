#pragma once
// Reloads the media of every asset from its file, from the top group down.
// Nothing to undo.

#include <managers/KxCmd.h>

class KxAsset;

class KxReloadCmd : public KxCmd {
public:
    KxReloadCmd(const QbString& name, KxMetaMgr* meta);
    KxReloadCmd(const KxReloadCmd& other);
    ~KxReloadCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;

    // Groups recursively; URL assets with a local file take it again.
    void reloadAsset(KxAsset* asset);
};
