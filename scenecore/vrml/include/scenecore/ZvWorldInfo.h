/*
 * Declares a child node that carries only descriptive text. isTangible answers FALSE, so a caller
 * that asks can tell it from nodes with a presence in the scene.
 */
#pragma once
// The VRML97 WorldInfo: the world's title and free-form information.

#include <scenecore/SoMFString.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvChildNode.h>

class ZvWorldInfo : public ZvChildNode {
    SO_NODE_HEADER(ZvWorldInfo);

public:
    static void initClass();
    ZvWorldInfo();

    SoSFString title;
    SoMFString info;

    FieldAccess getFieldAccess(const SoField* field) const override;
    SbBool isTangible() const override { return FALSE; }

protected:
    ~ZvWorldInfo() override;
};
