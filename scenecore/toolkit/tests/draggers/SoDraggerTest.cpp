// The dragger base: reporting motion-matrix changes, the append operations,
// transform fields, the temporary path and grabbing through surrogates.

#include "DragSimulator.h"

#include <scenecore/SbMatrix.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranslate1Dragger.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a fresh scene with a single dragger for each test, so no motion, callback or path carries
// over from one test to the next. The dragger stands at the world origin and is seen from 10 along
// z. The dragger member is a plain pointer into the simulator's scene, so it is set only after the
// simulator exists. A test that needs another scene makes its own simulator and leaves this one
// idle.
class SoDraggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim = std::make_unique<DragSimulator>(
            "Separator { PerspectiveCamera { position 0 0 10 } Translate1Dragger {} }");
        dragger = sim->firstDragger();
    }
    std::unique_ptr<DragSimulator> sim;
    SoDragger* dragger = nullptr;
};

TEST_F(SoDraggerTest, ValueChangedReportsOnlyRealChangesWhileEnabled) {
    DraggerCallbackRecorder rec(dragger);
    SbMatrix m = dragger->getMotionMatrix();
    dragger->setMotionMatrix(m);
    EXPECT_EQ(rec.count("valueChanged"), 0);

    // Even a step of 1e-6 must count as a change, so the comparison may not swallow it with a
    // tolerance.
    m[3][0] += 1e-6f;
    dragger->setMotionMatrix(m);
    EXPECT_EQ(rec.count("valueChanged"), 1);

    // The call returns the previous setting, hence true here and false when the callbacks are
    // turned on again below.
    EXPECT_TRUE(dragger->enableValueChangedCallbacks(FALSE));
    m[3][1] = 5.0f;
    dragger->setMotionMatrix(m);
    // While disabled, both ways of reporting stay silent: the one through a new matrix and the
    // direct call. The matrix itself is still stored.
    dragger->valueChanged();
    EXPECT_EQ(rec.count("valueChanged"), 1);
    EXPECT_EQ(dragger->getMotionMatrix(), m);
    EXPECT_FALSE(dragger->enableValueChangedCallbacks(TRUE));
    // A direct call reports without any change of the matrix, which takes the count from 1 to 2.
    dragger->valueChanged();
    EXPECT_EQ(rec.count("valueChanged"), 2);
}

TEST_F(SoDraggerTest, AppendOperations) {
    const SbVec3f origin(0, 0, 0);
    SbMatrix scale2;
    scale2.setScale(2.0f);
    // An appended operation acts on the point before the matrix it is appended to. In the first
    // case the point 0 is moved to 1 and then scaled by 2, giving 2; the other order would give 1.
    struct Case {
        const char* name;
        SbMatrix result;
        SbVec3f point;
        SbVec3f expected;
    } cases[] = {
        {"translation through a scale is doubled",
         SoDragger::appendTranslation(scale2, SbVec3f(1, 0, 0)), SbVec3f(0, 0, 0),
         SbVec3f(2, 0, 0)},
        {"half turn about (1, 0, 0) keeps that point",
         SoDragger::appendRotation(SbMatrix::identity(),
                                   SbRotation(SbVec3f(0, 0, 1), static_cast<float>(M_PI)),
                                   SbVec3f(1, 0, 0)),
         SbVec3f(1, 0, 0), SbVec3f(1, 0, 0)},
        {"scale below the minimum is raised to it",
         SoDragger::appendScale(SbMatrix::identity(), SbVec3f(0.0005f, 1, 1), origin),
         SbVec3f(1, 1, 1), SbVec3f(0.001f, 1, 1)},
        {"scale above the minimum is kept",
         SoDragger::appendScale(SbMatrix::identity(), SbVec3f(0.5f, 1, 1), origin),
         SbVec3f(1, 1, 1), SbVec3f(0.5f, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SbVec3f out;
        c.result.multVecMatrix(c.point, out);
        // The tolerance of 1e-5 is well below the 0.0005 that separates a raised scale from one
        // left as it was, so the minimum-scale case can tell them apart.
        EXPECT_TRUE(out.equals(c.expected, 1e-5f)) << out[0] << " " << out[1] << " " << out[2];
    }
}

TEST_F(SoDraggerTest, FieldsWorkIntoTheMatrixAboutTheCentre) {
    SbMatrix m = SbMatrix::identity();
    const SbVec3f t(1, 2, 3);
    const SbRotation r(SbVec3f(0, 1, 0), 0.5f);
    const SbVec3f s(2, 2, 2);
    const SbVec3f center(1, 0, 0);
    SoDragger::workValuesIntoTransform(m, &t, &r, &s, nullptr, &center);
    SbVec3f t2;
    SbVec3f s2;
    SbRotation r2;
    SbRotation so2;
    // The matrix must be taken apart about the same centre it was built with. About another
    // centre, part of the rotation and scale would turn up as translation. The scale orientation
    // is not compared, because an equal scale on all axes leaves it undetermined.
    SoDragger::getTransformFast(m, t2, r2, s2, so2, center);
    EXPECT_TRUE(t2.equals(t, 1e-4f));
    EXPECT_TRUE(r2.equals(r, 1e-4f));
    EXPECT_TRUE(s2.equals(s, 1e-4f));
}

TEST_F(SoDraggerTest, LocalToWorldFollowsTheNodesAboveAndMendsMovedIndices) {
    // No path yet: local-to-world is the motion matrix alone.
    EXPECT_EQ(dragger->getLocalToWorldMatrix(), dragger->getMotionMatrix());

    auto* scene = static_cast<SoSeparator*>(sim->getRoot()->getChild(0));
    // A press and release hands the dragger an event, after which it can give a path to itself.
    sim->press(SbVec2s(124, 100));
    sim->release(SbVec2s(124, 100));
    SoPath* path = dragger->createPathToThis();
    ASSERT_NE(path, nullptr);
    path->ref();
    EXPECT_EQ(path->getNode(path->getFullLength() - 1), dragger);
    path->unref();

    // A node put before the dragger moves its index; the path follows it.
    scene->insertChild(new SoCube, 0);
    path = dragger->createPathToThis();
    ASSERT_NE(path, nullptr);
    path->ref();
    EXPECT_EQ(path->getNode(path->getFullLength() - 1), dragger);
    path->unref();

    scene->removeChild(dragger);
    // Once the dragger is out of the scene no path can end at it, so the answer is null and not a
    // stale path.
    EXPECT_EQ(dragger->createPathToThis(), nullptr);
}

TEST_F(SoDraggerTest, PickOnASurrogatePathGrabsAndNamesThePart) {
    // A cube beside the dragger stands for its translator.
    auto* scene = static_cast<SoSeparator*>(sim->getRoot()->getChild(0));
    auto* away = new SoSeparator;
    scene->addChild(away);
    auto* cube = new SoCube;
    cube->width = 0.5f;
    cube->height = 0.5f;
    away->addChild(cube);
    // The path starts at the simulator's root and stops at the separator above the cube. A pick on
    // the cube runs one node deeper and still counts as a pick on the surrogate.
    SoPath* surrogate = new SoPath(sim->getRoot());
    surrogate->append(scene);
    surrogate->append(away);
    surrogate->ref();
    auto* kit = static_cast<SoTranslate1Dragger*>(dragger);
    ASSERT_TRUE(kit->setPartAsPath("translator", surrogate));

    DraggerCallbackRecorder rec(dragger);
    // The cube is at the origin, where the arrow was removed.
    EXPECT_TRUE(sim->press(SbVec2s(100, 100)));
    EXPECT_EQ(rec.count("start"), 1);
    // The name and path of the picked part are held while the drag lasts; the release clears the
    // path.
    EXPECT_EQ(dragger->getSurrogatePartPickedName(), SbName("translator"));
    sim->release(SbVec2s(100, 100));
    EXPECT_EQ(dragger->getSurrogatePartPickedPath(), nullptr);
    surrogate->unref();
}

TEST_F(SoDraggerTest, ARegisteredChildsDragIsReportedAndTakenOverByItsParent) {
    // The parent stands far off; only the child is under the pointer.
    DragSimulator twoDraggers(
        "Separator { PerspectiveCamera { position 0 0 10 } Translate1Dragger {}"
        "  Separator { Translation { translation 0 30 0 } Translate1Dragger {} } }");
    // Under the scene's separator the camera is child 0, the near dragger child 1 and the inner
    // separator child 2, where the parent follows the translation as child 1. A change to the
    // scene text must be carried into these indices.
    auto* child = static_cast<SoTranslate1Dragger*>(twoDraggers.firstDragger());
    auto* parent = static_cast<SoTranslate1Dragger*>(
        static_cast<SoSeparator*>(
            static_cast<SoSeparator*>(twoDraggers.getRoot()->getChild(0))->getChild(2))
            ->getChild(1));
    parent->registerChildDragger(child);
    DraggerCallbackRecorder rec(parent);
    // Records what the parent's getEvent gives inside its start callback. The pointer is only
    // compared with null afterwards and never followed, since the event belongs to a step that is
    // over.
    struct Seen {
        SoDragger* parent;
        const SoEvent* event = nullptr;
    } seen{parent};
    parent->addStartCallback(
        [](void* data, SoDragger*) {
            auto* s = static_cast<Seen*>(data);
            s->event = s->parent->getEvent();
        },
        &seen);

    twoDraggers.press(SbVec2s(124, 100));
    twoDraggers.move(SbVec2s(174, 100));
    twoDraggers.release(SbVec2s(174, 100));
    EXPECT_EQ(rec.count("start"), 1);
    EXPECT_EQ(rec.count("motion"), 1);
    EXPECT_EQ(rec.count("finish"), 1);
    EXPECT_NE(seen.event, nullptr);                      // the child's, during the step
    EXPECT_EQ(parent->getHandleEventAction(), nullptr);  // its own again after it
    EXPECT_FALSE(parent->isActive.getValue());

    // The child's motion moved into the parent; the child is back at rest.
    EXPECT_NEAR(parent->translation.getValue()[0], 2.0f, 0.1f);
    EXPECT_EQ(child->translation.getValue(), SbVec3f(0.0f, 0.0f, 0.0f));
    parent->unregisterChildDragger(child);
}

}  // namespace
