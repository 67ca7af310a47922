#pragma once
// The colour background of a page: one colour, or a two-colour gradient laid
// over exactly the part of the sky the page's camera sees (vertically, or
// horizontally by a quarter turn of the sky), recomputed whenever the
// camera, the page size or the colours change. The document's own
// background binds this one in the published world.

#include <assetkit/KxAssetFrame.h>
#include <framework/KxURLAsset.h>

class KxColorBackgroundPropPage;

class KxColorBackgroundAsset : public KxBackgroundAsset {
    KX_ELEMENT_HEADER()

public:
    static const QbString mygImplFile;
    static const QbString mygProtoName;
    static ZvProtoDef* mygProtoDef;
    static KxColorBackgroundPropPage* mygInspMainProp;

    explicit KxColorBackgroundAsset(KxMetaMgr* meta);
    ~KxColorBackgroundAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    static void loadProtoDef();
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("background"); }
    unsigned int getTitleId() const override { return 1; }
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    int prefersCustomAppearance() const override { return 1; }

    void genVrml() override;
    using KxAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
    // 1 shows this background in the editing view; anything else the
    // document's own.
    void setVisibility(int visible) override;
    void updateCapabilities() override;
    void addCallbacks() override;
    void removeCallbacks() override;
    void destroyMe() override;

    // Recomputes "_skyColor", "_skyAngle" and "_rotation".
    void update();
    // Radians; at or below 0 the gradient's angles are left as they are.
    void setFieldOfView(float radians);
    void setDocSize(unsigned long width, unsigned long height);
    float getFieldOfView() const { return fieldOfView; }
    unsigned long getDocWidth() const { return docWidth; }
    unsigned long getDocHeight() const { return docHeight; }

    // The document's default viewpoint and page size, then update.
    void readCamera();

    static void selectionChangedCB(QbCallbackObj* sender, void* clientData, void* callData);
    static void appearanceChangedCB(QbCallbackObj* sender, void* clientData, void* callData);
    static void cameraChangedCB(QbCallbackObj* sender, void* clientData, void* callData);

private:
    // The document's default Background binds this one when it is bound.
    void addBindRoute();

    float fieldOfView = -1;
    unsigned long docHeight = 0;
    unsigned long docWidth = 0;
    KxColorBackgroundPropPage* page = nullptr;
    bool callbacksAdded = false;
};

class KxCreateColorBGAssetCommand
    : public KxAssetCreateCommand<KxCreateColorBGAssetCommand, KxColorBackgroundAsset> {
public:
    KxCreateColorBGAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
};
