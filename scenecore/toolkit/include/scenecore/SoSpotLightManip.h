#pragma once
// A spot light that carries a spot-light dragger as a hidden child:
// dragging moves, aims and widens the light, and setting its location,
// direction, cut-off angle or colour changes the dragger to match.
// Applications swap one in for a spot light on a path (replaceNode) and
// back (replaceManip).

#include <scenecore/SoSpotLight.h>

class SoChildList;
class SoDragger;
class SoFieldSensor;
class SoPath;
class SoSensor;

class SoSpotLightManip : public SoSpotLight {
    SO_NODE_HEADER(SoSpotLightManip)

public:
    SoSpotLightManip();
    static void initClass();

    // Child 0 when it is a dragger, else null.
    SoDragger* getDragger();

    // Puts this manip in place of the light the path ends at, with its
    // values; 1 when done.
    int replaceNode(SoPath* path);
    // Puts newOne (a new light when null) in place of this manip at the
    // path's end, with this manip's values; 1 when done.
    int replaceManip(SoPath* path, SoSpotLight* newOne) const;

    SoChildList* getChildren() const override;

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void handleEvent(SoHandleEventAction* action) override;
    void pick(SoPickAction* action) override;
    void search(SoSearchAction* action) override;

protected:
    ~SoSpotLightManip() override;

    void setDragger(SoDragger* newDragger);
    void copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) override;

    // Copies the light's values into `to`, each only when it differs; a
    // manip destination then moves its dragger.
    static void transferFieldValues(const SoSpotLight* from, SoSpotLight* to);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    int getNumChildren() const;
    void attachSensors();
    void detachSensors();

    SoChildList* children;
    SoFieldSensor* locationFieldSensor;
    SoFieldSensor* directionFieldSensor;
    SoFieldSensor* cutOffAngleFieldSensor;
    SoFieldSensor* colorFieldSensor;
};
