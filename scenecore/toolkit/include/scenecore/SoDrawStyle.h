#pragma once
// How the shapes that follow are drawn: filled, as lines, as points or not
// at all, with the widths and line pattern.

#include <scenecore/SoNode.h>
#include <scenecore/SoSFEnum.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFUShort.h>
#include <scenecore/SoSubNode.h>

class SoDrawStyle : public SoNode {
    SO_NODE_HEADER(SoDrawStyle)

public:
    enum Style { FILLED = 0, LINES = 1, POINTS = 2, INVISIBLE = 3 };

    SoSFEnum style;
    // In printer's points; 0 is OpenGL's default.
    SoSFFloat pointSize;
    SoSFFloat lineWidth;
    SoSFUShort linePattern;

    SoDrawStyle();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;

protected:
    ~SoDrawStyle() override;
};
