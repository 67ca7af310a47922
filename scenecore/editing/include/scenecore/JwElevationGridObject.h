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
    // The grid's color, normal and texCoord as well.
    int deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    int pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    using JwShapeObject::deleteSubselectionField;
    using JwShapeObject::pasteSubselectionField;
    static int canCreate(ZvNode* node);

protected:
    ~JwElevationGridObject() override;
};
