#pragma once
// The route-debugging sink of worlds written by an older release: one
// eventIn of every VRML97 field type, so that a route of any type could end
// at it. It still reads; the upgrade of loaded graphs removes it, and the
// routes that ended at it go with it.

#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoMFRotation.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFImage.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvSFNode.h>

class VqRouteDebugger : public ZvChildNode {
    SO_NODE_HEADER(VqRouteDebugger);

public:
    static void initClass();
    VqRouteDebugger();

    SoSFBool SFBool;
    SoSFColor SFColor;
    SoSFFloat SFFloat;
    SoSFImage SFImage;
    SoSFInt32 SFInt32;
    ZvSFNode SFNode;
    SoSFRotation SFRotation;
    SoSFString SFString;
    SoSFTime SFTime;
    SoSFVec2f SFVec2f;
    SoSFVec3f SFVec3f;
    SoMFColor MFColor;
    SoMFFloat MFFloat;
    SoMFInt32 MFInt32;
    SoMFNode MFNode;
    SoMFRotation MFRotation;
    SoMFString MFString;
    SoMFVec2f MFVec2f;
    SoMFVec3f MFVec3f;

    FieldAccess getFieldAccess(const SoField* field) const override;
    // Removed from every group that holds it; nothing takes its place.
    void upgradeToVRML(SoPathList& paths) override;

protected:
    ~VqRouteDebugger() override;
};
