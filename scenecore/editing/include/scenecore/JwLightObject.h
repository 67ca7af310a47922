#pragma once
// Base of the light objects: their icons are hidden and shown together.

#include <scenecore/JwIconicObject.h>

class ZvLight;

class JwLightObject : public JwIconicObject {
    SO_NODE_ABSTRACT_HEADER(JwLightObject);

public:
    static void initClass();
    static void hideAllIcons();
    static void showAllIcons();
    static int areIconsVisible();
    ZvLight* getLight() const;

protected:
    JwLightObject();
    ~JwLightObject() override;
};
