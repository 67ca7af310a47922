#pragma once
// Shared pieces of the world-editing tests: start-up with a fresh manager
// set per test, captured messages, and small commands and undo items whose
// behaviour a test chooses.

#include <scenecore/JwCommand.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwEditingTypes.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoSubField.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvNameList.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// An undo item that notes its undo in a shared log.
class TestUndoItem : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(TestUndoItem);

public:
    static void initClass() {
        if (!classTypeId.isBad()) return;
        JwUndoItem::initClass();
        classTypeId = SoType::createType(JwUndoItem::getClassTypeId(), "TestUndoItem");
    }
    TestUndoItem(std::vector<std::string>* log, std::string tag, long itemWeight, int last = FALSE)
        : JwUndoItem(itemWeight), log_(log), tag_(std::move(tag)), last_(last) {
        initClass();
        JW_CONTAINER_CONSTRUCTOR(TestUndoItem);
    }
    void undo() override {
        if (log_ != nullptr) log_->push_back("undo " + tag_);
    }
    int alwaysUndoLast() override { return last_; }

private:
    std::vector<std::string>* log_;
    std::string tag_;
    int last_;
};

// A field that keeps the exact text it was set from.
class TestRawTextField : public SoSField {
    SO_SFIELD_HEADER(TestRawTextField, std::string, const std::string&);
};

// A command with two raw-text arguments and one string argument.
class TestRawCommand : public JwCommand {
    JW_COMMAND_HEADER(TestRawCommand);

public:
    TestRawCommand() {
        JW_CONTAINER_CONSTRUCTOR(TestRawCommand);
        JW_CONTAINER_ADD_FIELD(amount, (""));
        JW_CONTAINER_ADD_FIELD(center, (""));
        JW_CONTAINER_ADD_FIELD(label, (""));
    }
    UndoStatus execute() override { return NOTHING_TO_UNDO; }
    int verifyArguments(SbString*) const override { return TRUE; }
    std::u16string getUndoName() const override { return u"Raw"; }

    TestRawTextField amount;
    TestRawTextField center;
    SoSFString label;
};

// A command of one raw-text argument.
class TestOneFieldCommand : public JwCommand {
    JW_COMMAND_HEADER(TestOneFieldCommand);

public:
    TestOneFieldCommand() {
        JW_CONTAINER_CONSTRUCTOR(TestOneFieldCommand);
        JW_CONTAINER_ADD_FIELD(text, ("unchanged"));
    }
    UndoStatus execute() override { return NOTHING_TO_UNDO; }
    int verifyArguments(SbString*) const override { return TRUE; }
    std::u16string getUndoName() const override { return u"One"; }

    TestRawTextField text;
};

// A command whose execution a test writes as a function; its arguments are
// a float, a vector, two strings and an int.
class TestCommand : public JwCommand {
    JW_COMMAND_HEADER(TestCommand);

public:
    TestCommand() {
        JW_CONTAINER_CONSTRUCTOR(TestCommand);
        JW_CONTAINER_ADD_FIELD(amount, (0.0f));
        JW_CONTAINER_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
        JW_CONTAINER_ADD_FIELD(name, (""));
        JW_CONTAINER_ADD_FIELD(value, (""));
        JW_CONTAINER_ADD_FIELD(other, (0));
    }
    UndoStatus execute() override {
        ++executions;
        return run ? run(this) : result;
    }
    int verifyArguments(SbString* errorText) const override {
        if (!verifyError.empty() && errorText != nullptr) *errorText = verifyError.c_str();
        return verifies;
    }
    std::u16string getUndoName() const override { return undoName; }
    int shouldExecute() override { return should; }

    SoSFFloat amount;
    SoSFVec3f center;
    SoSFString name;
    SoSFString value;
    SoSFInt32 other;

    std::function<UndoStatus(TestCommand*)> run;
    UndoStatus result = UNDOABLE;
    int verifies = TRUE;
    std::string verifyError;
    int should = TRUE;
    int executions = 0;
    std::u16string undoName = u"Test";
};

// Captures every message the command manager sends.
struct MessageLog {
    struct Message {
        JwCommandManager::Severity severity;
        std::string text;
    };
    static void record(void* data, JwCommand*, JwCommandManager::Severity severity,
                       const char* text) {
        static_cast<MessageLog*>(data)->messages.push_back({severity, text});
    }
    bool contains(const std::string& part) const {
        for (const Message& m : messages)
            if (m.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<Message> messages;
};

// A dragger's rotate, scale and translate handle switches, as 0 or 1.
inline std::vector<int> handleSwitchesOf(const JwDragger* dragger) {
    return {dragger->getRotateHandlesEnabled() != 0, dragger->getScaleHandlesEnabled() != 0,
            dragger->getTranslateHandlesEnabled() != 0};
}

// A 200 x 200 view looking down -z through an orthographic box 2 units
// wide (0.01 per pixel), viewing until told otherwise; it keeps its flag.
class FixedTestView : public ZvViewAPI {
public:
    FixedTestView() { volume.ortho(-1, 1, -1, 1, 1, 100); }
    const SbViewportRegion& getViewportRegion() override { return region; }
    SbViewVolume getViewVolume() override { return volume; }
    void setViewing(int flag) override { viewing = flag; }
    int isViewing() override { return viewing; }
    void setPickCursor(Cursor) override {}
    Cursor getPickCursor() override { return nullptr; }
    ZvSceneManager* getSceneManager() override { return nullptr; }

    SbViewportRegion region{SbVec2s(short(200), short(200))};
    SbViewVolume volume;
    int viewing = TRUE;
};

class EditingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZvDB::init();
        JwEditingTypes::registerAll();
        TestCommand::initClass();
        TestUndoItem::initClass();
        TestRawTextField::initClass();
        TestRawCommand::initClass();
        TestOneFieldCommand::initClass();
    }
    void SetUp() override {
        JwManagerManager::init();
        manager()->addMessageCallback(MessageLog::record, &log);
    }
    void TearDown() override {
        JwManagerManager::release();
        JwManagerManager::destroy();
    }
    static JwCommandManager* manager() { return JwManagerManager::getCommandManager(); }
    // Runs the change as one undoable command; answers its undo item count.
    static int runInCommand(const std::function<void()>& change) {
        auto* command = new TestCommand;
        command->ref();
        command->run = [&](TestCommand*) {
            change();
            return JwCommand::UNDOABLE;
        };
        manager()->execute(command, TRUE);
        const int items = command->getNumUndoItems();
        command->unref();
        return items;
    }
    // The editor's world grid, on in a fresh state, out of the way of tests
    // that count the scene's tools or place their own guides.
    static void switchOffEditorWorldGrid() {
        JwMotionManager* motion = JwManagerManager::getMotionManager();
        motion->setSnapWorldGridSnapping(FALSE);
        motion->setSnapWorldGridEnabled(FALSE);
    }
    // A scene made current for the test; the scene manager holds it.
    JwScene* makeCurrentScene() {
        auto* scene = new JwScene;
        JwManagerManager::getSceneManager()->setCurrentScene(scene);
        return scene;
    }

    MessageLog log;
};
