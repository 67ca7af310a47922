/*
 * Helper functions the manipulation tools share for status texts, running commands and finding
 * things in the document. They keep no state of their own and start from the meta manager passed
 * in, stepping from it to the manager, document or viewer needed. A null or missing link on the
 * way gives null, the identity matrix or no action, so tools can call them without testing first.
 */
#include "KxManipToolSupport.h"

#include <app/KxDoc.h>
#include <app/KxTarnelViewer.h>
#include <basics/QbString.h>
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxDocServices.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <handletool/KxHandleTool.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvSearchAction.h>
#include <selection/KxDeSubSelectCmd.h>
#include <stageframer/KxTriSkewerDragger.h>

#include <cmath>
#include <cstdio>

namespace KxManipTool {

std::string text(unsigned int id) {
    QbString loaded;
    KxResourceMgr::loadString(QbString("handletool"), id, loaded);
    return std::string(static_cast<const char*>(QbCharString(loaded)));
}

// The buffer holds 63 characters and the terminator; longer output is cut off, not overrun. The
// pattern must consume exactly one floating-point value.
std::string format(const char* pattern, float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, double(value));
    return buffer;
}

void showStatus(const std::string& shown) {
    if (KxApp* app = KxApp::getApp()) app->setStatusText(0, shown.c_str());
}

void clearStatus() { showStatus(std::string(16, ' ')); }

bool execute(KxMetaMgr* meta, KxCmd* cmd) {
    const QbCmd::Result result = KxCmdMgr::executeFor(meta, cmd);
    return result != QbCmd::Failed && result != QbCmd::Cancelled;
}

// Runs no command when nothing is sub-selected, so an ordinary press adds none.
void clearSubSelection(KxMetaMgr* meta) {
    auto* sub =
        meta != nullptr ? dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr()) : nullptr;
    if (sub == nullptr || sub->getSubSelectedElement() == nullptr) return;
    auto* cmd = new KxDeSubSelectCmd(QbString(), meta);
    const KxElementId id = sub->getSubSelectedElementId();
    cmd->setElement(&id);
    cmd->setVisible(false);
    execute(meta, cmd);
}

KxTarnelViewer* viewer(KxMetaMgr* meta) {
    auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
    return doc != nullptr ? doc->getViewer() : nullptr;
}

KxMotionMgr* motionMgr(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
}

// An effect without an asset to manipulate stays in element unchanged, and the final cast then
// decides, giving null if it is no asset.
KxAsset* selectedAsset(KxMetaMgr* meta) {
    auto* selection =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    if (selection == nullptr || selection->numSelectedElems() == 0) return nullptr;
    KxSelectableElement* element = selection->getSelectedElement(0);
    KxEffect* effect = nullptr;
    KxHandleTool::GetAssetFromEffect(element, effect);
    return dynamic_cast<KxAsset*>(element);
}

// Uses its own search and matrix actions, so it doesn't disturb the ones a tool has cached. The
// search must stay alive until the matrix is read, because it owns the path.
SbMatrix matrixDownTo(KxMetaMgr* meta, SoNode* node) {
    KxDocServices* doc = meta != nullptr ? meta->getDoc() : nullptr;
    SoNode* root = doc != nullptr ? doc->getRootGroup() : nullptr;
    if (root == nullptr || node == nullptr) return SbMatrix::identity();
    ZvSearchAction search;
    search.setNode(node);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    search.apply(root);
    SoPath* path = search.getPath();
    if (path == nullptr) return SbMatrix::identity();
    // A default viewport region will do, as no caller supplies one here.
    SoGetMatrixAction matrix{SbViewportRegion()};
    path->ref();
    matrix.apply(path);
    path->unrefNoDelete();
    return matrix.getMatrix();
}

// A null dragger, or one of another type, takes nothing, and the event stays with the tool.
bool triSkewerTakes(SoDragger* triSkewer, SoHandleEventAction* action) {
    auto* skewer = dynamic_cast<KxTriSkewerDragger*>(triSkewer);
    return skewer != nullptr && skewer->preProcessEvent(action) != 0;
}

}  // namespace KxManipTool
