#pragma once
// Sets the font that the text nodes after it draw with: a font name and a
// size, written into the traversal state.

#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFName.h>
#include <scenecore/SoSubNode.h>

class SoState;

class SoFont : public SoNode {
    SO_NODE_HEADER(SoFont)

public:
    static void initClass();
    SoFont();

    SoSFName name;
    SoSFFloat size;

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoFont() override;

    // The font size, unless ignored or overridden above.
    void setSize(SoState* state);
    // Whether the font name may be set here; marks it overridden for an override node.
    SbBool takeNameOverride(SoState* state);
};
