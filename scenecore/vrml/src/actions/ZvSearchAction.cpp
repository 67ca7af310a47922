#include <scenecore/SoPath.h>
#include <scenecore/ZvSearchAction.h>

void ZvSearchAction::initClass() { SO_ACTION_INIT_CLASS(ZvSearchAction, SoSearchAction); }

ZvSearchAction::ZvSearchAction() {
    SO_ACTION_CONSTRUCTOR(ZvSearchAction);
    reset();
}

ZvSearchAction::~ZvSearchAction() = default;

SoFullPathList& ZvSearchAction::getPaths() {
    fullPaths_.truncate(0);
    SoPathList& found = SoSearchAction::getPaths();
    for (int i = 0; i < found.getLength(); ++i)
        fullPaths_.append(static_cast<SoFullPath*>(found[i]));
    return fullPaths_;
}

void ZvSearchAction::reset() {
    fullPaths_.truncate(0);
    nodesInFields_ = FALSE;
    loopPossible_ = FALSE;
    SoSearchAction::reset();
}
