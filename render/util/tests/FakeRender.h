/*
 * Gives tests concrete versions of the abstract render classes, with public fields to set the
 * answers and read what was called. FakeTriangles reports its hits to the pick ray, FakeMaterial
 * hands out appearance and render-state bits, and FakeView supplies the back-end calls that
 * TeskView makes. FakeView::beginShape runs the real applyAppearance, which reads the material's
 * bits, calls back into the view's applyRenderState and ends in the material's apply, so one call
 * leaves a trace in both fakes.
 */
#pragma once
// Stand-ins for the back-end parts the shared render objects call: a
// pickable list of triangles, a material and a view that record calls.

#include <renderutil/TeskPickRay.h>
#include <renderutil/TeskView.h>

#include <array>
#include <vector>

class FakeTriangles : public TeskPickable {
public:
    FakeTriangles() : TeskPickable(TESK_FACE_SET) {}
    std::vector<std::array<float, 9>> triangles;
    int attributeCalls = 0;

    void pick(TeskPickRay* ray) override {
        for (size_t i = 0; i < triangles.size(); ++i) {
            const float* t = triangles[i].data();
            if (ray->intersectTriangle(t, t + 3, t + 6)) {
                // The weights belong to the intersection just tested, so they are read before the
                // next triangle is tried.
                auto* rec = new TeskHitRecord(static_cast<int32_t>(i), ray->getWeights());
                ray->setHit(this, rec);
                // Drops the creator's reference; the record lives on only through one that setHit
                // takes.
                rec->release();
            }
        }
    }
    // The output pointers are left untouched, so only the result and the call count mean anything.
    bool getHitAttributes(float*, float*, const TeskHitRecord*) override {
        ++attributeCalls;
        return true;
    }
};

class FakeMaterial : public TeskMaterial {
public:
    // The defaults set seven appearance and ten render-state bits, so bits found absent later were
    // removed by the masks or the view's rules.
    uint32_t appearance = 0x7F;
    uint32_t renderState = 0x3FF;
    int32_t token = 7;
    TeskTexture* texture = nullptr;
    uint32_t lastApplied = 0;
    int applyCalls = 0;

    void setTexture(TeskTexture*) override {}
    void setAmbientIntensity(float) override {}
    void setDiffuseColor(const float*) override {}
    void setSpecularColor(const float*) override {}
    void setEmissiveColor(const float*) override {}
    void setShininess(float) override {}
    void setTransparency(float) override {}
    void reset() override {}
    bool setToken(int32_t t) override {
        token = t;
        return true;
    }
    void setAmbientColor(const float*) override {}
    uint32_t getAppearanceBits() override { return appearance; }
    uint32_t getRenderStateBits() override { return renderState; }
    int32_t getToken() override { return token; }
    TeskTexture* getTexture() override { return texture; }
    int32_t apply(TeskView*, uint32_t bits) override {
        lastApplied = bits;
        ++applyCalls;
        // Differs from the 0 that applyAppearance returns when there is no material at all.
        return 1;
    }
};

class FakeView : public TeskView {
public:
    int defaultMaterialsMade = 0;
    bool failDefaultMaterial = false;
    std::vector<uint32_t> renderStates;
    int stippleCalls = 0;
    int flushCalls = 0;

    int32_t attachWindow(void*, uint32_t, bool) override { return 0; }
    int32_t getMaxLights() override { return 8; }
    const char* getDriverInfo(const char**, const char**, const char**) override { return nullptr; }
    bool handlePaint() override { return false; }
    int32_t paletteChanged(void*) override { return 0; }
    int32_t queryNewPalette() override { return 0; }
    int32_t realizePalette() override { return 0; }
    bool setModelMatrix(const float*) override { return true; }
    bool setModelMatrix43(const float*) override { return true; }
    bool setCameraMatrix(const float* m) override { return camera->setMatrix(m); }
    bool setCameraMatrix43(const float* m) override { return camera->setMatrix43(m); }
    bool startRender() override {
        // setFog only marks a fog as pending; it becomes current here, at the start of a frame.
        if (pendingFog != currentFog) adoptPendingFog();
        return true;
    }
    bool finishRender() override { return true; }
    void setBlending(bool) override {}
    bool setRenderOptions(uint32_t, uint32_t) override { return true; }
    void setTextureTransform(const float*) override {}
    bool hasCapability(int32_t) override { return false; }
    bool setDepthTest(bool) override { return true; }
    void updatePalette() override {}
    void setLogger(TeskLogger*) override {}
    void getTextureSizeLimits(int32_t*, int32_t*, int32_t*, int32_t*) override {}
    int32_t beginShape(uint32_t rs, uint32_t ap) override { return applyAppearance(rs, ap); }
    const TeskBox* getObjectSpaceBox() override { return &box; }
    const float* getModelMatrix() override { return model.getValue(); }
    const float* updateProjection() override { return camera->projection.getValue(); }
    void setStippleTransparency(TeskMaterial*) override { ++stippleCalls; }
    void applyRenderState(uint32_t bits, uint32_t*) override {
        renderStates.push_back(bits);
        // Replaces what resetRenderState stored before its call, so the field ends up equal to the
        // last entry of renderStates.
        appliedRenderState = bits;
    }
    void flushTextureTransform() override { ++flushCalls; }
    TeskMaterial* createDefaultMaterial() override {
        // Drives setMaterial into the path where no default can be made and the previous material
        // stays.
        if (failDefaultMaterial) return nullptr;
        ++defaultMaterialsMade;
        // The new object's first reference passes to the view, whose destructor releases it.
        return new FakeMaterial;
    }

    TeskBox box;
    KqrMatrix model;
};

// A fog that only counts its destruction.
class FakeFog : public TeskFog {
public:
    // The counter stays the test's own and must outlive the fog, whose destructor writes to it.
    explicit FakeFog(int* destroyed) : destroyed_(destroyed) {}
    ~FakeFog() override { ++*destroyed_; }
    void setType(int32_t) override {}
    void setVisibilityRange(float) override {}
    void setColor(const float*) override {}
    void attach(TeskView*) override {}
    void detach(TeskView*) override {}
    void apply() override {}
    void disable() override {}

private:
    int* destroyed_;
};
