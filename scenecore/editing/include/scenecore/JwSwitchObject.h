#pragma once
// Editable object of a Switch: which child it shows depends on the
// child's place, so its children are ordered.

#include <scenecore/JwSingletonGroupObject.h>

class ZvSwitch;

class JwSwitchObject : public JwSingletonGroupObject {
    SO_NODE_HEADER(JwSwitchObject);

public:
    static void initClass();
    JwSwitchObject();

    ZvSwitch* getSwitch() const;
    int isOrdered() const override { return TRUE; }
    static int canCreate(ZvNode* node);

protected:
    ~JwSwitchObject() override;
};
