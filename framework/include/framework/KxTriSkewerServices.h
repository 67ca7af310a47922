#pragma once
// What other subsystems call on the move/rotate/scale dragger of the
// authoring tools. The dragger implements this next to SoDragger.

#include <scenecore/SbVec3f.h>

class KxAsset;

class KxTriSkewerServices {
public:
    using SyncDataCB = void(void* data, KxTriSkewerServices* dragger);

    virtual ~KxTriSkewerServices() = default;
    // Parts 1 to 6: the three axes' move and rotate handles.
    virtual void pickPart(int part) = 0;
    virtual void clearActiveAxes() = 0;
    virtual void setActiveAxis(int axis, bool active) = 0;
    virtual void highlight(bool on) = 0;
    virtual void addSyncDataCallback(SyncDataCB* callback, void* data) = 0;
    virtual void removeSyncDataCallback(SyncDataCB* callback, void* data) = 0;
    virtual void invokeSyncDataCallbacks() = 0;

    virtual SbVec3f getCenter() const = 0;
    virtual void setCenter(const SbVec3f& center) = 0;

    // Six limit distances by pick part 1 to 6 (1 and 2, 3 and 4, 5 and 6
    // the two ends of one axis); relative ones are fractions of the
    // asset's extent along the axis.
    virtual float getLimitDistance(int limit) const = 0;
    virtual float getRelativeLimitDistance(int limit) const = 0;
    virtual void setLimitDistance(int limit, float distance) = 0;
    virtual void setRelativeLimitDistance(int limit, float distance) = 0;
    virtual void updateLimits() = 0;
    virtual void updateLimitGeometry() = 0;
    // Refreshes the arms after their limits changed.
    virtual void updateHandleGeom(bool all) = 0;
    // Refreshes the arms' highlighting after the active arms changed.
    virtual void setOneAxisHighlighting() = 0;

    virtual KxAsset* getAsset() const = 0;
    virtual void setAsset(KxAsset* asset) = 0;
    // The arms the Edit menu's axis items switch, and the centre it resets.
    // A dragger that offers none of this keeps these defaults: axis picking
    // off, no arm active, the centre fixed.
    virtual bool getEnableAxisPicking() const { return false; }
    virtual bool axisIsActive(int part) const { return false; }
    virtual int numActiveAxes() const { return 0; }
    virtual bool getSingleAxisMode() const { return false; }
    virtual bool getSymetricAxisMode() const { return false; }
    virtual bool getMoveCenterEnabled() const { return false; }
    virtual SbVec3f getOffsetToBBoxCenter() const { return SbVec3f(0, 0, 0); }

    // Fits itself to the asset (its centre, axes and limits).
    virtual void setup(KxAsset* asset) = 0;
    // Refits to the current view and size.
    virtual void updateContextDependentGeometry(int a, int b, int c) = 0;
    // How an effect that owns the dragger sets it up (motion effects); a
    // dragger without these settings ignores them.
    virtual void setEnableAxisPicking(bool) {}
    virtual void setMoveCenterEnabled(bool) {}
    virtual void setSingleAxisMode(bool) {}
    virtual void setSymetricAxisMode(bool) {}
    virtual void enableLimitMarkers(bool) {}
    virtual void setAxisGeometryType(int) {}
    virtual void setSymetricLimitMode(bool) {}
    // One limit moved moves those of the other two axes too.
    virtual void setBiSymetricLimitMode(bool) {}
    // Limits are kept as fractions of the asset's extent.
    virtual void setRelativeLimitMode(bool) {}
    // The pivot the user moved, in the coordinates of the asset's centre.
    virtual SbVec3f getOffsetCenter() const { return getCenter(); }
};
