#pragma once
// Base of the proximity and visibility sensor objects: the icon is the
// sensor's own box, and dragging moves and scales the sensor's center and
// size (the box stays axis-aligned).

#include <scenecore/JwIconicObject.h>

class SoFieldSensor;
class SoSensor;
class ZvBBoxSensor;

class JwBBoxSensorObject : public JwIconicObject {
    SO_NODE_ABSTRACT_HEADER(JwBBoxSensorObject);

public:
    static void initClass();

    void setNode(ZvNode* node) override;
    void applyTransformation(const SbMatrix& matrix) override;
    void saveUndoItemsForTransform() override;
    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                              const SbMatrix& objectToGesture) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                               const SbMatrix& objectToGesture) override;
    int isWantingRotateHandles() override { return FALSE; }
    void updateSnapSource() override;
    virtual void attachSensorFieldSensors();
    virtual void detachSensorFieldSensors();
    ZvBBoxSensor* getBBoxSensor() const;
    void updateTransform();

protected:
    JwBBoxSensorObject();
    ~JwBBoxSensorObject() override;
    static void updateTransformCB(void* data, SoSensor* sensor);

private:
    // The box of centre and size carried by the matrix, rotation dropped.
    void placeBox(const SbVec3f& center, const SbVec3f& size, const SbMatrix& matrix);

    SoFieldSensor* sensors[2] = {nullptr, nullptr};
    SbVec3f startCenter;
    SbVec3f startSize;
};

// The object of a ProximitySensor.
class JwProximitySensorObject : public JwBBoxSensorObject {
    SO_NODE_HEADER(JwProximitySensorObject);

public:
    static void initClass();
    static int canCreate(ZvNode* node);
    JwProximitySensorObject();
    static void hideAllIcons();
    static void showAllIcons();
    static int areIconsVisible();
    ZvBBoxSensor* getProximitySensor() const { return getBBoxSensor(); }

protected:
    ~JwProximitySensorObject() override;
};

// The object of a VisibilitySensor.
class JwVisibilitySensorObject : public JwBBoxSensorObject {
    SO_NODE_HEADER(JwVisibilitySensorObject);

public:
    static void initClass();
    static int canCreate(ZvNode* node);
    JwVisibilitySensorObject();
    static void hideAllIcons();
    static void showAllIcons();
    static int areIconsVisible();
    ZvBBoxSensor* getVisibilitySensor() const { return getBBoxSensor(); }

protected:
    ~JwVisibilitySensorObject() override;
};
