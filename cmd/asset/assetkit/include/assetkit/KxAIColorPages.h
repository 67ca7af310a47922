#pragma once
// The three tabs of the colour inspector: the spectrum with its picker, hue,
// saturation and value, and red, green and blue. Each keeps its own copy of
// the colour and reports changes through its page callbacks; only the
// spectrum reports interactive changes (a drag) and their finish.

#include <managers/KxCPropertyPage.h>
#include <scenecore/SbColor.h>
#include <uikit/QbMfcEdit.h>

#include <array>
#include <memory>

class KxColorPicker;

// Function, data, colour and whether a drag is in progress.
using KxAIPageCB = void(void* data, const SbColor& color, int interactive);

// The page callbacks and the drag flag every colour page has.
class KxAIPageReports {
public:
    void setChangedCallback(KxAIPageCB* callback, void* data) {
        changedCB_ = callback;
        changedData_ = data;
    }
    void setFinishCallback(KxAIPageCB* callback, void* data) {
        finishCB_ = callback;
        finishData_ = data;
    }
    int isInteractive() const { return interactive_; }

protected:
    void reportChanged(const SbColor& color) const {
        if (changedCB_ != nullptr) changedCB_(changedData_, color, interactive_);
    }
    void reportFinish(const SbColor& color) const {
        if (finishCB_ != nullptr) finishCB_(finishData_, color, 0);
    }

    int interactive_ = 0;

private:
    KxAIPageCB* changedCB_ = nullptr;
    void* changedData_ = nullptr;
    KxAIPageCB* finishCB_ = nullptr;
    void* finishData_ = nullptr;
};

class KxAISpectrumPage : public KxCPropertyPage, public KxAIPageReports {
public:
    static constexpr unsigned int templateId = 160;
    static constexpr plat::ui::ControlId kPickerPlace = 439;

    KxAISpectrumPage();
    ~KxAISpectrumPage() override;

    const SbColor& getValue() const { return color_; }
    void setValue(const SbColor& color);
    KxColorPicker* picker() const { return picker_.get(); }

protected:
    bool onInitDialog() override;

private:
    static void pickerChanged(void* data, const float hsv[3]);
    static void pickerFinished(void* data, const float hsv[3]);

    SbColor color_{1, 1, 1};
    std::unique_ptr<KxColorPicker> picker_;
};

// Three components, each with a slider, a spin button and an edit showing
// the component times a factor.
class KxAIChannelPage : public KxCPropertyPage, public KxAIPageReports {
public:
    // Slider (and spin) position of a shown number: rounded half up.
    static int position(float shown) { return int(shown + 0.50001f); }

protected:
    struct Channel {
        plat::ui::ControlId edit, slider, spin;
    };
    KxAIChannelPage(unsigned int templateId, const std::array<Channel, 3>& channels);

    virtual float factor(int channel) const = 0;
    // The colour of the stored components.
    virtual SbColor colour() const = 0;
    // Clamps, stores, shows and reports a changed component.
    void updateComponent(int channel, float component);
    void updateUI(int channel);
    // Sets the ranges of a channel's slider, spin and edit.
    void setChannelRange(int channel, int maximum);
    // Reloads the controls when the page is shown.
    void refresh();

    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    bool onNotify(plat::ui::ControlId id, int code, const plat::ui::NotifyData& data) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll s, int pos,
                  plat::ui::Window* bar) override;

    std::array<float, 3> components_{};
    std::array<QbMfcFloatEdit, 3> edits_;

private:
    std::array<Channel, 3> channels_;
};

class KxAIHsvPage : public KxAIChannelPage {
public:
    static constexpr unsigned int templateId = 167;
    enum : plat::ui::ControlId {
        kHueEdit = 459,
        kHueSlider = 327,
        kHueSpin = 476,
        kSatEdit = 408,
        kSatSlider = 394,
        kSatSpin = 428,
        kValEdit = 313,
        kValSlider = 339,
        kValSpin = 334
    };

    KxAIHsvPage();

    const float* getHSVValue() const { return components_.data(); }
    void setHSVValue(const float hsv[3]);
    // A grey keeps the hue shown, black hue and saturation, and a red shown
    // as 360 degrees stays there.
    void setValue(const SbColor& color);

protected:
    bool onInitDialog() override;
    float factor(int channel) const override;
    SbColor colour() const override;
};

class KxAIRgbPage : public KxAIChannelPage {
public:
    static constexpr unsigned int templateId = 173;
    enum : plat::ui::ControlId {
        kRedEdit = 374,
        kRedSlider = 360,
        kRedSpin = 393,
        kRedLabel = 426,
        kGreenEdit = 436,
        kGreenSlider = 466,
        kGreenSpin = 446,
        kGreenLabel = 409,
        kBlueEdit = 470,
        kBlueSlider = 447,
        kBlueSpin = 302,
        kBlueLabel = 423,
        kPercentRadio = 431,
        kByteRadio = 432
    };

    KxAIRgbPage();

    const float* getValue() const { return components_.data(); }
    void setValue(const SbColor& color);
    // 0: 0 to 100, 1: 0 to 255.
    int displayMode() const { return mode_; }

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    float factor(int) const override { return scale_; }
    SbColor colour() const override;

private:
    void updateUIRanges();
    void OnRadioButton();

    int mode_ = 0;
    float scale_ = 100;
};
