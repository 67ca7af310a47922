#pragma once
// The toolkit's search action with two switches that let VRML97 nodes also
// search the children their traversal leaves out (a Script's node fields,
// the unused levels of a PROTO instance), and the results as full paths.

#include <scenecore/SoPathList.h>
#include <scenecore/SoSearchAction.h>

class ZvSearchAction : public SoSearchAction {
    SO_ACTION_HEADER(ZvSearchAction)
    static void initClass();

    // Calls reset.
    ZvSearchAction();
    ~ZvSearchAction() override;

    void setTraversingNodesInFields(int flag) { nodesInFields_ = flag; }
    int isTraversingNodesInFields() const { return nodesInFields_; }
    // Set while children that the traversal leaves out are searched.
    void setLoopPossible(int flag) { loopPossible_ = flag; }
    int isLoopPossible() const { return loopPossible_; }
    // The paths found, each once, as full paths (copies made anew by each call).
    SoFullPathList& getPaths();
    // Also clears both switches.
    void reset();

private:
    SoFullPathList fullPaths_;
    int nodesInFields_ = FALSE;
    int loopPossible_ = FALSE;
};
