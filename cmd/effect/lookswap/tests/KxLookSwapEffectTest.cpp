#include <framework/KxURLAsset.h>
#include <lookswap/KxLookSwapEffect.h>
#include <scenecore/SoMFString.h>

#include "LookFixture.h"

#include <string>

namespace {

class KxLookSwapTest : public LookFixture {
protected:
    KxLookSwapEffect* swap() { return lookAttached<KxLookSwapEffect>(look); }
    static std::string firstUrl(const KxFieldSheetElement& e) {
        auto* field = dynamic_cast<SoMFString*>(e.getPropertyTable().getField(QbString("url")));
        if (field == nullptr || field->getNum() == 0) return "<none>";
        return (*field)[0].getString();
    }
    static void urlChanged(QbCallbackObj*, void* clientData, void* callData) {
        *static_cast<std::string*>(clientData) =
            QbCharString(static_cast<KxUrlCallback*>(callData)->url).operator const char*();
    }
};

// Clock, ease and own PROTO joined by the eight routes; the wiring keeps
// the swap's own start and the clock's stop time.
TEST_F(KxLookSwapTest, ClockEaseAndOwnAreBuiltAndRouted) {
    FuncRegisterKxLookSwapDll();
    KxLookSwapEffect* e = swap();
    ASSERT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getDefaultName(), QbString("Look Swap"));
    for (const KxMotionRoute& route :
         {KxMotionRoute{2, "start_changed", 0, "start"}, KxMotionRoute{0, "stopTime", 2, "stop"},
          KxMotionRoute{0, "fixedDurationFraction", 1, "set_fraction"},
          KxMotionRoute{1, "stopped", 0, "stop"}, KxMotionRoute{1, "eased", 2, "set_fraction"}})
        EXPECT_TRUE(routed(*e, route)) << route.from << " " << route.to;
    EXPECT_FALSE(hasInput(*e->getPolicy(), "start", 0));
    EXPECT_FALSE(hasInput(*e->getPolicy(), "stop", 2));
    EXPECT_TRUE(hasInput(*e->getPolicy(), "start", 2));
    EXPECT_TRUE(hasInput(*e->getPolicy(), "stop", 0));
    EXPECT_TRUE(hasOutput(*e->getPolicy(), "startTime", 0));
    EXPECT_EQ(intField(*e, "doDiffuse"), 1);
    EXPECT_EQ(e->setAsset(look, 1), 0);
}

// An instant swap takes no time and offers no stop taps; a gradual one
// does.
TEST_F(KxLookSwapTest, InstantSwapHasNoDurationAndNoStopTaps) {
    KxLookSwapEffect* e = swap();
    e->getPropertyTable().setValue(QbString("instantOrGradual"), 0);
    EXPECT_EQ(e->isInstantaneous(), 0);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_STOP), 0);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_STOP_TIME), 0);
    e->getPropertyTable().setValue(QbString("instantOrGradual"), 1);
    EXPECT_EQ(e->isInstantaneous(), 1);
    EXPECT_FLOAT_EQ(e->getDuration(), 0);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP), -1);
    EXPECT_EQ(e->getTapIndex(KxEffect::TAP_STOP_TIME), -1);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_START), 0);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_START_TIME), 0);
}

// A file path is stored in URL form; listeners see the path as given. An
// empty path stores an empty first value.
TEST_F(KxLookSwapTest, SetUrlStoresTheUrlFormOfThePath) {
    KxLookSwapEffect* e = swap();
    std::string seen;
    e->addCallback(KxURLAsset::URL_CHANGED_CB, &urlChanged, &seen);
    KxTextureUrlTarget& target = *e;
    EXPECT_EQ(target.setUrl(QbString("/pictures/wood.png"), &meta), 1);
    EXPECT_EQ(seen, "/pictures/wood.png");
    EXPECT_EQ(firstUrl(*e), "file:///pictures/wood.png");
    EXPECT_EQ(target.setUrl(QbString(""), &meta), 1);
    EXPECT_EQ(firstUrl(*e), "");
    e->removeCallback(KxURLAsset::URL_CHANGED_CB, &urlChanged, &seen);
}

// The swap's preview ends before writing like every look effect's.
TEST_F(KxLookSwapTest, PreviewEndsBeforeWriting) {
    const KxAppearance own = lookOf(look);
    KxLookSwapEffect* e = swap();
    e->setupDraggers();
    EXPECT_EQ(colorOf(*look, "diffuseColor"),
              KxAppearance::mygDefEffectAppearance.getDiffuseColor());
    effects.invokeBeforeWriteCallbacks();
    expectSameLook(lookOf(look), own);
}

// The image follows the asset like the other values, with no target of
// its own; a gradual swap previews the asset's own image, an instant one
// the effect's.
TEST_F(KxLookSwapTest, TheImageIsPreviewedOnlyByAnInstantSwap) {
    KxTestUrlAsset* image = urlAsset();
    image->getPropertyTable().set1Value(QbString("url"), 0, SbString("file:///own.png"));
    auto* e = lookAttached<KxLookSwapEffect>(look);
    EXPECT_EQ(intField(*e, "doTexURL"), 0);
    e->setUrl(QbString("/swap.png"), &meta);
    ASSERT_EQ(e->setAsset(image, 0), 1);
    EXPECT_EQ(intField(*e, "doTexURL"), 1);
    EXPECT_EQ(firstUrl(*e), "file:///swap.png");

    e->getPropertyTable().setValue(QbString("instantOrGradual"), 0);
    e->setupDraggers();
    EXPECT_EQ(firstUrl(*image), "file:///own.png");
    e->unSetupDraggers();
    e->getPropertyTable().setValue(QbString("instantOrGradual"), 1);
    e->setupDraggers();
    EXPECT_EQ(firstUrl(*image), "file:///swap.png");
    e->unSetupDraggers();
    EXPECT_EQ(firstUrl(*image), "file:///own.png");
}

TEST_F(KxLookSwapTest, AnAssetThatCanOnlyChangeItsImageIsRefused) {
    LookLeaf* imageOnly = bareLeaf();
    imageOnly->setAttributeSettable(KxAsset::ATTR_TEXTURE, true);
    EXPECT_EQ(KxLookSwapEffect::okToApply(imageOnly), 0);
    imageOnly->setAttributeSettable(KxAsset::ATTR_TEXTURE_TRANSFORM_10, true);
    EXPECT_EQ(KxLookSwapEffect::okToApply(imageOnly), 1);
}

}  // namespace
