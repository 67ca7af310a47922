// Linear profiles: which profile coordinates the index list selects.

#include "NodeTestSupport.h"

#include <scenecore/SoLinearProfile.h>

#include <string>

namespace {

class SoLinearProfileTest : public NodeTest {
protected:
    struct Selected {
        std::vector<float> xs;
        std::vector<float> trim;
        int floatsPerVec = 0;
    };
    // The x of each vertex and the trim-curve floats of the scene's profile.
    static Selected selected(const std::string& nodes) {
        Selected result;
        SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { " + nodes + " }");
        EXPECT_NE(root, nullptr);
        if (root == nullptr) return result;
        auto* profile = findNode<SoLinearProfile>(root);
        // The profile can be asked only with a live traversal state, so a node added last asks it
        // after the coordinates are in place. It captures locals by reference, which holds because
        // the action is applied before this function returns.
        root->addChild(new StateNode([&](SoState* s) {
            int32_t num = 0;
            SbVec2f* vertices = nullptr;
            profile->getVertices(s, num, vertices);
            for (int i = 0; i < num; ++i) result.xs.push_back(vertices[i][0]);
            // The caller owns the arrays that the profile allocates.
            delete[] vertices;
            float* points = nullptr;
            float* knots = nullptr;
            // The count starts at -1 so that the 0 expected below must have been written by
            // getTrimCurve.
            int32_t numKnots = -1;
            profile->getTrimCurve(s, num, points, result.floatsPerVec, numKnots, knots);
            result.trim.assign(points, points + num * result.floatsPerVec);
            delete[] points;
            EXPECT_EQ(numKnots, 0);
        }));
        SoCallbackAction action;
        action.apply(root);
        root->unref();
        return result;
    }
};

const char* const kSix = "ProfileCoordinate2 { point [0 0, 1 0, 2 0, 3 0, 4 0, 5 0] } ";

}  // namespace

TEST_F(SoLinearProfileTest, TheIndexListSelectsCoordinates) {
    struct Case {
        const char* name;
        const char* index;
        std::vector<float> xs;
    };
    // A closing -1 stands for all coordinates after the last one listed. In [4, 1, -1] the rest
    // starts at 2, so 4 appears twice; with -1 alone it starts at 0. Six points allow indices 0 to
    // 5, so 7 and -4 are skipped without ending the list.
    const Case cases[] = {
        {"listed, then the rest", "[0, 1, 2, -1]", {0, 1, 2, 3, 4, 5}},
        {"the rest alone", "-1", {0, 1, 2, 3, 4, 5}},
        {"in the order listed", "[4, 1]", {4, 1}},
        {"the rest after the last listed", "[4, 1, -1]", {4, 1, 2, 3, 4, 5}},
        {"out of range left out", "[7, 2, -4]", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Selected s = selected(std::string(kSix) + "LinearProfile { index " + c.index + " }");
        EXPECT_EQ(s.xs, c.xs);
        EXPECT_EQ(s.floatsPerVec, 2);
    }
    // Homogeneous coordinates give three floats a point.
    Selected rational =
        selected("ProfileCoordinate3 { point [1 2 1, 3 4 2] } LinearProfile { index [1, 0] }");
    EXPECT_EQ(rational.floatsPerVec, 3);
    // Index [1, 0] puts the second point first, and each point keeps its third float undivided: 3
    // 4 2, then 1 2 1.
    EXPECT_EQ(rational.trim, (std::vector<float>{3, 4, 2, 1, 2, 1}));
}
