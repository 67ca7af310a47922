#pragma once
// Base of the vertex shapes that use consecutive coordinates from
// startIndex on (face, line and strip sets, the quad mesh, the point set):
// the box of such a run, and the checks of a run against the data.

#include <cstdint>
#include <vector>

#include <scenecore/SoMFInt32.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoVertexShape.h>

class SoNonIndexedShape : public SoVertexShape {
    SO_NODE_ABSTRACT_HEADER(SoNonIndexedShape)

public:
    static void initClass();

    SoSFInt32 startIndex;

    // Counts are made again after any change.
    void notify(SoNotList* list) override;

protected:
    SoNonIndexedShape();
    ~SoNonIndexedShape() override;

    // The box and mean of numVertices coordinates from startIndex (all the
    // rest when negative). A run outside the coordinates gives an empty box.
    void computeCoordBBox(SoAction* action, int numVertices, SbBox3f& box, SbVec3f& center);

    // The counts of a numVertices field, a final -1 taking the coordinates
    // left after the others; FALSE (with the warning posted) for a negative
    // entry or a negative rest.
    SbBool resolveCounts(const SoMFInt32& numVertices, int32_t numCoords,
                         std::vector<int32_t>& counts, int64_t& total);
    // The counts of numVertices as a traversal reads them (runCounts,
    // runTotal), a final -1 resolved against numCoords; kept until the
    // shape or the number of coordinates changes. FALSE when they are bad.
    SbBool countRun(const SoMFInt32& numVertices, int32_t numCoords);
    std::vector<int32_t> runCounts;
    int64_t runTotal = 0;
    // The run's pieces as primitives walk them, with the element's material
    // binding and the given normal binding.
    PrimitiveSource primitiveSource(SoAction* action, int normalBinding) const;

    // A run of `total` vertices from startIndex made of `numParts` parts and
    // `numFaces` faces against the data it reads; FALSE with the warning posted.
    SbBool checkRun(const DataNeeds& needs, int64_t total, int64_t numParts, int64_t numFaces);

private:
    bool runCounted = false;
    bool runOk = false;
    int32_t runCoords = -1;
};
