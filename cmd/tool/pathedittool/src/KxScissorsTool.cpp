/*
 * Cuts a path in two, or opens a closed one, at the place clicked. The press picks the path and
 * records the place in cutPoint, cutIndex and atAnchor; the release makes the cut if the mouse has
 * hardly moved. An open path keeps its points up to the cut, and a new path receives copies of the
 * rest. A closed path stays one path, with its points reordered to start and end at the cut. Each
 * cut is a chain of commands under one undo name.
 */
#include <assetkit/KxAssetSetTransformCmd.h>
#include <path/KxCreatePathAssetCommand.h>
#include <path/KxPathAsset.h>
#include <path/KxPathEditCmds.h>
#include <path/KxPathSelectCmds.h>
#include <pathedittool/KxScissorsTool.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <selection/KxSetSelectionCmd.h>
#include <selection/KxSubSelectCmd.h>
#include <toolcommand/KxHideAtLoad.h>
#include <toolcommand/KxSetToolCommand.h>

#include <cstdlib>
#include <vector>

SO_NODE_SOURCE(KxScissorsTool, KxPathEditTool);

namespace {

constexpr float kxScissorsTolerance = 0.0001f;
constexpr unsigned int kxScissorsMessage = 3;
constexpr unsigned int kxScissorsUndoName = 9;

// Both paths end up selected and the selection tool comes back.
bool kxScissorsAlternative() { return std::getenv("KX_SCISSORS_ALTERNATIVE") != nullptr; }

}  // namespace

void KxScissorsTool::initClass() {
    KxPathEditTool::initClass();
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxScissorsTool, KxPathEditTool, "KxScissorsTool");
}

KxScissorsTool::KxScissorsTool() {
    initClass();
    SO_NODE_CONSTRUCTOR(KxScissorsTool);
}

KxScissorsTool::~KxScissorsTool() = default;

void KxScissorsTool::handleEvent(SoHandleEventAction* action) {
    const SoEvent* event = action->getEvent();
    if (event == nullptr) return;
    if (SoMouseButtonEvent::isButtonPressEvent(event, SoMouseButtonEvent::BUTTON1)) {
        action->setHandled();
        // Cleared before each press, so a press that finds nothing cannot reuse the place of an
        // earlier one.
        pressFound = false;
        press(action);
        return;
    }
    if (!SoMouseButtonEvent::isButtonReleaseEvent(event, SoMouseButtonEvent::BUTTON1)) return;
    action->setHandled();
    // The cut needs a recorded press and a release less than 4 pixels away. Clearing pressFound
    // next lets one press cut only once.
    if (!pressFound || !isClick(pressPosition, event->getPosition())) return;
    pressFound = false;
    KxPathAsset* path = findPath();
    if (path == nullptr) return;
    // A cut may switch tools, which takes this node out of the tool group:
    // it stays alive until the cut is done.
    ref();
    if (path->isClosed())
        cutClosedPath(path);
    else
        cutOpenPath(path);
    unref();
}

void KxScissorsTool::press(SoHandleEventAction* action) {
    PathPick pick;
    const PickResult result = pickPath(action, kxScissorsTolerance, pick);
    if (pick.path != nullptr) cutPoint = pick.objectPoint;
    // A refused binding ends silently, while a miss posts the message.
    if (result == PickResult::Refused) return;
    if (result != PickResult::Found) {
        postMessage(kxScissorsMessage);
        return;
    }
    const int last = pick.path->getNumPoints() - 1;
    // An end of an open path has nothing beyond it to cut off. With five points, anchors 0 and 4
    // are turned down and 1 to 3 accepted.
    if (pick.onPoint() && !pick.path->isClosed() && (pick.first == 0 || pick.first == last)) {
        postMessage(kxScissorsMessage);
        return;
    }
    atAnchor = pick.onPoint();
    // This is the anchor itself for a press on a point, and otherwise the point before the cut.
    // Inserting the new point later raises it by one, so that in both cases it names the cut
    // point.
    cutIndex = static_cast<unsigned long>(pick.first);
    pressPosition = action->getEvent()->getPosition();
    pressFound = true;
}

void KxScissorsTool::cutOpenPath(KxPathAsset* path) {
    // The cut's first command heads its own undo step.
    unsigned int undoName = kxScissorsUndoName;
    // For points 0 to 4 cut between 1 and 2, the insertion gives six points and cutIndex 2. The
    // new path gets copies of 2 to 5, and the trim deletes three points from index 3, leaving 0 to
    // 2. Both paths thus hold the cut point.
    if (!atAnchor) {
        auto* insert = pathCmd<KxPathInsertPointCmd>(metaMgr, &assetId);
        insert->setPoint(cutPoint);
        if (!succeeded(run(insert, undoName))) return;
        undoName = 0;
        ++cutIndex;
    }
    const int n = path->getNumPoints();
    if (cutIndex >= static_cast<unsigned long>(n)) return;
    const int cut = static_cast<int>(cutIndex);

    auto* create = new KxCreatePathAssetCommand(QbString(), metaMgr);
    const KxPathPoint first = copyPoint(*path->getPoint(cut));
    create->setPoint(&first);
    if (!succeeded(run(create, undoName))) return;
    auto* made = dynamic_cast<KxPathAsset*>(create->getAsset());
    if (made == nullptr) return;
    const KxElementId madeId = *made->getId();
    for (int i = cut + 1; i < n; ++i) {
        auto* append = pathCmd<KxPathAppendPointCmd>(metaMgr, &madeId);
        const KxPathPoint copy = copyPoint(*path->getPoint(i));
        append->setPoint(&copy);
        if (!succeeded(run(append))) return;
    }
    // The copies are in the old path's object space, so the new path needs the same transform to
    // lie in the same place.
    if (hasTransform) {
        auto* place = new KxAssetSetTransformCmd(QbString(), nullptr);
        place->setAssetId(&madeId);
        place->setTransform(assetTransform);
        if (!succeeded(run(place))) return;
    }
    auto* select = new KxSetSelectionCmd(QbString(), nullptr);
    select->setSelection(made);
    if (!succeeded(run(select))) return;
    const bool alternative = kxScissorsAlternative();
    if (!alternative) {
        auto* subSelect = new KxSubSelectCmd(QbString(), nullptr);
        subSelect->setElement(made);
        if (!succeeded(run(subSelect))) return;
        auto* selectPoint = pathCmd<KxPathSelectPointCmd>(nullptr, &madeId);
        selectPoint->setPoint(made->getPoint(0));
        if (!succeeded(run(selectPoint))) return;
    }
    // The trim comes after the copying because it deletes the points that the copies were read
    // from. The cut point itself stays as the end of the old path.
    auto* trim = pathCmd<KxPathDeletePointsCmd>(metaMgr, &assetId);
    trim->setStartingIndex(cutIndex + 1);
    trim->setNumPoints(static_cast<unsigned long>(path->getNumPoints()) - cutIndex - 1);
    if (!succeeded(run(trim))) return;
    if (alternative) {
        auto* both = new KxSetSelectionCmd(QbString(), metaMgr);
        both->setSelection(path);
        // Toggling adds the old path to a selection that already holds the new one.
        both->setToggle(true);
        if (!succeeded(run(both))) return;
        KxSetToolCommand::setTool(QbString("Selection"));
    }
    kxHideAtLoad(metaMgr, made);
}

// One undo step, headed by the deselection: the insertion and the opening
// are chained to it, so undo never leaves a cut path with a lost selection.
void KxScissorsTool::cutClosedPath(KxPathAsset* path) {
    if (!succeeded(run(pathCmd<KxPathDeselectAllCmd>(metaMgr, &assetId), kxScissorsUndoName)))
        return;
    // The path already starts at the cut, so opening it and repeating point 0 at the end is
    // enough: A B C D becomes A B C D A. No leading points need deleting.
    if (atAnchor && cutIndex == 0) {
        auto* open = pathCmd<KxPathClosePathCmd>(metaMgr, &assetId);
        open->setClose(0);
        if (!succeeded(run(open))) return;
        auto* append = pathCmd<KxPathAppendPointCmd>(metaMgr, &assetId);
        const KxPathPoint copy = copyPoint(*path->getPoint(0));
        append->setPoint(&copy);
        if (!succeeded(run(append))) return;
    } else {
        if (!atAnchor) {
            auto* insert = pathCmd<KxPathInsertPointCmd>(metaMgr, &assetId);
            insert->setPoint(cutPoint);
            if (!succeeded(run(insert))) return;
            ++cutIndex;
        }
        // Take A B C D cut between B and C at X. The insertion gives A B X C D with cutIndex 2,
        // appending copies of 0 to 2 gives A B X C D A B X, and deleting the first two leaves X C
        // D A B X.
        if (cutIndex >= static_cast<unsigned long>(path->getNumPoints())) return;
        auto* open = pathCmd<KxPathClosePathCmd>(metaMgr, &assetId);
        open->setClose(0);
        if (!succeeded(run(open))) return;
        // Copies first: appending moves no point the copies come from.
        std::vector<KxPathPoint> copies;
        for (unsigned long k = 0; k <= cutIndex; ++k)
            copies.push_back(copyPoint(*path->getPoint(static_cast<int>(k))));
        for (const KxPathPoint& copy : copies) {
            auto* append = pathCmd<KxPathAppendPointCmd>(metaMgr, &assetId);
            append->setPoint(&copy);
            if (!succeeded(run(append))) return;
        }
        auto* trim = pathCmd<KxPathDeletePointsCmd>(metaMgr, &assetId);
        trim->setStartingIndex(0);
        trim->setNumPoints(cutIndex);
        if (!succeeded(run(trim))) return;
    }
    // The first and last points now lie on the same spot, and both are selected as the two sides
    // of the cut.
    auto* selectFirst = pathCmd<KxPathSelectPointCmd>(metaMgr, &assetId);
    selectFirst->setPoint(path->getPoint(0));
    if (!succeeded(run(selectFirst))) return;
    auto* selectLast = pathCmd<KxPathSelectPointCmd>(metaMgr, &assetId);
    selectLast->setPoint(path->getPoint(path->getNumPoints() - 1));
    run(selectLast);
}
