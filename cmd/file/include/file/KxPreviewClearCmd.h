#pragma once
// Shows an empty world (grey, no navigation) in the preview view, written to
// a temporary file the view takes over. Nothing to undo.

#include <managers/KxCmd.h>

class KxPreviewViewServices;

class KxPreviewClearCmd : public KxCmd {
public:
    KxPreviewClearCmd(const QbString& name, KxMetaMgr* meta);
    KxPreviewClearCmd(const KxPreviewClearCmd& other);
    ~KxPreviewClearCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;

    void setPreviewView(KxPreviewViewServices* view) { previewView = view; }

private:
    KxPreviewViewServices* previewView = nullptr;
};
