#pragma once
// Shape object of a shape whose geometry is a Sphere.

#include <scenecore/JwShapeObject.h>

class ZvSphere;

class JwSphereObject : public JwShapeObject {
    SO_NODE_HEADER(JwSphereObject);

public:
    static void initClass();
    JwSphereObject();

    ZvSphere* getSphere() const;
    // A plain field assignment; callers that undo record the field first.
    void setSphere(ZvSphere* node);
    static int canCreate(ZvNode* node);

protected:
    ~JwSphereObject() override;
};
