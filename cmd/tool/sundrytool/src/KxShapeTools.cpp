/*
 * Creates the assets of eight tools: six sized shapes, the light and the target. Each goes through
 * kxShapeCreate, which runs one unchained command and gives null for any result but Executed. The
 * sized shapes keep an asset they already have. The light and the target run a new creation on
 * each call and chain a selection command to it.
 */
#include <framework/KxMetaMgr.h>
#include <light/KxLightAsset.h>
#include <managers/KxCmdMgr.h>
#include <placard/KxPlacardCreateCommands.h>
#include <selection/KxSetSelectionCmd.h>
#include <shape/KxShapeAsset.h>
#include <sundrytool/KxShapeTools.h>
#include <target/KxTargetAsset.h>

#include "KxCreateToolSource.h"

// The two flags are hasDepth and fixedSize. Flat shapes set neither, solids set the first, and the
// light and the target set both.
KX_CREATE_TOOL_SOURCE(KxRectangleTool, false, false);
KX_CREATE_TOOL_SOURCE(KxEllipseTool, false, false);
KX_CREATE_TOOL_SOURCE(KxBoxTool, true, false);
KX_CREATE_TOOL_SOURCE(KxConeTool, true, false);
KX_CREATE_TOOL_SOURCE(KxSphereTool, true, false);
KX_CREATE_TOOL_SOURCE(KxCylinderTool, true, false);
KX_CREATE_TOOL_SOURCE(KxLightTool, true, true);
KX_CREATE_TOOL_SOURCE(KxTargetTool, true, true);

namespace {

// The gesture's first command: the asset it made, or null.
template <class Command>
KxAsset* kxShapeCreate(KxMetaMgr* meta, const char* name) {
    auto* create = new Command(QbString(name), meta);
    create->setChained(false);
    if (KxCmdMgr::executeFor(meta, create) != QbCmd::Executed) return nullptr;
    return create->getAsset();
}

// The light and the target are selected as soon as they exist.
KxAsset* kxShapeSelected(KxMetaMgr* meta, KxAsset* made) {
    // Without an asset no selection command runs, so the current selection is left alone.
    if (made == nullptr) return nullptr;
    auto* select = new KxSetSelectionCmd(QbString("SetSelection"), meta);
    select->setSelection(made);
    select->setChained(true);
    // The result is ignored: the asset exists whether or not it could be selected, and the tool
    // still needs it.
    KxCmdMgr::executeFor(meta, select);
    return made;
}

}  // namespace

void KxRectangleTool::doCreateAsset() {
    if (asset == nullptr)
        asset = kxShapeCreate<KxCreateRectAssetCommand>(metaMgr, "CreateRectAsset");
}

void KxEllipseTool::doCreateAsset() {
    if (asset == nullptr)
        asset = kxShapeCreate<KxCreateOvalAssetCommand>(metaMgr, "CreateOvalAsset");
}

void KxBoxTool::doCreateAsset() {
    if (asset == nullptr) asset = kxShapeCreate<KxCreateBoxAssetCommand>(metaMgr, "CreateBoxAsset");
}

void KxConeTool::doCreateAsset() {
    if (asset == nullptr)
        asset = kxShapeCreate<KxCreateConeAssetCommand>(metaMgr, "CreateConeAsset");
}

void KxSphereTool::doCreateAsset() {
    if (asset == nullptr)
        asset = kxShapeCreate<KxCreateSphereAssetCommand>(metaMgr, "CreateSphereAsset");
}

void KxCylinderTool::doCreateAsset() {
    if (asset == nullptr)
        asset = kxShapeCreate<KxCreateCylinderAssetCommand>(metaMgr, "CreateCylinderAsset");
}

void KxLightTool::doCreateAsset() {
    // A failed creation stores null here, replacing whatever asset held before.
    asset = kxShapeSelected(metaMgr, kxShapeCreate<KxCreateLightAssetCommand>(metaMgr, ""));
}

void KxTargetTool::doCreateAsset() {
    asset = kxShapeSelected(metaMgr, kxShapeCreate<KxCreateTargetAssetCommand>(metaMgr, ""));
}
