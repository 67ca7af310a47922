/*
 * Drives the motion manager through its settings, tools, draggers, snapping and interaction
 * callbacks, and checks that manager, plugin state, snap manager and scene stay in step. Many
 * cases change a setting through a method and read it back from the state field, or the reverse.
 * Storing is checked by writing the states to a file, rebuilding the managers and reading the file
 * through the init callback, which must be registered before init. Tool placement is read off the
 * scene graph as a string of groups and indexes, so insertion order shows up directly in the
 * expected values.
 */
#include <DragSimulator.h>

#include <scenecore/JwBlueBoxDragger.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwImmigrantDragger.h>
#include <scenecore/JwJackDragger.h>
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwPluginState.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapMovableGrid.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwSnapTarget.h>
#include <scenecore/JwSnapWorldGrid.h>
#include <scenecore/JwStateManager.h>
#include <scenecore/JwTovraHookDragger.h>
#include <scenecore/JwTovraplaneDragger.h>
#include <scenecore/JwTransformerDragger.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>

#include <testsupport/ScratchDir.h>

#include <string>

#include "../support/EditingTestSupport.h"

namespace {

using testsupport::ScratchDir;

class JwMotionManagerTest : public EditingTest {
protected:
    // Some cases register a callback whose data is a local of the test body, already gone at this
    // point. Clearing it keeps a later init from calling the reader with a dangling pointer.
    void TearDown() override {
        EditingTest::TearDown();
        JwManagerManager::setStateManagerInitCallback(nullptr, nullptr);
    }
    static JwMotionManager* motion() { return JwManagerManager::getMotionManager(); }
    static JwSnapManager* snap() { return JwManagerManager::getSnapManager(); }
    // Gives null when the state has no such field or the field is not a SoSFBool. Fields are
    // looked up afresh on each call, because a pointer kept across destroy would belong to the old
    // state.
    static SoSFBool* flag(const char* name) {
        return dynamic_cast<SoSFBool*>(motion()->getPluginState()->getField(name));
    }
    // Where the node stands among the scene's tools: "before 0", "after 2"...
    // Walked by hand: the world grid hides its second place from searches.
    static std::string placesOf(JwScene* scene, SoNode* node) {
        std::string places;
        std::vector<int> indices;
        SoNode* root = scene->getViewerSceneRoot();
        // The callback runs once for each place where the node is met, while indices still holds
        // the child indexes leading there from the root. A node found on both sides of the scene
        // gives two entries, such as "before 0, after 2".
        walkTo(root, node, indices, [&] {
            // The path needs a reference of its own while the scene looks at it; the matching
            // unref at the end frees it.
            auto* path = new SoPath(root);
            path->ref();
            for (int index : indices) path->append(index);
            if (!places.empty()) places += ", ";
            places += scene->isToolBefore(path)  ? "before "
                      : scene->isToolAfter(path) ? "after "
                                                 : "? ";
            // The last index is the position within the node's direct parent, which is the number
            // the expectations quote. The node must lie below the root, since at the root itself
            // the list would be empty.
            places += std::to_string(indices.back());
            path->unref();
        });
        // An empty string means the node was not met anywhere, which is how the cases check that a
        // tool is detached.
        return places;
    }
    template <typename Found>
    static void walkTo(SoNode* at, SoNode* node, std::vector<int>& indices, const Found& found) {
        // The descent stops at a match, so nothing below the node is searched, but the caller's
        // loop goes on to its siblings and finds further places.
        if (at == node) {
            found();
            return;
        }
        // Nodes that cannot have children give null here instead of an empty list.
        SoChildList* children = at->getChildren();
        if (children == nullptr) return;
        for (int i = 0; i < children->getLength(); ++i) {
            indices.push_back(i);
            walkTo((*children)[i], node, indices, found);
            // Push and pop are paired around the recursion, so indices is back to the parent's
            // path before the next sibling is tried.
            indices.pop_back();
        }
    }
};

TEST_F(JwMotionManagerTest, FreshStateEnablesTheBoxAndTheWorldGridOnly) {
    makeCurrentScene();
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::TOVRA_BOX);
    EXPECT_TRUE(motion()->isSnapWorldGridEnabled());
    EXPECT_TRUE(motion()->isSnapWorldGridSnapping());
    EXPECT_FALSE(motion()->isTovraplaneDraggerEnabled());
    EXPECT_FALSE(motion()->isTovraHookDraggerEnabled());
    EXPECT_FALSE(motion()->isTovraWheelDraggerEnabled());
    EXPECT_FALSE(motion()->isSnapTargetEnabled());
    EXPECT_FALSE(motion()->isSnapMovableGridEnabled());
    EXPECT_FALSE(motion()->isSnapTargetSnapping());
    EXPECT_FALSE(motion()->isSnapMovableGridSnapping());
    // One guide is registered, matching the single tool that both is enabled and snaps by default.
    EXPECT_EQ(snap()->getNumLayoutGuides(), 1);
    EXPECT_EQ(motion()->getPluginState()->getName(), "velora_world_MotionManager");
}

// The host's state reader runs before the managers make their states.
struct StoredStates {
    std::string path;
    static void read(void* data) {
        SoInput in;
        // A failed ASSERT leaves only this function. The test body carries on after init and then
        // fails on the values that were not loaded.
        ASSERT_TRUE(in.openFile(static_cast<StoredStates*>(data)->path.c_str()));
        JwManagerManager::getStateManager()->read(&in);
        in.closeFile();
    }
};

TEST_F(JwMotionManagerTest, StoredValuesWinOverDefaultsThroughAFile) {
    ScratchDir dir;
    // Each of these three is moved away from its default, so finding the changed values later
    // cannot be mistaken for a fresh state. The world grid's enabled flag is left alone on
    // purpose, as the counterexample at the end.
    flag("isTovraBoxEnabled")->setValue(FALSE);
    flag("isSnapWorldGridSnapping")->setValue(FALSE);
    flag("isTovraPlaneEnabled")->setValue(TRUE);
    SoOutput out;
    const std::string path = dir.file("states.wrl");
    ASSERT_TRUE(out.openFile(path.c_str()));
    JwManagerManager::getStateManager()->write(&out);
    // Closed before the managers go down, so the file is complete when the reader opens it.
    out.closeFile();

    // Taking the managers down discards the live values; what is read below can then only come
    // from the file or from defaults.
    JwManagerManager::release();
    JwManagerManager::destroy();
    // Lives until the end of the test body, which covers the init call that passes it to the
    // reader.
    StoredStates stored{path};
    JwManagerManager::setStateManagerInitCallback(&stored, &StoredStates::read);
    JwManagerManager::init();
    makeCurrentScene();
    EXPECT_FALSE(flag("isTovraBoxEnabled")->getValue());
    // With the box flag stored as FALSE the master mode falls to BLUE_BOX, not to NONE.
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::BLUE_BOX);
    EXPECT_TRUE(motion()->isTovraplaneDraggerEnabled());
    EXPECT_FALSE(motion()->isSnapWorldGridSnapping());
    EXPECT_TRUE(motion()->isSnapWorldGridEnabled()) << "not stored away from its default";
}

TEST_F(JwMotionManagerTest, AnOldStoredStateLosesItsPlacementSetting) {
    ScratchDir dir;
    // A second setting is switched on as a witness: it has to survive while the outdated one is
    // removed.
    flag("isTovraHookEnabled")->setValue(TRUE);
    SoOutput out;
    ASSERT_TRUE(out.openFile(dir.file("new.wrl").c_str()));
    JwManagerManager::getStateManager()->write(&out);
    out.closeFile();
    std::string text = dir.read("new.wrl");
    const size_t version = text.find("\"1.1\"");
    ASSERT_NE(version, std::string::npos) << text;
    // The length 5 counts the two quotes and the three characters between them, so only the
    // version token is replaced.
    text.replace(version, 5, "\"1.0\"");
    // The search text contains the tab that the writer puts between type and name; a change in the
    // written layout makes the ASSERT below stop the test and print the text.
    const size_t hook = text.find("exposedField SFBool\tisTovraHookEnabled");
    ASSERT_NE(hook, std::string::npos) << text;
    // The extra field goes in directly before an existing one, inside the same node body, so the
    // altered text remains a well-formed state.
    text.insert(hook, "exposedField SFBool\tisPlacementInteractive\tTRUE\n  ");
    const std::string path = dir.write("old.wrl", text);
    JwManagerManager::release();
    JwManagerManager::destroy();
    StoredStates stored{path};
    JwManagerManager::setStateManagerInitCallback(&stored, &StoredStates::read);
    JwManagerManager::init();
    JwPluginState* state = motion()->getPluginState();
    ASSERT_NE(state, nullptr);
    // Only the one field goes. The rest of the older state is kept, as the hook flag shows.
    EXPECT_EQ(state->getField("isPlacementInteractive"), nullptr);
    ASSERT_NE(flag("isTovraHookEnabled"), nullptr);
    EXPECT_TRUE(flag("isTovraHookEnabled")->getValue());
    makeCurrentScene();
    EXPECT_TRUE(motion()->isTovraHookDraggerEnabled());
}

TEST_F(JwMotionManagerTest, MovableGridSnappingSwitchesTheOtherTwoOff) {
    makeCurrentScene();
    // The world grid snaps by default and the target is added here, so two tools are snapping
    // before the movable grid takes over.
    motion()->setSnapTargetSnapping(TRUE);
    ASSERT_TRUE(motion()->isSnapTargetSnapping());
    // Written through the field and not the setter, so the exclusion has to work from the state's
    // change alone.
    flag("isSnapMovableGridSnapping")->setValue(TRUE);
    EXPECT_TRUE(motion()->isSnapMovableGridSnapping());
    EXPECT_FALSE(motion()->isSnapTargetSnapping());
    EXPECT_FALSE(motion()->isSnapWorldGridSnapping());
    EXPECT_FALSE(flag("isSnapTargetSnapping")->getValue());
    EXPECT_FALSE(flag("isSnapWorldGridSnapping")->getValue());
    // Two guides were registered before; the one left must be the movable grid, so the others were
    // removed from the snap manager and not just flagged off.
    ASSERT_EQ(snap()->getNumLayoutGuides(), 1);
    EXPECT_EQ(snap()->getLayoutGuide(0), motion()->getSnapMovableGrid());
}

TEST_F(JwMotionManagerTest, ToolsStandInTheirGroupsAndMoveWithTheScene) {
    JwScene* first = makeCurrentScene();
    motion()->setTovraplaneDraggerEnabled(TRUE);
    motion()->setTovraHookDraggerEnabled(TRUE);
    motion()->setImmigrantDraggerEnabled(TRUE);
    SoDragger* grid = motion()->getSnapWorldGrid();
    ASSERT_NE(grid, nullptr);
    // The hook went in after the plane, both at the front.
    EXPECT_EQ(placesOf(first, motion()->getTovraHookDragger()), "after 0");
    EXPECT_EQ(placesOf(first, motion()->getTovraplaneDragger()), "after 1");
    // The grid has a place on each side of the scene. In the after group the plane went in ahead
    // of it and then the hook ahead of both, so the order is hook 0, plane 1, grid 2.
    EXPECT_EQ(placesOf(first, grid), "before 0, after 2");
    EXPECT_EQ(placesOf(first, motion()->getImmigrantDragger()), "before 1");
    EXPECT_TRUE(flag("isTovraPlaneEnabled")->getValue());

    // Keeps the first scene alive once another becomes current, because its graph is still
    // searched below.
    first->ref();
    JwScene* second = makeCurrentScene();
    // An empty result on the old scene shows that the tools were moved and not shared between the
    // two.
    EXPECT_EQ(placesOf(first, grid), "");
    EXPECT_EQ(placesOf(first, motion()->getTovraplaneDragger()), "");
    // Reattached in the order of the tool table.
    EXPECT_EQ(placesOf(second, grid), "before 1, after 2");
    EXPECT_EQ(placesOf(second, motion()->getTovraHookDragger()), "after 0");
    EXPECT_EQ(placesOf(second, motion()->getImmigrantDragger()), "before 0");

    motion()->setTovraplaneDraggerEnabled(FALSE);
    EXPECT_EQ(placesOf(second, motion()->getTovraplaneDragger()), "");
    EXPECT_FALSE(flag("isTovraPlaneEnabled")->getValue());
    first->unref();
}

// Enabling with no scene must not touch one: the first scene gets the tool.
TEST_F(JwMotionManagerTest, EnablingBeforeAnySceneAttachesAtTheFirstScene) {
    // Guards the premise: with a current scene already present the rest would pass without showing
    // anything about late attachment.
    ASSERT_EQ(JwManagerManager::getSceneManager()->getCurrentScene(), nullptr);
    motion()->setTovraHookDraggerEnabled(TRUE);
    EXPECT_TRUE(motion()->isTovraHookDraggerEnabled());
    EXPECT_TRUE(flag("isTovraHookEnabled")->getValue());
    JwScene* scene = makeCurrentScene();
    EXPECT_EQ(placesOf(scene, motion()->getTovraHookDragger()), "after 0");
    // The grid sits behind the hook in the after group, just as when the hook is enabled with a
    // scene present.
    EXPECT_EQ(placesOf(scene, static_cast<SoNode*>(motion()->getSnapWorldGrid())),
              "before 0, after 1");
}

TEST_F(JwMotionManagerTest, OverrideTurnsTheBlueBoxIntoNone) {
    makeCurrentScene();
    std::vector<JwMotionManager::MasterDraggerMode> modes;
    // The lambda captures nothing, so it converts to a function pointer, and the same variable can
    // be passed again to remove the callback. The mode is copied out at once; only the value is
    // kept, not the pointer.
    auto record = [](void* data, JwMotionManager::MasterDraggerMode* mode) {
        static_cast<std::vector<JwMotionManager::MasterDraggerMode>*>(data)->push_back(*mode);
    };
    motion()->addModeChangeCallback(record, &modes);
    motion()->setMasterDraggerMode(JwMotionManager::BLUE_BOX);
    EXPECT_NE(dynamic_cast<JwBlueBoxDragger*>(motion()->getMasterDragger()), nullptr);
    // The override acts on the mode already in force, without another setMasterDraggerMode call,
    // and listeners are told of it.
    motion()->setOverrideMasterBlueBoxWithNone(TRUE);
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::NONE);
    EXPECT_EQ(motion()->getMasterDragger(), nullptr);
    motion()->setMasterDraggerMode(JwMotionManager::TOVRA_BOX);
    EXPECT_TRUE(flag("isTovraBoxEnabled")->getValue());
    motion()->setMasterDraggerMode(JwMotionManager::BLUE_BOX);
    // BLUE_BOX is asked for and NONE is the answer while the override lasts. The box flag still
    // goes to FALSE, as it would for a real blue box.
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::NONE);
    EXPECT_FALSE(flag("isTovraBoxEnabled")->getValue());
    // Four changes give four entries: the request for BLUE_BOX, the override making it NONE,
    // TOVRA_BOX, and the second BLUE_BOX request, which is reported as the resulting NONE.
    const std::vector<JwMotionManager::MasterDraggerMode> expected = {
        JwMotionManager::BLUE_BOX, JwMotionManager::NONE, JwMotionManager::TOVRA_BOX,
        JwMotionManager::NONE};
    EXPECT_EQ(modes, expected);
    // With no master JwDragger the handle switches answer TRUE.
    EXPECT_TRUE(motion()->setMasterDraggerRotateHandlesEnabled(FALSE));
    motion()->removeModeChangeCallback(record, &modes);
}

TEST_F(JwMotionManagerTest, SecondaryDraggersAreReused) {
    SoDragger* first = motion()->getUnusedSecondaryDragger();
    ASSERT_NE(dynamic_cast<JwBlueBoxDragger*>(first), nullptr);
    // The first dragger is still out, so a different one must be handed over.
    SoDragger* second = motion()->getUnusedSecondaryDragger();
    EXPECT_NE(first, second);
    EXPECT_TRUE(motion()->isASecondaryDragger(first));
    EXPECT_FALSE(motion()->isASecondaryDragger(nullptr));
    motion()->releaseSecondaryDragger(first);
    // A dragger given back twice, or never handed out, is not listed again.
    motion()->releaseSecondaryDragger(first);
    EXPECT_EQ(motion()->getUnusedSecondaryDragger(), first);
    // Had the double release listed the dragger twice, this call would hand it to a second user
    // while the first still holds it.
    EXPECT_NE(motion()->getUnusedSecondaryDragger(), first);
}

TEST_F(JwMotionManagerTest, NothingSnapsOnlyOnceTheWorldGridExists) {
    JwManagerManager::release();
    JwManagerManager::destroy();
    JwManagerManager::init();
    // Without a scene no tool has been attached yet, so the snap manager has no guide even though
    // the world grid is meant to snap by default.
    EXPECT_EQ(snap()->getNumLayoutGuides(), 0);
    EXPECT_FALSE(motion()->isNothingSnapping());
    EXPECT_TRUE(motion()->getSnapWorldGridSpacing() == SbVec3f(1, 1, 1));
    // Asking for the grid brings it into being. No snapping is on at that moment, so the answer to
    // isNothingSnapping changes from FALSE to TRUE around this line.
    ASSERT_NE(motion()->getSnapWorldGrid(), nullptr);
    EXPECT_TRUE(motion()->isNothingSnapping());
    motion()->setSnapWorldGridSnapping(TRUE);
    EXPECT_FALSE(motion()->isNothingSnapping());
    // This also writes the world grid's flag back to FALSE, so the state does not claim a snapping
    // that has been switched off.
    motion()->setNothingSnapping(TRUE);
    EXPECT_TRUE(motion()->isNothingSnapping());
    EXPECT_FALSE(flag("isSnapWorldGridSnapping")->getValue());
}

TEST_F(JwMotionManagerTest, EachToolIsTheRealOneInItsGroupAndItsGuideSnaps) {
    JwScene* scene = makeCurrentScene();
    // The order of these three calls decides the indexes expected below: the tool enabled last
    // ends at 0 and pushes the earlier ones back.
    motion()->setTovraWheelDraggerEnabled(TRUE);
    motion()->setSnapTargetEnabled(TRUE);
    motion()->setSnapMovableGridEnabled(TRUE);
    JwJackDragger* wheel = motion()->getTovraWheelDragger();
    JwSnapTarget* target = motion()->getSnapTarget();
    JwSnapMovableGrid* movable = motion()->getSnapMovableGrid();
    JwSnapWorldGrid* world = motion()->getSnapWorldGrid();
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(movable, nullptr);
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(wheel->isAntiSquishing());
    // Each went in at the front of the tools after the scene.
    EXPECT_EQ(placesOf(scene, movable), "after 0");
    EXPECT_EQ(placesOf(scene, target), "after 1");
    EXPECT_EQ(placesOf(scene, wheel), "after 2");
    EXPECT_EQ(placesOf(scene, static_cast<SoNode*>(world)), "before 0, after 3");

    // Snapping makes the tool a lit guide of the snap manager, and back.
    motion()->setSnapTargetSnapping(TRUE);
    ASSERT_EQ(snap()->getNumLayoutGuides(), 2);
    // The world grid was snapping already and keeps index 0; the target is added behind it.
    EXPECT_EQ(snap()->getLayoutGuide(0), world);
    EXPECT_EQ(snap()->getLayoutGuide(1), target);
    EXPECT_TRUE(target->getActivatedRenderState());
    motion()->setSnapTargetSnapping(FALSE);
    // The answer -1 means not registered. Enabling and snapping are separate, so the tool can stay
    // in the scene without being a guide.
    EXPECT_EQ(snap()->findLayoutGuide(target), -1);
    EXPECT_FALSE(target->getActivatedRenderState());

    // Placements are the tools' own; the spacing is the world grid's.
    SbMatrix moved;
    // The scale of 2 is there to be ignored: the placement getters return only a position and a
    // rotation, which must come out undisturbed by it.
    moved.setTransform(SbVec3f(1, 2, 3), SbRotation(SbVec3f(0, 1, 0), 0.5f), SbVec3f(2, 2, 2));
    for (JwLayoutGuide* guide :
         {static_cast<JwLayoutGuide*>(target), static_cast<JwLayoutGuide*>(movable)}) {
        guide->setMotionMatrix(moved);
        SbVec3f at;
        SbRotation turn;
        if (guide == target)
            motion()->getSnapTargetPlacement(at, turn);
        else
            motion()->getSnapMovableGridPlacement(at, turn);
        EXPECT_TRUE(at.equals(SbVec3f(1, 2, 3), 1e-5f)) << guide->getTypeId().getName().getString();
        EXPECT_TRUE(turn.equals(SbRotation(SbVec3f(0, 1, 0), 0.5f), 1e-5f));
    }
    // The gesture below relies on grid lines at whole units, so the spacing is set explicitly.
    world->gridSpacing.setValue(1, 1, 1);
    EXPECT_TRUE(motion()->getSnapWorldGridSpacing() == SbVec3f(1, 1, 1));

    // A gesture through the manager lands the box's faces on the world grid.
    auto* root = new ZvGroup;
    root->ref();
    auto* at = new ZvTransform;
    // A default box is 2 units wide, so with its centre at 0.3 its faces lie at -0.7 and 1.3 in x
    // and z, off the grid lines.
    at->translation.setValue(0.3f, 0, 0.3f);
    auto* shape = new ZvShape;
    shape->geometry.setValue(new ZvBox);
    at->addChild(shape);
    root->addChild(at);
    auto* source = new JwSnapSource;
    source->ref();
    auto* path = new SoPath(root);
    path->append(at);
    source->pathToSource.setValue(path);
    // The path must be set first, since the setup works from the node it leads to.
    source->setupForSnapping(JwMotionGesture::WORLD);
    snap()->setSnapSource(source);
    // 4 units across 200 pixels, looking down -Y.
    auto* camera = new SoOrthographicCamera;
    camera->ref();
    camera->position.setValue(0, 10, 0);
    camera->orientation.setValue(SbRotation(SbVec3f(1, 0, 0), -1.5707963f));
    camera->nearDistance = 1;
    camera->farDistance = 20;
    camera->height = 4;
    // The grid is given the view by hand because nothing is rendered here. At 50 pixels per unit,
    // the correction of 0.05 expected below is 2.5 pixels.
    world->setViewVolume(camera->getViewVolume(1.0f));
    world->setViewportRegion(SbViewportRegion(200, 200));
    camera->unref();
    JwTranslateInPlaneGesture gesture(SbMatrix::identity(), SbPlane(SbVec3f(0, 1, 0), 0.0f));
    // Moving by 0.65 puts the centre at 0.95 and the faces at -0.05 and 1.95. Both are 0.05 short
    // of the lines at 0 and 2, so snapping raises the motion to 0.7 on each axis.
    gesture.setMotionAmount(SbVec3f(0.65f, 0.0f, 0.65f));
    motion()->performGestureMiddle(&gesture);
    EXPECT_TRUE(gesture.getMotionAmount().equals(SbVec3f(0.7f, 0.0f, 0.7f), 1e-4f));
    // Taken apart from the user downwards: the snap manager lets go of the source, the source lets
    // go of the path, and only then are the source and the graph released.
    snap()->setSnapSource(nullptr);
    source->pathToSource.setValue(nullptr);
    source->unref();
    root->unref();
}

TEST_F(JwMotionManagerTest, SubselectionSwitchOffNestsAndRestores) {
    makeCurrentScene();
    motion()->setTovraplaneDraggerEnabled(TRUE);
    motion()->turnOffDraggersForSubselection();
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::BLUE_BOX);
    // The plane dragger is switched off together with the box, although it is a separate tool, and
    // has to come back with it.
    EXPECT_FALSE(motion()->isTovraplaneDraggerEnabled());
    EXPECT_EQ(motion()->getBlueBoxDragger()->getLinePattern(), 0x0F0F);
    EXPECT_FALSE(flag("isTovraBoxEnabled")->getValue());
    // A second switch-off on top of the first. Its restore must return to the state in between,
    // BLUE_BOX, and not straight to TOVRA_BOX.
    motion()->turnOffAllDraggers();
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::NONE);
    motion()->restoreAllDraggers();
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::BLUE_BOX);
    motion()->restoreDraggersAfterSubselectionGone();
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::TOVRA_BOX);
    EXPECT_TRUE(motion()->isTovraplaneDraggerEnabled());
    EXPECT_EQ(motion()->getBlueBoxDragger()->getLinePattern(), 0xFFFF);
    EXPECT_TRUE(flag("isTovraBoxEnabled")->getValue());
    // A restore without a matching switch-off must change nothing.
    motion()->restoreDraggersAfterSubselectionGone();
    EXPECT_EQ(motion()->getMasterDraggerMode(), JwMotionManager::TOVRA_BOX);
}

struct InteractionLog {
    int starts = 0;
    int ends = 0;
    static void start(void* data) { ++static_cast<InteractionLog*>(data)->starts; }
    static void end(void* data) { ++static_cast<InteractionLog*>(data)->ends; }
};

TEST_F(JwMotionManagerTest, ADragOfAManagedDraggerIsOneInteraction) {
    makeCurrentScene();
    InteractionLog interactions;
    motion()->addInteractionStartCallback(&InteractionLog::start, &interactions);
    motion()->addInteractionEndCallback(&InteractionLog::end, &interactions);
    ZvDB::setCurrentViewportIndex(0);
    // The master dragger is the one the manager watches, so dragging it should reach the manager's
    // interaction callbacks without any wiring in the test.
    auto* box = dynamic_cast<JwDragger*>(motion()->getMasterDragger());
    ASSERT_NE(box, nullptr);
    DragSimulator sim("Separator {}", 400, 400);
    // The box is placed in the simulator's own small scene, so that simulated mouse events can
    // reach it.
    sim.getRoot()->addChild(box);
    // Sizes the box before the knob is located; the pixel computed below depends on where its
    // parts stand.
    box->updateContextDependentGeometry(1, 1, 1);
    // A rotation knob of the box.
    const SbVec2s face = sim.pixelOf(SbVec3f(0, 1.25f, 0));
    ASSERT_TRUE(sim.press(face));
    sim.move(SbVec2s(face[0] + 20, face[1]));
    sim.move(SbVec2s(face[0] + 40, face[1]));
    sim.release(SbVec2s(face[0] + 40, face[1]));
    // Two moves within one press and release still count as a single interaction.
    EXPECT_EQ(interactions.starts, 1);
    EXPECT_EQ(interactions.ends, 1);

    // Shift restarts the drag: the finish it sends ends nothing.
    ASSERT_TRUE(sim.press(face));
    sim.move(SbVec2s(face[0] + 20, face[1]));
    EXPECT_EQ(interactions.starts, 2);
    sim.keyPress(DragSimulator::LEFT_SHIFT);
    // The start count has already reached 2 while the ends stay at 1: the key press interrupts the
    // drag inside the dragger but not the interaction as listeners see it.
    EXPECT_EQ(interactions.ends, 1);
    sim.keyRelease(DragSimulator::LEFT_SHIFT);
    EXPECT_EQ(interactions.ends, 1);
    sim.release(SbVec2s(face[0] + 20, face[1]));
    // Only letting go of the mouse button closes the interaction.
    EXPECT_EQ(interactions.ends, 2);
    // The counters are local, so both callbacks are removed with the same function and data
    // pointers before they disappear.
    motion()->removeInteractionStartCallback(&InteractionLog::start, &interactions);
    motion()->removeInteractionEndCallback(&InteractionLog::end, &interactions);
}

}  // namespace
