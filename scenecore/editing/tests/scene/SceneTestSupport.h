#pragma once
// Scene tests: a current scene, objects whose child objects a test
// chooses, and commands that run a test's body.

#include <scenecore/JwEditor.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SbString.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvGroup.h>

#include "../support/EditingTestSupport.h"

#include <functional>
#include <string>
#include <vector>

// A tangible object whose child objects a test chooses.
class ChainObject : public JwTangibleObject {
public:
    void applyTransformation(const SbMatrix&) override {}
    void saveUndoItemsForTransform() override {}
    void attachDraggerSyncSensors() override {}
    void detachDraggerSyncSensors() override {}
    void syncDraggerToFields(SoDragger*) override {}
    void getChildObjects(JwObjectList& list) override {
        for (JwObject* child : children) list.append(child);
    }
    void respondToSelection(JwSelection*) override { ++selected; }
    void respondToDeselection(JwSelection*) override { --selected; }

    std::vector<JwObject*> children;
    int selected = 0;
};

// Notes every selection call it hears.
class RecordingEditor : public JwEditor {
public:
    explicit RecordingEditor(std::vector<std::string>* calls) : calls_(calls) {}
    void getName(SbString& name) override { name = "Recording"; }
    void beginSelectionChanges() override { calls_->push_back("begin"); }
    void endSelectionChanges() override { calls_->push_back("end"); }
    void addSelection(JwSelection*, int isMaster) override {
        calls_->push_back(isMaster ? "add master" : "add");
    }
    void removeSelection(JwSelection*, int isMaster) override {
        calls_->push_back(isMaster ? "remove master" : "remove");
    }

private:
    std::vector<std::string>* calls_;
};

class SceneTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        scene = makeCurrentScene();
        root = scene->getSceneRoot();
    }
    // A group carrying a new chain object, added under the parent.
    ChainObject* addObject(ZvBaseGroup* parent) {
        auto* group = new ZvGroup;
        auto* object = new ChainObject;
        object->setNode(group);
        parent->addChild(group);
        return object;
    }
    static SoPath* pathOf(std::initializer_list<SoNode*> nodes) {
        auto it = nodes.begin();
        auto* path = new SoPath(*it);
        for (++it; it != nodes.end(); ++it) path->append(*it);
        return path;
    }
    JwSelection* select(ChainObject* object) {
        SoPath* path = pathOf({root, object->getNode()});
        path->ref();
        auto* selection = new JwSelection(path);
        path->unref();
        return selection;
    }
    // Runs the body as one command; its undo items stay in the command.
    JwCommand* inCommand(std::function<void()> body) {
        auto* command = new TestCommand;
        command->ref();
        command->run = [body](TestCommand*) {
            body();
            return JwCommand::UNDOABLE_CLEAN;
        };
        manager()->execute(command, TRUE);
        commands.push_back(command);
        return command;
    }
    void TearDown() override {
        for (JwCommand* command : commands) command->unref();
        EditingTest::TearDown();
    }
    static void runQueues() { SoDB::getSensorManager()->runDelayQueue(true); }

    JwScene* scene = nullptr;
    ZvBaseGroup* root = nullptr;
    std::vector<JwCommand*> commands;
};
