#pragma once
// The base of every asset: one visible object of a page. An asset owns a
// small piece of the document's scene, a transform holding a scale
// transform holding one instance of the PROTO its class stands for, and
// knows the effects that use it.

#include <basics/QbCallbackObj.h>
#include <framework/KxFieldSheetElement.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SbXfBox3f.h>

#include <cstdint>
#include <vector>

class KxCPropertySheet;
class KxEffect;
class SoNode;
class SoPath;
class ZvBaseGroup;
class ZvProtoDef;
class ZvProtoUse;
class ZvTransform;

class KxAsset : public KxFieldSheetElement {
    KX_ELEMENT_HEADER()

public:
    // Asset attributes that effects and tools ask about; numbers are fixed.
    enum Attributes {
        ATTR_TRANSPARENCY = 0,
        ATTR_POSITION = 1,
        ATTR_ORIENTATION = 2,
        ATTR_SIZE = 3,
        ATTR_COLOR = 4,
        ATTR_APPEARANCE_5 = 5,
        ATTR_APPEARANCE_6 = 6,
        ATTR_APPEARANCE_7 = 7,
        ATTR_8 = 8,
        ATTR_TEXTURE_TRANSFORM_9 = 9,
        ATTR_TEXTURE_TRANSFORM_10 = 10,
        ATTR_TEXTURE_TRANSFORM_11 = 11,
        ATTR_SURFACE_RIPPLE = 12,
        ATTR_13 = 13,
        ATTR_VISIBILITY = 14,
        ATTR_SOUND = 15,
        ATTR_POINTER_SENSING = 16,
        ATTR_22 = 22,
        ATTR_SCALE_BY_TRANSFORM = 23,
        ATTR_TEXTURE = 24,
    };

    static const QbCallbackID PATH_CHANGED_CB;

    explicit KxAsset(KxMetaMgr* metaMgr);
    ~KxAsset() override;

    // Builds the scene part; subclasses call this first, then fill the instance.
    virtual void genVrml();
    virtual ZvProtoDef* getProtoDef() const = 0;
    ZvProtoUse* getProto() const { return instance; }
    virtual ZvTransform* getTransform() const { return transform; }
    virtual ZvTransform* getScaleTransform() const { return scaleTransform; }

    // Replaces the instance below `parent` by a fresh one of the current
    // definition with the same values, name and group references.
    virtual void replaceProto(ZvBaseGroup* parent, long fileVersion);
    virtual void fixAllReferences(ZvProtoUse* newInstance, long fileVersion);

    void setUpPropertyTable() override;
    void updateProperties(KxCPropertySheet* sheet, bool notify) override;

    virtual int okToSet(Attributes attribute) const;
    virtual int okToChange(Attributes) const { return 1; }
    virtual void updateCapabilities() {}
    virtual int hasTexture() const { return getNumTextureComponents() > 0 ? 1 : 0; }
    unsigned long getNumTextureComponents() const { return capabilities & 7u; }
    virtual int prefersCustomAppearance() const { return 0; }
    virtual bool getCoordFromTexCoord(const SbVec2f&, SbVec3f&) { return false; }
    virtual void scaleGeometry(const SbVec3f&) {}
    virtual void showPartsFeedback(bool) {}
    virtual void deselectAllParts() {}
    virtual void addCallbacks() {}
    virtual void removeCallbacks() {}
    virtual void setVisibility(int visible);
    void PathChanged(KxAsset* group);

    bool isTangible() const { return tangible; }
    bool hasPickableParts() const { return pickableParts; }
    bool hasPlanarFeedback() const { return planarFeedback; }

    // An effect already linked is not added a second time.
    void linkEffect(KxEffect* effect);
    void unlinkEffect(KxEffect* effect);
    const std::vector<KxEffect*>& getEffectList() const { return effects; }
    void linkSecondaryEffect(KxEffect* effect);
    void unlinkSecondaryEffect(KxEffect* effect);
    const std::vector<KxEffect*>& getSecondaryEffectList() const { return secondaryEffects; }

    void destroyMe() override;

    // "xforms" names the asset's own transforms, which hold its instance: a
    // file may not refer to a node from inside it, so the chain is left out
    // while the asset is written and rebuilt from the scene when it is read.
    void preWrite(KxWriteKind kind) override;
    void postWrite(KxWriteKind kind) override;
    // The same for any world written of the document; setting aside twice
    // keeps the first, and putting back does nothing unless set aside.
    void setXformsAside();
    void putXformsBack();

    // The record names the scene nodes after the id; reading finds them again
    // by the file number and adopts them.
    void write(QbString& out) override;
    int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                     ZvCullingGroup* cullingGroup, int fileVersion) override;
    using KxFieldSheetElement::reconnect;
    virtual int reconnect(ZvCullingGroup* root, long fileVersion);

    // The four pointer sensors, shared by the effects that insert them; a
    // count in the sensor instance says how many do. Null without the
    // sensor's PROTO file or on an asset that is not tangible.
    enum SensorKind { TOUCH_SENSOR = 0, SPHERE_SENSOR, CYLINDER_SENSOR, PLANE_SENSOR, NUM_SENSORS };
    ZvProtoUse* getSensor(SensorKind kind) const { return sensors[kind]; }
    ZvProtoUse* insertSensor(SensorKind kind);
    void removeSensor(SensorKind kind);
    SoField* findSensorField(SensorKind kind, const char* fieldName) const;
    ZvProtoUse* getTouchSensor() const { return getSensor(TOUCH_SENSOR); }
    ZvProtoUse* getSphereSensor() const { return getSensor(SPHERE_SENSOR); }
    ZvProtoUse* getCylinderSensor() const { return getSensor(CYLINDER_SENSOR); }
    ZvProtoUse* getPlaneSensor() const { return getSensor(PLANE_SENSOR); }
    ZvProtoUse* insertTouchSensor() { return insertSensor(TOUCH_SENSOR); }
    ZvProtoUse* insertSphereSensor() { return insertSensor(SPHERE_SENSOR); }
    ZvProtoUse* insertCylinderSensor() { return insertSensor(CYLINDER_SENSOR); }
    ZvProtoUse* insertPlaneSensor() { return insertSensor(PLANE_SENSOR); }
    void removeTouchSensor() { removeSensor(TOUCH_SENSOR); }
    void removeSphereSensor() { removeSensor(SPHERE_SENSOR); }
    void removeCylinderSensor() { removeSensor(CYLINDER_SENSOR); }
    void removePlaneSensor() { removeSensor(PLANE_SENSOR); }
    SoField* findTouchSensorField(const char* n) const { return findSensorField(TOUCH_SENSOR, n); }
    SoField* findSphereSensorField(const char* n) const {
        return findSensorField(SPHERE_SENSOR, n);
    }
    SoField* findCylinderSensorField(const char* n) const {
        return findSensorField(CYLINDER_SENSOR, n);
    }
    SoField* findPlaneSensorField(const char* n) const { return findSensorField(PLANE_SENSOR, n); }
    // The file and PROTO name of each kind's definition.
    static const char* const mygSensorImplFile[NUM_SENSORS];
    static const char* const mygSensorProtoName[NUM_SENSORS];
    // Drops the loaded definitions, so the next insertion reads the files again.
    static void releaseSensorDefinitions();

    // Splits a placement into the transform and the scale transform's scale.
    void setMatrix(const SbMatrix& m);
    // The first transform effects put in the chain ("xforms"), else the transform.
    virtual ZvTransform* getPublishTransform() const;
    // Through the document's scene, at the transform (non-zero) or the
    // instance: identity and the box at the origin when it is not there.
    virtual SbMatrix getLclToWorldMatrix(int toTransform) const;
    virtual SbBox3f getBoundingBox(int toTransform);
    virtual SbXfBox3f getXfBoundingBox(int toTransform);
    // Moves the transform's center to the middle of the asset, in place.
    virtual void setDefaultCenter();

protected:
    // Bits 0-2 texture components, 3-26 one flag per attribute.
    void setCapabilityBits(uint32_t bits) { capabilities |= bits; }
    void clearCapabilityBits(uint32_t bits) { capabilities &= ~bits; }
    uint32_t getCapabilities() const { return capabilities; }
    // Sets or clears the flag of one attribute; one without a flag is ignored.
    void setAttributeSettable(int attribute, bool settable);
    // The component count (0 to 7) kept in bits 0-2.
    void setNumTextureComponents(unsigned long components) {
        capabilities = (capabilities & ~7u) | static_cast<uint32_t>(components & 7u);
    }
    void setTangible(bool value) { tangible = value; }
    void setPickableParts(bool value) { pickableParts = value; }
    void setPlanarFeedback(bool value) { planarFeedback = value; }
    // Binds the editing object to the instance and publishes its fields.
    void protoHasBeenSet();
    // Takes a reference to each given node in place of the current ones.
    void setSceneNodes(ZvTransform* xf, ZvTransform* scaleXf, ZvProtoUse* proto);

private:
    static constexpr uint32_t kCapabilityMask = (1u << 27) - 1;

    uint32_t capabilities = 0;
    bool tangible = true;
    bool pickableParts = false;
    bool planarFeedback = true;
    ZvProtoUse* instance = nullptr;
    ZvTransform* transform = nullptr;
    ZvTransform* scaleTransform = nullptr;
    long modifyNumTimesEnabled(SensorKind kind, long delta);
    // The stored node of that name below `from`, or null.
    static SoNode* findNamed(SoNode* from, const char* format, uint32_t number);
    // The path from the document's root to the transform or the instance.
    SoPath* pathInDocument(int toTransform) const;

    // Empty "xforms" after reading: the chain from the transform down to
    // the scale transform, each node's only child being the next.
    void rebuildXforms();

    ZvProtoUse* sensors[NUM_SENSORS] = {nullptr, nullptr, nullptr, nullptr};
    // The chain kept aside while the asset is written (one reference each).
    std::vector<SoNode*> xformsWhileWriting;
    bool xformsSetAside = false;
    std::vector<KxEffect*> effects;
    std::vector<KxEffect*> secondaryEffects;
};
