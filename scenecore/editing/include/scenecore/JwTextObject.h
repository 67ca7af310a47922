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
    // The text's fontStyle as well.
    int deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    int pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    using JwShapeObject::deleteSubselectionField;
    using JwShapeObject::pasteSubselectionField;
    static int canCreate(ZvNode* node);

protected:
    ~JwTextObject() override;
};
