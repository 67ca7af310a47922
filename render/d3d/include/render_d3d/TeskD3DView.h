#pragma once
// The view (render object type 1) of the Direct3D back-end: the frame cycle
// (start, background, projection, fog, end, present) over its own
// TeskD3DRenderer, the matrices and per-shape state the drawing works from,
// up to eight active lights, the power tables of the back-end's own
// lighting, and the render-state word of the shared view base translated
// into Direct3D render states. Vertices are lit and moved to eye space by
// the back-end; Direct3D only projects them.

#include <render_d3d/TeskD3DRenderer.h>
#include <render_d3d/TeskPowerTable.h>

#include <renderutil/TeskView.h>

#include <portmath/KqrMatrix.h>

#include <memory>
#include <vector>

class TeskFactory;
class TeskLight;
class TeskD3DLight;
class TeskD3DTexture;
class TeskD3DLineSet;
class TeskD3DPointSet;
class TeskFaceSet;

class TeskD3DView : public TeskView {
public:
    static constexpr int kLightSlots = 8;

    explicit TeskD3DView(TeskFactory* factory);
    ~TeskD3DView() override;

    // `window` is the window's plat::GlSurface; 0 when attached, 999 when
    // the renderer could not be set up (reported to the logger).
    int32_t attachWindow(void* window, uint32_t second, bool allowHardware) override;
    // 1 when the renderer could not be rebuilt at the new size.
    int32_t setWindowSize(uint32_t width, uint32_t height, int32_t x, int32_t y) override;
    int32_t getMaxLights() override { return kLightSlots; }
    // Device description, renderer name and a blank; answers null.
    const char* getDriverInfo(const char** renderer, const char** vendor,
                              const char** version) override;
    // Shows the last frame again.
    bool handlePaint() override;
    int32_t paletteChanged(void*) override { return 0; }
    int32_t queryNewPalette() override { return 0; }
    int32_t realizePalette() override;
    bool setModelMatrix(const float m[16]) override;
    bool setModelMatrix43(const float m[12]) override;
    bool setCameraMatrix(const float m[16]) override;
    bool setCameraMatrix43(const float m[12]) override;
    bool startRender() override;
    bool finishRender() override;
    void setBlending(bool on) override;
    bool setRenderOptions(uint32_t value, uint32_t mask) override;
    void setTextureTransform(const float abcdef[6]) override;
    bool hasCapability(int32_t code) override;
    bool setDepthTest(bool on) override;
    void updatePalette() override {}
    void setLogger(TeskLogger* logger) override;
    void getTextureSizeLimits(int32_t* minWidth, int32_t* minHeight, int32_t* maxWidth,
                              int32_t* maxHeight) override;
    // Answers 1; the shininess table is getShininessTable().
    int32_t beginShape(uint32_t renderStateMask, uint32_t appearanceMask) override;
    const TeskBox* getObjectSpaceBox() override;
    const float* getModelMatrix() override { return model_.getValue(); }
    const float* updateProjection() override;
    // Screen door: the material's transparency as one of 65 dither levels.
    void setStippleTransparency(TeskMaterial* material) override;
    void applyRenderState(uint32_t bits, uint32_t* appearance) override;
    void flushTextureTransform() override {}
    TeskMaterial* createDefaultMaterial() override;

    // Draw entries of the shape objects: vertices to eye space, culled,
    // lit, fogged and handed to the renderer. False when nothing was drawn.
    bool drawFaceSet(uint32_t variant, TeskFaceSet* faceSet);
    bool drawLineSet(uint32_t flags, TeskD3DLineSet* lineSet);
    bool drawPointSet(uint32_t flags, TeskD3DPointSet* pointSet);
    // Makes `texture` current: filter, addressing and binding. False (and
    // untextured drawing) when it is not registered or cannot be loaded.
    bool setCurrentTexture(TeskD3DTexture* texture);
    // The vertices of the last primitive drawn.
    const D3DLVERTEX* getVertices() const { return vertices_.data(); }
    int32_t getVertexCount() const { return vertexCount_; }
    int32_t getStippleLevel() const { return stippleLevel_; }
    // The projection of the current frame (identity before the first).
    const KqrMatrix& getProjection() const { return projection_; }
    // Copies the texture transform; answers whether it is the identity.
    bool getTextureTransform(float out[6]) const;
    // While the background draws: its view matrix stands for the camera's,
    // the model matrix is the identity and triangles are culled against
    // the background's projection instead of by facing.
    void beginBackground(const KqrMatrix& backgroundView, const KqrMatrix& projection);
    void endBackground();
    // Lights one vertex (eye-space position and unit normal) with the
    // view's lights and lighting terms, diffuse colour `diffuseColour`.
    void lightVertex(const float position[3], const float normal[3], bool flip,
                     const float diffuseColour[3], float colour[3], float specularOut[3]) const;

    // The last frame shown again, without drawing.
    bool redraw();

    // Light slots: the first free slot (0..7), or -1 when all are taken.
    int32_t addLight(TeskLight* light);
    // An id outside 0..7 changes nothing; answers the id.
    int32_t replaceLight(int32_t id, TeskLight* light);
    // Answers the new count, or the id itself when it is outside 0..7.
    int32_t removeLight(int32_t id);
    TeskLight* getLight(int32_t id) const {
        return id >= 0 && id < kLightSlots ? lights_[id] : nullptr;
    }
    int32_t getLightCount() const { return lightCount_; }

    // The shared table of an exponent (made when missing).
    TeskPowerTable* getPowerTable(float exponent);
    TeskPowerTable* getShininessTable() const { return shininessTable_; }

    // Model-view and normal matrix, brought up to date when stale.
    void updateModelView();
    const KqrMatrix& getModelView() const { return modelView_; }
    const KqrMatrix& getNormalMatrix() const { return normalMatrix_; }

    TeskD3DRenderer* getRenderer() const { return renderer_.get(); }
    TeskFactory* getFactory() const { return factory_; }
    bool isRendering() const { return rendering_; }
    int32_t getFogMode() const { return fogMode_; }
    uint32_t getTextureFilter() const { return textureFilter_; }
    uint32_t getRenderOptions() const { return renderOptions_; }
    // The fog colour sent, 0xFF000000 plus red, green and blue bytes.
    uint32_t getFogColor() const { return fogPacked_; }

    // Lighting terms the material writes and the drawing reads.
    float diffuse[3] = {1, 1, 1};
    float ambient[3] = {1, 1, 1};
    float specular[3] = {1, 1, 1};
    float emissive[3] = {1, 1, 1};
    float diffuseAlpha = 1;
    float shininess = 0;
    float unlitColor[4] = {1, 1, 1, 1};
    // Per-shape state from the render-state word.
    bool lighting = false;
    bool colorMaterial = false;
    bool twoSidedLighting = true;
    int32_t frontFace[3] = {0, 2, 1};
    float shapeAlpha = 1;

private:
    int32_t prepareFaceVertices(const TeskFaceSet& faceSet, int stride);
    void colourFaceSet(uint32_t index, const TeskFaceSet& faceSet, int stride);
    void addTextureCoordinates(const TeskFaceSet& faceSet, int stride);
    void applyVertexFog(int32_t count);
    void fillConstantColour(int32_t count);
    bool reserveVertices(int32_t count);
    void eyePoint(const float* p, D3DLVERTEX& out) const;
    void applyFog();
    void endFog();
    void switchAlphaTest(bool on, float reference);

    TeskFactory* factory_;
    std::unique_ptr<TeskD3DRenderer> renderer_;
    plat::GlSurface* window_ = nullptr;
    TeskLogger* logger_ = nullptr;
    int32_t fogMode_ = 0;
    bool rendering_ = false;

    KqrMatrix model_;
    KqrMatrix modelView_;
    KqrMatrix normalMatrix_;
    KqrMatrix cameraView_;
    bool modelViewDirty_ = true;
    bool objectBoxDirty_ = true;
    TeskBox objectBox_;
    KqrMatrix projection_;

    TeskLight* lights_[kLightSlots] = {};
    int32_t lightCount_ = 0;
    std::vector<TeskPowerTable*> powerTables_;  // referenced
    TeskPowerTable* shininessTable_ = nullptr;

    uint32_t renderOptions_ = 0;
    bool stateResetPending_ = true;
    uint32_t textureFilter_ = 2;
    bool blending_ = false;
    // The fog values sent at the frame's start, for vertex fog.
    int32_t fogType_ = 0;
    float fogRange_ = 0;
    float fogColor_[3] = {1, 1, 1};
    uint32_t fogPacked_ = 0xFF000000u;
    int32_t shapeMode_ = -1;
    float textureTransform_[6] = {1, 0, 0, 0, 1, 0};
    bool textureIdentity_ = true;
    bool textureChanged_ = false;

    std::vector<D3DLVERTEX> vertices_;
    int32_t vertexCount_ = 0;
    std::vector<uint8_t> triangleFlip_;  // per written triangle: faces away
    std::vector<int32_t> writtenTriangles_;
    bool drawingBackground_ = false;
    KqrMatrix backgroundClip_;  // background view × projection
    KqrMatrix savedModel_;
    KqrMatrix savedCameraView_;
    int32_t stippleLevel_ = -1;
    std::vector<uint8_t> stipplePatterns_;  // 65 patterns of 32 rows of 4 bytes
};
