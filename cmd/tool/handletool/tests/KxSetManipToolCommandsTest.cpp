// The switch commands of the rotate, distance and scale tools: their nodes
// in the document's tool group and what they ask of the tri-skewer.

#include "ManipToolFixture.h"

#include <basics/QbCmdRegistryHandle.h>
#include <handletool/KxDistanceTool.h>
#include <handletool/KxSetManipToolCommands.h>
#include <managers/KxToolMgr.h>
#include <stageframer/KxStageFramer.h>
#include <stageframer/KxTriSkewerDragger.h>

#include <gmock/gmock.h>

#include <memory>

namespace {

// Starts from the Selection tool, so each test sees both the switch to its tool and the switch
// back. No gestures are read here, hence the null reader, which record() checks for.
class KxSetManipToolCommandsTest : public ManipToolFixture {
protected:
    void SetUp() override {
        ToolDocFixture::SetUp();
        startTool("Selection", nullptr);
    }
    // The type names of the tool group's children.
    std::vector<std::string> toolNodes() {
        std::vector<std::string> names;
        // Read anew from the document at each call, since every switch changes the children.
        ZvGroup* tools = doc->getToolGroup();
        for (int i = 0; i < tools->getNumChildren(); ++i)
            names.push_back(tools->getChild(i)->getTypeId().getName().getString());
        return names;
    }
};

TEST_F(KxSetManipToolCommandsTest, TheSwitchesAreRegisteredWithTheirCursor) {
    struct Row {
        const char* tool;
        const char* type;
    };
    for (const Row& row :
         {Row{"Distance", "KxSetDistanceToolCommand"}, Row{"Rotate", "KxSetRotateToolCommand"}}) {
        QbCmdRegistryHandle prototypes;
        // The registry hands out an object that the caller owns, so the unique_ptr deletes it at
        // the end of each row.
        std::unique_ptr<QbCmd> made(
            prototypes.create(KxSetToolCommand::commandName(QbString(row.tool))));
        auto* prototype = dynamic_cast<KxSetToolCommand*>(made.get());
        ASSERT_NE(prototype, nullptr) << row.tool;
        EXPECT_TRUE(prototype->isOfType(QbString(row.type)));
        EXPECT_EQ(prototype->getCursorId(), 0x67Fu);
        EXPECT_EQ(prototype->getAltCursorId(), 0u);
        EXPECT_EQ(ToolDocFixture::text(prototype->getResourceModule()), "handletool");
    }
}

TEST_F(KxSetManipToolCommandsTest, DistanceGoesFirstInTheToolsAndEveryCopyLeaves) {
    KxSetToolCommand::setTool(QbString("Distance"));
    ASSERT_FALSE(toolNodes().empty());
    EXPECT_EQ(toolNodes().front(), "KxDistanceTool");
    EXPECT_EQ(current(), "Distance");
    // A second node of the type goes too.
    auto* extra = new KxDistanceTool;
    // The group now holds two nodes of the type, the one from the switch and this one. Removing
    // only the first match would leave one behind to take events.
    doc->getToolGroup()->addChild(extra);
    KxSetToolCommand::setTool(QbString("Selection"));
    EXPECT_THAT(toolNodes(), testing::Not(testing::Contains("KxDistanceTool")));
}

TEST_F(KxSetManipToolCommandsTest, RotateReadiesTheTriSkewerWithAltMovingTheCentre) {
    for (bool alt : {true, false}) {
        // Alt has to be down before the switch, because the switch command reads it at that moment
        // to set moveCenter.
        key(plat::ui::KeyEvent::Down, plat::ui::Key::None, false, false, alt);
        // Without this the second pass would still list the box from the first, and
        // ElementsAre(box) asks for exactly one entry.
        skewer->setUpFor.clear();
        KxSetToolCommand::setTool(QbString("Rotate"));
        EXPECT_EQ(toolNodes().front(), "KxRotateTool");
        EXPECT_EQ(skewer->moveCenter, alt);
        // Alt is let go before the remaining checks, so they hold for what the switch left behind
        // and not for a held key.
        key(plat::ui::KeyEvent::Up, plat::ui::Key::None);
        EXPECT_TRUE(skewer->axisPicking && skewer->singleAxis && skewer->symmetric);
        // The fake starts with limit markers on and geometry type 0, so on the first pass these
        // values can only come from the switch.
        EXPECT_FALSE(skewer->limitMarkers);
        EXPECT_EQ(skewer->geometryType, 1);
        EXPECT_EQ(skewer->numActiveAxes(), 2);
        EXPECT_TRUE(skewer->axisIsActive(1) && skewer->axisIsActive(2));
        EXPECT_THAT(skewer->setUpFor, testing::ElementsAre(box));
        EXPECT_TRUE(motion()->getTriSkewerEnabled());
        EXPECT_EQ(KxToolMgr::resetCenterEnabled(), 1);
        KxSetToolCommand::setTool(QbString("Selection"));
        // Leaving the tool takes back both the tri-skewer and the reset of the centre, so the next
        // pass starts from nothing.
        EXPECT_FALSE(motion()->getTriSkewerEnabled());
        EXPECT_EQ(KxToolMgr::resetCenterEnabled(), 0);
        EXPECT_THAT(toolNodes(), testing::Not(testing::Contains("KxRotateTool")));
    }
}

// The rows run through all four pairs of effect and Alt. The tri-skewer shows when either asks for
// it, and after the switch back only when the effect does.
TEST_F(KxSetManipToolCommandsTest, ScaleAsksForTheTriSkewerOnlyWithAltAndLeavesAnEffectsOne) {
    struct Row {
        bool effect, alt;
    } rows[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const Row& row : rows) {
        if (row.effect) motion()->enableTriSkewer(true);
        key(plat::ui::KeyEvent::Down, plat::ui::Key::None, false, false, row.alt);
        KxSetToolCommand::setTool(QbString("Scale"));
        EXPECT_EQ(toolNodes().front(), "KxScaleTool");
        EXPECT_EQ(motion()->getTriSkewerEnabled(), row.effect || row.alt);
        // Unlike with Rotate, moveCenter is on whether or not Alt is held, and no axis is active.
        EXPECT_TRUE(skewer->moveCenter);
        EXPECT_FALSE(skewer->axisPicking);
        EXPECT_EQ(skewer->numActiveAxes(), 0);
        // Alt is still held here in two of the rows. The tool's request has to end with the switch
        // itself and cannot wait for the key to come up.
        KxSetToolCommand::setTool(QbString("Selection"));
        // Switching off gives back only what switching on asked for.
        EXPECT_EQ(motion()->getTriSkewerEnabled(), row.effect) << row.effect << row.alt;
        key(plat::ui::KeyEvent::Up, plat::ui::Key::None);
        // Ends the effect's own request. The check after it makes sure that no row hands a request
        // on to the next.
        if (row.effect) motion()->enableTriSkewer(false);
        EXPECT_FALSE(motion()->getTriSkewerEnabled());
    }
}

// Runs the same switches against the real dragger. The skewer member stays null here, so tests
// must go through motion() instead.
class KxManipToolsOnTheViewsTriSkewer : public KxSetManipToolCommandsTest {
protected:
    // The program as it starts: the transform editor installed before
    // any view, so the main view has its tri-skewer.
    void SetUp() override {
        // Has to be set before the base SetUp, because startTool reads it there to decide whether
        // to put in the fake.
        fakeTriSkewer = false;
        kxInstallStageFramer();
        KxSetManipToolCommandsTest::SetUp();
    }
    void TearDown() override {
        // The document and its view go first, while the services they were built with are still
        // installed. Clearing the slot then keeps this set-up out of later tests.
        KxSetManipToolCommandsTest::TearDown();
        KxStageFramerServices::Slot::set(nullptr);
    }
};

TEST_F(KxManipToolsOnTheViewsTriSkewer, RotateAndScaleSetItUpAndGiveItBack) {
    // The cast gives null for any other tri-skewer, so it also proves that the installed one
    // reached the view.
    auto* dragger = dynamic_cast<KxTriSkewerDragger*>(motion()->getTriSkewerDragger());
    ASSERT_NE(dragger, nullptr);
    KxSetToolCommand::setTool(QbString("Rotate"));
    EXPECT_TRUE(dragger->axisIsActive(1));
    EXPECT_EQ(dragger->getAxisGeometryType(), int(KxTriSkewerDragger::SPINNER));
    EXPECT_EQ(dragger->getAsset(), box);
    tap(plat::ui::Key::Right);
    EXPECT_EQ(lastShown(), " 1.00" + text(201));
    KxSetToolCommand::setTool(QbString("Scale"));
    // Going straight from Rotate to Scale must clear the axes that Rotate made active. Alt is up,
    // so the tri-skewer is hidden as well.
    EXPECT_EQ(dragger->numActiveAxes(), 0);
    EXPECT_FALSE(motion()->getTriSkewerEnabled());
    // The arrow keys scale even with the tri-skewer hidden.
    tap(plat::ui::Key::Up);
    EXPECT_EQ(lastShown(), "101.00" + text(210));
    KxSetToolCommand::setTool(QbString("Selection"));
    EXPECT_FALSE(motion()->getTriSkewerEnabled());
}

}  // namespace
