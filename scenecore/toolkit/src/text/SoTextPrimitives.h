#pragma once
// Primitives of 3D and flat text for picking and the callback action:
// faces through a GLU tessellator, turned to face +z (front) or -z (back),
// and sides as two triangles per quadrilateral, all moved by the pen.
// Also the tessellator that draws faces through OpenGL.

#include <platformgl/Gl.h>

#include <scenecore/SbVec3f.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoTextDetail.h>

class SoAction;
class SoOutlineFontCache;
class SoShape;
class SoTextureCoordinateElement;

class SoTextPrimitives {
public:
    // Hands one triangle to the shape's triangle callbacks.
    using Emit = void (*)(SoShape* shape, SoAction* action, const SoPrimitiveVertex* v1,
                          const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3);

    SoTextPrimitives(SoShape* shape, SoAction* action, Emit emit, SoOutlineFontCache* cache);
    ~SoTextPrimitives();
    SoTextPrimitives(const SoTextPrimitives&) = delete;
    SoTextPrimitives& operator=(const SoTextPrimitives&) = delete;

    // Every vertex carries this detail; the caller sets its indices and part.
    SoTextDetail detail;
    // The pen: where the next character starts.
    SbVec3f translate{0.0f, 0.0f, 0.0f};

    void setMaterialIndex(int index);
    void generateFace(unsigned char c, bool back);
    void generateSides(unsigned char c);

    // The tessellator that draws faces with glBegin, glVertex2fv and glEnd;
    // made once. Its rejections set the flag that tessellateFace reads.
    static GLUtesselator* drawingTessellator();
    static bool* errorFlag();

private:
    static void GLAPIENTRY beginCB(GLenum type);
    static void GLAPIENTRY endCB();
    static void GLAPIENTRY vtxCB(void* data);
    static void GLAPIENTRY errorCB(GLenum error);
    static GLUtesselator* generatingTessellator();

    SbVec4f texCoords(const SbVec3f& point, float s, float t) const;
    void emitTriangle();

    SoShape* shape;
    SoAction* action;
    Emit emit;
    SoOutlineFontCache* cache;
    // Explicit texture coordinates are the node's own; otherwise the
    // function in the state gives them.
    const SoTextureCoordinateElement* function = nullptr;
    SoPrimitiveVertex verts[3];
    int whichVertex = 0;
    GLenum primType = GL_TRIANGLES;
    bool back = false;
    SoTextPrimitives* outer;
};
