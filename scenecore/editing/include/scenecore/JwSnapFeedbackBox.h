#pragma once
// A wire box around what is being snapped, with solid planes at the faces
// and centre planes the snap source snapped to. The unit cube is sized by
// "boxSizer" and placed by "allXf".

#include <scenecore/SbMatrix.h>
#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoSubKit.h>

class JwSnapSource;

class JwSnapFeedbackBox : public SoInteractionKit {
    SO_KIT_HEADER(JwSnapFeedbackBox);

public:
    SoSFNode allSwitch;
    SoSFNode allXf;
    SoSFNode boxSizer;
    SoSFNode boxGeom;
    SoSFNode xMinPlaneSwitch;
    SoSFNode xMinPlane;
    SoSFNode xMidPlaneSwitch;
    SoSFNode xMidPlane;
    SoSFNode xMaxPlaneSwitch;
    SoSFNode xMaxPlane;
    SoSFNode yMinPlaneSwitch;
    SoSFNode yMinPlane;
    SoSFNode yMidPlaneSwitch;
    SoSFNode yMidPlane;
    SoSFNode yMaxPlaneSwitch;
    SoSFNode yMaxPlane;
    SoSFNode zMinPlaneSwitch;
    SoSFNode zMinPlane;
    SoSFNode zMidPlaneSwitch;
    SoSFNode zMidPlane;
    SoSFNode zMaxPlaneSwitch;
    SoSFNode zMaxPlane;

    static void initClass();
    JwSnapFeedbackBox();

    int show(int on);
    int isShown();
    void setMatrix(const SbMatrix& matrix);
    SbMatrix getMatrix();
    void setBoxParams(const SbVec3f& halfSize, const SbVec3f& center);
    // Fits the box to two opposite corners given in the kit's own space.
    void setWorldExtents(const SbVec3f& a, const SbVec3f& b);
    void setHighlightedPlanes(JwSnapSource* source);
    SbVec3f getFarthestCornerWorld(const SbVec3f& point);

protected:
    ~JwSnapFeedbackBox() override;
    // One flag per plane: xMin, xMid, xMax, yMin, ... zMax; only 1 shows.
    void setHighlightedPlanesSub(const int flags[9]);
};
