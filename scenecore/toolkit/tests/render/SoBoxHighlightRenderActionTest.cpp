// Box highlight: the scene as the plain render action draws it, then a
// wire box in the highlight style around each selected object.

#include "HighlightTestSupport.h"

#include <scenecore/SoBoxHighlightRenderAction.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoNodeKit.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/SoWrapperKit.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SoBoxHighlightRenderActionTest : public HighlightTest {
protected:
    // The lines drawn after the plain scene's.
    Lines boxLines(SoBoxHighlightRenderAction& action) { return linesAfterScene(action); }
};

}  // namespace

// With nothing selected, highlighting off or an empty bounding box, the action may add nothing.
// The whole recording is compared, so a stray style or matrix call fails the test just as a stray
// box would.
TEST_F(SoBoxHighlightRenderActionTest, WithoutHighlightItDrawsWhatThePlainActionDraws) {
    struct Case {
        const char* name;
        const char* select;  // under SEL, or null
        bool visible;
    };
    const Case cases[] = {
        {"nothing selected", nullptr, true},
        {"highlighting turned off", "CUBE", false},
        {"an empty box", "EMPTY", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one selection node. Without this the cube selected by the second case
        // would still be selected in the third, where highlighting is on, and its box would be
        // drawn.
        sel->deselectAll();
        if (c.select != nullptr) sel->select(SoNode::getByName(c.select));
        SoBoxHighlightRenderAction action(SbViewportRegion(100, 100));
        action.setVisible(c.visible);
        EXPECT_EQ(action.isVisible(), c.visible);
        EXPECT_EQ(draw(action), plain());
    }

    // Paths are drawn plain, whatever is selected.
    sel->select(SoNode::getByName("CUBE"));
    SoPath* path = new SoPath(root);
    path->ref();
    path->append(root->findChild(sel));
    auto drawn = [&](SoGLRenderAction& action, bool asList) {
        Recording recording;
        // A context of its own for each drawing keeps display lists made by an earlier one from
        // being replayed here, which would change the recorded lines.
        action.setCacheContext(uniqueContext());
        SoPathList list;
        list.append(path);
        if (asList)
            action.apply(list);
        else
            action.apply(path);
        return recording.take();
    };
    SoGLRenderAction reference(SbViewportRegion(100, 100));
    Lines expected = drawn(reference, false);
    SoBoxHighlightRenderAction byPath(SbViewportRegion(100, 100));
    EXPECT_EQ(drawn(byPath, false), expected);
    SoBoxHighlightRenderAction byList(SbViewportRegion(100, 100));
    EXPECT_EQ(drawn(byList, true), expected);
    path->unref();
}

TEST_F(SoBoxHighlightRenderActionTest, ASelectedObjectGetsARedWireBoxInItsOwnSpace) {
    SoBoxHighlightRenderAction action(SbViewportRegion(100, 100));
    sel->select(SoNode::getByName("CUBE"));
    Lines box = boxLines(action);
    // Seen through the scene's camera, unlit, red, lines of width 3.
    for (const char* line :
         {"glLoadMatrixf(2.41421 0 0 0 0 2.41421 0 0 0 0 -1.22222 -1 0 0 -2.22222 0)",
          "glDisable(GL_LIGHTING)", "glColor4ubv(ff 00 00 ff)",
          "glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)", "glLineWidth(3)",
          "glMultMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)"}) {
        // One box sends its camera, style and matrix once. The projection is that of a 45 degree
        // camera with near 1 and far 10: 1 / tan(22.5) is 2.41421, (10 + 1) / (10 - 1) is 1.22222
        // and 2 * 10 * 1 / (10 - 1) is 2.22222. The glMultMatrixf is the identity because nothing
        // moves the cube.
        EXPECT_EQ(count(box, line), 1) << line;
    }
    // Each corner stands in three faces.
    EXPECT_EQ(count(box, "glVertex3fv(-1 -1 1)"), 3);
    EXPECT_EQ(count(box, "glVertex3fv(1 1 -1)"), 3);
    EXPECT_TRUE(linesWith(box, "glTranslatef(").empty());

    // A box placed by its object's transformation: the shifted separator's.
    sel->deselectAll();
    sel->select(SoNode::getByName("MOVED"));
    box = boxLines(action);
    EXPECT_EQ(linesWith(box, "glMultMatrixf("),
              Lines{"glMultMatrixf(1 0 0 0 0 1 0 0 0 0 1 0 0 3 0 1)"});
    // The corner is given in the object's own space: its y is -1 and not 2, because the shift by 3
    // is carried by the matrix alone. The box reaches from -2 to 2 in x, so it is already centred
    // and needs no glTranslatef.
    EXPECT_EQ(count(box, "glVertex3fv(-2 -1 1)"), 3);
    EXPECT_TRUE(linesWith(box, "glTranslatef(").empty());

    // Both selected: two boxes in one drawing.
    sel->select(SoNode::getByName("CUBE"));
    EXPECT_EQ(linesWith(boxLines(action), "glBegin(GL_QUADS)").size(), 2u);
}

TEST_F(SoBoxHighlightRenderActionTest, ABoxOffItsOriginIsMovedToItsCentre) {
    read(
        "Separator { PerspectiveCamera { position 0 0 10 } DEF SEL Selection { "
        "DEF OFF Separator { Cube {} Translation { translation 4 0 0 } Cube {} } } }");
    sel->select(SoNode::getByName("OFF"));
    SoBoxHighlightRenderAction action(SbViewportRegion(100, 100));
    Lines box = boxLines(action);
    // A default cube reaches from -1 to 1, so the two cubes span -1 to 5 in x. The centre is (-1 +
    // 5) / 2 = 2 and the half width 3, hence the corner at -3 below.
    EXPECT_EQ(linesWith(box, "glTranslatef("), Lines{"glTranslatef(2, 0, 0)"});
    EXPECT_EQ(count(box, "glVertex3fv(-3 -1 1)"), 3);
}

TEST_F(SoBoxHighlightRenderActionTest, StyleSettingsChangeTheNextDrawing) {
    SoBoxHighlightRenderAction action(SbViewportRegion(100, 100));
    sel->select(SoNode::getByName("CUBE"));
    action.setColor(SbColor(0.0f, 1.0f, 0.0f));
    action.setLineWidth(5.0f);
    action.setLinePattern(0xF0F0);
    EXPECT_EQ(action.getColor(), SbColor(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(action.getLineWidth(), 5.0f);
    EXPECT_EQ(action.getLinePattern(), 0xF0F0);
    Lines box = boxLines(action);
    EXPECT_EQ(count(box, "glColor4ubv(00 ff 00 ff)"), 1);
    EXPECT_EQ(count(box, "glLineWidth(5)"), 1);
    EXPECT_FALSE(linesWith(box, "glLineStipple(").empty());
}

// A selection in the second node alone draws no box. Selecting the cube in the first node then
// shows that the action does draw, and that the other selection still adds nothing: one box, not
// two.
TEST_F(SoBoxHighlightRenderActionTest, OnlyTheFirstSelectionNodeIsHighlighted) {
    auto* second = static_cast<SoSelection*>(SoNode::getByName("SECOND"));
    second->select(SoNode::getByName("OTHER"));
    SoBoxHighlightRenderAction action(SbViewportRegion(100, 100));
    EXPECT_TRUE(boxLines(action).empty());
    sel->select(SoNode::getByName("CUBE"));
    EXPECT_EQ(linesWith(boxLines(action), "glBegin(GL_QUADS)").size(), 1u);
}

TEST_F(SoBoxHighlightRenderActionTest, AnObjectInsideAKitIsBoxedWithItsInnermostKit) {
    // The kit classes have to be initialised before the first kit is constructed.
    SoNodeKit::init();
    auto* kit = new SoWrapperKit;
    sel->addChild(kit);
    auto* group = new SoSeparator;
    auto* shifted = new SoTranslation;
    shifted->translation.setValue(4.0f, 0.0f, 0.0f);
    group->addChild(new SoCube);
    group->addChild(shifted);
    group->addChild(new SoCube);
    ASSERT_TRUE(kit->setPart("contents", group));

    // The path the pick gives: through the kit's parts down to the first cube.
    SoPath* toKit = new SoPath(root);
    toKit->ref();
    toKit->append(root->findChild(sel));
    toKit->append(sel->findChild(kit));
    SoPath* toCube = kit->createPathToPart("contents", TRUE, toKit);
    ASSERT_NE(toCube, nullptr);
    toCube->ref();
    // Child 0 of the contents group is the first cube, so the selected path ends below the kit at
    // a single shape.
    toCube->append(0);
    sel->select(toCube);
    ASSERT_EQ(sel->getNumSelected(), 1);

    // The box is the kit's: both cubes, centred between them.
    SoBoxHighlightRenderAction action(SbViewportRegion(100, 100));
    Lines box = boxLines(action);
    EXPECT_EQ(linesWith(box, "glTranslatef("), Lines{"glTranslatef(2, 0, 0)"});
    // A box around the picked cube alone would sit on the origin with corners at -1. The half
    // width of 3 shows that the second cube is inside as well.
    EXPECT_EQ(count(box, "glVertex3fv(-3 -1 1)"), 3);
    toCube->unref();
    toKit->unref();
}
