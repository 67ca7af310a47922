/*
 * Holds what to search a graph for and the paths found. Each setter records a value and its bit in
 * lookingFor, so criteria can be combined; addPath() stores a hit in retPaths for SEARCH_ALL and
 * in retPath otherwise.
 */
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>

void SoSearchAction::initClass() { SO_ACTION_INIT_CLASS(SoSearchAction, SoAction); }

SoSearchAction::SoSearchAction() { SO_ACTION_CONSTRUCTOR(SoSearchAction); }

SoSearchAction::~SoSearchAction() { reset(); }

void SoSearchAction::reset() {
    if (retPath != nullptr) retPath->unref();
    retPath = nullptr;
    retPaths.truncate(0);
    type = SoType::badType();
    derivedToo = TRUE;
    node = nullptr;
    name = SbName();
    lookingFor = 0;
    interest = SEARCH_FIRST;
    searchingAll = FALSE;
}

void SoSearchAction::setNode(SoNode* searchNode) {
    node = searchNode;
    // A null node withdraws this criterion and leaves the others in force.
    if (node != nullptr)
        lookingFor |= FIND_NODE;
    else
        lookingFor &= ~FIND_NODE;
}

void SoSearchAction::setType(SoType searchType, SbBool derivedIsOk) {
    type = searchType;
    derivedToo = derivedIsOk;
    if (!type.isBad())
        lookingFor |= FIND_TYPE;
    else
        lookingFor &= ~FIND_TYPE;
}

void SoSearchAction::setName(const SbName& searchName) {
    name = searchName;
    lookingFor |= FIND_NAME;
}

void SoSearchAction::addPath(SoPath* path) {
    if (interest == SEARCH_ALL) {
        retPaths.append(path);
        return;
    }
    // Referenced before the old one is released, in case both are the same path. A later hit
    // replaces an earlier one.
    path->ref();
    if (retPath != nullptr) retPath->unref();
    retPath = path;
}

void SoSearchAction::beginTraversal(SoNode* root) {
    // Results of the previous search go, but the criteria stay for the next apply.
    if (interest == SEARCH_ALL) {
        retPaths.truncate(0);
    } else if (retPath != nullptr) {
        retPath->unref();
        retPath = nullptr;
    }
    // Restored and not just cleared, so a search started within another leaves the outer setting
    // intact.
    SbBool wasDuringSearchAll = duringSearchAll;
    duringSearchAll = searchingAll;
    traverse(root);
    duringSearchAll = wasDuringSearchAll;
}
