#pragma once
// Base of the VRML97 geometry whose vertices come from a Coordinate node,
// optionally coloured by a Color node: point sets directly, face and line
// sets through ZvIndexedShape. Keeps a bounding-box cache that any change
// of the node (or of its attribute nodes) drops.

#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvSFNode.h>

class SoBoundingBoxCache;

class ZvVertexShape : public ZvGeometry {
    SO_NODE_ABSTRACT_HEADER(ZvVertexShape);

public:
    static void initClass();

    ZvSFNode coord;
    ZvSFNode color;

    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ZvVertexShape();
    ~ZvVertexShape() override;

    // Copies the cached box and centre; FALSE (arguments untouched) without a cache.
    SbBool getBoundingBoxFromCache(SbBox3f& box, SbVec3f& center) const;
    void createBBoxCache(SoState* state, const SbBox3f& box, const SbVec3f& center);

    // Lines and points: texturing off, the material sent unlit (its emissive
    // colour), colour material on when there are colours and no diffuse
    // override; answers whether colour material is on. The caller pushes the state.
    static int beginUnlitDraw(SoState* state, int hasColors);
    static void endUnlitDraw(SoState* state, int colorMaterial);

private:
    void releaseBBoxCache();

    SoBoundingBoxCache* bboxCache_ = nullptr;
};
