#pragma once
// One point per coordinate, for numPoints consecutive coordinates from
// startIndex on (-1: all the rest). Materials and normals may be per point;
// without normals the points are drawn unlit. A low complexity thins the
// points out, down to about one in ten. Picks carry point details.

#include <scenecore/SoNonIndexedShape.h>
#include <scenecore/SoSFInt32.h>

class SoPointSet : public SoNonIndexedShape {
    SO_NODE_HEADER(SoPointSet)

public:
    static void initClass();
    SoPointSet();

    SoSFInt32 numPoints;

    void GLRender(SoGLRenderAction* action) override;
    // The box, marked as one of points.
    void getBoundingBox(SoGetBoundingBoxAction* action) override;

protected:
    ~SoPointSet() override;

    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;
    SoDetail* createPointDetail(SoRayPickAction* action, const SoPrimitiveVertex* v,
                                SoPickedPoint* pp) override;
    SbBool checkData(const DataNeeds& needs) override;

    // Not drawn through a table of routines.
    int getNormalSizeHint() const override { return 0; }
    void drawCase(SoGLRenderAction*, int) override {}
    void getCachingSizes(int64_t& small, int64_t& large) const override { small = large = 0; }

private:
    // The points of the run: numPoints, or the coordinates left after startIndex.
    int64_t countPoints(int32_t numCoords) const;
    // What drawing or primitive generation reads, points and bindings as they stand.
    DataNeeds pointNeeds(SoState* state, SbBool texCoordsNeeded) const;
    static SbBool areMaterialsPerPoint(SoAction* action);
    static SbBool areNormalsPerPoint(SoAction* action);
};
