/*
 * Keeps the look of an element as plain values plus flag words that say which values are valid,
 * changeable, settable in the UI or mixed. Setters store a value and mark it through
 * setClientFlags, clear withdraws fields by flag, and gradients keep a second mask for their type
 * and two colours. Reading an element fills the object, setPasteFlags narrows it to what a target
 * accepts, and applyAppearance writes the known fields back. updateCapabilities belongs after such
 * changes, because it derives UI permissions from the URL's texture and the lighting state. Shared
 * defaults are filled once by a start-up task.
 */
#include <assetkit/KxAppearance.h>
#include <basics/QbTaskRegistrar.h>
#include <framework/KxAsset.h>
#include <framework/KxFieldSheetElement.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <imageload/YpImage.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxFileMgr.h>

#include <iostream>
#include <string>

const SbColor KxAppearance::mygBlackColor(0, 0, 0);
const SbVec2f KxAppearance::mygZeroVector(0, 0);
const SbVec2f KxAppearance::mygOneVector(1, 1);
// Reported as the texture centre while no centre is known; scale and translation fall back to one
// and zero in the same way.
const SbVec2f KxAppearance::mygCenterVector(-0.5f, -0.5f);
const SbString KxAppearance::mygEmptyUrl("");
// Indexed by Gradient value, as is the label list below, so both must keep the enum's order. Entry
// 0 also serves an index outside 0 to 4.
const QbString KxAppearance::mygGradientList[5] = {QbString("None"), QbString("Horizontal"),
                                                   QbString("Vertical"), QbString("Radial"),
                                                   QbString("Linear")};
const QbString KxAppearance::mygGradientLabels[5] = {
    QbString("Color:"), QbString("Left, right:"), QbString("Bottom, top:"),
    QbString("Inside, out:"), QbString("Start, stop:")};
// Indexed by the number of image components: 2 and 4 are the entries with a mask, and entry 0
// answers a count outside 1 to 4.
const QbString KxAppearance::mygTexComponentList[5] = {
    QbString(""), QbString("Grayscale"), QbString("Grayscale with mask"), QbString("Color"),
    QbString("Color with mask")};
KxAppearance KxAppearance::mygDefAssetAppearance;
KxAppearance KxAppearance::mygDefEffectAppearance;
KxAppearance KxAppearance::mygDefTypeAppearance;
// Makes a second initialize call do nothing, so defaults edited since the first call are not
// overwritten.
int KxAppearance::mygInitialized = 0;

namespace {
// Fills the default appearances at start-up, after the managers (priority
// 11), for as long as the library is loaded.
struct AppearanceDefaultsTask {
    AppearanceDefaultsTask() {
        QbTaskRegistrar().registerTask(QbString(kName), 11, QB_TASK_STARTUP,
                                       &SetKxAppearanceDefaults);
    }
    ~AppearanceDefaultsTask() { QbTaskRegistrar().unregisterTask(QbString(kName)); }
    // A copy would unregister the task by name when destroyed, while the first object still relies
    // on it, so copying is ruled out.
    AppearanceDefaultsTask(const AppearanceDefaultsTask&) = delete;
    AppearanceDefaultsTask& operator=(const AppearanceDefaultsTask&) = delete;
    static constexpr const char* kName = "FuncSetKxAppearanceDefaults";
};
// Defined after the static appearances above, so those are constructed before the task that fills
// them is registered.
AppearanceDefaultsTask appearanceDefaultsTask;

const char* const DefaultPalette = "Plastic";
// The image layer's top-down pixel order, as texture probing always read.
constexpr int32_t kProbeRenderFormat = 1;
}  // namespace

KxAppearance::KxAppearance() = default;
KxAppearance::~KxAppearance() = default;

// ---- values ---------------------------------------------------------------

const SbColor& KxAppearance::getDiffuseColor() const {
    // The getters check the flag first because clear leaves the old value in place: after
    // clear(DiffuseColorSet) the member may still hold red, yet black is returned.
    return isKnown(DiffuseColorSet) ? diffuseColor : mygBlackColor;
}
const SbColor& KxAppearance::getSpecularColor() const {
    return isKnown(SpecularColorSet) ? specularColor : mygBlackColor;
}
const SbColor& KxAppearance::getEmissiveColor() const {
    return isKnown(EmissiveColorSet) ? emissiveColor : mygBlackColor;
}
float KxAppearance::getTransparency() const { return isKnown(TransparencySet) ? transparency : 0; }
float KxAppearance::getShininess() const { return isKnown(ShininessSet) ? shininess : 0; }
float KxAppearance::getTexRotation() const { return isKnown(TexRotationSet) ? texRotation : 0; }
const SbString& KxAppearance::getUrl() const { return isKnown(UrlSet) ? url : mygEmptyUrl; }
int KxAppearance::isUrlCopy() const { return isKnown(UrlCopySet) ? urlCopy : 0; }
int KxAppearance::isLit() const { return isKnown(LitSet) ? lit : 0; }
const SbVec2f& KxAppearance::getTexCenter() const {
    return isKnown(TexCenterSet) ? texCenter : mygCenterVector;
}
const SbVec2f& KxAppearance::getTexScale() const {
    return isKnown(TexScaleSet) ? texScale : mygOneVector;
}
const SbVec2f& KxAppearance::getTexTranslation() const {
    return isKnown(TexTranslationSet) ? texTranslation : mygZeroVector;
}
const SbColor& KxAppearance::getGradientBLColor() const {
    // Gradient colours are judged by gradientTrivalueFlags, where a set bit means undecided,
    // because setClientFlags refuses gradient flags.
    return (gradientTrivalueFlags & GradientBLColorSet) == 0 ? gradientBLColor : mygBlackColor;
}
const SbColor& KxAppearance::getGradientTRColor() const {
    return (gradientTrivalueFlags & GradientTRColorSet) == 0 ? gradientTRColor : mygBlackColor;
}

// Generates setters that store the value and then mark the field valid, changeable, settable and
// no longer mixed. Each use ties a member to its flag, so the two must match. Gradient parts
// cannot use this, as setClientFlags ignores GradientSet.
#define KX_APPEARANCE_SETTER(name, type, field, flag) \
    void KxAppearance::name(type value) {             \
        field = value;                                \
        setClientFlags(flag);                         \
    }
KX_APPEARANCE_SETTER(setDiffuseColor, const SbColor&, diffuseColor, DiffuseColorSet)
KX_APPEARANCE_SETTER(setSpecularColor, const SbColor&, specularColor, SpecularColorSet)
KX_APPEARANCE_SETTER(setEmissiveColor, const SbColor&, emissiveColor, EmissiveColorSet)
KX_APPEARANCE_SETTER(setTransparency, float, transparency, TransparencySet)
KX_APPEARANCE_SETTER(setShininess, float, shininess, ShininessSet)
KX_APPEARANCE_SETTER(setTexRotation, float, texRotation, TexRotationSet)
KX_APPEARANCE_SETTER(setTexCenter, const SbVec2f&, texCenter, TexCenterSet)
KX_APPEARANCE_SETTER(setTexScale, const SbVec2f&, texScale, TexScaleSet)
KX_APPEARANCE_SETTER(setTexTranslation, const SbVec2f&, texTranslation, TexTranslationSet)
#undef KX_APPEARANCE_SETTER

void KxAppearance::setUrlCopy(int value) {
    // Normalised to 0 or 1 so that mergeAppearance, which compares with ==, does not take 1 and 2
    // for different choices.
    urlCopy = value != 0 ? 1 : 0;
    setClientFlags(UrlCopySet);
}

void KxAppearance::setLit(int value) {
    lit = value != 0 ? 1 : 0;
    setClientFlags(LitSet);
}

// ---- URL and texture ------------------------------------------------------

void KxAppearance::setUrl(const SbString& value) {
    url = value;
    setClientFlags(UrlSet);
    // The cached size belongs to the old URL, so the next size query must probe again. The
    // copy-or-link choice is withdrawn too, which means setUrlCopy has to be called after setUrl
    // to last.
    textureProbed = 0;
    clear(UrlCopySet);
}

void KxAppearance::setUrl(const QbString& value) {
    setUrl(SbString(static_cast<const char*>(QbCharString(value))));
}

int KxAppearance::setUrlFile(const SbString& fileName) {
    std::string converted;
    // A failed conversion leaves the earlier URL and its flags untouched and returns 0; the new
    // URL is stored only once the conversion has worked.
    if (!KxFileMgr::convertDosToUrl(fileName.getString(), converted)) {
        std::cerr << "KxAppearance: Failed to convert '" << fileName.getString()
                  << "' from dos file to url format." << std::endl;
        return 0;
    }
    setUrl(SbString(converted.c_str()));
    return 1;
}

std::string KxAppearance::urlFileName() const {
    std::string path;
    // An unknown URL and a URL that cannot be converted both give an empty string, which callers
    // test in place of an error code.
    if (!isKnown(UrlSet) || !KxFileMgr::convertUrlToDos(url.getString(), path)) return {};
    return path;
}

const SbString& KxAppearance::getUrlFile() {
    const std::string path = urlFileName();
    if (path.empty()) return mygEmptyUrl;
    // The returned reference points at this member, so a later call on the same object can
    // overwrite what an earlier caller still refers to. loadTexture copies the string for its own
    // use.
    urlFile = SbString(path.c_str());
    return urlFile;
}

// Probes the image at most once per URL: the flag is raised before the read, so a missing or
// unreadable file is not opened again on each size query. The sizes are zeroed first and stay 0
// when the read fails. setUrl and clear(UrlSet) lower the flag again.
int KxAppearance::loadTexture() {
    if (textureProbed) return 1;
    urlWidth = urlHeight = urlDepth = urlComponents = 0;
    textureProbed = 1;
    if (!isKnown(UrlSet)) return 0;
    const std::string file = getUrlFile().getString();
    if (file.empty()) return 0;
    YpImage image(kProbeRenderFormat);
    if (image.readImage(file) == 1) {
        urlWidth = image.getWidth();
        urlHeight = image.getHeight();
        urlDepth = image.getDepth();
        urlComponents = image.getComponents();
        return 1;
    }
    std::cerr << "KxAppearance: Unable to read texture via YpImage:\n   " << file << std::endl;
    return 0;
}

int KxAppearance::getUrlWidth() {
    loadTexture();
    return urlWidth;
}
int KxAppearance::getUrlHeight() {
    loadTexture();
    return urlHeight;
}
int KxAppearance::getUrlDepth() {
    loadTexture();
    return urlDepth;
}
int KxAppearance::getUrlComponents() {
    loadTexture();
    return urlComponents;
}

const QbString& KxAppearance::getUrlComponentsString(int components) {
    return mygTexComponentList[components >= 1 && components <= 4 ? components : 0];
}

// ---- flags ----------------------------------------------------------------

void KxAppearance::setClientFlags(uint32_t flags) {
    // A call that includes GradientSet is dropped as a whole, together with its other flags, since
    // a gradient becomes known only through its supported types and its three parts in
    // setGradientClientFlags.
    if (flags == 0 || (flags & GradientSet) != 0) return;
    validFlags |= flags;
    changeableFlags |= flags;
    uiSettableFlags |= flags;
    trivalueFlags &= ~flags;
}

// Touches only the UI permission, so a field switched off here remains changeable and a later
// updateCapabilities can switch it on again.
void KxAppearance::setCapability(uint32_t flag, int on) {
    uiSettableFlags = on ? uiSettableFlags | flag : uiSettableFlags & ~flag;
}

// Takes both permissions away together, because updateCapabilities can restore UI access to a
// field that is still changeable. The value and its validity stay.
void KxAppearance::restrictChangeable(uint32_t flags) {
    changeableFlags &= ~flags;
    uiSettableFlags &= ~flags;
}

// Withdraws fields without resetting their stored values, apart from the gradient type: validity
// and permissions go, and the mixed bit is set. Only AllSet also resets the custom preference and
// the palette notes, so clearing fields one by one is not the same as clearing everything.
void KxAppearance::clear(uint32_t flags) {
    if (flags == AllSet) {
        validFlags = changeableFlags = uiSettableFlags = 0;
        trivalueFlags = AllSet;
        prefersCustom = 0;
        clearAppearancePrefs();
    } else {
        validFlags &= ~flags;
        changeableFlags &= ~flags;
        uiSettableFlags &= ~flags;
        trivalueFlags |= flags;
    }
    // Gradient state is reset as well: no supported types, all three parts undecided (7 is binary
    // 111) and no type. With gradientsSupported at 0 the gradient setters do nothing until types
    // are added again.
    if (flags & GradientSet) {
        gradientsSupported = 0;
        gradientTrivalueFlags = 7;
        gradientType = NoGradient;
    }
    // The nested call below carries no UrlSet, so the recursion ends after one level.
    if (flags & UrlSet) {
        textureProbed = 0;
        // An absent URL has no copy-or-link choice.
        if ((flags & UrlCopySet) == 0) clear(UrlCopySet);
    }
}

void KxAppearance::clearAppearancePrefs() {
    page = NO_PAGE;
    paletteName = QbString();
    paletteItem = -1;
    oldUrl = QbString();
}

// Brings the palette notes into line with the page: an item means nothing without a palette name,
// the palette page has no use for oldUrl, and the custom page drops the palette but keeps oldUrl.
// The merge, paste and apply methods call this after changing the notes.
void KxAppearance::updateAppearancePrefs() {
    switch (page) {
        case NO_PAGE: clearAppearancePrefs(); break;
        case PALETTE_PAGE:
            if (paletteName.getLength() == 0) paletteItem = -1;
            oldUrl = QbString();
            break;
        case CUSTOM_PAGE:
            paletteName = QbString();
            paletteItem = -1;
            break;
    }
}

// Switches UI access by texture and lighting. A 4-component image turns off diffuse colour,
// gradient and transparency and enables the texture transform; a 1-component image leaves diffuse
// colour on. With no image c is 0, and the transform is off unless the URL is mixed.
void KxAppearance::updateCapabilities() {
    loadTexture();
    const int c = urlComponents > 0 ? urlComponents : 0;
    // Elements with differing URLs have no one image to probe, so this takes the place of c > 0 in
    // the transform rules.
    const bool mixedUrl = (validFlags & UrlSet) != 0 && (trivalueFlags & UrlSet) != 0;
    bool lighting;
    // A mixed lit field counts as lit. Without a lit field, lighting is inferred from a valid
    // specular, emissive, transparency or shininess field.
    if (validFlags & LitSet)
        lighting = (trivalueFlags & LitSet) != 0 || lit != 0;
    else
        lighting = (validFlags &
                    (SpecularColorSet | EmissiveColorSet | TransparencySet | ShininessSet)) != 0;
    const struct {
        uint32_t flag;
        bool on;
    } rules[] = {
        {DiffuseColorSet, c < 3},
        {SpecularColorSet, lighting},
        {EmissiveColorSet, lighting},
        {ShininessSet, lighting},
        {TransparencySet, lighting && c != 2 && c != 4},
        {UrlCopySet, true},
        {TexCenterSet, c > 0 || mixedUrl},
        {TexScaleSet, c > 0 || mixedUrl},
        {TexRotationSet, c > 0 || mixedUrl},
        {TexTranslationSet, c > 0 || mixedUrl},
        {GradientSet, c < 3},
    };
    // Only changeable fields are touched, so UI access is not granted to a field that may not be
    // changed.
    for (const auto& rule : rules)
        if (changeableFlags & rule.flag) setCapability(rule.flag, rule.on ? 1 : 0);
}

// ---- gradients ------------------------------------------------------------

void KxAppearance::enableGradientTypes(uint32_t mask) {
    if (mask == 0) return;
    gradientsSupported |= mask;
    validFlags |= GradientSet;
    changeableFlags |= GradientSet;
    uiSettableFlags |= GradientSet;
}

void KxAppearance::addGradientSupported(Gradient g) {
    // Type g sits at bit g - 1, so horizontal, 1, gives 0x1 and linear, 4, gives 0x8. NoGradient
    // has no bit and is ignored here, while isGradientSupported accepts it in any case.
    if (g >= HorizontalGradient && g <= LinearGradient) enableGradientTypes(0x1u << (g - 1));
}

void KxAppearance::addGradientsSupported(const KxAppearance& other) {
    enableGradientTypes(other.gradientsSupported);
}

int KxAppearance::isGradientSupported(Gradient g) const {
    if (g == NoGradient) return 1;
    if (g >= HorizontalGradient && g <= LinearGradient)
        return (gradientsSupported & (0x1u << (g - 1))) != 0 ? 1 : 0;
    return 0;
}

// Gate for the three gradient setters: without a supported type it returns 0 and nothing is
// stored. Otherwise the call settles its part, and the gradient as a whole stops being mixed once
// no undecided part is left.
int KxAppearance::setGradientClientFlags(uint32_t flags) {
    if (gradientsSupported == 0 || flags == 0) return 0;
    gradientTrivalueFlags &= ~flags;
    if (gradientTrivalueFlags == 0) trivalueFlags &= ~GradientSet;
    return 1;
}

void KxAppearance::setGradientType(Gradient g) {
    // The type is checked before the flags change, so an unsupported type leaves the earlier one
    // and its undecided state as they were. Supported types must therefore be added first.
    if (isGradientSupported(g) && setGradientClientFlags(GradientTypeSet)) gradientType = g;
}

void KxAppearance::setGradientBLColor(const SbColor& color) {
    if (setGradientClientFlags(GradientBLColorSet)) gradientBLColor = color;
}

void KxAppearance::setGradientTRColor(const SbColor& color) {
    if (setGradientClientFlags(GradientTRColorSet)) gradientTRColor = color;
}

const QbString& KxAppearance::getGradientString(int g) {
    return mygGradientList[g >= 0 && g < 5 ? g : 0];
}

const QbString& KxAppearance::getGradientLabels(int g) {
    return mygGradientLabels[g >= 0 && g < 5 ? g : 0];
}

// ---- paste ----------------------------------------------------------------

uint32_t KxAppearance::getPasteFlags(const KxAppearance&, uint32_t flags) const {
    // Mixed fields have no one value to paste, so they drop out of the request.
    return flags & ~trivalueFlags;
}

void KxAppearance::setPasteFlags(const KxAppearance& target, uint32_t flags, int updateCaps) {
    prefersCustom = target.prefersCustom;
    // A partial paste no longer stands for a palette entry, so the page becomes custom, which also
    // drops the palette name and item.
    if (flags != AllSet) {
        page = CUSTOM_PAGE;
        updateAppearancePrefs();
    }
    // A field survives only if it was asked for and is valid on both sides; its permissions are
    // then taken from target, not from here.
    const uint32_t kept = flags & target.validFlags & validFlags;
    clear(~kept);
    changeableFlags = validFlags & target.changeableFlags;
    uiSettableFlags = validFlags & target.uiSettableFlags;
    if (gradientsSupported != 0) {
        // Only types common to both survive: 0xF here and 0x3 in target leave 0x3, and a radial
        // gradient is then cleared entirely instead of being turned into another type.
        gradientsSupported &= target.gradientsSupported;
        if (gradientsSupported == 0 || !isGradientSupported(gradientType)) clear(GradientSet);
    }
    // Black diffuse under a texture would hide the texture: a near-black
    // stands in when the field may be changed.
    if (flags == AllTextureSet || flags == AllColorSet) {
        // URL and colour are each taken from this look if it pastes them, otherwise from target,
        // because the combination after the paste is what counts: a pasted texture can meet a
        // black colour that is already there.
        const uint32_t pasted = changeableFlags & validFlags & ~trivalueFlags;
        const KxAppearance& urlSource = (pasted & UrlSet) ? *this : target;
        const bool urlValid = (urlSource.validFlags & UrlSet) != 0;
        const bool urlMixed = (urlSource.trivalueFlags & UrlSet) != 0;
        if (urlValid && (urlMixed || !urlSource.urlFileName().empty())) {
            const KxAppearance& colorSource = (pasted & DiffuseColorSet) ? *this : target;
            const bool colorKnown = (colorSource.validFlags & DiffuseColorSet) != 0 &&
                                    (colorSource.trivalueFlags & DiffuseColorSet) == 0;
            if (colorKnown && colorSource.diffuseColor == SbColor(0, 0, 0)) {
                // Setting the colour here makes it a known field of this look, so the near-black
                // goes along with the paste even when the black came from target.
                if (colorSource.changeableFlags & DiffuseColorSet) {
                    setDiffuseColor(SbColor(0.001f, 0.001f, 0.001f));
                } else {
                    std::cerr << "KxAppearance: Cannot paste black diffuseColor onto texture."
                              << std::endl;
                }
            }
        }
    }
    if (updateCaps) updateCapabilities();
}

// ---- defaults -------------------------------------------------------------

void KxAppearance::fillDefault(KxAppearance& a, const SbColor& diffuse, const SbColor& emissive,
                               int item) {
    a.clear(AllSet);
    a.prefersCustom = 0;
    a.setDiffuseColor(diffuse);
    a.setSpecularColor(SbColor(0.5f, 0.5f, 0.5f));
    a.setEmissiveColor(emissive);
    a.setTransparency(0);
    a.setShininess(0.2f);
    a.setUrl(SbString(""));
    a.setTexScale(SbVec2f(1, 1));
    a.setTexRotation(0);
    a.setTexTranslation(SbVec2f(0, 0));
    a.setLit(1);
    // Types have to be registered before the type and colours are set, as those setters refuse
    // while gradientsSupported is 0. The pass with NoGradient adds nothing.
    for (int g = NoGradient; g <= LinearGradient; ++g) a.addGradientSupported(Gradient(g));
    a.setGradientType(NoGradient);
    a.setGradientBLColor(SbColor(0, 0, 0));
    a.setGradientTRColor(SbColor(0, 0, 0));
    a.page = PALETTE_PAGE;
    a.paletteName = QbString(DefaultPalette);
    a.paletteItem = item;
}

void KxAppearance::initialize() {
    if (mygInitialized) return;
    mygInitialized = 1;
    fillDefault(mygDefAssetAppearance, SbColor(0, 0.48f, 0.8f), SbColor(0, 0.09f, 0.15f), 17);
    fillDefault(mygDefEffectAppearance, SbColor(0, 0.49f, 0), SbColor(0, 0.15f, 0), 10);
    // A separate copy, so later edits to the asset default do not reach the type default.
    mygDefTypeAppearance = mygDefAssetAppearance;
}

void SetKxAppearanceDefaults() { KxAppearance::initialize(); }

// ---- reading from and writing to one element ------------------------------

namespace {
constexpr const char* kDiffuseField = "diffuseColor";
constexpr const char* kSpecularField = "specularColor";
constexpr const char* kEmissiveField = "emissiveColor";
constexpr const char* kTransparencyField = "transparency";
constexpr const char* kShininessField = "shininess";
constexpr const char* kLitField = "lit";
constexpr const char* kGradientField = "gradientDirection";
constexpr const char* kGradientBLField = "bottomOrLeftGradColor";
constexpr const char* kGradientTRField = "topOrRightGradColor";

bool appearanceHas(const KxPropertyTable& props, const char* name) {
    return props.getField(QbString(name)) != nullptr;
}
}  // namespace

int KxAppearance::setAppearance(const KxSelectableElement* element) {
    // Fields missing from the element's table stay cleared. An element without a field sheet, null
    // included, gives -1 and a fully cleared look.
    clear(AllSet);
    const auto* sheet = dynamic_cast<const KxFieldSheetElement*>(element);
    if (sheet == nullptr) return -1;
    const KxPropertyTable& props = sheet->getPropertyTable();
    // Each field the element has is read into its setter.
    auto read = [&](const char* name, auto value, auto setter) {
        if (!appearanceHas(props, name)) return false;
        props.getValue(QbString(name), value);
        (this->*setter)(value);
        return true;
    };
    read(kDiffuseField, SbColor(0, 0, 0), &KxAppearance::setDiffuseColor);
    read(kSpecularField, SbColor(0, 0, 0), &KxAppearance::setSpecularColor);
    read(kEmissiveField, SbColor(0, 0, 0), &KxAppearance::setEmissiveColor);
    read(kTransparencyField, 0.0f, &KxAppearance::setTransparency);
    read(kShininessField, 0.0f, &KxAppearance::setShininess);
    read(kLitField, 0, &KxAppearance::setLit);
    if (appearanceHas(props, kGradientField)) {
        // The fields hold a direction along x (0) or y (1), or -1 for none.
        addGradientSupported(HorizontalGradient);
        addGradientSupported(VerticalGradient);
        // Both types are registered by now, as setGradientType would refuse them otherwise. A
        // direction other than 0 or 1 ends as NoGradient.
        int direction = -1;
        props.getValue(QbString(kGradientField), direction);
        setGradientType(direction == 0   ? HorizontalGradient
                        : direction == 1 ? VerticalGradient
                                         : NoGradient);
        read(kGradientBLField, SbColor(0, 0, 0), &KxAppearance::setGradientBLColor);
        read(kGradientTRField, SbColor(0, 0, 0), &KxAppearance::setGradientTRColor);
    }
    return 1;
}

void KxAppearance::applyAppearance(KxMetaMgr* meta, KxSelectableElement* element, bool, bool) {
    auto* sheet = dynamic_cast<KxFieldSheetElement*>(element);
    if (sheet == nullptr) return;
    KxPropertyTable& props = sheet->getPropertyTable();
    // A write needs both a known value here and a field in the table, so a mixed value leaves the
    // element's own setting alone.
    auto put = [&](const char* name, uint32_t flag, auto value) {
        if (isKnown(flag) && appearanceHas(props, name)) props.setValue(QbString(name), value);
    };
    put(kDiffuseField, DiffuseColorSet, diffuseColor);
    put(kSpecularField, SpecularColorSet, specularColor);
    put(kEmissiveField, EmissiveColorSet, emissiveColor);
    put(kTransparencyField, TransparencySet, static_cast<double>(transparency));
    put(kShininessField, ShininessSet, static_cast<double>(shininess));
    put(kLitField, LitSet, lit);
    if (appearanceHas(props, kGradientField)) {
        // The gradient parts are written independently, so a look with an undecided type can still
        // pass on a colour that is settled.
        if ((gradientTrivalueFlags & GradientTypeSet) == 0) {
            const int direction = gradientType == HorizontalGradient ? 0
                                  : gradientType == VerticalGradient ? 1
                                                                     : -1;
            props.setValue(QbString(kGradientField), direction);
        }
        if ((gradientTrivalueFlags & GradientBLColorSet) == 0 &&
            appearanceHas(props, kGradientBLField))
            props.setValue(QbString(kGradientBLField), gradientBLColor);
        if ((gradientTrivalueFlags & GradientTRColorSet) == 0 &&
            appearanceHas(props, kGradientTRField))
            props.setValue(QbString(kGradientTRField), gradientTRColor);
    }
    auto* asset = dynamic_cast<KxAsset*>(element);
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    // Listeners are told even if no field was written, but only when the element is an asset and
    // an asset manager can be reached.
    if (asset != nullptr && assets != nullptr) assets->invokeAppearanceChangedCallbacks(asset);
}
