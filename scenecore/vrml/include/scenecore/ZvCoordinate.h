#pragma once
// The VRML97 Coordinate node: the point list that indexed geometry and
// point sets read their vertices from.

#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvNode.h>

class ZvCoordinate : public ZvNode {
    SO_NODE_HEADER(ZvCoordinate);

public:
    static void initClass();
    ZvCoordinate();

    SoMFVec3f point;

    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvCoordinate() override;
};
