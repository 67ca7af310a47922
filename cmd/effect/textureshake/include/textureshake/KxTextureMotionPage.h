/*
 * Adds three pairs of check and edit to a base page, and defines a separate page for a group of
 * direction buttons. In the motion page, setEffect loads the stored values in display units,
 * exchange carries them to and from the controls, and onCommand sends clicks to OnCheck and
 * applied edits to OnChange. Both end in an undoable command on the effect. The arrays of edits,
 * checks, field names and control ids share one index, the Motion value.
 */
#pragma once
// The own page of the texture shake and sway: three motions (rotation in
// degrees, horizontal and vertical offsets in percent of the texture),
// each with a check that enables its edit. Each applied value and each
// changed check is one undoable command.

#include <effectframe/KxPlugInFrame.h>
#include <framework/KxEffect.h>
#include <framework/KxPropertyTable.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>
#include <uikit/QbMfcEdit.h>

#include <array>
#include <initializer_list>
#include <vector>

// Filled by position in a braced list, so the order of the members matters: each check stands
// before its edit, and the two limits come last.
struct KxTextureMotionIds {
    plat::ui::ControlId rotationCheck;
    plat::ui::ControlId rotation;
    plat::ui::ControlId horizontalCheck;
    plat::ui::ControlId horizontal;
    plat::ui::ControlId verticalCheck;
    plat::ui::ControlId vertical;
    // The lowest value each edit takes, and the highest offset in percent.
    float lowest;
    float highestOffset;
};

namespace KxTextureEffects {
// One undoable "SetSFBool" command on the effect's field.
bool setCheck(KxEffect& effect, const char* field, int value, const QbString& module,
              unsigned int nameId, unsigned int tipId);
}  // namespace KxTextureEffects

// Base is the page underneath, which gets the constructor arguments after the ids. Its setEffect,
// onInitDialog, exchange and onCommand are called from the overrides here.
template <class Base>
class KxTextureMotionPage : public Base {
public:
    // These values index edits, checks, kFields and the local id arrays, so a change of order has
    // to be made in all of them.
    enum Motion { kRotation = 0, kHorizontal = 1, kVertical = 2 };

    template <class... BaseArgs>
    explicit KxTextureMotionPage(const KxTextureMotionIds& pageIds, BaseArgs&&... args)
        : Base(std::forward<BaseArgs>(args)...), ids(pageIds) {
        for (int m = 0; m < 3; ++m) {
            // Rotation ends at 180 degrees whatever the ids say. With the shake's limits of 1 and
            // 100, rotation runs from 1 to 180 and the offsets from 1 to 100 percent.
            edits[m].setRange(ids.lowest, m == kRotation ? 180.0f : ids.highestOffset);
            edits[m].setFormat("%.4g");
        }
    }

    void setEffect(KxEffect* newEffect) override {
        shown = newEffect;
        Base::setEffect(newEffect);
        // While OnChange runs its command, a call from there still records the effect and informs
        // the base, but leaves the edits and checks as the user set them.
        if (shown == nullptr || busy) return;
        for (int m = 0; m < 3; ++m) {
            float stored = 0;
            shown->getPropertyTable().getValue(QbString(kFields[m].value), stored);
            // A stored offset of 0.25 shows as 25, and a stored rotation of pi / 2 as 90.
            edits[m].setValue(m == kRotation ? KxAngleUnits::toDegrees(stored) : stored * 100.0f);
            // Reset first, so a field that cannot be read does not leave the check of the effect
            // shown before.
            checks[m] = 0;
            shown->getPropertyTable().getValue(QbString(kFields[m].check), checks[m]);
        }
        // The effect may be set before the dialog exists; the members then wait for onInitDialog.
        if (this->hasWindow()) this->updateData(false);
    }

    // A check box clicked: its field follows when it changed.
    void OnCheck(Motion m) {
        // Reading the controls also runs the enable step in exchange, so the edit beside the box
        // follows the click at once.
        if (shown == nullptr || !this->updateData(true)) return;
        // Starts at a value that is neither off nor on, so it cannot be mistaken for an unchanged
        // box.
        int stored = -1;
        shown->getPropertyTable().getValue(QbString(kFields[m].check), stored);
        if (stored == checks[m]) return;
        // The tip's text id is the one after the name's: 44 and 45 for the rotation check.
        KxTextureEffects::setCheck(*shown, kFields[m].check, checks[m], this->getDLLName(),
                                   kFields[m].checkName, kFields[m].checkName + 1);
    }
    // An edit applied: always one command.
    void OnChange(Motion m) {
        if (shown == nullptr) return;
        const float typed = edits[m].getValue();
        KxFieldChanges changes(*shown);
        changes.setNames(this->getDLLName(), kFields[m].editName, kFields[m].editTip);
        // Reverses the conversion made in setEffect: a typed 25 percent is stored as 0.25.
        changes.setFloat(kFields[m].value,
                         m == kRotation ? KxAngleUnits::toRadians(typed) : typed * 0.01f, true);
        // Set only around the run, so that a setEffect arriving during the command does not reload
        // the page.
        busy = true;
        changes.run();
        busy = false;
    }
    QbMfcFloatEdit& edit(Motion m) { return edits[m]; }
    int checkOf(Motion m) const { return checks[m]; }

protected:
    bool onInitDialog() override {
        const bool result = Base::onInitDialog();
        for (QbMfcFloatEdit& e : edits) e.showSpinner(true);
        // Loads the effect again now that the window exists, which also pushes the values into the
        // controls.
        setEffect(shown);
        return result;
    }
    void exchange(plat::ui::Exchange& dx) override {
        Base::exchange(dx);
        const std::array<plat::ui::ControlId, 3> checkIds{ids.rotationCheck, ids.horizontalCheck,
                                                          ids.verticalCheck};
        const std::array<plat::ui::ControlId, 3> editIds{ids.rotation, ids.horizontal,
                                                         ids.vertical};
        for (int m = 0; m < 3; ++m) {
            dx.check(checkIds[m], checks[m]);
            DDX_QbMfcEdit(dx, editIds[m], edits[m]);
        }
        // A separate pass after the transfer, so that checks already holds the new state of the
        // boxes when the edits are enabled or greyed.
        for (int m = 0; m < 3; ++m) dx.prepare(editIds[m]).enable(checks[m] != 0);
    }
    bool onCommand(plat::ui::ControlId id, int code) override {
        const std::array<plat::ui::ControlId, 3> checkIds{ids.rotationCheck, ids.horizontalCheck,
                                                          ids.verticalCheck};
        const std::array<plat::ui::ControlId, 3> editIds{ids.rotation, ids.horizontal,
                                                         ids.vertical};
        // Without an effect the loop is skipped and the command goes to the base page.
        for (int m = 0; m < 3 && shown != nullptr; ++m) {
            if (id == checkIds[m] && code == plat::ui::code::Clicked) {
                OnCheck(static_cast<Motion>(m));
                return true;
            }
            if (id == editIds[m] && code == QBMFC_APPLY) {
                OnChange(static_cast<Motion>(m));
                return true;
            }
        }
        return Base::onCommand(id, code);
    }

private:
    struct Fields {
        const char* check;
        const char* value;
        unsigned int checkName;
        unsigned int editName;
        unsigned int editTip;
    };
    // Rows stand in the order of Motion. The edits have their own tip ids, because theirs do not
    // directly follow the name.
    static constexpr std::array<Fields, 3> kFields{{
        {"rotationCheck", "rotation", 44, 46, 47},
        {"horizontalOffsetCheck", "horizontalOffset", 40, 34, 36},
        {"verticalOffsetCheck", "verticalOffset", 42, 35, 37},
    }};

    KxTextureMotionIds ids;
    std::array<QbMfcFloatEdit, 3> edits;
    std::array<int, 3> checks{0, 0, 0};
    KxEffect* shown = nullptr;
    bool busy = false;
};

// The sway's page has no slider.
class KxTexturePlainPage : public KxCPropertyPage {
public:
    KxTexturePlainPage(const QbString& module, unsigned int templateId)
        : KxCPropertyPage(module, templateId, 0) {}
    // Empty because KxTextureMotionPage keeps the effect itself, so this layer has nothing to
    // store.
    void setEffect(KxEffect*) override {}
};

// The page of the texture whirl and slide: one group of direction buttons
// whose index is the effect's `field`. Choosing another button is one
// undoable command.
class KxTextureDirectionPage : public KxCPropertyPage {
public:
    KxTextureDirectionPage(const QbString& module, unsigned int templateId,
                           plat::ui::ControlId firstButton,
                           std::initializer_list<plat::ui::ControlId> buttons, const char* field);

    void setEffect(KxEffect* effect) override;
    KxEffect* getEffect() const { return shown; }
    int getChoice() const { return choice; }
    // A button of the group clicked.
    void OnDirectionRadio();

protected:
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    plat::ui::ControlId first;
    std::vector<plat::ui::ControlId> group;
    // Only the pointer is kept, so the text must outlive the page, as a string literal does.
    const char* field;
    // Stays -1, no button chosen, until an effect's value has been read.
    int choice = -1;
    KxEffect* shown = nullptr;
};
