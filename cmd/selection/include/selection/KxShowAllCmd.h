#pragma once
// Shows every hidden asset; undo hides the same assets again. Select all
// runs it first.

#include <managers/KxCmd.h>

#include <vector>

class KxAsset;

class KxShowAllCmd : public KxCmd {
public:
    KxShowAllCmd(const QbString& name, KxMetaMgr* meta);
    KxShowAllCmd(const KxShowAllCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

private:
    std::vector<KxAsset*> shown;
};
