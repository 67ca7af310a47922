#pragma once
// Publishes the document through the file manager. Nothing to undo.

#include <managers/KxCmd.h>

class KxPublishCmd : public KxCmd {
public:
    KxPublishCmd(const QbString& name, KxMetaMgr* meta);
    KxPublishCmd(const KxPublishCmd& other);
    ~KxPublishCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
};
