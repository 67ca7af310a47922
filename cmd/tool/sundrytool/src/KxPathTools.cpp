/*
 * Builds the assets of the circle, spiral and helix tools by running commands through KxCmdMgr.
 * The circle is put together as a path: one command creates it, four append its points and a last
 * one closes it. The spiral and the helix each come from a single creation command. A tool that
 * already has its asset does nothing, and asset stays null when a command fails.
 */
#include <app/KxDoc.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <helix/KxHelixAsset.h>
#include <managers/KxCmdMgr.h>
#include <path/KxCreatePathAssetCommand.h>
#include <path/KxPathAsset.h>
#include <path/KxPathEditCmds.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxSetAssetCommand.h>
#include <spiral/KxSpiralAsset.h>
#include <sundrytool/KxPathTools.h>
#include <toolcommand/KxHideAtLoad.h>
#include <visibility/KxVisibilityEffects.h>

#include "KxCreateToolSource.h"

KX_CREATE_TOOL_SOURCE(KxCircleTool, false, false);
KX_CREATE_TOOL_SOURCE(KxSpiralTool, false, false);
KX_CREATE_TOOL_SOURCE(KxHelixTool, true, false);

namespace {

// Quarter-circle handle length for radius 0.5.
constexpr float kxCircleHandle = 0.27615f;

struct KxCirclePoint {
    SbVec3f at, left, right;
};

// Handles are positions, not offsets from the point. Each right handle leads to the next point:
// from (-0.5, 0) it lies at y = +0.27615, towards (0, 0.5). The last right handle leads back to
// the first point, so closing the path completes the circle.
const KxCirclePoint kxCirclePoints[4] = {
    {{-0.5f, 0, 0}, {-0.5f, -kxCircleHandle, 0}, {-0.5f, kxCircleHandle, 0}},
    {{0, 0.5f, 0}, {-kxCircleHandle, 0.5f, 0}, {kxCircleHandle, 0.5f, 0}},
    {{0.5f, 0, 0}, {0.5f, kxCircleHandle, 0}, {0.5f, -kxCircleHandle, 0}},
    {{0, -0.5f, 0}, {kxCircleHandle, -0.5f, 0}, {-kxCircleHandle, -0.5f, 0}},
};

bool kxPathRun(KxMetaMgr* meta, KxCmd* cmd, bool chained) {
    cmd->setChained(chained);
    const QbCmd::Result result = KxCmdMgr::executeFor(meta, cmd);
    return result != QbCmd::Failed && result != QbCmd::Cancelled;
}

template <class Command>
KxAsset* kxPathGenerated(KxMetaMgr* meta) {
    auto* create = new Command(QbString(), nullptr);
    if (!kxPathRun(meta, create, false)) return nullptr;
    // The command is read after it has run, so it has to outlive executeFor.
    KxAsset* made = create->getAsset();
    if (made != nullptr) kxHideAtLoad(meta, made);
    return made;
}

}  // namespace

void KxCircleTool::doCreateAsset() {
    if (asset != nullptr) return;
    auto* create = new KxCreatePathAssetCommand(QbString(), nullptr);
    if (!kxPathRun(metaMgr, create, false)) return;
    auto* path = dynamic_cast<KxPathAsset*>(create->getAsset());
    if (path == nullptr) return;
    for (const KxCirclePoint& p : kxCirclePoints) {
        auto* append = new KxPathAppendPointCmd(QbString(), nullptr);
        append->setPathId(path->getId());
        append->setPoint(p.at, p.left, p.right);
        if (!kxPathRun(metaMgr, append, true)) return;
    }
    auto* close = new KxPathClosePathCmd(QbString(), nullptr);
    close->setPathId(path->getId());
    if (!kxPathRun(metaMgr, close, true)) return;
    // Set only once the path is closed, so an early return above leaves the tool without an asset.
    asset = path;
    kxHideAtLoad(metaMgr, path);
}

void KxSpiralTool::doCreateAsset() {
    if (asset == nullptr) asset = kxPathGenerated<KxCreateSpiralAssetCommand>(metaMgr);
}

void KxHelixTool::doCreateAsset() {
    if (asset == nullptr) asset = kxPathGenerated<KxCreateHelixAssetCommand>(metaMgr);
}
