#pragma once
// Shape object of a shape whose geometry is a Box.

#include <scenecore/JwShapeObject.h>

class ZvBox;

class JwBoxObject : public JwShapeObject {
    SO_NODE_HEADER(JwBoxObject);

public:
    static void initClass();
    JwBoxObject();

    ZvBox* getBox() const;
    // A plain field assignment; callers that undo record the field first.
    void setBox(ZvBox* node);
    static int canCreate(ZvNode* node);

protected:
    ~JwBoxObject() override;
};
