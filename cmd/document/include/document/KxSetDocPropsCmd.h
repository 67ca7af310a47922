#pragma once
// Changes nothing: the first command of the chain the document properties
// sheet opens, so that one undo step takes back all the sheet's changes.

#include <managers/KxCmd.h>

class KxSetDocPropsCmd : public KxCmd {
public:
    KxSetDocPropsCmd(const QbString& name, KxMetaMgr* meta);
    KxSetDocPropsCmd(const KxSetDocPropsCmd& other);
    ~KxSetDocPropsCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;
};
