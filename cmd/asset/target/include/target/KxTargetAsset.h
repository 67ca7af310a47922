#pragma once
// An aim point in the page for the goal effects, which know it by its
// element type. Published it draws nothing; in the editor it carries a
// marker (the target icon) that is rebuilt whenever its scene is built or
// read, and never written.

#include <assetkit/KxAssetFrame.h>
#include <framework/KxAsset.h>

class KxTargetIcon;

class KxTargetAsset : public KxAsset {
    KX_ELEMENT_HEADER()

public:
    static const QbString mygImplFile;
    static const QbString mygProtoName;
    static ZvProtoDef* mygProtoDef;

    explicit KxTargetAsset(KxMetaMgr* meta);
    ~KxTargetAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    // Reads the "Target" definition again (the old one is released).
    static void loadProtoDef();
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("target"); }
    unsigned int getTitleId() const override { return 1; }

    void genVrml() override;
    // After a document is read: a fresh icon, and a switch an older file
    // left in the transforms is dropped.
    using KxAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
    // A target has no size.
    int okToChange(Attributes attribute) const override;
    // Only 1 shows the icon; every other value hides it.
    void setVisibility(int visible) override;
    void updateCapabilities() override;

    virtual KxTargetIcon* getIcon() const { return icon; }

private:
    void makeIcon();

    KxTargetIcon* icon = nullptr;
};

class KxCreateTargetAssetCommand
    : public KxAssetCreateCommand<KxCreateTargetAssetCommand, KxTargetAsset> {
public:
    KxCreateTargetAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
};
