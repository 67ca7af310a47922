#pragma once
// The undoable switch of the published world's compression (the file
// manager's flag). The document properties sheet runs it.

#include <managers/KxCmd.h>

class KxSetCompressedCmd : public KxCmd {
public:
    KxSetCompressedCmd(const QbString& name, KxMetaMgr* meta);
    KxSetCompressedCmd(const KxSetCompressedCmd& other);
    ~KxSetCompressedCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setCompressed(bool on) { compressed = on; }

private:
    bool compressed = false;
    bool oldCompressed = false;
};
