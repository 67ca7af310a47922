/*
 * Drives a feedback node, the effect and asset object nodes and the PROTO field copy through a
 * live scene database. The fixture registers the node types once; the tests then build their own
 * nodes and hold them by ref() or through the list that read them. Helpers turn a node tree into
 * text, log the motion calls an effect receives and fetch typed PROTO fields, so that plain values
 * can be compared.
 */
#include <framework/KxEffectServices.h>
#include <framework/KxElement.h>
#include <framework/KxFeedback.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxJwEffectObject.h>
#include <framework/KxScale3DGesture.h>
#include <gtest/gtest.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSphere.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>

#include <cstdlib>
#include <string>

namespace {
class KxEditingNodeTest : public ::testing::Test {
protected:
    // The scene database has to be up before a node class can register its type, so ZvDB::init()
    // comes first.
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

// The log keeps the order of the calls and `last` the gesture handed over, so one string
// comparison shows a missing, extra or misplaced call.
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

// Writes into memory and returns the text. The caller should hold a reference to the root, since
// applying an action to an unreferenced node can free it.
std::string written(SoNode* root) {
    SoOutput out;
    size_t size = 64;
    // The buffer starts at 64 bytes and can move when realloc enlarges it, so the first pointer is
    // not kept: getBuffer() gives the final address and the byte count, and that address is the
    // one to free.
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
    // Handing over geometry while disabled leaves the switch at -1, which shows no child.
    EXPECT_EQ(s->whichChild.getValue(), -1);
    auto* sphere = new SoSphere;
    feedback->show(sphere);
    // The sphere took the cube's place instead of becoming a second child, so index 0 is the one
    // to switch on.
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
    // Guards the two checks below: an empty text would pass them without proving anything.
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
    // Adds nothing to the log, as the expected text below shows.
    effectObject->applyTransformation(m);
    effectObject->respondToMotionStart(&gesture, m, m);
    effectObject->respondToMotionMiddle(&gesture, m, m);
    effectObject->respondToMotionEnd(&gesture, m, m);
    EXPECT_EQ(effect.log, "start middle end");
    EXPECT_EQ(effect.last, &gesture);
    effectObject->unref();
    assetObject->unref();
}

namespace {
// Opens the field copy that subclasses use on their PROTO instances.
class ProtoCopier : public KxElement {
public:
    using KxElement::copyProtoFields;
};

template <class F>
F* protoField(SoNode* node, const char* name) {
    // Unchecked cast: F has to be the declared type of the field, and the name has to exist, as
    // the callers use the result at once.
    return static_cast<F*>(KxElement::findFieldByName(QbString(name), node));
}
}  // namespace

TEST_F(KxEditingNodeTest, ProtoFieldsCopyValuesButNotDefaults) {
    const char text[] =
        "PROTO P [ field SFFloat a 1 field SFString b \"x\" field SFInt32 c 3 ] { Group {} }\n"
        "PROTO Q [ field SFString a \"q\" ] { Group {} }\n"
        "P { a 2 b \"y\" } P { c 9 } Q { a \"other\" }";
    SoInput in;
    // Leaves out the terminating zero of the array.
    in.setBuffer(text, sizeof text - 1);
    ZvFileContext context;
    SoNodeList list;
    ASSERT_EQ(ZvDB::readAll(&in, &context, list), 1);
    // The two PROTO definitions are not in the list, just the three instances.
    ASSERT_EQ(list.getLength(), 3);
    SoNode* source = list[0];
    SoNode* target = list[1];
    SoNode* other = list[2];
    ASSERT_TRUE(source->isOfType(ZvProtoUse::getClassTypeId()));
    EXPECT_EQ(KxElement::findFieldByName(QbString("none"), source), nullptr);
    // Names compare with case: P has `a` but no `A`.
    EXPECT_EQ(KxElement::findFieldByName(QbString("A"), source), nullptr);

    ProtoCopier::copyProtoFields(static_cast<ZvProtoUse*>(source),
                                 static_cast<ZvProtoUse*>(target));
    EXPECT_FLOAT_EQ(protoField<SoSFFloat>(target, "a")->getValue(), 2.0f);
    EXPECT_STREQ(protoField<SoSFString>(target, "b")->getValue().getString(), "y");
    // The source's c holds its default: only the flag travels.
    EXPECT_EQ(protoField<SoSFInt32>(target, "c")->getValue(), 9);
    // So c reads 9 and yet counts as default.
    EXPECT_TRUE(protoField<SoSFInt32>(target, "c")->isDefault());

    // A same-named field of another type is left alone.
    ProtoCopier::copyProtoFields(static_cast<ZvProtoUse*>(source), static_cast<ZvProtoUse*>(other));
    EXPECT_STREQ(protoField<SoSFString>(other, "a")->getValue().getString(), "other");
}
