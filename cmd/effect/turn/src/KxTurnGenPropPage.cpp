/*
 * Shows three signed radian fields of an effect as a magnitude in degrees plus a direction index,
 * and writes edits back through the command manager. Loading runs from the effect's property table
 * through setEffect into the edits and directions, then to the controls. Applying runs the other
 * way: an edit or button notification recomputes the signed angle, compares it with the stored one
 * and executes a command only on a difference. The busy flag keeps a reload triggered by that
 * command from re-entering the page.
 */
#include <turn/KxTurnGenPropPage.h>

#include <basics/QbCompletionTask.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <cmath>
#include <new>

namespace plui = plat::ui;

namespace {
// 180 over 3.14159265 and back, as the other motion pages convert.
constexpr double kTurnToDegrees = 57.29577957855229;
constexpr float kTurnToRadians = 0.0174532925f;

// One row per angle, indexed by the page's Axis values, so the table must keep the order turn,
// tilt, twist. The two ids select the command's local name and tooltip.
struct TurnAxisRow {
    const char* field;
    plui::ControlId edit, negative, positive;
    unsigned int nameId, tipId;
};
constexpr TurnAxisRow kTurnRows[] = {
    {"turn", KxTurnGenPropPage::kTurnEdit, KxTurnGenPropPage::kTurnNegative,
     KxTurnGenPropPage::kTurnPositive, 15, 20},
    {"tilt", KxTurnGenPropPage::kTiltEdit, KxTurnGenPropPage::kTiltNegative,
     KxTurnGenPropPage::kTiltPositive, 16, 21},
    {"twist", KxTurnGenPropPage::kTwistEdit, KxTurnGenPropPage::kTwistNegative,
     KxTurnGenPropPage::kTwistPositive, 17, 26},
};
}  // namespace

KxTurnGenPropPage::KxTurnGenPropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {
    // The range starts at 0 because the sign lives in the direction pair, not in the number.
    for (QbMfcFloatEdit& e : edits) {
        e.setRange(0.0f, 9999.0f);
        e.setFormat("%.4g");
    }
}

bool KxTurnGenPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    for (QbMfcFloatEdit& e : edits) e.showSpinner(true);
    updateData(false);
    return result;
}

// Reloads every angle from the effect. While busy it ignores the call entirely, even one with a
// different effect. Null just detaches the page and leaves the shown values as they are.
void KxTurnGenPropPage::setEffect(KxEffect* newEffect) {
    if (busy) return;
    effect = newEffect;
    if (effect == nullptr) return;
    busy = true;
    for (Axis axis : {TURN, TILT, TWIST}) {
        const float radians = storedAngle(axis);
        // For example, a stored -0.5 gives magnitude 28.65 and direction 0. Zero also selects
        // direction 0.
        edits[axis].setValue(static_cast<float>(std::fabs(radians) * kTurnToDegrees));
        directions[axis] = radians > 0 ? 1 : 0;
    }
    // The setter may run before the window exists; onInitDialog then fills the controls from the
    // same members.
    if (hasWindow()) updateData(false);
    busy = false;
}

void KxTurnGenPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    for (Axis axis : {TURN, TILT, TWIST}) {
        DDX_QbMfcEdit(dx, kTurnRows[axis].edit, edits[axis]);
        // The radio group is named by its negative button, which makes that button index 0.
        dx.radio(kTurnRows[axis].negative, directions[axis]);
    }
}

bool KxTurnGenPropPage::onCommand(plui::ControlId id, int code) {
    if (effect != nullptr) {
        for (Axis axis : {TURN, TILT, TWIST}) {
            const TurnAxisRow& row = kTurnRows[axis];
            if (id == row.edit && code == QBMFC_APPLY) {
                changeAngle(axis);
                return true;
            }
            if ((id == row.negative || id == row.positive) && code == plui::code::Clicked) {
                directionChanged(axis);
                return true;
            }
        }
    }
    return KxCPropertyPage::onCommand(id, code);
}

// With 90 in the edit, direction 1 gives about 1.5708 and direction 0 gives -1.5708.
float KxTurnGenPropPage::enteredAngle(Axis axis) const {
    const float radians = edits[axis].getValue() * kTurnToRadians;
    return directions[axis] == 0 ? -radians : radians;
}

// Yields 0 when there is no effect.
float KxTurnGenPropPage::storedAngle(Axis axis) const {
    float value = 0;
    if (effect != nullptr)
        effect->getPropertyTable().getValue(QbString(kTurnRows[axis].field), value);
    return value;
}

// Uses the edits and directions as they stand, without reading the controls first;
// directionChanged does that reading before it calls here.
void KxTurnGenPropPage::changeAngle(Axis axis) {
    if (effect == nullptr) return;
    const float value = enteredAngle(axis);
    // An exact comparison. Zero with the negative direction gives -0, which equals a stored 0, so
    // no undo step is made.
    if (value == storedAngle(axis)) return;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmds == nullptr) return;
    auto* cmd = new (std::nothrow) KxSetSFFloatCmd(QbString("SetSFFloat"), meta);
    if (cmd == nullptr) return;
    const TurnAxisRow& row = kTurnRows[axis];
    cmd->setLocalName(QbString("turn"), row.nameId);
    cmd->setToolTip(QbString("turn"), row.tipId);
    cmd->setElementId(effect->getId());
    cmd->setFieldName(row.field);
    cmd->setValue(value);
    busy = true;
    const QbCmd::Result result = cmds->execute(cmd, QbCompletionTask::theNullTask);
    busy = false;
    // A failed or cancelled command is disposed of here; in other cases the page no longer touches
    // it.
    if (result == QbCmd::Failed || result == QbCmd::Cancelled) QbCmd::dispose(cmd);
    // The reload the command asked for came while the page was busy.
    setEffect(effect);
}

// The controls must be read first, since the click has changed the radio button but not yet the
// direction member. Clicking the button already selected gives the stored angle and sends nothing.
// At magnitude 0 both directions match, so the choice waits in the page for the next angle or
// reload.
void KxTurnGenPropPage::directionChanged(Axis axis) {
    if (effect == nullptr || !updateData(true)) return;
    if (enteredAngle(axis) != storedAngle(axis)) changeAngle(axis);
}

void KxTurnGenPropPage::OnChangeTurn() { changeAngle(TURN); }
void KxTurnGenPropPage::OnChangeTilt() { changeAngle(TILT); }
void KxTurnGenPropPage::OnChangeTwist() { changeAngle(TWIST); }
void KxTurnGenPropPage::OnTurnDirectionChanged() { directionChanged(TURN); }
void KxTurnGenPropPage::OnTiltDirectionChanged() { directionChanged(TILT); }
void KxTurnGenPropPage::OnTwistDirectionChanged() { directionChanged(TWIST); }
