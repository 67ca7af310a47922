#pragma once
// Undoable cut of a list field of an element to a number of values; undo
// puts the cut values back. The selector's page ends its input-count chain
// with it.

#include <fieldsheet/KxSetSFCmd.h>

#include <vector>

class KxLogicCutListCmd : public KxSetSFCmd {
public:
    KxLogicCutListCmd(const QbString& name, KxMetaMgr* meta);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // 0, nothing changed, when the element or field is gone or is no list.
    Result doExecute() override;
    Result doUnexecute() override;

    void setCount(int count) { newCount = count < 0 ? 0 : count; }

private:
    int newCount = 0;
    std::vector<int32_t> cut;
};
