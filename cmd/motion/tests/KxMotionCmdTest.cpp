/*
 * Tests the motion commands by running them through a command manager and watching what the motion
 * manager tells its subscribers. A drag is a row of commands: stage 0 starts it, 1 continues it, 2
 * ends it. The fixture's callbacks pass each stage to Seen, which records it and moves a test
 * point by the gesture's matrix. The tests compare stages, gestures and point after doing, undoing
 * and redoing, and also cover refused gestures, merging, cloning and type names.
 */
#include <cmdtestsupport/KxCmdSteps.h>
#include <motion/KxMotionCmds.h>
#include <motion/MotionDll.h>

#include <basics/QbCompletionTask.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxEffectLimitGesture.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxScale3DGesture.h>
#include <framework/KxSetUVCenterGesture.h>
#include <framework/KxTranslateCenterGesture.h>
#include <framework/KxTranslateInLineGesture.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <framework/KxTranslatePixelsInPlaneGesture.h>
#include <gtest/gtest.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/SoDB.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// What the motion manager's subscribers saw: each stage with its gesture,
// and a point moved by each step's matrix from where the drag started.
struct Seen {
    // Grows in step with gestures, so one index in both belongs to one callback, until a test
    // clears just one of them.
    std::vector<int> stages;
    // These pointers are borrowed. A reverse gesture is freed when a later undo builds a new one,
    // so a check must read it before that.
    std::vector<const JwMotionGesture*> gestures;
    SbVec3f start{0, 0, 0};
    SbVec3f point{0, 0, 0};

    static void heard(Seen* self, int stage, void* data) {
        auto* g = static_cast<const JwMotionGesture*>(data);
        self->stages.push_back(stage);
        self->gestures.push_back(g);
        // A start only notes where the point stands. Later stages apply their matrix to that start
        // and not to the last point, because amounts count from the start of the drag: 1, 2, 3
        // ends at 3, not 6.
        if (stage == 0)
            self->start = self->point;
        else
            g->getLocalGestureMatrix().multVecMatrix(self->start, self->point);
    }
    // The subscriber comes back as a plain pointer, so each static function casts it to Seen and
    // adds its own stage number.
    static void onStart(QbCallbackObj*, void* self, void* g) {
        heard(static_cast<Seen*>(self), 0, g);
    }
    static void onMiddle(QbCallbackObj*, void* self, void* g) {
        heard(static_cast<Seen*>(self), 1, g);
    }
    static void onEnd(QbCallbackObj*, void* self, void* g) {
        heard(static_cast<Seen*>(self), 2, g);
    }
};

class KxMotionCmdTest : public ::testing::Test {
protected:
    // The scene library is initialised once for the whole suite, before the first fixture is
    // built.
    static void SetUpTestSuite() { SoDB::init(); }
    void SetUp() override {
        motion.addCallback(KxMotionMgr::GESTURE_START_CB, &Seen::onStart, &seen);
        motion.addCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &Seen::onMiddle, &seen);
        motion.addCallback(KxMotionMgr::GESTURE_END_CB, &Seen::onEnd, &seen);
    }
    // A move along the x axis, so that the result can be read off the point's first coordinate.
    // The gesture is new on each call because the command that is given it also frees it.
    static KxTranslateInLineGesture* along(float amount) {
        auto* g = new KxTranslateInLineGesture(SbMatrix::identity(),
                                               SbLine(SbVec3f(0, 0, 0), SbVec3f(1, 0, 0)));
        g->setMotionAmount(amount);
        return g;
    }
    template <class Cmd>
    QbCmd::Result run(JwMotionGesture* gesture, int stage) {
        // Each call runs a new command, and the result tells whether it became a step of its own
        // or merged into the open one.
        auto* cmd = new Cmd(QbString(""), nullptr);
        cmd->setGesture(gesture);
        cmd->setGestureStage(stage);
        return steps.run(cmd);
    }

    // Members are built in this order: meta has to exist before both managers take its address,
    // and cmds before steps refers to it.
    KxMetaMgr meta;
    KxCmdMgr cmds{&meta};
    KxCmdSteps steps{cmds};
    KxMotionMgr motion{&meta};
    Seen seen;
};

TEST_F(KxMotionCmdTest, ADragLeavesOneStepThatUndoesAndRedoesTheWholeMotion) {
    std::vector<QbCmd::Result> results;
    // A start, three middle steps and an end make five commands. The first is Executed and the
    // other four merge into it, which leaves one undo step.
    results.push_back(run<KxTranslateInLineCmd>(along(0), 0));
    for (float a : {1.0f, 2.0f, 3.0f}) results.push_back(run<KxTranslateInLineCmd>(along(a), 1));
    results.push_back(run<KxTranslateInLineCmd>(along(3), 2));
    EXPECT_EQ(results, (std::vector<QbCmd::Result>{QbCmd::Executed, QbCmd::ExecutedMerged,
                                                   QbCmd::ExecutedMerged, QbCmd::ExecutedMerged,
                                                   QbCmd::ExecutedMerged}));
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    // Merging joins the undo steps only; the subscribers still hear all five stages.
    EXPECT_EQ(seen.stages, (std::vector<int>{0, 1, 1, 1, 2}));
    EXPECT_EQ(seen.point, SbVec3f(3, 0, 0));

    // Stages are cleared just this once, so the count at the end covers the undo, the redo and the
    // second undo.
    seen.stages.clear();
    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    // The undo plays a whole drag of its own. Its start is noted at (3, 0, 0), and the reverse of
    // -3 takes the point from there to 0 in both the middle and the end stage.
    EXPECT_EQ(seen.stages, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(seen.point, SbVec3f(0, 0, 0));
    steps.redo();
    EXPECT_EQ(seen.point, SbVec3f(3, 0, 0));
    // A second undo builds its reverse anew (the first one is freed).
    steps.undo();
    EXPECT_EQ(seen.point, SbVec3f(0, 0, 0));
    // Three stages each for undo, redo and undo make 9.
    EXPECT_EQ(seen.stages.size(), 9u);
}

TEST_F(KxMotionCmdTest, UndoPlaysTheReverseOfEachKindOfGesture) {
    const SbMatrix w = SbMatrix::identity();
    // drag runs one gesture through its command, check reads the reverse that the undo sent out,
    // and name labels a failure.
    struct Case {
        const char* name;
        std::function<QbCmd::Result()> drag;
        std::function<void(const JwMotionGesture*)> check;
    };
    // Given by two points, this axis runs along y at x = 1. It misses the origin, so a reverse
    // that lost the position would show.
    const SbLine axis(SbVec3f(1, 0, 0), SbVec3f(1, 1, 0));
    const Case cases[] = {
        {"rotate about a line",
         [&] {
             auto* g = new JwRotate1DGesture(w, axis);
             g->setMotionAmount(float(M_PI / 6));
             g->setWhatToMove(JwMotionGesture::CENTER);
             return run<KxRotate1DCmd>(g, 2);
         },
         [&](const JwMotionGesture* r) {
             auto* g = static_cast<const JwRotate1DGesture*>(r);
             EXPECT_FLOAT_EQ(g->getMotionAmount(), float(-M_PI / 6));
             EXPECT_EQ(g->getAxis().getPosition(), axis.getPosition());
             EXPECT_EQ(g->getAxis().getDirection(), axis.getDirection());
             EXPECT_EQ(g->getWhatToMove(), JwMotionGesture::CENTER);
         }},
        {"uniform scale",
         [&] {
             auto* g = new JwScaleUniformGesture(w, SbVec3f(1, 2, 3));
             g->setMotionAmount(2);
             return run<KxScaleUniformCmd>(g, 2);
         },
         [](const JwMotionGesture* r) {
             auto* g = static_cast<const JwScaleUniformGesture*>(r);
             EXPECT_FLOAT_EQ(g->getMotionAmount(), 0.5f);
             EXPECT_EQ(g->getCenter(), SbVec3f(1, 2, 3));
         }},
        {"three-axis scale",
         [&] {
             auto* g = new KxScale3DGesture(w);
             // Powers of two have exact reciprocals in floating point, so the check can compare
             // with EXPECT_EQ.
             g->setScaleAmount(SbVec3f(2, 4, 0.5f));
             g->setCenter(SbVec3f(0, 1, 0));
             return run<KxScale3DCmd>(g, 2);
         },
         [](const JwMotionGesture* r) {
             auto* g = static_cast<const KxScale3DGesture*>(r);
             EXPECT_EQ(g->getScaleAmount(), SbVec3f(0.5f, 0.25f, 2));
             EXPECT_EQ(g->getCenter(), SbVec3f(0, 1, 0));
         }},
        {"centre move",
         [&] {
             auto* g = new KxTranslateCenterGesture(w, SbPlane(SbVec3f(0, 0, 1), 0));
             // Amount and centres agree: the centre goes from (0, 0, 0) to (1, 2, 0). The reverse
             // must negate the first and swap the other two.
             g->setMotionAmount(SbVec3f(1, 2, 0));
             g->setCenter(SbVec3f(1, 2, 0));
             g->setOldCenter(SbVec3f(0, 0, 0));
             return run<KxTranslateInPlaneCmd>(g, 2);
         },
         [](const JwMotionGesture* r) {
             // KxTranslateInPlaneCmd can also build a plain plane gesture, so the type is checked
             // before the cast. A failed ASSERT leaves just this lambda and skips the checks after
             // it.
             ASSERT_EQ(r->getTypeId(), KxTranslateCenterGesture::getClassTypeId());
             auto* g = static_cast<const KxTranslateCenterGesture*>(r);
             EXPECT_EQ(g->getMotionAmount(), SbVec3f(-1, -2, 0));
             EXPECT_EQ(g->getCenter(), SbVec3f(0, 0, 0));
             EXPECT_EQ(g->getOldCenter(), SbVec3f(1, 2, 0));
         }},
        {"line of sight",
         [&] {
             auto* g = new KxTranslateLineOfSightGesture(w, SbVec3f(0, 0, 10));
             g->setMotionAmount(4);
             g->setScaleCompensation(true);
             return run<KxTranslateLineOfSightCmd>(g, 2);
         },
         [](const JwMotionGesture* r) {
             auto* g = static_cast<const KxTranslateLineOfSightGesture*>(r);
             EXPECT_FLOAT_EQ(g->getMotionAmount(), -4);
             EXPECT_TRUE(g->getScaleCompensation());
             EXPECT_EQ(g->getViewPoint(), SbVec3f(0, 0, 10));
         }},
        {"pixels in a plane",
         [&] {
             SbViewVolume volume;
             // The volume is 2 units wide and high, and the plane at z = -5 lies between its near
             // distance 1 and far distance 10.
             volume.ortho(-1, 1, -1, 1, 1, 10);
             auto* g =
                 new KxTranslatePixelsInPlaneGesture(SbVec3f(0, 0, -5), SbVec3f(0, 0, 1), volume);
             g->setMotionAmount(SbVec2f(0.5f, 0.25f));
             return run<KxTranslatePixelsInPlaneCmd>(g, 2);
         },
         [](const JwMotionGesture* r) {
             auto* g = static_cast<const KxTranslatePixelsInPlaneGesture*>(r);
             EXPECT_EQ(g->getMotionAmount(), SbVec2f(-0.5f, -0.25f));
             // Half the 2-unit-wide view across, a quarter up.
             const SbVec3f o = g->getPlaneOrigin();
             // The projection works in floats, so the origin is compared within a tolerance. z
             // stays at -5 because both projected points lie in the plane.
             EXPECT_NEAR(o[0], 1.0f, 1e-5);
             EXPECT_NEAR(o[1], 0.5f, 1e-5);
             EXPECT_NEAR(o[2], -5.0f, 1e-5);
         }},
        {"effect limit",
         [&] {
             auto* g = new KxEffectLimitGesture(w);
             g->setLimitAxis(3);
             g->setRelative(true);
             // Start and limit differ, so a reverse that failed to swap them would show.
             g->setStartLimitAmount(1);
             g->setLimitAmount(2.5f);
             return run<KxEffectLimitCmd>(g, 2);
         },
         [](const JwMotionGesture* r) {
             auto* g = static_cast<const KxEffectLimitGesture*>(r);
             EXPECT_EQ(g->getLimitAxis(), 3);
             EXPECT_TRUE(g->getRelative());
             EXPECT_FLOAT_EQ(g->getLimitAmount(), 1);
             EXPECT_FLOAT_EQ(g->getStartLimitAmount(), 2.5f);
         }},
        {"texture centre",
         [&] {
             auto* g = new KxSetUVCenterGesture(w);
             // Both pairs have different start and end values, so a pair left unswapped shows in
             // the check.
             g->setStartUVCenter(SbVec2f(0.5f, 0.5f));
             g->setUVCenter(SbVec2f(0.25f, 0.75f));
             g->setStartLocation(SbVec3f(0, 0, 0));
             g->setLocation(SbVec3f(1, 1, 0));
             return run<KxSetUVCenterCmd>(g, 2);
         },
         [](const JwMotionGesture* r) {
             auto* g = static_cast<const KxSetUVCenterGesture*>(r);
             EXPECT_EQ(g->getUVCenter(), SbVec2f(0.5f, 0.5f));
             EXPECT_EQ(g->getStartUVCenter(), SbVec2f(0.25f, 0.75f));
             EXPECT_EQ(g->getLocation(), SbVec3f(0, 0, 0));
             EXPECT_EQ(g->getStartLocation(), SbVec3f(1, 1, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A closing step with no open drag before it is a step of its own.
        ASSERT_EQ(c.drag(), QbCmd::Executed);
        // Dropping what the drag itself sent leaves just the three stages of the undo.
        seen.gestures.clear();
        ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
        ASSERT_EQ(seen.gestures.size(), 3u);
        // Start and end carry the same reverse gesture, so checking the first one is enough.
        EXPECT_EQ(seen.gestures[0], seen.gestures[2]);
        c.check(seen.gestures[0]);
    }
}

TEST_F(KxMotionCmdTest, ScaleByZeroOrNoGestureIsRefusedAndMovesNothing) {
    auto* flat = new KxScale3DGesture(SbMatrix::identity());
    // A zero on one axis of three is enough for a refusal.
    flat->setScaleAmount(SbVec3f(1, 0, 1));
    EXPECT_EQ(run<KxScale3DCmd>(flat, 0), QbCmd::Failed);
    auto* none = new JwScaleUniformGesture(SbMatrix::identity(), SbVec3f(0, 0, 0));
    none->setMotionAmount(0);
    EXPECT_EQ(run<KxScaleUniformCmd>(none, 2), QbCmd::Failed);
    EXPECT_EQ(run<KxScaleUniformCmd>(nullptr, 0), QbCmd::Failed);
    // A refused command neither reaches the subscribers nor enters the undo list.
    EXPECT_TRUE(seen.stages.empty());
    EXPECT_EQ(cmds.getNumExecuted(), 0u);

    // A gesture of another kind has no reverse: undo fails and stays done.
    ASSERT_EQ(run<KxRotate1DCmd>(along(1), 0), QbCmd::Executed);
    // createUndoGesture finds a move along a line where it needs a JwRotate1DGesture, and returns
    // null.
    EXPECT_EQ(steps.undo(), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
}

// A later step replaces only the open drag of its own kind: after a refused
// start, or after another drag ended, an earlier step keeps its undo.
TEST_F(KxMotionCmdTest, ALaterStepReplacesOnlyItsOwnOpenDrag) {
    // scale(0) flattens the x axis, which is what gets a start refused below.
    auto scale = [](float x) {
        auto* g = new KxScale3DGesture(SbMatrix::identity());
        g->setScaleAmount(SbVec3f(x, 1, 1));
        return g;
    };
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"refused start of the same kind",
         [&] {
             // This drag is closed before the refused start, so no drag is open when the later
             // step comes.
             ASSERT_EQ(run<KxScale3DCmd>(scale(2), 0), QbCmd::Executed);
             ASSERT_EQ(run<KxScale3DCmd>(scale(2), 2), QbCmd::ExecutedMerged);
             ASSERT_EQ(run<KxScale3DCmd>(scale(0), 0), QbCmd::Failed);
         }},
        {"refused start after another kind's open drag",
         [&] {
             // Here the in-line drag is still open, but it is of another kind, so the scale step
             // must not merge into it.
             ASSERT_EQ(run<KxTranslateInLineCmd>(along(1), 0), QbCmd::Executed);
             ASSERT_EQ(run<KxScale3DCmd>(scale(0), 0), QbCmd::Failed);
         }},
    };
    for (const Case& c : cases) {
        // Steps left by the case before are undone first, so the indexes and counts below start
        // from an empty list.
        SCOPED_TRACE(c.name);
        while (cmds.getNumExecuted() > 0) ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
        c.before();
        // Index 0 is the newest step. The pointer is kept to show later that the same command is
        // still there.
        QbCmd* earlier = cmds.getExecuted(0);
        // A middle step with no open drag of its kind becomes a step of its own, and the next two
        // merge into it. That adds one entry and pushes the earlier one to index 1.
        EXPECT_EQ(run<KxScale3DCmd>(scale(3), 1), QbCmd::Executed);
        EXPECT_EQ(run<KxScale3DCmd>(scale(4), 1), QbCmd::ExecutedMerged);
        EXPECT_EQ(run<KxScale3DCmd>(scale(4), 2), QbCmd::ExecutedMerged);
        ASSERT_EQ(cmds.getNumExecuted(), 2u);
        EXPECT_EQ(cmds.getExecuted(1), earlier);
        // One undo takes back all three scale steps, and the earlier step is the newest again.
        ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
        EXPECT_EQ(cmds.getExecuted(0), earlier);
    }
}

TEST_F(KxMotionCmdTest, ACloneOwnsACopyOfTheGesture) {
    auto cmd = std::make_unique<KxTranslateInLineCmd>(QbString(""), nullptr);
    KxTranslateInLineGesture* g = along(2);
    // This setting and the next lie outside the amount and show that the copy takes them too.
    g->setWhatToMove(JwMotionGesture::SNAP_TARGET);
    g->setScaleCompensation(true);
    cmd->setGesture(g);
    cmd->setGestureStage(0);
    auto* copy = static_cast<KxTranslateInLineCmd*>(cmd->clone());
    cmd.reset();  // the copy must not share the freed gesture
    auto* cg = static_cast<const KxTranslateInLineGesture*>(copy->getGesture());
    ASSERT_NE(cg, nullptr);
    EXPECT_FLOAT_EQ(cg->getMotionAmount(), 2);
    EXPECT_TRUE(cg->getScaleCompensation());
    EXPECT_EQ(cg->getWhatToMove(), JwMotionGesture::SNAP_TARGET);
    ASSERT_EQ(cmds.execute(copy, QbCompletionTask::theNullTask), QbCmd::Executed);
    // A start stage makes one callback, which passes the command's own gesture and not a further
    // copy.
    EXPECT_EQ(seen.gestures, (std::vector<const JwMotionGesture*>{cg}));
}

TEST_F(KxMotionCmdTest, TypeNamesAndLibraryTask) {
    // The registrar must know the library's task under this exact name.
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncRegisterKxMotionDll")));
    const QbString n("");
    std::vector<std::pair<const char*, std::unique_ptr<KxMotionCmd>>> cmdsByName;
// Class serves both as the text and as the type built, so an expected name cannot drift from its
// command.
#define KX_CASE(Class) cmdsByName.emplace_back(#Class, std::make_unique<Class>(n, nullptr))
    KX_CASE(KxRotate1DCmd);
    KX_CASE(KxRotate3DCmd);
    KX_CASE(KxScale1DCmd);
    KX_CASE(KxScaleUniformCmd);
    KX_CASE(KxScale3DCmd);
    KX_CASE(KxTranslateInLineCmd);
    KX_CASE(KxTranslateInPlaneCmd);
    KX_CASE(KxTranslateLineOfSightCmd);
    KX_CASE(KxTranslatePixelsInPlaneCmd);
    KX_CASE(KxEffectLimitCmd);
    KX_CASE(KxSetUVCenterCmd);
#undef KX_CASE
    for (const auto& [name, cmd] : cmdsByName) {
        SCOPED_TRACE(name);
        // isOfType has to climb the whole chain, from the command's own name to QbCmd.
        for (const char* yes : {name, "KxMotionCmd", "KxCmd", "QbCmd"})
            EXPECT_TRUE(cmd->isOfType(QbString(yes))) << yes;
        EXPECT_FALSE(cmd->isOfType(QbString("KxSetSFCmd")));
        EXPECT_EQ(cmd->getGesture(), nullptr);
        // A new command stands at stage 1, a middle step, until a stage is set.
        EXPECT_EQ(cmd->getGestureStage(), 1);
        // Cloning must also work with no gesture set, and the copy must be of the same command
        // class.
        std::unique_ptr<QbCmd> copy(cmd->clone());
        EXPECT_TRUE(copy->isOfType(QbString(name)));
    }
}

}  // namespace
