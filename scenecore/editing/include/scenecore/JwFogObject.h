#pragma once
// Editable object of a Fog node, which is its own node.

#include <scenecore/JwIntangibleObject.h>

class JwFogObject : public JwIntangibleObject {
    SO_NODE_HEADER(JwFogObject);

public:
    static void initClass();
    JwFogObject();

    static int canCreate(ZvNode* node);

protected:
    ~JwFogObject() override;
};
