/*
 * Carries values between the page's controls and the effect's fields. setEffect splits each stored
 * angle, signed and in radians, into a size in degrees for the edit and a sign for the radio pair;
 * the value methods join the two again. onCommand sends a change to its handler, which works out
 * the new field value, passes turn and tilt through the steep-angle warning, and leaves the
 * command to issue.
 */
#include <basics/QbCompletionTask.h>
#include <drive/KxDriveGenPropPage.h>
#include <fieldsheet/KxSetSFValueCmds.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcControlCore.h>
#include <uikit/QbMfcDDX.h>

#include <cmath>
#include <new>

namespace plui = plat::ui;

namespace {
constexpr const char* kDriveModule = "drive";
constexpr unsigned int kSteepAngleWarning = 27;

// Drops the sign, which the direction radios hold: -0.7853982 gives 45.
float driveDegrees(float radians) {
    return static_cast<float>(std::fabs(radians) * KxDriveGenPropPage::kDegreesPerRadian);
}
}  // namespace

KxDriveGenPropPage::KxDriveGenPropPage(const QbString& module)
    : KxCPropertyPage(module, templateId, 0) {
    distanceEdit.setRange(1.0f, 9999.0f);
    for (QbMfcFloatEdit* e : {&turnEdit, &tiltEdit, &twistEdit}) e->setRange(0.0f, 9999.0f);
    for (QbMfcFloatEdit* e : {&distanceEdit, &turnEdit, &tiltEdit, &twistEdit})
        e->setFormat("%.4g");
}

// The value starts at 0, so without an effect the field reads as 0.
float KxDriveGenPropPage::stored(const char* field) const {
    float value = 0;
    if (effect != nullptr) effect->getPropertyTable().getValue(QbString(field), value);
    return value;
}

void KxDriveGenPropPage::setEffect(KxEffect* newEffect) {
    effect = newEffect;
    if (effect == nullptr) return;
    const float move = stored("driveMove");
    const float turn = stored("driveTurn");
    const float tilt = stored("driveTilt");
    const float twist = stored("driveTwist");
    distanceEdit.setValue(std::fabs(move) * 72.0f);
    turnEdit.setValue(driveDegrees(turn));
    tiltEdit.setValue(driveDegrees(tilt));
    twistEdit.setValue(driveDegrees(twist));
    // Index 0 is the first radio of a pair. Turn and twist pick the second one when negative, tilt
    // when positive; turnValue, tiltValue and twistValue must keep the same mapping or a direction
    // would flip on the way back.
    turnDirection = turn < 0 ? 1 : 0;
    tiltDirection = tilt > 0 ? 1 : 0;
    twistDirection = twist < 0 ? 1 : 0;
    if (hasWindow()) updateData(false);
}

void KxDriveGenPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    DDX_QbMfcEdit(dx, kDistance, distanceEdit);
    DDX_QbMfcEdit(dx, kTurn, turnEdit);
    DDX_QbMfcEdit(dx, kTilt, tiltEdit);
    DDX_QbMfcEdit(dx, kTwist, twistEdit);
    dx.radio(kTurnFirst, turnDirection);
    dx.radio(kTiltFirst, tiltDirection);
    dx.radio(kTwistFirst, twistDirection);
}

bool KxDriveGenPropPage::onInitDialog() {
    const bool result = KxCPropertyPage::onInitDialog();
    for (QbMfcFloatEdit* e : {&distanceEdit, &turnEdit, &tiltEdit, &twistEdit})
        e->showSpinner(true);
    return result;
}

bool KxDriveGenPropPage::onCommand(plui::ControlId id, int code) {
    struct Handler {
        plui::ControlId id;
        int code;
        void (KxDriveGenPropPage::*fn)();
    };
    using P = KxDriveGenPropPage;
    static constexpr Handler map[] = {
        {kDistance, QBMFC_APPLY, &P::OnChangeRange},
        {kTurn, QBMFC_APPLY, &P::OnChangeTurn},
        {kTilt, QBMFC_APPLY, &P::OnChangeTilt},
        {kTwist, QBMFC_APPLY, &P::OnChangeTwist},
        {kTurnSecond, plui::code::Clicked, &P::OnTurnDirectionChanged},
        {kTurnFirst, plui::code::Clicked, &P::OnTurnDirectionChanged},
        {kTiltFirst, plui::code::Clicked, &P::OnTiltDirectionChanged},
        {kTiltSecond, plui::code::Clicked, &P::OnTiltDirectionChanged},
        {kTwistSecond, plui::code::Clicked, &P::OnTwistDirectionChanged},
        {kTwistFirst, plui::code::Clicked, &P::OnTwistDirectionChanged}};
    // Without an effect the handlers are skipped and the base page gets the command. Both radios
    // of a pair are listed, since a click on either one can change the direction.
    if (effect != nullptr)
        for (const Handler& h : map)
            if (h.id == id && h.code == code) {
                (this->*h.fn)();
                return true;
            }
    return KxCPropertyPage::onCommand(id, code);
}

void KxDriveGenPropPage::issue(const char* field, float value, unsigned int nameId,
                               unsigned int tipId) {
    if (effect == nullptr) return;
    auto* cmd = new (std::nothrow) KxSetSFFloatCmd(QbString("SetSFFloat"), getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setLocalName(QbString(kDriveModule), nameId);
    cmd->setToolTip(QbString(kDriveModule), tipId);
    cmd->setElementId(effect->getId());
    cmd->setFieldName(field);
    cmd->setValue(value);
    KxCmdMgr::executeFor(getMetaMgr(), cmd);
}

float KxDriveGenPropPage::turnValue() const {
    const float value = turnEdit.getValue() * kRadiansPerDegree;
    return turnDirection == 1 ? -value : value;
}

// Tilt has the opposite sign rule to turn and twist: 90 degrees with the first radio gives about
// -1.5708, with the second +1.5708.
float KxDriveGenPropPage::tiltValue() const {
    const float value = tiltEdit.getValue() * kRadiansPerDegree;
    return tiltDirection == 0 ? -value : value;
}

float KxDriveGenPropPage::twistValue() const {
    const float value = twistEdit.getValue() * kRadiansPerDegree;
    return twistDirection == 1 ? -value : value;
}

void KxDriveGenPropPage::OnChangeRange() {
    // The page sets the distance only; its sign (the direction) stays.
    const float sign = stored("driveMove") < 0 ? -1.0f : 1.0f;
    // 72 steps make one unit: 36 in the edit over a stored -1 is sent as -0.5.
    issue("driveMove", distanceEdit.getValue() * kUnitsPerStep * sign, 23, 26);
}

bool KxDriveGenPropPage::guardSteepAngle(QbMfcFloatEdit& edit, const char* field, const char* other,
                                         float& value) {
    // The warning needs both angles past 90 degrees: the new one from the edit and the other as
    // stored in the effect. Turn 120 with tilt 45 passes unasked. A stored kRightAngle converts to
    // 90.0f, so an angle limited below does not count as steep.
    if (std::fabs(edit.getValue()) <= 90.0f || driveDegrees(stored(other)) <= 90.0f) return true;
    const int answer = KxErrorMgr::postErrorMessage(QbString(kDriveModule), kSteepAngleWarning,
                                                    nullptr, plui::mb::OkCancel);
    if (answer == plui::IDOK) {
        // OK limits the new angle to a quarter turn and keeps its direction: -120 degrees becomes
        // -1.5707964. The other angle stays as it is.
        value = value < 0 ? -kRightAngle : kRightAngle;
        return true;
    }
    // Cancel puts the stored angle back in the edit, and the false result keeps the caller from
    // issuing a command.
    edit.setValue(driveDegrees(stored(field)));
    if (hasWindow()) updateData(false);
    return false;
}

void KxDriveGenPropPage::OnChangeTurn() {
    float value = turnValue();
    if (guardSteepAngle(turnEdit, "driveTurn", "driveTilt", value))
        issue("driveTurn", value, 15, 20);
}

void KxDriveGenPropPage::OnChangeTilt() {
    float value = tiltValue();
    if (guardSteepAngle(tiltEdit, "driveTilt", "driveTurn", value))
        issue("driveTilt", value, 16, 21);
}

void KxDriveGenPropPage::OnChangeTwist() { issue("driveTwist", twistValue(), 17, 22); }

void KxDriveGenPropPage::OnTurnDirectionChanged() {
    if (!updateData(true)) return;
    // The radio index is current only after updateData(true). Clicking the radio already chosen
    // rebuilds the same value and issues nothing. The same holds for a zero angle in either
    // direction, because -0.0f equals 0.0f.
    if (turnValue() != stored("driveTurn")) OnChangeTurn();
}

void KxDriveGenPropPage::OnTiltDirectionChanged() {
    if (!updateData(true)) return;
    if (tiltValue() != stored("driveTilt")) OnChangeTilt();
}

void KxDriveGenPropPage::OnTwistDirectionChanged() {
    if (!updateData(true)) return;
    if (twistValue() != stored("driveTwist")) OnChangeTwist();
}
