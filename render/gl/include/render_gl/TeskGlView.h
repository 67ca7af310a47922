#pragma once
// The OpenGL part of the view (render object type 1) of the OpenGL back-end:
// the frame (projection, camera, fog, background), OpenGL's fixed-function
// state kept in step with the render-state word, screen-door transparency,
// two-pass texturing and the light table. The materials, textures and
// shapes of this back-end draw through it. TeskGlWin32View adds the context.

#include <renderutil/TeskView.h>

#include <platformgl/Gl.h>

#include <string>

class TeskLight;

class TeskGlView : public TeskView {
public:
    static constexpr int kLightSlots = 8;
    static constexpr int kStippleLevels = 65;

    ~TeskGlView() override;

    bool setModelMatrix(const float m[16]) override;
    bool setModelMatrix43(const float m[12]) override;
    bool setCameraMatrix(const float m[16]) override;
    bool setCameraMatrix43(const float m[12]) override;
    bool handlePaint() override { return false; }
    bool startRender() override;
    bool finishRender() override;
    void setBlending(bool on) override;
    bool setRenderOptions(uint32_t value, uint32_t mask) override;
    void setTextureTransform(const float abcdef[6]) override;
    // Every code but 7.
    bool hasCapability(int32_t code) override { return code != 7; }
    bool setDepthTest(bool on) override;
    void setLogger(TeskLogger* logger) override { logger_ = logger; }
    void getTextureSizeLimits(int32_t* minWidth, int32_t* minHeight, int32_t* maxWidth,
                              int32_t* maxHeight) override;
    int32_t beginShape(uint32_t renderStateMask, uint32_t appearanceMask) override;
    const TeskBox* getObjectSpaceBox() override;
    const float* getModelMatrix() override { return model_; }
    const float* updateProjection() override;
    void setStippleTransparency(TeskMaterial* material) override;
    void applyRenderState(uint32_t bits, uint32_t* appearance) override;
    void flushTextureTransform() override;
    TeskMaterial* createDefaultMaterial() override;

    // Operations this back-end adds.
    void clearColor(const float rgb[3]);
    void clearDepth();
    // GL_FASTEST or GL_NICEST.
    GLenum getTextureFilterHint() const { return textureFilterHint_; }
    // 1 without a current material, else its pass count for this view.
    int32_t getPassCount();
    void setPass(int32_t pass);
    void beginPasses();
    void endPasses();
    virtual bool makeCurrent() = 0;
    virtual bool releaseCurrent() = 0;
    virtual bool isCurrent() const = 0;
    virtual bool isReady() const = 0;
    virtual bool swapBuffers() = 0;

    // Places a light in the first free slot and answers it; -1 when all
    // eight are taken (the light stays off).
    int32_t addLight(TeskLight* light);
    // An index outside 0 to 7 changes nothing.
    void removeLight(int32_t index);
    int32_t getLightCount() const { return lightCount_; }

    // For the shapes of this back-end: whether the current material is drawn
    // at all, the alpha their colours carry, and the render state in force
    // as the current material permits it.
    bool isMaterialDrawn();
    float colorAlpha();
    uint32_t effectiveRenderState();
    // Through the cache of the matrix mode in force.
    void setMatrixMode(GLenum mode);
    // Loads model × camera when either changed.
    void loadModelView();
    bool isTwoPassEnabled() const { return twoPassEnabled_; }
    int32_t getMaxTextureSize() const { return maxTextureSize_; }
    GLenum getDefaultFilterHint() const { return defaultFilterHint_; }

protected:
    TeskGlView();

    // Once the context is current for the first time: the state every frame
    // relies on, and the limits of the implementation.
    void initializeGlState();
    // The default texture quality by the context's format: software
    // rendering gets the fast one.
    void chooseFilterHint(bool generic, bool accelerated);
    // Forgets what lives in a context that is going away.
    void forgetContextObjects();
    // Device failures for the player: the failure's number (1: no usable
    // context) and its TeskLogger severity (3 error, 4 fatal).
    void report(int32_t code, int32_t kind, const char* text);

private:
    void measureMaxTextureSize(const char* extensions);
    void buildStipplePatterns();
    void sendStipple(int32_t level);
    void applyAlphaTestAndStipple(uint32_t& bits, uint32_t* appearance);

    float model_[16];
    bool modelViewDirty_ = true;
    bool objectBoxDirty_ = true;
    TeskBox objectBox_;
    bool stateResetPending_ = true;
    bool blendingOn_ = false;
    uint32_t renderOptions_ = 0;
    bool twoPassEnabled_ = false;
    GLenum textureFilterHint_ = GL_FASTEST;
    GLenum defaultFilterHint_ = GL_NICEST;
    GLenum matrixMode_ = GL_MODELVIEW;
    float textureMatrix_[16];
    bool textureIdentity_ = true;
    bool textureDirty_ = false;
    int32_t stippleLevel_ = -1;
    bool stipplePatternsBuilt_ = false;
    GLuint stippleListBase_ = 0;  // 0: no lists, patterns are sent directly
    bool stippleCompiled_[kStippleLevels] = {};
    GLubyte stipplePatterns_[kStippleLevels][128];
    int32_t currentPass_ = 0;
    int32_t passesDrawn_ = 0;
    TeskLight* lights_[kLightSlots] = {};
    int32_t lightCount_ = 0;
    TeskLogger* logger_ = nullptr;
    int32_t maxTextureSize_ = 256;
};
