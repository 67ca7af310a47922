#pragma once
// Shared base of the back-ends' views (render object type 1): camera
// settings, current material, fog and background, the render-state
// bookkeeping, and applyAppearance, the step every shape goes through before
// it is drawn. The Direct3D and OpenGL views derive from it, implement the
// device operations and read and write the state fields directly.

#include <renderutil/TeskBackground.h>
#include <renderutil/TeskBox.h>
#include <renderutil/TeskCamera.h>
#include <renderutil/TeskFog.h>
#include <renderutil/TeskMaterial.h>
#include <renderutil/TeskObject.h>

#include <memory>

class TeskView;

// Receives the device failures of a view (severity 1 info, 2 warning,
// 3 error, 4 fatal).
class TeskLogger {
public:
    virtual ~TeskLogger() = default;
    virtual void log(int32_t number, int32_t severity, TeskView* view, const char* text) = 0;
};

// View state bits.
constexpr uint32_t TESK_VIEW_STIPPLE_ON = 0x1;
constexpr uint32_t TESK_VIEW_HIGH_ALPHA_TEST = 0x2;
constexpr uint32_t TESK_VIEW_ALPHA_TEST_ON = 0x4;
constexpr uint32_t TESK_VIEW_BLENDING_ON = 0x8;

// Render-state bits (requested by shapes, permitted by materials).
constexpr uint32_t TESK_RS_TEXTURE = 0x001;
constexpr uint32_t TESK_RS_LIGHTING = 0x002;
constexpr uint32_t TESK_RS_COLOR_MATERIAL = 0x004;
constexpr uint32_t TESK_RS_CULL = 0x008;
constexpr uint32_t TESK_RS_CCW = 0x010;
constexpr uint32_t TESK_RS_STIPPLE = 0x020;
constexpr uint32_t TESK_RS_ALPHA_TEST = 0x040;
constexpr uint32_t TESK_RS_HIGH_ALPHA_TEST = 0x080;
constexpr uint32_t TESK_RS_FLAT = 0x100;
constexpr uint32_t TESK_RS_TEXTURE_COLOR = 0x200;

// Render option bits (setRenderOptions).
constexpr uint32_t TESK_OPT_PREPARING = 0x01;
constexpr uint32_t TESK_OPT_STIPPLE_MODE = 0x08;
constexpr uint32_t TESK_OPT_FILTER_MASK = 0x30;
constexpr uint32_t TESK_OPT_FILTER_FASTEST = 0x10;
constexpr uint32_t TESK_OPT_FILTER_BEST = 0x20;
constexpr uint32_t TESK_OPT_MULTIPASS = 0x40;
constexpr uint32_t TESK_OPT_TEXTURES_OFF = 0x80;

class TeskView : public TeskObject {
public:
    ~TeskView() override;

    // Device operations, implemented by the back-ends.
    virtual int32_t attachWindow(void* window, uint32_t reserved, bool allowHardware) = 0;
    // Stores the size and sets the camera's aspect; back-ends add their
    // viewport work and call this. 0 on success.
    virtual int32_t setWindowSize(uint32_t width, uint32_t height, int32_t x, int32_t y);
    virtual int32_t getMaxLights() = 0;
    // Fills the three texts; the OpenGL back-end answers its extension list.
    virtual const char* getDriverInfo(const char** renderer, const char** vendor,
                                      const char** version) = 0;
    virtual bool handlePaint() = 0;
    virtual int32_t paletteChanged(void* window) = 0;
    virtual int32_t queryNewPalette() = 0;
    virtual int32_t realizePalette() = 0;
    virtual void setBackground(TeskBackground* background);
    // Distances that are not above 0 are ignored.
    virtual void setNearDistance(float d);
    virtual void setFarDistance(float d);
    virtual float getNearDistance() const;
    virtual float getFarDistance() const;
    virtual bool setModelMatrix(const float m[16]) = 0;
    virtual bool setModelMatrix43(const float m[12]) = 0;
    virtual bool setCameraMatrix(const float m[16]) = 0;
    virtual bool setCameraMatrix43(const float m[12]) = 0;
    // Height of the view at distance 1.
    virtual void setFieldOfViewByHeight(float height);
    // Full vertical angle in radians.
    virtual void setFieldOfView(float angle);
    virtual bool startRender() = 0;
    virtual bool finishRender() = 0;
    virtual void setBlending(bool on) = 0;
    virtual bool setRenderOptions(uint32_t value, uint32_t mask) = 0;
    // Null makes the view's default material current. Not referenced.
    virtual TeskMaterial* setMaterial(TeskMaterial* material);
    // s' = a·s + b·t + c, t' = d·s + e·t + f; null restores the identity.
    virtual void setTextureTransform(const float abcdef[6]) = 0;
    virtual bool hasCapability(int32_t code) = 0;
    virtual bool setDepthTest(bool on) = 0;
    virtual void updatePalette() = 0;
    virtual void setLogger(TeskLogger* logger) = 0;
    virtual void getTextureSizeLimits(int32_t* minWidth, int32_t* minHeight, int32_t* maxWidth,
                                      int32_t* maxHeight) = 0;
    // Takes effect at the next startRender.
    virtual void setFog(TeskFog* fog);
    virtual int32_t beginShape(uint32_t renderStateMask, uint32_t appearanceMask) = 0;
    // Forces every render-state bit to be applied again.
    virtual void resetRenderState();
    virtual void markApplied(uint32_t bits) { appliedState |= bits; }
    virtual void clearApplied(uint32_t bits) { appliedState &= ~bits; }
    virtual void setLoadedMaterial(int32_t token) { loadedMaterialToken = token; }
    virtual void setBoundTexture(TeskTexture* texture) { boundTexture = texture; }
    virtual const TeskBox* getObjectSpaceBox() = 0;
    virtual const float* getModelMatrix() = 0;
    virtual const float* updateProjection() = 0;
    virtual void setStippleTransparency(TeskMaterial* material) = 0;
    // Switches device state for every bit that differs from the applied ones.
    virtual void applyRenderState(uint32_t bits, uint32_t* appearance) = 0;
    // Combines the masks with the current material's bits, applies render
    // state, texture transform and material. Answers the material's result.
    virtual int32_t applyAppearance(uint32_t renderStateMask, uint32_t appearanceMask);
    virtual void flushTextureTransform() = 0;
    virtual TeskMaterial* createDefaultMaterial() = 0;

    TeskCamera* getCamera() const { return camera.get(); }

    // State the back-ends read and write.
    bool texturesOff = false;
    uint32_t viewState = TESK_VIEW_HIGH_ALPHA_TEST;
    TeskMaterial* currentMaterial = nullptr;  // not referenced
    TeskMaterial* defaultMaterial = nullptr;  // referenced
    TeskBackground* background = nullptr;     // referenced
    TeskFog* currentFog = nullptr;            // referenced (one reference when pending is the same)
    TeskFog* pendingFog = nullptr;            // referenced
    int32_t loadedMaterialToken = 0;          // 0: none
    TeskTexture* boundTexture = nullptr;      // not referenced
    std::unique_ptr<TeskCamera> camera;
    uint32_t windowWidth = 0;
    uint32_t windowHeight = 0;
    uint32_t appliedState = 0;        // bits 0-5 material parts loaded, 0x40 texture bound
    uint32_t appliedRenderState = 0;  // render-state bits in the device

protected:
    // Throws std::bad_alloc when the camera cannot be made; the back-end's
    // factory catches it and answers null.
    TeskView();

    // For startRender: when the pending fog differs from the current one, the
    // back-end switches the current one off and calls this, which releases
    // it and makes the pending fog current.
    void adoptPendingFog();
};
