/*
 * Shows and edits the general settings of a text asset: alignment, outline precision and the
 * source of its glyphs. refresh() copies the asset's state into the members and controls. The
 * handlers go the other way, reading the controls and issuing a command for the change rather than
 * altering the asset themselves. A choice that goes through is also written as a default. Without
 * an asset, clicks and scrolling are just passed on to the base class.
 */
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxLetterPropPages.h>
#include <LetterAsset/KxTypeFormatCmds.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxFileMgr.h>
#include <platformui/Controls.h>

#include <new>
#include <string>

namespace plui = plat::ui;

KxTypeGeneralPropPage::KxTypeGeneralPropPage(const QbString& module)
    : KxLetterPropPage(module, templateId) {}

void KxTypeGeneralPropPage::setAsset(KxLetterAsset* shown) {
    asset = shown;
    // Without a window there are no controls to fill; onInitDialog() does that once they exist.
    if (hasWindow()) updateAttributes();
}

bool KxTypeGeneralPropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    // Positions stand for tens, so 4 to 14 covers precisions from 40 to 140.
    control<plui::Slider>(kPrecisionSlider).setRange(4, 14);
    updateAttributes();
    return true;
}

bool KxTypeGeneralPropPage::onSetActive() {
    updateAttributes();
    return KxCPropertyPage::onSetActive();
}

bool KxTypeGeneralPropPage::onKillActive() { return KxCPropertyPage::onKillActive(); }

void KxTypeGeneralPropPage::exchangeControls(plui::Exchange& dx) {
    dx.prepare(kPrecisionSlider);
    dx.radio(kAlignLeft, alignmentIndex);
    dx.text(kPolygonCount, polygonCount);
    dx.radio(kGlyphSource, fontSourceIndex);
}

bool KxTypeGeneralPropPage::onCommand(plui::ControlId id, int code) {
    if (asset != nullptr && code == plui::code::Clicked) {
        if (id == kAlignLeft || id == kAlignCenter || id == kAlignRight) {
            onAlignmentChange();
            return true;
        }
        if (id == kGlyphSource || id == kViewerFontSource) {
            onChangeFontSource();
            return true;
        }
    }
    return KxLetterPropPage::onCommand(id, code);
}

// The asset must not be null here. The precision is divided as an integer, so 85 shows as position
// 8. updateData(false) comes last because it moves the members set above into the controls.
void KxTypeGeneralPropPage::refresh() {
    const KxTypeFormat& insertion = asset->getFormat(-1);
    control<plui::Slider>(kPrecisionSlider)
        .setPosition(static_cast<int>(insertion.getOutlinePrecision() / 10));
    const int alignment = asset->getAlignment();
    // A value outside the three buttons leaves the previous index in place.
    if (alignment >= 0 && alignment <= 2) alignmentIndex = alignment;
    polygonCount = std::to_string(asset->getApproxPolygons());
    const bool vrmlText = insertion.getVrmlTextFlag();
    fontSourceIndex = vrmlText ? 1 : 0;
    control<plui::Window>(kPolygonCount).enable(!vrmlText);
    control<plui::Window>(kPrecisionSlider).enable(!vrmlText);
    updateData(false);
}

void KxTypeGeneralPropPage::onAlignmentChange() {
    if (!updateData(true)) return;
    // The index is cast straight to an alignment, so button order and alignment values must agree:
    // 0 left, 1 centre, 2 right. An index out of range counts as 0 for the command.
    const int alignment = alignmentIndex >= 0 && alignmentIndex <= 2 ? alignmentIndex : 0;
    if (alignment != asset->getAlignment()) {
        auto* cmd = new (std::nothrow) KxTypeChangeAlignmentCmd(QbString(""), nullptr);
        if (cmd != nullptr) {
            cmd->setAsset(*asset);
            cmd->setAlignment(KxLetterAsset::KxTypeAlignment(alignment));
            issue(cmd, true);
        }
    }
    writeDefault("Type Alignment", long(alignmentIndex));
}

void KxTypeGeneralPropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos,
                                     plui::Window* bar) {
    // Dragging issues nothing until the slider reports the end.
    if (asset != nullptr && how == plui::Scroll::EndScroll && updateCount == 0) {
        const long precision = long(control<plui::Slider>(kPrecisionSlider).position()) * 10;
        if (precision != asset->getFormat(-1).getOutlinePrecision()) {
            // This format holds defaults for everything but the precision, so the mask is narrowed
            // to that one bit to keep them out of the change.
            KxTypeFormat format(KxTypeFormat::AllValid);
            format.setOutlinePrecision(precision);
            format.setValid(KxTypeFormat::OutlinePrecisionValid);
            issueFormat(format, "KxTypeChangeFormatCmd", true);
        }
        writeDefault("Type Outline Precision", precision);
    }
    KxLetterPropPage::onScroll(o, how, pos, bar);
}

void KxTypeGeneralPropPage::onChangeFontSource() {
    if (!updateData(true)) return;
    const bool viewerFonts = fontSourceIndex == 1;
    // Bevels and gradients are lost with the viewer's fonts: ask first.
    if (viewerFonts && (asset->hasThickCharacters() || asset->hasGradientColors()) &&
        KxFileMgr::postQueryMessage(QbString("LetterAsset"), 61, nullptr, 0x41) != plui::IDOK) {
        // On a refusal the first button is selected again and shown, and neither a command nor a
        // default is produced.
        fontSourceIndex = 0;
        updateData(false);
        return;
    }
    KxTypeFormat format = asset->getFormat(-1);
    format.setVrmlTextFlag(viewerFonts);
    // The mask limits the change to the flag, plus the profile type when the viewer's fonts are
    // chosen. Switching back sends only the flag, so an earlier profile does not return with it.
    unsigned long mask = KxTypeFormat::VrmlTextFlagValid;
    // Text drawn with the viewer's fonts is always thin.
    if (viewerFonts) {
        format.setProfileType(PROFILE_NONE);
        mask |= KxTypeFormat::ProfileTypeValid;
    }
    format.setValid(mask);
    issueFormat(format, "", true);
    writeDefault("Type Vrml Text", long(viewerFonts ? 1 : 0));
    KxMetaMgr* meta = getMetaMgr();
    if (auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr)
        assets->postClientSideFontWarning(asset);
}
