#pragma once
// Shape object of a shape whose geometry is a Text.

#include <scenecore/JwShapeObject.h>

class ZvText;

class JwTextObject : public JwShapeObject {
    SO_NODE_HEADER(JwTextObject);

public:
    static void initClass();
    JwTextObject();

    ZvText* getText() const;
    static int canCreate(ZvNode* node);

protected:
    ~JwTextObject() override;
};
