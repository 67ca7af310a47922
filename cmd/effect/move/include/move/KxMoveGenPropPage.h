#pragma once
// The move effect's general page: the offset along x, y and z in page
// units (72 to the scene unit), each as a magnitude with a direction pair.
// An applied value that changes the offset is one undoable set-field
// command on the effect; an unchanged offset makes none.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

class KxEffect;

class KxMoveGenPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 780;
    // Each direction group: its first button is index 0 (a positive offset).
    static constexpr plat::ui::ControlId kXEdit = 1185, kYEdit = 1188, kZEdit = 1180,
                                         kXPositive = 1181, kXNegative = 1182, kYPositive = 1187,
                                         kYNegative = 1183, kZPositive = 1186, kZNegative = 1184;

    explicit KxMoveGenPropPage(const QbString& module);

    void setEffect(KxEffect* effect) override;

    void OnRangeChanged();
    void OnDirectionChanged();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    QbMfcFloatEdit edits[3];
    int directions[3] = {0, 0, 0};
    KxEffect* effect = nullptr;
    bool busy = false;
};
