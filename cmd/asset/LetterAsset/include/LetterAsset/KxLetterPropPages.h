#pragma once
// The four property pages of the 3D text: typography, spacing, extrusion
// and general. A page shows the asset's format, never changes the asset
// itself: every user change becomes one undoable format (or alignment)
// command whose format carries only the changed attributes. The update
// counter keeps a page from reacting to its own refreshes.

#include <LetterAsset/KxTypeFormat.h>
#include <LetterAsset/KxTypeSelection.h>
#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcComboBox.h>
#include <uikit/QbMfcEdit.h>

#include <cstdint>
#include <string>

class KxCmd;
class KxLetterAsset;

class KxLetterPropPage : public KxCPropertyPage {
public:
    KxLetterPropPage(const QbString& module, unsigned int templateId);

    using KxCPropertyPage::setAsset;
    // A different asset refreshes the page.
    virtual void setAsset(KxLetterAsset* shown);
    KxLetterAsset* getAsset() const { return asset; }

    void beginUpdate() { ++updateCount; }
    // The last one refreshes the page.
    void endUpdate();
    // Nothing while updates run or without a window.
    void updateAttributes();
    int32_t getUpdateCount() const { return updateCount; }

protected:
    virtual void refresh() = 0;
    bool onSetActive() override;
    // Leaving neither validates nor reads the controls.
    bool onKillActive() override;
    // The pages' own data exchange, skipped while leaving or nested.
    void exchange(plat::ui::Exchange& dx) final;
    virtual void exchangeControls(plat::ui::Exchange& dx) = 0;
    // Whether the exchange is guarded (the general page is not).
    virtual bool guardedExchange() const { return true; }

    // Runs a format command over the asset; `refreshAfter` brackets it with
    // begin and end (the page is refreshed), else the counter alone.
    void issueFormat(const KxTypeFormat& format, const char* name, bool refreshAfter);
    void issue(KxCmd* cmd, bool refreshAfter);
    // Typing goes on in the text.
    void focusViewer();
    static void writeDefault(const char* name, double value);
    static void writeDefault(const char* name, long value);
    static void writeDefault(const char* name, const QbString& value);
    // Empties a preset list and fills it.
    void fillPresets(plat::ui::ControlId id, const char* const* items, int count);

    KxLetterAsset* asset = nullptr;
    int32_t updateCount = 0;
    bool killingActive = false;
};

class KxTypographyPropPage : public KxLetterPropPage {
public:
    static constexpr unsigned int templateId = 363;
    static constexpr plat::ui::ControlId kAppearanceButton = 273, kFontCombo = 736,
                                         kStyleCombo = 718, kScriptCombo = 727, kSizeCombo = 733;

    explicit KxTypographyPropPage(const QbString& module);

    const QbString& getFontName() const { return fontName; }
    const QbString& getStyleName() const { return styleName; }
    const QbString& getScriptName() const { return scriptName; }
    QbMfcFloatComboBox& getSizeCombo() { return sizeCombo; }

    void updateFontList();
    void updateStyleList();
    void updateScriptList();
    void setTheFont();

protected:
    bool onInitDialog() override;
    void exchangeControls(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void refresh() override;

private:
    void onSelchange(plat::ui::ControlId id);
    void onSizeApplied();
    // Fills a name list and selects the kept text, else `name`, else the first.
    void fillNames(plat::ui::ControlId id, QbString& name, const QbString& style);

    QbMfcFloatComboBox sizeCombo;
    QbString scriptName, styleName, fontName;
};

class KxTypeSpacingPropPage : public KxLetterPropPage {
public:
    static constexpr unsigned int templateId = 362;
    static constexpr plat::ui::ControlId kTrackingCombo = 721, kBaselineCombo = 723,
                                         kHScaleCombo = 743, kKerningCombo = 704,
                                         kLeadingCombo = 713, kVScaleCombo = 734,
                                         kAutoKerning = 729, kAutoLeading = 741;

    explicit KxTypeSpacingPropPage(const QbString& module);

    int getAutoKerning() const { return autoKerning; }
    int getAutoLeading() const { return autoLeading; }
    QbMfcFloatComboBox& combo(plat::ui::ControlId id);

protected:
    bool onInitDialog() override;
    void exchangeControls(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void refresh() override;

private:
    void onComboApplied(plat::ui::ControlId id);
    void onAutoBox(bool kerning);
    void showKerning(const KxTypeSelection& range);

    QbMfcFloatComboBox trackingCombo, baselineCombo, hscaleCombo, kerningCombo, leadingCombo,
        vscaleCombo;
    int autoKerning = 1;
    int autoLeading = 1;
};

class KxTypeExtrusionPropPage : public KxLetterPropPage {
public:
    static constexpr unsigned int templateId = 365;
    static constexpr plat::ui::ControlId kThickBox = 708, kBevelStyleCombo = 724, kLabel745 = 745,
                                         kLabel714 = 714, kLabel706 = 706, kLabel740 = 740,
                                         kLabel726 = 726, kThicknessEdit = 738,
                                         kBevelSizeEdit = 722;

    explicit KxTypeExtrusionPropPage(const QbString& module);

    // Without a window the fields are preset from the insertion format.
    void setAsset(KxLetterAsset* shown) override;
    int getThickState() const { return thickState; }
    int getBevelStyleIndex() const { return bevelStyleIndex; }
    bool getVrmlText() const { return vrmlText; }
    QbMfcFloatEdit& getThicknessEdit() { return thicknessEdit; }
    QbMfcFloatEdit& getBevelSizeEdit() { return bevelSizeEdit; }
    // The profile type of a style item; no item gives the flat one.
    static KxProfileType profileForIndex(int index);

protected:
    bool onInitDialog() override;
    bool onSetActive() override;
    void exchangeControls(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void refresh() override;

private:
    void presetFrom(const KxTypeFormat& format);
    bool setStatesFromType(int type);
    void onThickBox();
    void onStylePicked();
    void changeProfile(KxProfileType type);

    QbMfcFloatEdit thicknessEdit, bevelSizeEdit;
    int bevelStyleIndex = 0;
    int thickState = 0;
    bool vrmlText = false;
};

class KxTypeGeneralPropPage : public KxLetterPropPage {
public:
    static constexpr unsigned int templateId = 361;
    static constexpr plat::ui::ControlId kPrecisionSlider = 725, kAlignLeft = 707,
                                         kAlignCenter = 703, kAlignRight = 709, kPolygonCount = 737,
                                         kGlyphSource = 705, kViewerFontSource = 716;

    explicit KxTypeGeneralPropPage(const QbString& module);

    // Stores the asset (also the same one) and refreshes a shown page.
    void setAsset(KxLetterAsset* shown) override;
    int getAlignmentIndex() const { return alignmentIndex; }
    int getFontSourceIndex() const { return fontSourceIndex; }
    const std::string& getPolygonCount() const { return polygonCount; }

protected:
    bool onInitDialog() override;
    bool onSetActive() override;
    bool onKillActive() override;
    bool guardedExchange() const override { return false; }
    void exchangeControls(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;
    void refresh() override;

private:
    void onAlignmentChange();
    void onChangeFontSource();

    int alignmentIndex = 0;
    std::string polygonCount;
    int fontSourceIndex = 0;
};
