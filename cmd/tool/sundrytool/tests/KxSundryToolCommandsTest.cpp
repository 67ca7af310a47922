// The switch commands of the creation and camera tools: their prototypes,
// the nodes they put into and take out of the tool group, the viewer's
// modes and cursors, and the asset each creation tool makes.

#include "SundryToolFixture.h"

#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbTaskRegistrar.h>
#include <light/KxLightAsset.h>
#include <managers/KxToolMgr.h>
#include <placard/KxOvalAsset.h>
#include <placard/KxRectAsset.h>
#include <platformui/Cursor.h>
#include <shape/KxShapeAsset.h>
#include <sundrytool/KxCameraDistanceTool.h>
#include <sundrytool/KxPathTools.h>
#include <sundrytool/KxSundryToolCommands.h>
#include <target/KxTargetAsset.h>

#include <memory>

namespace {

// Adds nothing to the fixture; a class of its own gives these tests their own suite name.
class KxSundryToolCommandsTest : public SundryToolFixture {};

// Checks each tool twice: first the command made from its prototype, without running it, then the
// effect of really switching to the tool and back to Selection.
TEST_F(KxSundryToolCommandsTest, StartUpRegistersAPrototypeForEveryTool) {
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterSundryToolDll")));
    // An altCursor of 0 means the tool has no second cursor, and a null node means it puts nothing
    // into the tool group and works through the viewer's mode alone.
    struct Case {
        const char* tool;
        const char* type;
        int mode;
        uint32_t cursor, altCursor;
        const char* node;
    };
    // The creation tools and Perspective keep viewer mode 0 and bring a node; Pan, Look and Zoom
    // have a mode of their own and no node. A new tool needs a row here to be covered.
    const Case cases[] = {
        {"Rectangle", "KxSetRectangleToolCommand", 0, 1684, 0, "KxRectangleTool"},
        {"Ellipse", "KxSetEllipseToolCommand", 0, 1684, 0, "KxEllipseTool"},
        {"Box", "KxSetBoxToolCommand", 0, 1684, 0, "KxBoxTool"},
        {"Cone", "KxSetConeToolCommand", 0, 1684, 0, "KxConeTool"},
        {"Sphere", "KxSetSphereToolCommand", 0, 1684, 0, "KxSphereTool"},
        {"Cylinder", "KxSetCylinderToolCommand", 0, 1684, 0, "KxCylinderTool"},
        {"Light", "KxSetLightToolCommand", 0, 1684, 0, "KxLightTool"},
        {"Target", "KxSetTargetToolCommand", 0, 1684, 0, "KxTargetTool"},
        {"Circle", "KxSetCircleToolCommand", 0, 1684, 0, "KxCircleTool"},
        {"Spiral", "KxSetSpiralToolCommand", 0, 1684, 0, "KxSpiralTool"},
        {"Helix", "KxSetHelixToolCommand", 0, 1684, 0, "KxHelixTool"},
        {"Perspective", "KxSetPerspectiveToolCommand", 0, 1685, 0, "KxPerspectiveTool"},
        {"Pan", "KxSetPanToolCommand", 5, 1681, 0, nullptr},
        {"Look", "KxSetLookToolCommand", 3, 1680, 0, nullptr},
        {"Zoom", "KxSetZoomToolCommand", 2, 1683, 1682, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // The registry is asked by the composed name, so this also ties commandName to the name
        // under which the prototype was registered.
        std::unique_ptr<QbCmd> made(
            QbCmdRegistryHandle().create(KxSetToolCommand::commandName(QbString(c.tool))));
        auto* command = dynamic_cast<KxSetToolCommand*>(made.get());
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->isOfType(QbString(c.type)));
        // The command must answer to its own type and to the base type, so an isOfType override
        // has to pass unknown names on to its base.
        EXPECT_TRUE(command->isOfType(KxSetToolCommand::doGetType()));
        EXPECT_EQ(command->getResourceModule(), QbString("sundrytool"));
        EXPECT_EQ(command->getViewerMode(), c.mode);
        EXPECT_EQ(command->getCursorId(), c.cursor);
        EXPECT_EQ(command->getAltCursorId(), c.altCursor);
        // Loading proves that the id exists in the module's resources; the comparisons above only
        // prove that the command carries the number.
        EXPECT_NE(plat::ui::Cursor::load("sundrytool", int(c.cursor)), nullptr);
        if (c.altCursor != 0) {
            EXPECT_NE(plat::ui::Cursor::load("sundrytool", int(c.altCursor)), nullptr);
        }

        KxSetToolCommand::setTool(QbString(c.tool));
        EXPECT_EQ(current(), c.tool);
        EXPECT_EQ(viewer->getMode(), c.mode);
        ZvGroup* tools = doc->getToolGroup();
        if (c.node != nullptr) {
            // Stops before getChild(0) is called on an empty group.
            ASSERT_GT(tools->getNumChildren(), 0);
            EXPECT_EQ(tools->getChild(0)->getTypeId().getName(), SbName(c.node));
        }
        // Leaving the tool has to take its node out again, which also gives the next row a group
        // without leftovers. An empty group passes the loop below.
        KxSetToolCommand::setTool(QbString("Selection"));
        if (c.node != nullptr) {
            for (int i = 0; i < tools->getNumChildren(); ++i)
                EXPECT_NE(tools->getChild(i)->getTypeId().getName(), SbName(c.node));
        }
    }
}

// Choosing the same tool twice must not stack nodes, and leaving a tool must remove nodes by kind,
// not just the one its command added.
TEST_F(KxSundryToolCommandsTest, SwitchingLeavesOneNodeAndTakesOutEveryNodeOfTheTool) {
    KxSetToolCommand::setTool(QbString("Rectangle"));
    KxSetToolCommand::setTool(QbString("Rectangle"));
    EXPECT_EQ(toolsOfType<KxRectangleTool>(), 1);
    // A second node of the same kind, put there by other means.
    auto* extra = new KxRectangleTool;
    // The switch command is bypassed here, so the test gives the node its manager itself.
    extra->setMetaMgr(doc->getMetaMgr());
    doc->getToolGroup()->addChild(extra);
    EXPECT_EQ(toolsOfType<KxRectangleTool>(), 2);
    KxSetToolCommand::setTool(QbString("Circle"));
    EXPECT_EQ(toolsOfType<KxRectangleTool>(), 0);
    EXPECT_EQ(toolsOfType<KxCircleTool>(), 1);
}

// Bypasses setTool, so any change of the primary tool name seen here was made by the command
// itself.
TEST_F(KxSundryToolCommandsTest, PanAndLookBecomeThePrimaryToolAndZoomTouchesNoName) {
    // Each command run on its own, straight through the document's commands.
    auto activate = [this](const char* tool) {
        std::unique_ptr<QbCmd> made(
            QbCmdRegistryHandle().create(KxSetToolCommand::commandName(QbString(tool))));
        // Ownership is given up because the command goes to the command manager, which the caller
        // does not follow with a delete.
        auto* command = dynamic_cast<KxSetToolCommand*>(made.release());
        ASSERT_NE(command, nullptr);
        // The flag starts as false in the class, and false means switching off; without this line
        // the command would run the deactivating side.
        command->setActivate(true);
        EXPECT_NE(KxCmdMgr::executeFor(doc->getMetaMgr(), command), QbCmd::Failed);
    };
    KxToolMgr::setPrimaryToolName(QbString("Selection"));
    activate("Pan");
    // Qualified because the fixture's own text(unsigned int) hides the base class's overload for
    // strings.
    EXPECT_EQ(ToolDocFixture::text(KxToolMgr::getPrimaryToolName()), "Pan");
    activate("Look");
    EXPECT_EQ(ToolDocFixture::text(KxToolMgr::getPrimaryToolName()), "Look");
    activate("Zoom");
    // Zoom changes the viewer to mode 2 but leaves the name set by Look, so the name and the mode
    // are separate state.
    EXPECT_EQ(ToolDocFixture::text(KxToolMgr::getPrimaryToolName()), "Look");
    EXPECT_EQ(viewer->getMode(), 2);
    EXPECT_EQ(doc->getToolGroup()->getNumChildren(), 0);
}

// Clicks once with each tool and checks the class of the asset, the return to Selection, and that
// one undo removes the asset.
TEST_F(KxSundryToolCommandsTest, EveryCreationToolMakesItsOwnKindOfAsset) {
    struct Case {
        const char* tool;
        // A plain function pointer is enough, since the lambdas below capture nothing; each one
        // holds the cast for its row's class.
        bool (*is)(KxAsset*);
    };
    const Case cases[] = {
        {"Rectangle", [](KxAsset* a) { return dynamic_cast<KxRectAsset*>(a) != nullptr; }},
        {"Ellipse", [](KxAsset* a) { return dynamic_cast<KxOvalAsset*>(a) != nullptr; }},
        {"Box", [](KxAsset* a) { return dynamic_cast<KxBoxAsset*>(a) != nullptr; }},
        {"Cone", [](KxAsset* a) { return dynamic_cast<KxConeAsset*>(a) != nullptr; }},
        {"Sphere", [](KxAsset* a) { return dynamic_cast<KxSphereAsset*>(a) != nullptr; }},
        {"Cylinder", [](KxAsset* a) { return dynamic_cast<KxCylinderAsset*>(a) != nullptr; }},
        {"Light", [](KxAsset* a) { return dynamic_cast<KxLightAsset*>(a) != nullptr; }},
        {"Target", [](KxAsset* a) { return dynamic_cast<KxTargetAsset*>(a) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Needed in every round, because making an asset hands the tool back to Selection.
        KxSetToolCommand::setTool(QbString(c.tool));
        const size_t assets = assetCount();
        const uint32_t steps = undoSteps();
        click(pixelOf(-1, 1));
        // Null unless exactly one element is selected, so this also demands that the new asset
        // replaced the earlier selection.
        auto* made = selected<KxAsset>();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.is(made));
        EXPECT_EQ(current(), "Selection");
        expectOneUndoStep(steps);
        // With the asset gone, the next row starts from the same page.
        EXPECT_EQ(assetCount(), assets);
    }
}

}  // namespace
