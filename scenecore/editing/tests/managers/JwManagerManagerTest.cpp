/*
 * Checks the managers that JwManagerManager hands out, from their creation by init to the null
 * getters after destroy, and the way selection policy, snapping, views, properties and effects
 * behave in between. The recording classes stand in for real guides and views, so a case can
 * compare what a manager forwarded, and in which order, with an expected list. The managers are
 * shared static state: a case that calls release and destroy has to call init again before it
 * ends. Settings are kept in plugin state fields, which is why some cases go through a setter and
 * others through the field or a stored text.
 */
#include <scenecore/JwEditorManager.h>
#include <scenecore/JwEffectManager.h>
#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwNameManager.h>
#include <scenecore/JwPropertyManager.h>
#include <scenecore/JwSelPolicyUndo.h>
#include <scenecore/JwSnapManager.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/JwStateManager.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/SoInput.h>

#include "../support/EditingTestSupport.h"

namespace {

using JwManagerManagerTest = EditingTest;

// Notes which guide was asked what, in one shared order.
class RecordingGuide : public JwLayoutGuide {
public:
    // The guide only borrows the vector, so it must outlive the guide. Two guides given the same
    // vector produce one interleaved list, and the tag tells their entries apart.
    RecordingGuide(std::vector<std::string>* calls, std::string tag, int snaps)
        : calls_(calls), tag_(std::move(tag)), snaps_(snaps) {}
    int snapStart(JwMotionGesture*) override { return note("start"); }
    int snapMiddle(JwMotionGesture*) override { return note("middle"); }
    int snapEnd(JwMotionGesture*) override { return note("end"); }
    // Answers TRUE whatever snaps_ holds, unlike the three snap methods. A guide built with FALSE
    // can therefore still supply the override space.
    int getOverrideSnapSpace(JwSnapSource*, JwMotionGesture::SnapSourceSpace& space,
                             SbRotation&) override {
        note("override");
        space = JwMotionGesture::WORLD;
        return TRUE;
    }
    void displaySnapToThisFeedback(int show, int) override { note(show ? "show" : "hide"); }

private:
    // Returns the fixed answer from the constructor, so one call both logs the request and tells
    // the snap manager whether this guide snapped.
    int note(const char* what) {
        calls_->push_back(tag_ + " " + what);
        return snaps_;
    }
    std::vector<std::string>* calls_;
    std::string tag_;
    int snaps_;
};

TEST_F(JwManagerManagerTest, DestroyNullsEveryManager) {
    EXPECT_TRUE(JwManagerManager::isInitialized());
    EXPECT_NE(JwManagerManager::getEditorManager(), nullptr);
    EXPECT_NE(JwManagerManager::getNameManager(), nullptr);
    EXPECT_NE(JwManagerManager::getViewManager(), nullptr);
    // Release comes before destroy here and wherever else the set of managers is taken down.
    JwManagerManager::release();
    JwManagerManager::destroy();
    EXPECT_FALSE(JwManagerManager::isInitialized());
    // The getters return unrelated pointer types; const void* lets them share one array and one
    // loop.
    const void* managers[] = {
        JwManagerManager::getCommandManager(), JwManagerManager::getStateManager(),
        JwManagerManager::getEditorManager(),  JwManagerManager::getSnapManager(),
        JwManagerManager::getEffectManager(),  JwManagerManager::getMotionManager(),
        JwManagerManager::getNameManager(),    JwManagerManager::getPropertyManager(),
        JwManagerManager::getSceneManager(),   JwManagerManager::getViewManager()};
    for (const void* manager : managers) EXPECT_EQ(manager, nullptr);
    // A fresh set for the fixture's own take-down.
    JwManagerManager::init();
}

TEST_F(JwManagerManagerTest, SelectionPolicyChangesAreUndoable) {
    JwScene* scene = makeCurrentScene();
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    auto* command = new TestCommand;
    command->ref();
    command->result = JwCommand::UNDOABLE_CLEAN;
    JwSceneManager::SelectionPolicy wanted = JwSceneManager::SELECT_HIGHEST;
    // The lambda captures wanted by reference, so assigning wanted later changes what the next
    // execute does without building a new command.
    command->run = [&](TestCommand*) {
        scenes->setSelectionPolicy(wanted);
        return JwCommand::UNDOABLE_CLEAN;
    };
    manager()->execute(command, TRUE);
    // This run asks for SELECT_HIGHEST and must leave no undo item. An item appears only in the
    // next run, which asks for a different policy.
    EXPECT_EQ(command->getNumUndoItems(), 0);

    wanted = JwSceneManager::SELECT_LOWEST;
    manager()->execute(command, TRUE);
    ASSERT_EQ(command->getNumUndoItems(), 1);
    EXPECT_TRUE(command->getUndoItem(0)->isOfType(JwSelPolicyUndo::getClassTypeId()));
    EXPECT_EQ(scenes->getSelectionPolicy(), JwSceneManager::SELECT_LOWEST);
    scene->getUndoBuffer()->undo(1);
    EXPECT_EQ(scenes->getSelectionPolicy(), JwSceneManager::SELECT_HIGHEST);

    // Writing the state field directly is the same change.
    auto* field = static_cast<SoSFInt32*>(scenes->getPluginState()->getField("selectionPolicy"));
    // The same command object runs again with a new body. Its item count is 1 afterwards and not
    // 2, so items from the earlier run do not pile up.
    command->run = [&](TestCommand*) {
        field->setValue(JwSceneManager::SELECT_LOWEST);
        return JwCommand::UNDOABLE_CLEAN;
    };
    manager()->execute(command, TRUE);
    EXPECT_EQ(scenes->getSelectionPolicy(), JwSceneManager::SELECT_LOWEST);
    EXPECT_EQ(command->getNumUndoItems(), 1);
    scene->getUndoBuffer()->undo(1);
    // The undo is read back through the field this time, showing that field and manager agree in
    // both directions.
    EXPECT_EQ(field->getValue(), JwSceneManager::SELECT_HIGHEST);
    command->unref();
}

TEST_F(JwManagerManagerTest, SnapManagerAsksEveryGuideAndDelegatesToTheFirst) {
    JwSnapManager* snaps = JwManagerManager::getSnapManager();
    std::vector<std::string> calls;
    // The guides give opposite answers on purpose: snapStart must be TRUE although the first guide
    // says FALSE, and the second must still be asked.
    auto* first = new RecordingGuide(&calls, "first", FALSE);
    auto* second = new RecordingGuide(&calls, "second", TRUE);
    snaps->addLayoutGuide(second);
    // Inserting at index 0 puts this guide ahead of the one added before it, so the asking order
    // is first, then second, the reverse of the order of registration.
    snaps->insertLayoutGuide(first, 0);
    EXPECT_EQ(snaps->findLayoutGuide(first), 0);

    auto* source = new JwSnapSource;
    snaps->setSnapSource(source);
    EXPECT_EQ(second->getSnapSourceToSnapTo(), source);
    // Set to TRUE beforehand so that the FALSE read after snapStart proves that starting a gesture
    // clears an old result.
    source->rot1DSnapResult.setValue(TRUE);

    JwTranslateInLineGesture gesture(SbMatrix::identity(), SbLine());
    EXPECT_TRUE(snaps->snapStart(&gesture));
    EXPECT_FALSE(source->rot1DSnapResult.getValue());
    // Starts as LOCAL so that reading WORLD afterwards shows the guide's value came back through
    // the reference.
    JwMotionGesture::SnapSourceSpace space = JwMotionGesture::LOCAL;
    SbRotation rotation;
    EXPECT_TRUE(snaps->getOverrideSnapSpace(source, space, rotation));
    EXPECT_EQ(space, JwMotionGesture::WORLD);
    // Both guides hear the start, but only the guide at index 0 is asked for the override; there
    // is no "second override" entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"first start", "second start", "first override"}));

    // The motion manager snaps before its listeners hear the gesture.
    calls.clear();
    struct Listener {
        // A static member function converts to the plain function pointer the callback list takes;
        // the vector travels as the void pointer. Writing to the guides' own vector is what makes
        // the relative order visible.
        static void heard(void* data, JwMotionGesture*) {
            static_cast<std::vector<std::string>*>(data)->push_back("listener");
        }
    };
    JwMotionManager* motion = JwManagerManager::getMotionManager();
    motion->addGestureStartCallback(Listener::heard, &calls);
    motion->addGestureEndCallback(Listener::heard, &calls);
    motion->performGestureStart(&gesture);
    motion->performGestureEnd(&gesture);
    EXPECT_EQ(calls, (std::vector<std::string>{"first start", "second start", "listener",
                                               "first end", "second end", "listener"}));

    calls.clear();
    snaps->removeLayoutGuide(second);
    EXPECT_EQ(snaps->getNumLayoutGuides(), 1);
    // Both calls pass TRUE, but the source is taken away between them, and the log then ends in a
    // hide. The removed guide gets neither entry.
    snaps->showSnappingFeedback(TRUE, FALSE);
    snaps->setSnapSource(nullptr);
    snaps->showSnappingFeedback(TRUE, FALSE);
    EXPECT_EQ(calls, (std::vector<std::string>{"first show", "first hide"}));
}

// A view that notes what it was told.
class RecordingView : public ZvViewAPI {
public:
    const SbViewportRegion& getViewportRegion() override { return region; }
    SbViewVolume getViewVolume() override { return SbViewVolume(); }
    void setViewing(int flag) override { viewing = flag; }
    int isViewing() override { return viewing; }
    void setPickCursor(Cursor newCursor) override { cursor = newCursor; }
    Cursor getPickCursor() override { return cursor; }
    ZvSceneManager* getSceneManager() override { return nullptr; }

    // A size chosen here lets the later comparison tell this view's region from a default one.
    SbViewportRegion region{SbVec2s(short(320), short(240))};
    int viewing = FALSE;
    Cursor cursor = nullptr;
};

TEST_F(JwManagerManagerTest, ViewManagerForwardsToTheActiveView) {
    JwViewManager* views = JwManagerManager::getViewManager();
    // Without an active view: a debug error and the defaults.
    EXPECT_FALSE(views->isViewing());
    EXPECT_EQ(views->getPickCursor(), nullptr);

    // The views live on the stack and the manager is given their addresses, so they have to stay
    // alive while it may still call them.
    RecordingView first, second;
    views->addView(&first);
    views->addView(&second);
    int heard = 0;
    struct Counter {
        static void count(void* data) { ++*static_cast<int*>(data); }
    };
    views->addCurrentViewCallback(Counter::count, &heard);
    views->setActiveView(&second);
    // Setting the same view twice is deliberate: the count of two below covers the registration
    // and both of these calls.
    views->setActiveView(&second);
    EXPECT_EQ(heard, 2);
    views->setViewing(TRUE);
    // The viewing flag reaches the view that is not active as well, while the viewport region is
    // asked for through the manager as a single answer.
    EXPECT_TRUE(first.viewing);
    EXPECT_TRUE(second.viewing);
    EXPECT_EQ(views->getViewportRegion().getWindowSize(), SbVec2s(short(320), short(240)));
    // Indexes follow the order of adding, so the second view is at 1 until the first is removed.
    EXPECT_EQ(views->findView(&second), 1);
    views->removeView(&first);
    EXPECT_EQ(views->getNumView(), 1);
    views->release();
    EXPECT_EQ(views->getActiveView(), nullptr);
    // Release drops the active view and tells the listeners about it, which takes the count from 2
    // to 3.
    EXPECT_EQ(heard, 3);
    // The counter is a local variable, so the callback must be gone before it goes out of scope.
    views->removeCurrentViewCallback(Counter::count, &heard);
}

TEST_F(JwManagerManagerTest, PropertyListenersHearNullWithoutASelection) {
    JwPropertyManager* properties = JwManagerManager::getPropertyManager();
    std::vector<SoNode*> heard;
    struct Listener {
        static void changed(void* data, SoNode* node) {
            static_cast<std::vector<SoNode*>*>(data)->push_back(node);
        }
    };
    properties->addChangeCallback(JwPropertyManager::MATERIAL, Listener::changed, &heard);
    // Registering calls the listener at once, before any update, so it starts out with the current
    // state. With nothing selected that is one null entry.
    EXPECT_EQ(heard, (std::vector<SoNode*>{nullptr}));
    properties->update();
    EXPECT_EQ(heard.size(), 2u);
    properties->removeChangeCallback(JwPropertyManager::MATERIAL, Listener::changed, &heard);
    properties->update();
    // The size stays at 2 after another update, which shows that removal matched the same
    // property, function and data pointer.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(JwManagerManagerTest, EffectSwitchesLiveInAPluginState) {
    JwEffectManager* effects = JwManagerManager::getEffectManager();
    EXPECT_TRUE(effects->isEffectEnabled("CreationSound"));
    EXPECT_FALSE(effects->isEffectEnabled("Unknown"));
    EXPECT_FALSE(effects->enableEffect("Unknown", TRUE));
    // Refusing an unknown name must also leave the state alone: no field may be created for it as
    // a side effect.
    EXPECT_EQ(JwManagerManager::getStateManager()
                  ->getPluginState(JwEffectManager::pluginName())
                  ->getField("isUnknownEnabled"),
              nullptr);
    // Batch mode silences an effect without touching its switch. The enableEffect call comes after
    // batch mode is off again, so the FALSE that follows it is due to the switch alone.
    manager()->setBatchMode(TRUE);
    EXPECT_FALSE(effects->isEffectEnabled("CreationSound"));
    manager()->setBatchMode(FALSE);
    EXPECT_TRUE(effects->enableEffect("CreationSound", FALSE));
    EXPECT_FALSE(effects->isEffectEnabled("CreationSound"));
    // A cue answers FALSE both for an effect that is switched off and for a name that is not
    // known.
    EXPECT_FALSE(effects->soundCue("CreationSound"));
    EXPECT_FALSE(effects->soundCue("Unknown"));
}

TEST_F(JwManagerManagerTest, EffectStateOfAnotherVersionIsDropped) {
    // A stored state of version 0.9 switched the sound off.
    JwManagerManager::release();
    JwManagerManager::destroy();
    // The reader gets the version as its data pointer and builds the whole state text around it,
    // so the two cases differ in nothing but the version.
    struct Stored {
        static void read(void* version) {
            std::string text =
                "#VRML V2.0 utf8\nDEF org_nimbra_world_effect PluginState {\n"
                "  exposedField SFBool isCreationSoundEnabled FALSE\n"
                "  version \"";
            text += static_cast<const char*>(version);
            text += "\"\n}\n";
            SoInput in;
            in.setBuffer(text.data(), text.size());
            JwManagerManager::getStateManager()->read(&in);
        }
    };
    // With "0.9" the stored FALSE is thrown away and the default TRUE shows; with "1.0" the stored
    // FALSE is kept.
    struct Case {
        const char* version;
        int enabled;
    } cases[] = {{"0.9", TRUE}, {"1.0", FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The callback has to be in place before init, because init is what runs it.
        JwManagerManager::setStateManagerInitCallback(const_cast<char*>(c.version), Stored::read);
        JwManagerManager::init();
        EXPECT_EQ(JwManagerManager::getEffectManager()->isEffectEnabled("CreationSound"),
                  c.enabled);
        JwManagerManager::release();
        JwManagerManager::destroy();
    }
    // Without this, the init below and later ones would read the stored text again.
    JwManagerManager::setStateManagerInitCallback(nullptr, nullptr);
    JwManagerManager::init();
    // The managers were rebuilt, so the message log has to be registered again on the new one.
    manager()->addMessageCallback(MessageLog::record, &log);
}

}  // namespace
