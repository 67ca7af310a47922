#pragma once
// The undoable change of the publishing location. A location the file
// manager refuses answers 6 (cancelled) and changes nothing; callers rely on
// that value.

#include <managers/KxCmd.h>

#include <utility>

class KxSetPublishFileCmd : public KxCmd {
public:
    KxSetPublishFileCmd(const QbString& name, KxMetaMgr* meta);
    KxSetPublishFileCmd(const KxSetPublishFileCmd& other);
    ~KxSetPublishFileCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setPublishFile(QbString file) { publishFile = std::move(file); }

private:
    QbString publishFile;
    QbString oldPublishFile;
};
