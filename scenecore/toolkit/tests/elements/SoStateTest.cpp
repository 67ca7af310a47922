/*
 * Checks the stacks of elements kept by a state: which of them exist, when a write makes a copy,
 * what a pop uncovers and what print shows. A push alone adds no element; the first write at the
 * new depth copies the current one, and later writes at that depth change the copy. A pop brings
 * back the element below and keeps the removed instance for reuse. The tests follow this through
 * element addresses, depths and matrix values.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoCache.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoClipPlaneElement.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewportRegionElement.h>

#include <testsupport/ScratchDir.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

class SoStateTest : public ToolkitTest {
protected:
    void SetUp() override {
        node = new TestNode;
        node->ref();
        SoTypeList types;
        types.append(SoModelMatrixElement::getClassTypeId());
        types.append(SoCacheElement::getClassTypeId());
        types.append(SoComplexityElement::getClassTypeId());
        state = std::make_unique<SoState>(nullptr, types);
    }
    void TearDown() override {
        // The state goes first, so the node outlives the elements that were written with it.
        state.reset();
        node->unref();
    }

    const SbMatrix& model() { return SoModelMatrixElement::get(state.get()); }
    // Gives write access, unlike model(), so the tests call it only after a write at the current
    // depth, when the element for that depth is already there.
    SoElement* writable() { return state->getElement(SoModelMatrixElement::getClassStackIndex()); }

    TestNode* node;
    std::unique_ptr<SoState> state;
};

}  // namespace

TEST_F(SoStateTest, HoldsTheEnabledStacksOnlyAndSkipsBadTypes) {
    EXPECT_EQ(state->getDepth(), 1);
    EXPECT_TRUE(state->isElementEnabled(SoModelMatrixElement::getClassStackIndex()));
    EXPECT_FALSE(state->isElementEnabled(SoViewportRegionElement::getClassStackIndex()));
    EXPECT_EQ(state->getElement(SoViewportRegionElement::getClassStackIndex()), nullptr);
    // Indices run from 0 to getNumStackIndices() - 1; one step outside at either end has to answer
    // FALSE.
    EXPECT_FALSE(state->isElementEnabled(-1));
    EXPECT_FALSE(state->isElementEnabled(SoElement::getNumStackIndices()));

    // The list is not empty but names no usable type, so the state gets its first depth and no
    // stacks at all.
    SoTypeList bad;
    bad.append(SoType::badType());
    bad.append(SoType::badType());
    SoState empty(nullptr, bad);
    EXPECT_EQ(empty.getDepth(), 1);
    for (int i = 0; i < SoElement::getNumStackIndices(); ++i)
        EXPECT_FALSE(empty.isElementEnabled(i));
}

TEST_F(SoStateTest, CopiesAnElementOncePerDepthAndReusesPoppedInstances) {
    const SoElement* bottom = state->getConstElement(SoModelMatrixElement::getClassStackIndex());
    state->push();
    SoModelMatrixElement::translateBy(state.get(), node, SbVec3f(1, 0, 0));
    // The address is kept to tell reuse from a new allocation, both at this depth and after the
    // pop.
    SoElement* first = writable();
    // A second write at the same depth: the same element, not pushed again
    // (a second push would have copied the matrix below over the first write).
    SoModelMatrixElement::translateBy(state.get(), node, SbVec3f(0, 2, 0));
    EXPECT_EQ(writable(), first);
    EXPECT_EQ(model()[3][0], 1.0f);
    EXPECT_EQ(model()[3][1], 2.0f);
    EXPECT_EQ(first->getDepth(), 2);

    state->pop();
    EXPECT_EQ(state->getConstElement(SoModelMatrixElement::getClassStackIndex()), bottom);
    // The bottom matrix was never written, so it is still the identity: both translations went
    // into the copy.
    EXPECT_TRUE(model() == SbMatrix::identity());
    state->push();
    SoModelMatrixElement::translateBy(state.get(), node, SbVec3f(0, 0, 3));
    EXPECT_EQ(writable(), first);  // reused, not allocated again
    // A reused instance must be filled again from below. The x translation of 1 from its earlier
    // use would show here otherwise.
    EXPECT_EQ(model()[3][0], 0.0f);
    EXPECT_EQ(model()[3][2], 3.0f);
    state->pop();
}

TEST_F(SoStateTest, AWriteAfterPushesWithoutWritesCopiesFromTheCurrentElement) {
    SoModelMatrixElement::translateBy(state.get(), node, SbVec3f(5, 0, 0));  // depth 1
    state->push();
    state->push();
    // Nothing was written at depth 2, so the element for depth 3 lies directly on the one for
    // depth 1. The scale applies before the existing translation, which is why row 3 still holds 5
    // and not 10.
    SoModelMatrixElement::scaleBy(state.get(), node, SbVec3f(2, 2, 2));  // depth 3
    EXPECT_EQ(writable()->getDepth(), 3);
    EXPECT_EQ(writable()->getNextInStack()->getDepth(), 1);
    EXPECT_EQ(model()[3][0], 5.0f);  // copied from depth 1
    EXPECT_EQ(model()[0][0], 2.0f);
    state->pop();
    EXPECT_EQ(model()[0][0], 1.0f);  // depth 2 sees depth 1 again
    state->pop();
    EXPECT_EQ(model()[3][0], 5.0f);
}

TEST_F(SoStateTest, PopTellsTheUncoveredElementsWhichLeft) {
    // The cache element learns of the pop: it releases the cache of the
    // popped depth and closes it; an unwritten stack is not touched.
    state->push();
    auto* cache = new SoCache(state.get());
    // The test's own reference keeps the cache alive after the element lets go, so the count can
    // still be read: 1 here, 2 while the element holds it, 1 again after the pop.
    cache->ref();
    SoCacheElement::set(state.get(), cache);
    EXPECT_EQ(cache->getRefCount(), 2);
    EXPECT_TRUE(state->isCacheOpen());
    // This depth never writes the cache element, so leaving it must not close the cache opened one
    // depth below.
    state->push();
    state->pop();
    EXPECT_TRUE(state->isCacheOpen());
    state->pop();
    EXPECT_FALSE(state->isCacheOpen());
    EXPECT_EQ(cache->getRefCount(), 1);
    cache->unref();

    // An extra pop leaves the default elements in place.
    state->pop();
    state->pop();
    EXPECT_NE(state->getConstElement(SoModelMatrixElement::getClassStackIndex()), nullptr);
}

TEST_F(SoStateTest, PrintsEachEnabledStack) {
    state->push();
    SoModelMatrixElement::translateBy(state.get(), node, SbVec3f(1, 0, 0));
    testsupport::ScratchDir dir;
    FILE* fp = std::fopen(dir.file("state.txt").c_str(), "w");
    ASSERT_NE(fp, nullptr);
    state->print(fp);
    // Closing flushes the buffered output, which has to be on disk before the file is read back.
    std::fclose(fp);

    const std::string line(57, '_');
    // A heading with a two-digit index takes 13 characters and the terminator; 16 bytes leave room
    // for up to four digits.
    char heading[3][16];
    // Listed in the order print is expected to use, which is not the order SetUp adds the types
    // in: there the model matrix comes first.
    int stacks[3] = {SoCacheElement::getClassStackIndex(),
                     SoComplexityElement::getClassStackIndex(),
                     SoModelMatrixElement::getClassStackIndex()};
    for (int i = 0; i < 3; ++i)
        std::snprintf(heading[i], sizeof heading[i], "  stack[%02d]:\n", stacks[i]);
    // Elements print nothing of their own: four blanks each, the model
    // matrix stack holding two.
    std::string expected = line + "\nSoState\n" + line + "\n" + heading[0] + "    " + heading[1] +
                           "    " + heading[2] + "        " + line + "\n";
    EXPECT_EQ(dir.read("state.txt"), expected);
    state->pop();
}
