/*
 * Follows OpenGL objects held by SoGLDisplayList from creation to deletion, in several cache
 * contexts. An object whose last reference goes with a state of its own context is deleted at
 * once; otherwise it waits until that context is rendered again. The number waiting is kept
 * outside the fixture, so it is compared with an earlier reading and not with zero.
 */
#include "RenderTestSupport.h"

#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLDisplayList.h>

namespace {

class SoGLDisplayListTest : public RenderTest {
protected:
    Recording gl;
};

}  // namespace

TEST_F(SoGLDisplayListTest, AnObjectReleasedInAnotherContextWaitsForItsOwn) {
    const unsigned long own = uniqueContext(), other = uniqueContext();
    SoGLDisplayList* texture = nullptr;
    SoGLDisplayList* lists = nullptr;
    renderInContext(own, [&](SoState* state) {
        texture = new SoGLDisplayList(state, SoGLDisplayList::TEXTURE_OBJECT);
        texture->ref();
        lists = new SoGLDisplayList(state, SoGLDisplayList::DISPLAY_LIST, 3);
        lists->ref();
        // Released without a state: it waits even in its own context.
        lists->unref();
    });
    // The run of three lists is already waiting and included here. If nothing else waits, the
    // readings are 1 now, 2 once the texture is released, and 0 after its context is rendered.
    const int waitingBefore = SoGLCacheContextElement::getNumWaitingLists();
    renderInContext(other, [&](SoState* state) { texture->unref(state); });
    EXPECT_EQ(SoGLCacheContextElement::getNumWaitingLists(), waitingBefore + 1);
    renderInContext(uniqueContext(), [](SoState*) {});
    EXPECT_EQ(gl.count("glDeleteTextures("), 0u);
    EXPECT_EQ(gl.count("glDeleteLists("), 0u);

    gl.take();
    renderInContext(own, [](SoState*) {});
    EXPECT_EQ(SoGLCacheContextElement::getNumWaitingLists(), waitingBefore - 1);
    EXPECT_EQ(gl.recorder.linesStartingWith("glDeleteTextures("),
              std::vector<std::string>{"glDeleteTextures(1, 1)"});
    EXPECT_EQ(gl.recorder.linesStartingWith("glDeleteLists("),
              std::vector<std::string>{"glDeleteLists(1, 3)"});

    // Released in its own context with the state: deleted at once.
    renderInContext(own, [&](SoState* state) {
        auto* list = new SoGLDisplayList(state, SoGLDisplayList::DISPLAY_LIST);
        list->ref();
        gl.take();
        list->unref(state);
        // Numbers 1 to 3 went to the run above and are not handed out again, so this list is
        // number 4.
        EXPECT_EQ(gl.take(), std::vector<std::string>{"glDeleteLists(4, 1)"});
    });
}

TEST_F(SoGLDisplayListTest, ARunOpenGLRefusedDoesNothing) {
    gl.recorder.setGenListsFails(true);
    renderInContext(uniqueContext(), [&](SoState* state) {
        auto* list = new SoGLDisplayList(state, SoGLDisplayList::DISPLAY_LIST, 65);
        list->ref();
        EXPECT_FALSE(list->isValid());
        gl.take();
        list->open(state);
        list->close(state);
        list->call(state);
        list->unref(state);
        // The object can still be used and released like a valid one, but no call reaches OpenGL,
        // not even a deletion.
        EXPECT_EQ(gl.take(), std::vector<std::string>{});
    });
}
