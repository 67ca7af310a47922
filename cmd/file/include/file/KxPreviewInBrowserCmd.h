#pragma once
// Writes the world and an HTML page embedding it as new private files in
// the temporary directory and opens the page with the desktop's handler.
// The files of the previous browser preview go when the next one is
// written. Nothing to undo.

#include <managers/KxCmd.h>

class KxPreviewInBrowserCmd : public KxCmd {
public:
    KxPreviewInBrowserCmd(const QbString& name, KxMetaMgr* meta);
    KxPreviewInBrowserCmd(const KxPreviewInBrowserCmd& other);
    ~KxPreviewInBrowserCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
};
