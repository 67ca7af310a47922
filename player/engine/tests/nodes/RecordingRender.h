#pragma once
// A render back-end that records what the node classes hand it: face and
// line sets from renderutil (whose prepared triangles tests read back), a
// point set, material, texture and view that keep the values they were
// given, and a factory that counts what it made and can refuse a type. A
// RenderScene is a node scene whose render action draws on them.

#include "NodeTestSupport.h"

#include <playercore/YpGeometryNode.h>

#include <renderutil/TeskFaceSet.h>
#include <renderutil/TeskFactory.h>
#include <renderutil/TeskLineSet.h>
#include <renderutil/TeskMaterial.h>
#include <renderutil/TeskPointSet.h>
#include <renderutil/TeskTexture.h>
#include <renderutil/TeskView.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Keeps a copy of every index list and the arrays it was given, and counts
// the calls of each setter by name.
class RecordingFaceSet : public TeskFaceSet {
public:
    bool draw(TeskView*) override;
    void setCoords(TeskCoordArray* a) override;
    void setNormals(TeskNormalArray* a) override;
    void setColors(TeskColorArray* a) override;
    void setTexCoords(TeskTexCoordArray* a) override;
    void setCoordIndex(const int32_t* list, int32_t count) override;
    void setNormalIndex(const int32_t* list, int32_t count) override;
    void setColorIndex(const int32_t* list, int32_t count) override;
    void setTexCoordIndex(const int32_t* list, int32_t count) override;
    // Prepares with normals and texture coordinates as a draw does.
    bool prepareAll() { return prepare(TESK_NEED_NORMALS | TESK_NEED_TEXCOORDS); }

    int draws = 0;
    std::map<std::string, int> calls;
    std::vector<int32_t> coordIndex, normalIndex, colorIndex, texCoordIndex;
    // Not referenced: which arrays were given last.
    TeskDataArray *coords = nullptr, *normals = nullptr, *colors = nullptr, *texCoords = nullptr;
};

class RecordingLineSet : public TeskLineSet {
public:
    bool draw(TeskView*) override {
        ++draws;
        return prepare();
    }
    int draws = 0;
};

class RecordingPointSet : public TeskPointSet {
public:
    ~RecordingPointSet() override { releaseArrays(); }
    void releaseArrays() override {
        setCoords(nullptr);
        setColors(nullptr);
    }
    void setCoords(TeskCoordArray* a) override { teskAssign(coords, a); }
    void setColors(TeskColorArray* a) override { teskAssign(colors, a); }
    bool draw(TeskView*) override {
        ++draws;
        return coords != nullptr;
    }
    TeskCoordArray* coords = nullptr;
    TeskColorArray* colors = nullptr;
    int draws = 0;
};

class RecordingTexture : public TeskTexture {
public:
    bool setImage(const TeskImage* image) override;
    void setUseListener(TeskUseListener*) override {}
    void rearmUseNotification() override {}
    void setRepeat(bool s, bool t) override {
        repeatS = s;
        repeatT = t;
    }
    // A streaming texture lends a buffer of the described rows.
    bool allocate(const TeskImage* image) override;
    bool lock(uint8_t** pixels) override;
    bool unlock() override;
    int32_t use(TeskView*) override { return 1; }

    bool refuse = false;
    bool refuseLock = false;
    std::vector<uint8_t> stream;  // what the writer put in the lent buffer
    int locks = 0, unlocks = 0;
    int images = 0;
    TeskImage image;
    std::vector<uint8_t> pixels;
    bool repeatS = true, repeatT = true;
};

class RecordingMaterial : public TeskMaterial {
public:
    ~RecordingMaterial() override { setTexture(nullptr); }
    void setTexture(TeskTexture* t) override { teskAssign(texture, t); }
    void setAmbientIntensity(float v) override { ambient = v; }
    void setDiffuseColor(const float rgb[3]) override { copy(rgb, diffuse); }
    void setSpecularColor(const float rgb[3]) override { copy(rgb, specular); }
    void setEmissiveColor(const float rgb[3]) override { copy(rgb, emissive); }
    void setShininess(float v) override { shininess = v; }
    void setTransparency(float v) override { transparency = v; }
    void reset() override { ++resets; }
    bool setToken(int32_t t) override {
        token = t;
        return true;
    }
    uint32_t getAppearanceBits() override { return 0x7F; }
    uint32_t getRenderStateBits() override { return 0x3FF; }
    void setAmbientColor(const float*) override {}
    int32_t getToken() override { return token; }
    TeskTexture* getTexture() override { return texture; }
    int32_t apply(TeskView*, uint32_t) override { return 1; }

    float ambient = -1, shininess = -1, transparency = -1;
    std::array<float, 3> diffuse{-1, -1, -1}, specular{-1, -1, -1}, emissive{-1, -1, -1};
    int32_t token = -1;
    int resets = 0;
    TeskTexture* texture = nullptr;

private:
    static void copy(const float* from, std::array<float, 3>& to) {
        to = {from[0], from[1], from[2]};
    }
};

class RecordingView : public TeskView {
public:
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
    bool startRender() override { return true; }
    bool finishRender() override { return true; }
    void setBlending(bool) override {}
    bool setRenderOptions(uint32_t, uint32_t) override { return true; }
    TeskMaterial* setMaterial(TeskMaterial* m) override {
        materials.push_back(m);
        return TeskView::setMaterial(m);
    }
    void setTextureTransform(const float* abcdef) override;
    bool hasCapability(int32_t code) override { return code == 6 && nonSquare; }
    bool setDepthTest(bool) override { return true; }
    void updatePalette() override {}
    void setLogger(TeskLogger*) override {}
    void getTextureSizeLimits(int32_t* minW, int32_t* minH, int32_t* maxW, int32_t* maxH) override {
        *minW = limits[0];
        *minH = limits[1];
        *maxW = limits[2];
        *maxH = limits[3];
    }
    int32_t beginShape(uint32_t rs, uint32_t ap) override { return applyAppearance(rs, ap); }
    const TeskBox* getObjectSpaceBox() override { return &box; }
    const float* getModelMatrix() override { return model.getValue(); }
    const float* updateProjection() override { return camera->projection.getValue(); }
    void setStippleTransparency(TeskMaterial*) override {}
    void applyRenderState(uint32_t bits, uint32_t*) override { appliedRenderState = bits; }
    void flushTextureTransform() override {}
    TeskMaterial* createDefaultMaterial() override { return new RecordingMaterial; }

    std::array<int32_t, 4> limits{1, 1, 256, 256};
    bool nonSquare = true;
    std::vector<TeskMaterial*> materials;
    // Every texture transform sent; nullopt for the identity.
    std::vector<std::optional<std::array<float, 6>>> textureTransforms;
    TeskBox box;
    KqrMatrix model;
};

class RecordingFactory : public TeskFactory {
public:
    TeskObject* create(int32_t type) override;
    bool isAvailable() const override { return true; }
    const char* shortName() const override { return "recording"; }
    const char* description() const override { return "recording back-end"; }

    // Types the factory answers null for.
    std::set<int32_t> refused;
    // Textures it makes refuse their image, or to be locked.
    bool texturesRefuseImages = false;
    bool texturesRefuseLocks = false;
    std::map<int32_t, int> made;
};

// A node scene whose nodes make render objects through a recording
// back-end, and the render action that draws on it.
class RenderScene : public NodeScene {
public:
    RenderScene();
    ~RenderScene() override;

    // Renders the node as a frame would, in one cascade.
    void draw(YpNode* node);
    // The face set of a geometry node's record, after building it for the
    // action; null when there is none.
    RecordingFaceSet* faceSetOf(YpGeometryNode* geometry);
    // The geometry built for the action (in a cascade).
    YpGeometryRenderObject* build(YpGeometryNode* geometry);

    RecordingFactory factory;
    RecordingView* view;
    YpRenderAction action;
};

// The three corners of each prepared triangle, as coordinates.
std::vector<std::array<float, 9>> preparedTriangles(TeskFaceSet* faces);
// The values an array holds, as a list of floats.
std::vector<float> valuesOf(const TeskDataArray* array, int components);
