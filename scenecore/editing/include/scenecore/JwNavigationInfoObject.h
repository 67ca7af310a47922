#pragma once
// Editable object of a NavigationInfo node, which is its own node.

#include <scenecore/JwIntangibleObject.h>

class JwNavigationInfoObject : public JwIntangibleObject {
    SO_NODE_HEADER(JwNavigationInfoObject);

public:
    static void initClass();
    JwNavigationInfoObject();

    static int canCreate(ZvNode* node);

protected:
    ~JwNavigationInfoObject() override;
};
