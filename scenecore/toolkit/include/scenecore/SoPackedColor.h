#pragma once
// Diffuse colours with transparency packed in 32-bit words, for the shapes
// that follow. In files each word is written red first (0xRRGGBBAA); in
// memory it is the packed layout of SbColor::getPackedValue.

#include <scenecore/SoMFOrderedRGBA.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class SoPackedColor : public SoNode {
    SO_NODE_HEADER(SoPackedColor)

public:
    SoMFOrderedRGBA orderedRGBA;

    SoPackedColor();
    static void initClass();

    // Whether some colour is not opaque.
    SbBool isTransparent() const { return transparent_; }

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void notify(SoNotList* list) override;

protected:
    ~SoPackedColor() override;

    bool readInstance(SoInput* in, unsigned short flags) override;

private:
    void updateTransparent();

    SbBool transparent_ = FALSE;
};
