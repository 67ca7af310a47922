/*
 * Checks the element that gathers material state: its defaults, which setter calls write and which
 * are skipped, how packed colors are read, and how a whole set of material fields is applied. The
 * fixture builds a bare state without an action and pushes it once, so the defaults stay one depth
 * below. A test can then tell a skipped write from a real one by the depth of the top element.
 */
#include "ToolkitTestSupport.h"

#include <scenecore/SoCache.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoColorPacker.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>

#include <memory>

namespace {

class SoLazyElementTest : public ToolkitTest {
protected:
    void SetUp() override {
        node = new TestNode;
        node->ref();
        other = new TestNode;
        other->ref();
        // The shape style element is listed because the light model setter is checked against its
        // need for normals, and the cache element because one test opens a cache.
        SoTypeList types;
        types.append(SoLazyElement::getClassTypeId());
        types.append(SoShapeStyleElement::getClassTypeId());
        types.append(SoCacheElement::getClassTypeId());
        state = std::make_unique<SoState>(nullptr, types);
        state->push();
    }
    void TearDown() override {
        // The state goes before the nodes, whose pointers were given to its setters.
        state->pop();
        state.reset();
        node->unref();
        other->unref();
    }
    // The element of the current depth, if a setter wrote one.
    const SoLazyElement* current() { return SoLazyElement::getInstance(state.get()); }
    // A setter that changes something works on an element at the current depth. If the top element
    // is still from a lower depth, nothing was written since the push.
    bool wroteAtThisDepth() { return current()->getDepth() == state->getDepth(); }

    TestNode* node;
    TestNode* other;
    std::unique_ptr<SoState> state;
};

}  // namespace

TEST_F(SoLazyElementTest, FreshElementHoldsTheDefaults) {
    SoState* s = state.get();
    EXPECT_EQ(SoLazyElement::getDiffuse(s, 0), SbColor(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(SoLazyElement::getTransparency(s, 0), 0.0f);
    EXPECT_EQ(SoLazyElement::getAmbient(s), SbColor(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(SoLazyElement::getShininess(s), 0.2f);
    EXPECT_EQ(SoLazyElement::getLightModel(s), SoLazyElement::PHONG);
    EXPECT_EQ(current()->getNumColorIndices(), 1);
    EXPECT_EQ(SoLazyElement::getColorIndex(s, 0), 1);
    // 0.8 * 255 = 204, which is CC, in each color byte; the high byte FF is full opacity.
    EXPECT_EQ(*SoLazyElement::getPackedColors(s), 0xFFCCCCCCu);
    EXPECT_FALSE(current()->isTransparent());
}

TEST_F(SoLazyElementTest, SettersWriteOnlyWhatChanged) {
    SoState* s = state.get();
    SoLazyElement::setShininess(s, 0.204f);  // within 0.005 of 0.2
    EXPECT_FALSE(wroteAtThisDepth());
    SoLazyElement::setShininess(s, 0.206f);
    EXPECT_TRUE(wroteAtThisDepth());
    EXPECT_EQ(SoLazyElement::getShininess(s), 0.206f);

    state->push();
    // Both values equal the inherited ones, so neither call writes.
    SoLazyElement::setAmbient(s, SbColor(0.2f, 0.2f, 0.2f));
    SoLazyElement::setLightModel(s, SoLazyElement::PHONG);
    EXPECT_FALSE(wroteAtThisDepth());
    SoLazyElement::setEmissive(s, SbColor(1, 0, 0));
    EXPECT_TRUE(wroteAtThisDepth());
    EXPECT_EQ(SoLazyElement::getShininess(s), 0.206f);  // the push kept the rest
    state->pop();
    EXPECT_EQ(SoLazyElement::getEmissive(s), SbColor(0, 0, 0));
}

TEST_F(SoLazyElementTest, ASingleZeroTransparencyIsTheDefaultWhoeverSetsIt) {
    SoState* s = state.get();
    const float zero = 0.0f;
    // The two calls name different nodes, yet neither counts as a change.
    SoLazyElement::setTransparency(s, node, 1, &zero, nullptr);
    SoLazyElement::setTransparency(s, other, 1, &zero, nullptr);
    EXPECT_FALSE(wroteAtThisDepth());

    const float two[2] = {0.0f, 0.0f};
    SoLazyElement::setTransparency(s, node, 2, two, nullptr);
    EXPECT_TRUE(wroteAtThisDepth());
    EXPECT_TRUE(current()->isTransparent());  // more than one value
}

TEST_F(SoLazyElementTest, StippleFollowsTheTransparencyType) {
    struct Case {
        const char* name;
        int32_t type;
        float transparency;
        // Expected count out of 64: 0.5 gives 32, and 3.0 is held to 64. With type 4 it stays 0
        // whatever the 0.5 says.
        int32_t stipple;
    };
    const Case cases[] = {
        {"half under screen door", 0, 0.5f, 32},
        {"half under blending", 4, 0.5f, 0},
        {"opaque", 0, 0.0f, 0},
        {"beyond one from a file", 0, 3.0f, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->push();
        // The push and pop around these calls give each case the defaults to start from, so no
        // type or transparency leaks into the next.
        SoLazyElement::getWInstance(state.get())->setTranspTypeElt(c.type);
        SoLazyElement::getWInstance(state.get())->setTranspElt(node, 1, &c.transparency, nullptr);
        EXPECT_EQ(current()->getStippleNum(), c.stipple);
        state->pop();
    }
}

TEST_F(SoLazyElementTest, PackedColorsDecodeRedFromTheLowByte) {
    SoState* s = state.get();
    // Bytes run from red in the lowest to alpha in the highest, so 0xFF00FF00 is opaque green. The
    // first color gets an alpha of about one half.
    const uint32_t packed[2] = {SbColor(1, 0, 0).getPackedValue(0.5f), 0xFF00FF00};
    SoLazyElement::setPacked(s, node, 2, packed, TRUE);
    EXPECT_TRUE(current()->isPacked());
    EXPECT_TRUE(current()->isTransparent());
    SbColor first = SoLazyElement::getDiffuse(s, 0);
    SbColor second = SoLazyElement::getDiffuse(s, 1);
    EXPECT_EQ(first, SbColor(1, 0, 0));  // each call answers its own value
    EXPECT_EQ(second, SbColor(0, 1, 0));
    // Alpha has 8 bits, so 0.5 comes back only to within one step of 1/255.
    EXPECT_NEAR(SoLazyElement::getTransparency(s, 0), 0.5f, 1.0f / 255);
    EXPECT_EQ(current()->getStippleNum(), 32);

    state->push();
    SoLazyElement::setPacked(s, node, 2, packed, TRUE);  // same node, same array
    EXPECT_FALSE(wroteAtThisDepth());
    state->pop();
}

TEST_F(SoLazyElementTest, ColorMaterialNeedsLighting) {
    SoState* s = state.get();
    // The light model setter also reaches the shape style element: base color needs no normals.
    SoLazyElement::setLightModel(s, SoLazyElement::BASE_COLOR);
    EXPECT_FALSE(SoShapeStyleElement::get(s)->needNormals());
    // The request has no effect while the light model is BASE_COLOR, so it is made again once
    // PHONG is set.
    SoLazyElement::setColorMaterial(s, TRUE);
    EXPECT_FALSE(SoLazyElement::getColorMaterial(s));
    SoLazyElement::setLightModel(s, SoLazyElement::PHONG);
    SoLazyElement::setColorMaterial(s, TRUE);
    EXPECT_TRUE(SoLazyElement::getColorMaterial(s));
    // Going back to BASE_COLOR drops the flag without a call to clear it.
    SoLazyElement::setLightModel(s, SoLazyElement::BASE_COLOR);
    EXPECT_FALSE(SoLazyElement::getColorMaterial(s));
}

TEST_F(SoLazyElementTest, SetMaterialsWritesTheChangedPartsOnly) {
    SoState* s = state.get();
    SoMFColor diffuse, ambient, emissive, specular;
    SoMFFloat transparency, shininess;
    // Diffuse and emissive are new values here, while ambient, transparency and shininess repeat
    // the defaults.
    diffuse.setValue(SbColor(1, 0, 0));
    transparency.setValue(0.0f);
    ambient.setValue(SbColor(0.2f, 0.2f, 0.2f));
    emissive.setValue(SbColor(0, 0, 1));
    specular.setValue(SbColor(0, 0, 0));
    shininess.setValue(0.2f);
    SoColorPacker packer;
    SoLazyElement::setMaterials(s, node, SoLazyElement::ALL_MASK, &packer, diffuse, transparency,
                                ambient, emissive, specular, shininess);
    EXPECT_EQ(SoLazyElement::getDiffuse(s, 0), SbColor(1, 0, 0));
    EXPECT_EQ(SoLazyElement::getEmissive(s), SbColor(0, 0, 1));

    // The same node again, diffuse and transparency only, with a cache open:
    // nothing is pushed.
    state->push();
    auto* cache = new SoCache(s);
    SoCacheElement::set(s, cache);
    // This second push gives the lazy element a fresh depth above the cache, so a write by the
    // next call would show.
    state->push();
    SoLazyElement::setMaterials(
        s, node, SoLazyElement::DIFFUSE_MASK | SoLazyElement::TRANSPARENCY_MASK, &packer, diffuse,
        transparency, ambient, emissive, specular, shininess);
    EXPECT_FALSE(wroteAtThisDepth());
    state->pop();
    state->pop();

    // Empty fields leave the element readable.
    SoMFColor none;
    SoMFFloat noValues;
    // Fields with no values must not leave a count of zero: diffuse falls back to the one default
    // color and transparency to 0, so index 0 can still be read.
    SoLazyElement::setMaterials(s, other, SoLazyElement::ALL_MASK, &packer, none, noValues, none,
                                none, none, noValues);
    EXPECT_EQ(current()->getNumDiffuse(), 1);
    EXPECT_EQ(SoLazyElement::getDiffuse(s, 0), SbColor(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(SoLazyElement::getTransparency(s, 0), 0.0f);
}

TEST_F(SoLazyElementTest, ANewColorPackerMatchesNoNode) {
    SoColorPacker packer;
    EXPECT_FALSE(packer.diffuseMatch(node->getNodeId()));
    EXPECT_FALSE(packer.transpMatch(node->getNodeId()));
    // Even id 0 is no match, so a packer that was never filled cannot pass for one that holds a
    // node's colors.
    EXPECT_FALSE(packer.diffuseMatch(0));
    packer.reallocate(4);
    EXPECT_EQ(packer.getSize(), 4);
    packer.reallocate(-1);
    EXPECT_EQ(packer.getSize(), 0);
}
