#pragma once
// Editable object of any interpolator node, which is its own node.

#include <scenecore/JwIntangibleObject.h>

class JwInterpolatorObject : public JwIntangibleObject {
    SO_NODE_HEADER(JwInterpolatorObject);

public:
    static void initClass();
    JwInterpolatorObject();

    static int canCreate(ZvNode* node);

protected:
    ~JwInterpolatorObject() override;
};
