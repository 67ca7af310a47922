#pragma once
// A light on the page: a point, spot or directional light edited through
// a distance, a spread angle, an edge softness and a falloff, which the
// asset turns into the VRML97 light fields of its "Light" instance (and
// back when a document is read). In the editor an icon node draws it.

#include <assetkit/KxAssetFrame.h>
#include <framework/KxAsset.h>
#include <scenecore/SbColor.h>

class KxLightIcon;
class KxLightPropPage;

class KxLightAsset : public KxAsset {
    KX_ELEMENT_HEADER()

public:
    enum LightType { POINT_LIGHT = 0, SPOT_LIGHT = 1, DIRECTIONAL_LIGHT = 2 };
    // A new light's distance: 200 page units of 1/72.
    static constexpr float kNewDistance = 2.7777777f;

    static const QbString mygImplFile;
    static const QbString mygProtoName;
    static ZvProtoDef* mygProtoDef;
    static KxLightPropPage* mygInspProp;

    explicit KxLightAsset(KxMetaMgr* meta);
    ~KxLightAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    static void loadProtoDef();
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }

    QbString getDefaultName() const override;
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    QbString getDllName() const override { return QbString("light"); }
    unsigned int getTitleId() const override { return 1; }

    void genVrml() override;
    int prefersCustomAppearance() const override { return 1; }
    // Angle and softness are taken again from the cone fields, and the
    // icon is made anew.
    using KxAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
    // A light has no size.
    int okToChange(Attributes attribute) const override;
    void setVisibility(int visible) override;
    void updateCapabilities() override;
    void addCallbacks() override;
    void removeCallbacks() override;
    // Files before version 14 placed the light at "location" along the
    // asset's Z axis; it becomes the asset's origin and its distance.
    void replaceProto(ZvBaseGroup* parent, long fileVersion) override;

    virtual KxLightIcon* getIcon() const { return icon; }

    int getType() const;
    void setType(int type);
    float getDistance() const;
    void setDistance(float distance);
    int getAngle() const { return angle; }
    void setAngle(int degrees);
    int getSoftness() const { return softness; }
    void setSoftness(int percent);
    // -1 no falloff, 0 linear, 1 quadratic.
    float getFalloff() const;
    void setFalloff(float falloff) { computeAttenuation(falloff); }
    SbColor getColor() const;
    void setColor(const SbColor& color);

    // Each light answers only for itself: the change is about `userData`.
    static void appearanceChangedCB(QbCallbackObj* sender, void* userData, void* callData);
    static void selectionChangedCB(QbCallbackObj* sender, void* userData, void* callData);

private:
    void makeIcon();
    void computeAttenuation(float falloff);
    void computeCone();
    void setIconColor();
    void onAppearanceChanged(QbCallbackObj* sender, void* userData, void* callData);
    void onSelectionChanged(QbCallbackObj* sender, void* userData, void* callData);

    KxLightPropPage* page = nullptr;
    KxLightIcon* icon = nullptr;
    int softness = 50;
    int angle = 30;
    bool callbacksOn = false;
};

class KxCreateLightAssetCommand
    : public KxAssetCreateCommand<KxCreateLightAssetCommand, KxLightAsset> {
public:
    KxCreateLightAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
};
