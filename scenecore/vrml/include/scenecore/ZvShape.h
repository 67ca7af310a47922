#pragma once
// The VRML97 Shape node: binds an appearance to a geometry and draws them
// through the render action, with its own render caches, the hand-off of
// transparent shapes to the action's transparency pass, and an optional
// second pass that keeps highlights and glow bright on textured surfaces.

#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvSFNode.h>

class SoGLCacheList;

class ZvShape : public ZvChildNode {
    SO_NODE_HEADER(ZvShape);

public:
    static void initClass();
    ZvShape();

    ZvSFNode appearance;
    ZvSFNode geometry;

    static void setTwoPassTextureRendering(int flag) { use2PassTextures = flag; }
    static int isTwoPassTextureRendering() { return use2PassTextures; }

    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    // The geometry is read-only.
    FieldExposure getFieldExposure(const SoField* field) const override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    // The texture transform applies before the geometry.
    void getMatrixChildren(SoGetMatrixAction* action) override;

protected:
    ~ZvShape() override;

private:
    SbBool isTransparent(SoGLRenderAction* action);
    void GLRenderTwoPasses(SoGLRenderAction* action);
    // TRUE when the shape is put off to the transparency pass.
    SbBool delayForTransparency(SoGLRenderAction* action);

    static inline int use2PassTextures = TRUE;

    SoGLCacheList* renderCaches_ = nullptr;
};
