/*
 * Checks an indexed shape's bounding box, the cached copy of that box, the shared array of
 * counting indices, the validity of node fields and the packed form of a colour node's colours.
 * The fixture wires a fresh shape to three points before a test runs; the box tests then set an
 * index list and ask for the box through computeBox. The shape's type has to be registered before
 * an instance is made, so the suite set-up does that right after the base suite's own set-up.
 */
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvIndexedShape.h>
#include <scenecore/ZvNormal.h>

#include <VrmlTestSupport.h>

#include <vector>

namespace {

// The smallest concrete indexed shape: the base's box, nothing drawn.
class TestIndexedShape : public ZvIndexedShape {
    SO_NODE_HEADER(TestIndexedShape);

public:
    static void initClass() {
        // Registers the type only while it is still bad, so a second call does nothing.
        if (classTypeId.isBad())
            SO_NODE_INIT_CLASS(TestIndexedShape, ZvIndexedShape, "TestIndexedShape");
    }
    TestIndexedShape() { SO_NODE_CONSTRUCTOR(TestIndexedShape); }
    void generatePrimitives(SoAction*) override {}
    using ZvVertexShape::getBoundingBoxFromCache;
};

SO_NODE_SOURCE(TestIndexedShape, ZvIndexedShape);

}  // namespace

class ZvVertexShapeTest : public VrmlTest {
protected:
    static void SetUpTestSuite() {
        VrmlTest::SetUpTestSuite();
        TestIndexedShape::initClass();
    }
    void SetUp() override {
        shape = new TestIndexedShape;
        // The test's own reference keeps the shape alive while actions are applied to it; TearDown
        // gives it back.
        shape->ref();
        coords = new ZvCoordinate;
        coords->point.set1Value(0, SbVec3f(0, 0, 0));
        coords->point.set1Value(1, SbVec3f(2, 0, 0));
        coords->point.set1Value(2, SbVec3f(0, 2, 0));
        shape->coord.setValue(coords);
    }
    void TearDown() override { shape->unref(); }

    void setIndices(const std::vector<int32_t>& indices) {
        // setValues writes from entry 0 but does not shorten the field. Going from the four
        // entries of "one triangle" to the two of "markers only" would leave 2 and -1 behind
        // without the setNum that follows.
        shape->coordIndex.setValues(0, static_cast<int>(indices.size()), indices.data());
        shape->coordIndex.setNum(static_cast<int>(indices.size()));
    }
    void computeBox(SbBox3f& box, SbVec3f& center) {
        SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
        action.apply(shape);  // gives the action a state
        shape->computeBBox(&action, box, center);
    }

    TestIndexedShape* shape = nullptr;
    // Not referenced by the fixture: the shape's coord field keeps the node, so the pointer must
    // not be used once that field holds something else.
    ZvCoordinate* coords = nullptr;
};

TEST_F(ZvVertexShapeTest, BoxAndCentreCoverTheIndexedPointsOnly) {
    // The centre is the mean of the indexed points, not the middle of the box. Indices 0, 1, 2
    // give (0 + 2 + 0) / 3 = 2/3 in x, though the box runs from 0 to 2.
    struct Case {
        const char* name;
        std::vector<int32_t> indices;
        bool empty;
        SbVec3f min, max, center;
    } cases[] = {
        {"one triangle", {0, 1, 2, -1}, false, {0, 0, 0}, {2, 2, 0}, {2.0f / 3, 2.0f / 3, 0}},
        {"markers only", {-1, -1}, true, {}, {}, {0, 0, 0}},
        // Indices past the points and below -1 are skipped, not read.
        {"out of range skipped", {1, 7, -5, 2}, false, {0, 0, 0}, {2, 2, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setIndices(c.indices);
        SbBox3f box;
        // Starts away from zero, so that "markers only" shows the centre being written even when
        // the box stays empty.
        SbVec3f center(9, 9, 9);
        computeBox(box, center);
        EXPECT_EQ(box.isEmpty() != FALSE, c.empty);
        if (!c.empty) {
            EXPECT_EQ(box.getMin(), c.min);
            EXPECT_EQ(box.getMax(), c.max);
        }
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(center[i], c.center[i], 1e-6f);
    }
}

TEST_F(ZvVertexShapeTest, LongIndexListsAnswerFromTheCacheUntilNotified) {
    SbBox3f box;
    SbVec3f center;
    setIndices({0, 1, 2, -1, 0, 1, 2, -1});
    computeBox(box, center);
    EXPECT_FALSE(shape->getBoundingBoxFromCache(box, center)) << "8 entries are not cached";

    // One entry more than above is enough to be cached. The added 0 repeats a point already in use
    // and leaves the box as it was.
    setIndices({0, 1, 2, -1, 0, 1, 2, -1, 0});
    computeBox(box, center);
    ASSERT_TRUE(shape->getBoundingBoxFromCache(box, center));
    EXPECT_EQ(box.getMax(), SbVec3f(2, 2, 0));

    // A change inside the coordinate node reaches the shape and drops the cache.
    coords->point.set1Value(1, SbVec3f(5, 0, 0));
    EXPECT_FALSE(shape->getBoundingBoxFromCache(box, center));
    computeBox(box, center);
    EXPECT_EQ(box.getMax(), SbVec3f(5, 2, 0));
}

TEST_F(ZvVertexShapeTest, ShapeWithoutCoordinatesLeavesTheBoxAlone) {
    shape->coord.setValue(nullptr);
    setIndices({0, 1, 2});
    // Neither the box nor the centre matches what the three points would give, so a write to them
    // would show.
    SbBox3f box(1, 1, 1, 2, 2, 2);
    SbVec3f center(3, 3, 3);
    computeBox(box, center);
    EXPECT_EQ(box.getMin(), SbVec3f(1, 1, 1));
    EXPECT_EQ(center, SbVec3f(3, 3, 3));
}

TEST_F(ZvVertexShapeTest, SequentialIndicesOnlyGrow) {
    const int32_t* ten = ZvIndexedShape::createSequentialIndices(10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ten[i], i);
    // A smaller request answers with the array that is already there. After the larger one below,
    // only the new pointer is read, since growing may move the array.
    EXPECT_EQ(ZvIndexedShape::createSequentialIndices(5), ten);
    const int32_t* more = ZvIndexedShape::createSequentialIndices(20);
    EXPECT_EQ(more[19], 19);
}

TEST_F(ZvVertexShapeTest, NodeFieldsAcceptOnlyTheirNodeTypes) {
    SoNodeList bad;
    SbStringList messages;
    EXPECT_TRUE(shape->isValid(bad, messages));
    shape->color.setValue(new ZvNormal);
    EXPECT_FALSE(shape->isValid(bad, messages));
    ASSERT_EQ(messages.getLength(), 1);
    // The node reported is the shape that holds the bad field, not the ZvNormal inside it.
    EXPECT_EQ(bad[0], shape);
    // The list holds plain pointers, so the strings have to be deleted here.
    for (int i = 0; i < messages.getLength(); ++i) delete messages[i];
    EXPECT_EQ(shape->getFieldAccess(&shape->coord), ZvNode::EXPOSED_FIELD);
    EXPECT_EQ(shape->getFieldAccess(&shape->colorIndex), ZvNode::FIELD);
    EXPECT_EQ(shape->getFieldAccess(&shape->set_coordIndex), ZvNode::EVENT_IN);
    EXPECT_TRUE(shape->coordIndex.isDefault());
}

TEST_F(ZvVertexShapeTest, ColorsArePackedRedLowAndRebuiltAfterAChange) {
    ZvColor* color = new ZvColor;
    color->ref();
    EXPECT_EQ(color->getPackedColors(), nullptr);
    color->color.set1Value(0, SbColor(1, 0, 0));
    color->color.set1Value(1, SbColor(0, 0, 1));
    const uint32_t* packed = color->getPackedColors();
    ASSERT_NE(packed, nullptr);
    // Red fills the lowest byte, then green, blue and, at the top, alpha at FF: (1, 0, 0) becomes
    // FF 00 00 FF and (0, 0, 1) becomes FF FF 00 00.
    EXPECT_EQ(packed[0], 0xFF0000FFu);
    EXPECT_EQ(packed[1], 0xFFFF0000u);
    color->color.set1Value(0, SbColor(0, 1, 0));
    // The pointer is asked for again, because the array behind `packed` may be out of date after
    // the change.
    EXPECT_EQ(color->getPackedColors()[0], 0xFF00FF00u);
    color->unref();
}
