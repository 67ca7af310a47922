#pragma once
// Base of the shapes built from lists of vertices (point, line, face and
// strip sets, the quad mesh and the indexed sets). It holds the optional
// vertex property that takes the place of the state's data, the cache that
// resolves once per draw where every kind of data comes from, and the
// normals a shape generated; it draws through the shape's table of render
// routines, and it checks the counts and indices a traversal is about to
// read: a shape whose data do not fit draws and generates nothing and says
// why once per change.

#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/SoSFNode.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoVertexPropertyCache.h>

class SoCoordinateElement;
class SoFaceDetail;
class SoNormalBundle;
class SoPrimitiveVertex;
class SoTextureCoordinateBundle;
class SoNormalCache;
class SoShapeStyleElement;
class SoVertexProperty;

class SoVertexShape : public SoShape {
    SO_NODE_ABSTRACT_HEADER(SoVertexShape)

public:
    static void initClass();

    SoSFNode vertexProperty;

    // Drops the generated normals and the cache, then notifies as nodes do.
    void notify(SoNotList* list) override;

    SoNormalCache* getNormalCache() const { return normalCache; }

    // What one traversal is about to read, and how much of it there is. A
    // binding of 0 (or one the shape reads nothing by) reads nothing.
    struct DataNeeds {
        int32_t numCoords = 0;
        int materialBinding = 0;
        int32_t numColors = 0;
        int normalBinding = 0;
        int32_t numNormals = 0;
        int texCoordBinding = 0;
        int32_t numTexCoords = 0;
    };

    // What a shape's primitives are made of: pieces (faces, polylines,
    // strips) of `counts` vertices. Indexed shapes give coordIndex, with a
    // -1 after each piece, and the index lists of the indexed bindings
    // (null reads like the plain binding); other shapes use consecutive
    // coordinates from `first` on.
    struct PrimitiveSource {
        const std::vector<int32_t>* counts = nullptr;
        const int32_t* coordIndices = nullptr;
        const int32_t* materialIndices = nullptr;
        const int32_t* normalIndices = nullptr;
        const int32_t* texCoordIndices = nullptr;  // read when the binding is indexed
        int first = 0;
        int materialBinding = 0;
        int normalBinding = 0;
    };

protected:
    SoVertexShape();
    ~SoVertexShape() override;

    // Fills the bundle's generator with the shape's faces and keeps the
    // normals as the normal cache; FALSE when the shape cannot.
    virtual SbBool generateDefaultNormals(SoState* state, SoNormalBundle* bundle);
    SbBool shouldGLRender(SoGLRenderAction* action) override;
    // Takes the array (made with new[]) and keeps it while the state's
    // coordinates, crease angle and shape hints stay as they are.
    void setNormalCache(SoState* state, int num, SbVec3f* normals);
    // The normal cache when it is still valid in this state, or null.
    SoNormalCache* getValidNormalCache(SoState* state) const;

    // Keeps the normals as the normal cache and makes them the state's
    // through the bundle.
    void keepGeneratedNormals(SoState* state, SoNormalBundle* bundle,
                              const std::vector<SbVec3f>& normals);
    // What the bundle's generator made, taken from it.
    static std::vector<SbVec3f> takeGeneratedNormals(SoNormalBundle* bundle);

    // The node of vertexProperty when it is a vertex property, else null.
    SoVertexProperty* getVertexProperty() const;
    // The coordinates a shape's normals and box are made of: the vertex
    // property's vertices when it has some, else the state's.
    struct Coords {
        const SbVec3f* vp = nullptr;
        const SoCoordinateElement* elt = nullptr;
        int32_t num = 0;
        const SbVec3f& operator[](int i) const;
    };
    Coords getCoords(SoState* state) const;
    // One normal per vertex of polygons or (with `strips`) triangle strips
    // of `counts` vertices, made by the bundle: a strip's first three
    // vertices take its first triangle's normals, each later vertex the last
    // corner's of the triangle it completes. Vertices of pieces too small
    // for a triangle, and the `first` entries before the pieces, get
    // (0, 0, 1). Vertices are the positions of `indices` with a -1 after
    // each piece, or coordinates from `first` on when there are no indices.
    static std::vector<SbVec3f> pieceNormals(SoNormalBundle* bundle, const Coords& coords,
                                             const std::vector<int32_t>& counts,
                                             const int32_t* indices, int first, SbBool strips);

    // The material or normal a generated vertex takes by an element's
    // binding: its part, face or vertex number, or a list's value at the
    // part, the face or the vertex's position; without a list the indexed
    // bindings read like the plain ones.
    static int bindIndex(int binding, const int32_t* list, int part, int face, int vertex,
                         int position);
    // Texture coordinates of a generated vertex whose point and normal are
    // set: the element's at `index`, or the bundle's function (left for the
    // hit itself while picking).
    static void setVertexTexCoords(SoPrimitiveVertex& pv, const SoTextureCoordinateBundle& bundle,
                                   SbBool picking, int index);
    // With a coordinate function in force, gives the picked point the
    // function's value at the hit; TRUE then.
    static SbBool pickTexCoordsFromFunction(SoAction* action, SoPickedPoint* pp);

    // ---- primitives ----
    // With the vertex property's data in the state and the data checked,
    // the state's normals or ones the shape makes when there are none
    // (generatesNormals), generateFrom gives the primitives.
    void generatePrimitives(SoAction* action) override;
    virtual void generateFrom(SoAction* action, const SoNormalBundle& normals, int normalBinding) {}
    // The normal cache's normals, or new ones, given to the bundle; FALSE
    // when the state has normals of its own.
    SbBool figureNormals(SoState* state, SoNormalBundle* bundle);
    // Primitive vertices that carry `detail`, their texture coordinates
    // left for the hit while picking.
    static void prepareVertices(SoPrimitiveVertex* vertices, int count, const SoDetail* detail,
                                SbBool picking);
    // Polygons with face details (faces of fewer than three corners skipped,
    // keeping their numbers); `skipRepeats` drops a corner equal to the one
    // before it. Normals come from the bundle.
    void generatePolygons(SoAction* action, const PrimitiveSource& source,
                          const SoNormalBundle& normals, SbBool skipRepeats);
    // Line segments with line details; a vertex goes to point 0 or 1 of the
    // detail by the parity of its number in the whole set (`globalParity`)
    // or in its polyline. Normals come from the state.
    void generateSegments(SoAction* action, const PrimitiveSource& source, SbBool globalParity);
    // The triangles of strips with face details whose face index is the
    // triangle's number, or with `faceIsPosition` the position in its strip
    // of the vertex completing it.
    void generateStrips(SoAction* action, const PrimitiveSource& source,
                        const SoNormalBundle& normals, SbBool faceIsPosition);
    // A copy of the detail the vertex carries when it is of `type`, else
    // null; with a coordinate function the picked point gets its value.
    static SoDetail* copyPickDetail(SoRayPickAction* action, const SoPrimitiveVertex* v,
                                    SoType type, SoPickedPoint* pp);
    // The detail of a picked polygon: its corners with their indices.
    SoFaceDetail* polygonDetail(SoRayPickAction* action, SoPickedPoint* pp,
                                const PrimitiveSource& source, int face) const;

    // ---- checks ----
    // TRUE when the counts and indices fit what the traversal reads; else
    // a warning is posted, once per change of the shape and text.
    virtual SbBool checkData(const DataNeeds& needs) = 0;
    // Posts "So<Class>::checkIndices" with the text unless it was the last posted.
    void postCheckWarning(const std::string& text);
    // The texts, with the names "coordinate", "normal", "texture coordinate", "color".
    static std::string outOfRangeText(const char* name, int64_t index);
    static std::string insufficientText(const char* name);
    static std::string markersText(const char* name, SbBool lines);
    static std::string negativeCountText() { return "negative number of vertices"; }
    // What primitive generation reads from the state: coordinates,
    // materials unless overall (when the colours are in the state), normals
    // unless there are none, explicit texture coordinates.
    static DataNeeds needsOfState(SoState* state, SbBool normalsGenerated, SbBool colorsInState);
    // Whether the colours of the state are set for this action and so checked.
    SbBool colorsInState(SoAction* action) const;
    static DataNeeds coordNeeds(int32_t numCoords);

    // ---- drawing through a table of routines ----
    enum DrawStep { DRAW, DRAW_NOTHING, DRAW_GENERAL };
    // Draws with the render case of the cache (fast path) or after filling
    // it (slow path), through the hooks below.
    void renderVertexShape(SoGLRenderAction* action);
    // Slow path, after the cache is filled: the shape's counts.
    virtual DrawStep countForDraw(SoGLRenderAction* action);
    // The shape hints do not promise convex faces.
    static SbBool mayBeConcave(SoState* state);
    // Normals the shape generates for drawing when there are none; FALSE
    // draws the shape unlit instead.
    virtual SbBool generatesNormals() const { return TRUE; }
    // The number of vertices the generator should expect.
    virtual int getNormalSizeHint() const = 0;
    // The state is pushed for the whole slow path.
    virtual SbBool pushesForDraw() const { return FALSE; }
    // Brings index lists up to date (indexed shapes).
    virtual void setupLists(SbBool needNormals, SbBool sendTexCoords) {}
    // Calls the routine of the render case.
    virtual void drawCase(SoGLRenderAction* action, int renderCase) = 0;
    // Sizes for the caching advice: small below 20 asks for a cache,
    // large above 1000 asks against one.
    virtual void getCachingSizes(int64_t& small, int64_t& large) const = 0;

    SoVertexPropertyCache vpCache;
    SoNormalCache* normalCache = nullptr;

private:
    // The whole material, the vertex property's first colour, then the
    // routine, with colour material on while colours vary.
    void drawWithMaterial(SoGLRenderAction* action, int renderCase);
    // Normals for the slow path: generated, or the cache's kept ones.
    SbBool getNormalsForDraw(SoGLRenderAction* action);
    void adviseCaching(SoState* state, SbBool fastPath) const;

    // The last slow-path draw set up the counts and lists and found the data sound.
    SbBool drawSetUp = FALSE;
    std::string lastWarning;
};
