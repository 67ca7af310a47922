/*
 * Feeds faces to the normal generator and checks the result, which holds one normal for each
 * vertex in the order of input. Faces come first, then generate with a crease angle in radians,
 * and only then can the normals be taken. The array is handed to a smart pointer, which deletes
 * it.
 */
#include <scenecore/SoNormalGenerator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <tuple>

namespace {

// The six faces of the unit cube, counter-clockwise seen from outside.
void addUnitCube(SoNormalGenerator& gen) {
    // Four vertices a face give 24 normals, and vertex v of face f has index 4 * f + v.
    const float faces[6][4][3] = {
        {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
    for (const auto& face : faces) {
        gen.beginPolygon();
        for (const auto& p : face) gen.polygonVertex(SbVec3f(p[0], p[1], p[2]));
        gen.endPolygon();
    }
}

// The generated normals belong to the caller.
std::unique_ptr<SbVec3f[]> take(SoNormalGenerator& gen) {
    return std::unique_ptr<SbVec3f[]>(gen.getNormals());
}

}  // namespace

TEST(SoNormalGeneratorTest, AFaceNormalFollowsTheVertexOrdering) {
    for (bool ccw : {true, false}) {
        SCOPED_TRACE(ccw ? "counter-clockwise" : "clockwise");
        SoNormalGenerator gen(ccw);
        gen.triangle(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0));
        gen.generate(0.5f);
        auto normals = take(gen);
        ASSERT_EQ(gen.getNumNormals(), 3);
        // The edges (1,0,0) and (0,1,0) have the cross product (0,0,1); clockwise ordering turns
        // it round.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(normals[i], SbVec3f(0, 0, ccw ? 1.0f : -1.0f));
    }
}

TEST(SoNormalGeneratorTest, CoincidingPointsAreSmoothedOnlyBelowTheCreaseAngle) {
    struct Case {
        const char* name;
        float crease;
        size_t normalsAtCorner;
    };
    // Neighbouring cube faces meet at a right angle, about 1.571 radians. That is above 0.5, so
    // the corner keeps three normals, and below 1.6, so they become one.
    const Case cases[] = {{"flat", 0.0f, 3}, {"sharp edges", 0.5f, 3}, {"smooth", 1.6f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoNormalGenerator gen(TRUE, 4);  // grows past its first guess
        addUnitCube(gen);
        gen.generate(c.crease);
        auto normals = take(gen);
        ASSERT_EQ(gen.getNumNormals(), 24);
        // The corner (1,1,1) is a vertex of faces 0, 2 and 4.
        const int corner[3] = {2, 10, 18};
        std::set<std::tuple<float, float, float>> distinct;
        for (int i : corner) distinct.insert({normals[i][0], normals[i][1], normals[i][2]});
        EXPECT_EQ(distinct.size(), c.normalsAtCorner);
        if (c.normalsAtCorner == 1) {
            const float k = 1.0f / std::sqrt(3.0f);
            // The faces at this corner point along x, y and z. Their sum (1,1,1) brought to unit
            // length has 1 / sqrt(3) in each component.
            EXPECT_TRUE(normals[2].equals(SbVec3f(k, k, k), 1e-5f));
        }
    }
}

TEST(SoNormalGeneratorTest, DegenerateFacesDoNotSpreadToTheirNeighbours) {
    SoNormalGenerator gen(TRUE);
    gen.triangle(SbVec3f(1, 1, 1), SbVec3f(1, 1, 1), SbVec3f(1, 1, 1));  // no area
    gen.triangle(SbVec3f(0, 0, 0), SbVec3f(NAN, 0, 0), SbVec3f(0, 1, 0));
    gen.triangle(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0), SbVec3f(0, 1, 0));
    gen.generate(1.0f);
    auto normals = take(gen);
    ASSERT_EQ(gen.getNumNormals(), 9);
    EXPECT_EQ(normals[0], SbVec3f(0, 0, 0));
    // Vertex 8 is (0,1,0), the same point as vertex 5 of the NaN face. Its normal stays exact, so
    // the bad face was left out of the smoothing.
    EXPECT_EQ(normals[8], SbVec3f(0, 0, 1));

    // Setting past the end grows the output, keeping what was there.
    gen.setNormal(12, SbVec3f(1, 0, 0));
    // Growing may have replaced the array, so the old pointer is given up without a delete.
    // Deleting it here could free it twice.
    normals.release();
    normals = take(gen);
    // Index 12 needs 13 entries, but the count goes from 9 to twice that.
    EXPECT_EQ(gen.getNumNormals(), 18);
    EXPECT_EQ(normals[8], SbVec3f(0, 0, 1));
    EXPECT_EQ(normals[12], SbVec3f(1, 0, 0));
}
