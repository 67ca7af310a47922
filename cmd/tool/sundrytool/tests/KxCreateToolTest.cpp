// The creation tools in a document window: clicks and drags through the
// editing viewer make boxes, rectangles, lights and targets, each one undo
// step, selected, with the tool back at "Selection".

#include "SundryToolFixture.h"

#include <light/KxLightAsset.h>
#include <scenecore/SoKeyboardEvent.h>
#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoMouseButtonEvent.h>
#include <scenecore/ZvTransform.h>
#include <shape/KxShapeAsset.h>
#include <sundrytool/KxShapeTools.h>
#include <target/KxTargetAsset.h>

#include <gmock/gmock.h>

namespace {

using plat::ui::MouseAction;

class KxCreateToolTest : public SundryToolFixture {
protected:
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void choose(const char* tool) {
        KxSetToolCommand::setTool(QbString(tool));
        ASSERT_EQ(current(), tool);
    }
    SbVec3f translation(KxAsset* a) { return a->getTransform()->translation.getValue(); }
    SbVec3f scale(KxAsset* a) { return a->getScaleTransform()->scale.getValue(); }
    // A toolkit event sent as the viewer sends them, with the modifiers given.
    bool send(SoEvent& event, plat::ui::Point at, bool shift, bool alt) {
        // Window points count y downwards and toolkit events upwards, so y is mirrored: 0 becomes
        // kSide - 1.
        event.setPosition(SbVec2s(short(at.x), short(kSide - 1 - at.y)));
        event.setShiftDown(shift);
        event.setAltDown(alt);
        return KxToolEvents::sendEvent(*viewer, event);
    }
    // Shift and alt travel with each event, so a test has to pass them on the press, the moves and
    // the release alike.
    void sendButton(bool down, plat::ui::Point at, bool shift, bool alt) {
        SoMouseButtonEvent button;
        button.setButton(SoMouseButtonEvent::BUTTON1);
        button.setState(down ? SoButtonEvent::DOWN : SoButtonEvent::UP);
        send(button, at, shift, alt);
    }
    void sendMove(plat::ui::Point at, bool shift, bool alt) {
        SoLocation2Event move;
        send(move, at, shift, alt);
    }
};

TEST_F(KxCreateToolTest, ABoxClickMakesADefaultBoxCentredThereAndSelectsIt) {
    choose("Box");
    ASSERT_EQ(toolsOfType<KxBoxTool>(), 1);
    const size_t assets = assetCount();
    const uint32_t steps = undoSteps();
    click(pixelOf(1, 0.5f));
    ASSERT_EQ(assetCount(), assets + 1);
    auto* box = selected<KxBoxAsset>();
    ASSERT_NE(box, nullptr);
    expectVec(translation(box), SbVec3f(1, 0.5f, 0));
    expectVec(scale(box), SbVec3f(1, 1, 1), 1e-6f);
    EXPECT_EQ(current(), "Selection");
    // Asking for the base type shows that no creation tool of whatever kind is left in the group.
    EXPECT_EQ(toolsOfType<KxCreateTool>(), 0);
    // No size is shown for a click; the status is cleared.
    EXPECT_THAT(status, testing::ElementsAre(std::string(32, ' ')));

    // The helper also takes the step back, which is why the asset count is the old one again
    // afterwards.
    expectOneUndoStep(steps);
    EXPECT_EQ(assetCount(), assets);
}

TEST_F(KxCreateToolTest, ADragThatStaysWithinFourPixelsActsAsAClick) {
    choose("Box");
    const size_t assets = assetCount();
    const plat::ui::Point at = pixelOf(-1, 0.5f);
    mouse(MouseAction::LeftDown, at);
    mouse(MouseAction::Move, {at.x + 2, at.y + 2});
    // Four pixels along x lie exactly on the limit and still belong to the click; the move before
    // was only about 2.8 pixels away.
    mouse(MouseAction::Move, {at.x + 4, at.y});
    EXPECT_EQ(assetCount(), assets);
    mouse(MouseAction::LeftUp, {at.x + 4, at.y});
    auto* box = selected<KxBoxAsset>();
    ASSERT_NE(box, nullptr);
    // The box is centred on the press, not on the release 4 pixels further right.
    expectVec(translation(box), SbVec3f(-1, 0.5f, 0));
    expectVec(scale(box), SbVec3f(1, 1, 1), 1e-6f);
    EXPECT_THAT(status, testing::ElementsAre(std::string(32, ' ')));
}

TEST_F(KxCreateToolTest, ABoxDragSpansTwoByOneUnitsAndShowsItsSizeInPoints) {
    choose("Box");
    const plat::ui::Point from = pixelOf(0, 0), to = pixelOf(2, -1);
    // Fixes the scale at 100 pixels to the unit. Other tests here add plain pixel counts to a
    // point and rely on it.
    ASSERT_EQ(to.x - from.x, 200);
    ASSERT_EQ(to.y - from.y, 100);
    const size_t assets = assetCount();
    const uint32_t steps = undoSteps();
    mouse(MouseAction::LeftDown, from);
    // Outside the 4-pixel circle but no axis beyond 3 pixels: nothing yet.
    mouse(MouseAction::Move, {from.x + 3, from.y + 3});
    EXPECT_EQ(assetCount(), assets);
    // This move is about 4.1 pixels long with 4 of them along x, so it passes both conditions and
    // the box is made now, before the release.
    mouse(MouseAction::Move, {from.x + 4, from.y + 1});
    EXPECT_EQ(assetCount(), assets + 1);
    mouse(MouseAction::Move, to);
    mouse(MouseAction::LeftUp, to);

    auto* box = selected<KxBoxAsset>();
    ASSERT_NE(box, nullptr);
    // The depth follows the width of 2. The centre is midway between press and release: (0 + 2) /
    // 2 and (0 - 1) / 2.
    expectVec(scale(box), SbVec3f(2, 1, 2));
    expectVec(translation(box), SbVec3f(1, -0.5f, 0));
    EXPECT_EQ(current(), "Selection");
    // Guards the index below, which would wrap around with fewer than two messages.
    ASSERT_GE(status.size(), 2u);
    // The size is the message before last, because the release clears the status. At 72 points to
    // the unit, 2, 1 and 2 units read 144, 72 and 144.
    EXPECT_EQ(status[status.size() - 2],
              "144.00" + text(5) + "72.00" + text(5) + "144.00" + text(6));
    EXPECT_EQ(status.back(), std::string(32, ' '));
    expectOneUndoStep(steps);
    EXPECT_EQ(assetCount(), assets);
}

TEST_F(KxCreateToolTest, ShiftAndAltShapeTheDraggedBox) {
    struct Case {
        const char* name;
        bool shift, alt;
        SbVec3f size, centre;
    };
    // The drag is the same each time, 2 right and 1 down. Shift raises the shorter side to the
    // longer, so the centre drops to y = -1. Alt takes the press as the centre, which doubles each
    // side: 2 by 1 becomes 4 by 2. With both, the doubled sides are made equal at 4.
    const Case cases[] = {
        {"plain", false, false, {2, 1, 2}, {1, -0.5f, 0}},
        {"shift: a cube in the pointer's quadrant", true, false, {2, 2, 2}, {1, -1, 0}},
        {"alt: centred on the press", false, true, {4, 2, 4}, {0, 0, 0}},
        {"alt and shift", true, true, {4, 4, 4}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chosen anew for each case, since a finished creation goes back to "Selection".
        choose("Box");
        const plat::ui::Point from = pixelOf(0, 0), to = pixelOf(2, -1);
        sendButton(true, from, c.shift, c.alt);
        // Halfway to the goal and well past the click limit, so this move starts the box and the
        // next one resizes it.
        sendMove({from.x + 50, from.y + 25}, c.shift, c.alt);
        sendMove(to, c.shift, c.alt);
        sendButton(false, to, c.shift, c.alt);
        auto* box = selected<KxBoxAsset>();
        ASSERT_NE(box, nullptr);
        expectVec(scale(box), c.size);
        expectVec(translation(box), c.centre);
        // The next press must not land on this box.
        undo();
    }
}

TEST_F(KxCreateToolTest, ShiftPressedDuringTheDragSquaresTheRectangleAtOnce) {
    choose("Rectangle");
    const plat::ui::Point from = pixelOf(0, 0), to = pixelOf(2, -1);
    mouse(MouseAction::LeftDown, from);
    mouse(MouseAction::Move, {from.x + 100, from.y + 50});
    mouse(MouseAction::Move, to);
    // With the button still down the asset is taken from the tool itself, which its activation
    // inserted as child 0.
    auto* rect = dynamic_cast<KxCreateTool*>(doc->getToolGroup()->getChild(0))->getAsset();
    ASSERT_NE(rect, nullptr);
    // The scale has a depth of 2 even for this flat shape; only the status leaves it out.
    expectVec(scale(rect), SbVec3f(2, 1, 2));
    // A flat asset shows two numbers.
    EXPECT_EQ(status.back(), "144.00" + text(5) + "72.00" + text(6));
    plat::ui::KeyEvent shift;
    shift.kind = plat::ui::KeyEvent::Down;
    shift.mods.shift = true;
    // No mouse event follows the key, so the tool must work out the new size from the last pointer
    // position it has seen.
    viewer->userKey(shift);
    expectVec(scale(rect), SbVec3f(2, 2, 2));
    expectVec(translation(rect), SbVec3f(1, -1, 0));
    shift.kind = plat::ui::KeyEvent::Up;
    shift.mods.shift = false;
    viewer->userKey(shift);
    // Letting go of shift brings back the plain size, so squaring must not overwrite the dragged
    // extent.
    expectVec(scale(rect), SbVec3f(2, 1, 2));
    mouse(MouseAction::LeftUp, to);
    // The release selects the very asset that was being sized and does not make another.
    EXPECT_EQ(selected<KxAsset>(), rect);
}

TEST_F(KxCreateToolTest, ADragAlongXAloneGivesTheLeastHeightAndMovingBackKeepsTheSize) {
    choose("Box");
    const plat::ui::Point from = pixelOf(0, 0);
    mouse(MouseAction::LeftDown, from);
    mouse(MouseAction::Move, {from.x + 100, from.y});
    auto* box = dynamic_cast<KxCreateTool*>(doc->getToolGroup()->getChild(0))->getAsset();
    ASSERT_NE(box, nullptr);
    // The pointer has not moved along y, so the height is held at 0.001 and not 0. The tolerance
    // is a hundredth of that, tight enough to tell the two apart.
    expectVec(scale(box), SbVec3f(1, 0.001f, 1), 1e-5f);
    // Back within the click limit of the press. Once the drag has begun this neither undoes it nor
    // shrinks the box to 2 by 1 pixels.
    mouse(MouseAction::Move, {from.x + 2, from.y + 1});
    expectVec(scale(box), SbVec3f(1, 0.001f, 1), 1e-5f);
    mouse(MouseAction::LeftUp, {from.x + 2, from.y + 1});
}

TEST_F(KxCreateToolTest, FlatAssetsAnnounceEveryDragStepAndSolidsNone) {
    struct Case {
        const char* tool;
        int announced;
    };
    int calls = 0;
    // It captures nothing, so it converts to a plain function pointer; the counter arrives through
    // the user data.
    auto count = [](QbCallbackObj*, void* counter, void*) { ++*static_cast<int*>(counter); };
    doc->getAssetMgr()->addCallback(KxAssetMgr::ASSET_CREATED_CB, count, &calls);
    // Four drag steps and the release for a flat asset.
    for (const Case& c : {Case{"Ellipse", 5}, Case{"Cone", 0}}) {
        SCOPED_TRACE(c.tool);
        choose(c.tool);
        // Reset after choosing the tool, so that only calls made during the drag are counted, not
        // those of the previous round.
        calls = 0;
        drag(pixelOf(-1, 1), pixelOf(1, 0));
        ASSERT_NE(selected<KxAsset>(), nullptr);
        EXPECT_EQ(calls, c.announced);
        undo();
    }
    // Function and data must match the registration. The counter is a local, so the callback may
    // not stay registered after the test.
    doc->getAssetMgr()->removeCallback(KxAssetMgr::ASSET_CREATED_CB, count, &calls);
}

TEST_F(KxCreateToolTest, ALightStandsOffThePlaneTowardsTheEyeAndATargetSitsOnThePress) {
    choose("Light");
    const plat::ui::Point at = pixelOf(0.5f, 0.5f);
    // The tool has a fixed size, so 60 by 40 pixels of dragging must neither scale the light nor
    // move it from the press.
    drag(at, {at.x + 60, at.y + 40});
    auto* light = selected<KxLightAsset>();
    ASSERT_NE(light, nullptr);
    SbVec3f eye;
    viewer->getCameraPosition(eye);
    SbVec3f towardsEye = eye - SbVec3f(0.5f, 0.5f, 0);
    towardsEye.normalize();
    // The offset runs along the line to the eye, not along z. With the eye at (0, 0, 5) the light
    // comes to about (0.225, 0.225, 2.75).
    expectVec(translation(light), SbVec3f(0.5f, 0.5f, 0) + towardsEye * 2.7777777f);
    EXPECT_EQ(current(), "Selection");

    choose("Target");
    drag(pixelOf(-1, 0.5f), pixelOf(0, 0));
    auto* target = selected<KxTargetAsset>();
    ASSERT_NE(target, nullptr);
    // The target stays at the press point itself, with no offset and no pull towards the release
    // at the origin.
    expectVec(translation(target), SbVec3f(-1, 0.5f, 0));
}

// The draw plane comes from the picked front face of a box away from the
// origin: a rectangle lies on the face under the pointer, a light stands
// 2.7777777 units in front of it.
TEST_F(KxCreateToolTest, AssetsClickedOnABoxStartFromTheFaceUnderThePointer) {
    choose("Box");
    // The default box is 1 unit on each side around (1, 0.5, 0), which puts its front face at z =
    // 0.5.
    click(pixelOf(1, 0.5f));
    auto* box = selected<KxBoxAsset>();
    ASSERT_NE(box, nullptr);
    // The line of sight from the eye at z = 5 through (1.1, 0.6, 0) meets
    // the front face at z = 0.5 nine tenths of the way along.
    const SbVec3f onFace(0.99f, 0.54f, 0.5f);
    struct Case {
        const char* tool;
        float lift;
    };
    // The rectangle lies on the face. The light is lifted straight along the face's z direction,
    // not towards the eye as over the empty plane, so it ends at z of about 3.28.
    for (const Case& c : {Case{"Rectangle", 0}, Case{"Light", 2.7777777f}}) {
        SCOPED_TRACE(c.tool);
        choose(c.tool);
        click(pixelOf(1.1f, 0.6f));
        auto* made = selected<KxAsset>();
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made, box);
        SbVec3f origin;
        // Taken through the world matrix, so the comparison holds whatever transforms stand above
        // the new asset.
        made->getLclToWorldMatrix(0).multVecMatrix(SbVec3f(0, 0, 0), origin);
        expectVec(origin, onFace + SbVec3f(0, 0, c.lift), 5e-3f);
        // Removes the new asset, so that the next click meets the box again and not what was just
        // put in front of it.
        undo();
    }
}

// Makes nothing, or switches tools from inside its own creation.
class SwitchingTool : public KxCreateTool {
    SO_NODE_HEADER(SwitchingTool);

public:
    static void initClass() {
        KxCreateTool::initClass();
        // The base class is registered first, and the test for a bad type lets each constructor
        // call this again.
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(SwitchingTool, KxCreateTool, "SwitchingTool");
    }
    SwitchingTool() {
        initClass();
        SO_NODE_CONSTRUCTOR(SwitchingTool);
    }
    // Static, so that it can still be read after the node it counts is gone.
    static inline int destroyed = 0;
    static inline bool switchInside = false;

protected:
    ~SwitchingTool() override { ++destroyed; }
    // Never sets asset, so the base class sees a creation that failed, with or without the switch.
    void doCreateAsset() override {
        if (switchInside) KxSetToolCommand::setTool(QbString("Selection"));
    }
};
SO_NODE_SOURCE(SwitchingTool, KxCreateTool);

// The switch of the tool above, "Switching".
class SetSwitchingToolCommand : public KxSetToolCommand {
public:
    SetSwitchingToolCommand() : KxSetToolCommand(QbString("Switching"), 0, QbString(), 0, 0) {}
    SetSwitchingToolCommand(const SetSwitchingToolCommand&) = default;
    QbCmd* clone() const override { return new SetSwitchingToolCommand(*this); }

protected:
    // Does by hand what the real node commands do: manager first, then the node at index 0, where
    // the fixture below looks for it.
    bool doActivateTool() override {
        auto* tool = new SwitchingTool;
        tool->setMetaMgr(getMetaMgr());
        toolGroup()->insertChild(tool, 0);
        return true;
    }
    void doDeactivateTool() override {
        ZvGroup* tools = toolGroup();
        // Backwards, so that a removal does not shift children still to be visited.
        for (int i = tools->getNumChildren() - 1; i >= 0; --i)
            if (tools->getChild(i)->isOfType(SwitchingTool::getClassTypeId()))
                tools->removeChild(i);
    }

private:
    ZvGroup* toolGroup() const {
        return dynamic_cast<KxDoc*>(getMetaMgr()->getDoc())->getToolGroup();
    }
};

class KxSwitchingToolTest : public KxCreateToolTest {
protected:
    void SetUp() override {
        KxCreateToolTest::SetUp();
        new SetSwitchingToolCommand;
        // The statics outlast a test, so both are reset before the tool is chosen.
        SwitchingTool::destroyed = 0;
        SwitchingTool::switchInside = false;
        choose("Switching");
        // A plain pointer without a reference: it is valid only while the node is in the tool
        // group.
        tool = dynamic_cast<SwitchingTool*>(doc->getToolGroup()->getChild(0));
        ASSERT_NE(tool, nullptr);
    }
    SwitchingTool* tool = nullptr;
};

TEST_F(KxSwitchingToolTest, AFailedCreationCancelsAndTheNextEventReturnsToSelection) {
    const size_t assets = assetCount();
    const plat::ui::Point from = pixelOf(0, 0);
    mouse(MouseAction::LeftDown, from);
    // 20 pixels start the creation, which yields no asset. The tool cancels but stays the current
    // one until another event arrives.
    mouse(MouseAction::Move, {from.x + 20, from.y});
    EXPECT_TRUE(tool->isCancelled());
    EXPECT_EQ(status.back(), std::string(32, ' '));
    EXPECT_EQ(current(), "Switching");
    // This event ends the tool and destroys its node, so tool must not be used from here on.
    mouse(MouseAction::Move, {from.x + 30, from.y});
    EXPECT_EQ(current(), "Selection");
    EXPECT_EQ(SwitchingTool::destroyed, 1);
    EXPECT_EQ(assetCount(), assets);
    mouse(MouseAction::LeftUp, {from.x + 30, from.y});
}

TEST_F(KxSwitchingToolTest, AToolThatSwitchesToolsInsideItsHandlingLivesUntilItReturns) {
    SwitchingTool::switchInside = true;
    const plat::ui::Point from = pixelOf(0, 0);
    mouse(MouseAction::LeftDown, from);
    // The creation switches to "Selection", which takes the node out of the
    // tool group; the handling then goes on with the node (it cancels the
    // creation) and only its end lets the node go.
    mouse(MouseAction::Move, {from.x + 20, from.y});
    // Turned off before the remaining events, so that no later creation switches again.
    SwitchingTool::switchInside = false;
    EXPECT_EQ(current(), "Selection");
    // Exactly one destruction: the node was released once the handling ended and did not leak.
    EXPECT_EQ(SwitchingTool::destroyed, 1);
    EXPECT_EQ(toolsOfType<SwitchingTool>(), 0);
    mouse(MouseAction::LeftUp, {from.x + 20, from.y});
}

}  // namespace
