/*
 * Extends the toolkit's search so that its results come back as full paths. The base class does
 * the searching; getPaths then copies each path found into this action's own list, and reset
 * clears that list with the search settings.
 */
#include <scenecore/SoPath.h>
#include <scenecore/ZvSearchAction.h>

void ZvSearchAction::initClass() { SO_ACTION_INIT_CLASS(ZvSearchAction, SoSearchAction); }

ZvSearchAction::ZvSearchAction() {
    SO_ACTION_CONSTRUCTOR(ZvSearchAction);
    reset();
}

ZvSearchAction::~ZvSearchAction() = default;

namespace {
// The same nodes and indices in a path that shows its hidden tail.
SoFullPath* fullCopyOf(const SoPath* path) {
    auto* full = new SoFullPath(path->getFullLength());
    full->setHead(path->getHead());
    // Starts at 1 because entry 0 is the head, set above.
    for (int i = 1; i < path->getFullLength(); ++i) full->append(path->getIndex(i));
    return full;
}
}  // namespace

SoFullPathList& ZvSearchAction::getPaths() {
    // Rebuilt on each call, so a list obtained earlier changes too.
    fullPaths_.truncate(0);
    SoPathList& found = SoSearchAction::getPaths();
    for (int i = 0; i < found.getLength(); ++i) fullPaths_.append(fullCopyOf(found[i]));
    return fullPaths_;
}

void ZvSearchAction::reset() {
    fullPaths_.truncate(0);
    nodesInFields_ = FALSE;
    loopPossible_ = FALSE;
    SoSearchAction::reset();
}
