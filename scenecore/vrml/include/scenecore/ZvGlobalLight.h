#pragma once
// Base of the lights whose effect is not limited to their group (point and
// spot lights). They are not drawn where they stand: the scene manager finds
// them with a search and calls their globalRender at the start of every
// render traversal, with the matrix accumulated along their path.

#include <scenecore/ZvLight.h>

class ZvGlobalLight : public ZvLight {
    SO_NODE_ABSTRACT_HEADER(ZvGlobalLight);

public:
    static void initClass();

protected:
    ZvGlobalLight();
    ~ZvGlobalLight() override;
};
