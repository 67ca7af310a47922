#pragma once
// A light switched on in the back-end's view for part of a frame: the light
// node (referenced), the back-end light object, and the model matrix current
// when it was added, from which its place in the world follows. The render
// action's light list and the snapshots of deferred transparent shapes hold
// references to it.

#include <playerbase/YpRefCount.h>
#include <portmath/KqrMatrix.h>
#include <portmath/KqrVec3f.h>

class TeskLight;
class YpLight;
class YpRenderAction;

class YpRenderLight : public YpRefCount {
public:
    // The back-end's light kinds.
    enum Kind { kDirectional = 0, kPoint = 1, kSpot = 2 };

    // The light object is made through the action's factory (none when the
    // action has no renderer).
    YpRenderLight(Kind kind, YpLight* node, YpRenderAction* owner, const KqrMatrix& matrix);
    ~YpRenderLight() override;

    // Loads the node's values into the light object and switches it on in
    // the view: with the stored world place, or with the node's own fields
    // (drawn under the matrix current in the view).
    virtual void enable(bool useWorldValues);
    // The world location and direction, once per light.
    virtual void computeWorldValues();
    void switchOff();

    Kind getKind() const { return kind_; }
    YpLight* getNode() const { return node_; }
    const KqrMatrix& getMatrix() const { return matrix_; }
    TeskLight* getLightObject() const { return object_; }
    const KqrVec3f& getWorldLocation() const { return worldLocation_; }
    const KqrVec3f& getWorldDirection() const { return worldDirection_; }

private:
    Kind kind_;
    YpLight* node_;
    TeskLight* object_ = nullptr;
    YpRenderAction* owner_;
    KqrMatrix matrix_;
    KqrVec3f worldLocation_;
    KqrVec3f worldDirection_{0, 0, -1};
    bool worldComputed_ = false;
};
