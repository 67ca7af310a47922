#pragma once
// The player's render traversal state: the model-matrix stack, the
// view-volume plane mask and box test, the camera, the frame's lights and
// fog, and the flags that flagged traversals read. Node classes call it while
// they render; one belongs to each player window.

#include <playercore/YpBox3f.h>

#include <portmath/KqrMatrix.h>

#include <cstdint>
#include <memory>
#include <vector>

class YpCamera;
class YpDirectionalLight;
class YpLight;
class YpNode;
class YpPointLight;
class YpSpotLight;

// A light switched on for (part of) a frame: the node that made it and its
// place in the world when it was added.
struct YpRenderLight {
    enum Kind { kDirectional = 1, kPoint = 2, kSpot = 3 };
    Kind kind;
    YpLight* node;
    KqrMatrix matrix;
};

class YpRenderAction {
public:
    // At most this many lights are on at once; later ones are dropped.
    static constexpr int kMaxLights = 8;
    // Plane mask bits: the left and right, the bottom and top, the near and
    // far planes of the view volume.
    static constexpr int kAllPlanes = 7;

    YpRenderAction();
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
