#pragma once
// The custom material page of the appearance inspector: texture on or off,
// its image, copy flag and transform, one diffuse colour or a two-colour
// gradient, lighting, highlight and shadow colours, shininess and
// transparency. Each edit hands a change record, holding only the edited
// field, to the owner's changed callback; the owner applies it as one
// undoable command. The page also composes the status line of the
// appearance it shows.

#include <basics/QbString.h>
#include <managers/KxCDialog.h>
#include <uikit/QbMfcEdit.h>

#include <cstdint>
#include <memory>

class KxAIColorInspector;
class KxAITextureInspector;
class KxAppearance;
class KxColorSwatchlet;
class KxMetaMgr;
class KxTextureSwatchlet;
class SbColor;

class KxAICustomMaterialDialog : public KxCDialog {
public:
    static constexpr unsigned int templateId = 162;
    static constexpr plat::ui::ControlId kBound314 = 314, kTextureCheck = 371, kTextureLabel = 398,
                                         kTextureFileEdit = 480, kTexBrowseButton = 462,
                                         kPubCopyCheck = 395, kTextureInspButton = 305,
                                         kTextureSwatchPlace = 416, kColorGroup = 357,
                                         kGradientLabel = 397, kGradientCombo = 479,
                                         kColorLabel = 485, kColor1Button = 324,
                                         kColor2Button = 361, kBound329 = 329, kLitCheck = 375,
                                         kHighlightLabel = 368, kHighlightButton = 315,
                                         kShadowLabel = 413, kShadowButton = 443, kShinLabel1 = 400,
                                         kShinLabel2 = 456, kShinSlider = 390, kShinEdit = 419,
                                         kShinSpin = 434, kTransLabel1 = 406, kTransLabel2 = 465,
                                         kTransSlider = 420, kTransEdit = 402, kTransSpin = 422;

    using ChangedCallback = void (*)(void* data, const KxAppearance& change);
    using ColorInspectorCB = void(void* data, const SbColor& color);

    KxAICustomMaterialDialog();
    ~KxAICustomMaterialDialog() override;

    void setChangedCallback(ChangedCallback callback, void* data) {
        changed = callback;
        changedData = data;
    }
    // Takes a copy of `appearance`; 1 when any of its fields is valid. The
    // controls follow with the next updateData(false).
    virtual int setAppearance(KxMetaMgr* mgr, const KxAppearance& appearance);
    const KxAppearance& getAppearance() const { return *current; }
    // The one-line description of the appearance.
    const QbString& getStatus();
    // Repaints the texture preview.
    void redraw();
    // Hides the five pop-up inspectors; the owner calls it when it hides
    // the page.
    void OnHide();

    KxAITextureInspector& textureInspector() const { return *texInspector; }
    KxTextureSwatchlet* textureSwatchlet() const { return texSwatchlet.get(); }
    // 0 colour 1, 1 colour 2, 2 highlight, 3 shadow; null before the window.
    KxColorSwatchlet* colorSwatchlet(int which) const;
    // 0 colour 1, 1 colour 2, 2 highlight, 3 shadow.
    KxAIColorInspector* colorInspector(int which) const;

    // The edits behind the controls; public so that the owner and tests can
    // drive them. Values are clamped to the controls' ranges.
    void updateShininess(float value);
    void updateTransparency(float value);

    // Hooks of the pop-up inspectors; a null data pointer does nothing.
    static void textureInspChangedCB(void* data, const KxAppearance& change);
    static void color1InspChangedCB(void* data, const SbColor& color);
    static void color2InspChangedCB(void* data, const SbColor& color);
    static void highlightsInspChangedCB(void* data, const SbColor& color);
    static void shadowsInspChangedCB(void* data, const SbColor& color);

    // Ctrl shortcuts go to the main window; Return then hands the keyboard
    // back to the document's viewer.
    bool userKey(const plat::ui::KeyEvent& event) override;

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    bool onNotify(plat::ui::ControlId id, int code, const plat::ui::NotifyData& data) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;
    void onDestroy() override;

private:
    struct ColorSlot;

    void updateUI(int statusOnly);
    void updateTextureUI(int state);
    void updateGradientUI();
    void updateShininessUI(bool mixed);
    void updateTransparencyUI(bool mixed);
    void updateColorUI(ColorSlot& slot, const SbColor& color, bool valid, bool settable,
                       bool mixed);
    void appendTextureInfo(QbString& text);
    void setAppearanceCmd();

    void OnTextureChecked();
    void OnTexBrowseButton();
    void OnPubcopyChecked();
    void OnLitChecked();
    void OnSelchangeGradient();
    void showInspector(int which);
    static void swatchClickedCB(void* data);
    using ColorSetter = void (KxAppearance::*)(const SbColor&);
    // Writes a colour into the page's appearance and sends it.
    static void sendColor(void* data, ColorSetter set, bool gradient, const SbColor& c);

    QbMfcFloatEdit shinEdit, transEdit;
    std::unique_ptr<KxAppearance> current;
    std::unique_ptr<KxAppearance> changeRecord;
    uint32_t enabledFlag = 0;
    QbString statusText;
    int statusValid = 0;
    std::unique_ptr<KxAITextureInspector> texInspector;
    std::unique_ptr<KxTextureSwatchlet> texSwatchlet;
    std::unique_ptr<ColorSlot> slots[4];
    ChangedCallback changed = nullptr;
    void* changedData = nullptr;
};
