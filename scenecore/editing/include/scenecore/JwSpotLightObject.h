/*
 * Declares the scene node that makes a spot light draggable: motion gestures come in through the
 * start and middle overrides, with a start translation and rotation held as members between them,
 * while field sensors have a static callback for changes made elsewhere.
 */
#pragma once
// The editable object of a SpotLight: a cone icon at the light's location
// pointing along its direction; dragging moves and turns the light.

#include <scenecore/JwLightObject.h>

class SoFieldSensor;
class SoSensor;
class ZvSpotLight;

class JwSpotLightObject : public JwLightObject {
    SO_NODE_HEADER(JwSpotLightObject);

public:
    static void initClass();
    static int canCreate(ZvNode* node);
    JwSpotLightObject();

    void setNode(ZvNode* node) override;
    void applyTransformation(const SbMatrix& matrix) override;
    void saveUndoItemsForTransform() override;
    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                              const SbMatrix& objectToGesture) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                               const SbMatrix& objectToGesture) override;
    // The attached dragger offers no scale handles, since a location and a direction have no size.
    int isWantingScaleHandles() override { return FALSE; }
    void updateSnapSource() override;
    virtual void attachLightFieldSensors();
    virtual void detachLightFieldSensors();
    ZvSpotLight* getSpotLight() const;
    void updateTransform();

protected:
    // Protected because nodes are reference counted: unref() destroys them, and a direct delete
    // from outside does not compile.
    ~JwSpotLightObject() override;
    // Static because a sensor takes a plain function pointer; the object has to arrive through
    // data.
    static void updateTransformCB(void* data, SoSensor* sensor);

private:
    SoFieldSensor* sensors[2] = {nullptr, nullptr};
    SbVec3f startTranslation;
    SbRotation startRotation;
    // Starts as the unit vector down negative z, the VRML97 default direction of a SpotLight.
    SbVec3f rememberedDirection{0, 0, -1};
};
