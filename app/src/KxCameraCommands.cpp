/*
 * Builds the camera command rows: standard views, stepping through them, zoom levels and scroll
 * bars. The state lives in the viewer, chiefly its basis id and field of view; handlers change it
 * and updaters read it back to set the checks. One basis id tells both the view and its frame,
 * world or asset, so a command can change the view and stay in the frame. The document converts
 * between zoom levels and fields of view.
 */
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SbMatrix.h>

#include <cmath>

using plat::ui::CommandState;

namespace {

// The range spans 17 ids, which become zoom levels 0 to 16.
constexpr int kxCameraFirstLevel = 16170, kxCameraLastLevel = 16186, kxCameraFrontCommand = 16291;

// The six standard views: command, world basis id (the asset basis is 6
// more), and the up and viewing axes as an axis index and a sign.
struct KxCameraView {
    int command;
    int worldId;
    // An axis index is a row of the frame matrix, 0 to 2, and the sign flips it. Front has up
    // along plus row 1 and looks along minus row 2.
    int upAxis, upSign;
    int directionAxis, directionSign;
};
// The order must match kxCameraViews, and each value plus 2 must equal that view's worldId: kxBack
// is 5 and its id is 7. The cycle tables and the id arithmetic rely on both.
enum { kxFront, kxTop, kxRight, kxLeft, kxBottom, kxBack };
constexpr KxCameraView kxCameraViews[] = {
    {16291, 2, 1, 1, 2, -1}, {16108, 3, 2, -1, 1, -1}, {16107, 4, 1, 1, 0, -1},
    {16283, 5, 1, 1, 0, 1},  {16284, 6, 2, 1, 1, 1},   {16285, 7, 1, 1, 2, 1},
};
// Six views per frame keep the ids apart: 2 to 7 for the world, 8 to 13 for an asset.
constexpr int kxCameraAssetOffset = 6;

// Id 1 counts as a world basis although no view in the table uses it; 0, the value given without a
// viewer, does not.
bool kxCameraIsWorldBasis(int id) { return id >= 1 && id <= 7; }

// The asset the user works on: the first selected element when it is an
// asset, or an effect's manipulated asset; only a tangible one counts.
KxAsset* kxCameraManipulatedAsset(KxDoc& doc) {
    auto* selection = dynamic_cast<KxSelectionMgr*>(doc.getMetaMgr()->getSelectionMgr());
    if (selection == nullptr || selection->numSelectedElems() == 0) return nullptr;
    // Later elements are ignored. A null first element fails both casts and so ends as no asset.
    KxSelectableElement* first = selection->getSelectedElement(0);
    KxAsset* asset = dynamic_cast<KxAsset*>(first);
    if (asset == nullptr)
        if (auto* effect = dynamic_cast<KxEffect*>(first)) asset = effect->getManipAsset();
    return asset != nullptr && asset->isTangible() ? asset : nullptr;
}

// Sets the view along the axes of `frame`, one undoable view change.
void kxCameraSetView(KxTarnelViewer& viewer, const KxCameraView& view, const SbMatrix& frame,
                     float fieldOfView, int id) {
    // The first three rows are the frame's axes and row 3 is its origin. With the identity frame,
    // top gets up (0, 0, -1) and direction (0, -1, 0), straight down the second axis.
    auto axis = [&frame](int i, int sign) {
        return SbVec3f(frame[i][0], frame[i][1], frame[i][2]) * float(sign);
    };
    const SbVec3f origin(frame[3][0], frame[3][1], frame[3][2]);
    viewer.setViewBasis(axis(view.upAxis, view.upSign),
                        axis(view.directionAxis, view.directionSign), origin, fieldOfView, id);
}

void kxCameraWorldView(KxTarnelViewer& viewer, const KxCameraView& view, float fieldOfView) {
    kxCameraSetView(viewer, view, SbMatrix::identity(), fieldOfView, view.worldId);
}

bool kxCameraAssetView(KxDoc& doc, KxTarnelViewer& viewer, const KxCameraView& view,
                       float fieldOfView) {
    KxAsset* asset = kxCameraManipulatedAsset(doc);
    // Without a usable asset the viewer is left untouched. The callers here ignore the result, so
    // their command then does nothing.
    if (asset == nullptr) return false;
    kxCameraSetView(viewer, view, asset->getLclToWorldMatrix(0), fieldOfView,
                    view.worldId + kxCameraAssetOffset);
    return true;
}

// A standard view in the frame of the current basis, keeping the zoom.
void kxCameraStandardView(KxDoc& doc, const KxCameraView& view) {
    KxTarnelViewer* viewer = doc.getViewer();
    if (viewer == nullptr) return;
    // The current id picks the frame: the top view becomes id 3 from a world basis and 3 + 6 = 9
    // from an asset basis.
    if (kxCameraIsWorldBasis(viewer->getBasisId()))
        kxCameraWorldView(*viewer, view, viewer->getFieldOfView());
    else
        kxCameraAssetView(doc, *viewer, view, viewer->getFieldOfView());
}

void kxCameraZoomTo(KxDoc& doc, int level) {
    KxTarnelViewer* viewer = doc.getViewer();
    if (viewer == nullptr) return;
    viewer->recordViewStart(1);
    viewer->setFieldOfView(doc.getZoomFieldOfView(level));
    viewer->recordViewStart(0);
    viewer->endViewChange(false);
}

int kxCameraZoomIndex(KxDoc& doc) {
    KxTarnelViewer* viewer = doc.getViewer();
    // Without a viewer the index is 0, which turns off the step to a lower level; the step to a
    // higher one stays enabled, but kxCameraZoomTo returns early.
    return viewer != nullptr ? doc.getZoomIndex(viewer->getFieldOfView()) : 0;
}

int kxCameraBasisId(KxDoc& doc) {
    KxTarnelViewer* viewer = doc.getViewer();
    return viewer != nullptr ? viewer->getBasisId() : 0;
}

// The view after or before basis `id` in the cycle front, back, left,
// right, top, bottom; -1 for the front view of the current frame.
int kxCameraCycle(int id, bool forward) {
    // Both tables are indexed by the current view and must stay inverses of each other. The -1
    // entries close the cycle: bottom going forward and back going backward both lead to front.
    static constexpr int next[] = {kxBack, kxBottom, kxTop, kxRight, -1, kxLeft};
    static constexpr int previous[] = {kxBottom, kxRight, kxLeft, kxBack, kxTop, -1};
    if (id < 2 || id > 13) return -1;
    // Removes the frame from the id: 9 gives 7 % 6 = 1, which is top, the same as id 3.
    const int view = (id - 2) % kxCameraAssetOffset;
    return forward ? next[view] : previous[view];
}

void kxCameraStep(KxDoc& doc, bool forward) {
    const int to = kxCameraCycle(kxCameraBasisId(doc), forward);
    // Stepping stays in the current frame: forward from the asset bottom view, id 12, gives front
    // with id 8. An id outside 2 to 13 also starts at front.
    kxCameraStandardView(doc, kxCameraViews[to < 0 ? kxFront : to]);
}

}  // namespace

KxDocCommandRows kxCameraCommandRows() {
    using namespace KxDocCommandTable;
    KxDocCommandRows rows;
    rows.push_back(command(
        16106,
        [](KxDoc& doc, int) {
            // This row and the next one reset the zoom to level 8, the middle of 0 to 16, whereas
            // the standard views keep the current field of view.
            if (KxTarnelViewer* viewer = doc.getViewer())
                kxCameraWorldView(*viewer, kxCameraViews[kxFront], doc.getZoomFieldOfView(8));
        },
        "camera",
        [](KxDoc& doc, CommandState& s) {
            s.enable(true);
            s.check(kxCameraIsWorldBasis(kxCameraBasisId(doc)) ? 1 : 0);
        }));
    rows.push_back(command(
        16103,
        [](KxDoc& doc, int) {
            if (KxTarnelViewer* viewer = doc.getViewer())
                kxCameraAssetView(doc, *viewer, kxCameraViews[kxFront], doc.getZoomFieldOfView(8));
        },
        "camera",
        [](KxDoc& doc, CommandState& s) {
            s.enable(kxCameraManipulatedAsset(doc) != nullptr);
            // The check follows the viewer's basis, not the selection, so the entry can be checked
            // while it is disabled.
            s.check(kxCameraIsWorldBasis(kxCameraBasisId(doc)) ? 0 : 1);
        }));
    // The lambdas keep a reference to the table row after the loop ends. That holds because
    // kxCameraViews has static storage; looping over a local copy would leave them dangling.
    for (const KxCameraView& view : kxCameraViews)
        rows.push_back(command(
            view.command, [&view](KxDoc& doc, int) { kxCameraStandardView(doc, view); }, "camera",
            [&view](KxDoc& doc, CommandState& s) {
                const int id = kxCameraBasisId(doc);
                s.enable(true);
                // The view is checked in either frame: right matches ids 4 and 10.
                s.check(id == view.worldId || id == view.worldId + kxCameraAssetOffset ? 1 : 0);
            }));
    rows.push_back(command(
        16289, [](KxDoc& doc, int) { kxCameraStep(doc, true); }, "camera", &alwaysEnabled));
    rows.push_back(command(
        16290, [](KxDoc& doc, int) { kxCameraStep(doc, false); }, "camera", &alwaysEnabled));
    rows.push_back(command(
        16137,
        [](KxDoc& doc, int) {
            if (KxTarnelViewer* viewer = doc.getViewer()) viewer->reapplyViewBasis();
        },
        "camera", &alwaysEnabled));
    rows.push_back(command(
        16163,
        [](KxDoc& doc, int) {
            if (KxTarnelViewer* viewer = doc.getViewer())
                viewer->showScrollBars(!viewer->scrollBarsShown());
        },
        "camera",
        [](KxDoc& doc, CommandState& s) {
            const KxTarnelViewer* viewer = doc.getViewer();
            s.enable(true);
            s.check(viewer != nullptr && viewer->scrollBarsShown() ? 1 : 0);
        }));
    rows.push_back(range(
        kxCameraFirstLevel, kxCameraLastLevel,
        [](KxDoc& doc, int id) { kxCameraZoomTo(doc, id - kxCameraFirstLevel); }, "camera",
        [](KxDoc& doc, CommandState& s) {
            s.enable(true);
            KxTarnelViewer* viewer = doc.getViewer();
            if (viewer == nullptr) return;
            const float level = doc.getZoomFieldOfView(s.id() - kxCameraFirstLevel);
            // Fields of view are floats, so they are compared within a tolerance. One that lies
            // between two levels checks neither.
            s.check(std::fabs(viewer->getFieldOfView() - level) < 0.0001f ? 1 : 0);
        }));
    rows.push_back(command(
        16276,
        [](KxDoc& doc, int) {
            const int index = kxCameraZoomIndex(doc);
            if (index > 0) kxCameraZoomTo(doc, index - 1);
        },
        "camera", [](KxDoc& doc, CommandState& s) { s.enable(kxCameraZoomIndex(doc) > 0); }));
    rows.push_back(command(
        16277,
        [](KxDoc& doc, int) {
            const int index = kxCameraZoomIndex(doc);
            // 16 is the last level of the command range, so this limit and the one in the updater
            // must change along with that range.
            if (index < 16) kxCameraZoomTo(doc, index + 1);
        },
        "camera", [](KxDoc& doc, CommandState& s) { s.enable(kxCameraZoomIndex(doc) < 16); }));
    return rows;
}
