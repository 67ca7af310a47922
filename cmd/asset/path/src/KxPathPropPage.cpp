/*
 * Lets a dialog page edit a path's facet count and its closed flag, with a slider and an edit
 * field that show the same count. Values flow in through setAsset, which copies the asset's state
 * to the controls, and flow out as undoable commands handed to the command manager; the page does
 * not write to the path itself. Both facet controls end in changeFacets, and both kinds of edit
 * finish in execute.
 */
#include <basics/QbCompletionTask.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathEditCmds.h>
#include <path/KxPathPropPage.h>
#include <path/KxPathSelectCmds.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <new>

namespace plui = plat::ui;

KxPathPropPage::KxPathPropPage(QbString module) : KxCPropertyPage(module, templateId, 0) {
    facetsEdit.setRange(kMinFacets, kMaxFacets);
}

bool KxPathPropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    control<plui::Slider>(kFacetsSlider).setRange(kMinFacets, kMaxFacets);
    facetsEdit.setRange(kMinFacets, kMaxFacets);
    facetsEdit.setValue(16);
    control<plui::Slider>(kFacetsSlider).setPosition(16);
    // path may have been set before the window existed, when setAsset could not touch the slider,
    // so it is applied again here. With no path, 16 stays in both controls.
    setAsset(path);
    facetsEdit.showSpinner(true);
    // No appearance inspector reaches the plug-ins yet, so the button
    // stays off rather than promising one.
    control<plui::PushButton>(kAppearanceButton).enable(false);
    return true;
}

void KxPathPropPage::setAsset(KxAsset* asset) {
    // An asset of another type leaves path null, which the edit handlers test before they build a
    // command.
    path = dynamic_cast<KxPathAsset*>(asset);
    if (path == nullptr) return;
    closedFlag = path->isClosed() ? 1 : 0;
    facetsEdit.setValue(path->getNumFacets());
    if (hasWindow()) {
        control<plui::Slider>(kFacetsSlider).setPosition(path->getNumFacets());
        updateData(false);
    }
}

void KxPathPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.prepare(kAppearanceButton);
    DDX_QbMfcEdit(dx, kFacetsEdit, facetsEdit);
    dx.prepare(kFacetsSlider);
    dx.check(kClosedCheck, closedFlag);
    // A path needs two points before it can be closed.
    control<plui::CheckBox>(kClosedCheck).enable(path == nullptr || path->getNumPoints() >= 2);
}

bool KxPathPropPage::onCommand(plui::ControlId id, int code) {
    if (id == kClosedCheck && code == plui::code::Clicked) {
        OnClosePath();
        return true;
    }
    if (id == kFacetsEdit && code == QBMFC_APPLY) {
        OnChangeFacets();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

void KxPathPropPage::onScroll(plui::Orientation o, plui::Scroll how, int pos, plui::Window* bar) {
    auto& slider = control<plui::Slider>(kFacetsSlider);
    changeFacets(slider.position());
    facetsEdit.setValue(slider.position());
    KxCPropertyPage::onScroll(o, how, pos, bar);
}

// Takes ownership of cmd: it is deleted here when there is no command manager or the manager
// reports Failed, and otherwise left with the manager.
void KxPathPropPage::execute(QbCmd* cmd) {
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    if (cmd == nullptr) return;
    if (cmds == nullptr || cmds->execute(cmd, QbCompletionTask::theNullTask) == QbCmd::Failed)
        delete cmd;
}

void KxPathPropPage::OnClosePath() {
    const int before = closedFlag;
    // updateData(true) reads the check box into closedFlag, so the old value has to be saved
    // first.
    if (!updateData(true) || closedFlag == before || path == nullptr) return;
    auto* cmd = new (std::nothrow) KxPathClosePathCmd(QbString("ClosePath"), getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setPathId(path->getId());
    cmd->setClose(closedFlag);
    execute(cmd);
}

void KxPathPropPage::OnChangeFacets() {
    const int count = facetsEdit.getValue();
    control<plui::Slider>(kFacetsSlider).setPosition(count);
    changeFacets(count);
}

void KxPathPropPage::changeFacets(int count) {
    // The equality test stops a slider message that repeats the current count from adding another
    // command.
    if (path == nullptr || count == path->getNumFacets()) return;
    auto* cmd = new (std::nothrow) KxPathSetResCmd(QbString(""), nullptr);
    if (cmd == nullptr) return;
    cmd->setAssetId(path->getId());
    cmd->setNumFacets(static_cast<unsigned long>(count));
    execute(cmd);
}
