/*
 * Checks how the coordinate elements convert points between dimensions and how texture coordinates
 * switch between a list and a function. The fixture builds a state with the elements enabled and a
 * node to pass to the setters; each test sets values through static calls and reads them back
 * through the instance on top of the state. Later sets in a test replace the earlier ones at the
 * same depth, so the order of the blocks matters.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoProfileCoordinateElement.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateElement.h>

#include <memory>

namespace {

class SoCoordinateElementTest : public ToolkitTest {
protected:
    void SetUp() override {
        node = new TestNode;
        node->ref();
        SoTypeList types;
        types.append(SoCoordinateElement::getClassTypeId());
        types.append(SoProfileCoordinateElement::getClassTypeId());
        types.append(SoTextureCoordinateElement::getClassTypeId());
        types.append(SoShapeStyleElement::getClassTypeId());
        state = std::make_unique<SoState>(nullptr, types);
    }
    void TearDown() override {
        // The state is destroyed first, so the node outlives the elements set with it.
        state.reset();
        node->unref();
    }

    TestNode* node;
    std::unique_ptr<SoState> state;
};

SbVec4f scaledBy(void*, const SbVec3f& point, const SbVec3f&) {
    return SbVec4f(point[0] * 2, point[1] * 2, 0, 1);
}

}  // namespace

TEST_F(SoCoordinateElementTest, HomogeneousAndPlainCoordinatesConvert) {
    SoState* s = state.get();
    const SoCoordinateElement* defaults = SoCoordinateElement::getInstance(s);
    EXPECT_EQ(defaults->getNum(), 1);
    EXPECT_EQ(defaults->get3(0), SbVec3f(0, 0, 0));

    // The first point divides by its weight, {2, 4, 6} / 2 = {1, 2, 3}; weight 0 leaves the three
    // values as they are instead of dividing by zero.
    const SbVec4f homogeneous[] = {{2, 4, 6, 2}, {2, 4, 6, 0}, {2, 4, 6, 1}};
    const SbVec3f expected[] = {{1, 2, 3}, {2, 4, 6}, {2, 4, 6}};
    SoCoordinateElement::set4(s, node, 3, homogeneous);
    const SoCoordinateElement* coords = SoCoordinateElement::getInstance(s);
    EXPECT_FALSE(coords->is3D());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(coords->get3(i), expected[i]);
        EXPECT_EQ(coords->get4(i), homogeneous[i]);
    }
    const SbVec3f plain[] = {{1, 2, 3}};
    SoCoordinateElement::set3(s, node, 1, plain);
    EXPECT_EQ(SoCoordinateElement::getInstance(s)->get4(0), SbVec4f(1, 2, 3, 1));
}

TEST_F(SoCoordinateElementTest, ProfileCoordinatesSeeA2DPointAsWeightOne) {
    SoState* s = state.get();
    const SbVec2f flat[] = {{3, 4}};
    SoProfileCoordinateElement::set2(s, node, 1, flat);
    EXPECT_EQ(SoProfileCoordinateElement::getInstance(s)->get3(0), SbVec3f(3, 4, 1));
    const SbVec3f weighted[] = {{3, 4, 2}, {3, 4, 0}};
    SoProfileCoordinateElement::set3(s, node, 2, weighted);
    const SoProfileCoordinateElement* profile = SoProfileCoordinateElement::getInstance(s);
    // {3, 4} / 2 gives {1.5, 2}; the point with weight 0 comes back undivided.
    EXPECT_EQ(profile->get2(0), SbVec2f(1.5f, 2));
    EXPECT_EQ(profile->get2(1), SbVec2f(3, 4));  // no infinities
    EXPECT_EQ(SoProfileCoordinateElement::getDefault3(), SbVec3f(0, 0, 1));
}

TEST_F(SoCoordinateElementTest, TextureCoordinatesAreExplicitOrAFunction) {
    SoState* s = state.get();
    const SbVec2f st[] = {{0.25f, 0.5f}};
    SoTextureCoordinateElement::set2(s, node, 1, st);
    EXPECT_EQ(SoTextureCoordinateElement::getType(s), SoTextureCoordinateElement::EXPLICIT);
    EXPECT_EQ(SoTextureCoordinateElement::getInstance(s)->get4(0), SbVec4f(0.25f, 0.5f, 0, 1));

    SoTextureCoordinateElement::setFunction(s, node, scaledBy, nullptr);
    EXPECT_EQ(SoTextureCoordinateElement::getType(s), SoTextureCoordinateElement::FUNCTION);
    // The point (1, 2, 3) goes through scaledBy, which doubles x and y and ignores the second
    // vector, giving (2, 4, 0, 1).
    EXPECT_EQ(SoTextureCoordinateElement::getInstance(s)->get(SbVec3f(1, 2, 3), SbVec3f(0, 0, 1)),
              SbVec4f(2, 4, 0, 1));
    // The function is also flagged in the shape style element, so that type has to be in the
    // fixture's list.
    EXPECT_TRUE(SoShapeStyleElement::get(s)->isTextureFunction());
    SoTextureCoordinateElement::setDefault(s, node);
    EXPECT_FALSE(SoShapeStyleElement::get(s)->isTextureFunction());
    EXPECT_EQ(SoTextureCoordinateElement::getInstance(s)->getNum(), 0);
}
