/*
 * Shows and edits the spacing of the selected text: tracking, baseline shift, kerning, leading and
 * the two scales. Data flows one way through refresh, from the asset's formats into the controls,
 * and the other way from onCommand to onComboApplied or onAutoBox, which put the change into a
 * format and issue it as a command. Both handlers leave the text alone while updateCount is not
 * zero. The three automatic-mode states are 0 for off, 1 for on and 2 for mixed.
 */
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxLetterPropPages.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

namespace plui = plat::ui;

namespace {
// The float nearest 1/72: points to text units.
constexpr float kSpacingPerPoint = 0.013888889f;

const char* const kSpacingFontSizes[] = {"12", "14", "18", "24", "36", "48", "72", "96", "144"};
const char* const kSpacingScales[] = {"25",  "50",  "75",  "90",  "100",
                                      "110", "125", "150", "175", "200"};
const char* const kSpacingBaselines[] = {"-12", "-9", "-6", "-5", "-4", "-3", "-2", "-1", " 0",
                                         " 1",  " 2", " 3", " 4", " 5", " 6", " 9", " 12"};
const char* const kSpacingTracking[] = {"-0.200", "-0.100", "-0.075", "-0.050", "-0.025",
                                        "-0.010", "-0.005", " 0.000", " 0.005", " 0.010",
                                        " 0.025", " 0.050", " 0.075", " 0.100", " 0.200"};

void showSpacingValue(QbMfcFloatComboBox& box, bool valid, float value) {
    if (!valid) {
        box.setIndeterminate(true);
        return;
    }
    box.setIndeterminate(false);
    box.setValue(value);
}
}  // namespace

KxTypeSpacingPropPage::KxTypeSpacingPropPage(const QbString& module)
    : KxLetterPropPage(module, templateId) {
    // Tracking, baseline shift and kerning may be negative, while the scales and leading below
    // must stay at 1 or more.
    for (QbMfcFloatComboBox* box : {&trackingCombo, &baselineCombo, &kerningCombo})
        box->setRange(-9999.0f, 9999.0f);
    for (QbMfcFloatComboBox* box : {&hscaleCombo, &leadingCombo, &vscaleCombo})
        box->setRange(1.0f, 9999.0f);
    // Four significant digits are shown, so 12.3456 reads as 12.35.
    for (QbMfcFloatComboBox* box :
         {&trackingCombo, &baselineCombo, &hscaleCombo, &kerningCombo, &leadingCombo, &vscaleCombo})
        box->setFormat("%.4g");
}

// Any id other than the first five yields the vertical scale box, so callers must pass one of the
// six combo ids.
QbMfcFloatComboBox& KxTypeSpacingPropPage::combo(plui::ControlId id) {
    switch (id) {
        case kTrackingCombo: return trackingCombo;
        case kBaselineCombo: return baselineCombo;
        case kHScaleCombo: return hscaleCombo;
        case kKerningCombo: return kerningCombo;
        case kLeadingCombo: return leadingCombo;
        default: return vscaleCombo;
    }
}

bool KxTypeSpacingPropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    beginUpdate();
    // Each row pairs a box with its id because the spinner calls go to the box while fillPresets
    // works by id. Kerning shares the tracking presets, and both scales share one list.
    const struct {
        QbMfcFloatComboBox* box;
        plui::ControlId id;
        float increment;
        const char* const* presets;
        int count;
    } setups[] = {
        {&trackingCombo, kTrackingCombo, 0.005f, kSpacingTracking,
         int(std::size(kSpacingTracking))},
        {&baselineCombo, kBaselineCombo, 0.5f, kSpacingBaselines,
         int(std::size(kSpacingBaselines))},
        {&hscaleCombo, kHScaleCombo, 1.0f, kSpacingScales, int(std::size(kSpacingScales))},
        {&kerningCombo, kKerningCombo, 0.005f, kSpacingTracking, int(std::size(kSpacingTracking))},
        {&leadingCombo, kLeadingCombo, 0.5f, kSpacingFontSizes, int(std::size(kSpacingFontSizes))},
        {&vscaleCombo, kVScaleCombo, 1.0f, kSpacingScales, int(std::size(kSpacingScales))},
    };
    for (const auto& s : setups) {
        s.box->showSpinner(true);
        s.box->setSpinIncrement(s.increment);
        fillPresets(s.id, s.presets, s.count);
    }
    endUpdate();
    return true;
}

void KxTypeSpacingPropPage::exchangeControls(plui::Exchange& dx) {
    for (plui::ControlId id :
         {kTrackingCombo, kBaselineCombo, kHScaleCombo, kKerningCombo, kLeadingCombo, kVScaleCombo})
        DDX_QbMfcComboBox(dx, id, combo(id));
    dx.check(kAutoKerning, autoKerning);
    dx.check(kAutoLeading, autoLeading);
    // A manual value can be typed unless the mode is known to be automatic.
    dx.dialog().control<plui::Window>(kLeadingCombo).enable(autoLeading != 1);
    dx.dialog().control<plui::Window>(kKerningCombo).enable(autoKerning != 1);
}

bool KxTypeSpacingPropPage::onCommand(plui::ControlId id, int code) {
    // Without an asset every command goes to the base class, so the two handlers below can use the
    // asset without testing it.
    if (asset != nullptr) {
        if (code == QBMFC_APPLY &&
            (id == kTrackingCombo || id == kBaselineCombo || id == kHScaleCombo ||
             id == kKerningCombo || id == kLeadingCombo || id == kVScaleCombo)) {
            onComboApplied(id);
            return true;
        }
        if ((id == kAutoKerning || id == kAutoLeading) && code == plui::code::Clicked) {
            onAutoBox(id == kAutoKerning);
            return true;
        }
    }
    return KxLetterPropPage::onCommand(id, code);
}

void KxTypeSpacingPropPage::refresh() {
    const KxTypeSelection range = asset->getSelection();
    const KxTypeFormat common = asset->getFormat(-2);
    const unsigned long valid = common.getValid();
    // The flag itself is read from the format at the start of the range. The common format only
    // tells whether there is one answer to show.
    if ((valid & KxTypeFormat::AutoKerningValid) != 0)
        autoKerning = asset->getFormat(range.getStart()).usingAutoKerning() ? 1 : 0;
    else
        autoKerning = 2;
    if ((valid & KxTypeFormat::AutoLeadingValid) != 0)
        autoLeading = common.usingAutoLeading() ? 1 : 0;
    else
        autoLeading = 2;
    // exchangeControls enables the kerning and leading boxes from the two automatic states, so
    // both must be settled before this exchange.
    updateData(false);
    if ((valid & KxTypeFormat::KerningValid) != 0)
        showKerning(range);
    else
        kerningCombo.setIndeterminate(true);
    // Leading and baseline shift are held in units of 72 points: a stored 0.5 is shown as 36.
    showSpacingValue(leadingCombo, (valid & KxTypeFormat::LeadingValid) != 0,
                     common.getLeading() * 72.0f);
    showSpacingValue(baselineCombo, (valid & KxTypeFormat::BaselineShiftValid) != 0,
                     common.getBaselineShift() * 72.0f);
    showSpacingValue(trackingCombo, (valid & KxTypeFormat::TrackingValid) != 0,
                     common.getTracking());
    // Scales are held as factors and shown as percentages, so 0.9 appears as 90.
    showSpacingValue(hscaleCombo, (valid & KxTypeFormat::HScaleValid) != 0,
                     common.getScale()[0] * 100.0f);
    showSpacingValue(vscaleCombo, (valid & KxTypeFormat::VScaleValid) != 0,
                     common.getScale()[1] * 100.0f);
}

// Kerning belongs to a pair of characters, so a number appears only for a caret, never for a
// range. It needs autoKerning to be up to date, which is why refresh calls it after setting that
// state. In automatic mode the order of the tests matters: position 0 gives 0 even in an empty
// text, and only then is a caret at the end treated as having no character to its right.
void KxTypeSpacingPropPage::showKerning(const KxTypeSelection& range) {
    const long start = range.getStart();
    const KxTypeFormat at = asset->getFormat(start);
    kerningCombo.setIndeterminate(false);
    if (range.getEnd() != start || autoKerning == 2) {
        kerningCombo.setIndeterminate(true);
    } else if (autoKerning == 0) {
        kerningCombo.setValue(at.getKerning(0));
    } else if (start == 0) {
        kerningCombo.setValue(0.0f);
    } else if (start >= asset->getNumChars()) {
        kerningCombo.setIndeterminate(true);
    } else {
        // With the caret at 1 in "AV", the format of V is asked for its kerning after A.
        const unsigned long before = asset->getFormat(start - 1).getCharacter();
        kerningCombo.setValue(at.getKerning(before));
    }
}

// Starts from the asset's format, changes the one attribute the box stands for and marks only that
// attribute valid, so that the command can tell it from the values that merely came along.
void KxTypeSpacingPropPage::onComboApplied(plui::ControlId id) {
    if (updateCount == 0) {
        KxTypeFormat format = asset->getFormat(-1);
        const float v = combo(id).getValue();
        // setScale takes both axes at once, so the axis that is not edited is passed through
        // unchanged.
        const SbVec2f scale = format.getScale();
        unsigned long bit = 0;
        switch (id) {
            case kBaselineCombo:
                // The reverse of the conversion in refresh: 36 points times 1/72 gives 0.5.
                format.setBaselineShift(v * kSpacingPerPoint);
                bit = KxTypeFormat::BaselineShiftValid;
                break;
            case kHScaleCombo:
                format.setScale(SbVec2f(v * 0.01f, scale[1]));
                bit = KxTypeFormat::HScaleValid;
                break;
            case kVScaleCombo:
                format.setScale(SbVec2f(scale[0], v * 0.01f));
                bit = KxTypeFormat::VScaleValid;
                break;
            case kLeadingCombo:
                format.setLeading(v * kSpacingPerPoint);
                bit = KxTypeFormat::LeadingValid;
                break;
            case kKerningCombo:
                format.setKerning(v);
                bit = KxTypeFormat::KerningValid;
                break;
            default:
                format.setTracking(v);
                bit = KxTypeFormat::TrackingValid;
                break;
        }
        format.setValid(bit);
        issueFormat(format, "KxTypeChangeFormatCmd", false);
    }
    // The focus goes back to the viewer even when an update in progress kept the value from being
    // applied.
    focusViewer();
}

void KxTypeSpacingPropPage::onAutoBox(bool kerning) {
    if (updateCount != 0) return;
    int& state = kerning ? autoKerning : autoLeading;
    // Reading the boxes runs with the count raised, so a notification that arrives meanwhile
    // changes no text. Going back to 0 is right because the test above let only 0 through. The
    // exchange writes the member that state refers to, so state holds the new setting afterwards.
    updateCount = 1;
    updateData(true);
    updateCount = 0;
    // A click never leaves the box mixed.
    if (state == 2) {
        // The mixed state becomes off, and the second exchange shows that in the box before the
        // format is built.
        state = 0;
        updateData(false);
    }
    KxTypeFormat format = asset->getFormat(-1);
    if (kerning) {
        format.useAutoKerning(state == 1);
        format.setValid(KxTypeFormat::KerningValid);
    } else {
        format.useAutoLeading(state == 1);
        format.setValid(KxTypeFormat::LeadingValid);
    }
    issueFormat(format, "KxTypeChangeFormatCmd", true);
}
