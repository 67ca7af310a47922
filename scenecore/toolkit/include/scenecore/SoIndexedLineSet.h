#pragma once
// Polylines whose vertices coordIndex gives, each ended by -1. Colours and
// normals may be bound per segment, per polyline or per vertex; it draws
// line strips, separate segments when a value is per segment, or points
// under the points draw style. It never makes normals: without them it is
// drawn unlit. Picks carry line details.

#include <scenecore/SoIndexedShape.h>

class SoIndexedLineSet : public SoIndexedShape {
    SO_NODE_HEADER(SoIndexedLineSet)

public:
    static void initClass();
    SoIndexedLineSet();

    void GLRender(SoGLRenderAction* action) override;
    // The box, marked as one of lines.
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void notify(SoNotList* list) override;

protected:
    ~SoIndexedLineSet() override;

    void generateFrom(SoAction* action, const SoNormalBundle& normals, int normalBinding) override;
    SoDetail* createLineSegmentDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                      const SoPrimitiveVertex* v2, SoPickedPoint* pp) override;

    DrawStep countForDraw(SoGLRenderAction* action) override;
    SbBool generatesNormals() const override { return FALSE; }
    int getNormalSizeHint() const override { return 0; }
    SbBool pushesForDraw() const override { return TRUE; }
    void setupLists(SbBool needNormals, SbBool sendTexCoords) override;
    void drawCase(SoGLRenderAction* action, int renderCase) override;
    void getCachingSizes(int64_t& small, int64_t& large) const override;
    void getPartAndFaceCounts(int64_t& numParts, int64_t& numFaces) override;
    SbBool hasLineMarkers() const override { return TRUE; }

private:
    void countPolylinesAndSegments();

    int numSegments = -1;
    int numPolylines = -1;
    std::vector<int32_t> polylineVertexCounts;
};
