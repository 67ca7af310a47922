#pragma once
// The oscillation test document with the texture effects' resource
// modules, a recording push pin on the motion manager, and a leaf that can
// say whether it carries a texture and where a texture point lies on it.

#include <framework/KxPushPinServices.h>
#include <scenecore/ZvGroup.h>

#include "OscillationFixture.h"

#include <string>
#include <vector>

// The push pin as the texture effects see it: each call logged.
class KxRecordingPushPin : public ZvGroup, public KxPushPinServices {
public:
    SbVec2f getCenter() const override { return centre; }
    void setCenter(const SbVec2f& c) override { centre = c; }
    void setScale(const SbVec3f&) override {}
    void enable(const KxElementId& id) override {
        log.push_back("enable " + std::to_string(id.getIdNum()));
    }
    void disable() override { log.push_back("disable"); }
    void setLocation(SbVec3f at) override {
        log.push_back("at " + std::to_string(at[0]) + " " + std::to_string(at[1]) + " " +
                      std::to_string(at[2]));
    }
    static std::string at(float x, float y, float z) {
        return "at " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z);
    }

    std::vector<std::string> log;
    SbVec2f centre{0, 0};
};

class KxTextureLeaf : public KxTestLeaf {
public:
    using KxTestLeaf::KxTestLeaf;
    int hasTexture() const override { return textured ? 1 : 0; }
    // Texture point (u, v) lies at (u, v, 1); only when `maps`.
    bool getCoordFromTexCoord(const SbVec2f& uv, SbVec3f& point) override {
        asked.push_back(uv);
        if (!maps) return false;
        point.setValue(uv[0], uv[1], 1);
        return true;
    }
    bool textured = true;
    bool maps = true;
    std::vector<SbVec2f> asked;
};

class TextureEffectFixture : public OscillationFixture {
protected:
    void SetUp() override {
        OscillationFixture::SetUp();
        for (const char* module : {"textureshake", "texturesway", "texturewhirl", "textureslide"})
            KxResourceMgr::Register(QbString(module));
        motion.setPushPinDragger(pin);
        textured = new KxTextureLeaf(&meta);
        textured->genVrml();
        assets.addAsset(textured, 0, 0);
    }

    // Made as the shell makes it, attached to the textured leaf.
    template <class Effect>
    Effect* onTextured() {
        auto* e = new Effect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, textured, 0, 0);
        return e;
    }
    static SbVec2f vec2Field(const KxEffect& e, const char* name) {
        SbVec2f value(-99, -99);
        e.getPropertyTable().getValue(QbString(name), value);
        return value;
    }
    std::string pinAt(const KxAsset& at) const {
        return "enable " + std::to_string(at.getId()->getIdNum());
    }

    KxRecordingPushPin* pin = new KxRecordingPushPin;
    KxTextureLeaf* textured = nullptr;
};
