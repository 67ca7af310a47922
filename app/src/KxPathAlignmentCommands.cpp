/*
 * Connects the path alignment to the document's command table. Three rows set a layout mode and
 * align at once, while two rows only switch the orientation flag, which the next alignment reads.
 * Both kinds share one KxPathAlignment per document, kept in the document's area state.
 */
#include <app/KxPathAlignmentCommands.h>

#include <app/KxDoc.h>
#include <app/KxPathAlignment.h>
#include <app/KxTarnelViewer.h>

#include <memory>

namespace {

const char* const kxPathAlignArea = "path alignment";

// Across the view, left to right; the front view's when there is no viewer.
SbVec3f kxPathAlignLayoutAxis(KxDoc& doc) {
    const KxTarnelViewer* viewer = doc.getViewer();
    if (viewer == nullptr) return SbVec3f(1, 0, 0);
    SbVec3f up, direction, origin;
    float fieldOfView = 0;
    int id = 0;
    viewer->getViewBasis(up, direction, origin, fieldOfView, id);
    // For a view direction of (0, 0, -1) and up (0, 1, 0) the product is (1, 0, 0), the same axis
    // as the fallback above. Swapping the operands would reverse the order of the assets.
    return direction.cross(up);
}

KxDocCommandRow kxPathAlignModeRow(int id, KxPathLayoutMode mode) {
    return KxDocCommandTable::command(
        id,
        [mode](KxDoc& doc, int) {
            KxPathAlignment& align = kxPathAlignmentOf(doc);
            align.mode = mode;
            align.alignSelection(kxPathAlignLayoutAxis(doc));
        },
        kxPathAlignArea, &KxDocCommandTable::alwaysEnabled);
}

KxDocCommandRow kxPathAlignOrientRow(int id, bool orient) {
    return KxDocCommandTable::command(
        id, [orient](KxDoc& doc, int) { kxPathAlignmentOf(doc).orientToPath = orient; },
        kxPathAlignArea,
        [orient](KxDoc& doc, plat::ui::CommandState& state) {
            state.enable(true);
            // Each of the two rows compares the shared flag with its own value, so exactly one of
            // them shows a check.
            state.check(kxPathAlignmentOf(doc).orientToPath == orient ? 1 : 0);
        });
}

}  // namespace

// Creates the alignment on first use and returns the same object afterwards. The slot is untyped,
// so nothing but a KxPathAlignment may be stored under this area name, or the cast would be
// invalid.
KxPathAlignment& kxPathAlignmentOf(KxDoc& doc) {
    std::shared_ptr<void>& slot = doc.areaState(kxPathAlignArea);
    if (!slot) slot = std::make_shared<KxPathAlignment>(doc.getMetaMgr());
    return *static_cast<KxPathAlignment*>(slot.get());
}

KxDocCommandRows kxPathAlignmentRows() {
    return {
        kxPathAlignOrientRow(40001, false),
        kxPathAlignModeRow(40003, KxPathLayoutMode::keepSpacing),
        kxPathAlignModeRow(40004, KxPathLayoutMode::distribute),
        kxPathAlignModeRow(40005, KxPathLayoutMode::pack),
        kxPathAlignOrientRow(40007, true),
    };
}

void kxRegisterPathAlignmentRows() {
    KxDocCommandTable::addArea(kxPathAlignArea, &kxPathAlignmentRows);
}
