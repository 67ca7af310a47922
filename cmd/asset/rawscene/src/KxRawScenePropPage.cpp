/*
 * Shows one raw scene's file, copy-or-link state and status text in a property page, and turns
 * edits into undoable commands. setAsset reads the scene into fields; exchange moves those fields
 * to and from the controls and decides which of them are enabled. The handlers reached from
 * onCommand build commands, mostly through setUrl and setCopyLink, and pass them to execute, which
 * settles who frees them. The scene is not written here directly, so changes go through the
 * command manager.
 */
#include <rawscene/KxRawSceneAsset.h>
#include <rawscene/KxRawScenePropPage.h>
#include <rawscene/KxRawSceneResetSizeCmd.h>

#include <assetkit/KxAssetFrame.h>
#include <basics/QbCompletionTask.h>
#include <file/KxImportFileDialog.h>
#include <file/KxSetCopyLinkCmd.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <platformui/Controls.h>
#include <scenecore/SbString.h>
#include <selection/KxAssetSetUrlCmd.h>
#include <uikit/QbMfcDDX.h>

#include <new>

namespace plui = plat::ui;

namespace {
constexpr unsigned int kRawSceneImportExtension = 75;
constexpr unsigned int kRawSceneImportFilter = 76;
// Scales closer than this (squared) count as the scene's own size.
constexpr float kRawSceneSizeTolerance = 0.001f;

// The QbCharString temporary lives until the end of the return statement, long enough for the
// std::string to copy its characters.
std::string rawScenePageText(const QbString& text) {
    return static_cast<const char*>(QbCharString(text));
}
}  // namespace

KxRawScenePropPage::KxRawScenePropPage(QbString module) : KxCPropertyPage(module, templateId, 0) {}

bool KxRawScenePropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    // A scene given before the window existed has only reached the fields. Running setAsset again
    // reads it afresh and pushes the fields into the controls.
    setAsset(scene);
    return true;
}

// Accepts null or an asset of another type: the cast then gives null and the page falls back to an
// empty path, no status text and a disabled copy box.
void KxRawScenePropPage::setAsset(KxAsset* asset) {
    scene = dynamic_cast<KxRawSceneAsset*>(asset);
    std::string path;
    copyFlag = 0;
    copyEnabled = false;
    statusText.clear();
    if (scene != nullptr) {
        SbString url;
        scene->getPropertyTable().get1Value(QbString("url"), 0, url);
        // When the conversion fails, the stored URL itself becomes the path, replacing whatever
        // the call left there.
        if (!KxFileMgr::convertUrlToDos(url.getString(), path)) path = url.getString();
        KxMetaMgr* meta = getMetaMgr();
        auto* files = meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
        const KxFile* file = files != nullptr && !path.empty() ? files->get(path) : nullptr;
        if (file != nullptr) {
            copyFlag = file->isCopy() ? 1 : 0;
            // The box is enabled only if the file can switch to its other state: a copy must be
            // linkable, a link must be copyable.
            copyEnabled =
                (file->isCopy() && file->canLink()) || (file->isLink() && file->canCopy());
            KxDownloadMeterServices* meter = files->getDownloadMeter();
            const std::string description =
                meter != nullptr ? meter->describeFile(file->getFile()) : std::string();
            statusText = KxImportFileDialog::informationLine(
                             true, true, static_cast<long>(file->getUses()), description) +
                         "\n";
        }
    }
    fileEdit.setValue(path);
    if (hasWindow()) updateData(false);
}

void KxRawScenePropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.prepare(kBrowseButton);
    dx.prepare(kResetSizeButton);
    DDX_QbMfcEdit(dx, kFileEdit, fileEdit);
    dx.check(kCopyCheck, copyFlag);
    dx.text(kStatusText, statusText);
    control<plui::CheckBox>(kCopyCheck).enable(copyEnabled);
    // For a scene drawn at (1, 0.25, 0.5) with original size (4, 1, 2) the squared distance is 9 +
    // 0.5625 + 2.25 = 11.8125, far over 0.001, so the button is on. Once the sizes match it goes
    // off.
    const bool resizable =
        scene != nullptr &&
        !scene->computeSize().equals(scene->getOriginalSize(), kRawSceneSizeTolerance);
    control<plui::PushButton>(kResetSizeButton).enable(resizable);
}

bool KxRawScenePropPage::onCommand(plui::ControlId id, int code) {
    if (id == kBrowseButton && code == plui::code::Clicked) {
        OnBrowse();
        return true;
    }
    if (id == kFileEdit && code == QBMFC_APPLY) {
        OnChangeRawSceneFile();
        return true;
    }
    if (id == kCopyCheck && code == plui::code::Clicked) {
        OnCopyCheck();
        return true;
    }
    if (id == kResetSizeButton && code == plui::code::Clicked) {
        OnResetToOriginalSize();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

// Takes ownership of cmd. An absent command manager counts as Failed, and a failed command is
// deleted here, so callers must not touch the pointer afterwards.
int KxRawScenePropPage::execute(QbCmd* cmd) {
    if (cmd == nullptr) return QbCmd::Failed;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    const QbCmd::Result result =
        cmds != nullptr ? cmds->execute(cmd, QbCompletionTask::theNullTask) : QbCmd::Failed;
    if (result == QbCmd::Failed) delete cmd;
    return result;
}

int KxRawScenePropPage::setUrl(const std::string& path) {
    if (scene == nullptr) return QbCmd::Failed;
    auto* cmd = new (std::nothrow) KxAssetSetUrlCmd(QbString("SetRawSceneUrl"), getMetaMgr());
    if (cmd == nullptr) return QbCmd::Failed;
    cmd->setAssetId(scene->getId());
    cmd->setUrl(QbString(path.c_str()));
    return execute(cmd);
}

void KxRawScenePropPage::setCopyLink(const std::string& path, bool copy, bool chained) {
    auto* cmd = new (std::nothrow) KxSetCopyLinkCmd(QbString("SetCopyLink"), getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setFile(QbString(path.c_str()));
    cmd->setCopy(copy);
    cmd->setChained(chained);
    execute(cmd);
}

void KxRawScenePropPage::OnBrowse() {
    const std::string extension = rawScenePageText(
        KxAssetFrame::moduleString(QbString("assetkit"), kRawSceneImportExtension));
    const std::string filter =
        rawScenePageText(KxAssetFrame::moduleString(QbString("assetkit"), kRawSceneImportFilter));
    KxImportFileDialog dialog(getMetaMgr(), true, extension.c_str(), nullptr, nullptr,
                              ofn::HideReadOnly | ofn::FileMustExist, filter.c_str(), nullptr);
    if (dialog.DoModal() != plui::IDOK) return;
    const std::string chosen = dialog.getPathName();
    const bool copy = dialog.getCopy();
    if (chosen == fileEdit.getValue() && (copy ? 1 : 0) == copyFlag) return;
    fileEdit.setValue(chosen);
    // The copy command below is chained to this one, so it must not be sent when the URL change
    // did not execute: it would have no file change to join.
    if (setUrl(chosen) != QbCmd::Executed) return;
    copyFlag = copy ? 1 : 0;
    if (hasWindow()) updateData(false);
    // One undo step with the file change.
    setCopyLink(chosen, copy, true);
}

void KxRawScenePropPage::OnChangeRawSceneFile() { setUrl(fileEdit.getValue()); }

void KxRawScenePropPage::OnCopyCheck() {
    // updateData(true) overwrites copyFlag from the check box, so the old value has to be kept
    // first to tell a real change.
    const int before = copyFlag;
    if (!updateData(true) || copyFlag == before) return;
    setCopyLink(fileEdit.getValue(), copyFlag != 0, false);
}

void KxRawScenePropPage::OnResetToOriginalSize() {
    if (scene == nullptr) return;
    auto* cmd = new (std::nothrow) KxRawSceneResetSizeCmd(QbString(""), getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setAssetId(scene->getId());
    execute(cmd);
}
