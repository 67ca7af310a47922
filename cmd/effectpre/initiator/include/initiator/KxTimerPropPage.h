#pragma once
// The timer initiator's page: the interval of its clock and how much each
// interval may vary, in seconds. A variation greater than the interval is
// refused with a message and the edit shows the stored value again; every
// accepted change is one undoable command.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

class KxEffect;
class QbCmd;

class KxTimerPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1161;
    static constexpr plat::ui::ControlId kIntervalEdit = 1581, kVariationEdit = 1582;
    // Of the module "initiator".
    static constexpr unsigned long kVariationTooLargeMessage = 12;

    explicit KxTimerPropPage(QbString module);

    void setEffect(KxEffect* edited);
    KxEffect* getEffect() const { return effect; }

    void OnChangeInterval();
    void OnChangeIntervalVariation();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    // The clock field `name` in seconds.
    double stored(const char* name) const;
    // Sets the clock field through one command named by the module strings.
    void change(const char* field, double seconds, unsigned int nameId, unsigned int tipId);

    QbMfcFloatEdit intervalEdit;
    QbMfcFloatEdit variationEdit;
    KxEffect* effect = nullptr;
};
