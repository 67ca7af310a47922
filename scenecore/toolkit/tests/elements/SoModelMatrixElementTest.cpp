/*
 * Checks how matrix elements build up transforms through the state: the model matrix with its
 * identity flag and cull matrix, the local box matrix that follows it, and the texture matrix.
 * Each test calls makeState with just the element types it needs, sets matrices through the static
 * calls and reads them back, in several cases across push and pop. Matrices act on row vectors, so
 * a later relative transform reaches a point first.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureMatrixElement.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include <functional>
#include <memory>

namespace {

class SoModelMatrixElementTest : public ToolkitTest {
protected:
    void SetUp() override {
        node = new TestNode;
        node->ref();
    }
    void TearDown() override {
        state.reset();
        node->unref();
    }
    // Replaces the state left by an earlier call, so a test can start over from the defaults.
    void makeState(std::initializer_list<SoType> types) {
        SoTypeList list;
        for (SoType t : types) list.append(t);
        state = std::make_unique<SoState>(nullptr, list);
    }
    SbMatrix translation(float x, float y, float z) {
        SbMatrix m;
        m.setTranslate(SbVec3f(x, y, z));
        return m;
    }

    TestNode* node;
    std::unique_ptr<SoState> state;
};

}  // namespace

TEST_F(SoModelMatrixElementTest, OperationsPreMultiplyAndTrackIdentity) {
    makeState({SoModelMatrixElement::getClassTypeId()});
    SoState* s = state.get();
    SbBool isIdentity = FALSE;
    SoModelMatrixElement::get(s, isIdentity);
    EXPECT_TRUE(isIdentity);

    SoModelMatrixElement::translateBy(s, node, SbVec3f(1, 2, 3));
    SoModelMatrixElement::scaleBy(s, node, SbVec3f(2, 2, 2));
    const SbMatrix& m = SoModelMatrixElement::get(s, isIdentity);
    EXPECT_FALSE(isIdentity);
    // The offset stays (1, 2, 3); had the scale been multiplied on the other side, it would be (2,
    // 4, 6).
    EXPECT_EQ(SbVec3f(m[3][0], m[3][1], m[3][2]), SbVec3f(1, 2, 3));
    EXPECT_EQ(SbVec3f(m[0][0], m[1][1], m[2][2]), SbVec3f(2, 2, 2));
    // Row vectors: the scale applies first, then the translation.
    SbVec3f p;
    m.multVecMatrix(SbVec3f(1, 0, 0), p);
    // (1, 0, 0) scales to (2, 0, 0) and then moves by (1, 2, 3).
    EXPECT_EQ(p, SbVec3f(3, 2, 3));

    SoModelMatrixElement::setCullMatrix(s, node, translation(0, 0, 1));
    SoModelMatrixElement::get(s, isIdentity);
    EXPECT_FALSE(isIdentity);  // the cull matrix leaves the flag alone
    SoModelMatrixElement::makeIdentity(s, node);
    EXPECT_TRUE(SoModelMatrixElement::get(s, isIdentity) == SbMatrix::identity());
    EXPECT_TRUE(isIdentity);
}

TEST_F(SoModelMatrixElementTest, CombinedCullMatrixUsesTheNearestCullMatrixBelow) {
    makeState({SoModelMatrixElement::getClassTypeId()});
    SoState* s = state.get();
    state->push();
    SoModelMatrixElement::translateBy(s, node, SbVec3f(1, 0, 0));
    // No culling matrix anywhere: the model matrix itself.
    EXPECT_TRUE(SoModelMatrixElement::getCombinedCullMatrix(s) == translation(1, 0, 0));
    SoModelMatrixElement::setCullMatrix(s, node, translation(0, 5, 0));
    state->push();
    // The cull matrix sits one depth below this write and still counts: the model offset (1, 0, 2)
    // and the cull offset (0, 5, 0) combine to (1, 5, 2).
    SoModelMatrixElement::translateBy(s, node, SbVec3f(0, 0, 2));
    const SbMatrix& combined = SoModelMatrixElement::getCombinedCullMatrix(s);
    EXPECT_TRUE(combined == translation(1, 5, 2));
    EXPECT_EQ(&SoModelMatrixElement::getCombinedCullMatrix(s), &combined);  // kept
    state->pop();
    state->pop();
}

TEST_F(SoModelMatrixElementTest, ACullMatrixAtTheCurrentDepthDefeatsAMatch) {
    makeState({SoModelMatrixElement::getClassTypeId()});
    SoState* s = state.get();
    TestNode* other = new TestNode;
    other->ref();
    state->push();
    SoModelMatrixElement::translateBy(s, node, SbVec3f(1, 0, 0));
    SoModelMatrixElement::translateBy(s, other, SbVec3f(1, 0, 0));
    const SoElement* current = state->getConstElement(SoModelMatrixElement::getClassStackIndex());
    // copyMatchInfo hands over a new element, which the caller deletes.
    std::unique_ptr<SoElement> copy(current->copyMatchInfo());
    EXPECT_TRUE(copy->matches(current));
    // Even an identity matrix breaks the match: what counts is that a cull matrix was set at this
    // depth, not its value.
    SoModelMatrixElement::setCullMatrix(s, node, SbMatrix::identity());  // same ids
    EXPECT_FALSE(copy->matches(current));
    state->pop();
    other->unref();
}

TEST_F(SoModelMatrixElementTest, TheLocalBoxMatrixFollowsTheModelMatrixWithinItsFrame) {
    // The box variant is registered in place of the plain model matrix element, so the static
    // model matrix calls below reach it and keep the local matrix in step.
    makeState(
        {SoBBoxModelMatrixElement::getClassTypeId(), SoLocalBBoxMatrixElement::getClassTypeId()});
    SoState* s = state.get();
    SoModelMatrixElement::translateBy(s, node, SbVec3f(4, 0, 0));  // M0
    EXPECT_TRUE(SoLocalBBoxMatrixElement::get(s) == translation(4, 0, 0));

    // A separator starts a frame: the local matrix holds what is set below it.
    state->push();
    // Starts the frame with M0, offset (4, 0, 0), as its base. The translation then makes the
    // model offset (4, 1, 0) and the local one (0, 1, 0).
    SoLocalBBoxMatrixElement::makeIdentity(s);
    SoModelMatrixElement::translateBy(s, node, SbVec3f(0, 1, 0));
    EXPECT_TRUE(SoLocalBBoxMatrixElement::get(s) == translation(0, 1, 0));
    // An absolute set replaces the earlier (0, 1, 0). Taking the base off (4, 0, 7) leaves (0, 0,
    // 7).
    SoModelMatrixElement::set(s, node, translation(4, 0, 7));
    EXPECT_TRUE(SoLocalBBoxMatrixElement::get(s) == translation(0, 0, 7));  // M * M0^-1

    // A push without a new frame: set still answers within the frame.
    state->push();
    // The base is still M0 from the depth below, so (4, 2, 0) leaves (0, 2, 0).
    SoModelMatrixElement::set(s, node, translation(4, 2, 0));
    EXPECT_TRUE(SoLocalBBoxMatrixElement::get(s) == translation(0, 2, 0));

    SoBBoxModelMatrixElement::reset(s, node);
    EXPECT_TRUE(SoModelMatrixElement::get(s) == SbMatrix::identity());
    state->pop();
    // resetAll reached the frames below as well.
    EXPECT_TRUE(SoLocalBBoxMatrixElement::get(s) == SbMatrix::identity());
    state->pop();
    EXPECT_TRUE(SoLocalBBoxMatrixElement::get(s) == SbMatrix::identity());
    // The reset changed the model matrix at its own depth only, so the pops bring back (4, 0, 0),
    // while the local matrix, which also held (4, 0, 0) at this depth, stays identity.
    EXPECT_TRUE(SoModelMatrixElement::get(s) == translation(4, 0, 0));
}

TEST_F(SoModelMatrixElementTest, FreshStatesHoldTheDefaults) {
    makeState({SoViewportRegionElement::getClassTypeId(), SoViewVolumeElement::getClassTypeId(),
               SoTextureMatrixElement::getClassTypeId()});
    SoState* s = state.get();
    EXPECT_EQ(SoViewportRegionElement::get(s).getWindowSize(), SbVec2s(100, 100));
    const SbViewVolume& volume = SoViewVolumeElement::get(s);
    EXPECT_EQ(volume.getProjectionType(), SbViewVolume::ORTHOGRAPHIC);
    EXPECT_FLOAT_EQ(volume.getWidth(), 2.0f);
    EXPECT_TRUE(SoTextureMatrixElement::get(s) == SbMatrix::identity());
    SoTextureMatrixElement::translateBy(s, node, SbVec3f(0.5f, 0, 0));
    EXPECT_EQ(SoTextureMatrixElement::get(s)[3][0], 0.5f);
}

// Two texture transforms in a row: the later one applies to a point first,
// as with the model matrix, so swapping them moves the point.
TEST_F(SoModelMatrixElementTest, TextureTransformsInARowApplyTheLaterFirst) {
    SbMatrix scale;
    scale.setScale(2.0f);
    struct Case {
        const char* name;
        // Takes the state as an argument because each case runs on a new one.
        std::function<void(SoState*)> apply;
        SbVec3f lands;
    } cases[] = {
        {"translate, then scale",
         [&](SoState* s) {
             // (1, 0, 0) doubles to 2 and then moves to 3; the swapped order in the next case
             // moves it to 2 first and doubles that to 4.
             SoTextureMatrixElement::mult(s, node, translation(1, 0, 0));
             SoTextureMatrixElement::mult(s, node, scale);
         },
         SbVec3f(3, 0, 0)},
        {"scale, then translate",
         [&](SoState* s) {
             SoTextureMatrixElement::mult(s, node, scale);
             SoTextureMatrixElement::mult(s, node, translation(1, 0, 0));
         },
         SbVec3f(4, 0, 0)},
        {"translateBy, then scaleBy",
         [&](SoState* s) {
             // The relative calls must land the point where mult does with the same matrices.
             SoTextureMatrixElement::translateBy(s, node, SbVec3f(1, 0, 0));
             SoTextureMatrixElement::scaleBy(s, node, SbVec3f(2, 2, 2));
         },
         SbVec3f(3, 0, 0)},
        {"scaleBy, then translateBy",
         [&](SoState* s) {
             SoTextureMatrixElement::scaleBy(s, node, SbVec3f(2, 2, 2));
             SoTextureMatrixElement::translateBy(s, node, SbVec3f(1, 0, 0));
         },
         SbVec3f(4, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Transforms pile up in the element, so each case needs a fresh state.
        makeState({SoTextureMatrixElement::getClassTypeId()});
        c.apply(state.get());
        SbVec3f p;
        SoTextureMatrixElement::get(state.get()).multVecMatrix(SbVec3f(1, 0, 0), p);
        EXPECT_EQ(p, c.lands);
    }
}
