#pragma once
// Writes the document as a temporary world and shows it in the preview view,
// which takes the file over. Nothing to undo.

#include <managers/KxCmd.h>

class KxPreviewViewServices;

class KxPreviewCmd : public KxCmd {
public:
    KxPreviewCmd(const QbString& name, KxMetaMgr* meta);
    KxPreviewCmd(const KxPreviewCmd& other);
    ~KxPreviewCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;

    // The view to show the world in; the preview view sets itself.
    void setPreviewView(KxPreviewViewServices* view) { previewView = view; }

private:
    KxPreviewViewServices* previewView = nullptr;
};
