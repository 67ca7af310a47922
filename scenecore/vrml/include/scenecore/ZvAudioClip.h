#pragma once
// The VRML97 AudioClip node as the authoring side keeps it: its fields, and
// a fetch of its url after every read and url change, so that a clip that
// cannot be reached is known. It plays nothing.

#include <scenecore/SoMFString.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvNode.h>

class ZvAudioClip : public ZvNode {
    SO_NODE_HEADER(ZvAudioClip);

public:
    static void initClass();
    ZvAudioClip();

    SoMFString url;
    SoSFString description;
    SoSFBool loop;
    SoSFTime startTime;
    SoSFTime stopTime;
    SoSFFloat pitch;
    SoSFTime duration_changed;
    SoSFBool isActive;

    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvAudioClip() override;
};
