/*
 * Fills the shared import slots with functions that turn a file path into a create command for an
 * image, background image, raw scene or sound. Two more slots make a sound cue and report an image
 * asset's size in pixels. Code that uses these slots has to run after the install function;
 * calling that again just assigns the same functions.
 */
#include <app/KxAssetPlugins.h>
#include <app/KxImportCommands.h>

#include <basics/QbCmdRegistryHandle.h>
#include <effectcommand/KxCreateEffectCommand.h>

#include <placard/KxImageAsset.h>
#include <placard/KxPlacardCreateCommands.h>
#include <rawscene/KxRawSceneAsset.h>
#include <sound/KxSoundAsset.h>

#include <cmath>
#include <memory>

// The registration tasks of the libraries nothing else here names; taking
// their addresses keeps the libraries loaded, so their tasks register.
void FuncRegisterKxBackgroundAssetDll();
void FuncRegisterKxGroupAssetDll();
void FuncRegisterKxHelixAssetDll();
void FuncRegisterKxLetterAssetDll();
void FuncRegisterKxLightAssetDll();
void FuncRegisterKxPathAssetDll();
void FuncRegisterKxShapeAssetDll();
void FuncRegisterKxSpiralAssetDll();
void FuncRegisterKxTargetAssetDll();

namespace {

// Setter is deduced from the member pointer passed in, so a call spells out only the command
// class.
template <class Command, class Setter>
KxImportCommandSlots::Maker assetMaker(const char* name, Setter setFile) {
    // The name is captured as a bare pointer and must outlive the stored maker; the string
    // literals passed below do.
    return [name, setFile](KxMetaMgr* meta, const std::string& path) -> KxCreateAssetCommand* {
        auto* command = new Command(QbString(name), meta);
        (command->*setFile)(QbString(path.c_str()));
        // The command leaves as a raw pointer with its file already set, and nothing here deletes
        // it.
        return command;
    };
}

}  // namespace

void kxInstallAssetPlugins() {
    // The functions are referenced here, not called. A further library that no maker names needs
    // both a declaration above and an entry in this list.
    static void (*const loaded[])() = {
        &FuncRegisterKxBackgroundAssetDll, &FuncRegisterKxGroupAssetDll,
        &FuncRegisterKxHelixAssetDll,      &FuncRegisterKxLetterAssetDll,
        &FuncRegisterKxLightAssetDll,      &FuncRegisterKxPathAssetDll,
        &FuncRegisterKxShapeAssetDll,      &FuncRegisterKxSpiralAssetDll,
        &FuncRegisterKxTargetAssetDll,
    };
    (void)loaded;

    KxImportCommandSlots& slots = kxImportCommandSlots();
    slots.makeImageAsset = assetMaker<KxCreateImageAssetCommand>(
        "CreateImageAsset", &KxCreateImageAssetCommand::setImageUrl);
    slots.makeBGImageAsset = assetMaker<KxCreateBGImageAssetCommand>(
        "CreateBGImageAsset", &KxCreateBGImageAssetCommand::setImageUrl);
    slots.makeRawSceneAsset = assetMaker<KxCreateRawSceneAssetCommand>(
        "CreateRawSceneAsset", &KxCreateRawSceneAssetCommand::setRawSceneUrl);
    slots.makeSoundAsset = assetMaker<KxCreateSoundAssetCommand>(
        "CreateSoundAsset", &KxCreateSoundAssetCommand::setSoundUrl);
    // An imported sound plays through a sound cue, made by name from the
    // effect plug-in the program links.
    slots.makeSoundCue = [](KxMetaMgr*) -> KxCreateEffectCommand* {
        // The unique_ptr keeps ownership until the cast succeeds. A command of another type is
        // deleted on return and the caller gets null; otherwise release hands the command over.
        std::unique_ptr<QbCmd> made(QbCmdRegistryHandle().create(QbString("KxCreateSoundCueCmd")));
        auto* cue = dynamic_cast<KxCreateEffectCommand*>(made.get());
        if (cue != nullptr) made.release();
        return cue;
    };
    // A new image asset is one point per pixel of its image.
    slots.imageSize = [](KxAsset* asset, int& width, int& height) {
        const auto* image = dynamic_cast<KxImageAsset*>(asset);
        if (image == nullptr) return false;
        // Rounds to the nearest whole pixel: 99.6 gives 100 and 0.4 gives 0.
        width = static_cast<int>(std::lround(image->getWidth()));
        height = static_cast<int>(std::lround(image->getHeight()));
        // The outputs are already written when this fails: 0.4 by 50 stores 0 and 50 and returns
        // false, so callers must test the result.
        return width > 0 && height > 0;
    };
}
