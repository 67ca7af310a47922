#include <framework/KxEffectServices.h>
#include <framework/KxFeedback.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxScale3DGesture.h>
#include <gtest/gtest.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>

#include <cstdlib>
#include <string>

namespace {
class KxEditingNodeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZvDB::init();
        KxFeedback::initClass();
        KxJwAssetObject::initClass();
        KxJwEffectObject::initClass();
    }
};

// Shows its geometry through the protected hand-over, as subclasses do.
class CubeFeedback : public KxFeedback {
public:
    void show(SoNode* geometry) { setOstrelGeom(geometry); }
    SoSwitch* feedbackSwitch() const { return getSwitch(); }
};

class RecordingEffect : public KxEffectServices {
public:
    void respondToMotionStart(JwMotionGesture* g) override {
        log += "start";
        last = g;
    }
    void respondToMotionMiddle(JwMotionGesture* g) override {
        log += " middle";
        last = g;
    }
    void respondToMotionEnd(JwMotionGesture* g) override {
        log += " end";
        last = g;
    }
    std::string log;
    JwMotionGesture* last = nullptr;
};

std::string written(SoNode* root) {
    SoOutput out;
    size_t size = 64;
    out.setBuffer(std::malloc(size), size, [](void* p, size_t n) { return std::realloc(p, n); });
    out.setStage(SoOutput::WRITE);
    SoWriteAction write(&out);
    write.apply(root);
    void* result = nullptr;
    out.getBuffer(result, size);
    std::string text(static_cast<const char*>(result), size);
    std::free(result);
    return text;
}
}  // namespace

TEST_F(KxEditingNodeTest, FeedbackShowsOnlyTheLastGeometryWhenEnabled) {
    auto* feedback = new CubeFeedback;
    feedback->ref();
    SoSwitch* s = feedback->feedbackSwitch();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->whichChild.getValue(), -1);
    feedback->show(new SoCube);
    EXPECT_EQ(s->whichChild.getValue(), -1);
    auto* sphere = new SoSphere;
    feedback->show(sphere);
    ASSERT_EQ(s->getNumChildren(), 1);
    EXPECT_EQ(s->getChild(0), sphere);
    feedback->enable(true);
    EXPECT_EQ(s->whichChild.getValue(), 0);
    feedback->enable(false);
    EXPECT_EQ(s->whichChild.getValue(), -1);
    feedback->unref();
}

TEST_F(KxEditingNodeTest, FeedbackIsNeverWritten) {
    auto* group = new ZvGroup;
    group->ref();
    auto* feedback = new CubeFeedback;
    feedback->show(new SoCube);
    feedback->enable(true);
    group->children.set1Value(0, feedback);
    const std::string text = written(group);
    EXPECT_NE(text.find("Group"), std::string::npos) << text;
    EXPECT_EQ(text.find("KxFeedback"), std::string::npos) << text;
    EXPECT_EQ(text.find("Cube"), std::string::npos) << text;
    EXPECT_EQ(SoType::fromName("KxFeedback"), KxFeedback::getClassTypeId());
    group->unref();
}

TEST_F(KxEditingNodeTest, ObjectsMadeByTheirTypesStartEmpty) {
    SoType effectType = SoType::fromName("KxJwEffectObject");
    SoType assetType = SoType::fromName("KxJwAssetObject");
    auto* effectObject = static_cast<KxJwEffectObject*>(effectType.createInstance());
    auto* assetObject = static_cast<KxJwAssetObject*>(assetType.createInstance());
    effectObject->ref();
    assetObject->ref();
    EXPECT_EQ(assetObject->getAsset(), nullptr);
    EXPECT_TRUE(effectObject->isOfType(JwTangibleObject::getClassTypeId()));
    EXPECT_FALSE(assetObject->isOfType(JwTangibleObject::getClassTypeId()));
    EXPECT_TRUE(assetObject->isOfType(JwObject::getClassTypeId()));

    KxScale3DGesture gesture(SbMatrix::identity());
    const SbMatrix m = SbMatrix::identity();
    effectObject->respondToMotionStart(&gesture, m, m);  // no effect: ignored
    RecordingEffect effect;
    effectObject->setEffect(&effect);
    effectObject->applyTransformation(m);
    effectObject->respondToMotionStart(&gesture, m, m);
    effectObject->respondToMotionMiddle(&gesture, m, m);
    effectObject->respondToMotionEnd(&gesture, m, m);
    EXPECT_EQ(effect.log, "start middle end");
    EXPECT_EQ(effect.last, &gesture);
    effectObject->unref();
    assetObject->unref();
}
