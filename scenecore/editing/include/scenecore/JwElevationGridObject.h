#pragma once
// Shape object of a shape whose geometry is an ElevationGrid.

#include <scenecore/JwShapeObject.h>

class ZvElevationGrid;

class JwElevationGridObject : public JwShapeObject {
    SO_NODE_HEADER(JwElevationGridObject);

public:
    static void initClass();
    JwElevationGridObject();

    ZvElevationGrid* getElevationGrid() const;
    static int canCreate(ZvNode* node);

protected:
    ~JwElevationGridObject() override;
};
