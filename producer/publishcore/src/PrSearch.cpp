#include "PrSearch.h"

#include <scenecore/SoPath.h>
#include <scenecore/ZvSearchAction.h>

std::vector<SoNode*> prFindAll(SoNode* root, SoType type) {
    std::vector<SoNode*> found;
    if (root == nullptr) return found;
    ZvSearchAction search;
    search.setType(type);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.setSearchingAll(TRUE);
    search.setTraversingNodesInFields(TRUE);
    search.apply(root);
    // Full paths: a node in a field sits below the end of the public path.
    SoFullPathList& paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i)
        if (SoNode* tail = paths[i]->getTail()) found.push_back(tail);
    return found;
}
