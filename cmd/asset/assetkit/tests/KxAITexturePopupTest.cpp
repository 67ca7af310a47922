#include <assetkit/KxAITexturePopup.h>
#include <managers/KxCDialog.h>

#include <memory>
#include <vector>

#include "AppearanceUiFixture.h"

namespace {

namespace plui = plat::ui;
using A = KxAppearance;
using TI = KxAITextureInspector;

void recordChange(void* data, const KxAppearance& change) {
    static_cast<std::vector<KxAppearance>*>(data)->push_back(change);
}

class KxAITextureInspectorTest : public AppearanceUiFixture {
protected:
    void SetUp() override {
        AppearanceUiFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(owner.Create(162u, nullptr));
        inspector = std::make_unique<TI>();
        ASSERT_TRUE(inspector->Create(&owner, &owner.control<plui::PushButton>(305), nullptr));
        inspector->setChangedCallback(&recordChange, &sent);
    }
    void TearDown() override {
        inspector.reset();
        owner.destroy();
        AppearanceUiFixture::TearDown();
    }

    // Shows `a` in the open inspector.
    void show(const A& a) {
        inspector->setValue(a);
        ASSERT_TRUE(inspector->ShowInspector());
    }
    static A transform(SbVec2f scale, float rotation, SbVec2f offset) {
        A a;
        a.setTexScale(scale);
        a.setTexRotation(rotation);
        a.setTexTranslation(offset);
        return a;
    }
    void link() {
        harness.click(*inspector, TI::kLinkCheck);
        ASSERT_TRUE(inspector->isLinked());
    }
    // The one change sent since the last call: only `field` is set.
    A lastChange(uint32_t field) {
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty()) return A();
        A change = sent.back();
        sent.clear();
        EXPECT_EQ(change.getValidFlags(), field);
        return change;
    }

    KxCDialog owner{QbString("assetkit"), nullptr};
    std::unique_ptr<TI> inspector;
    std::vector<A> sent;
};

TEST_F(KxAITextureInspectorTest, ShowsTheTransformAndKeepsOnlyItsFields) {
    A a = transform(SbVec2f(2.5f, 4), 1.5707964f, SbVec2f(0.25f, 0.5f));
    a.setDiffuseColor(SbColor(1, 0, 0));
    show(a);
    EXPECT_EQ(inspector->getValue().getValidFlags(),
              A::TexScaleSet | A::TexRotationSet | A::TexTranslationSet);
    EXPECT_EQ(text(*inspector, TI::kHRepeatEdit), "2.5");
    EXPECT_EQ(slider(*inspector, TI::kHRepeatSlider), 25);
    EXPECT_EQ(slider(*inspector, TI::kVRepeatSlider), 40);
    EXPECT_EQ(text(*inspector, TI::kRotateEdit), "90");
    EXPECT_EQ(slider(*inspector, TI::kRotateSlider), 90);
    EXPECT_EQ(text(*inspector, TI::kHOffsetEdit), "25");
    EXPECT_EQ(slider(*inspector, TI::kVOffsetSlider), 50);
    EXPECT_TRUE(inspector->enabled());

    // A field the elements do not offer is shown but cannot be edited;
    // nothing to edit at all disables the window.
    A noRotation = a;
    noRotation.restrictChangeable(A::TexRotationSet);
    show(noRotation);
    EXPECT_FALSE(inspector->control<plui::Slider>(TI::kRotateSlider).enabled());
    EXPECT_TRUE(inspector->control<plui::Window>(TI::kRotateLabel1).enabled());
    EXPECT_TRUE(inspector->control<plui::Slider>(TI::kHRepeatSlider).enabled());
    A diffuseOnly;
    diffuseOnly.setDiffuseColor(SbColor(1, 1, 1));
    show(diffuseOnly);
    EXPECT_FALSE(inspector->enabled());
    EXPECT_FALSE(inspector->control<plui::Window>(TI::kOffsetLabel1).enabled());
}

TEST_F(KxAITextureInspectorTest, LinkedRepeatsKeepTheirRatioWithinTheLimits) {
    show(transform(SbVec2f(4, 2), 0, SbVec2f(0, 0)));
    link();
    EXPECT_FLOAT_EQ(inspector->getRepeatRatio(), 2.0f);

    struct Case {
        plui::ControlId edit;
        const char* typed;
        float h, v;
    };
    // v 8 asks for h 16, which stops at 10; v follows to keep the ratio.
    for (const Case& c : {Case{TI::kHRepeatEdit, "10", 10, 5}, Case{TI::kVRepeatEdit, "2", 4, 2},
                          Case{TI::kVRepeatEdit, "8", 10, 5}}) {
        SCOPED_TRACE(c.typed);
        enter(*inspector, c.edit, c.typed);
        const A change = lastChange(A::TexScaleSet);
        EXPECT_FLOAT_EQ(change.getTexScale()[0], c.h);
        EXPECT_FLOAT_EQ(change.getTexScale()[1], c.v);
        EXPECT_FLOAT_EQ(inspector->getValue().getTexScale()[1], c.v);
        EXPECT_EQ(slider(*inspector, TI::kHRepeatSlider), static_cast<int>(c.h * 10));
    }
    // Asking again for what the limit allows changes nothing and sends nothing.
    enter(*inspector, TI::kVRepeatEdit, "9");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(text(*inspector, TI::kVRepeatEdit), "5");

    // A ratio from a loaded world that the limits cannot keep: the edited
    // axis stops at the limit instead of leaving the range.
    show(transform(SbVec2f(8, 0.05f), 0, SbVec2f(0, 0)));
    EXPECT_FLOAT_EQ(inspector->getRepeatRatio(), 160.0f);
    enter(*inspector, TI::kHRepeatEdit, "5");
    const SbVec2f kept = lastChange(A::TexScaleSet).getTexScale();
    EXPECT_FLOAT_EQ(kept[0], 10.0f);
    EXPECT_FLOAT_EQ(kept[1], 0.1f);

    // Unlinked, one axis moves alone; a spin step moves a tenth.
    harness.click(*inspector, TI::kLinkCheck);
    harness.spin(*inspector, TI::kHRepeatSpin, -1);
    EXPECT_FLOAT_EQ(lastChange(A::TexScaleSet).getTexScale()[0], 9.9f);
    EXPECT_FLOAT_EQ(inspector->getValue().getTexScale()[1], 0.1f);
    harness.slide(*inspector, TI::kVRepeatSlider, 30);
    EXPECT_FLOAT_EQ(lastChange(A::TexScaleSet).getTexScale()[1], 3.0f);
    EXPECT_FLOAT_EQ(inspector->getValue().getTexScale()[0], 9.9f);
}

TEST_F(KxAITextureInspectorTest, MixedRepeatsShowTheDefaultAndStartFromOne) {
    const A a = mixed(transform(SbVec2f(3, 7), 0, SbVec2f(0, 0)), A::TexScaleSet);
    show(a);
    EXPECT_EQ(slider(*inspector, TI::kHRepeatSlider), 10);
    EXPECT_EQ(slider(*inspector, TI::kVRepeatSlider), 10);
    EXPECT_EQ(text(*inspector, TI::kHRepeatEdit), "");
    EXPECT_EQ(text(*inspector, TI::kVRepeatEdit), "");

    enter(*inspector, TI::kHRepeatEdit, "3");
    SbVec2f s = lastChange(A::TexScaleSet).getTexScale();
    EXPECT_FLOAT_EQ(s[0], 3.0f);
    EXPECT_FLOAT_EQ(s[1], 1.0f);

    // Linking while mixed uses the ratio 1.
    show(a);
    link();
    EXPECT_FLOAT_EQ(inspector->getRepeatRatio(), 1.0f);
    enter(*inspector, TI::kVRepeatEdit, "6");
    s = lastChange(A::TexScaleSet).getTexScale();
    EXPECT_FLOAT_EQ(s[0], 6.0f);
    EXPECT_FLOAT_EQ(s[1], 6.0f);
}

TEST_F(KxAITextureInspectorTest, ARepeatOfZeroKeepsTheRatioAndIsRefused) {
    show(transform(SbVec2f(4, 2), 0, SbVec2f(0, 0)));
    link();
    // A loaded world may carry a zero repeat: no ratio comes of it.
    show(transform(SbVec2f(3, 0), 0, SbVec2f(0, 0)));
    EXPECT_FLOAT_EQ(inspector->getRepeatRatio(), 2.0f);
    show(transform(SbVec2f(0, 3), 0, SbVec2f(0, 0)));
    EXPECT_FLOAT_EQ(inspector->getRepeatRatio(), 2.0f);

    // Typing 0 is out of the edit's range: a message and no change.
    show(transform(SbVec2f(4, 2), 0, SbVec2f(0, 0)));
    harness.prompts().expect(plui::ResourceRef("ui", 61715));
    enter(*inspector, TI::kHRepeatEdit, "0");
    harness.prompts().verify();
    EXPECT_TRUE(sent.empty());
    EXPECT_FLOAT_EQ(inspector->getValue().getTexScale()[0], 4.0f);
    EXPECT_FLOAT_EQ(inspector->getRepeatRatio(), 2.0f);
}

TEST_F(KxAITextureInspectorTest, RotationAndOffsetsStayInTheirRanges) {
    show(transform(SbVec2f(1, 1), 0, SbVec2f(-0.5f, 0.2f)));
    enter(*inspector, TI::kRotateEdit, "90");
    EXPECT_FLOAT_EQ(lastChange(A::TexRotationSet).getTexRotation(), 1.5707964f);
    EXPECT_EQ(text(*inspector, TI::kRotateEdit), "90");
    EXPECT_EQ(slider(*inspector, TI::kRotateSlider), 90);

    // At the limit a further step clamps to the same value and sends nothing.
    harness.slide(*inspector, TI::kRotateSlider, 360);
    EXPECT_FLOAT_EQ(lastChange(A::TexRotationSet).getTexRotation(), 6.2831855f);
    harness.spin(*inspector, TI::kRotateSpin, 1);
    EXPECT_TRUE(sent.empty());
    harness.slide(*inspector, TI::kHOffsetSlider, 100);
    EXPECT_FLOAT_EQ(lastChange(A::TexTranslationSet).getTexTranslation()[0], 1.0f);
    harness.spin(*inspector, TI::kHOffsetSpin, 1);
    EXPECT_TRUE(sent.empty());

    // An offset outside 0..1 from a loaded world: one step lands on 0.
    show(transform(SbVec2f(1, 1), 0, SbVec2f(-0.5f, 0.2f)));
    harness.spin(*inspector, TI::kHOffsetSpin, 1);
    const SbVec2f t = lastChange(A::TexTranslationSet).getTexTranslation();
    EXPECT_FLOAT_EQ(t[0], 0.0f);
    EXPECT_FLOAT_EQ(t[1], 0.2f);
    enter(*inspector, TI::kVOffsetEdit, "20");
    EXPECT_TRUE(sent.empty());

    // Without a callback the value still follows the controls.
    inspector->setChangedCallback(nullptr, nullptr);
    enter(*inspector, TI::kVOffsetEdit, "75");
    EXPECT_FLOAT_EQ(inspector->getValue().getTexTranslation()[1], 0.75f);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
