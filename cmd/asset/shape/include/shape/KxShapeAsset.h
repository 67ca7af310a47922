#pragma once
// The primitive solids of a page: box, cone, cylinder and sphere, each a
// "ShapeAsset" instance holding one primitive node in its "geometry" field,
// sized to the unit cube around the origin. The URL is the solid's texture
// image; its number of colour components decides which appearance
// attributes may be set.

#include <assetkit/KxAssetFrame.h>
#include <framework/KxURLAsset.h>
#include <scenecore/SbVec3f.h>

class KxShapePropPage;
class ZvNode;

class KxShapeAsset : public KxURLAsset {
    KX_ELEMENT_HEADER()

public:
    static const QbString mygImplFile;
    static const QbString mygProtoName;
    static ZvProtoDef* mygProtoDef;
    static KxShapePropPage* mygShapeProp;

    explicit KxShapeAsset(KxMetaMgr* meta);
    ~KxShapeAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    static void loadProtoDef();
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("shape"); }
    unsigned int getTitleId() const override { return 1; }
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;

    // Reads the image first: an unreadable one posts 47 (cannot be opened)
    // or 5 and returns 0 with the texture left as it was.
    int setUrl(QbString url, KxMetaMgr* meta) override;
    using KxAsset::reconnect;
    // Files before version 22 stored "texCenter" negated; the texture is
    // read again from the stored URL.
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
    void replaceProto(ZvBaseGroup* parent, long fileVersion) override;
    // 0 hides the solid, anything else shows it.
    void setVisibility(int visible) override;
    void updateCapabilities() override;

private:
    // On `node`'s field, or through the property table when it is null.
    void negateTexCenter(SoNode* node);

    // Kept beside the capability word, which a rebuilt property table clears.
    unsigned int textureComponents = 0;
    bool reconnecting = false;
    KxShapePropPage* page = nullptr;
};

class KxConeAsset : public KxShapeAsset {
    KX_ELEMENT_HEADER()

public:
    explicit KxConeAsset(KxMetaMgr* meta) : KxShapeAsset(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta);
    QbString getDefaultName() const override;
    unsigned int getTitleId() const override { return 15; }
};

class KxCylinderAsset : public KxShapeAsset {
    KX_ELEMENT_HEADER()

public:
    explicit KxCylinderAsset(KxMetaMgr* meta) : KxShapeAsset(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta);
    QbString getDefaultName() const override;
    unsigned int getTitleId() const override { return 17; }
};

class KxSphereAsset : public KxShapeAsset {
    KX_ELEMENT_HEADER()

public:
    explicit KxSphereAsset(KxMetaMgr* meta) : KxShapeAsset(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta);
    QbString getDefaultName() const override;
    unsigned int getTitleId() const override { return 16; }
};

class KxBoxAsset : public KxShapeAsset {
    KX_ELEMENT_HEADER()

public:
    explicit KxBoxAsset(KxMetaMgr* meta) : KxShapeAsset(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta);
    QbString getDefaultName() const override;
    unsigned int getTitleId() const override { return 18; }
};

// Creates a shape asset holding the command's geometry node; the command
// keeps one reference on the node, shared with its copies.
template <class Derived, class Asset>
class KxShapeCreateCommandBase : public KxAssetCreateCommand<Derived, Asset> {
public:
    KxShapeCreateCommandBase(const QbString& name, KxMetaMgr* meta, unsigned int nameString,
                             unsigned int toolTipString)
        : KxAssetCreateCommand<Derived, Asset>(name, meta, "shape", nameString, toolTipString) {}
    KxShapeCreateCommandBase(const KxShapeCreateCommandBase& other)
        : KxAssetCreateCommand<Derived, Asset>(other) {
        setGeometry(other.geometry);
    }
    KxShapeCreateCommandBase& operator=(const KxShapeCreateCommandBase&) = delete;
    ~KxShapeCreateCommandBase() override { setGeometry(nullptr); }

    void setGeometry(ZvNode* node);
    ZvNode* getGeometry() const { return geometry; }

protected:
    void afterExecute(Asset* asset, bool firstRun) override;
    // The primitive commands' surface point of the texture centre.
    virtual bool texCenterCoord(SbVec3f&) const { return false; }

private:
    ZvNode* geometry = nullptr;
};

class KxCreateShapeAssetCommand
    : public KxShapeCreateCommandBase<KxCreateShapeAssetCommand, KxShapeAsset> {
public:
    KxCreateShapeAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
};

class KxCreateConeAssetCommand
    : public KxShapeCreateCommandBase<KxCreateConeAssetCommand, KxConeAsset> {
public:
    KxCreateConeAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;

protected:
    bool texCenterCoord(SbVec3f& point) const override;
};

class KxCreateCylinderAssetCommand
    : public KxShapeCreateCommandBase<KxCreateCylinderAssetCommand, KxCylinderAsset> {
public:
    KxCreateCylinderAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;

protected:
    bool texCenterCoord(SbVec3f& point) const override;
};

class KxCreateSphereAssetCommand
    : public KxShapeCreateCommandBase<KxCreateSphereAssetCommand, KxSphereAsset> {
public:
    KxCreateSphereAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;

protected:
    bool texCenterCoord(SbVec3f& point) const override;
};

class KxCreateBoxAssetCommand
    : public KxShapeCreateCommandBase<KxCreateBoxAssetCommand, KxBoxAsset> {
public:
    KxCreateBoxAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;

protected:
    bool texCenterCoord(SbVec3f& point) const override;
};
