#pragma once
// A name for people reading the scene file; no action looks at it.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFName.h>
#include <scenecore/SoSubNode.h>

class SoLabel : public SoNode {
    SO_NODE_HEADER(SoLabel)

public:
    SoSFName label;

    SoLabel();
    static void initClass();

protected:
    ~SoLabel() override;
};
