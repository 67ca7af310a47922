/*
 * Lets the user change the facet count of a rectangle or oval placard and square its texture.
 * Input from the edit box or the slider goes through changeRes, which hands a command to the
 * command manager instead of writing to the placard. Values travel back through updateAttributes,
 * which reads the placard and fills both controls. updateCount ties the two directions together:
 * while it is above zero, a refresh waits for the outermost endUpdate.
 */
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <placard/KxPlacardAsset.h>
#include <placard/KxPlacardCmds.h>
#include <placard/KxRectOvalMainPropPage.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <new>

namespace plui = plat::ui;

namespace {
// The title of the rectangle; every other placard on this page is an oval.
constexpr unsigned int kRectTitleId = 26;
}  // namespace

KxRectOvalMainPropPage::KxRectOvalMainPropPage(QbString module)
    : KxCPropertyPage(module, templateId, 0) {
    resolutionEdit.setRange(kMinRectFacets, kMaxFacets);
}

bool KxRectOvalMainPropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    beginUpdate();
    // The page's own placard is set again because a call made before the window existed stored the
    // pointer but skipped the ranges.
    setAsset(placard);
    endUpdate();
    resolutionEdit.showSpinner(true);
    // No appearance inspector reaches the plug-ins yet, so the button
    // stays off rather than promising one.
    control<plui::PushButton>(kAppearanceButton).enable(false);
    return true;
}

void KxRectOvalMainPropPage::setAsset(KxAsset* asset) {
    // Null or an asset of another type leaves placard null, and changeRes and OnSquareTexture then
    // do nothing.
    placard = dynamic_cast<KxPlacardAsset*>(asset);
    if (!hasWindow()) return;
    setRanges();
    beginUpdate();
    endUpdate();
}

void KxRectOvalMainPropPage::setRanges() {
    // An oval of fewer than 8 facets no longer looks round.
    const int lower = placard == nullptr || placard->getTitleId() == kRectTitleId ? kMinRectFacets
                                                                                  : kMinOvalFacets;
    resolutionEdit.setRange(lower, kMaxFacets);
    control<plui::Slider>(kResolutionSlider).setRange(lower, kMaxFacets);
}

void KxRectOvalMainPropPage::endUpdate() {
    // The first test keeps an unmatched call from driving the count below zero.
    if (updateCount > 0 && --updateCount == 0) updateAttributes();
}

void KxRectOvalMainPropPage::updateAttributes() {
    if (updateCount != 0 || placard == nullptr) return;
    // With the count held at 1, an updateAttributes that is reached again while the controls are
    // being filled returns at once.
    updateCount = 1;
    const int facets = placard->getUserRequestedFacets();
    resolutionEdit.setValue(facets);
    if (hasWindow()) {
        control<plui::Slider>(kResolutionSlider).setPosition(facets);
        updateData(false);
    }
    updateCount = 0;
}

void KxRectOvalMainPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.prepare(kSquareTextureButton);
    control<plui::PushButton>(kSquareTextureButton)
        .enable(placard != nullptr && placard->hasTexture() != 0);
    dx.prepare(kAppearanceButton);
    dx.prepare(kResolutionSlider);
    DDX_QbMfcEdit(dx, kResolutionEdit, resolutionEdit);
}

bool KxRectOvalMainPropPage::onCommand(plui::ControlId id, int code) {
    if (id == kResolutionEdit && code == QBMFC_APPLY) {
        changeRes(resolutionEdit.getValue());
        return true;
    }
    if (id == kSquareTextureButton && code == plui::code::Clicked) {
        OnSquareTexture();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxRectOvalMainPropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos,
                                      plui::Window* bar) {
    beginUpdate();
    changeRes(control<plui::Slider>(kResolutionSlider).position());
    endUpdate();
    KxCPropertyPage::onScroll(o, how, pos, bar);
}

void KxRectOvalMainPropPage::execute(KxCmd* cmd) {
    if (cmd != nullptr) KxCmdMgr::executeFor(getMetaMgr(), cmd);
}

void KxRectOvalMainPropPage::changeRes(int facets) {
    // An unchanged count stops here, so repeated scroll messages at one position add no commands.
    if (placard == nullptr || facets == placard->getUserRequestedFacets()) return;
    auto* cmd = new (std::nothrow) KxPlacardSetResCmd(QbString(""), nullptr);
    if (cmd == nullptr) return;
    cmd->setLocalName(QbString("placard"), 7);
    cmd->setToolTip(QbString("placard"), 13);
    cmd->setAssetId(placard->getId());
    cmd->setUserRequestedFacets(facets);
    beginUpdate();
    execute(cmd);
    // The refresh reads the count back from the placard, so the controls show what it holds rather
    // than what was asked for. During a scroll the endUpdate in onScroll does this instead, since
    // that bracket is still open.
    endUpdate();
}

void KxRectOvalMainPropPage::OnSquareTexture() {
    if (placard == nullptr) return;
    auto* cmd = new (std::nothrow) KxRectOvalSquareTexCoordsCmd(QbString(""), nullptr);
    if (cmd == nullptr) return;
    cmd->setAssetId(placard->getId());
    execute(cmd);
}
