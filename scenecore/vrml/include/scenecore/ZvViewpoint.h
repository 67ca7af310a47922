#pragma once
// The VRML97 Viewpoint: a bindable camera position. It draws nothing; the
// scene manager keeps which one is bound and the viewer copies it into its
// camera.

#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvBindingNode.h>

class ZvViewpoint : public ZvBindingNode {
    SO_NODE_HEADER(ZvViewpoint);

public:
    static void initClass();
    ZvViewpoint();

    SoSFVec3f position;
    SoSFRotation orientation;
    SoSFFloat fieldOfView;
    SoSFBool jump;
    SoSFString description;
    SoSFTime bindTime;  // eventOut

    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvViewpoint() override;
};
