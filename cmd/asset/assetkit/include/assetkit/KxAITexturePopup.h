#pragma once
// The pop-up editor of an appearance's texture transform: horizontal and
// vertical repeat (the texture scale), rotation and the two offsets (the
// texture translation). Each edit changes its own value and hands a change
// record, holding only the edited field, to the changed callback; the
// inspector applies nothing to the scene itself.

#include <managers/KxInstantPanel.h>
#include <uikit/QbMfcEdit.h>

#include <cstdint>
#include <memory>

class KxAppearance;

class KxAITextureInspector : public KxInstantInspector {
public:
    static constexpr unsigned int templateId = 169;
    static constexpr plat::ui::ControlId kLinkCheck = 307, kRepeatLabel1 = 433, kRepeatLabel2 = 484,
                                         kHRepeatSlider = 366, kHRepeatEdit = 310,
                                         kHRepeatSpin = 331, kVRepeatSlider = 312,
                                         kVRepeatEdit = 461, kVRepeatSpin = 481,
                                         kRotateLabel1 = 445, kRotateLabel2 = 316,
                                         kRotateSlider = 415, kRotateEdit = 472, kRotateSpin = 306,
                                         kOffsetLabel1 = 399, kOffsetLabel2 = 455,
                                         kOffsetLabel3 = 450, kOffsetLabel4 = 328,
                                         kHOffsetSlider = 372, kHOffsetEdit = 438,
                                         kHOffsetSpin = 448, kVOffsetSlider = 326,
                                         kVOffsetEdit = 396, kVOffsetSpin = 418;

    using ChangedCallback = void (*)(void* data, const KxAppearance& change);

    KxAITextureInspector();
    ~KxAITextureInspector() override;

    const KxAppearance& getValue() const { return *value; }
    // Keeps only the texture-transform fields of `appearance`.
    void setValue(const KxAppearance& appearance);
    void setChangedCallback(ChangedCallback callback, void* data) {
        changed = callback;
        changedData = data;
    }

    int isLinked() const { return linkFlag; }
    float getRepeatRatio() const { return repeatRatio; }

    // The edits the controls lead to; public so that hosts and tests can
    // drive them. Values are clamped to the controls' ranges.
    void updateRepeat(int axis, float repeat);
    void updateRotation(float radians);
    void updateOffset(int axis, float offset);

protected:
    bool OnShowInspector() override;
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    bool onNotify(plat::ui::ControlId id, int code, const plat::ui::NotifyData& data) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;

private:
    void OnLinkChecked();
    void recomputeRepeatRatio();
    void updateUI(uint32_t field, bool mixed);
    void sendChange();
    bool isMixed(uint32_t field) const;
    float currentRepeat(int axis) const;
    float currentRotation() const;
    float currentOffset(int axis) const;

    QbMfcFloatEdit hRepeatEdit, vRepeatEdit, rotateEdit, hOffsetEdit, vOffsetEdit;
    std::unique_ptr<KxAppearance> value;
    std::unique_ptr<KxAppearance> changeRecord;
    uint32_t enabledFlag = 0;
    int linkFlag = 0;
    float repeatRatio = 1.0f;
    ChangedCallback changed = nullptr;
    void* changedData = nullptr;
};
