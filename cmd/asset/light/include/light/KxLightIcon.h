#pragma once
// The editor's picture of a light: a star for a point light, a lamp for the
// other kinds, a line to the aim point and, while the light is selected, a
// direction arrow (or, for a point light, a circle of its distance). It
// lives in the light's PROTO instance and is never written to a file.

#include <scenecore/SbColor.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/ZvTransform.h>

class KxMetaMgr;
class ZvGroup;
class ZvMaterial;
class ZvShape;
class ZvSwitch;

class KxLightIcon : public ZvTransform {
    SO_NODE_HEADER(KxLightIcon);

public:
    static void initClass();
    KxLightIcon();

    // 0 for a point light, 1 for every other kind.
    int getType() const;
    void setType(int type);
    void setDistance(float distance);
    float getDistance() const;
    void rebuildCircle(float radius);

    // Each switch holds at most one child, however often these are called.
    void hideArrow();
    void showArrow();
    int arrowIsShowing() const;

    void setColor(const SbColor& color);
    void hide();
    void show();
    bool isShown() const;
    SbVec3f getLightOffset() const { return SbVec3f(0, 0, getDistance()); }
    static KxMetaMgr* findMetaMgr();

    ZvSwitch* getArrowSwitch() const { return arrowSwitch; }
    ZvSwitch* getCircleSwitch() const { return circleSwitch; }
    ZvMaterial* getMaterial() const { return material; }

protected:
    ~KxLightIcon() override;

private:
    // Hides the switch and leaves it without children.
    static void emptySwitch(ZvSwitch* sw);
    // Makes `child` the switch's only child and shows it.
    static void showOnly(ZvSwitch* sw, ZvNode* child);

    ZvMaterial* material = nullptr;
    ZvSwitch* visibilitySwitch = nullptr;
    ZvSwitch* typeSwitch = nullptr;
    ZvSwitch* arrowSwitch = nullptr;
    ZvSwitch* circleSwitch = nullptr;
    ZvShape* lineShape = nullptr;
    ZvShape* circleShape = nullptr;
    ZvGroup* arrowGroup = nullptr;
};
