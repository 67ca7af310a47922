/*
 * Lays the selected assets out along the first selected path, on request turning each one to the
 * path's heading. alignSelection picks the path, measures the other tangible assets as spans along
 * the layout axis, sorts them, gets their places from kxPathLayoutFractions and hands each to
 * place. All entries must be gathered before the first place call, because each Entry holds
 * matrices and extents taken before the moves. The moves run through KxCmdMgr, the first one named
 * for undo and the later ones chained.
 */
#include <app/KxPathAlignment.h>
#include <assetkit/KxAssetSetTransformCmd.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxSelectionMgr.h>
#include <path/KxPathAsset.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbRotation.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned int kxAlignKeepUndo = 61500, kxAlignEvenUndo = 61501, kxAlignPackUndo = 61502,
                       kxAlignNoFitMessage = 61503;

SbVec3f kxMapPoint(const SbMatrix& m, const SbVec3f& p) {
    SbVec3f out;
    m.multVecMatrix(p, out);
    return out;
}

SbVec3f kxMapDir(const SbMatrix& m, const SbVec3f& d) {
    SbVec3f out;
    m.multDirMatrix(d, out);
    return out;
}

// The axis-aligned box of `box` mapped by `m`.
SbBox3f kxMapBox(const SbMatrix& m, const SbBox3f& box) {
    // All eight corners are mapped, because a rotation can make any of them an extreme. Bits 0, 1
    // and 2 of i pick the max for x, y and z: i = 5 gives hi x, lo y, hi z. The result encloses
    // the mapped box but may be looser than the content.
    SbBox3f out;
    const SbVec3f& lo = box.getMin();
    const SbVec3f& hi = box.getMax();
    for (int i = 0; i < 8; ++i) {
        SbVec3f c((i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]);
        out.extendBy(kxMapPoint(m, c));
    }
    return out;
}

}  // namespace

KxPathAlignment::KxPathAlignment(KxMetaMgr* meta) : metaMgr(meta) {}

void KxPathAlignment::clear() {
    path = nullptr;
    entries.clear();
}

void KxPathAlignment::alignSelection(const SbVec3f& axis) {
    // Dropping the last run's path and entries before the checks keeps an early return from
    // leaving stale ones behind.
    clear();
    auto* selection =
        metaMgr != nullptr ? dynamic_cast<KxSelectionMgr*>(metaMgr->getSelectionMgr()) : nullptr;
    if (selection == nullptr) return;
    const int n = static_cast<int>(selection->numSelectedElems());
    if (n == 0) return;
    layoutAxis = axis;
    // Unit length turns the dot products with this axis into distances.
    layoutAxis.normalize();

    int pathIndex = -1;
    // The loop stops at the first path in selection order. A second path gets no special role and
    // is treated below like the other assets.
    for (int i = 0; i < n && path == nullptr; ++i) {
        path = dynamic_cast<KxPathAsset*>(selection->getSelectedElement(i));
        if (path != nullptr) pathIndex = i;
    }
    if (path == nullptr) return;
    pathMatrix = path->getLclToWorldMatrix(0);

    for (int i = 0; i < n; ++i) {
        if (i == pathIndex) continue;
        auto* asset = dynamic_cast<KxAsset*>(selection->getSelectedElement(i));
        if (asset != nullptr && asset->isTangible() && asset->getTransform() != nullptr)
            addEntry(asset);
    }
    // Stable: equal positions keep the selection order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.span.position < b.span.position;
    });

    std::vector<KxPathLayoutSpan> spans;
    for (const Entry& e : entries) spans.push_back(e.span);
    std::vector<float> fractions;
    // The fractions come back in the order of the sorted spans, so index i pairs them with
    // entries[i]. With no entries the call succeeds and the loop below places nothing.
    if (!kxPathLayoutFractions(mode, spans, path->getLength(), path->isClosed(), fractions)) {
        KxErrorMgr::postErrorMessage(QbString("tarnel"), kxAlignNoFitMessage, nullptr, 0);
        return;
    }
    const unsigned int undoId = mode == KxPathLayoutMode::keepSpacing  ? kxAlignKeepUndo
                                : mode == KxPathLayoutMode::distribute ? kxAlignEvenUndo
                                                                       : kxAlignPackUndo;
    for (size_t i = 0; i < entries.size(); ++i) place(fractions[i], entries[i], i == 0, undoId);
}

void KxPathAlignment::addEntry(KxAsset* asset) {
    ZvTransform* xf = asset->getTransform();
    Entry e;
    e.asset = asset;
    SbMatrix m = asset->getLclToWorldMatrix(0);
    e.worldToLocal = m.inverse();
    SbBox3f world = asset->getBoundingBox(0);
    // Max below min marks an empty box. A zero box takes its place, so the corner mapping works on
    // finite values.
    if (world.getMax()[0] < world.getMin()[0]) world = SbBox3f(0, 0, 0, 0, 0, 0);
    const SbBox3f local = kxMapBox(e.worldToLocal, world);
    // A center still at its default moves to the middle of the local box, and both matrices are
    // then read again to match the changed transform. A center that was already set is kept.
    if (xf->center.isDefault()) {
        e.centre = (local.getMin() + local.getMax()) / 2.0f;
        xf->recenter(e.centre);
        m = asset->getLclToWorldMatrix(0);
        e.worldToLocal = m.inverse();
    } else {
        e.centre = xf->center.getValue();
    }
    e.span.position = layoutAxis.dot(kxMapPoint(m, e.centre));

    if (orientToPath) {
        // Picks the local axis that points most nearly along the layout axis. For an asset turned
        // 90 degrees about z and a layout axis of (1, 0, 0), local -y maps to world x, so best
        // becomes 3.
        static const SbVec3f axes[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                        {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
        int best = 0;
        // Below any dot product of two unit vectors, so the first axis is taken. On a tie the
        // earlier axis stays.
        float bestDot = -2;
        for (int i = 0; i < 6; ++i) {
            SbVec3f d = kxMapDir(m, axes[i]);
            d.normalize();
            const float dot = d.dot(layoutAxis);
            if (dot > bestDot) {
                bestDot = dot;
                best = i;
            }
        }
        e.axis = axes[best];
        // Opposite directions sit side by side in axes, so halving the index gives the coordinate:
        // best = 3 gives k = 1, which is y.
        const int k = best / 2;
        SbVec3f a(0, 0, 0), b(0, 0, 0), c(0, 0, 0);
        a[k] = local.getMin()[k];
        b[k] = local.getMax()[k];
        c[k] = e.centre[k];
        // The three points differ only in coordinate k, and they are mapped before measuring so
        // that the asset's scale counts. With scale 2, min -1, centre 0 and max 3, the lengths are
        // 2 and 6.
        e.span.before = (kxMapPoint(m, c) - kxMapPoint(m, a)).length();
        e.span.after = (kxMapPoint(m, b) - kxMapPoint(m, c)).length();
    } else {
        const SbBox3f w = asset->getBoundingBox(0);
        // With axis (1, 0, 0), position 5 and a box from x = 2 to x = 9, before is 3 and after is
        // 4.
        e.span.before = std::fabs(e.span.position - layoutAxis.dot(w.getMin()));
        e.span.after = std::fabs(e.span.position - layoutAxis.dot(w.getMax()));
    }
    entries.push_back(e);
}

void KxPathAlignment::place(float t, const Entry& entry, bool first, unsigned int undoId) {
    auto* cmds = dynamic_cast<KxCmdMgr*>(metaMgr->getCmdMgr());
    ZvTransform* xf = entry.asset->getTransform();
    if (cmds == nullptr || xf == nullptr) return;
    SbRotation q = SbRotation::identity();
    const SbVec3f p = path->evaluate(t, &q, 0.0f);
    SbMatrix local;
    local.setTransform(xf->translation.getValue(), xf->rotation.getValue(), xf->scale.getValue(),
                       xf->scaleOrientation.getValue(), xf->center.getValue());
    const QbString tarnel("tarnel");
    const auto run = [cmds](KxCmd* cmd) {
        // A command that fails is deleted here; after any other result it is left alone.
        if (cmds->execute(cmd, QbCompletionTask::theNullTask) == QbCmd::Failed) delete cmd;
    };

    bool rotated = false;
    if (orientToPath) {
        SbVec3f a = kxMapDir(local, entry.axis);
        a.normalize();
        SbVec3f heading;
        q.multVec(SbVec3f(1, 0, 0), heading);
        SbVec3f tangent = kxMapDir(pathMatrix, heading);
        tangent.normalize();
        // worldToLocal followed by local takes a world direction into the parent's space, where
        // the asset's own rotation is expressed. The axis a is already in that space, so the two
        // can be compared.
        const SbVec3f e = kxMapDir(local, kxMapDir(entry.worldToLocal, tangent));
        const SbRotation turn(a, e);
        auto* cmd = new KxAssetSetRotationCmd(QbString(""), metaMgr);
        cmd->setAssetId(entry.asset->getId());
        // The turn is combined with the asset's present rotation instead of replacing it.
        cmd->setRotation(xf->rotation.getValue() * turn);
        if (first)
            cmd->setLocalName(tarnel, undoId);
        else
            cmd->setChained(true);
        run(cmd);
        rotated = true;
    }
    const SbVec3f onPath = kxMapPoint(entry.worldToLocal, kxMapPoint(pathMatrix, p));
    // Both points are in the parent's space, as translation is. local and worldToLocal both date
    // from before the turn and must be used as a pair; refreshing only one would give a wrong
    // offset.
    const SbVec3f delta = kxMapPoint(local, onPath) - kxMapPoint(local, entry.centre);
    auto* cmd = new KxAssetSetTranslationCmd(QbString(""), metaMgr);
    cmd->setAssetId(entry.asset->getId());
    cmd->setTranslation(xf->translation.getValue() + delta);
    if (first && !rotated)
        cmd->setLocalName(tarnel, undoId);
    else
        cmd->setChained(true);
    run(cmd);
}
