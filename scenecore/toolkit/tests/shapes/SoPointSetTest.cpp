// The point set: a run of coordinates thinned out by the complexity, values
// per point, unlit points without normals, and picked points.

#include "VertexShapeFixtures.h"

#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoPointDetail.h>
#include <scenecore/SoPointSet.h>

namespace {

// Draws a run of coordinates as one block of points and checks which were drawn and which values
// they took. The run is set by a count and a start index, and the complexity in the state decides
// how many of its points are left out. Picks and generated points are checked against the same
// numbering.
class SoPointSetTest : public ShapeTest {};

// A count of -1 takes the coordinates from start to the end: 10 coordinates with start 4 give 6
// points.
SoPointSet* points(int numPoints, int start) {
    auto* ps = new SoPointSet;
    ps->numPoints = numPoints;
    ps->startIndex = start;
    return ps;
}

TEST_F(SoPointSetTest, LowComplexityThinsThePointsOut) {
    // At complexity 0 the expected points are 0 and 1, then 10 to 90 in tens, 11 in all. At 0.25
    // the gaps after point 1 are one or two, which leaves 56 of 100. From 0.5 upwards no point is
    // dropped.
    struct Case {
        const char* name;
        float complexity;
        std::vector<int> firstDrawn;
        int total;
    } cases[] = {
        {"none", 0.0f, {0, 1, 10, 20, 30}, 11},
        {"a quarter", 0.25f, {0, 1, 2, 4, 6, 8, 10, 11, 13}, 56},
        {"half", 0.5f, {0, 1, 2, 3, 4}, 100},
        {"full", 1.0f, {0, 1, 2, 3, 4}, 100},
        {"below zero counts as none", -3.0f, {0, 1, 10, 20, 30}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        VertexData data;
        data.coords = VertexData::line(100);
        float complexity = c.complexity;
        scene.add(stateOf(data));
        scene.add(
            new StateNode([complexity](SoState* s) { SoComplexityElement::set(s, complexity); }));
        scene.add(points(-1, 0));
        Drawing d = readDrawing(scene.render());
        ASSERT_EQ(d.modes(), std::vector<std::string>{"GL_POINTS"});
        std::vector<int> drawn = d.coords(0);
        EXPECT_EQ(int(drawn.size()), c.total);
        // Cuts the list to the expected prefix. The min keeps a drawing that is too short from
        // being padded with zeros, which could hide the missing points.
        drawn.resize(std::min(drawn.size(), c.firstDrawn.size()));
        EXPECT_EQ(drawn, c.firstDrawn);
        EXPECT_EQ(int(scene.primitives().triangles.size()), 0);
    }
}

TEST_F(SoPointSetTest, ValuesPerPointFollowTheCoordinates) {
    Scene scene;
    VertexData data;
    data.coords = VertexData::line(10);
    data.numbered(10);
    data.materialBinding = SoMaterialBindingElement::PER_VERTEX;
    scene.add(stateOf(data));
    scene.add(points(-1, 4));
    Drawing d = readDrawing(scene.render());
    ASSERT_EQ(d.coords(0), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    for (const DrawnVertex& v : d.blocks[0].vertices) {
        EXPECT_EQ(v.color, v.coord);
        EXPECT_EQ(v.normal, v.coord);
    }
    // Coordinate 4 is at (4, 16, 0), so the box begins at the start index and leaves out the
    // points before it.
    EXPECT_TRUE(NearVec(scene.box().getMin(), SbVec3f(4, 16, 0)));

    // A picked point's detail names its coordinate and the values it took.
    const SoPickedPoint* pp = scene.pick(6.0f, 36.0f);
    ASSERT_NE(pp, nullptr);
    const auto* detail = static_cast<const SoPointDetail*>(pp->getDetail());
    int picked = detail->getCoordinateIndex();
    // Which point wins is left open, as long as it is one of the set's own. The other indices are
    // then compared with the one picked.
    EXPECT_GE(picked, 4);
    EXPECT_EQ(detail->getMaterialIndex(), picked);
    EXPECT_EQ(detail->getNormalIndex(), picked);
    EXPECT_EQ(detail->getTextureCoordIndex(), picked);
}

TEST_F(SoPointSetTest, WithoutNormalsPointsAreUnlitAndOverallMaterialsStartAtTheStart) {
    Scene scene;
    VertexData data;
    data.coords = VertexData::line(5);
    scene.add(stateOf(data));
    scene.add(points(2, 3));
    std::vector<std::string> lines = scene.render();
    Drawing d = readDrawing(lines);
    EXPECT_EQ(d.coords(0), (std::vector<int>{3, 4}));
    EXPECT_EQ(d.normalsBefore + d.normalsInBlocks, 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "glDisable(GL_LIGHTING)"), lines.end());
    SoCallbackAction action;
    std::vector<int> materials;
    // Registering for the shape base class also catches the classes derived from it, the point set
    // among them.
    action.addPointCallback(
        SoShape::getClassTypeId(),
        [](void* user, SoCallbackAction*, const SoPrimitiveVertex* v) {
            static_cast<std::vector<int>*>(user)->push_back(v->getMaterialIndex());
        },
        &materials);
    action.apply(scene.root);
    // With an overall binding both points report the start index 3, and the second does not move
    // on to 4.
    EXPECT_EQ(materials, (std::vector<int>{3, 3}));

    // One normal for all points: the first.
    Scene lit;
    // The data gains normals only now, after the unlit scene has been drawn from it. One normal is
    // sent before the block, and it is number 0, not the start index.
    data.numbered(5);
    data.normalBinding = SoNormalBindingElement::OVERALL;
    lit.add(stateOf(data));
    lit.add(points(2, 3));
    d = readDrawing(lit.render());
    EXPECT_EQ(d.normalsBefore, 1);
    EXPECT_EQ(d.blocks.at(0).vertices.at(0).normal, 0);
}

}  // namespace
