#pragma once
// The VRML97 Sound node as the authoring side keeps it: the emitter's
// fields, held and checked (ranges of intensity, priority and the
// ellipsoids), never played.

#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFVec3f.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvSFNode.h>

class ZvSound : public ZvChildNode {
    SO_NODE_HEADER(ZvSound);

public:
    static void initClass();
    ZvSound();

    ZvSFNode source;
    SoSFFloat intensity;
    SoSFFloat priority;
    SoSFVec3f location;
    SoSFVec3f direction;
    SoSFFloat minBack;
    SoSFFloat minFront;
    SoSFFloat maxBack;
    SoSFFloat maxFront;
    SoSFBool spatialize;

    FieldAccess getFieldAccess(const SoField* field) const override;
    // The source's type, intensity and priority within 0 to 1, and no
    // negative ellipsoid distance (reported once).
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;

protected:
    ~ZvSound() override;
};
