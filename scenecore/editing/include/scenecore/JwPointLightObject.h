/*
 * Links a light node and its icon in both directions: gestures and applied matrices arrive through
 * the overrides, while a field sensor lets changes made to the light from elsewhere reach the
 * transform.
 */
#pragma once
// The editable object of a PointLight (and kinds derived from it): a ball
// icon at the light's location, moved by dragging it.

#include <scenecore/JwLightObject.h>

class SoFieldSensor;
class SoSensor;
class ZvPointLight;

class JwPointLightObject : public JwLightObject {
    SO_NODE_HEADER(JwPointLightObject);

public:
    static void initClass();
    static int canCreate(ZvNode* node);
    JwPointLightObject();

    void setNode(ZvNode* node) override;
    void applyTransformation(const SbMatrix& matrix) override;
    void saveUndoItemsForTransform() override;
    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                              const SbMatrix& objectToGesture) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                               const SbMatrix& objectToGesture) override;
    // A VRML97 PointLight shines equally in all directions and has no direction field, so a rotate
    // handle would have no orientation to set.
    int isWantingRotateHandles() override { return FALSE; }
    int isWantingScaleHandles() override { return FALSE; }
    void updateSnapSource() override;
    virtual void attachLightFieldSensors();
    virtual void detachLightFieldSensors();
    ZvPointLight* getPointLight() const;
    void updateTransform();

protected:
    ~JwPointLightObject() override;
    // Static because a sensor calls a plain function pointer, which carries no object of its own.
    static void updateTransformCB(void* data, SoSensor* sensor);

private:
    SoFieldSensor* locationSensor = nullptr;
    SbVec3f startLocation;
};
