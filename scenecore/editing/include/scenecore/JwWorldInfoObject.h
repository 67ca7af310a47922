#pragma once
// Editable object of a WorldInfo node, which is its own node.

#include <scenecore/JwIntangibleObject.h>

class ZvWorldInfo;

class JwWorldInfoObject : public JwIntangibleObject {
    SO_NODE_HEADER(JwWorldInfoObject);

public:
    static void initClass();
    JwWorldInfoObject();

    ZvWorldInfo* getWorldInfo() const;
    static int canCreate(ZvNode* node);

protected:
    ~JwWorldInfoObject() override;
};
