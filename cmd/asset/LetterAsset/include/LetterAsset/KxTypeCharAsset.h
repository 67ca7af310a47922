#pragma once
// One character of a 3D text: an asset whose scene part is one TypeChar
// PROTO instance. It turns its text format into the instance's fields,
// either extruded, bevelled geometry built from the glyph outline and the
// bevel profile, or a plain VRML97 text node drawn with the viewer's fonts;
// picks the variant shown (lit or unlit, plain or gradient, geometry or
// text); keeps its capabilities; and takes a texture image by URL. The text
// asset creates, places and formats its characters.

#include <LetterAsset/KxTypeFormat.h>
#include <framework/KxURLAsset.h>

#include <cstdint>

class SoMFColor;
class SoMFInt32;
class SoMFVec2f;
class SoMFVec3f;

class KxTypeCharAsset : public KxURLAsset {
    KX_ELEMENT_HEADER()

public:
    static const char* const mygImplFile;
    static const char* const mygProtoName;

    explicit KxTypeCharAsset(KxMetaMgr* metaMgr);
    ~KxTypeCharAsset() override;
    static KxElement* createInstance(KxMetaMgr* metaMgr);

    // Loads the TypeChar definition again (the old one is released).
    static void loadProtoDef();
    static void releaseProtoDef();
    ZvProtoDef* getProtoDef() const override;
    QbString getDllName() const override { return QbString("LetterAsset"); }
    unsigned int getTitleId() const override { return 18; }
    QbString getDefaultName() const override;

    // Builds the instance with a neutral format, or with `format`.
    void genVrml() override;
    virtual void genVrml(const KxTypeFormat& format);
    // Takes the attributes of `format` its valid mask names that differ
    // (all of them when forced) and rebuilds what they touch.
    virtual void setFormat(const KxTypeFormat& format, bool force);
    virtual const KxTypeFormat& getFormat() const { return format; }
    virtual float getCharacterWidth() const;
    virtual float getCharacterHeight() const;
    // Kerning and tracking before this character, in asset units.
    virtual float getHorizontalSpacing(const KxTypeCharAsset* previous) const;
    virtual void update();
    virtual void doUpdates(bool enable) { updatesEnabled = enable; }
    virtual long getApproxPolygons() const;
    virtual bool hasClientSideFonts() const { return format.getVrmlTextFlag(); }
    void setTextureCoordsDirty() { textureCoordsDirty = true; }
    // The text asset recolours its characters after a layout: a gradient
    // spans the whole text.
    void computeVertexColors();
    void computeTextureCoords();
    bool hasGradient() const;

    void setVisibility(int visible) override;
    void updateCapabilities() override;
    int okToSet(Attributes attribute) const override;
    int hasTexture() const override { return textureComponents > 0 ? 1 : 0; }
    int setUrl(QbString url, KxMetaMgr* metaMgr) override;
    // Recolours after an appearance change of this asset.
    void appearanceChanged();
    // Listen to the document's appearance changes of this asset.
    void addCallbacks() override;
    void removeCallbacks() override;
    // After a project is read: the texture's URL is set again, so its
    // components are read again.
    using KxAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;

    void preWrite(KxWriteKind kind) override;
    void postWrite(KxWriteKind kind) override;
    void write(QbString& out) override;
    int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                     ZvCullingGroup* cullingGroup, int fileVersion) override;

private:
    void updateChoice();
    void updateGeometry();
    void updateThinGeometry();
    void updateThickGeometry();
    void updateScale();
    void updateCreaseAngle();
    void markGeometryDefault(bool isDefault);
    void showOutlineAndProfile();
    void setCapability(Attributes attribute, bool on);
    template <class Field>
    Field* field(const char* name) const;
    int intValue(const char* name) const;
    float floatValue(const char* name) const;

    bool updatesEnabled = true;
    KxTypeFormat format;
    bool textureCoordsDirty = false;
    int textureComponents = 0;
    uint32_t allowed = 0;  // one bit per attribute number
};
