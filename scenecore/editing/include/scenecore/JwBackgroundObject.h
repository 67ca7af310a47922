#pragma once
// Editable object of a Background node, which is its own node.

#include <scenecore/JwIntangibleObject.h>

class JwBackgroundObject : public JwIntangibleObject {
    SO_NODE_HEADER(JwBackgroundObject);

public:
    static void initClass();
    JwBackgroundObject();

    static int canCreate(ZvNode* node);

protected:
    ~JwBackgroundObject() override;
};
