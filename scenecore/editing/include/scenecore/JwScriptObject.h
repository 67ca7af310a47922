#pragma once
// Editable object of a Script node, which is its own node.

#include <scenecore/JwIntangibleObject.h>

class ZvScript;

class JwScriptObject : public JwIntangibleObject {
    SO_NODE_HEADER(JwScriptObject);

public:
    static void initClass();
    JwScriptObject();

    ZvScript* getScript() const;
    static int canCreate(ZvNode* node);

protected:
    ~JwScriptObject() override;
};
