#pragma once
// The editable object of a Viewpoint: a camera icon at its position, turned
// by its orientation. Seen from its own position (a view through the
// viewpoint) the icon is neither drawn nor picked.

#include <scenecore/JwIconicObject.h>

class SoFieldSensor;
class SoSensor;
class ZvViewpoint;

class JwViewpointObject : public JwIconicObject {
    SO_NODE_HEADER(JwViewpointObject);

public:
    static void initClass();
    static int canCreate(ZvNode* node);
    JwViewpointObject();

    void setNode(ZvNode* node) override;
    void applyTransformation(const SbMatrix& matrix) override;
    void saveUndoItemsForTransform() override;
    void respondToMotionStart(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                              const SbMatrix& objectToGesture) override;
    void respondToMotionMiddle(JwMotionGesture* gesture, const SbMatrix& gestureToObject,
                               const SbMatrix& objectToGesture) override;
    int isWantingScaleHandles() override { return FALSE; }
    void updateSnapSource() override;
    SbBool shouldTraverse(SoAction* action) const override;
    virtual void attachViewpointFieldSensors();
    virtual void detachViewpointFieldSensors();
    ZvViewpoint* getViewpoint() const;
    void updateTransform();

    static void hideAllIcons();
    static void showAllIcons();
    static int areIconsVisible();

protected:
    ~JwViewpointObject() override;
    static void updateTransformCB(void* data, SoSensor* sensor);

private:
    SoFieldSensor* sensors[2] = {nullptr, nullptr};
    SbVec3f startPosition;
    SbRotation startOrientation;
};
