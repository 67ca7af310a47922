#include <basics/QbCompletionTask.h>
#include <file/KxImportFileDialog.h>
#include <file/KxSetCopyLinkCmd.h>
#include <framework/KxApp.h>
#include <framework/KxDownloadMeterServices.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <placard/KxPlacardAsset.h>
#include <placard/KxPlacardFilePage.h>
#include <platformui/Controls.h>
#include <platformui/Types.h>
#include <scenecore/SbString.h>
#include <selection/KxAssetSetUrlCmd.h>

#include <cstdio>
#include <filesystem>
#include <new>

namespace plui = plat::ui;

namespace {
std::string filePageText(const char* module, unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString(module), id, text)) return "";
    return static_cast<const char*>(QbCharString(text));
}

KxFileMgr* filePageFileMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
}

// The text after the size: how often the document uses the file.
std::string usesText(const KxFile& file) {
    const unsigned long uses = file.getUses();
    if (uses == 0) return filePageText("file", 65010);
    if (uses == 1) return filePageText("file", 65011);
    return KxErrorMgr::formatMessage(filePageText("file", 65012), std::to_string(uses).c_str());
}

// The colour type of an image of `components` channels; empty for none.
std::string colourTypeText(unsigned long components) {
    if (components < 1 || components > 4) return "";
    return filePageText("placard", 15 + static_cast<unsigned int>(components));
}
}  // namespace

KxPlacardFilePage::KxPlacardFilePage(const QbString& module, unsigned int templateId,
                                     FileControls ids)
    : KxCPropertyPage(module, templateId, 0), controls(ids) {}

void KxPlacardFilePage::setAsset(KxAsset* asset) {
    loadFileControls(asset);
    if (hasWindow()) updateData(false);
}

void KxPlacardFilePage::loadFileControls(KxAsset* asset) {
    placard = dynamic_cast<KxPlacardAsset*>(asset);
    imageName.clear();
    sizeLabel.clear();
    copyCheck = 0;
    copyEnabled = 0;
    if (placard != nullptr) {
        SbString url;
        placard->getPropertyTable().get1Value(QbString("url"), 0, url);
        const std::string urlText = url.getString();
        imageName = urlText;
        KxFileMgr::convertUrlToDos(urlText, imageName);
        describeFile();
    }
}

void KxPlacardFilePage::describeFile() {
    KxFileMgr* files = filePageFileMgr(getMetaMgr());
    const KxFile* file = files != nullptr && !imageName.empty() ? files->get(imageName) : nullptr;
    std::string uses, estimate;
    if (file != nullptr) {
        copyCheck = file->isCopy() ? 1 : 0;
        // The box is usable only when the file could go the other way.
        copyEnabled = (file->isCopy() && file->canLink()) || (file->isLink() && file->canCopy());
        uses = usesText(*file);
        if (KxDownloadMeterServices* meter = files->getDownloadMeter())
            estimate = meter->estimateFile(file->getFile());
    }
    const std::string colour = colourTypeText(placard->getNumTextureComponents());
    char size[64];
    std::snprintf(size, sizeof size, "%lu x %lu, ", placard->getTexWidth(),
                  placard->getTexHeight());
    sizeLabel = size + colour + ", " + estimate + uses;
}

void KxPlacardFilePage::exchange(plui::Exchange& dx) {
    KxCPropertyPage::exchange(dx);
    dx.prepare(controls.browse);
    dx.text(controls.name, imageName);
    dx.text(controls.size, sizeLabel);
    dx.check(controls.copy, copyCheck);
    control<plui::CheckBox>(controls.copy).enable(copyEnabled != 0);
}

bool KxPlacardFilePage::onCommand(plui::ControlId id, int code) {
    if (id == controls.browse && code == plui::code::Clicked) {
        OnBrowse();
        return true;
    }
    if (id == controls.name && code == plui::code::EditKillFocus) {
        OnChangeImageName();
        return true;
    }
    if (id == controls.copy && code == plui::code::Clicked) {
        OnCopyCheck();
        return true;
    }
    return KxCPropertyPage::onCommand(id, code);
}

QbCmd::Result KxPlacardFilePage::execute(KxCmd* cmd) {
    if (cmd == nullptr) return QbCmd::Failed;
    return KxCmdMgr::executeFor(getMetaMgr(), cmd);
}

std::string KxPlacardFilePage::importFolder() const {
    KxMetaMgr* meta = getMetaMgr();
    auto* defaults =
        meta != nullptr ? dynamic_cast<KxAppDefaultMgr*>(meta->getAppDefaultMgr()) : nullptr;
    std::string folder;
    if (defaults != nullptr && defaults->isMember(QbString(kImportFolderKey)))
        folder =
            static_cast<const char*>(QbCharString(defaults->getValue(QbString(kImportFolderKey))));
    if (folder.empty() && KxApp::getApp() != nullptr) folder = KxApp::getApp()->getMediaDir();
    return folder;
}

void KxPlacardFilePage::OnBrowse() {
    if (placard == nullptr) return;
    const std::string filter = filePageText("assetkit", 46);
    const std::string extension = filePageText("assetkit", 45);
    KxImportFileDialog dialog(getMetaMgr(), true, extension.c_str(), nullptr, nullptr,
                              ofn::FileMustExist | ofn::HideReadOnly, filter.c_str());
    // The chooser starts in the folder; the process's own directory stays.
    dialog.setInitialFolder(importFolder());
    if (dialog.DoModal() != plui::IDOK) return;
    const std::string path = dialog.getPathName();
    const bool copy = dialog.getCopy();
    KxMetaMgr* meta = getMetaMgr();
    if (auto* defaults =
            meta != nullptr ? dynamic_cast<KxAppDefaultMgr*>(meta->getAppDefaultMgr()) : nullptr)
        defaults->setValue(QbString(kImportFolderKey),
                           QbString(std::filesystem::path(path).parent_path().string().c_str()));
    if (path == imageName && copy == (copyCheck != 0)) return;
    imageName = path;
    updateData(false);
    if (setImageUrl(path) != QbCmd::Executed) return;
    copyCheck = copy ? 1 : 0;
    updateData(false);
    setCopyLink(copy, true);
}

void KxPlacardFilePage::OnChangeImageName() {
    const std::string before = imageName;
    if (!updateData(true) || imageName == before || placard == nullptr) return;
    setImageUrl(imageName);
}

void KxPlacardFilePage::OnCopyCheck() {
    const int before = copyCheck;
    if (!updateData(true) || copyCheck == before) return;
    setCopyLink(copyCheck != 0, false);
}

QbCmd::Result KxPlacardFilePage::setImageUrl(const std::string& url) {
    auto* cmd = new (std::nothrow) KxAssetSetUrlCmd(QbString("SetImageUrl"), getMetaMgr());
    if (cmd == nullptr) return QbCmd::Failed;
    cmd->setAssetId(placard->getId());
    cmd->setUrl(QbString(url.c_str()));
    return execute(cmd);
}

void KxPlacardFilePage::setCopyLink(bool copy, bool chained) {
    auto* cmd = new (std::nothrow) KxSetCopyLinkCmd(QbString("SetCopyLink"), getMetaMgr());
    if (cmd == nullptr) return;
    cmd->setFile(QbString(imageName.c_str()));
    cmd->setCopy(copy);
    cmd->setChained(chained);
    execute(cmd);
}
