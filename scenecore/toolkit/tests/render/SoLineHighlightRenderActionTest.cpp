// Line highlight: the scene as the plain render action draws it, then each
// selected object again in the highlight style.

#include "HighlightTestSupport.h"

#include <scenecore/SoLineHighlightRenderAction.h>

#include <string>
#include <vector>

namespace {

class SoLineHighlightRenderActionTest : public HighlightTest {};

}  // namespace

TEST_F(SoLineHighlightRenderActionTest, WithoutHighlightItDrawsWhatThePlainActionDraws) {
    SoLineHighlightRenderAction action(SbViewportRegion(100, 100));
    EXPECT_EQ(draw(action), plain());
    sel->select(SoNode::getByName("CUBE"));
    action.setVisible(FALSE);
    EXPECT_EQ(draw(action), plain());
}

TEST_F(SoLineHighlightRenderActionTest, ASelectedObjectIsDrawnAgainAsRedLines) {
    sel->select(SoNode::getByName("MOVED"));
    const int32_t refs = root->getRefCount();
    SoLineHighlightRenderAction action(SbViewportRegion(100, 100));
    action.setLineWidth(2.0f);
    action.setLinePattern(0xFF00);
    Lines again = linesAfterScene(action);
    for (const char* line :
         {"glDisable(GL_LIGHTING)", "glColor4ubv(ff 00 00 ff)",
          "glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)", "glLineWidth(2)", "glTranslatef(0, 3, 0)"}) {
        EXPECT_EQ(count(again, line), 1) << line;
    }
    EXPECT_FALSE(linesWith(again, "glLineStipple(").empty());
    // The selected cube only: its corners, three faces each.
    EXPECT_EQ(count(again, "glVertex3fv(-2 -1 1)"), 3);
    EXPECT_EQ(linesWith(again, "glBegin(").size(), 1u);
    // The scene was lent to the private graph and given back.
    EXPECT_EQ(root->getRefCount(), refs);
    EXPECT_EQ(linesAfterScene(action), again);
}

TEST_F(SoLineHighlightRenderActionTest, OnlyTheFirstSelectionNodeIsHighlighted) {
    static_cast<SoSelection*>(SoNode::getByName("SECOND"))->select(SoNode::getByName("OTHER"));
    SoLineHighlightRenderAction action(SbViewportRegion(100, 100));
    EXPECT_TRUE(linesAfterScene(action).empty());
}
