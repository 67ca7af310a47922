#pragma once
// The editable object of a DirectionalLight. The light has no position in
// VRML97, so the object keeps one for its icon (not written with the
// world); the scene places lights that have none yet.

#include <scenecore/JwLightObject.h>
#include <scenecore/SoSFVec3f.h>

class SoFieldSensor;
class SoSensor;
class ZvDirectionalLight;

class JwDirectionalLightObject : public JwLightObject {
    SO_NODE_HEADER(JwDirectionalLightObject);

public:
    // Where the icon stands; not one of the object's listed fields.
    SoSFVec3f location;

    static void initClass();
    static int canCreate(ZvNode* node);
    JwDirectionalLightObject();

    void setNode(ZvNode* node) override;
    void copyObjectContents(const JwObject* source) override;
    void applyTransformation(const SbMatrix& matrix) override;
    void saveUndoItemsForTransform() override;
    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                              const SbMatrix& objectToGesture) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                               const SbMatrix& objectToGesture) override;
    int isWantingScaleHandles() override { return FALSE; }
    void updateSnapSource() override;
    // A light never placed adds nothing to bounding boxes.
    void getBoundingBoxChildren(SoGetBoundingBoxAction* action) override;
    virtual void attachLightFieldSensors();
    virtual void detachLightFieldSensors();

    void setLocation(const SbVec3f& point);
    int isLocationSet() const { return locationSet; }
    ZvDirectionalLight* getDirectionalLight() const;
    void updateTransform();
    static void updateTransformCB(void* data, SoSensor* sensor);

protected:
    ~JwDirectionalLightObject() override;

private:
    int locationSet = FALSE;
    SoFieldSensor* sensors[2] = {nullptr, nullptr};
    SbVec3f startTranslation;
    SbRotation startRotation;
    SbVec3f rememberedDirection{0, 0, -1};
};
