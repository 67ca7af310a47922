/*
 * Turns a KxTypeFormat into one letter of a 3D scene. setFormat compares the wanted format with
 * the stored one, copies the differences into format and into the prototype's properties, and then
 * calls update once if the mesh is affected. update rebuilds the mesh through updateGeometry, as a
 * flat face or as an extrusion along the profile, and appearanceChanged then derives colours,
 * texture coordinates and the set of editable attributes from it. The geometry code reads
 * properties such as isFlat and extrusionDepth, so these have to be set before update runs.
 * Instances share one prototype definition, loaded by the first constructor that finds none.
 */
#include <LetterAsset/KxTypeCharAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <imageload/YpImage.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/JwDragger.h>
#include <scenecore/JwTangibleObject.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbString.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Shared by the instances in this process. It stays null after a failed load, so the next
// constructor tries again and posts its own error if that fails too.
ZvProtoDef* typeCharDefinition = nullptr;

constexpr unsigned long kTypeCharMissingProtoMessage = 4;
constexpr unsigned long kUnreadableTextureMessage = 6;
constexpr unsigned long kUnusableTextureMessage = 73;
constexpr unsigned long kDefaultNameString = 13;
constexpr int32_t kTextureRenderFormat = 1;
constexpr double kFlatCreaseAngle = 0.5235987755982988;

QbString prop(const char* text) { return QbString(text); }

}  // namespace

KX_ELEMENT_SOURCE(KxTypeCharAsset, KxURLAsset, &KxTypeCharAsset::createInstance);

const char* const KxTypeCharAsset::mygImplFile = "typeChar.wrl";
const char* const KxTypeCharAsset::mygProtoName = "TypeChar";

KxTypeCharAsset::KxTypeCharAsset(KxMetaMgr* mgr) : KxURLAsset(mgr) {
    if (typeCharDefinition == nullptr) loadProtoDef();
    if (typeCharDefinition == nullptr) {
        KxErrorMgr::postErrorMessage(getDllName(), kTypeCharMissingProtoMessage, nullptr, 0);
        return;
    }
    textureCoordsDirty = true;
}

KxTypeCharAsset::~KxTypeCharAsset() = default;

KxElement* KxTypeCharAsset::createInstance(KxMetaMgr* mgr) { return new KxTypeCharAsset(mgr); }

void KxTypeCharAsset::loadProtoDef() {
    ZvProtoDef* loaded = KxLoadProtoDef(QbString(mygImplFile), QbString(mygProtoName));
    // The new definition is fetched before the old one is given up. If the load returned null, the
    // old definition is still released and the static ends up null.
    releaseProtoDef();
    typeCharDefinition = loaded;
}

void KxTypeCharAsset::releaseProtoDef() {
    if (typeCharDefinition != nullptr) typeCharDefinition->unref();
    typeCharDefinition = nullptr;
}

ZvProtoDef* KxTypeCharAsset::getProtoDef() const { return typeCharDefinition; }

QbString KxTypeCharAsset::getDefaultName() const {
    QbString text;
    KxResourceMgr::loadString(getDllName(), kDefaultNameString, text);
    return text;
}

// Gives null both for an unknown name and for a field of another type, so callers test the result
// before use.
template <class Field>
Field* KxTypeCharAsset::field(const char* fieldName) const {
    return dynamic_cast<Field*>(getPropertyTable().getField(prop(fieldName)));
}

// A property the table does not fill in reads as 0. For choice and gradientDirection that is not
// the "off" value, which is -1.
int KxTypeCharAsset::intValue(const char* fieldName) const {
    int value = 0;
    getPropertyTable().getValue(prop(fieldName), value);
    return value;
}

float KxTypeCharAsset::floatValue(const char* fieldName) const {
    float value = 0;
    getPropertyTable().getValue(prop(fieldName), value);
    return value;
}

// ---- building and formatting ----------------------------------------------

void KxTypeCharAsset::genVrml() {
    KxAsset::genVrml();
    // Work on a copy, because setFormat compares its argument with format while changing format.
    // The groups not neutralised here, such as size, tracking and scale, keep their present
    // values, and the forced call writes them to the properties as well.
    KxTypeFormat neutral = format;
    neutral.setProfileType(PROFILE_NONE);
    neutral.setCharacter(0);
    neutral.setFontAttribs(QbString(), QbString(), QbString());
    neutral.setOneSided(false);
    neutral.setValid(KxTypeFormat::ProfileTypeValid | KxTypeFormat::CharacterValid |
                     KxTypeFormat::FontScriptValid | KxTypeFormat::FontStyleValid |
                     KxTypeFormat::FontValid | KxTypeFormat::OneSidedValid);
    setFormat(neutral, true);
    updateCapabilities();
}

void KxTypeCharAsset::genVrml(const KxTypeFormat& newFormat) {
    KxAsset::genVrml();
    setFormat(newFormat, true);
    updateCapabilities();
}

// With profile type NONE there is no prototype instance, so the profile property receives null
// here.
void KxTypeCharAsset::showOutlineAndProfile() {
    KxPropertyTable& props = getPropertyTable();
    props.setValue(prop("outline"), const_cast<ZvProtoUse*>(format.getOutlineInfo().getProtoUse()));
    props.setValue(prop("profile"), const_cast<ZvProtoUse*>(format.getProfileInfo().getProtoUse()));
}

void KxTypeCharAsset::setFormat(const KxTypeFormat& f, bool force) {
    const unsigned long v = f.getValid();
    // An attribute is taken over when its valid bit is set and its value differs; force skips both
    // tests. The difference is evaluated before the block changes format. The flags below collect
    // the follow-up work, so that several changes in one call cost a single rebuild at the end.
    auto applies = [&](uint32_t bit, bool differs) { return force || ((v & bit) != 0 && differs); };
    KxPropertyTable& props = getPropertyTable();
    bool outlineChanged = false, extrusionChanged = false, choiceChanged = false, changed = false;

    // Font size goes into the scale transform and not into the mesh, so no rebuild is requested.
    if (applies(KxTypeFormat::FontSizeValid, f.getFontSize() != format.getFontSize())) {
        format.setFontSize(f.getFontSize());
        updateScale();
    }
    if (applies(KxTypeFormat::VrmlTextFlagValid, f.getVrmlTextFlag() != format.getVrmlTextFlag())) {
        format.setVrmlTextFlag(f.getVrmlTextFlag());
        outlineChanged = choiceChanged = changed = true;
    }
    if (applies(KxTypeFormat::CharacterValid, f.getCharacter() != format.getCharacter())) {
        format.setCharacter(f.getCharacter());
        outlineChanged = changed = true;
    }
    if (applies(KxTypeFormat::ProfileScaleValid, f.getProfileScale() != format.getProfileScale())) {
        format.setProfileScale(f.getProfileScale());
        props.setValue(prop("profileScale"), static_cast<double>(f.getProfileScale()));
        extrusionChanged = changed = true;
    }
    if (applies(KxTypeFormat::ThicknessValid, f.getThickness() != format.getThickness())) {
        format.setThickness(f.getThickness());
        props.setValue(prop("extrusionDepth"), static_cast<double>(f.getThickness()));
        extrusionChanged = changed = true;
    }
    if (applies(KxTypeFormat::ProfileTypeValid, f.getProfileType() != format.getProfileType())) {
        format.setProfileType(f.getProfileType());
        // Changing the type makes format use another shared profile instance, so the property has
        // to be pointed at the new one.
        props.setValue(prop("profile"),
                       const_cast<ZvProtoUse*>(format.getProfileInfo().getProtoUse()));
        const bool flat = f.getProfileType() == PROFILE_NONE;
        props.setValue(prop("isFlat"), flat ? 1 : 0);
        // A letter with a profile is written as one-sided whatever the caller asked for; the
        // caller's choice counts for a flat letter.
        props.setValue(prop("oneSided"), flat ? (f.getOneSided() ? 1 : 0) : 1);
        extrusionChanged = changed = true;
    }
    // Font attributes: all four at once, the three names at once, or singly.
    const bool fontDiffers = f.getFont() != format.getFont();
    const bool styleDiffers = f.getFontStyle() != format.getFontStyle();
    const bool scriptDiffers = f.getFontScript() != format.getFontScript();
    const bool precisionDiffers = f.getOutlinePrecision() != format.getOutlinePrecision();
    const uint32_t names =
        KxTypeFormat::FontValid | KxTypeFormat::FontStyleValid | KxTypeFormat::FontScriptValid;
    const uint32_t all = names | KxTypeFormat::OutlinePrecisionValid;
    if (force) {
        if (fontDiffers || styleDiffers || scriptDiffers || precisionDiffers) outlineChanged = true;
        format.setFontAttribs(f.getFont(), f.getFontStyle(), f.getFontScript(),
                              f.getOutlinePrecision());
        // A forced call always rebuilds, even when the fonts are equal. Without force the branches
        // depend on the valid bits: if the three names and the precision are valid and just the
        // precision differs, the first branch sets all four, while font and style without script
        // reach the last branch and are set one by one.
        changed = true;
    } else if ((v & all) == all &&
               (fontDiffers || styleDiffers || scriptDiffers || precisionDiffers)) {
        format.setFontAttribs(f.getFont(), f.getFontStyle(), f.getFontScript(),
                              f.getOutlinePrecision());
        outlineChanged = changed = true;
    } else if ((v & names) == names && (fontDiffers || styleDiffers || scriptDiffers)) {
        format.setFontAttribs(f.getFont(), f.getFontStyle(), f.getFontScript());
        outlineChanged = changed = true;
    } else {
        if ((v & KxTypeFormat::FontValid) && fontDiffers) {
            format.setFont(f.getFont());
            outlineChanged = changed = true;
        }
        if ((v & KxTypeFormat::FontStyleValid) && styleDiffers) {
            format.setFontStyle(f.getFontStyle());
            outlineChanged = changed = true;
        }
        if ((v & KxTypeFormat::FontScriptValid) && scriptDiffers) {
            format.setFontScript(f.getFontScript());
            outlineChanged = changed = true;
        }
        if ((v & KxTypeFormat::OutlinePrecisionValid) && precisionDiffers) {
            format.setOutlinePrecision(f.getOutlinePrecision());
            outlineChanged = changed = true;
        }
    }
    // A forced call has to write the outline or text properties even if format already held these
    // values, because the properties may not show them yet.
    if (force) outlineChanged = true;
    // The letter is shown either as the viewer's own text or as a generated mesh. Whichever form
    // is chosen, the properties of the other are reset, so that stale values of the previous form
    // do not remain. This runs after the profile block on purpose: in text mode it must undo the
    // profile, scale and depth written there.
    if (outlineChanged) {
        if (format.getVrmlTextFlag()) {
            // The comparison is exact and case-sensitive; an empty or unknown style falls through
            // to PLAIN.
            const std::string style(static_cast<const char*>(QbCharString(format.getFontStyle())));
            const char* vrmlStyle = style == "Bold"          ? "BOLD"
                                    : style == "Bold Italic" ? "BOLDITALIC"
                                    : style == "Italic"      ? "ITALIC"
                                                             : "PLAIN";
            props.setValue(prop("fontStyle"), SbString(vrmlStyle));
            props.set1Value(prop("fontName"), 0,
                            SbString(static_cast<const char*>(QbCharString(format.getFont()))));
            // Only printable ASCII travels as the viewer's own text.
            const unsigned low = format.getCharacter() & 0xFFu;
            const char letter[2] = {static_cast<char>(low), '\0'};
            props.set1Value(prop("textString"), 0,
                            SbString(low >= 0x20 && low <= 0x7F ? letter : ""));
            for (const char* n : {"outline", "profile", "profileScale", "extrusionDepth"})
                props.resetProperty(prop(n));
        } else {
            showOutlineAndProfile();
            props.setValue(prop("profileScale"), static_cast<double>(format.getProfileScale()));
            props.setValue(prop("extrusionDepth"), static_cast<double>(format.getThickness()));
            for (const char* n : {"fontStyle", "fontLanguage", "fontName", "textString"})
                props.resetProperty(prop(n));
        }
    }
    // When the wanted type has a profile, the flag is remembered in format alone and the property
    // keeps the value the profile block gave it. No rebuild is needed, as the mesh does not depend
    // on it.
    if (applies(KxTypeFormat::OneSidedValid, f.getOneSided() != format.getOneSided())) {
        format.setOneSided(f.getOneSided());
        if (f.getProfileType() == PROFILE_NONE)
            props.setValue(prop("oneSided"), f.getOneSided() ? 1 : 0);
    }
    // While both formats kern automatically, their manual values are not compared. Automatic
    // kerning depends on the preceding letter, which is unknown here, so the property gets 0 and
    // getHorizontalSpacing asks for the real amount later.
    if (force || ((v & KxTypeFormat::KerningValid) &&
                  (f.usingAutoKerning() != format.usingAutoKerning() ||
                   (!f.usingAutoKerning() && f.getKerning(0) != format.getKerning(0))))) {
        if (f.usingAutoKerning()) {
            format.useAutoKerning(true);
            props.setValue(prop("kerning"), 0.0);
        } else {
            format.setKerning(f.getKerning(0));
            props.setValue(prop("kerning"), static_cast<double>(f.getKerning(0)));
        }
    }
    if (force ||
        ((v & KxTypeFormat::LeadingValid) && (f.getLeading() != format.getLeading() ||
                                              f.usingAutoLeading() != format.usingAutoLeading()))) {
        if (f.usingAutoLeading())
            format.useAutoLeading(true);
        else
            format.setLeading(f.getLeading());
        // Read back from format and not from f, because in automatic mode the value in force is
        // the one format reports after the switch.
        props.setValue(prop("leading"), static_cast<double>(format.getLeading()));
    }
    if (applies(KxTypeFormat::TrackingValid, f.getTracking() != format.getTracking())) {
        format.setTracking(f.getTracking());
        props.setValue(prop("tracking"), static_cast<double>(f.getTracking()));
    }
    if (applies(KxTypeFormat::BaselineShiftValid,
                f.getBaselineShift() != format.getBaselineShift())) {
        format.setBaselineShift(f.getBaselineShift());
        props.setValue(prop("baseline"), static_cast<double>(f.getBaselineShift()));
    }
    // Width and height scale have separate valid bits, so each block replaces its own component.
    // With format at (1, 1) and f at (2, 3), a valid HScale alone gives (2, 1).
    if (applies(KxTypeFormat::HScaleValid, f.getScale()[0] != format.getScale()[0])) {
        format.setScale(SbVec2f(f.getScale()[0], format.getScale()[1]));
        // The property must be written before updateScale, which reads charscale from the table
        // and not from format.
        props.setValue(prop("charscale"), format.getScale());
        updateScale();
    }
    if (applies(KxTypeFormat::VScaleValid, f.getScale()[1] != format.getScale()[1])) {
        format.setScale(SbVec2f(format.getScale()[0], f.getScale()[1]));
        props.setValue(prop("charscale"), format.getScale());
        updateScale();
    }
    // The rebuild comes last, when the properties it reads are final. The choice and the crease
    // angle are settled first and need no mesh.
    if (choiceChanged) updateChoice();
    if (extrusionChanged) updateCreaseAngle();
    if (changed) update();
}

float KxTypeCharAsset::getCharacterWidth() const {
    return format.getCharacterWidth() * format.getFontSize() * format.getScale()[0];
}

float KxTypeCharAsset::getCharacterHeight() const {
    return format.getCharacterHeight() * format.getFontSize() * format.getScale()[1];
}

// The first letter of a line has no predecessor and passes character 0 to the kerning lookup.
// Kerning and tracking are fractions of the font size: -0.05 and 0.1 at size 2 give 0.1. The
// character scale does not enter.
float KxTypeCharAsset::getHorizontalSpacing(const KxTypeCharAsset* previous) const {
    const unsigned long prev = previous != nullptr ? previous->getFormat().getCharacter() : 0;
    return (format.getKerning(prev) + format.getTracking()) * format.getFontSize();
}

void KxTypeCharAsset::update() {
    // While updates are switched off the mesh stays as it is, though the dragger is still
    // refreshed. readInstance turns them on once the format has been read.
    if (updatesEnabled) updateGeometry();
    // The selection box follows the new size.
    ZvTransform* xf = getTransform();
    // Each step of this chain may come up empty, for instance when the letter is not attached to a
    // transform or has no dragger; then there is no box to adjust.
    auto* object = xf != nullptr ? dynamic_cast<JwTangibleObject*>(xf->getObject()) : nullptr;
    auto* dragger = object != nullptr ? dynamic_cast<JwDragger*>(object->getDragger()) : nullptr;
    if (dragger != nullptr) dragger->updateContextDependentGeometry(0, 1, 1);
}

// ---- choice, visibility, capabilities -------------------------------------

void KxTypeCharAsset::updateChoice() {
    const int choice = intValue("choice");
    // A choice of -1 marks a hidden letter. Leaving it alone keeps format and appearance changes
    // from making the letter visible again.
    if (choice == -1) return;
    const bool litOn = intValue("lit") == 1;
    const bool text = format.getVrmlTextFlag();
    const bool gradient = intValue("gradientDirection") != -1;
    // Text uses 4 when lit and 5 when unlit. For a mesh the lit cases are 0 plain and 2 gradient,
    // the unlit ones 1 and 3. An unlit mesh with a gradient therefore gets 3.
    const int next = text ? (litOn ? 4 : 5) : (litOn ? (gradient ? 2 : 0) : (gradient ? 3 : 1));
    getPropertyTable().setValue(prop("choice"), next);
}

void KxTypeCharAsset::setVisibility(int visible) {
    if (visible == 0) {
        getPropertyTable().setValue(prop("choice"), -1);
    } else {
        // Any value other than -1 would do here. It lifts the hidden mark, since updateChoice
        // returns early on -1, and updateChoice then puts in the right case.
        getPropertyTable().setValue(prop("choice"), 0);
        updateChoice();
    }
    KxAsset::setVisibility(visible);
}

// One bit per attribute in a 32-bit mask, so the attribute's number has to lie between 0 and 31
// for the shift to be defined.
void KxTypeCharAsset::setCapability(Attributes attribute, bool on) {
    const uint32_t bit = 1u << static_cast<int>(attribute);
    allowed = on ? allowed | bit : allowed & ~bit;
}

int KxTypeCharAsset::okToSet(Attributes attribute) const {
    const int a = static_cast<int>(attribute);
    // Numbers that have no bit in the mask are reported as not settable, which also avoids an
    // undefined shift.
    if (a < 0 || a > 31) return 0;
    return (allowed >> a) & 1u ? 1 : 0;
}

// Recomputes the mask from the lit flag, the text flag and the texture's component count, so it
// has to run after any of these changes. It does nothing until the prototype instance exists.
void KxTypeCharAsset::updateCapabilities() {
    if (getProto() == nullptr) return;
    updateChoice();
    const int litOn = intValue("lit");
    const int k = textureComponents;
    // A texture with three or four components brings its own colours and replaces the material
    // colour, so editing that colour would show nothing. Without a texture, or with a grey one,
    // the colour stays editable.
    setCapability(ATTR_COLOR, !(k >= 3));
    const bool lightTaken = litOn != 0;
    setCapability(ATTR_APPEARANCE_5, lightTaken);
    setCapability(ATTR_APPEARANCE_6, lightTaken);
    setCapability(ATTR_APPEARANCE_7, lightTaken);
    // Two and four components include an alpha channel, which takes the place of the material's
    // transparency. That leaves 0, 1 and 3, and the letter must also be lit.
    setCapability(ATTR_TRANSPARENCY, lightTaken && (k == 0 || k == 1 || k == 3));
    for (int a : {1, 2, 3, 8, 14, 16, 17, 19, 20}) setCapability(Attributes(a), true);
    for (int a : {9, 10, 11, 24}) setCapability(Attributes(a), k > 0);
    setCapability(Attributes(18), k < 3 && !format.getVrmlTextFlag());
}

int KxTypeCharAsset::setUrl(QbString url, KxMetaMgr* mgr) {
    // An empty URL removes the texture. With a component count of 0, the colour becomes editable
    // again and the texture attributes are switched off.
    if (url.getLength() == 0) {
        textureComponents = 0;
        updateCapabilities();
        return KxURLAsset::setUrl(url, mgr);
    }
    const std::string path(static_cast<const char*>(QbCharString(url)));
    // The image is read here for its component count and as a check that it can be used. A failure
    // returns before anything in the asset has changed, so the present texture and its count stay.
    YpImage image(kTextureRenderFormat);
    const int32_t result = image.readImage(path);
    if (result != 1) {
        KxErrorMgr::postErrorMessage(
            getDllName(), result == -6 ? kUnusableTextureMessage : kUnreadableTextureMessage,
            path.c_str(), 0);
        return 0;
    }
    const int components = image.getComponents();
    const int previous = textureComponents;
    // The count is set before the base class takes the URL, so that a capability update running
    // during that call already sees the new texture. The previous count is kept for the case of
    // refusal.
    textureComponents = components;
    const int done = KxURLAsset::setUrl(url, mgr);
    // A URL the asset refused leaves the old texture in place.
    if (done == 0) {
        textureComponents = previous;
        updateCapabilities();
    }
    return done;
}

bool KxTypeCharAsset::hasGradient() const { return intValue("gradientDirection") != -1; }

namespace {
void appearanceChangedCB(QbCallbackObj*, void* clientData, void* callData) {
    auto* asset = static_cast<KxTypeCharAsset*>(clientData);
    // The notification may concern another asset, so compare before acting. The pointer is
    // converted to KxAsset first because a base class can sit at a different address than the
    // whole object, and a void pointer no longer carries that difference.
    if (callData == static_cast<void*>(static_cast<KxAsset*>(asset))) asset->appearanceChanged();
}

QbMgr* assetMgrOf(KxMetaMgr* metaMgr) {
    return metaMgr != nullptr ? metaMgr->getAssetMgr() : nullptr;
}
}  // namespace

// The manager is given the raw this pointer, so removeCallbacks has to run while the asset is
// still alive, with the same function and client data as here. Without a meta manager both methods
// do nothing.
void KxTypeCharAsset::addCallbacks() {
    if (QbMgr* assets = assetMgrOf(getMetaMgr()))
        assets->addCallback(KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB, &appearanceChangedCB, this);
}

void KxTypeCharAsset::removeCallbacks() {
    if (QbMgr* assets = assetMgrOf(getMetaMgr()))
        assets->removeCallback(KxAssetMgr::ASSET_APPEARANCE_CHANGED_CB, &appearanceChangedCB, this);
}

// Brings back the texture's component count, which setUrl learns by reading the image. Just the
// first URL is used. A URL that cannot be converted or an image that cannot be read does not make
// the reconnection fail.
int KxTypeCharAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    if (KxAsset::reconnect(root, fileVersion) == 0) return 0;
    SbString url;
    SoField* urls = getPropertyTable().getField(prop("url"));
    if (urls != nullptr && urls->isOfType(SoMFString::getClassTypeId()) &&
        static_cast<SoMFString*>(urls)->getNum() > 0)
        url = (*static_cast<SoMFString*>(urls))[0];
    if (url.getLength() > 0) {
        std::string path;
        if (KxFileMgr::convertUrlToDos(url.getString(), path))
            setUrl(QbString(path.c_str()), getMetaMgr());
    }
    return 1;
}

// Colours are recomputed at every call, texture coordinates just while they are marked as
// outdated. The capabilities come last.
void KxTypeCharAsset::appearanceChanged() {
    computeVertexColors();
    if (textureCoordsDirty) computeTextureCoords();
    updateCapabilities();
}

// ---- geometry -------------------------------------------------------------

void KxTypeCharAsset::markGeometryDefault(bool isDefault) {
    for (const char* n : {"coord", "coordIndex", "texCoord", "color"}) {
        SoField* f = getPropertyTable().getField(prop(n));
        if (f == nullptr) continue;
        if (isDefault)
            getPropertyTable().resetProperty(prop(n));
        else
            f->setDefault(FALSE);
    }
}

void KxTypeCharAsset::updateGeometry() {
    if (getProto() == nullptr) return;
    // The viewer's own text also takes the flat path, so coord still holds the outline's points
    // although no extrusion is built.
    if (format.getVrmlTextFlag() || intValue("isFlat") != 0)
        updateThinGeometry();
    else
        updateThickGeometry();
    // Mark the generated mesh as default again. The steps in appearanceChanged still read the
    // points from coord after this.
    getPropertyTable().resetProperty(prop("coord"));
    getPropertyTable().resetProperty(prop("coordIndex"));
    // The points have moved, so the old texture coordinates no longer fit; set the mark before
    // appearanceChanged looks at it.
    textureCoordsDirty = true;
    appearanceChanged();
}

void KxTypeCharAsset::updateThinGeometry() {
    auto* coord = field<SoMFVec3f>("coord");
    auto* coordIndex = field<SoMFInt32>("coordIndex");
    if (coord == nullptr || coordIndex == nullptr) return;
    const SoMFVec3f* points = format.getOutlineInfo().getCoordField();
    const SoMFInt32* faces = format.getOutlineInfo().getCoordIndexField();
    // Emptying first matters, because setValues overwrites from index 0 and does not shorten a
    // longer list. An outline without points, as a blank may have, leaves both fields empty.
    coord->setNum(0);
    coordIndex->setNum(0);
    if (points != nullptr && points->getNum() > 0)
        coord->setValues(0, points->getNum(), points->getValues(0));
    if (faces != nullptr && faces->getNum() > 0)
        coordIndex->setValues(0, faces->getNum(), faces->getValues(0));
}

namespace {

// A line a·x + b·y + c = 0 through two points, of unit normal, or all zero.
struct Line {
    double a = 0, b = 0, c = 0;
};

// The normal (a, b) points to the left when going from p to q: (0, 0) to (1, 0) gives a = 0, b =
// 1, c = 0. Adding t to c therefore moves the line by t to the right, here to y = -t. Coinciding
// points have no direction and give the zero line.
Line lineThrough(const SbVec3f& p, const SbVec3f& q) {
    Line l;
    l.a = double(p[1]) - q[1];
    l.b = double(q[0]) - p[0];
    l.c = (double(q[1]) - p[1]) * p[0] - double(p[1]) * (double(q[0]) - p[0]);
    const double length = std::sqrt(l.a * l.a + l.b * l.b);
    if (length == 0) return Line{};
    l.a /= length;
    l.b /= length;
    l.c /= length;
    return l;
}

// The contours of an edge list as runs of indices.
std::vector<std::vector<int32_t>> contoursOf(const SoMFInt32& edges) {
    std::vector<std::vector<int32_t>> contours(1);
    for (int i = 0; i < edges.getNum(); ++i) {
        if (edges[i] == -1) {
            contours.emplace_back();
            continue;
        }
        contours.back().push_back(edges[i]);
    }
    if (contours.back().empty()) contours.pop_back();
    return contours;
}

}  // namespace

// Places one copy of the outline, a ring, at every profile point. Point i of ring j has index j *
// N + i, so with N = 4 point 2 of ring 1 is 6. The front face lies on ring 0, the back face on the
// last ring, and walls join neighbouring rings. Offsetting the rings afterwards moves points and
// leaves the indices valid.
void KxTypeCharAsset::updateThickGeometry() {
    auto* coord = field<SoMFVec3f>("coord");
    auto* coordIndex = field<SoMFInt32>("coordIndex");
    if (coord == nullptr || coordIndex == nullptr) return;
    const KxOutlineInfo& outline = format.getOutlineInfo();
    const SoMFVec3f* points = outline.getCoordField();
    const SoMFInt32* front = outline.getCoordIndexField();
    const SoMFInt32* edges = outline.getEdgeCoordIndexField();
    const SoMFVec2f* prof = format.getProfileInfo().getProfField();
    const int N = points ? points->getNum() : 0;
    const int K = front ? front->getNum() : 0;
    const int E = edges ? edges->getNum() : 0;
    const int M = prof ? prof->getNum() : 0;
    // A blank character, or profile NONE, lacks one of these lists. The mesh is then emptied so
    // that the previous letter does not stay visible.
    if (N == 0 || K == 0 || E == 0 || M == 0) {
        coord->setNum(0);
        coordIndex->setNum(0);
        return;
    }
    const float D = floatValue("extrusionDepth");
    std::vector<SbVec3f> rings(static_cast<size_t>(N) * M);
    for (int j = 0; j < M; ++j)
        for (int i = 0; i < N; ++i)
            rings[size_t(j) * N + i] =
                SbVec3f((*points)[i][0], (*points)[i][1], -D * (*prof)[j][0]);

    auto valid = [N](int32_t index) { return index >= 0 && index < N; };
    // The front list is taken over unchanged and must end in -1, since the wall triangles follow
    // directly; the back face loop below also counts on that final -1.
    std::vector<int32_t> indices(front->getValues(0), front->getValues(0) + K);
    for (int s = 0; s + 1 < M; ++s) {
        const int32_t o = s * N;
        int32_t first = (*edges)[0];
        bool startNext = false;
        for (int e = 0; e + 1 < E; ++e) {
            const int32_t a = (*edges)[e];
            if (a == -1) {
                startNext = true;
                continue;
            }
            if (startNext) {
                first = a;
                startNext = false;
            }
            // The last index before a -1 joins back to the contour's first, which closes the loop.
            // For 0, 1, 2, -1 the edges are 0 to 1, 1 to 2 and 2 to 0.
            const bool closing = e == E - 2 || (*edges)[e + 1] == -1;
            const int32_t b = closing ? first : (*edges)[e + 1];
            if (!valid(a) || !valid(b)) continue;
            // Two triangles per wall piece. For N = 4, s = 0 and the edge 0 to 1 they are 0, 4, 1
            // and 1, 4, 5. Both use the same turning direction, so they face the same side.
            indices.insert(indices.end(),
                           {a + o, a + o + N, b + o, -1, b + o, a + o + N, b + o + N, -1});
        }
    }
    // Walking the front list backwards reverses each triangle, so the back face looks away from
    // the front. With N = 4 and M = 2, the list 0, 1, 2, -1, 2, 3, 0, -1 becomes 4, 7, 6, -1, 6,
    // 5, 4, -1. The loop starts at K - 2 to skip the final -1, which is added again afterwards.
    const int32_t back = N * (M - 1);
    for (int e = K - 2; e >= 0; --e) {
        const int32_t v = (*front)[e];
        indices.push_back(v == -1 ? -1 : v + back);
    }
    indices.push_back(-1);

    bool bevelled = false;
    for (int j = 0; j < M; ++j) bevelled = bevelled || (*prof)[j][1] != 0;
    if (bevelled) {
        const double S = floatValue("profileScale");
        for (const std::vector<int32_t>& contour : contoursOf(*edges)) {
            const size_t n = contour.size();
            for (size_t c = 0; c < n; ++c) {
                // The modulo makes the first and last corner of a contour neighbours.
                const int32_t C = contour[c], P = contour[(c + n - 1) % n],
                              Q = contour[(c + 1) % n];
                if (!valid(C) || !valid(P) || !valid(Q)) continue;
                // Both edges are read from ring 0, which must stay unmoved while the corners are
                // processed. That holds because the profile tables begin with offset 0 and such
                // rings are skipped below. A profile starting with another offset would shift
                // corners that later ones still use as neighbours.
                const Line l1 = lineThrough(rings[P], rings[C]);
                const Line l2 = lineThrough(rings[C], rings[Q]);
                for (int j = 0; j < M; ++j) {
                    const double t = (*prof)[j][1] * S;
                    if (t == 0) continue;
                    // The corner goes where the two shifted edges cross. Going (0, 0), (1, 0), (1,
                    // 1) with t = 0.2, the lines give c1 = 0.2, c2 = 1.2 and det = 1, so the
                    // corner (1, 0) moves to (1.2, -0.2).
                    const double c1 = l1.c + t, c2 = l2.c + t;
                    const double det = l1.a * l2.b - l2.a * l1.b;
                    double inverse;
                    if (std::fabs(det) < 0.0001) {
                        // Nearly parallel edges: move along the first normal.
                        const double squared = l1.a * l1.a + l1.b * l1.b;
                        if (squared == 0) continue;
                        inverse = -1.0 / squared;
                    } else {
                        inverse = 1.0 / det;
                    }
                    SbVec3f& point = rings[size_t(j) * N + C];
                    point[0] = static_cast<float>((l1.b * c2 - l2.b * c1) * inverse);
                    point[1] = static_cast<float>((l2.a * c1 - l1.a * c2) * inverse);
                }
            }
        }
    }
    coord->setNum(0);
    coord->setValues(0, static_cast<int>(rings.size()), rings.data());
    coordIndex->setNum(0);
    coordIndex->setValues(0, static_cast<int>(indices.size()), indices.data());
}

// Size 2 with a character scale of (1.5, 1) gives (3, 2, 1). Depth keeps factor 1, so the
// extrusion does not grow with the font size. If the property yields nothing, (1, 1) is used.
void KxTypeCharAsset::updateScale() {
    ZvTransform* scaleXf = getScaleTransform();
    if (scaleXf == nullptr) return;
    SbVec2f charscale(1, 1);
    getPropertyTable().getValue(prop("charscale"), charscale);
    const float size = format.getFontSize();
    scaleXf->scale.setValue(size * charscale[0], size * charscale[1], 1);
}

// Sets the angle below which a viewer smooths the edge between two faces. It measures the bend
// between the offset axis and the first profile segment and takes 0.9 of it, so the limit stays
// just under that bend. With thickness 1 and profile scale 0.2, BEVEL starts towards (0.2, 0.2),
// which is 45 degrees or 0.785, and gives about 0.707.
void KxTypeCharAsset::updateCreaseAngle() {
    double angle = 0;
    const KxProfileType type = format.getProfileType();
    const SoMFVec2f* prof = format.getProfileInfo().getProfField();
    if (type == PROFILE_FLAT) {
        angle = kFlatCreaseAngle;
    } else if (type != PROFILE_NONE && prof != nullptr && prof->getNum() >= 2) {
        const double p0x = format.getThickness() * (*prof)[0][0];
        const double p0y = format.getProfileScale() * (*prof)[0][1];
        const double p1x = format.getThickness() * (*prof)[1][0];
        const double p1y = format.getProfileScale() * (*prof)[1][1];
        const double d1x = 0 - p0x, d1y = 1 - p0y;
        const double d2x = p1x - p0x, d2y = p1y - p0y;
        // Dividing by the length of the second vector is enough, because the profiles start at (0,
        // 0) and the first vector then has length 1. A first segment of zero length gives 0 / 0,
        // which the next line turns into 0.
        angle = 0.9 * std::acos((d1x * d2x + d1y * d2y) / std::sqrt(d2x * d2x + d2y * d2y));
        if (!(angle >= 0)) angle = 0;  // negative or not a number
    }
    getPropertyTable().setValue(prop("creaseAngle"), angle);
}

long KxTypeCharAsset::getApproxPolygons() const {
    const KxOutlineInfo& outline = format.getOutlineInfo();
    const long K = outline.getCoordIndexField() ? outline.getCoordIndexField()->getNum() : 0;
    const long E =
        outline.getEdgeCoordIndexField() ? outline.getEdgeCoordIndexField()->getNum() : 0;
    const SoMFVec2f* prof = format.getProfileInfo().getProfField();
    const long M = prof ? prof->getNum() : 0;
    const long F = K / 3;
    if (intValue("isFlat") != 0) return F;
    // Front and back faces plus two triangles per edge entry between neighbouring rings: E = 5 and
    // M = 4 add 30. E includes the -1 separators, so the walls are slightly overcounted. The max
    // keeps a missing profile from making the number negative.
    return 2 * F + 2 * E * std::max(0L, M - 1);
}

// Gives every mesh point a colour, so it has to follow each change of the points. Direction -1
// paints all points in the diffuse colour, 0 blends along x and other values along y.
void KxTypeCharAsset::computeVertexColors() {
    auto* color = field<SoMFColor>("color");
    const auto* coord = field<SoMFVec3f>("coord");
    if (color == nullptr || coord == nullptr) return;
    KxPropertyTable& props = getPropertyTable();
    const int g = intValue("gradientDirection");
    SbVec2f start(0, 0), end(0, 0);
    SbColor diffuse(0, 0, 0), c0(0, 0, 0), c1(0, 0, 0);
    props.getValue(prop("gradientStart"), start);
    props.getValue(prop("gradientEnd"), end);
    props.getValue(prop("diffuseColor"), diffuse);
    props.getValue(prop("bottomOrLeftGradColor"), c0);
    props.getValue(prop("topOrRightGradColor"), c1);
    const int axis = g == 0 ? 0 : 1;
    const float from = start[axis];
    const float range = end[axis] - start[axis];
    std::vector<SbColor> colors(static_cast<size_t>(coord->getNum()));
    for (int p = 0; p < coord->getNum(); ++p) {
        if (g == -1) {
            colors[size_t(p)] = diffuse;
            continue;
        }
        // From 0 to 2, a point at 0.5 has t = 0.25 and takes three quarters of c0 and one quarter
        // of c1. Points beyond the ends take the end colour, and a range of zero width gives c0
        // instead of a division by zero.
        float t = range == 0 ? 0 : ((*coord)[p][axis] - from) / range;
        t = std::clamp(t, 0.0f, 1.0f);
        colors[size_t(p)] = SbColor(c0 * (1 - t) + c1 * t);
    }
    color->setNum(0);
    if (!colors.empty()) color->setValues(0, static_cast<int>(colors.size()), colors.data());
    if (format.getVrmlTextFlag()) props.resetProperty(prop("color"));
}

void KxTypeCharAsset::computeTextureCoords() {
    auto* texCoord = field<SoMFVec2f>("texCoord");
    const auto* coord = field<SoMFVec3f>("coord");
    if (texCoord == nullptr || coord == nullptr) return;
    // Old coordinates go even when there is no texture. In that case the outdated mark stays set,
    // so the values are computed as soon as a texture arrives and appearanceChanged runs.
    texCoord->setNum(0);
    if (hasTexture()) {
        SbVec2f start(0, 0), end(0, 0);
        getPropertyTable().getValue(prop("gradientStart"), start);
        getPropertyTable().getValue(prop("gradientEnd"), end);
        // A range of zero width gives 0 on that axis.
        auto along = [](float value, float from, float to) {
            return to == from ? 0.0f : (value - from) / (to - from);
        };
        std::vector<SbVec2f> coords(static_cast<size_t>(coord->getNum()));
        // The gradient's start and end also frame the texture: x = 0.5 between 0 and 2 gives 0.25.
        // There is no clamping, so points outside the frame get values below 0 or above 1.
        for (int p = 0; p < coord->getNum(); ++p)
            coords[size_t(p)] = SbVec2f(along((*coord)[p][0], start[0], end[0]),
                                        along((*coord)[p][1], start[1], end[1]));
        if (!coords.empty()) texCoord->setValues(0, static_cast<int>(coords.size()), coords.data());
        textureCoordsDirty = false;
    }
    getPropertyTable().resetProperty(prop("texCoord"));
}

// ---- writing and reading --------------------------------------------------

// The asset's part sets the transform chain aside while writing.
void KxTypeCharAsset::preWrite(KxWriteKind kind) {
    KxAsset::preWrite(kind);
    // A copy carries its finished mesh along. For other kinds the mesh is marked as default, since
    // readInstance builds it again from the format.
    markGeometryDefault(kind != SAVE_COPY);
}

void KxTypeCharAsset::postWrite(KxWriteKind kind) {
    KxAsset::postWrite(kind);
    // Undo the marking made for the copy, so that a later save does not include the mesh.
    if (kind == SAVE_COPY) markGeometryDefault(true);
}

// The format's text follows the base class's part, and readInstance consumes them in the same
// order. The trailing space separates it from whatever is appended next.
void KxTypeCharAsset::write(QbString& out) {
    KxAsset::write(out);
    out += format.write();
    out += QbString(" ");
}

int KxTypeCharAsset::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                                  ZvCullingGroup* cullingGroup, int fileVersion) {
    if (KxAsset::readInstance(text, idMap, mgr, cullingGroup, fileVersion) == 0) return 0;
    // From here on format holds the stored letter, but the outline and profile properties do not
    // follow by themselves and are set from it below.
    format.read(text);
    if (format.getVrmlTextFlag())
        getPropertyTable().resetProperty(prop("outline"));
    else
        showOutlineAndProfile();
    // Updates must be on before update is called, or the letter would come back without its mesh.
    updatesEnabled = true;
    update();
    return 1;
}
