/*
 * Shows one sound's file, copy choice and statistics, and turns the user's edits into commands for
 * the command manager. setAsset gathers the state from the asset, the file manager and the
 * download meter into members, and exchange moves it between those members and the controls. The
 * handlers build a command from the members and give it to execute, which also settles who owns
 * it. The page may get its asset before it has a window, so the members are filled first and the
 * controls follow.
 */
#include <basics/QbCompletionTask.h>
#include <file/KxImportFileDialog.h>
#include <file/KxSetCopyLinkCmd.h>
#include <framework/KxApp.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Controls.h>
#include <scenecore/SoMFString.h>
#include <selection/KxAssetSetUrlCmd.h>
#include <sound/KxSoundAsset.h>
#include <sound/KxSoundPropPage.h>
#include <uikit/QbMfcDDX.h>

#include <cstdio>
#include <filesystem>
#include <new>

namespace plui = plat::ui;

namespace {
constexpr const char* kSoundImportFolder = "Import Sound Directory";
constexpr unsigned int kSoundDurationString = 9;

std::string soundPageText(const char* module, unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString(module), id, text)) return "";
    return std::string(static_cast<const char*>(QbCharString(text)));
}

// The module's text with "%1" replaced: the texts come from resource files,
// so none is ever used as a printf format.
std::string soundPageInsert(const char* module, unsigned int id, const std::string& value) {
    return KxErrorMgr::formatMessage(soundPageText(module, id), value.c_str());
}

std::string soundUrlPath(KxSoundAsset* sound) {
    SoField* field =
        sound != nullptr ? sound->getPropertyTable().getField(QbString("url")) : nullptr;
    // The field's type is tested before the static_cast, so a field of another type reads as no
    // file.
    auto* urls = field != nullptr && field->isOfType(SoMFString::getClassTypeId())
                     ? static_cast<SoMFString*>(field)
                     : nullptr;
    if (urls == nullptr || urls->getNum() < 1) return "";
    const std::string url = (*urls)[0].getString();
    std::string path;
    // A URL that has no local path is shown as it stands.
    return KxFileMgr::convertUrlToDos(url, path) ? path : url;
}
}  // namespace

KxSoundPropPage::KxSoundPropPage(QbString module) : KxCPropertyPage(module, templateId, 0) {}

bool KxSoundPropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    // The asset may have been set before the window existed; loading it again brings its values
    // into the new controls.
    setAsset(sound);
    return true;
}

void KxSoundPropPage::setAsset(KxAsset* asset) {
    sound = dynamic_cast<KxSoundAsset*>(asset);
    // Null or another kind of asset leaves sound null, and makeSetUrl then builds no command.
    if (sound == nullptr) return;
    const std::string path = soundUrlPath(sound);
    fileEdit.setValue(path);

    KxMetaMgr* meta = sound->getMetaMgr();
    auto* files = meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
    KxFile* file = files != nullptr && !path.empty() ? files->get(path) : nullptr;
    copyFlag = file != nullptr && file->isCopy() ? 1 : 0;
    // The box can be changed only if the opposite choice is possible: a copied file must be
    // linkable, a linked one copyable. Without a file record it stays disabled.
    copyEnabled = file != nullptr &&
                  ((file->isCopy() && file->canLink()) || (file->isLink() && file->canCopy()));

    char seconds[32];
    // A length of 12.5 shows as "12.50".
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(sound->getDuration()));
    information = soundPageInsert("sound", kSoundDurationString, seconds) + "\n";
    KxDownloadMeterServices* meter = files != nullptr ? files->getDownloadMeter() : nullptr;
    if (meter != nullptr && file != nullptr) information += meter->estimateFile(file->getFile());
    const unsigned long uses = file != nullptr ? file->getUses() : 0;
    // No use, one use and several uses have separate texts; only the last takes the number.
    if (uses == 0)
        information += soundPageText("file", 65010);
    else if (uses == 1)
        information += soundPageText("file", 65011);
    else
        information += soundPageInsert("file", 65012, std::to_string(uses));
    information += "\n";
    // Without a window there are no controls to fill; onInitDialog does it later.
    if (hasWindow()) updateData(false);
}

// Serves both directions: updateData(false) fills the controls from the members and
// updateData(true) reads them back.
void KxSoundPropPage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.prepare(kBrowseButton);
    DDX_QbMfcEdit(dx, kFileEdit, fileEdit);
    dx.check(kCopyCheck, copyFlag);
    dx.text(kInfoText, information);
    control<plui::CheckBox>(kCopyCheck).enable(copyEnabled);
}

bool KxSoundPropPage::onCommand(plui::ControlId id, int code) {
    if (id == kBrowseButton && code == plui::code::Clicked) {
        OnBrowse();
        return true;
    }
    if (id == kFileEdit && code == QBMFC_APPLY) {
        OnChangeSoundFile();
        return true;
    }
    if (id == kCopyCheck && code == plui::code::Clicked) {
        OnCopyCheck();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

QbCmd::Result KxSoundPropPage::execute(QbCmd* cmd) {
    if (cmd == nullptr) return QbCmd::Failed;
    KxMetaMgr* meta = getMetaMgr();
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    const QbCmd::Result result =
        cmds != nullptr ? cmds->execute(cmd, QbCompletionTask::theNullTask) : QbCmd::Failed;
    // A failed command stays ours and is deleted here, also when there is no command manager.
    // After any other result it is left to the manager, so callers must not touch it again.
    if (result == QbCmd::Failed) delete cmd;
    return result;
}

QbCmd* KxSoundPropPage::makeSetUrl(const std::string& path) {
    if (sound == nullptr) return nullptr;
    auto* cmd = new (std::nothrow) KxAssetSetUrlCmd(QbString("SetSoundUrl"), getMetaMgr());
    if (cmd == nullptr) return nullptr;
    cmd->setAssetId(sound->getId());
    cmd->setUrl(QbString(path.c_str()));
    return cmd;
}

QbCmd* KxSoundPropPage::makeCopyLink(const std::string& path, bool copy, bool chained) {
    auto* cmd = new (std::nothrow) KxSetCopyLinkCmd(QbString("SetCopyLink"), getMetaMgr());
    if (cmd == nullptr) return nullptr;
    cmd->setFile(QbString(path.c_str()));
    cmd->setCopy(copy);
    cmd->setChained(chained);
    return cmd;
}

void KxSoundPropPage::applyBrowsed(const std::string& path, bool copy) {
    // The flag is compared as 0 or 1, so picking the shown file with its present copy choice adds
    // no undo step.
    if (path == fileEdit.getValue() && (copy ? 1 : 0) == copyFlag) return;
    fileEdit.setValue(path);
    if (hasWindow()) updateData(false);
    // A file that is refused, for example because it is missing or has no length, stops here,
    // before the copy choice is touched.
    if (execute(makeSetUrl(fileEdit.getValue())) != QbCmd::Executed) return;
    copyFlag = copy ? 1 : 0;
    if (hasWindow()) updateData(false);
    // Chained to the URL command just executed, so one undo takes back both; a click on the check
    // box alone passes false instead.
    execute(makeCopyLink(path, copy, true));
}

void KxSoundPropPage::OnBrowse() {
    const std::string filter = soundPageText("assetkit", 49);
    const std::string extension = soundPageText("assetkit", 48);
    KxImportFileDialog dialog(getMetaMgr(), true, extension.c_str(), nullptr, nullptr,
                              ofn::FileMustExist | ofn::HideReadOnly, filter.c_str());
    KxMetaMgr* meta = getMetaMgr();
    auto* defaults =
        meta != nullptr ? dynamic_cast<KxAppDefaultMgr*>(meta->getAppDefaultMgr()) : nullptr;
    std::string folder;
    if (defaults != nullptr && defaults->isMember(QbString(kSoundImportFolder)))
        folder = static_cast<const char*>(
            QbCharString(defaults->getValue(QbString(kSoundImportFolder))));
    // The media folder serves as the start when no earlier import folder is stored or the stored
    // one is empty.
    if (folder.empty() && KxApp::getApp() != nullptr) folder = KxApp::getApp()->getMediaDir();
    // The dialog opens there; the process's current folder is left alone.
    dialog.setInitialFolder(folder);
    if (dialog.DoModal() != plui::IDOK) return;
    const std::string path = dialog.getPathName();
    // Stored only after the dialog was confirmed, and as the folder alone: "/sounds/theme.wav"
    // stores "/sounds".
    if (defaults != nullptr)
        defaults->setValue(QbString(kSoundImportFolder),
                           QbString(std::filesystem::path(path).parent_path().string().c_str()));
    applyBrowsed(path, dialog.getCopy());
}

void KxSoundPropPage::OnChangeSoundFile() { execute(makeSetUrl(fileEdit.getValue())); }

void KxSoundPropPage::OnCopyCheck() {
    const int before = copyFlag;
    // updateData overwrites copyFlag with the box's state, which is why the old value is saved
    // first. An unchanged box makes no command.
    if (!updateData(true) || copyFlag == before) return;
    execute(makeCopyLink(fileEdit.getValue(), copyFlag != 0, false));
}
