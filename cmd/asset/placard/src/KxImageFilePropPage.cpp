#include <placard/KxImageFilePropPage.h>
#include <placard/KxPlacardAsset.h>
#include <placard/KxPlacardCmds.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <cmath>
#include <new>

namespace plui = plat::ui;

KxImageFilePropPage::KxImageFilePropPage(QbString module)
    : KxPlacardFilePage(module, templateId, {kBrowseButton, kImageName, kSizeLabel, kCopyCheck}) {
    resolutionEdit.setRange(kMinFacets, kMaxFacets);
}

bool KxImageFilePropPage::onInitDialog() {
    KxPlacardFilePage::onInitDialog();
    control<plui::Slider>(kResolutionSlider).setRange(kMinFacets, kMaxFacets);
    setAsset(getPlacard());
    resolutionEdit.showSpinner(true);
    // No appearance inspector reaches the plug-ins yet, so the button
    // stays off rather than promising one.
    control<plui::PushButton>(kAppearanceButton).enable(false);
    return true;
}

void KxImageFilePropPage::setAsset(KxAsset* asset) {
    loadFileControls(asset);
    if (KxPlacardAsset* target = getPlacard()) {
        int columns = 0, rows = 0;
        target->getMeshSize(columns, rows);
        const int facets = columns * rows;
        resolutionEdit.setValue(facets);
        if (hasWindow()) control<plui::Slider>(kResolutionSlider).setPosition(facets);
    }
    if (hasWindow()) updateData(false);
}

void KxImageFilePropPage::exchange(plui::Exchange& dx) {
    KxPlacardFilePage::exchange(dx);
    DDX_QbMfcEdit(dx, kResolutionEdit, resolutionEdit);
    dx.prepare(kResolutionSlider);
    dx.prepare(kAppearanceButton);
}

bool KxImageFilePropPage::onCommand(plui::ControlId id, int code) {
    if (id == kResolutionEdit && code == QBMFC_APPLY) {
        OnChangeRes();
        return true;
    }
    return KxPlacardFilePage::onCommand(id, code);
}

void KxImageFilePropPage::OnChangeRes() {
    if (updateData(true)) changeRes(resolutionEdit.getValue());
}

void KxImageFilePropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos,
                                   plui::Window* bar) {
    const int position = control<plui::Slider>(kResolutionSlider).position();
    // A drag only shows its count until the thumb is let go. The release
    // comes as a thumb position and an end; one drag is one undo step.
    if (how == plui::Scroll::ThumbPosition) {
        changeRes(position);
        thumbReleased = true;
    } else if (how == plui::Scroll::EndScroll) {
        if (!thumbReleased) changeRes(position);
        thumbReleased = false;
    } else {
        resolutionEdit.setValue(position);
    }
    KxPlacardFilePage::onScroll(o, how, pos, bar);
}

void KxImageFilePropPage::meshForFacets(float width, float height, int facets, int& columns,
                                        int& rows) {
    const float count = static_cast<float>(facets);
    // A placard without area has no aspect to follow.
    const float aspect = width > 0 && height > 0 ? width / height : 1.0f;
    columns = static_cast<int>(std::floor(std::sqrt(aspect * count) + 0.5f));
    if (columns < 1) columns = 1;
    rows = static_cast<int>(std::floor(count / static_cast<float>(columns) + 0.5f));
    if (rows < 1) rows = 1;
}

void KxImageFilePropPage::changeRes(int facets) {
    KxPlacardAsset* target = getPlacard();
    if (target == nullptr) return;
    int columns = 0, rows = 0;
    meshForFacets(target->getWidth(), target->getHeight(), facets, columns, rows);
    // Issued even when the mesh stays: the page keeps no copy to compare.
    auto* cmd = new (std::nothrow) KxPlacardSetResCmd(QbString(""), nullptr);
    if (cmd == nullptr) return;
    cmd->setLocalName(QbString("placard"), 7);
    cmd->setToolTip(QbString("placard"), 13);
    cmd->setAssetId(target->getId());
    cmd->setRes(columns, rows);
    execute(cmd);
}
