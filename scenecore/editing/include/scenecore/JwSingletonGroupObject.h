#pragma once
// Grouping object whose grouping node sits as child 0 of the wrapper
// transform. Base of the group, anchor, billboard, collision, LOD and
// switch objects.

#include <scenecore/JwGroupingObject.h>

class JwSingletonGroupObject : public JwGroupingObject {
    SO_NODE_ABSTRACT_HEADER(JwSingletonGroupObject);

public:
    static void initClass();

    void setNode(ZvNode* node) override;
    void addInternalNodes(SoNodeList& list) override;
    ZvBaseGroup* getGroupNode() const override;
    SoPath* getPathToGroupNode() const override;

protected:
    JwSingletonGroupObject();
    ~JwSingletonGroupObject() override;
};
