#include <scenecore/JwMotionCBData.h>
#include <scenecore/JwMotionManager.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwRotateAndTranslateGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScale2DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/JwTranslateInLineGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>

#include <functional>
#include <memory>

#include "../support/EditingTestSupport.h"

namespace {

using JwMotionGestureTest = EditingTest;

const SbVec3f kOrigin(0.0f, 0.0f, 0.0f);

SbMatrix translation(const SbVec3f& t) {
    SbMatrix m;
    m.setTranslate(t);
    return m;
}

SbMatrix scaling(const SbVec3f& s) {
    SbMatrix m;
    m.setScale(s);
    return m;
}

SbVec3f mapPoint(const SbMatrix& m, const SbVec3f& p) {
    SbVec3f out;
    m.multVecMatrix(p, out);
    return out;
}

void expectNear(const SbVec3f& actual, const SbVec3f& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

TEST_F(JwMotionGestureTest, LocalGestureMatrices) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<JwMotionGesture>()> make;
        SbMatrix expected;
    };
    const SbMatrix id = SbMatrix::identity();
    const Case cases[] = {
        {"line amount 0 on a shifted line",
         [] {
             return std::make_unique<JwTranslateInLineGesture>(
                 translation(SbVec3f(4, 5, 6)), SbLine(SbVec3f(3, 3, 3), SbVec3f(3, 4, 5)));
         },
         id},
        {"line amount 2 along x",
         [] {
             auto g = std::make_unique<JwTranslateInLineGesture>(SbMatrix::identity(),
                                                                 SbLine(kOrigin, SbVec3f(1, 0, 0)));
             g->setMotionAmount(2.0f);
             return g;
         },
         translation(SbVec3f(2, 0, 0))},
        {"plane amount zero",
         [] {
             return std::make_unique<JwTranslateInPlaneGesture>(SbMatrix::identity(),
                                                                SbPlane(SbVec3f(0, 0, 1), 2.0f));
         },
         id},
        {"scale 1D about y by 2",
         [] {
             auto g = std::make_unique<JwScale1DGesture>(SbMatrix::identity(),
                                                         SbLine(kOrigin, SbVec3f(0, 1, 0)));
             g->setMotionAmount(2.0f);
             return g;
         },
         scaling(SbVec3f(1, 2, 1))},
        {"scale 1D factor 1 on a diagonal",
         [] {
             return std::make_unique<JwScale1DGesture>(SbMatrix::identity(),
                                                       SbLine(kOrigin, SbVec3f(0, 0.6f, 0.8f)));
         },
         id},
        {"scale 2D about z by 3",
         [] {
             auto g = std::make_unique<JwScale2DGesture>(SbMatrix::identity(),
                                                         SbLine(kOrigin, SbVec3f(0, 0, 1)));
             g->setMotionAmount(3.0f);
             return g;
         },
         scaling(SbVec3f(3, 3, 1))},
        {"uniform scale by 2 about (1,0,0)",
         [] {
             auto g =
                 std::make_unique<JwScaleUniformGesture>(SbMatrix::identity(), SbVec3f(1, 0, 0));
             g->setMotionAmount(2.0f);
             return g;
         },
         translation(SbVec3f(-1, 0, 0)) * scaling(SbVec3f(2, 2, 2)) *
             translation(SbVec3f(1, 0, 0))},
        {"rotate and translate, identity rotation, centre off the origin",
         [] {
             auto g = std::make_unique<JwRotateAndTranslateGesture>(SbMatrix::identity(),
                                                                    SbVec3f(5, 5, 5));
             g->setTranslationAmount(SbVec3f(1, 2, 3));
             return g;
         },
         translation(SbVec3f(1, 2, 3))},
        {"3D rotation identity",
         [] { return std::make_unique<JwRotate3DGesture>(SbMatrix::identity(), SbVec3f(1, 1, 1)); },
         id},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<JwMotionGesture> gesture = c.make();
        // Exact comparison: these forms must not pick up rounding.
        EXPECT_TRUE(gesture->getLocalGestureMatrix() == c.expected);
    }
}

TEST_F(JwMotionGestureTest, ScaleAlongADiagonalStretchesOnlyThatDirection) {
    JwScale1DGesture oneD(SbMatrix::identity(), SbLine(kOrigin, SbVec3f(0, 0.6f, 0.8f)));
    oneD.setMotionAmount(2.0f);
    const SbMatrix m = oneD.getLocalGestureMatrix();
    expectNear(mapPoint(m, SbVec3f(0, 0.6f, 0.8f)), SbVec3f(0, 1.2f, 1.6f));
    expectNear(mapPoint(m, SbVec3f(1, 0, 0)), SbVec3f(1, 0, 0));
    expectNear(mapPoint(m, SbVec3f(0, 0.8f, -0.6f)), SbVec3f(0, 0.8f, -0.6f));

    // The 2D form stretches the two directions across the axis instead.
    JwScale2DGesture twoD(SbMatrix::identity(), SbLine(kOrigin, SbVec3f(0, 0.6f, 0.8f)));
    twoD.setMotionAmount(2.0f);
    const SbMatrix m2 = twoD.getLocalGestureMatrix();
    expectNear(mapPoint(m2, SbVec3f(0, 0.6f, 0.8f)), SbVec3f(0, 0.6f, 0.8f));
    expectNear(mapPoint(m2, SbVec3f(1, 0, 0)), SbVec3f(2, 0, 0));

    // Moving the centre keeps the direction and scales about the new point.
    oneD.setCenter(SbVec3f(0, 0.6f, 0.8f));
    expectNear(oneD.getAxis().getDirection(), SbVec3f(0, 0.6f, 0.8f));
    expectNear(oneD.getCenter(), SbVec3f(0, 0.6f, 0.8f));
    expectNear(mapPoint(oneD.getLocalGestureMatrix(), SbVec3f(0, 0.6f, 0.8f)),
               SbVec3f(0, 0.6f, 0.8f));
}

TEST_F(JwMotionGestureTest, RotationsAboutTheOriginHaveNoTranslation) {
    JwRotate1DGesture about(SbMatrix::identity(), SbLine(kOrigin, SbVec3f(0, 0, 1)));
    about.setMotionAmount(1.57079632679f);
    const SbMatrix m = about.getLocalGestureMatrix();
    EXPECT_EQ(m[3][0], 0.0f);
    EXPECT_EQ(m[3][1], 0.0f);
    EXPECT_EQ(m[3][2], 0.0f);
    expectNear(mapPoint(m, SbVec3f(1, 0, 0)), SbVec3f(0, 1, 0));

    // About a line through (1,0,0) the point on the axis stays put.
    about.setAxis(SbLine(SbVec3f(1, 0, 0), SbVec3f(1, 0, 1)));
    expectNear(mapPoint(about.getLocalGestureMatrix(), SbVec3f(1, 0, 0)), SbVec3f(1, 0, 0));
    expectNear(mapPoint(about.getLocalGestureMatrix(), SbVec3f(2, 0, 0)), SbVec3f(1, 1, 0));

    JwRotate3DGesture free(SbMatrix::identity(), kOrigin);
    free.setMotionAmount(SbRotation(SbVec3f(0, 1, 0), 1.0f));
    EXPECT_EQ(free.getLocalGestureMatrix()[3][0], 0.0f);
    EXPECT_EQ(free.getLocalGestureMatrix()[3][2], 0.0f);
}

TEST_F(JwMotionGestureTest, WorkingMatricesAndClonePath) {
    JwTranslateInLineGesture g(translation(SbVec3f(1, 2, 3)), SbLine(kOrigin, SbVec3f(1, 0, 0)));
    EXPECT_TRUE(g.getWorldToWorking() == translation(SbVec3f(-1, -2, -3)));
    g.setWorkingToWorld(scaling(SbVec3f(2, 2, 2)));
    expectNear(mapPoint(g.getWorldToWorking(), SbVec3f(2, 4, 6)), SbVec3f(1, 2, 3));
    EXPECT_EQ(g.getWhatToMove(), JwMotionGesture::SELECTION);

    // Setting the held path again must not free it.
    auto* group = new ZvGroup;
    SoPath* path = new SoPath(group);
    path->ref();
    g.setRespondingClonePath(path);
    g.setRespondingClonePath(path);
    path->unref();
    ASSERT_EQ(g.getRespondingClonePath(), path);
    EXPECT_EQ(path->getHead(), group);
}

TEST_F(JwMotionGestureTest, TypesAreRegisteredOnceWithTheirParents) {
    JwMotionManager::initGestureClasses();
    const SoType scale1D = JwScale1DGesture::getClassTypeId();
    const SoType base = JwMotionGesture::getClassTypeId();
    JwMotionManager::initGestureClasses();
    JwScale1DGesture::initClass();
    JwScaleGesture::initClass();
    EXPECT_EQ(JwScale1DGesture::getClassTypeId(), scale1D);
    EXPECT_EQ(JwMotionGesture::getClassTypeId(), base);

    const SoType scale = JwScaleGesture::getClassTypeId();
    const struct {
        SoType type;
        SoType parent;
    } rows[] = {{JwRotate1DGesture::getClassTypeId(), base},
                {JwRotate3DGesture::getClassTypeId(), base},
                {JwRotateAndTranslateGesture::getClassTypeId(), base},
                {scale, base},
                {JwScale1DGesture::getClassTypeId(), scale},
                {JwScale2DGesture::getClassTypeId(), scale},
                {JwScaleUniformGesture::getClassTypeId(), scale},
                {JwTranslateInLineGesture::getClassTypeId(), base},
                {JwTranslateInPlaneGesture::getClassTypeId(), base}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type.getName().getString());
        EXPECT_FALSE(row.type.isBad());
        EXPECT_EQ(row.type.getParent(), row.parent);
    }
    EXPECT_TRUE(JwMotionGesture::getClassTypeId().getParent().isBad());
    JwScaleUniformGesture uniform(SbMatrix::identity(), kOrigin);
    EXPECT_TRUE(uniform.isOfType(JwScaleGesture::getClassTypeId()));
    EXPECT_FALSE(uniform.isOfType(JwRotate3DGesture::getClassTypeId()));
}

// A tangible object that notes each call in order.
class RecordingTangible : public JwTangibleObject {
public:
    std::vector<std::string> calls;
    SbMatrix lastGestureToObject;

    void applyTransformation(const SbMatrix&) override { calls.push_back("apply"); }
    void attachDraggerSyncSensors() override {}
    void detachDraggerSyncSensors() override {}
    void syncDraggerToFields(SoDragger*) override {}
    void saveUndoItemsBeforeTransform() override { calls.push_back("before"); }
    void saveUndoItemsForTransform() override { calls.push_back("for"); }
    void saveUndoItemsAfterTransform() override { calls.push_back("after"); }
    void respondToMotionStart(JwMotionGesture*, const SbMatrix& g2o, const SbMatrix&) override {
        lastGestureToObject = g2o;
        calls.push_back("start");
    }
    void respondToMotionMiddle(JwMotionGesture*, const SbMatrix& g2o, const SbMatrix&) override {
        lastGestureToObject = g2o;
        calls.push_back("middle");
    }
    void respondToMotionEnd(JwMotionGesture*, const SbMatrix&, const SbMatrix&) override {
        calls.push_back("end");
    }
};

TEST_F(JwMotionGestureTest, CallbackDataForwardsMatchingGestures) {
    auto* root = new ZvTransform;
    root->ref();
    root->translation.setValue(3, 0, 0);
    auto* inner = new ZvGroup;
    root->addChild(inner);
    auto* object = new RecordingTangible;
    object->setNode(inner);

    auto* path = new SoPath(root);
    path->append(inner);
    JwMotionManager motion;
    {
        JwMotionCBData data(path, JwMotionGesture::CENTER);
        EXPECT_EQ(data.getCurrentObject(), object);
        motion.addGestureStartCallback(JwMotionCBData::gestureStartCB, &data);
        motion.addGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &data);
        motion.addGestureEndCallback(JwMotionCBData::gestureEndCB, &data);

        JwTranslateInLineGesture gesture(SbMatrix::identity(), SbLine(kOrigin, SbVec3f(1, 0, 0)));
        motion.performGestureStart(&gesture);
        motion.performGestureMiddle(&gesture);
        motion.performGestureEnd(&gesture);
        EXPECT_TRUE(object->calls.empty()) << "a CENTER listener took a SELECTION gesture";

        data.setWhatToRespondTo(JwMotionGesture::SELECTION | JwMotionGesture::CENTER);
        motion.performGestureStart(&gesture);
        motion.performGestureMiddle(&gesture);
        motion.performGestureEnd(&gesture);
        EXPECT_EQ(object->calls,
                  (std::vector<std::string>{"before", "for", "after", "start", "middle", "end"}));
        // Working space is the world here, so the object's space lies 3 along x.
        expectNear(mapPoint(data.getGestureToListener(), SbVec3f(3, 0, 0)), kOrigin);
        expectNear(mapPoint(data.getListenerToGesture(), kOrigin), SbVec3f(3, 0, 0));

        motion.removeGestureStartCallback(JwMotionCBData::gestureStartCB, &data);
        motion.removeGestureMiddleCallback(JwMotionCBData::gestureMiddleCB, &data);
        motion.removeGestureEndCallback(JwMotionCBData::gestureEndCB, &data);
    }
    root->unref();
}

TEST_F(JwMotionGestureTest, CallbackDataIgnoresNodesWithoutATangibleObject) {
    auto* root = new ZvGroup;
    root->ref();
    JwMotionCBData data(new SoPath(root), JwMotionGesture::SELECTION);
    EXPECT_EQ(data.getCurrentObject(), nullptr);
    JwTranslateInLineGesture gesture(SbMatrix::identity(), SbLine(kOrigin, SbVec3f(1, 0, 0)));
    gesture.setMotionAmount(1.0f);
    JwMotionCBData::gestureStartCB(&data, &gesture);
    EXPECT_TRUE(data.getGestureToListener() == SbMatrix::identity());
    root->unref();
}

}  // namespace
