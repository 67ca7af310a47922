/*
 * Checks how an Appearance and its Material and texture reach the render material, and when a
 * texture counts as live. The tests load a scene from text, draw a shape and read the values back
 * from the RecordingMaterial behind its appearance state. Changes are sent inside a cascade.
 * Liveness settles only afterwards, so those tests call drain before they look at the final
 * counts.
 */
#include "RecordingRender.h"

#include <playercore/YpAppearance.h>
#include <playercore/YpMaterial.h>
#include <playercore/YpPixelTexture.h>
#include <playercore/YpShape.h>

#include <gtest/gtest.h>

namespace {
// Call this after the shape has been drawn, as the tests do. The cast holds because the recording
// factory and view both make RecordingMaterial objects.
RecordingMaterial* materialOf(YpShape* shape) {
    return static_cast<RecordingMaterial*>(shape->getAppearanceState()->getMaterialObject());
}

}  // namespace

// Two values lie outside the range: 1.2 becomes 1 and -0.5 becomes 0, yet one load gives a single
// message for both.
TEST(YpAppearanceTest, MaterialValuesAreClampedIntoUnitRangeAndReportedOncePerLoad) {
    LogCapture capture;
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Shape { appearance Appearance { material DEF M Material { "
                   "diffuseColor 1.2 0 0 ambientIntensity -0.5 shininess 0.3 "
                   "transparency 0.25 } } geometry Box {} }"));
    auto* shape = static_cast<YpShape*>(scene.node("S"));
    scene.draw(shape);
    // The second draw finds nothing changed, so it must not load the material or log again; the
    // count of 1 below depends on this.
    scene.draw(shape);
    RecordingMaterial* m = materialOf(shape);
    EXPECT_EQ(m->diffuse, (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(m->ambient, 0);
    EXPECT_FLOAT_EQ(m->shininess, 0.3f);
    EXPECT_FLOAT_EQ(m->transparency, 0.25f);
    // The recorder starts at -1, so zeros prove that the default specular colour was really sent.
    EXPECT_EQ(m->specular, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(m->token, static_cast<YpMaterial*>(scene.node("M"))->getSerial());
    EXPECT_EQ(capture.count(), 1u);
    EXPECT_TRUE(logged(capture,
                       "A Material value was encountered with bad values.  All values "
                       "must be [0,1]."));
    // A new value loads the material again.
    scene.cascade([&] { sendFloat(scene.node("M"), "transparency", 0); });
    scene.draw(shape);
    EXPECT_EQ(m->transparency, 0);
    // The diffuse 1.2 is still in the node, so the reload meets it again and logs a second
    // message.
    EXPECT_EQ(capture.count(), 2u);
}

// Shape A has an Appearance without a Material and B has no Appearance at all; both must end up
// the same.
TEST(YpAppearanceTest, WithoutMaterialTheMaterialIsResetWithTokenZero) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF A Shape { appearance Appearance {} geometry Box {} } "
                   "DEF B Shape { geometry Box {} } "
                   "DEF C Shape { appearance Appearance { material Material {} } "
                   "geometry Box {} } DEF D Shape { appearance Appearance { material "
                   "Material {} } geometry Box {} }"));
    for (const char* name : {"A", "B", "C", "D"}) scene.draw(scene.node(name));
    for (const char* name : {"A", "B"}) {
        RecordingMaterial* m = materialOf(static_cast<YpShape*>(scene.node(name)));
        // Only a minimum is asked for, since the number of resets is not part of the rule; the
        // recorder's token starts at -1, so 0 was set.
        EXPECT_GE(m->resets, 1) << name;
        EXPECT_EQ(m->token, 0) << name;
    }
    // Each Material has its own serial number: never 0, never shared.
    const int32_t c = materialOf(static_cast<YpShape*>(scene.node("C")))->token;
    const int32_t d = materialOf(static_cast<YpShape*>(scene.node("D")))->token;
    EXPECT_GT(c, 0);
    EXPECT_GT(d, c);
}

TEST(YpAppearanceTest, AReplacedTextureChangesLivenessAfterTheCascade) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("Shape { appearance DEF A Appearance { texture DEF T1 PixelTexture "
                   "{} } geometry Box {} }"));
    auto* t1 = static_cast<YpPixelTexture*>(scene.node("T1"));
    YpPixelTexture *t2 = nullptr, *t3 = nullptr;
    EXPECT_EQ(t1->getLiveCount(), 1);
    scene.cascade([&] {
        // The test takes its own references, so t2 outlives being replaced by t3 and its count can
        // still be read.
        for (YpPixelTexture** t : {&t2, &t3}) {
            *t = static_cast<YpPixelTexture*>(scene.createBuiltinNode("PixelTexture"));
            (*t)->ref();
        }
        sendNode(scene.node("A"), "texture", t2);
        sendNode(scene.node("A"), "texture", t3);
        // Inside the cascade the old texture is still the live one, although the field has already
        // been set twice.
        EXPECT_EQ(t1->getLiveCount(), 1);
        EXPECT_EQ(t3->getLiveCount(), 0);
    });
    scene.drain();
    EXPECT_EQ(t1->getLiveCount(), 0);
    // t2 was set and replaced within one cascade, so it must not be left with a live count.
    EXPECT_EQ(t2->getLiveCount(), 0);
    EXPECT_EQ(t3->getLiveCount(), 1);
    scene.cascade([&] {
        t2->unref();
        t3->unref();
    });
}

TEST(YpAppearanceTest, ATextureIsAttachedOnceItsObjectExists) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF S Shape { appearance Appearance { texture DEF T PixelTexture { "
                   "repeatT FALSE } } geometry Box {} }"));
    auto* shape = static_cast<YpShape*>(scene.node("S"));
    scene.draw(shape);
    // The PixelTexture has no image yet, so the shape is drawn untextured and the material holds
    // no texture.
    EXPECT_FALSE(shape->getAppearanceState()->isTextured());
    EXPECT_EQ(materialOf(shape)->texture, nullptr);
    scene.cascade([&] {
        auto* image = static_cast<YpSFImage*>(fieldOf(scene.node("T"), "image"));
        // A 1 by 1 image with 3 components is written straight into the field, so the event for
        // that field is sent by hand to make the node take it up.
        image->value.setSize(1, 1, 3);
        image->value.setPixel(0, 0xFF00FF);
        YpNodeFields::sendEventIn(scene.node("T")->getFieldBlock(),
                                  fieldIndex(scene.node("T"), "image"));
    });
    scene.draw(shape);
    YpAppearanceState* state = shape->getAppearanceState();
    EXPECT_TRUE(state->isTextured());
    // Compared for equality, so no other state bit may be set along with kTextured.
    EXPECT_EQ(state->getStateMask(), YpAppearanceState::kTextured);
    auto* texture = static_cast<RecordingTexture*>(materialOf(shape)->texture);
    ASSERT_NE(texture, nullptr);
    // repeatS keeps its default of TRUE while repeatT is FALSE from the scene text, which shows
    // that the two are not swapped.
    EXPECT_TRUE(texture->repeatS);
    EXPECT_FALSE(texture->repeatT);
    EXPECT_EQ(state->getTextureComponents(), 3);
}

TEST(YpAppearanceTest, ATextureSharedByTwoLiveAppearancesStopsBeingLiveWithTheSecond) {
    RenderScene scene;
    ASSERT_TRUE(
        scene.load("DEF G1 Group { children Shape { appearance Appearance { texture "
                   "DEF T PixelTexture {} } } } DEF G2 Group { children Shape { "
                   "appearance Appearance { texture USE T } } }"));
    auto* texture = static_cast<YpPixelTexture*>(scene.node("T"));
    int notices = 0;
    struct Counter : YpNodeAuditor {
        int* n;
        // The comparison adds 1 for a mask of exactly 0x800 and 0 for other masks, so unrelated
        // notices do not count.
        void childChanged(uint32_t mask, YpNode*) override { *n += mask == 0x800; }
    } counter;
    counter.n = &notices;
    texture->addHolder(&counter);
    // DEF and USE name one node, but it is live once through each of the two appearances.
    EXPECT_EQ(texture->getLiveCount(), 2);
    scene.cascade([&] { sendNodes(scene.root, "removeChildren", {scene.node("G1")}); });
    scene.drain();
    // Removing G1 lowers the count from 2 to 1; the texture is still live through G2, so no notice
    // is due.
    EXPECT_EQ(notices, 0);
    scene.cascade([&] { sendNodes(scene.root, "removeChildren", {scene.node("G2")}); });
    scene.drain();
    EXPECT_EQ(notices, 1);
    // The counter is a local that dies before the scene does, so it must be taken off the texture
    // first.
    texture->removeHolder(&counter);
}
