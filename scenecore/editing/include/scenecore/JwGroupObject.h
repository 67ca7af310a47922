#pragma once
// Editable object of a Group, bare or in its wrapper transform.

#include <scenecore/JwSingletonGroupObject.h>

class JwGroupObject : public JwSingletonGroupObject {
    SO_NODE_HEADER(JwGroupObject);

public:
    static void initClass();
    JwGroupObject();

    static int canCreate(ZvNode* node);

protected:
    ~JwGroupObject() override;
};
