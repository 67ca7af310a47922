#pragma once
// The small sphere with which the user places the centre of an asset's
// texture. It hangs below the asset's scale transform; every move across
// the asset's surface becomes a texture-centre command carrying the surface
// point and its texture coordinates, and one drag is one undo step. It is
// never written to files.

#include <framework/KxElementId.h>
#include <framework/KxPushPinServices.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/ZvTransform.h>

class KxAsset;
class KxMetaMgr;
class SoPickedPoint;
class ZvMaterial;
class ZvSwitch;
class ZvAppearance;
class ZvSphere;

class KxPushPinDragger : public ZvTransform, public KxPushPinServices {
    SO_NODE_HEADER(KxPushPinDragger);

public:
    // The sphere's radius at unit scale.
    static constexpr float kPinRadius = 0.05979f;

    static void initClass();
    KxPushPinDragger();

    KxMetaMgr* getMetaMgr() const { return metaMgr; }
    void setMetaMgr(KxMetaMgr* mgr) { metaMgr = mgr; }

    // Applies the given centre at once through the same commands a drag sends.
    virtual void enable(const KxElementId& id, SbVec3f location, SbVec2f uv);
    virtual void enable(const KxElementId& id);
    virtual void disable();
    virtual const KxElementId& getAssetId() const { return assetId; }
    virtual void setLocation(SbVec3f location);
    virtual SbVec3f getLocation() const { return location; }
    void setScale(const SbVec3f& factors) override;
    virtual SbVec3f getScale() const;
    // Sizes the pin so that it keeps its size on screen at that point.
    virtual void setRadius(SbVec3f location);
    virtual float getRadius() const;
    virtual SbVec2f getUV() const { return uv; }

    SbVec2f getCenter() const override { return uv; }
    void setCenter(const SbVec2f& centre) override { uv = centre; }

    bool isShown() const;
    KxAsset* getAsset() const { return asset; }

    void handleEvent(SoHandleEventAction* action) override;
    void write(SoWriteAction* action) override;

protected:
    ~KxPushPinDragger() override;

private:
    // Looks the asset up and keeps its world-to-asset matrix; false (and
    // hidden) without a meta manager or an asset of that id.
    bool takeAsset(const KxElementId& id);
    void show(bool on);
    // The first picked point after the pin's own that lies on the asset.
    const SoPickedPoint* hitOnAsset(SoHandleEventAction* action) const;
    bool isOnAsset(const SoPickedPoint* point) const;
    void sendCommand(int stage);

    KxMetaMgr* metaMgr = nullptr;
    KxElementId assetId{KxElementId::mygInvalidID};
    KxAsset* asset = nullptr;
    SbMatrix worldToAsset = SbMatrix::identity();
    SbVec2f uv{-0.5f, -0.5f};
    SbVec3f location{0.0f, 0.0f, 0.0f};
    SbVec2f startUV{-0.5f, -0.5f};
    SbVec3f startLocation{0.0f, 0.0f, 0.0f};
    SbVec2s pressPosition{0, 0};
    bool pressed = false;
    bool moved = false;
    bool changed = false;
    bool radiusSet = false;

    ZvSwitch* pinSwitch = nullptr;
    ZvTransform* pinTransform = nullptr;
    ZvAppearance* appearance = nullptr;
    ZvSphere* sphere = nullptr;
    ZvMaterial* normalMaterial = nullptr;
    ZvMaterial* activeMaterial = nullptr;
};
