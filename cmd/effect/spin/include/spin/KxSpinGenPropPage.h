#pragma once
// The spin effect's general page: one check box that makes the asset spin
// the other way. A click that changes the stored value is one undoable
// set-field command on the effect.

#include <managers/KxCPropertyPage.h>

class KxEffect;

class KxSpinGenPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 940;
    static constexpr plat::ui::ControlId kReverse = 1360;

    explicit KxSpinGenPropPage(const QbString& module);

    void setEffect(KxEffect* effect) override;

    void OnCheckReverse();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    int reverse = 0;
    KxEffect* effect = nullptr;
};
