#pragma once
// Abstract base of the nodes that change the model matrix for the nodes
// after them (until a separator restores it) and report that change to the
// matrix action.

#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoTransformation : public SoNode {
    SO_NODE_ABSTRACT_HEADER(SoTransformation)

public:
    static void initClass();

protected:
    SoTransformation();
    ~SoTransformation() override;
};
