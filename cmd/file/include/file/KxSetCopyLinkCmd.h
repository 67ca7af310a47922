#pragma once
// Switches a file of the document between being copied into the published
// site and being linked where it lies, with undo. A file the file manager
// does not know fails the command and changes nothing.

#include <managers/KxCmd.h>

#include <utility>

class KxSetCopyLinkCmd : public KxCmd {
public:
    KxSetCopyLinkCmd(const QbString& name, KxMetaMgr* meta);
    KxSetCopyLinkCmd(const KxSetCopyLinkCmd& other);
    ~KxSetCopyLinkCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    // The file's name as the file manager knows it.
    void setFile(QbString name) { fileName = std::move(name); }
    // True copy, false link.
    void setCopy(bool on) { copy = on; }

private:
    QbString fileName;
    bool copy = false;
    bool oldCopy = false;
};
