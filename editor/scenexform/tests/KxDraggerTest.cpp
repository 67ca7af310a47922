/*
 * Checks that a dragger turns a drag into a well-formed series of gesture stages and a single
 * executed command. Some tests call the start, continue and end methods directly, while another
 * presses and moves a simulated mouse on a small test dragger. In both cases the motion manager
 * broadcasts each stage to callbacks that record it in a log, and the tests compare stage order,
 * amounts and masks with what they expect. The command manager's count shows how many commands a
 * drag produced, and undo is checked through the same log.
 */
#include <DragSimulator.h>
#include <stageframer/KxDragger.h>

#include <cmdtestsupport/KxCmdSteps.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxTranslateInLineGesture.h>
#include <gtest/gtest.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxMotionMgr.h>
#include <scenecore/JwMotionGesture.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/ZvDB.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

// A dragger with a 4 x 4 flat square to grab; its drag start sets up the
// drag a test chooses and each motion runs it with the chosen mask.
class FixtureKxDragger : public KxDragger {
    SO_KIT_HEADER(FixtureKxDragger);

public:
    enum Mode { ROTATE_1D, TRANSLATE_4WAY };

    // The guard keeps a repeated call from registering the type twice. The base class has to be
    // initialized first, as SetUpTestSuite does.
    static void initClass() {
        if (classTypeId.isBad())
            SO_KIT_INIT_CLASS(FixtureKxDragger, KxDragger, "TestFixtureKxDragger");
    }
    FixtureKxDragger() {
        SO_KIT_CONSTRUCTOR(FixtureKxDragger);
        SO_KIT_INIT_INSTANCE();
        auto* geometry = new SoSeparator;
        auto* square = new SoCube;
        // The square reaches 2 units from the origin on each side, so the points onCircle yields
        // at radius 1.5 always lie on it.
        square->width = 4;
        square->height = 4;
        square->depth = 0.01f;
        geometry->addChild(square);
        setAnyPart("geomSeparator", geometry);
        // The callbacks receive this as their data and cast it back, which is how static functions
        // reach the mode and mask.
        addStartCallback(&FixtureKxDragger::dragStart, this);
        addMotionCallback(&FixtureKxDragger::dragMotion, this);
        addFinishCallback(&FixtureKxDragger::dragFinish, this);
    }

    // Both settings must be chosen before the press, because dragStart reads the mode and each
    // motion reads both.
    Mode mode = ROTATE_1D;
    int whatMoves = JwMotionGesture::SELECTION;

private:
    // Fills in the geometry of the drag before the matching init call: a turn about z through the
    // origin, or a move in the xy plane from the world point that was pressed. The identity matrix
    // makes working space equal to world space.
    static void dragStart(void* data, SoDragger*) {
        auto* self = static_cast<FixtureKxDragger*>(data);
        self->startNormalizedPosition = self->getNormalizedLocaterPosition();
        const SbMatrix id = SbMatrix::identity();
        if (self->mode == ROTATE_1D) {
            self->dragCenter.setValue(0, 0, 0);
            self->dragAxis.setValue(0, 0, 1);
            self->initRotate1DDrag(id);
        } else {
            self->tovraplanePoint = self->getWorldStartingPoint();
            self->tovraplaneDirA.setValue(1, 0, 0);
            self->tovraplaneDirB.setValue(0, 1, 0);
            self->tovraplaneNormal.setValue(0, 0, 1);
            self->init4WayTranslationDrag(id);
        }
    }
    static void dragMotion(void* data, SoDragger*) {
        auto* self = static_cast<FixtureKxDragger*>(data);
        const SbMatrix id = SbMatrix::identity();
        if (self->mode == ROTATE_1D)
            self->rotate1DDrag(id, self->whatMoves);
        else
            self->do4WayTranslationDrag(id, self->whatMoves);
    }
    // Closes the command on release, so that the end stage is sent and the drag is executed.
    static void dragFinish(void* data, SoDragger*) {
        static_cast<FixtureKxDragger*>(data)->endMotionCommand();
    }
};
SO_KIT_SOURCE(FixtureKxDragger, KxDragger)

// Each gesture stage the motion manager broadcast: its stage, mask, and
// the value of the gestures these tests make.
struct Heard {
    int stage;
    int mask;
    float amount;
};

struct GestureLog {
    std::vector<Heard> heard;
    // What a selection listener would have moved: steps whose mask has the
    // selection bit.
    int selectionMoves = 0;

    // Reduces a gesture to one number whose meaning depends on its type: radians for a turn, a
    // signed distance along a line, a factor for a scale, and an unsigned length for a move in a
    // plane. Other types count as 0. Each type is checked before its cast.
    static float amountOf(const JwMotionGesture* g) {
        if (g->isOfType(JwRotate1DGesture::getClassTypeId()))
            return static_cast<const JwRotate1DGesture*>(g)->getMotionAmount();
        if (g->isOfType(KxTranslateInLineGesture::getClassTypeId()))
            return static_cast<const KxTranslateInLineGesture*>(g)->getMotionAmount();
        if (g->isOfType(JwScaleGesture::getClassTypeId()))
            return static_cast<const JwScaleGesture*>(g)->getMotionAmount();
        if (g->isOfType(JwTranslateInPlaneGesture::getClassTypeId()))
            return static_cast<const JwTranslateInPlaneGesture*>(g)->getMotionAmount().length();
        return 0.0f;
    }
    static void note(void* self, int stage, void* data) {
        auto* log = static_cast<GestureLog*>(self);
        auto* g = static_cast<const JwMotionGesture*>(data);
        log->heard.push_back({stage, g->getWhatToMove(), amountOf(g)});
        // The mask is a set of bits, so a gesture that moves the selection along with something
        // else is counted too.
        if (g->getWhatToMove() & JwMotionGesture::SELECTION) ++log->selectionMoves;
    }
    // The manager has a separate callback list for each stage, so each handler supplies its own
    // number: 0 for start, 1 for middle, 2 for end.
    static void onStart(QbCallbackObj*, void* self, void* g) { note(self, 0, g); }
    static void onMiddle(QbCallbackObj*, void* self, void* g) { note(self, 1, g); }
    static void onEnd(QbCallbackObj*, void* self, void* g) { note(self, 2, g); }
    std::vector<int> stages() const {
        std::vector<int> s;
        for (const Heard& h : heard) s.push_back(h.stage);
        return s;
    }
};

// Wires a metamanager, command and motion managers and a simulated scene together for each test.
// The managers are built from meta, so it has to be declared before them.
class KxDraggerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZvDB::init();
        // Base before derived: the test dragger's type is registered as a child of KxDragger.
        KxDragger::initClass();
        FixtureKxDragger::initClass();
    }
    void SetUp() override {
        // Registers the address of log, so tests may clear or reassign the log but the object
        // itself must stay in place.
        motion.addCallback(KxMotionMgr::GESTURE_START_CB, &GestureLog::onStart, &log);
        motion.addCallback(KxMotionMgr::GESTURE_MIDDLE_CB, &GestureLog::onMiddle, &log);
        motion.addCallback(KxMotionMgr::GESTURE_END_CB, &GestureLog::onEnd, &log);
        sim = std::make_unique<DragSimulator>("Separator {}");
        dragger = new FixtureKxDragger;
        // The dragger needs the metamanager before its first command, since that is its link to
        // the managers observed here.
        dragger->setMetaMgr(&meta);
        sim->getRoot()->addChild(dragger);
    }
    // Lets go of the scene while the managers still exist. The dragger pointer must not be used
    // afterwards.
    void TearDown() override { sim.reset(); }

    // Gives the pixel of a point on a circle of radius 1.5 around the rotation center, so moving
    // from 0 to 20 degrees on it is a 20 degree turn.
    SbVec2s onCircle(float degrees) const {
        const float r = degrees * kDegree;
        return sim->pixelOf(SbVec3f(1.5f * std::cos(r), 1.5f * std::sin(r), 0));
    }

    KxMetaMgr meta;
    KxCmdMgr cmds{&meta};
    KxCmdSteps steps{cmds};
    KxMotionMgr motion{&meta};
    GestureLog log;
    std::unique_ptr<DragSimulator> sim;
    FixtureKxDragger* dragger = nullptr;
};

TEST_F(KxDraggerTest, RotationIncrementsAccumulateIntoOneUndoStep) {
    const SbVec3f z(0, 0, 1);
    dragger->startRotate1DCommand(SbMatrix::identity(), SbVec3f(0, 0, 0), z,
                                  JwMotionGesture::SELECTION);
    // Continue calls take increments, not totals; the gestures they broadcast carry the running
    // sum.
    dragger->continueRotate1DCommand(SbRotation(z, 10 * kDegree));
    dragger->continueRotate1DCommand(SbRotation(z, -4 * kDegree));
    // An increment about the opposite axis turns back.
    dragger->continueRotate1DCommand(SbRotation(SbVec3f(0, 0, -1), 1 * kDegree));
    dragger->endMotionCommand();

    ASSERT_EQ(log.stages(), (std::vector<int>{0, 1, 1, 1, 2}));
    // In degrees: start at 0, then 0 + 10 = 10, 10 - 4 = 6 and 6 - 1 = 5. The end stage repeats
    // the final 5.
    const float expected[] = {0, 10, 6, 5, 5};
    for (size_t i = 0; i < log.heard.size(); ++i)
        EXPECT_NEAR(log.heard[i].amount, expected[i] * kDegree, 1e-5f) << "step " << i;
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    EXPECT_EQ(dragger->getRunningGesture(), nullptr);

    // Undo plays the reverse of the whole turn.
    log.heard.clear();
    ASSERT_EQ(steps.undo(), QbCmd::Unexecuted);
    ASSERT_FALSE(log.heard.empty());
    // The total of -5 shows that undo reverses the entire drag; reversing only the last increment
    // would give +1.
    EXPECT_NEAR(log.heard.back().amount, -5 * kDegree, 1e-5f);
}

TEST_F(KxDraggerTest, StartThenEndSendsTheInitialValueAndSecondStartsAreIgnored) {
    // An empty stage list means that the drag must produce no gesture and no command; endAmount is
    // then not compared.
    struct Case {
        const char* name;
        std::function<void(KxDragger&)> drag;
        std::vector<int> stages;
        float endAmount;
    };
    const SbMatrix id = SbMatrix::identity();
    const int sel = JwMotionGesture::SELECTION;
    const Case cases[] = {
        {"rotation",
         [&](KxDragger& d) {
             // No continue call follows, so the end carries the neutral value: 0 for a turn here,
             // and 1 for a scale in the next case.
             d.startRotate1DCommand(id, {0, 0, 0}, {0, 1, 0}, sel);
         },
         {0, 2},
         0.0f},
        {"uniform scale",
         [&](KxDragger& d) {
             d.startScaleUniformCommand(id, {1, 0, 0}, sel);
         },
         {0, 2},
         1.0f},
        {"line move keeps its first line",
         [&](KxDragger& d) {
             d.startTranslateInLineCommand(id, {0, 0, 0}, {1, 0, 0}, sel);
             // This start arrives while a gesture is running and must be ignored. Had it replaced
             // the first line, a move of -2 along x would have no component along y, and the end
             // amount would not be -2.
             d.startTranslateInLineCommand(id, {0, 0, 0}, {0, 1, 0}, sel);
             // Against the first line: a negative amount.
             d.continueTranslateInLineCommand(SbVec3f(-2, 0, 0));
         },
         {0, 1, 2},
         -2.0f},
        {"two-dimensional scale makes nothing",
         [&](KxDragger& d) {
             // This start creates no gesture, so the endMotionCommand call below also covers
             // ending when nothing is running.
             d.startScale2DCommand(id, {0, 0, 0}, {0, 1, 0}, sel);
         },
         {},
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.heard.clear();
        // The managers live through all the cases, so the command count is compared with its value
        // before the drag, not with a fixed number.
        const size_t before = cmds.getNumExecuted();
        c.drag(*dragger);
        dragger->endMotionCommand();
        EXPECT_EQ(log.stages(), c.stages);
        if (!c.stages.empty()) {
            EXPECT_FLOAT_EQ(log.heard.back().amount, c.endAmount);
            EXPECT_EQ(cmds.getNumExecuted(), before + 1);
        } else {
            EXPECT_EQ(cmds.getNumExecuted(), before);
        }
        EXPECT_EQ(dragger->getRunningGesture(), nullptr);
    }
}

// Every step of a drag, the middle ones included, carries the mask given at
// its start: a drag of the pivot never moves the selection.
TEST_F(KxDraggerTest, ACentreDragNeverMovesTheSelection) {
    struct Case {
        const char* name;
        FixtureKxDragger::Mode mode;
    };
    const Case cases[] = {{"turn", FixtureKxDragger::ROTATE_1D},
                          {"move", FixtureKxDragger::TRANSLATE_4WAY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh log resets both the list and the selection counter, while its address,
        // held by the callbacks, stays the same.
        log = GestureLog();
        dragger->mode = c.mode;
        dragger->whatMoves = JwMotionGesture::CENTER;
        const size_t before = cmds.getNumExecuted();
        const SbVec2s from = onCircle(0);
        // If the press does not grab the square there is no drag to examine, so the test stops
        // here.
        ASSERT_TRUE(sim->press(from));
        if (c.mode == FixtureKxDragger::ROTATE_1D) {
            // Two moves along the circle, with the release at the last position so that it adds no
            // further turn.
            sim->move(onCircle(10));
            sim->move(onCircle(20));
            sim->release(onCircle(20));
        } else {
            // The first move is almost horizontal and the second adds a clear vertical part; the
            // release repeats the last pixel.
            sim->move(SbVec2s(from[0] + 30, from[1] + 2));
            sim->move(SbVec2s(from[0] + 40, from[1] + 20));
            sim->release(SbVec2s(from[0] + 40, from[1] + 20));
        }
        // Three entries are the least that can hold a start, a middle and an end. Stopping here
        // also keeps front and back valid below.
        ASSERT_GE(log.heard.size(), 3u);
        EXPECT_EQ(log.heard.front().stage, 0);
        EXPECT_EQ(log.heard.back().stage, 2);
        // Equality, not a bit test: the mask has to be CENTER and nothing else at each stage.
        for (const Heard& h : log.heard) EXPECT_EQ(h.mask, JwMotionGesture::CENTER);
        EXPECT_EQ(log.selectionMoves, 0);
        // A nonzero amount shows that the drag did move something, so the mask checks were not
        // made on an idle gesture. The sign depends on the direction of the turn and does not
        // matter here.
        EXPECT_GT(std::fabs(log.heard.back().amount), 0.0f);
        EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    }
}

}  // namespace
