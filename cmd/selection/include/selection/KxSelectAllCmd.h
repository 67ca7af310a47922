#pragma once
// Selects every element of one kind (everything, the top-level assets, or
// the effects that are not initiators) after showing all hidden assets;
// undo restores the selection and hides them again.

#include <selection/KxSetSelectionCmd.h>

class KxSelectAllCmd : public KxSetSelectionCmd {
public:
    enum KxSelectAllChoices {
        ALL_ELEMENTS = 0,  // wires, effects, then top-level assets
        ALL_ASSETS = 1,    // top-level assets
        ALL_EFFECTS = 2    // effects that are not initiators
    };

    KxSelectAllCmd(const QbString& name, KxMetaMgr* meta);
    KxSelectAllCmd(const KxSelectAllCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;

    void setSelectAllChoice(KxSelectAllChoices which) { choice = which; }

private:
    KxSelectAllChoices choice = ALL_ELEMENTS;
};
