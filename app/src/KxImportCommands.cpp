/*
 * Imports image, background, scene and sound files as assets by running a series of commands on
 * the document. The menu rows lead to onImport, which asks for a file and passes it to importFile;
 * sounds branch off there, because they also need a cue effect. The objects that differ by kind
 * come from a shared table of maker functions, and an empty entry makes the matching import
 * unavailable. The creating command runs first and unchained, and the commands built here after it
 * are marked as chained.
 */
#include <app/KxImportCommands.h>

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxEffectCreation.h>
#include <assetcommand/KxCreateAssetCommand.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <file/KxImportFileDialog.h>
#include <file/KxSetCopyLinkCmd.h>
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxToolMgr.h>
#include <platformui/Services.h>
#include <selection/KxSetSelectionCmd.h>

#include <filesystem>
#include <memory>

namespace {
constexpr const char* kImportImageFolder = "Import Image Directory";
constexpr const char* kImportSoundFolder = "Import Sound Directory";

std::string importText(const char* module, unsigned id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString(module), id, text)) return "";
    const QbCharString bytes(text);
    return static_cast<const char*>(bytes);
}

KxAppDefaultMgr* importDefaults(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxAppDefaultMgr*>(meta->getAppDefaultMgr()) : nullptr;
}
}  // namespace

// One table serves the whole program. The menu rows fetch it at each call, so makers filled in
// after the rows were built still take effect.
KxImportCommandSlots& kxImportCommandSlots() {
    static KxImportCommandSlots shared;
    return shared;
}

KxImportCommands::KxImportCommands(KxMetaMgr* metaMgr, const KxImportCommandSlots& importSlots)
    : meta(metaMgr), slots(importSlots) {}

// kImage leaves the switch to reach the final return, which also gives a value outside the enum a
// valid reference.
const KxImportCommandSlots::Maker& KxImportCommands::maker(Kind kind) const {
    switch (kind) {
        case kBackgroundImage: return slots.makeBGImageAsset;
        case kScene: return slots.makeRawSceneAsset;
        case kSound: return slots.makeSoundAsset;
        case kImage: break;
    }
    return slots.makeImageAsset;
}

// A sound needs two makers, one for the asset and one for its cue. Testing both here stops
// importSound from creating an asset that could not get a cue.
bool KxImportCommands::canImport(Kind kind) const {
    return meta != nullptr && static_cast<bool>(maker(kind)) &&
           (kind != kSound || static_cast<bool>(slots.makeSoundCue));
}

// Creates the asset, then records the file it came from and whether it is copied or linked. A null
// create is accepted and reported as failure, so callers can pass a maker's result straight in.
// The asset is read from the command after execution, because it does not exist before.
KxAsset* KxImportCommands::createWithFile(KxCreateAssetCommand* create, const std::string& path,
                                          bool copy) {
    if (create == nullptr || KxCmdMgr::executeFor(meta, create) != QbCmd::Executed) return nullptr;
    KxAsset* asset = create->getAsset();
    auto* copyLink = new KxSetCopyLinkCmd(QbString("SetCopyLink"), meta);
    copyLink->setFile(QbString(path.c_str()));
    copyLink->setCopy(copy);
    copyLink->setChained(true);
    if (KxCmdMgr::executeFor(meta, copyLink) != QbCmd::Executed) return nullptr;
    return asset;
}

// The switch to the Selection tool happens even if the selection command fails; the return value
// reports the selection alone.
bool KxImportCommands::selectImported(KxAsset* asset) {
    auto* select = new KxSetSelectionCmd(QbString("SetSelection"), meta);
    select->setSelection(asset);
    select->setChained(true);
    const bool selected = KxCmdMgr::executeFor(meta, select) == QbCmd::Executed;
    if (KxToolMgr::getCurrentToolName() != QbString("Selection") && slots.setTool)
        slots.setTool(meta, "Selection");
    return selected;
}

// The order matters: the cue can be attached only once both it and the asset exist, and it is
// wired after it is attached. Any failed step ends the import with null, including the final
// selection.
KxAsset* KxImportCommands::importSound(const std::string& path, bool copy) {
    if (!canImport(kSound)) return nullptr;
    KxAsset* asset = createWithFile(slots.makeSoundAsset(meta, path), path, copy);
    if (asset == nullptr) return nullptr;
    KxCreateEffectCommand* cue = slots.makeSoundCue(meta);
    if (cue == nullptr) return nullptr;
    cue->setChained(true);
    if (KxCmdMgr::executeFor(meta, cue) != QbCmd::Executed || cue->getEffect() == nullptr)
        return nullptr;
    KxEffect* effect = cue->getEffect();
    KxEffectCreation effects(meta, true);
    if (!effects.attachEffectToAsset(effect, asset)) return nullptr;
    effects.wireEffectTrigger(effect, nullptr);
    return selectImported(asset) ? asset : nullptr;
}

KxAsset* KxImportCommands::importFile(Kind kind, const std::string& path, bool copy) {
    if (kind == kSound) return importSound(path, copy);
    if (!canImport(kind)) return nullptr;
    KxAsset* asset = createWithFile(maker(kind)(meta, path), path, copy);
    if (asset == nullptr) return nullptr;
    // The result is ignored here, so an image or scene still counts as imported when it could not
    // be selected, unlike a sound.
    selectImported(asset);
    int width = 0, height = 0;
    // Textures whose sides are not powers of two are scaled by browsers.
    if (kind == kImage && asset != nullptr && slots.imageSize &&
        slots.imageSize(asset, width, height) && (!isPowerOfTwo(width) || !isPowerOfTwo(height)))
        KxErrorMgr::postErrorMessage(QbString("tarnel"), 61471, nullptr, 0);
    return asset;
}

// Returns true only when an asset was imported; cancelling the dialog gives false just as a
// failure does.
bool KxImportCommands::onImport(Kind kind) {
    if (!canImport(kind)) return false;
    const bool image = kind == kImage || kind == kBackgroundImage;
    const bool sound = kind == kSound;
    const std::string filter = importText("assetkit", image ? 46 : sound ? 49 : 76);
    // A background image uses the same filter string as a plain image, but its default extension
    // is string 45 of the other module.
    const std::string extension =
        importText(kind == kBackgroundImage ? "tarnel" : "assetkit", image   ? 45
                                                                     : sound ? 48
                                                                             : 75);
    // Images share one remembered folder, sounds have their own.
    const char* folderKey = image ? kImportImageFolder : sound ? kImportSoundFolder : nullptr;
    const std::string title = importText("tarnel", 61456);
    KxImportFileDialog dialog(meta, true, extension.c_str(), nullptr, title.c_str(),
                              ofn::FileMustExist | ofn::HideReadOnly, filter.c_str());
    KxAppDefaultMgr* defaults = importDefaults(meta);
    if (folderKey != nullptr) {
        std::string folder;
        // A missing or empty remembered folder falls back to the application's media directory.
        // Scenes have no key and skip this block, so no initial folder is set for them.
        if (defaults != nullptr && defaults->isMember(QbString(folderKey)))
            folder =
                static_cast<const char*>(QbCharString(defaults->getValue(QbString(folderKey))));
        if (folder.empty() && KxApp::getApp() != nullptr) folder = KxApp::getApp()->getMediaDir();
        dialog.setInitialFolder(folder);
    }
    if (dialog.DoModal() != plat::ui::IDOK) return false;
    const std::string path = dialog.getPathName();
    // The folder is remembered as soon as the dialog is accepted, so it is kept even if the import
    // then fails.
    if (folderKey != nullptr && defaults != nullptr)
        defaults->setValue(QbString(folderKey),
                           QbString(std::filesystem::path(path).parent_path().string().c_str()));
    // Held by pointer so that it can be created for some kinds only and still last until
    // importFile has returned.
    std::unique_ptr<plat::ui::WaitCursor> wait;
    if (kind != kBackgroundImage) wait = std::make_unique<plat::ui::WaitCursor>();
    return importFile(kind, path, dialog.getCopy()) != nullptr;
}

KxDocCommandRows kxImportRows() {
    using K = KxImportCommands;
    KxDocCommandRows rows;
    for (auto [id, kind] : {std::pair{15086, K::kImage}, std::pair{15085, K::kBackgroundImage},
                            std::pair{15088, K::kScene}, std::pair{15087, K::kSound}}) {
        // The handlers capture only the kind and build a KxImportCommands for the document they
        // are given, so the rows are not tied to one document.
        KxDocCommandRow row = KxDocCommandTable::command(
            id,
            [kind](KxDoc& doc, int) { K(doc.getMetaMgr(), kxImportCommandSlots()).onImport(kind); },
            "import");
        row.available = [kind](KxDoc& doc) {
            return K(doc.getMetaMgr(), kxImportCommandSlots()).canImport(kind);
        };
        rows.push_back(std::move(row));
    }
    return rows;
}
