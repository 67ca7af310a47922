#pragma once
// Editable object of a Collision group, bare or in its wrapper transform.

#include <scenecore/JwSingletonGroupObject.h>

class ZvCollision;

class JwCollisionObject : public JwSingletonGroupObject {
    SO_NODE_HEADER(JwCollisionObject);

public:
    static void initClass();
    JwCollisionObject();

    ZvCollision* getCollision() const;
    // The collision's proxy as well.
    int deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    int pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) override;
    using JwSingletonGroupObject::deleteSubselectionField;
    using JwSingletonGroupObject::pasteSubselectionField;
    static int canCreate(ZvNode* node);

protected:
    ~JwCollisionObject() override;
};
