/*
 * Drives a transform object through whole gestures and checks what ends up in the asset's two
 * transforms. The outer one carries translation, centre and rotation, and takes a scale only while
 * a gesture runs; at the end that scale moves into the inner scale transform and the outer fields
 * are adjusted so that the asset does not jump. The fixture builds one box asset with a document,
 * a meta manager and two recording managers, through which the object reports changes and finds
 * the push pin. Tests set the fields, send start, middle and end, and then read both transforms.
 */
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxDocServices.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwTransformObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <framework/KxProtoFile.h>
#include <framework/KxPushPinServices.h>
#include <framework/KxSetUVCenterGesture.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <framework/KxTranslatePixelsInPlaneGesture.h>
#include <gtest/gtest.h>
#include <platform/Registry.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/SoDragger.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {
// Gives the framework an application object with no active document or manager, so code under test
// has to use the meta manager it was handed.
class XfTestApp : public KxApp {
public:
    explicit XfTestApp(const std::string& program) : KxApp(program) {}
    KxDocServices* getActiveDoc() override { return nullptr; }
    KxMetaMgr* getActiveMetaMgr() override { return nullptr; }
    void setStatusText(int, const char*) override {}
    const char* getFileHeader(int) override { return ""; }
};

class XfBoxAsset : public KxAsset {
public:
    explicit XfBoxAsset(KxMetaMgr* mgr) : KxAsset(mgr) {}
    // The definition is shared by all assets of this class and must be loaded before one is made.
    ZvProtoDef* getProtoDef() const override { return classDef; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), "KxXfBoxAsset", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    static KxElement* create(KxMetaMgr* mgr) { return new XfBoxAsset(mgr); }
    // Lights and targets refuse to be scaled.
    int okToChange(Attributes attribute) const override {
        return attribute == ATTR_SIZE && refusesScale ? 0 : 1;
    }

    bool refusesScale = false;
    static inline ZvProtoDef* classDef = nullptr;
};

class XfSceneDoc : public KxDocServices {
public:
    void SetModifiedFlag(bool) override {}
    // The scene root is only pointed to; the fixture holds the reference that keeps it alive.
    ZvCullingGroup* getRootGroup() override { return root; }
    ZvCullingGroup* root = nullptr;
};

class XfAssetMgr : public KxMgr, public KxAssetMgrServices {
public:
    explicit XfAssetMgr(KxMetaMgr* mgr) : KxMgr(mgr) {}
    // The object under test finds this manager by its name token, not by its C++ type.
    const char* getName() const override { return KxMetaMgr::mygAssetMgrToken; }
    KxAsset* findAsset(uint32_t) override { return nullptr; }
    void invokeTransformChangedCallbacks(KxAsset* asset) override {
        // Counting the calls, besides noting the asset, shows whether a whole gesture reports once
        // or once per step.
        ++changed;
        lastChanged = asset;
    }
    int changed = 0;
    KxAsset* lastChanged = nullptr;
};

// The pin is both a scene node and a service, because the object inserts it as a child and also
// sets its size.
class XfPushPin : public ZvGroup, public KxPushPinServices {
public:
    SbVec2f getCenter() const override { return SbVec2f(0.5f, 0.5f); }
    void setCenter(const SbVec2f&) override {}
    void setScale(const SbVec3f& s) override { scale = s; }
    // Starts at zero, a value the tests do not expect, so a pin whose scale was never set is
    // noticed.
    SbVec3f scale{0.0f, 0.0f, 0.0f};
};

class XfMotionMgr : public KxMgr, public KxMotionMgrServices {
public:
    explicit XfMotionMgr(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return KxMetaMgr::mygMotionMgrToken; }
    SoDragger* getTriSkewerDragger() override { return nullptr; }
    // The object compares its first child with this node to decide whether it holds the pin.
    ZvNode* getPushPinDragger() override { return pin; }
    void updateDraggerSizes() override { ++sizeUpdates; }
    void resetTriSkewerAsset() override {}
    ZvNode* pin = nullptr;
    int sizeUpdates = 0;
};

void expectVec(const SbVec3f& got, const SbVec3f& want, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " [" << i << "]";
}

// One box asset of unit size in a document scene, its transform carrying
// the object under test, and recording asset and motion managers.
class KxJwTransformObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The database comes first, since node and gesture classes need its type system before
        // they can register.
        ZvDB::init();
        KxJwAssetObject::initClass();
        KxJwTransformObject::initClass();
        JwMotionManager_initGestures();
        // The process id keeps test programs that run at the same time from writing the same file.
        const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "xfbox.wrl";
        // The stream is a temporary, so the file is closed at the end of this statement and
        // complete before it is loaded below.
        std::ofstream(path) << "#VRML V2.0 utf8\n"
                               "PROTO XfBox [ exposedField SFVec3f scale 1 1 1 ]\n"
                               "{ Shape { geometry Box { size 1 1 1 } } }\n";
        XfBoxAsset::classDef = KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("XfBox"));
        XfBoxAsset::type();
    }
    static void JwMotionManager_initGestures();
    static void TearDownTestSuite() {
        // The suite holds one reference to the definition. It is given up only here, after the
        // last test's asset is gone.
        if (XfBoxAsset::classDef != nullptr) XfBoxAsset::classDef->unref();
        XfBoxAsset::classDef = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(XfBoxAsset::classDef, nullptr);
        registry = std::make_unique<plat::Registry>(scratch.file("registry"));
        plat::Registry::setInstance(registry.get());
        // The 1 overwrites a value inherited from the environment, so the test does not depend on
        // the machine's settings.
        setenv("TARNEL_DATA_DIR", NIMBRA_DATA_DIR, 1);
        app = std::make_unique<XfTestApp>("/nowhere/dev/build/bin/program");

        asset = new XfBoxAsset(&meta);
        asset->genVrml();
        root = new ZvGroup;
        // Keeps the root alive for the whole test; the document has just a plain pointer to it.
        root->ref();
        root->addChild(asset->getTransform());
        doc.root = root;
        object = new KxJwTransformObject;
        object->ref();
        // The object works directly on the asset's outer transform, so a test can read results
        // from the asset without asking the object.
        object->setNode(xf());
        object->setMetaMgr(&meta);
    }
    void TearDown() override {
        // The object goes first because it works on the asset's transform. The asset follows while
        // the root still holds its nodes, and the root's own reference is dropped after that.
        object->unref();
        asset->destroy();
        delete asset;
        root->unref();
        app.reset();
        KxAsset::releaseSensorDefinitions();
        // The registry dies with the fixture, so the global pointer is cleared before it could
        // dangle.
        plat::Registry::setInstance(nullptr);
        unsetenv("TARNEL_DATA_DIR");
    }
    ZvTransform* xf() const { return asset->getTransform(); }
    ZvTransform* inner() const { return asset->getScaleTransform(); }
    // Sends one full gesture with identity matrices, so local, working and world space coincide.
    // The amount is set beforehand and stays the same through all three steps.
    void run(JwMotionGesture& gesture) {
        const SbMatrix id = SbMatrix::identity();
        object->respondToMotionStart(&gesture, id, id);
        object->respondToMotionMiddle(&gesture, id, id);
        object->respondToMotionEnd(&gesture, id, id);
    }

    // Members are built in this order and destroyed in reverse. The managers take the meta
    // manager's address and that takes the document's, so each must come after the one it points
    // to.
    testsupport::ScratchDir scratch{"kxjwxf"};
    std::unique_ptr<plat::Registry> registry;
    std::unique_ptr<XfTestApp> app;
    XfSceneDoc doc;
    KxMetaMgr meta{&doc};
    XfAssetMgr assetMgr{&meta};
    XfMotionMgr motionMgr{&meta};
    XfBoxAsset* asset = nullptr;
    ZvGroup* root = nullptr;
    KxJwTransformObject* object = nullptr;
};
}  // namespace

#include <scenecore/JwMotionManager.h>
void KxJwTransformObjectTest::JwMotionManager_initGestures() {
    // The general gesture classes are registered before the framework's own, so that base types
    // exist when derived ones ask for them.
    JwMotionManager::initGestureClasses();
    KxTranslateLineOfSightGesture::initClass();
    KxSetUVCenterGesture::initClass();
    KxTranslatePixelsInPlaneGesture::initClass();
}

TEST_F(KxJwTransformObjectTest, EndedUniformScaleMovesIntoTheAssetWhichStaysInPlace) {
    // The fixed point is off the box centre on purpose: scaling by 2 about x = 1 maps x to 2x - 1,
    // so the result needs a translation as well as a size.
    xf()->center.setValue(SbVec3f(1, 0, 0));
    const SbBox3f before = asset->getBoundingBox(1);
    JwScaleUniformGesture scale(SbMatrix::identity(), SbVec3f(1, 0, 0));
    scale.setMotionAmount(2.0f);
    run(scale);

    expectVec(xf()->scale.getValue(), SbVec3f(1, 1, 1), "outer scale");
    EXPECT_TRUE(xf()->scale.isDefault());
    expectVec(xf()->translation.getValue(), SbVec3f(-1, 0, 0), "translation");
    // The centre is doubled along with the size. With the translation of -1 the pivot is still at
    // x = 1 in the scene, where it was before the gesture.
    expectVec(xf()->center.getValue(), SbVec3f(2, 0, 0), "centre");
    expectVec(inner()->scale.getValue(), SbVec3f(2, 2, 2), "scale transform");
    // Scaled about (1,0,0): the unit box now spans x from -2 to 0.
    const SbBox3f after = asset->getBoundingBox(1);
    expectVec(after.getMin(), SbVec3f(-2, -1, -1), "box min");
    expectVec(after.getMax(), SbVec3f(0, 1, 1), "box max");
    EXPECT_NE(before.getMin()[0], after.getMin()[0]);
    // Start, middle and end together give a single notification.
    EXPECT_EQ(assetMgr.changed, 1);
    EXPECT_EQ(assetMgr.lastChanged, asset);
}

TEST_F(KxJwTransformObjectTest, AssetThatRefusesScalingIgnoresScaleGestures) {
    asset->refusesScale = true;
    JwScaleUniformGesture scale(SbMatrix::identity(), SbVec3f(0, 0, 0));
    scale.setMotionAmount(3.0f);
    run(scale);
    expectVec(xf()->scale.getValue(), SbVec3f(1, 1, 1), "outer scale");
    expectVec(inner()->scale.getValue(), SbVec3f(1, 1, 1), "scale transform");
    // The refusal blocks the scale but not the report: listeners are called once even though
    // nothing changed.
    EXPECT_EQ(assetMgr.changed, 1);
}

TEST(KxJwTransformObjectFactorTest, CompensationNeverReachesZeroOrNaN) {
    struct Case {
        const char* name;
        float amount, distance, factor;
    };
    const Case cases[] = {
        {"half way to the eye", -5.0f, 10.0f, 0.5f}, {"twice as far", 10.0f, 10.0f, 2.0f},
        {"at the eye", -10.0f, 10.0f, 0.01f},        {"past the eye", -15.0f, 10.0f, 0.01f},
        {"start at the eye", 3.0f, 0.0f, 1.0f},      {"start just off the eye", 3.0f, 1e-7f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(KxJwTransformObject::compensationFactor(c.amount, c.distance), c.factor)
            << c.name;
}

TEST_F(KxJwTransformObjectTest, CompensatedLineOfSightMoveScalesThenMovesTheScaleIntoTheAsset) {
    struct Case {
        const char* name;
        float amount, outerScale;
    };
    // The box centre is at the origin, ten units from the eye.
    const Case cases[] = {
        {"half way", -5.0f, 0.5f}, {"twice as far", 10.0f, 2.0f}, {"past the eye", -15.0f, 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one asset, so the results of the previous gesture are undone first. The
        // centre is also marked as default again, because the last part of the test checks that
        // flag.
        xf()->translation.setValue(SbVec3f(0, 0, 0));
        xf()->center.setDefault(TRUE);
        inner()->scale.setValue(SbVec3f(1, 1, 1));
        KxTranslateLineOfSightGesture sight(SbMatrix::identity(), SbVec3f(0, 0, 10));
        sight.setScaleCompensation(true);
        sight.setMotionAmount(c.amount);
        const SbMatrix id = SbMatrix::identity();
        object->respondToMotionStart(&sight, id, id);
        object->respondToMotionMiddle(&sight, id, id);
        const float k = c.outerScale;
        expectVec(xf()->scale.getValue(), SbVec3f(k, k, k), "outer scale");
        // A positive amount leads away from the eye at z = 10, hence the minus sign: -5 moves the
        // box to z = 5, half as far away, and half the size makes it look the same.
        expectVec(xf()->translation.getValue(), SbVec3f(0, 0, -c.amount), "translation");
        // Until this call the scale sits in the outer transform alone; ending the gesture
        // transfers it and resets the outer field.
        object->respondToMotionEnd(&sight, id, id);
        expectVec(xf()->scale.getValue(), SbVec3f(1, 1, 1), "outer scale after");
        EXPECT_TRUE(xf()->scale.isDefault());
        expectVec(inner()->scale.getValue(), SbVec3f(k, k, k), "scale transform");
        // The scale is about the origin, where the centre already lies, so nothing has to be
        // written to the field.
        EXPECT_TRUE(xf()->center.isDefault());
        expectVec(xf()->translation.getValue(), SbVec3f(0, 0, -c.amount), "end translation");
    }
}

TEST_F(KxJwTransformObjectTest, PushPinIsTheFirstChildWithTheInverseScale) {
    auto* first = new XfPushPin;
    auto* second = new XfPushPin;
    // The test's own references keep both pins alive when they are taken out of the transform, so
    // they can still be examined.
    first->ref();
    second->ref();
    const int children = xf()->getNumChildren();

    // Another first child is no pin.
    motionMgr.pin = first;
    // The manager has a pin, but it is not yet a child of this transform, and that is what counts.
    EXPECT_EQ(object->getPushPin(), nullptr);

    xf()->scale.setValue(SbVec3f(2, 4, 1));
    object->setPushPin(first);
    EXPECT_EQ(object->getPushPin(), static_cast<ZvNode*>(first));
    // The pin sits below the scaled transform, so it gets the reciprocals 1/2, 1/4 and 1 to cancel
    // the scale and keep its own size.
    expectVec(first->scale, SbVec3f(0.5f, 0.25f, 1), "pin scale");

    // A zero scale component has no inverse: the pin keeps size 1 there.
    // The second pin replaces the first, which is still the manager's.
    xf()->scale.setValue(SbVec3f(0, 2, 1));
    object->setPushPin(second);
    motionMgr.pin = second;
    EXPECT_EQ(object->getPushPin(), static_cast<ZvNode*>(second));
    expectVec(second->scale, SbVec3f(1, 0.5f, 1), "pin scale with a zero");
    EXPECT_EQ(xf()->findChild(first), -1);

    object->setPushPin(nullptr);
    EXPECT_EQ(object->getPushPin(), nullptr);
    // Removing the pin restores the child count, so the asset's own children were neither lost nor
    // doubled.
    EXPECT_EQ(xf()->getNumChildren(), children);
    first->unref();
    second->unref();
}

TEST_F(KxJwTransformObjectTest, RotationAndTextureCentreLeaveScaleExactlyAlone) {
    const SbVec3f scale(2, 3, 4);
    // A tilted, uneven scale shows up rounding: splitting a combined matrix back into fields would
    // seldom return these exact values. That is why the checks below use equality and not a
    // tolerance.
    const SbRotation orientation(SbVec3f(0, 1, 0), 0.3f);
    xf()->scale.setValue(scale);
    xf()->scaleOrientation.setValue(orientation);

    KxSetUVCenterGesture uv(SbMatrix::identity());
    run(uv);
    EXPECT_TRUE(xf()->rotation.getValue() == SbRotation::identity());
    // A texture centre gesture does not move the asset, yet its end is still reported.
    EXPECT_EQ(assetMgr.changed, 1);

    JwRotate1DGesture turn(SbMatrix::identity(), SbLine(SbVec3f(0, 0, 0), SbVec3f(0, 0, 1)));
    turn.setMotionAmount(0.5f);
    run(turn);
    EXPECT_FALSE(xf()->rotation.getValue() == SbRotation::identity());
    EXPECT_TRUE(xf()->scale.getValue() == scale);
    EXPECT_TRUE(xf()->scaleOrientation.getValue() == orientation);
    EXPECT_EQ(assetMgr.changed, 2);
}

TEST_F(KxJwTransformObjectTest, PixelsInPlaneMoveProjectsThroughTheBoxOrItsCentre) {
    struct Case {
        const char* name;
        SbVec3f planeOrigin;
        SbVec2f amount;
        SbVec3f translation;
    };
    // Eye ten units in front of the box centre (0,1,0), a 90 degree view:
    // a quarter of the screen is a quarter of 2 x the plane's distance.
    const Case cases[] = {
        {"origin in the box: the plane through it", SbVec3f(0, 1, 0.4f), SbVec2f(0.25f, 0),
         SbVec3f(4.8f, 1, 0)},
        {"origin outside: the plane through the centre", SbVec3f(3, 3, 5), SbVec2f(0.25f, 0),
         SbVec3f(5, 1, 0)},
        {"no motion", SbVec3f(0, 1, 0), SbVec2f(0, 0), SbVec3f(0, 1, 0)},
    };
    SbViewVolume view;
    // The arc cosine of 0 is half of pi, the 90 degree angle in radians.
    const auto rightAngle = static_cast<float>(std::acos(0.0));
    view.perspective(rightAngle, 1.0f, 1.0f, 100.0f);
    // In a 90 degree view the visible width is twice the distance. From z = 10 the plane at z =
    // 0.4 is 9.6 away and 19.2 wide, so a quarter is 4.8; the plane through the centre is 10 away
    // and gives 5.
    view.translateCamera(SbVec3f(0, 1, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box spans z from -0.5 to 0.5 here, so the origin at 0.4 lies inside it and the one
        // at 5 does not.
        xf()->translation.setValue(SbVec3f(0, 1, 0));
        KxTranslatePixelsInPlaneGesture pixels(c.planeOrigin, SbVec3f(0, 0, 1), view);
        const SbMatrix id = SbMatrix::identity();
        object->respondToMotionStart(&pixels, id, id);
        // Half the amount goes first to expose adding up: summed steps would move the first case
        // by 0.375 x 19.2 = 7.2 and not by 4.8.
        pixels.setMotionAmount(c.amount * 0.5f);
        object->respondToMotionMiddle(&pixels, id, id);
        // Each step works from the start: a lost middle step does no harm.
        pixels.setMotionAmount(c.amount);
        object->respondToMotionMiddle(&pixels, id, id);
        object->respondToMotionEnd(&pixels, id, id);
        expectVec(xf()->translation.getValue(), c.translation, "translation");
        expectVec(xf()->scale.getValue(), SbVec3f(1, 1, 1), "scale");
    }
}
