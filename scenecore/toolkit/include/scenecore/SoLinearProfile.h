#pragma once
// Profile made of straight segments between its coordinates.

#include <vector>

#include <scenecore/SoProfile.h>

class SoLinearProfile : public SoProfile {
    SO_NODE_HEADER(SoLinearProfile)

public:
    SoLinearProfile();
    static void initClass();

    void getTrimCurve(SoState* state, int32_t& numPoints, float*& points, int& floatsPerVec,
                      int32_t& numKnots, float*& knotVector) override;
    void getVertices(SoState* state, int32_t& numVertices, SbVec2f*& vertices) override;

protected:
    ~SoLinearProfile() override;

private:
    // The coordinate numbers the index list selects among `numCoords`;
    // numbers outside them are left out with a warning.
    std::vector<int32_t> selectedIndices(int32_t numCoords) const;
};
