// Locate highlight: the pointer lights what lies under it, nested nodes
// light only the inner one, the modes and styles, the immediate redraw into
// the front buffer, and turning the highlight off from outside.

#include "NodeTestSupport.h"

#include <scenecore/SoCallback.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoPath.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// At 100 x 100 pixels: the left cube at (25,50) lies in OUTER only, the right
// one at (75,50) in INNER too; (50,90) is over nothing.
const char* const kScene =
    "#Ostrel V2.1 ascii\nSeparator { OrthographicCamera { position 0 0 5 height 4 } "
    "DEF OUTER LocateHighlight { "
    "Separator { Translation { translation -1 0 0 } Cube { width 1 } } "
    "DEF INNER LocateHighlight { Translation { translation 1 0 0 } Cube { width 1 } } } }";

// A view height of 4 over 100 pixels makes 25 pixels a unit, so x = -1 lands at 50 - 25 = 25 and x
// = 1 at 75. The cubes are 2 high and cover rows 25 to 75, which leaves row 90 empty.
const SbVec2s kLeft(25, 50), kRight(75, 50), kNothing(50, 90);
// The default highlight colour sent as emission. The cubes have no emission of their own, so this
// line appears only for a highlight.
const char* const kLit = "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, 0.3 0.3 0.3 1)";

class SoLocateHighlightTest : public NodeTest {
protected:
    void SetUp() override {
        root = readScene(kScene);
        ASSERT_NE(root, nullptr);
        outer = static_cast<SoLocateHighlight*>(SoNode::getByName("OUTER"));
        inner = static_cast<SoLocateHighlight*>(SoNode::getByName("INNER"));
    }
    void TearDown() override {
        // The highlight state is static and outlives a test. The context and the action may point
        // to locals of the test body that are already gone, so they are cleared first; turning the
        // highlight off then only drops the path and draws nothing. The scene is released last,
        // after the path into it.
        SoLocateHighlight::context = nullptr;
        SoLocateHighlight::glRenderAction = nullptr;
        SoLocateHighlight::turnOffCurrentHighlight();
        if (root != nullptr) root->unref();
    }
    // Sends a pointer move through the scene as a window would. The viewport has to be 100 x 100,
    // or the pixel constants would no longer fall on the cubes.
    void moveTo(const SbVec2s& pixel) {
        SoLocation2Event event;
        event.setPosition(pixel);
        SoHandleEventAction action(SbViewportRegion(100, 100));
        action.setEvent(&event);
        action.apply(root);
    }
    // The node the highlight path ends at, or null.
    static SoNode* highlighted() {
        SoFullPath* path = SoLocateHighlight::currentHighlightPath;
        return path != nullptr ? path->getTail() : nullptr;
    }
    static size_t count(const Lines& lines, const std::string& line) {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    SoSeparator* root = nullptr;
    // Borrowed pointers: the nodes live as long as the scene read in SetUp, which root holds.
    SoLocateHighlight* outer = nullptr;
    SoLocateHighlight* inner = nullptr;
};

}  // namespace

TEST_F(SoLocateHighlightTest, RegisteredWithTheNodeClassesAndWrittenInFieldOrder) {
    EXPECT_EQ(SoType::fromName("LocateHighlight"), SoLocateHighlight::getClassTypeId());
    EXPECT_EQ(SoLocateHighlight::getClassTypeId().getData(), 39);
    EXPECT_TRUE(SoLocateHighlight::getClassTypeId().isDerivedFrom(SoSeparator::getClassTypeId()));
    EXPECT_EQ(outer->mode.getValue(), SoLocateHighlight::AUTO);
    EXPECT_EQ(outer->style.getValue(), SoLocateHighlight::EMISSIVE);
    EXPECT_EQ(outer->color.getValue(), SbColor(0.3f, 0.3f, 0.3f));

    SoSeparator* node = readScene(
        "#Ostrel V2.1 ascii\nLocateHighlight { color 1 0 0 style EMISSIVE_DIFFUSE mode ON }");
    ASSERT_NE(node, nullptr);
    std::string text = writeScene(findNode<SoLocateHighlight>(node));
    // The fields were read as color, style, mode and come out as mode, style, color, so the order
    // written is that of the class and not of the input.
    EXPECT_NE(
        text.find("LocateHighlight {\n  mode\tON\n  style\tEMISSIVE_DIFFUSE\n  color\t1 0 0\n}"),
        std::string::npos)
        << text;
    node->unref();
}

TEST_F(SoLocateHighlightTest, ThePointerLightsTheNextDrawingAndMovingOffDarksIt) {
    EXPECT_EQ(count(renderRecorded(root), kLit), 0u);
    moveTo(kLeft);
    EXPECT_EQ(highlighted(), outer);
    Lines lit = renderRecorded(root);
    EXPECT_EQ(count(lit, kLit), 1u);
    // The same pointer again changes nothing.
    moveTo(kLeft);
    EXPECT_EQ(highlighted(), outer);
    moveTo(kNothing);
    EXPECT_EQ(highlighted(), nullptr);
    EXPECT_EQ(count(renderRecorded(root), kLit), 0u);
}

TEST_F(SoLocateHighlightTest, NestedNodesLightOnlyTheInnerOne) {
    // Going from left to right without leaving the cubes makes the highlight pass straight from
    // the outer node to the inner one, and the last move passes it back.
    moveTo(kLeft);
    moveTo(kRight);
    EXPECT_EQ(highlighted(), inner);
    Lines lines = renderRecorded(root);
    // Lit once: for the right cube, not for the left one drawn first.
    ASSERT_EQ(count(lines, kLit), 1u);
    auto lit = std::find(lines.begin(), lines.end(), kLit);
    auto right = std::find(lines.begin(), lines.end(), "glTranslatef(1, 0, 0)");
    // The inner translation must come before the lit material. If it were missing, its iterator
    // would be the end of the list and the comparison would fail too.
    EXPECT_TRUE(right < lit);
    moveTo(kLeft);
    EXPECT_EQ(highlighted(), outer);
}

TEST_F(SoLocateHighlightTest, ModesAndStyles) {
    struct Case {
        const char* name;
        const char* node;
        SbVec2s pointer;
        const char* expectLit;
        const char* expectAbsent;
    };
    // A null string means that nothing is checked on that side. The last case has a Material
    // inside the highlight node, so it shows that the highlight colour replaces both the diffuse
    // and the emissive colour set further down.
    const Case cases[] = {
        {"ON without a pointer", "LocateHighlight { mode ON Cube {} }", kNothing, kLit, nullptr},
        {"OFF under the pointer", "LocateHighlight { mode OFF Cube {} }", SbVec2s(50, 50), nullptr,
         kLit},
        {"EMISSIVE_DIFFUSE over a material",
         "LocateHighlight { style EMISSIVE_DIFFUSE color 0.2 0.4 0.6 "
         "Material { diffuseColor 0 0 1 emissiveColor 0 1 0 } Cube {} }",
         SbVec2s(50, 50), "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, 0.2 0.4 0.6 1)",
         "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, 0 1 0 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new scene takes the place of the one from SetUp in the same member, so TearDown
        // releases whichever scene came last.
        root->unref();
        root = readScene(std::string("#Ostrel V2.1 ascii\nSeparator { OrthographicCamera { "
                                     "position 0 0 5 height 4 } ") +
                         c.node + " }");
        ASSERT_NE(root, nullptr);
        moveTo(c.pointer);
        Lines lines = renderRecorded(root);
        if (c.expectLit != nullptr) {
            EXPECT_EQ(count(lines, c.expectLit), 1u);
        }
        if (c.expectAbsent != nullptr) {
            EXPECT_EQ(count(lines, c.expectAbsent), 0u);
        }
        // The path must be dropped before the next round releases the scene it runs through.
        SoLocateHighlight::turnOffCurrentHighlight();
    }
}

TEST_F(SoLocateHighlightTest, TheDepthFunctionAfterAHighlightIsTheOneBefore) {
    Recording recording;
    // Starting from GL_LESS makes the restoring visible. The highlight draws with GL_LEQUAL, so
    // that it can cover its own surface at equal depth, and then has to put back the value it
    // found, not a fixed one.
    recording.recorder.setValue(GL_DEPTH_FUNC, {GL_LESS});
    moveTo(kLeft);
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    action.apply(root);
    EXPECT_EQ(linesWith(recording.take(), "glDepthFunc("),
              (Lines{"glDepthFunc(GL_LEQUAL)", "glDepthFunc(GL_LESS)"}));
}

TEST_F(SoLocateHighlightTest, WithAContextTheHighlightIsRedrawnAtOnceIntoTheFrontBuffer) {
    Recording recording;
    // The draw buffer set here is the one the highlight should find and return to, which is why
    // GL_BACK is expected at the end of the redraw.
    recording.recorder.setValue(GL_DRAW_BUFFER, {GL_BACK});
    recording.recorder.setValue(GL_DEPTH_FUNC, {GL_LEQUAL});
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    SoLocateHighlight::glRenderAction = &action;

    // Without a context (or one that cannot be made current) only the state changes.
    moveTo(kLeft);
    EXPECT_EQ(highlighted(), outer);
    // A count of 1 means that the static member is the only holder of the path. A redraw that kept
    // a reference would leak it, so the count is checked again after one.
    EXPECT_EQ(SoLocateHighlight::currentHighlightPath->getRefCount(), 1);
    SoLocateHighlight::context = &recording.recorder;
    // The context is released first, so that drawing would need makeCurrent, which is set to fail.
    // The highlight must still go off, without a single draw buffer call.
    recording.recorder.releaseCurrent();
    recording.recorder.setMakeCurrentFails(true);
    moveTo(kNothing);
    EXPECT_EQ(highlighted(), nullptr);
    // The recorder is made current again so that the next move can draw. Taking the recording also
    // empties it, so the later checks see only the calls of their own move.
    recording.recorder.setMakeCurrentFails(false);
    recording.recorder.makeCurrent();
    EXPECT_TRUE(linesWith(recording.take(), "glDrawBuffer(").empty());

    moveTo(kLeft);
    Lines lines = recording.take();
    ASSERT_FALSE(lines.empty());
    auto front = std::find(lines.begin(), lines.end(), "glDrawBuffer(GL_FRONT)");
    auto lit = std::find(lines.begin(), lines.end(), kLit);
    auto back = std::find(lines.begin(), lines.end(), "glDrawBuffer(GL_BACK)");
    // The order matters: only the lit drawing may go to the front buffer, and the former buffer is
    // selected again afterwards. Checking back against the end catches a buffer that was never
    // restored.
    EXPECT_TRUE(front < lit && lit < back && back != lines.end());
    // No buffer swap follows a drawing into the front buffer, so the flush is what brings it to
    // the screen.
    EXPECT_EQ(lines.back(), "glFlush()");
    EXPECT_EQ(SoLocateHighlight::currentHighlightPath->getRefCount(), 1);
    // The context was current before the move, and the redraw must leave it so for the caller.
    EXPECT_TRUE(recording.recorder.isCurrent());

    // Moving off redraws the same object plain.
    moveTo(kNothing);
    lines = recording.take();
    EXPECT_EQ(count(lines, "glDrawBuffer(GL_FRONT)"), 1u);
    EXPECT_EQ(count(lines, kLit), 0u);
}

TEST_F(SoLocateHighlightTest, TurningOffFromOutsideWaitsForTheRenderToEnd) {
    Recording recording;
    SoGLRenderAction action(SbViewportRegion(100, 100));
    action.setCacheContext(uniqueContext());
    SoLocateHighlight::glRenderAction = &action;
    moveTo(kLeft);

    auto* during = new SoCallback;
    during->setCallback(
        [](void*, SoAction* a) {
            // The callback node is also visited by other actions, such as the event action, so it
            // acts only during a render.
            if (a->isOfType(SoGLRenderAction::getClassTypeId()))
                SoLocateHighlight::turnOffCurrentHighlight();
        },
        nullptr);
    root->addChild(during);
    action.apply(root);
    // The call made in the middle of the traversal has not removed the path, which the render may
    // still be using. The same call made from outside, below, clears it at once.
    EXPECT_EQ(highlighted(), outer);

    SoLocateHighlight::turnOffCurrentHighlight();
    EXPECT_EQ(highlighted(), nullptr);
    // Without a render action the path is simply dropped.
    SoLocateHighlight::glRenderAction = nullptr;
    moveTo(kLeft);
    SoLocateHighlight::turnOffCurrentHighlight();
    EXPECT_EQ(highlighted(), nullptr);
}
