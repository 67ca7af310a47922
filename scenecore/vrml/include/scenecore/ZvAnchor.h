#pragma once
// The VRML97 Anchor node: a group that carries a link. The authoring side
// keeps and writes the link fields; following links is the player's work.

#include <scenecore/SoMFString.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvCullingGroup.h>

class ZvAnchor : public ZvCullingGroup {
    SO_NODE_HEADER(ZvAnchor);

public:
    static void initClass();
    ZvAnchor();

    SoMFString url;
    SoSFString description;
    SoMFString parameter;

    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvAnchor() override;
};
