#pragma once
// The VRML97 Background: bindable; the bound one is drawn behind everything
// at the start of every frame through a back-end background object. That
// object holds a clear colour or a sky sphere coloured in horizontal bands
// from the sky and ground colours and angles, and up to six textured cube
// faces of the panorama images, fetched and decoded as they arrive. The
// background turns with the camera but not with its position, and keeps the
// orientation of the Background's own coordinate system.

#include <playercore/YpBindableNode.h>
#include <playercore/YpRenderAction.h>

#include <portmath/KqrMatrix.h>

#include <vector>

class TeskBackground;
class TeskColorArray;
class TeskCoordArray;
class TeskFaceSet;
class TeskMaterial;
class TeskTexture;
class YpFetch;
class YpImage;

class YpBackground : public YpBindableNode {
public:
    enum {
        kGroundAngle = kNumBindableFields,
        kGroundColor,
        kBackUrl,
        kBottomUrl,
        kFrontUrl,
        kLeftUrl,
        kRightUrl,
        kTopUrl,
        kSkyAngle,
        kSkyColor
    };
    // Content flag of the bound Background.
    static constexpr uint32_t kBoundFlag = 8;
    // The panorama faces in their order.
    enum Face { kFront, kBottom, kBack, kLeft, kRight, kTop, kNumFaces };

    // One entry of the band table: from this elevation (radians, -pi/2
    // straight down to pi/2 straight up) on, this colour.
    struct Band {
        float elevation;
        float colour[3];
    };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpBackground(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpBackground() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    uint32_t getContentFlags() override { return contentFlags_; }
    void traverseFlagged(YpRenderAction* action, uint32_t mask) override;
    void invalidateCache() override;
    int onBound(int reason) override;
    void onUnbound(int reason) override;

    // The background object for this frame, made and filled when needed;
    // null when the renderer makes none.
    TeskBackground* prepareRender(YpRenderAction* action);

    // The band table of colours and angles as the fields give them (at
    // least one entry).
    static std::vector<Band> buildBands(const float* skyColors, int skyCount,
                                        const float* skyAngles, int skyAngleCount,
                                        const float* groundColors, int groundCount,
                                        const float* groundAngles, int groundAngleCount);
    const std::vector<Band>& getBands() const { return bands_; }
    const KqrMatrix& getOrientation() const { return orientation_; }
    // Faces whose texture is ready.
    int getTexturedFaces() const { return texturedFaces_; }
    // Whether it holds a background object of some renderer.
    bool hasRenderObject() const { return object_ != nullptr; }

private:
    class FaceLoader;
    friend class FaceLoader;
    // One panorama face: its loader and what was made for the renderer.
    struct PanoramaFace {
        FaceLoader* loader = nullptr;  // referenced
        bool hasAlpha = false;
        TeskTexture* texture = nullptr;
        TeskMaterial* material = nullptr;
        TeskFaceSet* geometry = nullptr;
    };

    void makeBands();
    void dropBands();
    bool buildSphere(YpRenderAction* action);
    void releaseRenderObjects();
    void forgetRenderObjects();
    void startFace(int face);
    void stopFace(int face);
    void releaseFaceObjects(int face);
    // The decoded image becomes the face's texture (manager thread); false
    // when no renderer takes it.
    bool makeFaceTexture(int face, YpImage* image, YpRenderAction* action);
    void recountFaces(YpRenderAction* action);
    void rebuildFacesFromFiles(YpRenderAction* action);

    uint32_t contentFlags_ = 0;
    bool sphereBuilt_ = false;
    bool orientationValid_ = false;
    bool prepared_ = false;
    int texturedFaces_ = 0;
    bool facesWithAlpha_ = false;
    std::vector<Band> bands_;
    KqrMatrix orientation_;
    // The render objects and the renderer they were made for.
    YpRenderContext madeFor_ = 0;
    TeskBackground* object_ = nullptr;
    TeskFaceSet* sphere_ = nullptr;
    TeskCoordArray* sphereCoords_ = nullptr;
    TeskColorArray* sphereColours_ = nullptr;
    std::vector<float> vertices_;
    std::vector<float> colours_;
    std::vector<int32_t> coordIndex_;
    std::vector<int32_t> colourIndex_;
    int baseUrlIndex_;
    PanoramaFace faces_[kNumFaces];
};

extern "C" YpNode* createYpBackground(YpNodeFields* block, YpNodeType* type,
                                      YpExecutionContext* scene);
