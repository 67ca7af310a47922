#pragma once
// Editable object of an Anchor, bare or in its wrapper transform.

#include <scenecore/JwSingletonGroupObject.h>

class JwAnchorObject : public JwSingletonGroupObject {
    SO_NODE_HEADER(JwAnchorObject);

public:
    static void initClass();
    JwAnchorObject();

    static int canCreate(ZvNode* node);

protected:
    ~JwAnchorObject() override;
};
