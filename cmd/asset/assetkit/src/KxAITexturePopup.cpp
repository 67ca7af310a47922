#include <assetkit/KxAITexturePopup.h>
#include <assetkit/KxAppearance.h>
#include <assetkit/KxColorPicker.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <algorithm>
#include <cmath>

namespace plui = plat::ui;

namespace {
constexpr float kTexRoundVal = 0.50001f;
constexpr float kTexMinRepeat = 0.1f;
constexpr float kTexMaxRepeat = 10.0f;
constexpr float kTexMaxRotate = 360.0f;
constexpr float kTexMaxOffset = 100.0f;
constexpr float kTexJitterVal = 0.0011f;
constexpr float kTexDefaultRepeat = 1.0f;
constexpr float kTexDefaultRotate = 0.0f;
constexpr float kTexDefaultOffset = 0.0f;
constexpr float kTexDegreesPerRadian = 57.29578f;
constexpr float kTexRadiansPerDegree = 0.017453292f;
constexpr float kTexFullTurn = 6.2831855f;

int texPosition(float v) { return static_cast<int>(std::trunc(v + kTexRoundVal)); }

float texClamp(float v, float low, float high) {
    // Not a number is no value: the low bound.
    if (std::isnan(v)) return low;
    KxColorPicker::clampToRange(v, low, high);
    return v;
}
}  // namespace

KxAITextureInspector::KxAITextureInspector()
    : KxInstantInspector(QbString("assetkit"), templateId),
      value(std::make_unique<KxAppearance>()),
      changeRecord(std::make_unique<KxAppearance>()) {
    setHandleAccelerators(true);
    for (QbMfcFloatEdit* e : {&hRepeatEdit, &vRepeatEdit})
        e->setRange(kTexMinRepeat, kTexMaxRepeat);
    rotateEdit.setRange(0.0f, kTexMaxRotate);
    for (QbMfcFloatEdit* e : {&hOffsetEdit, &vOffsetEdit}) e->setRange(0.0f, kTexMaxOffset);
    for (QbMfcFloatEdit* e : {&hRepeatEdit, &vRepeatEdit, &rotateEdit, &hOffsetEdit, &vOffsetEdit})
        e->setFormat("%.4g");
}

KxAITextureInspector::~KxAITextureInspector() = default;

void KxAITextureInspector::setValue(const KxAppearance& appearance) {
    *value = appearance;
    value->clear(KxAppearance::AllSet & ~KxAppearance::AllTexTransformSet);
    recomputeRepeatRatio();
    enabledFlag = value->getValidFlags();
    if (live() && visible()) updateData(false);
}

bool KxAITextureInspector::OnShowInspector() { return updateData(false); }

bool KxAITextureInspector::onInitDialog() {
    KxInstantInspector::onInitDialog();
    struct Range {
        plui::ControlId slider, spin;
        int high;
    };
    for (const Range& r :
         {Range{kHRepeatSlider, kHRepeatSpin, 100}, Range{kVRepeatSlider, kVRepeatSpin, 100},
          Range{kRotateSlider, kRotateSpin, 360}, Range{kHOffsetSlider, kHOffsetSpin, 100},
          Range{kVOffsetSlider, kVOffsetSpin, 100}}) {
        const int low = r.slider == kHRepeatSlider || r.slider == kVRepeatSlider ? 1 : 0;
        control<plui::Slider>(r.slider).setRange(low, r.high);
        control<plui::SpinButton>(r.spin).setRange(low, r.high);
    }
    return true;
}

void KxAITextureInspector::exchange(plui::Exchange& dx) {
    KxInstantInspector::exchange(dx);
    DDX_QbMfcEdit(dx, kHRepeatEdit, hRepeatEdit);
    DDX_QbMfcEdit(dx, kVRepeatEdit, vRepeatEdit);
    DDX_QbMfcEdit(dx, kRotateEdit, rotateEdit);
    DDX_QbMfcEdit(dx, kHOffsetEdit, hOffsetEdit);
    DDX_QbMfcEdit(dx, kVOffsetEdit, vOffsetEdit);
    if (dx.saving()) return;

    const uint32_t valid = value->getValidFlags();
    const uint32_t settable = value->getUISettableFlags();
    auto enableIds = [&](std::initializer_list<plui::ControlId> ids, bool on) {
        for (plui::ControlId id : ids) control<plui::Window>(id).enable(on);
    };
    enableIds({kRepeatLabel1, kRepeatLabel2}, (valid & KxAppearance::TexScaleSet) != 0);
    enableIds({kLinkCheck, kHRepeatSlider, kHRepeatEdit, kHRepeatSpin, kVRepeatSlider, kVRepeatEdit,
               kVRepeatSpin},
              (settable & KxAppearance::TexScaleSet) != 0);
    enableIds({kRotateLabel1, kRotateLabel2}, (valid & KxAppearance::TexRotationSet) != 0);
    enableIds({kRotateSlider, kRotateEdit, kRotateSpin},
              (settable & KxAppearance::TexRotationSet) != 0);
    enableIds({kOffsetLabel1, kOffsetLabel2, kOffsetLabel3, kOffsetLabel4},
              (valid & KxAppearance::TexTranslationSet) != 0);
    enableIds(
        {kHOffsetSlider, kHOffsetEdit, kHOffsetSpin, kVOffsetSlider, kVOffsetEdit, kVOffsetSpin},
        (settable & KxAppearance::TexTranslationSet) != 0);
    control<plui::CheckBox>(kLinkCheck).setCheck(linkFlag);
    for (uint32_t field :
         {KxAppearance::TexScaleSet, KxAppearance::TexRotationSet, KxAppearance::TexTranslationSet})
        updateUI(field, isMixed(field));
    enable(enabledFlag != 0);
}

bool KxAITextureInspector::isMixed(uint32_t field) const {
    return (value->getTrivalueFlags() & field) != 0;
}

void KxAITextureInspector::updateUI(uint32_t field, bool mixed) {
    if (!live()) return;
    auto show = [mixed](QbMfcFloatEdit& edit, float shown) {
        edit.setIndeterminate(mixed);
        if (!mixed) edit.setValue(shown);
    };
    if (field == KxAppearance::TexScaleSet) {
        const SbVec2f s =
            mixed ? SbVec2f(kTexDefaultRepeat + kTexJitterVal, kTexDefaultRepeat + kTexJitterVal)
                  : value->getTexScale();
        control<plui::Slider>(kHRepeatSlider).setPosition(texPosition(s[0] * kTexMaxRepeat));
        control<plui::Slider>(kVRepeatSlider).setPosition(texPosition(s[1] * kTexMaxRepeat));
        show(hRepeatEdit, s[0]);
        show(vRepeatEdit, s[1]);
    } else if (field == KxAppearance::TexRotationSet) {
        const float r = mixed ? kTexDefaultRotate + kTexJitterVal : value->getTexRotation();
        const float degrees = r * kTexDegreesPerRadian;
        control<plui::Slider>(kRotateSlider).setPosition(texPosition(degrees));
        show(rotateEdit, degrees);
    } else if (field == KxAppearance::TexTranslationSet) {
        const SbVec2f t =
            mixed ? SbVec2f(kTexDefaultOffset + kTexJitterVal, kTexDefaultOffset + kTexJitterVal)
                  : value->getTexTranslation();
        control<plui::Slider>(kHOffsetSlider).setPosition(texPosition(t[0] * kTexMaxOffset));
        control<plui::Slider>(kVOffsetSlider).setPosition(texPosition(t[1] * kTexMaxOffset));
        show(hOffsetEdit, t[0] * kTexMaxOffset);
        show(vOffsetEdit, t[1] * kTexMaxOffset);
    }
}

float KxAITextureInspector::currentRepeat(int axis) const {
    return isMixed(KxAppearance::TexScaleSet) ? kTexDefaultRepeat : value->getTexScale()[axis];
}

float KxAITextureInspector::currentRotation() const {
    return isMixed(KxAppearance::TexRotationSet) ? kTexDefaultRotate : value->getTexRotation();
}

float KxAITextureInspector::currentOffset(int axis) const {
    return isMixed(KxAppearance::TexTranslationSet) ? kTexDefaultOffset
                                                    : value->getTexTranslation()[axis];
}

bool KxAITextureInspector::onCommand(plui::ControlId id, int code) {
    if (id == kLinkCheck && code == plui::code::Clicked) {
        OnLinkChecked();
        return true;
    }
    if (code == QBMFC_APPLY) {
        switch (id) {
            case kHRepeatEdit: updateRepeat(0, hRepeatEdit.getValue()); return true;
            case kVRepeatEdit: updateRepeat(1, vRepeatEdit.getValue()); return true;
            case kRotateEdit:
                updateRotation(rotateEdit.getValue() * kTexRadiansPerDegree);
                return true;
            case kHOffsetEdit: updateOffset(0, hOffsetEdit.getValue() / kTexMaxOffset); return true;
            case kVOffsetEdit: updateOffset(1, vOffsetEdit.getValue() / kTexMaxOffset); return true;
            default: break;
        }
    }
    return KxInstantInspector::onCommand(id, code);
}

bool KxAITextureInspector::onNotify(plui::ControlId id, int code, const plui::NotifyData& data) {
    if (code != plui::code::SpinDelta) return KxInstantInspector::onNotify(id, code, data);
    const int d = data.delta;
    switch (id) {
        case kHRepeatSpin:
        case kVRepeatSpin: {
            const int axis = id == kHRepeatSpin ? 0 : 1;
            const int pos = texPosition(currentRepeat(axis) * kTexMaxRepeat) + d;
            updateRepeat(axis, static_cast<float>(pos) / kTexMaxRepeat);
            return true;
        }
        case kRotateSpin: {
            const int pos = texPosition(currentRotation() * kTexDegreesPerRadian) + d;
            updateRotation(static_cast<float>(pos) * kTexRadiansPerDegree);
            return true;
        }
        case kHOffsetSpin:
        case kVOffsetSpin: {
            const int axis = id == kHOffsetSpin ? 0 : 1;
            const int pos = texPosition(currentOffset(axis) * kTexMaxOffset) + d;
            updateOffset(axis, static_cast<float>(pos) / kTexMaxOffset);
            return true;
        }
        default: return KxInstantInspector::onNotify(id, code, data);
    }
}

void KxAITextureInspector::onScroll(plui::Orientation o, plui::Scroll how, int pos,
                                    plui::Window* bar) {
    if (bar != nullptr) {
        const auto at = static_cast<float>(static_cast<plui::Slider*>(bar)->position());
        switch (bar->id()) {
            case kHRepeatSlider: updateRepeat(0, at / kTexMaxRepeat); break;
            case kVRepeatSlider: updateRepeat(1, at / kTexMaxRepeat); break;
            case kRotateSlider: updateRotation(at * kTexRadiansPerDegree); break;
            case kHOffsetSlider: updateOffset(0, at / kTexMaxOffset); break;
            case kVOffsetSlider: updateOffset(1, at / kTexMaxOffset); break;
            default: break;
        }
    }
    KxInstantInspector::onScroll(o, how, pos, bar);
}

void KxAITextureInspector::updateRepeat(int axis, float r) {
    if (axis != 0 && axis != 1) return;
    r = texClamp(r, kTexMinRepeat, kTexMaxRepeat);
    const bool mixed = isMixed(KxAppearance::TexScaleSet);
    if (!mixed && currentRepeat(axis) == r) return;
    SbVec2f scale;
    if (linkFlag) {
        float o = axis == 0 ? r / repeatRatio : r * repeatRatio;
        o = texClamp(o, kTexMinRepeat, kTexMaxRepeat);
        // Recomputed so that the ratio holds even when the other axis hit a
        // limit; a ratio beyond what the limits allow gives way to them.
        r = texClamp(axis == 0 ? o * repeatRatio : o / repeatRatio, kTexMinRepeat, kTexMaxRepeat);
        if (!mixed && currentRepeat(axis) == r) {
            updateUI(KxAppearance::TexScaleSet, false);
            return;
        }
        scale.setValue(o, o);
    } else {
        scale = mixed ? SbVec2f(kTexDefaultRepeat, kTexDefaultRepeat) : value->getTexScale();
    }
    scale[axis] = r;
    value->setTexScale(scale);
    updateUI(KxAppearance::TexScaleSet, false);
    if (changed == nullptr) return;
    changeRecord->clear(KxAppearance::AllSet);
    changeRecord->setTexScale(scale);
    sendChange();
}

void KxAITextureInspector::updateRotation(float r) {
    r = texClamp(r, 0.0f, kTexFullTurn);
    if (!isMixed(KxAppearance::TexRotationSet) && value->getTexRotation() == r) return;
    value->setTexRotation(r);
    updateUI(KxAppearance::TexRotationSet, false);
    if (changed == nullptr) return;
    changeRecord->clear(KxAppearance::AllSet);
    changeRecord->setTexRotation(r);
    sendChange();
}

void KxAITextureInspector::updateOffset(int axis, float o) {
    if (axis != 0 && axis != 1) return;
    o = texClamp(o, 0.0f, 1.0f);
    const bool mixed = isMixed(KxAppearance::TexTranslationSet);
    if (!mixed && currentOffset(axis) == o) return;
    SbVec2f t = mixed ? SbVec2f(kTexDefaultOffset, kTexDefaultOffset) : value->getTexTranslation();
    t[axis] = o;
    value->setTexTranslation(t);
    updateUI(KxAppearance::TexTranslationSet, false);
    if (changed == nullptr) return;
    changeRecord->clear(KxAppearance::AllSet);
    changeRecord->setTexTranslation(t);
    sendChange();
}

void KxAITextureInspector::sendChange() {
    if (changed != nullptr) changed(changedData, *changeRecord);
}

void KxAITextureInspector::OnLinkChecked() {
    linkFlag = control<plui::CheckBox>(kLinkCheck).check() > 0 ? 1 : 0;
    recomputeRepeatRatio();
}

void KxAITextureInspector::recomputeRepeatRatio() {
    if (!linkFlag) return;
    if (isMixed(KxAppearance::TexScaleSet)) {
        repeatRatio = 1.0f;
        return;
    }
    // A scale with a repeat of 0 (or a negative or broken one, which a
    // loaded world can carry) has no usable ratio: the last one stays.
    const SbVec2f& s = value->getTexScale();
    const float ratio = s[0] / s[1];
    if (s[0] > 0 && s[1] > 0 && std::isfinite(ratio)) repeatRatio = ratio;
}
