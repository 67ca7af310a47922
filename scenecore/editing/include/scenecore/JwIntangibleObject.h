#pragma once
// Editable object of a node with no place in space (background, fog,
// interpolator, script, sensor, ...): it can be selected, copied, hidden and
// deleted, but has no dragger and no wrapper, so its node is the node itself.

#include <scenecore/JwObject.h>

class JwIntangibleObject : public JwObject {
    SO_NODE_ABSTRACT_HEADER(JwIntangibleObject);

public:
    static void initClass();

protected:
    JwIntangibleObject();
    ~JwIntangibleObject() override;
};
