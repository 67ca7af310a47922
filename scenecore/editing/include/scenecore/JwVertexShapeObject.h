#pragma once
// Shape object of a shape whose geometry is a vertex shape (face, line and
// point sets).

#include <scenecore/JwShapeObject.h>

class JwVertexShapeObject : public JwShapeObject {
    SO_NODE_HEADER(JwVertexShapeObject);

public:
    static void initClass();
    JwVertexShapeObject();

    static int canCreate(ZvNode* node);

protected:
    ~JwVertexShapeObject() override;
};
