#pragma once
// Polylines of consecutive coordinates from startIndex on; numVertices gives
// each polyline's count, a final -1 taking all the coordinates left.
// Colours and normals may be bound per segment, per polyline or per vertex;
// it draws line strips, separate segments when a value is per segment, or
// points under the points draw style, and is drawn unlit without normals.
// Picks carry line details.

#include <scenecore/SoMFInt32.h>
#include <scenecore/SoNonIndexedShape.h>

class SoLineSet : public SoNonIndexedShape {
    SO_NODE_HEADER(SoLineSet)

public:
    static void initClass();
    SoLineSet();

    SoMFInt32 numVertices;

    void GLRender(SoGLRenderAction* action) override;
    // The box, marked as one of lines.
    void getBoundingBox(SoGetBoundingBoxAction* action) override;

protected:
    ~SoLineSet() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generateFrom(SoAction* action, const SoNormalBundle& normals, int normalBinding) override;
    SoDetail* createLineSegmentDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                      const SoPrimitiveVertex* v2, SoPickedPoint* pp) override;

    DrawStep countForDraw(SoGLRenderAction* action) override;
    SbBool generatesNormals() const override { return FALSE; }
    int getNormalSizeHint() const override { return 0; }
    SbBool pushesForDraw() const override { return TRUE; }
    void drawCase(SoGLRenderAction* action, int renderCase) override;
    void getCachingSizes(int64_t& small, int64_t& large) const override;
    SbBool checkData(const DataNeeds& needs) override;
};
