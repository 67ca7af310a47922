#pragma once
// The pop-up colour editor of the appearance dialogs: one colour on three
// tabs (spectrum, HSV, RGB). Every change on a page is echoed to the others
// and reported to the host through the changed callback; the end of a drag
// in the spectrum through the finish callback. The host decides what the
// colour is for.

#include <assetkit/KxAIColorPages.h>
#include <managers/KxInstantPanel.h>

#include <memory>

class KxCPropertySheet;

class KxAIColorInspector : public KxInstantInspector {
public:
    static constexpr unsigned int templateId = 165;
    static constexpr plat::ui::ControlId kSheetPlace = 469;
    using ColorCB = void(void* data, const SbColor& color);

    KxAIColorInspector();
    ~KxAIColorInspector() override;

    const SbColor& getValue() const { return value_; }
    // Echoes a changed colour to the three pages; no callback.
    void setValue(const SbColor& color);
    void setChangedCallback(ColorCB* callback, void* data) {
        changedCB_ = callback;
        changedData_ = data;
    }
    void setFinishCallback(ColorCB* callback, void* data) {
        finishCB_ = callback;
        finishData_ = data;
    }
    int isInteractive() const { return interactive_; }

    using KxInstantInspector::Create;
    // A window made again starts without the old one's sheet.
    bool Create(const char* templateName, plat::ui::Window* parent) override;

    KxAISpectrumPage& spectrumPage() { return *spectrum_; }
    KxAIHsvPage& hsvPage() { return *hsv_; }
    KxAIRgbPage& rgbPage() { return *rgb_; }
    KxCPropertySheet& sheet() { return *sheet_; }

protected:
    bool onInitDialog() override;
    bool OnShowInspector() override;
    void exchange(plat::ui::Exchange& dx) override;
    void onDestroy() override;

private:
    static void pageChanged(void* data, const SbColor& color, int interactive);
    static void pageFinished(void* data, const SbColor& color, int interactive);

    SbColor value_{1, 1, 1};
    std::unique_ptr<KxAISpectrumPage> spectrum_;
    std::unique_ptr<KxAIHsvPage> hsv_;
    std::unique_ptr<KxAIRgbPage> rgb_;
    std::unique_ptr<KxCPropertySheet> sheet_;
    int interactive_ = 0;
    ColorCB* changedCB_ = nullptr;
    void* changedData_ = nullptr;
    ColorCB* finishCB_ = nullptr;
    void* finishData_ = nullptr;
};
