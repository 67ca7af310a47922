#pragma once
// Base of the VRML97 nodes that may stand among a grouping node's children
// (groups, lights, sensors, shapes and the like).

#include <scenecore/ZvNode.h>

class ZvChildNode : public ZvNode {
    SO_NODE_ABSTRACT_HEADER(ZvChildNode);

public:
    static void initClass();

    SbBool isTangible() const override { return TRUE; }

protected:
    ZvChildNode();
    ~ZvChildNode() override;
};
