/*
 * Drives the motion commands through the command manager and watches the gesture they send to the
 * motion manager. A listening fixture stands in for a selected object: its callbacks record the
 * start, middle and end of a gesture, while the JwMotionCBData callbacks apply the same gesture to
 * a transform. The tests then compare the recorded steps and amounts, the transform and the undo
 * buffer. A final execution alone produces all three steps; a series of non-final executions
 * followed by a final one is a drag and still makes a single undo step.
 */
#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionCommands.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwScaleGesture.h>
#include <scenecore/JwTransformObject.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../support/EditingTestSupport.h"

namespace {

// A transform with its editable object, listening to the registry's motion
// manager like a selected object does; records the gesture steps it sees.
class MotionListenerFixture {
public:
    // The current scene has to exist before this fixture is made, as the tests do. Each stage gets
    // two callbacks, one that records and one that moves the transform, and both are registered
    // with the pointer that the destructor needs to remove them again.
    MotionListenerFixture() {
        transform = new ZvTransform;
        transform->ref();
        (new JwTransformObject)->setNode(transform);
        data = new JwMotionCBData(new SoPath(transform), JwMotionGesture::SELECTION);
        motion = JwManagerManager::getMotionManager();
        motion->addGestureStartCallback(record, this);
        motion->addGestureStartCallback(JwMotionCBData::gestureStartCB, data);
        motion->addGestureMiddleCallback(record, this);
        motion->addGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, data);
        motion->addGestureEndCallback(recordEnd, this);
        motion->addGestureEndCallback(JwMotionCBData::gestureEndCB, data);
    }
    // The motion manager belongs to the registry and outlives the fixture, so the callbacks come
    // off before the data and the fixture they point to are gone.
    ~MotionListenerFixture() {
        motion->removeGestureStartCallback(record, this);
        motion->removeGestureStartCallback(JwMotionCBData::gestureStartCB, data);
        motion->removeGestureMiddleCallback(record, this);
        motion->removeGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, data);
        motion->removeGestureEndCallback(recordEnd, this);
        motion->removeGestureEndCallback(JwMotionCBData::gestureEndCB, data);
        delete data;
        transform->unref();
    }
    // A copy would be unknown to the motion manager, and its destructor would delete the data and
    // unref the transform a second time.
    MotionListenerFixture(const MotionListenerFixture&) = delete;
    MotionListenerFixture& operator=(const MotionListenerFixture&) = delete;

    // Serves both the start and the middle stage and tells them apart by whether anything was
    // recorded yet. One fixture therefore follows a single gesture: the start of a second one
    // would be recorded as "middle".
    static void record(void* self, JwMotionGesture* gesture) {
        auto* me = static_cast<MotionListenerFixture*>(self);
        me->steps.push_back(me->steps.empty() ? "start" : "middle");
        me->amounts.push_back(amountOf(gesture));
    }
    static void recordEnd(void* self, JwMotionGesture* gesture) {
        static_cast<MotionListenerFixture*>(self)->steps.push_back("end");
        static_cast<MotionListenerFixture*>(self)->amounts.push_back(amountOf(gesture));
    }
    static float amountOf(JwMotionGesture* gesture) {
        if (gesture->isOfType(JwRotate1DGesture::getClassTypeId()))
            return static_cast<JwRotate1DGesture*>(gesture)->getMotionAmount();
        if (gesture->isOfType(JwScaleGesture::getClassTypeId()))
            return static_cast<JwScaleGesture*>(gesture)->getMotionAmount();
        // Translations and the other gestures have no single amount. NaN compares unequal even to
        // itself, so such an entry cannot match an expected number by accident.
        return std::numeric_limits<float>::quiet_NaN();
    }

    ZvTransform* transform = nullptr;
    JwMotionCBData* data = nullptr;
    JwMotionManager* motion = nullptr;
    std::vector<std::string> steps;
    std::vector<float> amounts;
};

using JwMotionCommandTest = EditingTest;

TEST_F(JwMotionCommandTest, CommandTextIsCheckedAndRunAsOneMotion) {
    struct Case {
        const char* text;
        JwCommand::UndoStatus status;
        const char* message;  // the refusal, or null
    };
    // The rows sit close to the limits: a lineDirection of 1e-6 is refused and 2e-6 passes, and
    // -2e30 is refused as a center although it is negative, so the size counts and not the sign.
    // Where a row has two bad arguments, the message shows which is tested first: lineDirection
    // before lineOrigin, center before rotationAmount.
    const Case cases[] = {
        {"rotate1D -amount 1.5708 -axisDirection 0 1 0", JwCommand::UNDOABLE, nullptr},
        {"scale1D -amount 0", JwCommand::FAILED, "Invalid amount value"},
        {"scale1D -amount -1", JwCommand::FAILED, "Invalid amount value"},
        {"scaleUniform -amount 2e-6", JwCommand::UNDOABLE, nullptr},
        {"translateInLine -lineDirection 0 0 1e-6", JwCommand::FAILED,
         "Invalid lineDirection value"},
        {"translateInLine -lineDirection 0 0 2e-6", JwCommand::UNDOABLE, nullptr},
        {"translateInLine -lineDirection 0 0 0 -lineOrigin 1e31 0 0", JwCommand::FAILED,
         "Invalid lineDirection value"},
        {"translateInLine -whatToMove (SELECTION | CENTER)", JwCommand::UNDOABLE, nullptr},
        {"translateInPlane -plane 0 0 0 1", JwCommand::FAILED, "Invalid direction for plane value"},
        {"rotate3D -center 1e31 0 0", JwCommand::FAILED, "Invalid center value"},
        {"rotateAndTranslate -center 1e31 0 0 -rotationAmount 0 0 1e31 1", JwCommand::FAILED,
         "Invalid center value"},
        {"scaleUniform -center 0 -2e30 0", JwCommand::FAILED, "Invalid center value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        makeCurrentScene();
        log.messages.clear();
        // A fresh listener for each case, so steps starts empty and the first callback is taken
        // for a start.
        MotionListenerFixture listener;
        EXPECT_EQ(manager()->execute(c.text), c.status);
        if (c.message != nullptr) {
            EXPECT_TRUE(log.contains(c.message));
            // A refused command must not even start a gesture, since a start without an end would
            // leave the listeners in the middle of a motion.
            EXPECT_TRUE(listener.steps.empty());
        } else {
            // One final execution: start, middle and end, once each.
            EXPECT_EQ(listener.steps, (std::vector<std::string>{"start", "middle", "end"}));
        }
    }
    // The text form names the bits; a mask set in code is checked too.
    for (int what : {256, 0}) {
        SCOPED_TRACE(what);
        log.messages.clear();
        auto* command = new JwTranslateInLineCommand;
        command->ref();
        command->whatToMove.setValue(what);
        // A mask of 0 passes while 256 is refused, so the check looks for an unknown bit and does
        // not ask for at least one known bit.
        EXPECT_EQ(manager()->execute(command, TRUE),
                  what == 0 ? JwCommand::UNDOABLE : JwCommand::FAILED);
        EXPECT_EQ(log.contains("whatToMove is not valid"), what != 0);
        command->unref();
    }
}

TEST_F(JwMotionCommandTest, QuarterTurnAboutYIsOneUndoStep) {
    JwScene* scene = makeCurrentScene();
    MotionListenerFixture listener;
    listener.transform->translation.setValue(1, 0, 0);
    ASSERT_EQ(manager()->execute("rotate1D -amount 1.5708 -axisDirection 0 1 0"),
              JwCommand::UNDOABLE);
    SbVec3f x;
    // By the right-hand rule a quarter turn about +Y carries (1, 0, 0) to (0, 0, -1). The amount
    // 1.5708 is a rounded half pi, about 4e-6 too large, which the tolerance of 1e-4 absorbs.
    listener.transform->rotation.getValue().multVec(SbVec3f(1, 0, 0), x);
    EXPECT_NEAR(x[0], 0.0f, 1e-4f);
    EXPECT_NEAR(x[2], -1.0f, 1e-4f);
    // Turned about the axis through the origin: the object's place turns too.
    const SbVec3f t = listener.transform->translation.getValue();
    EXPECT_NEAR(t[0], 0.0f, 1e-4f);
    EXPECT_NEAR(t[2], -1.0f, 1e-4f);
    EXPECT_EQ(scene->getUndoBuffer()->getNumToUndo(), 1);
    scene->getUndoBuffer()->undo(1);
    EXPECT_TRUE(listener.transform->translation.getValue() == SbVec3f(1, 0, 0));
    // Undo may bring back the default flag or just the value, and either one means no rotation.
    EXPECT_TRUE(listener.transform->rotation.isDefault() ||
                listener.transform->rotation.getValue() == SbRotation::identity());
}

TEST_F(JwMotionCommandTest, DraggedMotionStartsWithInitialAmountAndIsOneUndoStep) {
    JwScene* scene = makeCurrentScene();
    MotionListenerFixture listener;
    auto* command = new JwScaleUniformCommand;
    command->ref();
    command->amount.setValue(2.0f);  // not seen by the start
    // The first non-final execution starts the gesture with the neutral scale 1, which is why 2.0
    // appears nowhere in the recorded amounts.
    ASSERT_EQ(manager()->execute(command, FALSE), JwCommand::UNDOABLE);
    for (float f : {1.5f, 2.5f, 3.0f}) {
        command->amount.setValue(f);
        manager()->execute(command, FALSE);
    }
    manager()->execute(command, TRUE);
    EXPECT_EQ(listener.steps,
              (std::vector<std::string>{"start", "middle", "middle", "middle", "end"}));
    // The final execution runs with the amount still at 3.0 and adds no middle step of its own, so
    // 3.0 stands twice: for the last middle and for the end.
    EXPECT_EQ(listener.amounts, (std::vector<float>{1.0f, 1.5f, 2.5f, 3.0f, 3.0f}));
    EXPECT_EQ(command->getGesture(), nullptr) << "the final execution deletes the gesture";
    // Amounts count from the start of the gesture and do not build on each other: the result is 3,
    // not 1.5 * 2.5 * 3 = 11.25.
    EXPECT_NEAR(listener.transform->scale.getValue()[0], 3.0f, 1e-5f);
    EXPECT_EQ(scene->getUndoBuffer()->getNumToUndo(), 1);
    scene->getUndoBuffer()->undo(1);
    EXPECT_TRUE(listener.transform->scale.getValue() == SbVec3f(1, 1, 1));
    command->unref();
}

// The nearest float to 1e-6 is slightly below it and the nearest float to 1e30 slightly above it.
// Compared as doubles, 1e-6f therefore misses the lower limit and 1e30f exceeds the upper one. NaN
// has to fail as well, and one NaN component spoils a whole vector even when another component is
// 1.
TEST_F(JwMotionCommandTest, ValueTestsWidenTheFloat) {
    EXPECT_FALSE(JwMotionCommand::isNonZeroFloat(1e-6f));
    EXPECT_FALSE(JwMotionCommand::isLegalScaleFloat(1e-6f));
    EXPECT_TRUE(JwMotionCommand::isNonZeroFloat(1.1e-6f));
    EXPECT_TRUE(JwMotionCommand::isLegalScaleFloat(1.1e-6f));
    EXPECT_FALSE(JwMotionCommand::isLegalFloat(1e30f));
    EXPECT_TRUE(JwMotionCommand::isLegalFloat(1e29f));
    EXPECT_FALSE(JwMotionCommand::isLegalFloat(std::nanf("")));
    EXPECT_FALSE(JwMotionCommand::isLegalScaleFloat(0.0f));
    EXPECT_FALSE(JwMotionCommand::isNonZeroVec(SbVec3f(0, std::nanf(""), 1)));
}

}  // namespace
