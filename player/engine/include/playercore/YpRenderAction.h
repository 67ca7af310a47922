#pragma once
// The player's render traversal state: the model-matrix stack, the
// view-volume plane mask and box test, the camera, the frame's lights and
// fog, the flags that flagged traversals read, and the bridge to a render
// back-end: its factory and view, textures, appearances, drawing and the
// queue of transparent shapes. Node classes call it while they render; one
// belongs to each player window.

#include <playercore/YpBox3f.h>

#include <portmath/KqrMatrix.h>

#include <cstdint>
#include <memory>
#include <vector>

class TeskFactory;
class TeskTexture;
class TeskView;
class YpAppearanceState;
class YpCamera;
class YpDirectionalLight;
class YpImage;
class YpLight;
class YpNode;
class YpPointLight;
class YpShape;
class YpSpotLight;

// Identity of the back-end view render objects are made for: every view an
// action is given gets a new one, never reused in the process. Cached render
// objects whose context differs from the action's are stale.
using YpRenderContext = uint64_t;

// A light switched on for (part of) a frame: the node that made it and its
// place in the world when it was added.
struct YpRenderLight {
    enum Kind { kDirectional = 1, kPoint = 2, kSpot = 3 };
    Kind kind;
    YpLight* node;
    KqrMatrix matrix;
};

// A transparent shape held back for the sorted second pass: its distance
// from the eye, its matrix and the lights that were on (nodes referenced).
struct YpTransparentEntry {
    float distance = 0;
    YpNode* shape = nullptr;  // referenced
    KqrMatrix matrix;
    std::vector<YpRenderLight> lights;
};

class YpRenderAction {
public:
    // At most this many lights are on at once; later ones are dropped.
    static constexpr int kMaxLights = 8;
    // Plane mask bits: the left and right, the bottom and top, the near and
    // far planes of the view volume.
    static constexpr int kAllPlanes = 7;

    // Frame flag bits: transparency is on (transparent shapes wait for the
    // second pass), and the second pass is drawing.
    static constexpr uint32_t kTransparencyOn = 1;
    static constexpr uint32_t kTransparentPass = 2;

    // Without a renderer: drawing operations find no view and do nothing.
    YpRenderAction();
    // Around a back-end's factory (not owned; it must outlive the action)
    // and view (referenced); either may be null.
    YpRenderAction(TeskFactory* factory, TeskView* view);
    virtual ~YpRenderAction();
    YpRenderAction(const YpRenderAction&) = delete;
    YpRenderAction& operator=(const YpRenderAction&) = delete;

    // ---- frame
    // Starts a frame's state: identity matrix stack, all planes to test.
    void resetFrame();
    // The flagged pre-pass: clears the transform-changed flag, then the
    // root's traverseFlagged with the mask.
    void traverse(YpNode* root, uint32_t mask);

    // ---- matrices
    // Pushes m × current (m applies first); the view is loaded with it.
    virtual void pushMatrix(const KqrMatrix& m);
    virtual void popMatrix();
    // The same without loading the view (passes that draw nothing).
    virtual void pushMatrixTransform(const KqrMatrix& m);
    virtual void popMatrixFast();
    const KqrMatrix& getMatrix() const;
    const KqrMatrix& getInverseMatrix();
    int getMatrixDepth() const { return top_; }

    // ---- culling
    int getPlaneMask() const { return planeMask_; }
    void setPlaneMask(int mask) { planeMask_ = mask; }
    // Tests a box in current local coordinates against the view volume,
    // only for the planes set in maskIn: nonzero when it lies wholly outside
    // one of them. maskOut keeps the planes the box still crosses.
    virtual int cullBox(const YpBox3f& box, int maskIn, int* maskOut);

    YpCamera* getCamera() const { return camera_.get(); }

    // ---- lights
    // Null when kMaxLights are on already.
    virtual YpRenderLight* addDirectionalLight(YpDirectionalLight* light);
    virtual YpRenderLight* addPointLight(YpPointLight* light);
    virtual YpRenderLight* addSpotLight(YpSpotLight* light);
    virtual void removeLight(YpRenderLight* light);
    void removeAllLights();
    int getNumLights() const { return int(lights_.size()); }
    YpRenderLight* getLight(int i) const { return lights_[size_t(i)].get(); }

    // ---- fog
    // kind 0 turns fog off; 1 linear, 2 (or 3) exponential.
    virtual void setFog(int kind, const float colour[3], float range);
    virtual void disableFog();
    int getFogKind() const { return fogEnabled_ ? fogKind_ : 0; }
    const float* getFogColour() const { return fogColour_; }
    float getFogRange() const { return fogRange_; }

    // ---- the renderer
    TeskFactory* getFactory() const { return factory_; }
    TeskView* getView() const { return view_; }
    YpRenderContext getRenderContext() const { return context_; }
    // Changes the renderer (a new context); the view is referenced.
    void setRenderer(TeskFactory* factory, TeskView* view);

    // ---- textures and appearances
    // The size nearest to width × height that the view's textures take
    // (powers of two within its limits, square when it asks for that);
    // unchanged without a view.
    void fitTextureImage(int32_t& width, int32_t& height);
    // A texture object of the image, resized to a fitting size first; null
    // when the back-end makes none or refuses the image. On success the
    // image's pixels are freed (the texture keeps its own copy).
    TeskTexture* createTexture(YpImage* image);
    // Makes the state's material current in the view, re-attaches a texture
    // that has a new object, and sends the texture matrix when it changed.
    void applyAppearance(YpAppearanceState* state);
    // A Shape drops a state; the action keeps none, so nothing changes.
    void forgetAppearance(YpAppearanceState* state) {}
    // Draws the render object of the shape's geometry on the view; nonzero
    // when something was drawn.
    int drawRenderObject(YpShape* shape);

    // ---- transparency
    uint32_t getFrameFlags() const { return frameFlags_; }
    void setFrameFlags(uint32_t flags) { frameFlags_ = flags; }
    // Queues the shape (referenced) with the current matrix, its distance
    // from the eye and the lights on now; the number of lights recorded.
    int deferTransparentShape(YpShape* shape);
    int getNumDeferred() const { return deferredCount_; }
    const YpTransparentEntry& getDeferred(int i) const { return deferred_[size_t(i)]; }
    // Empties the queue, dropping its references (the storage is kept).
    void clearDeferred();

    // ---- flags of flagged traversals
    // A Transform above changed its matrix: bound Viewpoints report again.
    bool getTransformChanged() const { return transformChanged_; }
    void setTransformChanged(bool changed) { transformChanged_ = changed; }

private:
    struct Entry {
        KqrMatrix matrix;
        KqrMatrix inverse;
        bool inverseValid = false;
    };
    YpRenderLight* addLight(YpRenderLight::Kind kind, YpLight* light);
    void push(const KqrMatrix& m);
    void sendTextureMatrix(const KqrMatrix* matrix);

    TeskFactory* factory_ = nullptr;
    TeskView* view_ = nullptr;  // referenced
    YpRenderContext context_ = 0;
    uint32_t frameFlags_ = kTransparencyOn;
    // The texture matrix last sent to the view, as its six floats.
    bool textureMatrixSent_ = false;
    float sentTextureMatrix_[6] = {};
    std::vector<YpTransparentEntry> deferred_;
    int deferredCount_ = 0;

    std::unique_ptr<YpCamera> camera_;
    std::vector<Entry> stack_;
    int top_ = 0;
    int planeMask_ = kAllPlanes;
    bool transformChanged_ = false;
    std::vector<std::unique_ptr<YpRenderLight>> lights_;
    bool fogEnabled_ = false;
    int fogKind_ = 0;
    float fogColour_[3] = {0, 0, 0};
    float fogRange_ = 0;
};
