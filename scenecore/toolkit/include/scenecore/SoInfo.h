#pragma once
// A text for people reading the scene file; no action looks at it.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSubNode.h>

class SoInfo : public SoNode {
    SO_NODE_HEADER(SoInfo)

public:
    SoSFString string;

    SoInfo();
    static void initClass();

protected:
    ~SoInfo() override;
};
