/*
 * Keeps a summary of the node's index and colour lists as plain pointers and counts, filled on
 * demand and guarded by one state value. isSetUp is the gate to that summary: it triggers the work
 * when none has been done and tells the caller whether the result can be used. The line and
 * segment counts are plain reads that bypass the gate.
 */
#pragma once
// The VRML97 IndexedLineSet: unlit polylines, optionally coloured per
// polyline or per vertex. Checks its indices once per change; drawing,
// picking, counting and the validity check read the same resolved lists.

#include <cstdint>
#include <string>

#include <scenecore/SbString.h>
#include <scenecore/ZvIndexedShape.h>

class ZvIndexedLineSet : public ZvIndexedShape {
    SO_NODE_HEADER(ZvIndexedLineSet);

public:
    static void initClass();
    ZvIndexedLineSet();

    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override;
    void countChildren(ZvCountAction* action) override;
    void generatePrimitives(SoAction* action) override;
    SoDetail* createLineSegmentDetail(SoRayPickAction* action, const SoPrimitiveVertex* v1,
                                      const SoPrimitiveVertex* v2, SoPickedPoint* pp) override;

    // Does not run setUp, so a node that has not been set up yet reports 0 here and in
    // getNumSegments.
    int getNumLines() const { return numLines; }
    int getNumSegments() const { return numSegments; }

protected:
    // Protected because nodes are reference counted: they are released through unref, not by
    // delete or by leaving a scope.
    ~ZvIndexedLineSet() override;

private:
    void setUp();
    // Only state 0 starts setUp. Any value other than 1 afterwards answers false, and later calls
    // repeat that answer without another attempt until the state is 0 again.
    bool isSetUp() {
        if (setUpState == 0) setUp();
        return setUpState == 1;
    }
    void countLines();
    void fail(const std::string& message);
    int getRenderMethodIndex(int useColorMaterial) const;
    void renderCx(unsigned mode);
    void renderCl(unsigned mode, const int32_t* colorIdx);
    void renderCv(unsigned mode, const int32_t* colorIdx);

    int setUpState = 0;
    SbString* errorMessage = nullptr;
    int numLines = 0;
    int numSegments = 0;
    // These pointers carry no length, so an index into them has to be checked against the matching
    // count below.
    const SbVec3f* points = nullptr;
    const uint32_t* packedColors = nullptr;
    int numPoints = 0;
    int numColors = 0;
    const int32_t* coordIndices = nullptr;
    const int32_t* colorIndices = nullptr;
    int numCoordIndices = 0;
    int numColorIndices = 0;
    int colorBinding = 0;
};
