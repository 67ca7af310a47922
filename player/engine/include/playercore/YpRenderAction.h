#pragma once
// The player's render traversal state and its only bridge to a render
// back-end: the factory and view of the window's renderer, the model-matrix
// stack, the view-volume plane mask and box test, the camera, the frame's
// lights, fog and transparent shapes, the user's render preferences, the
// clip distances, and one frame drawn on request. Node classes call it while
// they render; one belongs to each player window and is used on the scene's
// Transaction Manager thread.

#include <playercore/YpBox3f.h>
#include <playercore/YpRenderLight.h>
#include <playercore/YpResult.h>

#include <portmath/KqrMatrix.h>

#include <cstdint>
#include <memory>
#include <vector>

class TeskBackground;
class TeskColorArray;
class TeskCoordArray;
class TeskFaceSet;
class TeskFactory;
class TeskFog;
class TeskLogger;
class TeskTexCoordArray;
class TeskTexture;
class TeskView;
class YpAppearanceState;
class YpBackground;
class YpCamera;
class YpDirectionalLight;
class YpFog;
class YpFrontToBackGroup;
class YpImage;
class YpLight;
class YpNode;
class YpPointLight;
class YpPrefs;
class YpRayPickAction;
class YpRenderLightList;
class YpShape;
class YpSpotLight;
class YpTeskManager;
class YpTransparentList;
class YpWindowDescription;
struct YpTransparentEntry;

// Identity of the renderer that render objects are made for: every open or
// reopen of a renderer takes a new value of a process-wide counter. Cached
// render objects whose context differs from the action's are stale.
using YpRenderContext = uint64_t;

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
    // Opens the renderer the manager chooses for the window and attaches a
    // view to its surface, with the preferences (null: the defaults). A
    // renderer that cannot be opened or attached is a fatal message
    // (thrown; nothing is kept). A null manager gives an inert action.
    YpRenderAction(const YpWindowDescription& window, bool fullScreen, YpTeskManager* manager,
                   YpPrefs* prefs);
    // Around a back-end's factory (not owned; it must outlive the action)
    // and view (referenced), without a renderer manager; either may be null.
    YpRenderAction(TeskFactory* factory, TeskView* view);
    virtual ~YpRenderAction();
    YpRenderAction(const YpRenderAction&) = delete;
    YpRenderAction& operator=(const YpRenderAction&) = delete;

    // ---- the renderer
    // Gives the view and every object made for it back, and the factory to
    // the manager; the action stays usable for reopenRenderer.
    void releaseRenderer();
    // Opens a renderer again for the window (fatal messages as at
    // construction).
    void reopenRenderer(const YpWindowDescription& window, bool fullScreen);
    TeskFactory* getFactory() const { return factory_; }
    TeskView* getView() const { return view_; }
    YpRenderContext getRenderContext() const { return context_; }
    // Changes the renderer (a new context); the view is referenced.
    void setRenderer(TeskFactory* factory, TeskView* view);
    // What the view reports its device failures to: log messages by
    // severity and number.
    TeskLogger* getLogger() const;

    // ---- the window
    // kYpSuccess, or kYpFailure when the view refuses the size (stored all
    // the same); the camera keeps the angle of the smaller side.
    YpResult setWindowSize(int width, int height);
    int getWindowWidth() const { return width_; }
    int getWindowHeight() const { return height_; }
    void setDefaultClearColour(float r, float g, float b);
    const float* getDefaultClearColour() const { return clearColour_; }
    // The node whose direction follows the camera while the headlight is
    // on (referenced).
    void setHeadlightNode(YpDirectionalLight* node);
    YpDirectionalLight* getHeadlightNode() const { return headlight_; }
    // The headlight switch (the navigation sets it).
    void setHeadlightOn(bool on) { headlightOn_ = on; }
    bool isHeadlightOn() const { return headlightOn_; }
    // Textures, texture quality and transparency; 1 when the textures-off
    // flag or the frame flags changed.
    int applyPreferences(const YpPrefs* prefs);
    bool getTexturesOff() const { return texturesOff_; }

    // ---- frame
    // Starts a frame's state: identity matrix stack, all planes to test.
    void resetFrame();
    // The flagged pre-pass: clears the transform-changed flag, marks the
    // lights inactive, takes the camera's changed flag, then the root's
    // traverseFlagged with the mask.
    void traverse(YpNode* root, uint32_t mask);
    // Draws one frame of the world with the bound Background, Fog and
    // front-to-back group; without a root the view clears to the default
    // colour. A Background that gives no render object draws no frame.
    void renderFrame(YpNode* root, YpBackground* background, YpFog* fog,
                     YpFrontToBackGroup* frontToBack);
    // Shows the frame (only one that was started), then drops the frame's
    // lights and transparent shapes.
    void endFrame();
    // A frame is drawing between renderFrame's start and endFrame.
    bool isFrameStarted() const { return frameStarted_; }
    // Near and far distances for a scene box: given ones when both are
    // positive, else from the box in front of the eye with far/near at most
    // 100/ratio.
    void adjustClipDistances(const YpBox3f& sceneBox, float nearDistance, float farDistance,
                             float ratio);
    // The camera moved since the last pre-pass (nodes that depend on the
    // viewer read it).
    bool getCameraChanged() const { return cameraChanged_; }

    // ---- matrices
    // Pushes m × current (m applies first); the view is loaded with it.
    virtual void pushMatrix(const KqrMatrix& m);
    virtual void popMatrix();
    // The same without loading the view (passes that draw nothing).
    virtual void pushMatrixTransform(const KqrMatrix& m);
    virtual void popMatrixFast();
    // Pushes a copy of the current matrix that the caller may change in
    // place; the view is not loaded.
    KqrMatrix& pushCopy();
    // The top matrix becomes translate × top and is loaded into the view.
    void translate(float x, float y, float z);
    const KqrMatrix& getMatrix() const;
    const KqrMatrix& getInverseMatrix();
    // The current matrix followed by the camera's combined matrix.
    const KqrMatrix& getModelViewMatrix();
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
    // Switches the light off and drops it; a light not in the list is
    // ignored.
    virtual void removeLight(YpRenderLight* light);
    void removeAllLights();
    int getNumLights() const;
    YpRenderLight* getLight(int i) const;
    YpRenderLightList& getLightList() { return *lights_; }

    // ---- fog
    // kind 0 turns fog off; 1 linear, 2 (or 3) exponential.
    virtual void setFog(int kind, const float colour[3], float range);
    virtual void disableFog();
    int getFogKind() const { return fogEnabled_ ? fogKind_ : 0; }
    const float* getFogColour() const { return fogColour_; }
    float getFogRange() const { return fogRange_; }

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
    // Text's local texture matrix: begin loads it from the transform last
    // sent (identity when none), translate moves it and sends it, end sends
    // the remembered transform again.
    void beginTextureMatrix();
    void translateTextureMatrix(float s, float t);
    void endTextureMatrix();

    // ---- transparency
    uint32_t getFrameFlags() const { return frameFlags_; }
    void setFrameFlags(uint32_t flags) { frameFlags_ = flags; }
    // Queues the shape (referenced) for the second pass with the current
    // matrix, its distance from the eye and the lights on now; the number of
    // lights recorded.
    int deferTransparentShape(YpNode* shape);
    YpTransparentList& getTransparentList() { return *transparent_; }
    int getNumDeferred() const;
    const YpTransparentEntry& getDeferred(int i) const;
    // Empties the queue, dropping its references (the storage is kept).
    void clearDeferred();

    // ---- render objects for particular nodes
    // A face of the background cube (0 to 5) on the shared corner points,
    // with one reference for the caller; null without a renderer.
    TeskFaceSet* createPanoramaFace(int index);
    // The twelve edges of a box in one colour with the view's default
    // material; nothing for an empty box.
    void drawBoxOutline(const YpBox3f& box, const float colour[3]);

    // ---- picks
    // Picks the root along the ray through a window point (pixels from the
    // top left); 1 when something was hit. endPick clears the result.
    int pickAtWindowPoint(int x, int y, YpNode* root);
    void endPick();
    YpRayPickAction* getPickAction() const { return pick_.get(); }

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
    class Logger;

    void push(const KqrMatrix& m);
    void loadModelMatrix();
    YpRenderLight* addLight(YpRenderLight::Kind kind, YpLight* light);
    void openRenderer(const YpWindowDescription& window, bool fullScreen, bool withLogger);
    void attachView(const YpWindowDescription& window, bool fullScreen);
    void applyDefaultPreferences();
    void setTransparency(bool on);
    void logRendererDescription();
    void releaseRendererObjects();
    bool drawNoWorld();
    void switchOnHeadlight();
    void drawTransparentPass();
    void sendTextureMatrix(const KqrMatrix* matrix);
    void sendLocalTextureMatrix();

    YpTeskManager* manager_ = nullptr;
    YpPrefs* prefs_ = nullptr;
    TeskFactory* factory_ = nullptr;
    TeskView* view_ = nullptr;  // referenced
    std::unique_ptr<Logger> logger_;
    YpRenderContext context_ = 0;
    uint32_t frameFlags_ = kTransparencyOn;
    bool frameStarted_ = false;
    // The texture matrix last sent to the view, as its six floats; Text's
    // local matrix and its nesting.
    bool textureMatrixSent_ = false;
    float sentTextureMatrix_[6] = {};
    float localTextureMatrix_[6] = {1, 0, 0, 0, 1, 0};
    int textureMatrixDepth_ = 0;

    std::unique_ptr<YpCamera> camera_;
    bool cameraChanged_ = false;
    KqrMatrix modelView_;
    bool modelViewValid_ = false;
    std::vector<Entry> stack_;
    int top_ = 0;
    int planeMask_ = kAllPlanes;
    bool transformChanged_ = false;
    std::unique_ptr<YpRayPickAction> pick_;

    YpDirectionalLight* headlight_ = nullptr;  // referenced
    bool headlightOn_ = false;
    bool texturesOff_ = false;
    int width_ = 0;
    int height_ = 0;
    float clearColour_[3] = {0, 0, 0};

    TeskFog* fogObject_ = nullptr;
    bool fogEnabled_ = false;
    bool fogAttached_ = false;
    int fogKind_ = 0;
    float fogColour_[3] = {0, 0, 0};
    float fogRange_ = 0;

    TeskCoordArray* panoramaCoords_ = nullptr;
    TeskTexCoordArray* panoramaTexCoords_ = nullptr;

    std::unique_ptr<YpRenderLightList> lights_;
    std::unique_ptr<YpTransparentList> transparent_;
    std::vector<int> sortIndex_;
};
