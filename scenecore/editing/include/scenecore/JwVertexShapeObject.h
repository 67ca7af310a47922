#pragma once
// Shape object of a shape whose geometry is a vertex shape (face, line and
// point sets).

#include <scenecore/JwShapeObject.h>

class ZvVertexShape;

class JwVertexShapeObject : public JwShapeObject {
    SO_NODE_HEADER(JwVertexShapeObject);

public:
    static void initClass();
    JwVertexShapeObject();

    ZvVertexShape* getVertexShape() const;
    // Coordinates cannot be deleted; colours can.
    int deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    int pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    using JwShapeObject::deleteSubselectionField;
    using JwShapeObject::pasteSubselectionField;
    static int canCreate(ZvNode* node);

protected:
    ~JwVertexShapeObject() override;
};
