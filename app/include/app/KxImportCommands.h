#pragma once
// Import of media files as new assets: an image as a flat image asset or as
// the background, and a VRML97 scene file as a raw scene asset. The user
// picks the file and whether it is copied into the site or linked; the
// asset's create command (its plug-in's), the copy-or-link choice and the
// selection of the new asset are one undo step.

#include <functional>
#include <string>

class KxAsset;
class KxCreateAssetCommand;
class KxCreateEffectCommand;
class KxMetaMgr;

// The create commands of the asset plug-ins, filled when they load; a slot
// left empty leaves its import disabled.
struct KxImportCommandSlots {
    using Maker = std::function<KxCreateAssetCommand*(KxMetaMgr*, const std::string& path)>;
    Maker makeImageAsset;
    Maker makeBGImageAsset;
    Maker makeRawSceneAsset;
    // The sound asset, and the sound-cue effect that plays it on page load.
    Maker makeSoundAsset;
    std::function<KxCreateEffectCommand*(KxMetaMgr*)> makeSoundCue;
    // The pixel size of an image asset; false when it is not known.
    std::function<bool(KxAsset*, int& width, int& height)> imageSize;
    // Makes the named tool current in the document.
    std::function<void(KxMetaMgr*, const std::string& tool)> setTool;
};

KxImportCommandSlots& kxImportCommandSlots();

class KxImportCommands {
public:
    enum Kind { kImage, kBackgroundImage, kScene, kSound };

    KxImportCommands(KxMetaMgr* meta, const KxImportCommandSlots& slots);

    bool canImport(Kind kind) const;
    // Asks for the file and imports it; false when cancelled or refused.
    // Image folders are remembered for the next import of an image.
    bool onImport(Kind kind);
    // The asset made, or null when a step failed.
    KxAsset* importFile(Kind kind, const std::string& path, bool copy);
    // The sound asset, with its cue wired to the page's load, selected.
    KxAsset* importSound(const std::string& path, bool copy);

    static bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

private:
    const KxImportCommandSlots::Maker& maker(Kind kind) const;
    // The new asset (when `create` ran) with its copy-or-link choice.
    KxAsset* createWithFile(KxCreateAssetCommand* create, const std::string& path, bool copy);
    bool selectImported(KxAsset* asset);

    KxMetaMgr* meta;
    const KxImportCommandSlots& slots;
};
