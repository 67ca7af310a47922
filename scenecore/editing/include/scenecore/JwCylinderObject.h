#pragma once
// Shape object of a shape whose geometry is a Cylinder.

#include <scenecore/JwShapeObject.h>

class ZvCylinder;

class JwCylinderObject : public JwShapeObject {
    SO_NODE_HEADER(JwCylinderObject);

public:
    static void initClass();
    JwCylinderObject();

    ZvCylinder* getCylinder() const;
    // A plain field assignment; callers that undo record the field first.
    void setCylinder(ZvCylinder* node);
    static int canCreate(ZvNode* node);

protected:
    ~JwCylinderObject() override;
};
