#pragma once
// Editable object of a Billboard, bare or in its wrapper transform.

#include <scenecore/JwSingletonGroupObject.h>

class JwBillboardObject : public JwSingletonGroupObject {
    SO_NODE_HEADER(JwBillboardObject);

public:
    static void initClass();
    JwBillboardObject();

    static int canCreate(ZvNode* node);

protected:
    ~JwBillboardObject() override;
};
