#pragma once
// How the shapes that follow are picked: by their surface, by their box,
// or not at all.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSubNode.h>

class SoPickStyle : public SoNode {
    SO_NODE_HEADER(SoPickStyle)

public:
    enum Style { SHAPE = 0, BOUNDING_BOX = 1, UNPICKABLE = 2 };

    SoSFEnum style;

    SoPickStyle();
    static void initClass();

    void doAction(SoAction* action) override;
    void callback(SoCallbackAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoPickStyle() override;
};
