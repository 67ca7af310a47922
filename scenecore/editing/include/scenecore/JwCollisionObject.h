#pragma once
// Editable object of a Collision group, bare or in its wrapper transform.

#include <scenecore/JwSingletonGroupObject.h>

class JwCollisionObject : public JwSingletonGroupObject {
    SO_NODE_HEADER(JwCollisionObject);

public:
    static void initClass();
    JwCollisionObject();

    static int canCreate(ZvNode* node);

protected:
    ~JwCollisionObject() override;
};
