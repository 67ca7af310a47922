#pragma once
// Shape object of a shape whose geometry is a Cone.

#include <scenecore/JwShapeObject.h>

class ZvCone;

class JwConeObject : public JwShapeObject {
    SO_NODE_HEADER(JwConeObject);

public:
    static void initClass();
    JwConeObject();

    ZvCone* getCone() const;
    // A plain field assignment; callers that undo record the field first.
    void setCone(ZvCone* node);
    static int canCreate(ZvNode* node);

protected:
    ~JwConeObject() override;
};
