#pragma once
// A backdrop image: one unlit quad 100 units behind the origin, scaled to
// fill the view of the document's default viewpoint on the page, never
// pickable, and the only background image shown at a time. It refits on
// every camera change.

#include <placard/KxPlacardAsset.h>
#include <scenecore/SbVec3f.h>

class KxBackgroundImageAsset : public KxPlacardAsset {
    KX_ELEMENT_HEADER()

public:
    // The z of every background image's transform.
    static const float BG_Z;

    explicit KxBackgroundImageAsset(KxMetaMgr* meta);
    ~KxBackgroundImageAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    unsigned int getTitleId() const override { return 4; }

    void genVrml() override;
    int prefersCustomAppearance() const override { return 1; }
    using KxPlacardAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
    // No effect may change a background image's appearance.
    int okToChange(Attributes) const override { return 0; }
    // Shown, it hides every other background image of the document.
    void setVisibility(int visible) override;
    void updateCapabilities() override;
    void addCallbacks() override;
    void removeCallbacks() override;
    // A new file sizes it and fits it to the default viewpoint; always unlit.
    int setUrl(QbString url, KxMetaMgr* meta) override;
    void updateGeometry() override;

    void setPickable(bool pickable);
    // The camera it fills; field of view in radians, page size in pixels.
    void setCamera(float fieldOfView, SbVec3f position, unsigned long pageWidth,
                   unsigned long pageHeight);
    float getFieldOfView() const { return fieldOfView; }

    static void cameraChangedCB(QbCallbackObj* caller, void* userData, void* callData);
    static void selectionChangedCB(QbCallbackObj* caller, void* userData, void* callData);

private:
    // The document's default viewpoint and page size, when it has them.
    void fitToDocument(KxMetaMgr* meta);

    float fieldOfView = -1.0f;
    SbVec3f position{0, 0, 0};
    float pageWidth = 0.0f;
    float pageHeight = 0.0f;
};
