#pragma once
// The VRML97 ElevationGrid: a height field over a regular grid in the x-z
// plane, drawn as one triangle strip a row (or as separate triangles when
// anything is bound per square), with normals generated from the heights
// when no Normal node is given. Its validity check gives the editor one
// message saying what is wrong with the grid.

#include <cstdint>
#include <vector>

#include <scenecore/SbString.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvSFNode.h>

class SbVec2f;

class ZvElevationGrid : public ZvGeometry {
    SO_NODE_HEADER(ZvElevationGrid);

public:
    static void initClass();
    ZvElevationGrid();

    ZvSFNode color;
    ZvSFNode normal;
    ZvSFNode texCoord;
    SoSFInt32 xDimension;
    SoSFInt32 zDimension;
    SoSFFloat xSpacing;
    SoSFFloat zSpacing;
    SoMFFloat height;
    SoSFBool ccw;
    SoSFBool solid;
    SoSFFloat creaseAngle;
    SoSFBool colorPerVertex;
    SoSFBool normalPerVertex;
    SoMFFloat set_height;

    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    void notify(SoNotList* list) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void rayPickTriangle(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                         const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) override;
    void generatePrimitives(SoAction* action) override;
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void countChildren(ZvCountAction* action) override;

protected:
    ~ZvElevationGrid() override;

private:
    enum State : int { UNCHECKED = 0, VALID = 1, INVALID = 2 };
    enum Binding : int { NONE = 0, PER_SQUARE = 1, PER_VERTEX = 2 };

    void setUp();
    void setUpIfNeeded() {
        if (state_ == UNCHECKED) setUp();
    }
    void fail(const char* message);
    bool isDrawable() const { return state_ == VALID && numVertices_ > 0; }
    void generateNormals();
    // Both draw with (lit, textured, colours used) and the transparency in force.
    void renderGridStrips(int lit, int textured, int useColors);
    void renderGridSquares(int lit, int textured, int useColors);
    // The strips of every row, each vertex carrying the index of the square
    // its triangles fall in; `forPick` sends positions and vertex indices only.
    void generateStrips(SoAction* action, bool forPick);
    SbVec3f vertexPosition(int r, int c) const;
    SbVec2f generatedTexCoord(int r, int c) const;
    // Texture coordinate, normal and colour as bound, then the position.
    void sendVertex(int r, int c, int lit, int textured, int useColors) const;

    int state_ = UNCHECKED;
    SbString message_;
    std::vector<SbVec3f> generatedNormals_;
    int numVertices_ = 0;
    int numSquares_ = 0;
    const SbVec3f* normals_ = nullptr;
    int numNormals_ = 0;
    int normalBinding_ = PER_VERTEX;
    const uint32_t* colors_ = nullptr;
    int numColors_ = 0;
    int colorBinding_ = NONE;
    const SbVec2f* texCoords_ = nullptr;
    float transparency_ = 0.0f;
};
