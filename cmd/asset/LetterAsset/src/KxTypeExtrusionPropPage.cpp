/*
 * Property page that shows and edits the extrusion of a text: on or off, profile style, depth and
 * bevel size. Data flows in through setAsset, presetFrom and refresh, which turn a KxTypeFormat
 * into the state of the controls. It flows out through onCommand, where each user change is stored
 * as a default and issued as a format carrying one attribute. The handlers ignore changes while
 * updateCount is not zero, so filling the controls does not issue formats.
 */
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxLetterPropPages.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <algorithm>

namespace plui = plat::ui;

namespace {
// One point is 1/72 of a thickness unit, the inverse of the 72 used for display: 36 in the edit
// becomes 0.5 in the format.
constexpr float kExtrusionPerPoint = 0.013888889f;
// The inverse of the 25 used for display: 50 percent becomes a profile scale of 2.
constexpr float kBevelPerPercent = 0.04f;

// Style items in list order and the profile each stands for.
constexpr KxProfileType kExtrusionProfiles[] = {PROFILE_FLAT, PROFILE_ANGLE, PROFILE_BEVEL,
                                                PROFILE_CURVED, PROFILE_IBEAM};
// Must stay in step with kExtrusionProfiles, entry by entry, because the combo index selects from
// both.
constexpr unsigned int kExtrusionStyleStrings[] = {5, 71, 1, 7, 72};

// Gives -1 for a type outside the list, PROFILE_NONE included, since "no extrusion" is the check
// box and not a style.
int extrusionIndexOf(int type) {
    for (int i = 0; i < int(std::size(kExtrusionProfiles)); ++i)
        if (kExtrusionProfiles[i] == type) return i;
    return -1;
}
}  // namespace

KxTypeExtrusionPropPage::KxTypeExtrusionPropPage(const QbString& module)
    : KxLetterPropPage(module, templateId) {
    for (QbMfcFloatEdit* edit : {&thicknessEdit, &bevelSizeEdit}) {
        edit->setRange(0.01f, 9999.0f);
        edit->setFormat("%.4g");
    }
}

// An index outside the list gives the flat profile. That covers the -1 that refresh stores when
// the selection mixes profile types.
KxProfileType KxTypeExtrusionPropPage::profileForIndex(int index) {
    if (index < 0 || index >= int(std::size(kExtrusionProfiles))) return PROFILE_FLAT;
    return kExtrusionProfiles[index];
}

void KxTypeExtrusionPropPage::setAsset(KxLetterAsset* shown) {
    asset = shown;
    // Without a window there are no controls to fill, so only the members are preset, from which a
    // later data exchange can start.
    if (hasWindow()) {
        updateAttributes();
    } else if (asset != nullptr) {
        presetFrom(asset->getFormat(-1));
    }
}

void KxTypeExtrusionPropPage::presetFrom(const KxTypeFormat& format) {
    const int type = format.getProfileType();
    // No extrusion also resets the style to the first item, so ticking the box then starts from
    // flat.
    if (type == PROFILE_NONE) {
        thickState = 0;
        bevelStyleIndex = 0;
    } else {
        setStatesFromType(type);
    }
    thicknessEdit.setValue(format.getThickness() * 72.0f);
    bevelSizeEdit.setValue(format.getProfileScale() * 25.0f);
    vrmlText = format.getVrmlTextFlag();
}

// Returns false for an unlisted type and leaves both states as they were. PROFILE_NONE clears the
// box but keeps the style index, so the last style is still there when the box is ticked again.
bool KxTypeExtrusionPropPage::setStatesFromType(int type) {
    if (type == PROFILE_NONE) {
        thickState = 0;
        return true;
    }
    const int index = extrusionIndexOf(type);
    if (index < 0) return false;
    thickState = 1;
    bevelStyleIndex = index;
    return true;
}

bool KxTypeExtrusionPropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    beginUpdate();
    auto& styles = control<plui::ComboBox>(kBevelStyleCombo);
    styles.clearItems();
    for (unsigned int id : kExtrusionStyleStrings) {
        // Zeroed for each string, so a load that writes nothing yields an empty item and the later
        // styles keep their index.
        char text[128] = {0};
        KxResourceMgr::LoadStringA(QbString("LetterAsset"), id, text, int(sizeof text));
        styles.addItem(text);
    }
    const struct {
        QbMfcFloatEdit* edit;
        float accel, increment;
    } spins[] = {{&bevelSizeEdit, 0.1f, 0.1f}, {&thicknessEdit, 0.2f, 0.5f}};
    for (const auto& s : spins) {
        s.edit->showSpinner(true);
        s.edit->setSelectAllOnFocus(true);
        s.edit->setTabOnReturn(false);
        s.edit->setSpinAccel(s.accel);
        s.edit->setSpinIncrement(s.increment);
    }
    endUpdate();
    return true;
}

bool KxTypeExtrusionPropPage::onSetActive() {
    updateAttributes();
    return KxCPropertyPage::onSetActive();
}

void KxTypeExtrusionPropPage::exchangeControls(plui::Exchange& dx) {
    for (plui::ControlId id :
         {kThickBox, kBevelStyleCombo, kLabel745, kLabel714, kLabel706, kLabel740, kLabel726})
        dx.prepare(id);
    DDX_QbMfcEdit(dx, kThicknessEdit, thicknessEdit);
    DDX_QbMfcEdit(dx, kBevelSizeEdit, bevelSizeEdit);
    dx.comboIndex(kBevelStyleCombo, bevelStyleIndex);
    dx.check(kThickBox, thickState);
    // Computed after the exchange so that it follows the values just transferred. State 2, a mixed
    // selection, still enables the controls, so the user can give all of it one style.
    const bool thick = !vrmlText && (thickState == 1 || thickState == 2);
    // Index 0 is the flat profile, which takes no bevel size. A mixed style, -1, counts as
    // bevelled here.
    const bool bevel = thick && bevelStyleIndex != 0;
    auto enable = [&dx](plui::ControlId id, bool on) {
        dx.dialog().control<plui::Window>(id).enable(on);
    };
    for (plui::ControlId id : {kLabel726, kLabel706, kLabel714, kThicknessEdit, kBevelStyleCombo})
        enable(id, thick);
    for (plui::ControlId id : {kLabel745, kBevelSizeEdit, kLabel740}) enable(id, bevel);
    enable(kThickBox, !vrmlText);
}

bool KxTypeExtrusionPropPage::onCommand(plui::ControlId id, int code) {
    // Without an asset there is nothing to change, so every command goes to the base class.
    if (asset != nullptr) {
        if (id == kThickBox && code == plui::code::Clicked) {
            onThickBox();
            return true;
        }
        if (id == kBevelStyleCombo && code == plui::code::SelChange) {
            onStylePicked();
            return true;
        }
        if (code == QBMFC_APPLY && (id == kBevelSizeEdit || id == kThicknessEdit)) {
            // Reported as handled but not issued, because the value came from the page's own
            // update.
            if (updateCount != 0) return true;
            KxTypeFormat format(KxTypeFormat::AllValid);
            if (id == kBevelSizeEdit) {
                const float scale = bevelSizeEdit.getValue() * kBevelPerPercent;
                writeDefault("Type Profile Scale", double(scale));
                format.setProfileScale(scale);
                format.setValid(KxTypeFormat::ProfileScaleValid);
            } else {
                const float depth = thicknessEdit.getValue() * kExtrusionPerPoint;
                writeDefault("Type Profile Depth", double(depth));
                format.setThickness(depth);
                format.setValid(KxTypeFormat::ThicknessValid);
            }
            issueFormat(format, "", true);
            return true;
        }
    }
    return KxLetterPropPage::onCommand(id, code);
}

// Needs a non-null asset. The valid bits of the common format tell which attributes the selection
// shares; the others are shown as mixed.
void KxTypeExtrusionPropPage::refresh() {
    const KxTypeSelection range = asset->getSelection();
    const KxTypeFormat common = asset->getFormat(-2);
    const unsigned long valid = common.getValid();
    if ((valid & KxTypeFormat::ProfileTypeValid) != 0) {
        setStatesFromType(common.getProfileType());
    } else {
        bevelStyleIndex = -1;
        bool thin = false;
        bool thick = false;
        const long end = std::min(range.getEnd(), asset->getNumChars());
        // The profile types differ, so the characters are scanned to see whether extrusion itself
        // is mixed, stopping once both kinds are found. None plus bevel gives state 2; flat plus
        // bevel gives state 1 with no style selected. An empty range gives 0.
        for (long i = std::max(0L, range.getStart()); i < end && !(thin && thick); ++i) {
            if (asset->getFormat(i).getProfileType() == PROFILE_NONE)
                thin = true;
            else
                thick = true;
        }
        thickState = thin && thick ? 2 : (thick ? 1 : 0);
    }
    // Set before updateData, because exchangeControls reads it to decide which controls are
    // enabled.
    vrmlText = asset->getFormat(-1).getVrmlTextFlag();
    updateData(false);
    if ((valid & KxTypeFormat::ThicknessValid) != 0) {
        thicknessEdit.setIndeterminate(false);
        thicknessEdit.setValue(common.getThickness() * 72.0f);
    } else {
        thicknessEdit.setIndeterminate(true);
    }
    if ((valid & KxTypeFormat::ProfileScaleValid) != 0) {
        bevelSizeEdit.setIndeterminate(false);
        bevelSizeEdit.setValue(common.getProfileScale() * 25.0f);
    } else {
        bevelSizeEdit.setIndeterminate(true);
    }
}

void KxTypeExtrusionPropPage::onThickBox() {
    if (updateCount != 0 || !updateData(true)) return;
    // A click never leaves the box mixed.
    if (thickState == 2) {
        thickState = 0;
        updateData(false);
    }
    // With no style selected, turning extrusion on falls back to flat through profileForIndex.
    changeProfile(thickState == 0 ? PROFILE_NONE : profileForIndex(bevelStyleIndex));
}

void KxTypeExtrusionPropPage::onStylePicked() {
    if (updateCount == 0 && updateData(true)) changeProfile(profileForIndex(bevelStyleIndex));
    // Runs even when the pick was ignored, so focus leaves the combo either way.
    focusViewer();
}

void KxTypeExtrusionPropPage::changeProfile(KxProfileType type) {
    writeDefault("Type Profile Type", long(type));
    KxTypeFormat format(KxTypeFormat::AllValid);
    format.setProfileType(type);
    format.setValid(KxTypeFormat::ProfileTypeValid);
    issueFormat(format, "", true);
}
