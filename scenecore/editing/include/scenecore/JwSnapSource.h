#pragma once
// What is being moved and how it snaps: its box or points, the kind of
// motion, and the results the guides write while a gesture runs. The
// transform editor installs one in the snap manager. The geometric helpers
// come with the snapping guides.

#include <scenecore/JwMotionGesture.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoSubNode.h>

class JwSnapSource : public SoNode {
    SO_NODE_HEADER(JwSnapSource);

public:
    enum SourceType { BBOX = 0, POINTS = 1, POINTS_INDEXED = 2 };
    enum SnapUsage {
        UNKNOWN = 0,
        TRANSLATE = 1,
        TRANSLATE_CENTER = 2,
        ROTATE_1D = 3,
        ROTATE_3D = 4,
        SCALE = 5
    };

    static void initClass();
    JwSnapSource();

    // Prepares for a gesture in that space; clears the results.
    void setupForSnapping(JwMotionGesture::SnapSourceSpace space,
                          const SbRotation& orientation = SbRotation::identity());
    void initResults();

    SoSFEnum sourceType;
    SoSFEnum snapUsage;
    SoSFPath pathToSource;
    SoSFPath pathToPoints;
    SoMFVec3f point;
    SoMFInt32 pointIndex;
    SoSFRotation pointBasedSnapOrient;
    SoSFBool rot1DAxisKnown;
    SoSFVec3f rot1DAxisPoint;
    SoSFVec3f rot1DAxisDir;
    SoSFVec3f rot1DZeroDialPoint;
    SoSFFloat rot1DDialRadius;
    SoSFInt32 rot1DDialMinSizePixels;
    SoSFInt32 rot1DDialMaxSizePixels;
    SoMFBool bboxSnapResult;
    SoMFBool pointSnapXResult;
    SoMFBool pointSnapYResult;
    SoMFBool pointSnapZResult;
    SoSFFloat rot1DAngleResult;
    SoSFBool rot1DSnapResult;

protected:
    ~JwSnapSource() override;
};
