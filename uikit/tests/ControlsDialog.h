/*
 * Sets up six controls with known ranges and values and logs the commands that reach the dialog.
 * The constructor gives the controls their state before a window exists; exchange then ties each
 * one to its control id. Tests clear the log after creation and count apply notifications through
 * applies.
 */
#pragma once
// The test dialog of the validated controls: every kind on one layout, with
// the commands its controls sent (tests and the smoke program).

#include <platformui/Dialog.h>
#include <uikit/QbMfcDDX.h>

#include <utility>
#include <vector>

namespace uikittest {

using plat::ui::ControlId;

constexpr ControlId kCount = 501, kScale = 502, kName = 503, kRatio = 504, kSteps = 505,
                    kTitle = 506;

class ControlsDialog : public plat::ui::Dialog {
public:
    ControlsDialog() : Dialog({"uikittest", 500}) {
        // The range comes before the value, because setValue clamps to the range in force.
        count.setRange(0, 10);
        count.setValue(5);
        scale.setRange(0.0f, 1.0f);
        scale.setValue(0.5f);
        ratio.setRange(0.0f, 1.0f);
        ratio.setValue(0.5f);
        steps.setRange(0, 100);
        steps.setValue(1);
    }
    QbMfcIntEdit count;
    QbMfcFloatEdit scale;
    QbMfcVRMLNameEdit name;
    QbMfcFloatComboBox ratio;
    QbMfcIntComboBox steps;
    QbMfcStringEdit title;
    std::vector<std::pair<ControlId, int>> commands;

    void exchange(plat::ui::Exchange& dx) override {
        DDX_QbMfcEdit(dx, kCount, count);
        DDX_QbMfcEdit(dx, kScale, scale);
        DDX_QbMfcEdit(dx, kName, name);
        DDX_QbMfcComboBox(dx, kRatio, ratio);
        DDX_QbMfcComboBox(dx, kSteps, steps);
        DDX_QbMfcEdit(dx, kTitle, title);
    }
    bool onInitDialog() override {
        // Tests pick these items by index: 1 is "0.5", the starting value of ratio, and 2 is
        // "0.75".
        for (const char* item : {"0.25", "0.5", "0.75"})
            control<plat::ui::ComboBox>(kRatio).addItem(item);
        for (const char* item : {"1", "2", "5"}) control<plat::ui::ComboBox>(kSteps).addItem(item);
        return Dialog::onInitDialog();
    }
    bool onCommand(ControlId id, int code) override {
        // Log first, so a command is recorded whatever the base class does with it.
        commands.emplace_back(id, code);
        return Dialog::onCommand(id, code);
    }
    // How many apply notifications `id` sent.
    int applies(ControlId id) const {
        int n = 0;
        // The whole condition is added as 0 or 1.
        for (auto& [i, c] : commands) n += i == id && c == QBMFC_APPLY;
        return n;
    }
};

}  // namespace uikittest
