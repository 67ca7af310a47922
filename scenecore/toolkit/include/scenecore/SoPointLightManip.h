#pragma once
// A point light that carries a point-light dragger as a hidden child:
// dragging moves the light, and setting its location or colour moves or
// recolours the dragger. Applications swap one in for a point light on a
// path (replaceNode) and back (replaceManip).

#include <scenecore/SoPointLight.h>

class SoChildList;
class SoDragger;
class SoFieldSensor;
class SoPath;
class SoSensor;

class SoPointLightManip : public SoPointLight {
    SO_NODE_HEADER(SoPointLightManip)

public:
    SoPointLightManip();
    static void initClass();

    // Child 0 when it is a dragger, else null.
    SoDragger* getDragger();

    // Puts this manip in place of the light the path ends at, with its
    // values; 1 when done.
    int replaceNode(SoPath* path);
    // Puts newOne (a new light when null) in place of this manip at the
    // path's end, with this manip's values; 1 when done.
    int replaceManip(SoPath* path, SoPointLight* newOne) const;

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
    ~SoPointLightManip() override;

    void setDragger(SoDragger* newDragger);
    void copyContents(const SoFieldContainer* fromFC, SbBool copyConnections) override;

    // Copies the light's values into `to`, each only when it differs; a
    // manip destination then moves its dragger.
    static void transferFieldValues(const SoPointLight* from, SoPointLight* to);
    static void valueChangedCB(void* data, SoDragger* dragger);
    static void fieldSensorCB(void* data, SoSensor* sensor);

private:
    int getNumChildren() const;
    void attachSensors();
    void detachSensors();

    SoChildList* children;
    SoFieldSensor* locationFieldSensor;
    SoFieldSensor* colorFieldSensor;
};
