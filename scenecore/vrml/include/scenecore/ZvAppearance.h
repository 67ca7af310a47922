#pragma once
// The VRML97 Appearance node: a material, a texture and a texture
// transform, traversed as children. Answers the two questions ZvShape asks
// before drawing, each computed once per change.

#include <scenecore/ZvNode.h>
#include <scenecore/ZvSFNode.h>

class ZvAppearance : public ZvNode {
    SO_NODE_HEADER(ZvAppearance);

public:
    static void initClass();
    ZvAppearance();

    ZvSFNode material;
    ZvSFNode texture;
    ZvSFNode textureTransform;

    // A material with transparency, or a texture with alpha.
    int isTransparent();
    // A material bright in emission or specular over an opaque texture image.
    int needsTwoPasses();

    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    void notify(SoNotList* list) override;

protected:
    ~ZvAppearance() override;

private:
    enum CachedAnswer { UNKNOWN = 0, NO = 1, YES = 2 };

    int transparentState_ = UNKNOWN;
    int twoPassState_ = UNKNOWN;
};
