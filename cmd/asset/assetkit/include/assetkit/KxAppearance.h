#pragma once
// The surface look of an asset, an effect or a whole selection: material
// colours, transparency, shininess, a texture with its transform, lighting
// and a two-colour gradient, with four flag words saying per field whether
// it holds information, may be changed, may be offered by the inspector, and
// is indeterminate (absent or mixed). Carried between elements, commands,
// the clipboard, the inspector and the appearance effects.

#include <basics/QbString.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbString.h>
#include <scenecore/SbVec2f.h>

#include <cstdint>
#include <string>

class KxMetaMgr;
class KxSelectableElement;

class KxAppearance {
public:
    // Field flags.
    static constexpr uint32_t NoneSet = 0;
    static constexpr uint32_t DiffuseColorSet = 0x1;
    static constexpr uint32_t SpecularColorSet = 0x2;
    static constexpr uint32_t EmissiveColorSet = 0x4;
    static constexpr uint32_t TransparencySet = 0x8;
    static constexpr uint32_t ShininessSet = 0x10;
    static constexpr uint32_t UrlSet = 0x20;
    static constexpr uint32_t TexCenterSet = 0x40;
    static constexpr uint32_t TexScaleSet = 0x80;
    static constexpr uint32_t TexRotationSet = 0x100;
    static constexpr uint32_t TexTranslationSet = 0x200;
    static constexpr uint32_t LitSet = 0x400;
    static constexpr uint32_t GradientSet = 0x800;
    static constexpr uint32_t UrlCopySet = 0x1000;
    static constexpr uint32_t AllSet = 0x1FFF;
    static constexpr uint32_t AllColorSet = 0x801;
    static constexpr uint32_t AllIllumSet = 0x41E;
    static constexpr uint32_t AllTextureSet = 0x3E0;
    static constexpr uint32_t AllTexTransformSet = 0x3C0;

    // Gradient flags (their own word).
    static constexpr uint32_t GradientTypeSet = 0x1;
    static constexpr uint32_t GradientBLColorSet = 0x2;
    static constexpr uint32_t GradientTRColorSet = 0x4;

    enum Gradient : int {
        NoGradient = 0,
        HorizontalGradient = 1,
        VerticalGradient = 2,
        RadialGradient = 3,
        LinearGradient = 4
    };
    enum APPage : int { NO_PAGE = 0, PALETTE_PAGE = 1, CUSTOM_PAGE = 2 };

    KxAppearance();
    KxAppearance(const KxAppearance&) = default;
    KxAppearance& operator=(const KxAppearance&) = default;
    virtual ~KxAppearance();

    void setUnion(int value) { unionFlag = value; }
    int isUnion() const { return unionFlag; }
    void setPrefersCustomAppearance(int value) { prefersCustom = value; }
    int prefersCustomAppearance() const { return prefersCustom; }

    // Field values; an indeterminate field answers its default.
    const SbColor& getDiffuseColor() const;
    const SbColor& getSpecularColor() const;
    const SbColor& getEmissiveColor() const;
    float getTransparency() const;
    float getShininess() const;
    float getTexRotation() const;
    const SbString& getUrl() const;
    int isUrlCopy() const;
    int isLit() const;
    const SbVec2f& getTexCenter() const;
    const SbVec2f& getTexScale() const;
    const SbVec2f& getTexTranslation() const;
    const SbColor& getGradientBLColor() const;
    const SbColor& getGradientTRColor() const;
    Gradient getGradientType() const { return gradientType; }

    // Each stores the value and marks the field known.
    void setDiffuseColor(const SbColor& color);
    void setSpecularColor(const SbColor& color);
    void setEmissiveColor(const SbColor& color);
    void setTransparency(float value);
    void setShininess(float value);
    void setTexRotation(float value);
    void setTexCenter(const SbVec2f& value);
    void setTexScale(const SbVec2f& value);
    void setTexTranslation(const SbVec2f& value);
    void setUrlCopy(int value);
    void setLit(int value);

    // A new URL: known, texture not probed, copy-or-link choice absent.
    void setUrl(const SbString& url);
    void setUrl(const QbString& url);
    // A local file name in URL form; 0, value unchanged, when it cannot be.
    int setUrlFile(const SbString& fileName);
    // The URL as a local file name; empty when absent or not a file URL.
    const SbString& getUrlFile();
    int getUrlWidth();
    int getUrlHeight();
    int getUrlDepth();
    int getUrlComponents();
    static const QbString& getUrlComponentsString(int components);

    APPage getPage() const { return page; }
    void setPage(APPage value) { page = value; }
    const QbString& getPaletteName() const { return paletteName; }
    void setPaletteName(const QbString& name) { paletteName = name; }
    int getPaletteItem() const { return paletteItem; }
    void setPaletteItem(int item) { paletteItem = item; }
    const QbString& getOldUrl() const { return oldUrl; }
    void setOldUrl(const QbString& value) { oldUrl = value; }

    uint32_t getValidFlags() const { return validFlags; }
    uint32_t getChangeableFlags() const { return changeableFlags; }
    uint32_t getUISettableFlags() const { return uiSettableFlags; }
    uint32_t getTrivalueFlags() const { return trivalueFlags; }
    uint32_t getGradientTrivalueFlags() const { return gradientTrivalueFlags; }
    uint32_t getGradientsSupported() const { return gradientsSupported; }

    // Withdraws the named fields from the changeable and UI-settable words:
    // the elements the value stands for do not let them change.
    void restrictChangeable(uint32_t flags);
    // Makes the named fields absent; values stay in place.
    void clear(uint32_t flags);
    // Offers or withdraws the changeable fields the texture decides on.
    void updateCapabilities();

    void addGradientSupported(Gradient g);
    void addGradientsSupported(const KxAppearance& other);
    int isGradientSupported(Gradient g) const;
    void setGradientType(Gradient g);
    void setGradientBLColor(const SbColor& color);
    void setGradientTRColor(const SbColor& color);
    static const QbString& getGradientString(int g);
    static const QbString& getGradientLabels(int g);

    // `flags` without the fields that are indeterminate here.
    virtual uint32_t getPasteFlags(const KxAppearance& target, uint32_t flags) const;
    // Trims this value, about to be pasted, to what may go onto `target`.
    virtual void setPasteFlags(const KxAppearance& target, uint32_t flags, int updateCaps);

    // The look of one element, from the appearance fields its property table
    // has (colours, transparency, shininess, lighting, gradient); fields it
    // lacks stay absent. Null clears every field and answers -1, else 1.
    int setAppearance(const KxSelectableElement* element);
    // Writes the known fields into the element's fields of the same names and
    // announces the change to the document's assets. Null does nothing.
    void applyAppearance(KxMetaMgr* meta, KxSelectableElement* element, bool transparent,
                         bool updateInMainView);

    // Fills the three defaults once (start-up).
    static void initialize();

    static const SbColor mygBlackColor;
    static const SbVec2f mygZeroVector;
    static const SbVec2f mygOneVector;
    static const SbVec2f mygCenterVector;
    static const SbString mygEmptyUrl;
    static const QbString mygGradientList[5];
    static const QbString mygGradientLabels[5];
    static const QbString mygTexComponentList[5];
    static KxAppearance mygDefAssetAppearance;
    static KxAppearance mygDefEffectAppearance;
    static KxAppearance mygDefTypeAppearance;
    static int mygInitialized;

private:
    void setClientFlags(uint32_t flags);
    void setCapability(uint32_t flag, int on);
    void enableGradientTypes(uint32_t mask);
    int setGradientClientFlags(uint32_t flags);
    void clearAppearancePrefs();
    void updateAppearancePrefs();
    int loadTexture();
    std::string urlFileName() const;
    bool isKnown(uint32_t flag) const { return (trivalueFlags & flag) == 0; }
    static void fillDefault(KxAppearance& a, const SbColor& diffuse, const SbColor& emissive,
                            int paletteItem);

    int unionFlag = 0;
    int prefersCustom = 0;
    APPage page = NO_PAGE;
    QbString paletteName;
    int paletteItem = -1;
    QbString oldUrl;
    uint32_t validFlags = 0;
    uint32_t changeableFlags = 0;
    uint32_t uiSettableFlags = 0;
    uint32_t trivalueFlags = AllSet;
    SbColor diffuseColor{0, 0, 0};
    SbColor specularColor{0, 0, 0};
    SbColor emissiveColor{0, 0, 0};
    float transparency = 0;
    float shininess = 0;
    SbString url;
    SbString urlFile;
    int urlCopy = 0;
    SbVec2f texCenter{-0.5f, -0.5f};
    SbVec2f texScale{1, 1};
    float texRotation = 0;
    SbVec2f texTranslation{0, 0};
    int lit = 0;
    uint32_t gradientsSupported = 0;
    uint32_t gradientTrivalueFlags = 7;
    Gradient gradientType = NoGradient;
    SbColor gradientBLColor{0, 0, 0};
    SbColor gradientTRColor{0, 0, 0};
    int textureProbed = 0;
    int urlWidth = -1;
    int urlHeight = -1;
    int urlDepth = -1;
    int urlComponents = -1;
};

// The start-up task "FuncSetKxAppearanceDefaults": KxAppearance::initialize.
void SetKxAppearanceDefaults();
