#pragma once
// The tri-skewer: six half-axes from the centre of an asset's box, each
// with an arrow or a spinner when active, a square handle at its end that
// moves the pivot, and a limit marker; a wire box (or rectangle, for flat
// assets) round the asset. Effects use it to show and edit directions, a
// pivot and distance limits. A click on an axis switches it on or off, a
// drag of a square moves the pivot and a drag of a marker changes a limit,
// each as one undoable command.

#include <framework/KxTriSkewerServices.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbLine.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoOneShotSensor.h>
#include <scenecore/SoSFNode.h>
#include <stageframer/KxDragger.h>

#include <vector>

class JwSurroundScale;
class KxAsset;
class KxSelectableElement;
class KxTranslateCenterGesture;
class SoHandleEventAction;
class SoIndexedFaceSet;
class SoLocateHighlight;
class SoMaterial;
class SoPickedPoint;
class SoSeparator;
class SoSwitch;
class SoTransform;

class KxTriSkewerDragger : public KxDragger, public KxTriSkewerServices {
    SO_KIT_HEADER(KxTriSkewerDragger);

public:
    // 1 to 6 the axes +X, -X, +Y, -Y, +Z, -Z; 7 to 12 their plane handles;
    // 19 to 24 their limit markers.
    enum PickPart {
        NONE = 0,
        POS_X_AXIS = 1,
        NEG_X_AXIS = 2,
        POS_Y_AXIS = 3,
        NEG_Y_AXIS = 4,
        POS_Z_AXIS = 5,
        NEG_Z_AXIS = 6,
        POS_X_PLANE = 7,
        NEG_X_PLANE = 8,
        POS_Y_PLANE = 9,
        NEG_Y_PLANE = 10,
        POS_Z_PLANE = 11,
        NEG_Z_PLANE = 12,
        POS_X_LIMIT = 19,
        NEG_X_LIMIT = 20,
        POS_Y_LIMIT = 21,
        NEG_Y_LIMIT = 22,
        POS_Z_LIMIT = 23,
        NEG_Z_LIMIT = 24
    };
    // What an active axis shows.
    enum ActiveGeometry { ARROW = 0, SPINNER = 1, ARROW_WITHOUT_CONE = 2 };
    // What a press hit.
    enum HitKind { HIT_NONE = 0, HIT_PLANE = 1, HIT_AXIS = 2, HIT_LIMIT = 3 };

    static void initClass();
    KxTriSkewerDragger();

    SoSFNode triAxisSeparator;
    SoSFNode surroundScale;
    SoSFNode surroundBox;

    // ---- geometry following the asset ----
    void updateHandleGeom(bool notify) override;
    SbVec3f getCenter() const override;
    void setCenter(const SbVec3f& center) override;
    SbVec3f getOffsetCenter() const override;
    SbVec3f getOffsetToBBoxCenter() const override;
    // The half-extents of the surrounded box.
    SbVec3f getDimension() const;
    void setup(KxAsset* asset) override;
    // Any other element is ignored.
    void setup(KxSelectableElement* element);
    void updateContextDependentGeometry(int a, int b, int c) override;
    void setSurroundScaleBehavior(int on) override;

    // ---- active axes ----
    bool axisIsActive(int part) const override;
    bool axisIsActive(const SoSeparator* axis) const;
    // The first active axis in the order +X, -X, +Y, -Y, +Z, -Z; (1, 0, 0)
    // when none is.
    SbVec3f getActiveAxisDirection() const;
    void setActiveAxis(int part, bool on) override;
    void setAxisActive(int part, int on) { setActiveAxis(part, on != 0); }
    void clearActiveAxes() override;
    int numActiveAxes() const override;
    void setAxisGeometryType(int type) override;
    int getAxisGeometryType() const { return axisGeometryType; }

    // ---- modes ----
    void setEnableAxisPicking(bool on) override;
    bool getEnableAxisPicking() const override { return axisPicking; }
    void setMoveCenterEnabled(bool on) override;
    bool getMoveCenterEnabled() const override { return moveCenterEnabled; }
    void setPlanar(int planar);
    int getPlanar() const { return planar; }
    void setSingleAxisMode(bool on) override;
    bool getSingleAxisMode() const override { return singleAxisMode; }
    void setSymetricAxisMode(bool on) override { symmetricAxisMode = on; }
    bool getSymetricAxisMode() const override { return symmetricAxisMode; }
    void setOneAxisHighlighting() override;

    // ---- limits ----
    void enableLimitMarkers(bool on) override;
    bool limitMarkersEnabled() const { return limitMarkers; }
    void setSymetricLimitMode(bool on) override { symmetricLimitMode = on; }
    bool getSymetricLimitMode() const { return symmetricLimitMode; }
    void setBiSymetricLimitMode(bool on) { biSymmetricLimitMode = on; }
    bool getBiSymetricLimitMode() const { return biSymmetricLimitMode; }
    // Switching it off also forgets the relative limit value.
    void setRelativeLimitMode(bool on);
    bool getRelativeLimitMode() const { return relativeLimitMode; }
    // Pick parts 1 to 6 or 19 to 24 name an axis; any other is ignored
    // (getters answer 0).
    void setLimitDistance(int part, float distance) override;
    float getLimitDistance(int part) const override;
    float getRelativeLimitDistance(int part) const override;
    void setRelativeLimitDistance(int part, float relative) override;
    // (+X, +Y, +Z) and (-X, -Y, -Z).
    void getMarkerLimits(SbVec3f& positive, SbVec3f& negative) const;
    void updateLimits() override;
    void updateLimitGeometry() override;

    // ---- box and colours ----
    void setColor(const SbColor& diffuse, const SbColor& emissive);
    void getColor(SbColor& diffuse, SbColor& emissive) const;
    // No back faces while planar: does nothing then.
    void setBackColor(const SbColor& diffuse, const SbColor& emissive);
    void getBackColor(SbColor& diffuse, SbColor& emissive) const;
    void setLinePattern(const unsigned short& pattern);
    unsigned short getLinePattern() const;

    // ---- events ----
    // Whether the tri-skewer wants the event before the current tool: a
    // button-1 press on one of its parts, or pointer motion during a pivot
    // drag.
    virtual int preProcessEvent(SoHandleEventAction* action);
    void handleEvent(SoHandleEventAction* action) override;
    // Sets up the hit for a part as a press on it would.
    void pickPart(int part) override { setHitAction(part); }
    void highlight(bool on) override;
    int getHitPart() const { return hitPart; }
    int getHitKind() const { return hitKind; }

    // ---- sync data ----
    void addSyncDataCallback(SyncDataCB* function, void* data) override;
    void removeSyncDataCallback(SyncDataCB* function, void* data) override;
    void invokeSyncDataCallbacks() override;

    KxAsset* getAsset() const override { return asset; }
    void setAsset(KxAsset* newAsset) override { asset = newAsset; }

    SbBool setUpConnections(SbBool onOff, SbBool doItAlways = FALSE) override;

    // ---- the scene, by child index ----
    // The group of the six axes; axis n is its child n (1 to 6).
    SoSeparator* getTriSkewerGroup() const;
    // Null for an axis outside 1 to 6.
    SoSeparator* getAxis(int axis) const;
    SoSwitch* getActiveSwitch(int axis) const;
    SoSwitch* getPlaneSwitch(int axis) const;
    SoSwitch* getLimitSwitch(int axis) const;
    SoTransform* getLimitTransform(int axis) const;
    SoLocateHighlight* getInactiveGeom(int axis) const;

protected:
    ~KxTriSkewerDragger() override;
    void setDefaultOnNonWritingFields() override;

    int findPickedPart(const SoPickedPoint* picked) const;
    void setHitAction(int part);
    void dragStart();
    void drag();
    void dragFinish();
    // The point under the cursor on the drag plane, dragger-local; false
    // when the ray misses it.
    bool getSnapPoint(SbVec3f& point) const;
    void updateCenterFromDrag();
    SbVec3f snapCenterToBoundingBox(const SbVec3f& p) const;
    // Closer than 6 pixels on screen (dragger-local points).
    bool pointsSnap(const SbVec3f& a, const SbVec3f& b) const;
    bool snapToLimitLine(float& absolute, float& relative) const;

private:
    static void skewerStartCB(void* data, SoDragger* dragger);
    static void skewerMotionCB(void* data, SoDragger* dragger);
    static void skewerFinishCB(void* data, SoDragger* dragger);
    static void surroundScaleChangedCB(void* data, JwSurroundScale* scale);
    static void silentChangeCB(void* data, SoSensor* sensor);
    void announceSilentChanges();

    void setUpDefaultParts();
    void toggleAxis(int axis);
    void setHighlightMode(SoLocateHighlight* node, bool on) const;
    void placeLimitMarker(int axis);
    float limitOf(int axis) const;
    // Stores the axis' limit and moves its marker.
    void storeLimit(int axis, float distance);
    SoSeparator* getPlaneSeparator(int axis) const;
    SoLocateHighlight* getArrow(int axis) const;
    SoLocateHighlight* getSpinner(int axis) const;
    // The box's front (or rectangle's) material, or its back one.
    SoMaterial* boxMaterial(bool front) const;
    // The cursor's ray in dragger-local space.
    SbLine cursorRay() const;
    void clickAxis();
    void startCenterDrag();
    void moveCenter();
    void finishCenterDrag();
    void startLimitDrag();
    void moveLimit();
    void finishLimitDrag();
    // The axis (1 to 6) a part names, or 0.
    static int axisOfPart(int part);
    float dimensionOfAxis(int axis) const;
    SoSeparator* surroundBoxNode() const;
    // Where a dragger-local point shows, in viewport pixels.
    SbVec2f toScreenPixels(const SbVec3f& local) const;
    void sendLimitStage(int stage, float amount);
    // A pivot gesture carrying the running one's plane, the pivot's travel
    // since the start, the pivot and the start pivot.
    KxTranslateCenterGesture* newCenterGesture() const;

    struct SyncListener {
        SyncDataCB* function;
        void* data;
    };
    std::vector<SyncListener> syncListeners;

    int hitPart = NONE;
    int hitKind = HIT_NONE;
    SoNode* hitNode = nullptr;
    SbPlane dragPlane;
    SbVec3f startCenter{0, 0, 0};
    SbVec3f grabOffset{0, 0, 0};
    float startLimit = 0.0f;
    int motionCount = 0;
    KxTranslateCenterGesture* centerGesture = nullptr;

    bool singleAxisMode = false;
    bool symmetricAxisMode = false;
    bool limitMarkers = false;
    int planar = FALSE;
    bool symmetricLimitMode = false;
    bool biSymmetricLimitMode = false;
    bool relativeLimitMode = false;
    bool axisPicking = false;
    bool moveCenterEnabled = true;
    SbVec3f center{0, 0, 0};
    SbVec3f dimension{1, 1, 1};
    SbVec3f offsetToBBoxCenter{0, 0, 0};
    SbVec3f positiveLimits{0, 0, 0};
    SbVec3f negativeLimits{0, 0, 0};
    float relativeLimitValue = 0.0f;
    int axisGeometryType = ARROW;
    SbBool connectionsOn = FALSE;
    KxAsset* asset = nullptr;
    // Tells the scene of geometry changed during a traversal, afterwards.
    SoOneShotSensor silentChangeSensor;
    bool silentChanges = false;
};
