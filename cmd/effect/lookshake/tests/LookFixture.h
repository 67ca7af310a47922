/*
 * Gives look-effect tests a leaf asset with known appearance values, and a way to attach an effect
 * to it and compare looks before and after. Setup runs the base fixture first, since the leaf is
 * built from its meta manager and asset manager. A leaf's property table is filled from field
 * objects that the fixture itself holds, one set per leaf. The readers then take values back out
 * of the tables by name.
 */
#pragma once
// The oscillation test document with the look modules, a leaf whose table
// carries all eight appearance values (each can be dropped), and readers
// of the asset's and the effect's look.

#include <assetkit/KxAIAppearanceBar.h>
#include <assetkit/KxAppearance.h>
#include <managers/KxEffectMgr.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFVec2f.h>

#include "OscillationFixture.h"

#include <deque>
#include <initializer_list>
#include <string>

// A leaf whose abilities the test sets.
class LookLeaf : public KxTestLeaf {
public:
    using KxAsset::setAttributeSettable;
    using KxTestLeaf::KxTestLeaf;
    int hasTexture() const override { return textured ? 1 : 0; }
    // On a textured leaf the texture point (u, v) lies at (u, v, 1).
    bool getCoordFromTexCoord(const SbVec2f& uv, SbVec3f& point) override {
        // The point is written even when the leaf is untextured, so the return value alone tells
        // whether it counts: (0.25, 0.5) gives (0.25, 0.5, 1) either way.
        point.setValue(uv[0], uv[1], 1);
        return textured;
    }
    bool textured = false;
};

class LookFixture : public OscillationFixture {
protected:
    // The asset's own look.
    static inline const SbColor kOwnDiffuse{0.2f, 0.3f, 0.4f};
    static inline const SbColor kOwnSpecular{0.5f, 0.5f, 0.5f};
    static inline const SbColor kOwnEmissive{0.1f, 0, 0};
    static inline const SbVec2f kOwnTexScale{2, 3};
    static inline const SbVec2f kOwnTexTranslation{0.25f, 0.5f};
    // The three plain floats differ from one another, so a mix-up between transparency, shininess
    // and texture rotation shows in a comparison.
    static constexpr float kOwnTransparency = 0.3f;
    static constexpr float kOwnShininess = 0.6f;
    static constexpr float kOwnTexRotation = 0.7f;

    void SetUp() override {
        OscillationFixture::SetUp();
        for (const char* module : {"lookshake", "looksway", "lookswap", "highlight", "assetkit"})
            KxResourceMgr::Register(QbString(module));
        KxAppearance::initialize();
        // The flag is shared by the whole process, so it is cleared here to keep one test's state
        // out of the next.
        KxAIInspector::setDirty(0);
        look = lookLeaf({});
    }

    // A leaf with every look value but those named in `without`; it may
    // change each value it has.
    LookLeaf* bareLeaf() {
        // This leaf gets no look values and no settable attributes here, so a test can switch
        // abilities on one at a time.
        auto* a = new LookLeaf(&meta);
        a->genVrml();
        assets.addAsset(a, 0, 0);
        return a;
    }
    LookLeaf* lookLeaf(std::initializer_list<const char*> without) {
        LookLeaf* a = bareLeaf();
        // A deque keeps its existing elements in place when it grows at the end, so field
        // addresses given to earlier leaves stay valid when a test makes another.
        Fields& f = fields.emplace_back();
        f.diffuse.setValue(kOwnDiffuse);
        f.specular.setValue(kOwnSpecular);
        f.emissive.setValue(kOwnEmissive);
        f.transparency.setValue(kOwnTransparency);
        f.shininess.setValue(kOwnShininess);
        f.texScale.setValue(kOwnTexScale);
        f.texRotation.setValue(kOwnTexRotation);
        f.texTranslation.setValue(kOwnTexTranslation);
        const std::pair<const char*, SoField*> all[] = {
            {"diffuseColor", &f.diffuse},    {"specularColor", &f.specular},
            {"emissiveColor", &f.emissive},  {"transparency", &f.transparency},
            {"shininess", &f.shininess},     {"texScale", &f.texScale},
            {"texRotation", &f.texRotation}, {"texTranslation", &f.texTranslation}};
        for (const auto& [name, field] : all) {
            bool dropped = false;
            // Names are compared by content, not by pointer. A name that matches no entry drops
            // nothing; {"shininess"} leaves seven entries.
            for (const char* w : without) dropped = dropped || std::string(w) == name;
            if (!dropped) a->getPropertyTable().addEntry(QbString(name), field);
        }
        // All eight attributes become settable whatever was dropped, so a leaf can allow a change
        // to a value that its table lacks.
        for (int attribute : {0, 4, 5, 6, 7, 9, 10, 11}) a->setAttributeSettable(attribute, true);
        return a;
    }

    // Effect must be constructible from the meta manager's address. The effect joins the effect
    // manager before it is given its asset.
    template <class Effect>
    Effect* lookAttached(KxAsset* on) {
        auto* e = new Effect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, on, 0, 0);
        return e;
    }

    static SbColor colorOf(const KxFieldSheetElement& e, const char* name) {
        // The start value lies outside the colour range 0 to 1, so a lookup that leaves it
        // untouched cannot pass for a real colour. The -99 in the next two readers serves the same
        // end.
        SbColor c(-1, -1, -1);
        e.getPropertyTable().getValue(QbString(name), c);
        return c;
    }
    static SbVec2f vec2Of(const KxFieldSheetElement& e, const char* name) {
        SbVec2f v(-99, -99);
        e.getPropertyTable().getValue(QbString(name), v);
        return v;
    }
    static float floatOf(const KxFieldSheetElement& e, const char* name) {
        float v = -99;
        e.getPropertyTable().getValue(QbString(name), v);
        return v;
    }
    // The asset's whole look, as the appearance inspector reads it.
    static KxAppearance lookOf(const KxAsset* a) {
        KxAppearance value;
        value.setAppearance(a);
        return value;
    }
    // Values must match exactly, without tolerance. EXPECT lets the remaining values be checked
    // after a mismatch; the texture URL is not compared.
    static void expectSameLook(const KxAppearance& a, const KxAppearance& b) {
        EXPECT_EQ(a.getDiffuseColor(), b.getDiffuseColor());
        EXPECT_EQ(a.getSpecularColor(), b.getSpecularColor());
        EXPECT_EQ(a.getEmissiveColor(), b.getEmissiveColor());
        EXPECT_EQ(a.getTransparency(), b.getTransparency());
        EXPECT_EQ(a.getShininess(), b.getShininess());
        EXPECT_EQ(a.getTexScale(), b.getTexScale());
        EXPECT_EQ(a.getTexRotation(), b.getTexRotation());
        EXPECT_EQ(a.getTexTranslation(), b.getTexTranslation());
    }

    LookLeaf* look = nullptr;

private:
    struct Fields {
        SoSFColor diffuse;
        SoSFColor specular;
        SoSFColor emissive;
        SoSFFloat transparency;
        SoSFFloat shininess;
        SoSFVec2f texScale;
        SoSFFloat texRotation;
        SoSFVec2f texTranslation;
    };
    std::deque<Fields> fields;
};
