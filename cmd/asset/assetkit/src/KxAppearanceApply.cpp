// Reading the look of assets, groups, text characters and effects into one
// value, and writing a value back through set-appearance commands.
#include <assetkit/KxAISetAppearanceCmd.h>
#include <assetkit/KxAppearance.h>
#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxLetterAssetServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxURLAsset.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSubSelectionMgr.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvTextureTransform.h>

#include <strings.h>
#include <algorithm>
#include <iostream>
#include <new>
#include <string>

namespace {
enum class LookKind { Color, Float, Vec2 };

// The appearance fields of a property table, in reading order.
struct LookField {
    // In a row, flag picks the member in readFieldValue, name the table field, and attribute the
    // permission setAssetFlags asks the asset about, so the three must belong together.
    uint32_t flag;
    const char* name;
    int attribute;
    LookKind kind;
};
// Assets and effects are both read through these rows, so a change here affects the two alike. A
// new row needs a matching case in readFieldValue, or its flag would be set without a value being
// read.
constexpr LookField kMaterialFields[] = {
    {KxAppearance::DiffuseColorSet, "diffuseColor", 4, LookKind::Color},
    {KxAppearance::SpecularColorSet, "specularColor", 5, LookKind::Color},
    {KxAppearance::EmissiveColorSet, "emissiveColor", 6, LookKind::Color},
    {KxAppearance::TransparencySet, "transparency", 0, LookKind::Float},
    {KxAppearance::ShininessSet, "shininess", 7, LookKind::Float},
};
constexpr LookField kTextureFields[] = {
    {KxAppearance::TexCenterSet, "texCenter", 24, LookKind::Vec2},
    {KxAppearance::TexScaleSet, "texScale", 11, LookKind::Vec2},
    {KxAppearance::TexRotationSet, "texRotation", 10, LookKind::Float},
    {KxAppearance::TexTranslationSet, "texTranslation", 9, LookKind::Vec2},
};
constexpr const char* kUrlField = "url";
constexpr const char* kLitField = "lit";
constexpr int kUrlAttribute = 8;
constexpr int kLitAttribute = 17;
constexpr int kGradientAttribute = 18;
constexpr const char* kGradientField = "gradientDirection";
constexpr const char* kGradientBLField = "bottomOrLeftGradColor";
constexpr const char* kGradientTRField = "topOrRightGradColor";

bool tableHas(const KxPropertyTable& table, const char* name) {
    return table.getField(QbString(name)) != nullptr;
}

// The manager takes a non-const pointer, hence the cast. Having no manager counts as not
// sub-selected.
bool subSelected(const KxSelectableElement* element) {
    KxMetaMgr* meta = element->getMetaMgr();
    auto* sub =
        meta != nullptr ? dynamic_cast<KxSubSelectionMgr*>(meta->getSubSelectionMgr()) : nullptr;
    return sub != nullptr && sub->elementIsSubSelected(const_cast<KxSelectableElement*>(element));
}

std::string urlFileOf(const SbString& url) {
    std::string path;
    if (!KxFileMgr::convertUrlToDos(url.getString(), path)) return {};
    return path;
}

// Null also stands for a missing file manager or an empty path, so callers need a single test.
KxFile* knownFile(KxMetaMgr* meta, const std::string& path) {
    auto* files = meta != nullptr ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
    return files != nullptr && !path.empty() ? files->get(path) : nullptr;
}

// The comparison is exact: 0.5 and 0.5001 count as different, and a merge then marks the field as
// mixed.
bool sameVec(const SbVec2f& a, const SbVec2f& b) { return a[0] == b[0] && a[1] == b[1]; }
bool sameColor(const SbColor& a, const SbColor& b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}
}  // namespace

// ---- reading --------------------------------------------------------------

int KxAppearance::setAppearance(const KxSelectableElement* element) {
    if (element == nullptr) {
        clear(AllSet);
        return -1;
    }
    // A single element goes through the list version, so both share the same result codes. The
    // const is cast away only to fit the list's type.
    QbLinkedListOf<KxSelectableElement*> one;
    one.append(const_cast<KxSelectableElement*>(element));
    return setAppearance(one);
}

int KxAppearance::setAppearance(const QbLinkedListOf<KxSelectableElement*>& elements) {
    // Returns the number of leaf assets or effects read, 0 for an empty list, or a negative code:
    // -1 for an unusable element, -2 for assets mixed with effects. One failure discards what was
    // read before it, so no partial look is left behind.
    clear(AllSet);
    int kind = -1;
    int count = 0;
    for (uint32_t i = 0; i < elements.getSize(); ++i) {
        const int r = processElement(elements.get(i), kind, count);
        if (r < 0) {
            clear(AllSet);
            return r;
        }
    }
    return count;
}

int KxAppearance::processElement(const KxSelectableElement* element, int& kind, int& count) {
    // kind and count are carried through the recursion. kind starts at -1 and is fixed by the
    // first element, 1 for assets and 0 for effects. Groups themselves are not counted: a plain
    // group of three leaves adds 3. The first counted element is read straight into this object,
    // and later ones are read into a temporary and merged.
    if (element == nullptr) return -1;
    const auto* asset = dynamic_cast<const KxAsset*>(element);
    const auto* effect = dynamic_cast<const KxEffect*>(element);
    if (asset == nullptr && effect == nullptr) return -1;
    if (kind == -1) kind = asset != nullptr ? 1 : 0;
    if ((asset != nullptr ? 1 : 0) != kind) return -2;
    if (effect != nullptr) {
        ++count;
        if (effect->usesAppearanceInspector() == 0) return -1;
        if (count == 1) {
            setEffect(effect);
        } else {
            KxAppearance other;
            other.setEffect(effect);
            mergeAppearance(other);
        }
        return 0;
    }
    const auto* group = dynamic_cast<const KxBasicGroupAsset*>(asset);
    if (group == nullptr) {
        ++count;
        if (count == 1) {
            setLeafAsset(asset);
        } else {
            KxAppearance other;
            other.setLeafAsset(asset);
            mergeAppearance(other);
        }
        return 0;
    }
    long start = 0;
    long end = group->getSize();
    if (const auto* text = dynamic_cast<const KxLetterAssetServices*>(element)) {
        // Without a sub-selection the whole text is read. A range with equal ends is a caret: a
        // stored insertion look wins, and failing that the character before the caret is used, so
        // a caret at 5 reads index 4. At 0 there is none before it, so the first character is
        // read.
        if (subSelected(element)) text->getSelectedRange(start, end);
        if (start == end) {
            if (const KxAppearance* insertion = text->getInsertionAppearance()) {
                *this = *insertion;
                // count stays as it was, so a caret read can succeed while setAppearance returns
                // 0.
                return 0;
            }
            if (start == 0) {
                if (group->getSize() == 0) {
                    // Empty text has no character to ask, so the asset default is loaded first and
                    // then cut down to what the type default supports.
                    setAppearance(1, nullptr, 1);
                    setTypePasteFlags(1);
                    return 0;
                }
                end = 1;
            } else {
                --start;
            }
        }
    }
    // The range comes from the text's selection: keep it inside the group.
    if (end < start || start < 0) return -1;
    // With 3 characters in the group, a range from 1 to 5 reads indices 1 and 2.
    end = std::min(end, group->getSize());
    for (long i = start; i < end; ++i) {
        const int r = processElement(group->get(i), kind, count);
        if (r < 0) return r;
    }
    return 0;
}

bool KxAppearance::firstUrlValue(const KxPropertyTable& table, SbString& value) {
    // The URL field is a list of which only entry 0 is used. value is untouched when the list is
    // empty, so callers preset it.
    const auto* list = dynamic_cast<const SoMFString*>(table.getField(QbString(kUrlField)));
    if (list == nullptr || list->getNum() == 0) return false;
    table.get1Value(QbString(kUrlField), 0, value);
    return true;
}

void KxAppearance::readFieldValue(const KxPropertyTable& table, uint32_t flag, const char* field) {
    const QbString name(field);
    // Takes one flag at a time, since a combination matches no case and reads nothing. Only the
    // value changes here; callers handle the flags, as assets and effects decide them differently.
    switch (flag) {
        case DiffuseColorSet: table.getValue(name, diffuseColor); break;
        case SpecularColorSet: table.getValue(name, specularColor); break;
        case EmissiveColorSet: table.getValue(name, emissiveColor); break;
        case TransparencySet: table.getValue(name, transparency); break;
        case ShininessSet: table.getValue(name, shininess); break;
        case TexCenterSet: table.getValue(name, texCenter); break;
        case TexScaleSet: table.getValue(name, texScale); break;
        case TexRotationSet: table.getValue(name, texRotation); break;
        case TexTranslationSet: table.getValue(name, texTranslation); break;
        default: break;
    }
}

void KxAppearance::setAssetFlags(uint32_t flag, const KxAsset* asset, int attribute) {
    // Marks the field valid and not mixed, then adds permissions. okToSet is asked only after
    // okToChange agrees, so UI access implies changeable. Permissions are added and not taken away
    // here, so the object has to start out cleared.
    if (flag == 0 || asset == nullptr) return;
    validFlags |= flag;
    trivalueFlags &= ~flag;
    const auto a = static_cast<KxAsset::Attributes>(attribute);
    if (asset->okToChange(a) != 0) {
        changeableFlags |= flag;
        if (asset->okToSet(a) != 0) uiSettableFlags |= flag;
    }
    // One leaf asset has one definite type and colour pair, so none of the three gradient parts is
    // undecided.
    if (flag & GradientSet) gradientTrivalueFlags = 0;
}

void KxAppearance::setLeafAsset(const KxAsset* asset) {
    if (asset == nullptr) {
        clear(AllSet);
        return;
    }
    if (asset->prefersCustomAppearance() != 0) prefersCustom = 1;
    setAppearancePrefs(asset);
    const KxPropertyTable& table = asset->getPropertyTable();
    auto readField = [&](const LookField& f) {
        if (!tableHas(table, f.name)) return;
        readFieldValue(table, f.flag, f.name);
        setAssetFlags(f.flag, asset, f.attribute);
    };
    for (const LookField& f : kMaterialFields) readField(f);
    if (tableHas(table, kUrlField)) {
        auto* urlAsset = dynamic_cast<KxURLAsset*>(const_cast<KxAsset*>(asset));
        // Leaving here skips the transform, lit and gradient fields, so of the fields of an asset
        // that has a url but is not a KxURLAsset only the material ones are read.
        if (urlAsset == nullptr) return;
        if (urlAsset->getUrlType() == KxURLAsset::URL_IMAGE) {
            // Blanked before the read because firstUrlValue leaves it alone for an empty list; the
            // URL is marked valid in that case too.
            url = SbString("");
            firstUrlValue(table, url);
            setAssetFlags(UrlSet, asset, kUrlAttribute);
            textureProbed = 0;
        }
    }
    const std::string file = isKnown(UrlSet) ? urlFileOf(url) : std::string();
    // The copy state is known only for a file the file manager can return; otherwise UrlCopySet
    // stays cleared.
    if (KxFile* known = knownFile(asset->getMetaMgr(), file)) {
        urlCopy = known->isCopy() ? 1 : 0;
        validFlags |= UrlCopySet;
        trivalueFlags &= ~UrlCopySet;
        // No null test is needed: knownFile returns a file only if the asset has a meta manager
        // whose file manager is a KxFileMgr.
        auto* files = dynamic_cast<KxFileMgr*>(asset->getMetaMgr()->getFileMgr());
        // There is a choice to offer only if the file can be both linked and copied and the URL
        // itself may change.
        if (files->canLink(file) && files->canCopy(file) && (changeableFlags & UrlSet)) {
            changeableFlags |= UrlCopySet;
            uiSettableFlags |= UrlCopySet;
        }
    }
    for (const LookField& f : kTextureFields) readField(f);
    if (tableHas(table, kLitField)) {
        table.getValue(QbString(kLitField), lit);
        lit = lit != 0 ? 1 : 0;
        setAssetFlags(LitSet, asset, kLitAttribute);
    }
    // The gradient is read as a whole or not at all, so all three fields must be present.
    if (!tableHas(table, kGradientField) || !tableHas(table, kGradientBLField) ||
        !tableHas(table, kGradientTRField))
        return;
    // Attributes 19 to 22 map to bits 0 to 3, the layout addGradientSupported uses, so permission
    // for 19 and 20 alone gives 0x3.
    uint32_t mask = 0;
    for (int bit = 0; bit < 4; ++bit)
        if (asset->okToSet(static_cast<KxAsset::Attributes>(19 + bit)) != 0) mask |= 1u << bit;
    if (mask == 0) {
        std::cerr << "Warning: Gradient fields in fieldsheet but not (currently) supported by "
                     "asset."
                  << std::endl;
        return;
    }
    gradientsSupported = mask;
    int direction = 0;
    table.getValue(QbString(kGradientField), direction);
    // The field counts from -1 and the enum from 0: -1 becomes NoGradient, 0 horizontal and 3
    // linear. A value such as 7 is out of range and becomes NoGradient.
    const int type = direction + 1;
    gradientType = type >= NoGradient && type <= LinearGradient ? Gradient(type) : NoGradient;
    table.getValue(QbString(kGradientBLField), gradientBLColor);
    table.getValue(QbString(kGradientTRField), gradientTRColor);
    setAssetFlags(GradientSet, asset, kGradientAttribute);
    // A gradient the UI may not set is not changeable either, so applyAppearance does not pass it
    // on.
    if ((uiSettableFlags & GradientSet) == 0) changeableFlags &= ~GradientSet;
}

int KxAppearance::setEffectFlags(uint32_t flag, const char* name, const KxPropertyTable& table) {
    // A field missing from the effect's table is frozen, not cleared: it keeps the asset's value
    // and validity but cannot be changed. The result tells the caller whether to read the effect's
    // own value over it.
    if (flag == 0) return 0;
    if (tableHas(table, name)) {
        trivalueFlags &= ~flag;
        return 1;
    }
    changeableFlags &= ~flag;
    uiSettableFlags &= ~flag;
    return 0;
}

// Shows the look of the effect's asset with the effect's own fields laid over it. The asset is
// read first to supply values and permissions, then changeable fields are either taken from the
// effect's table or frozen. Without an asset at index 0, or when that asset cannot be read, the
// result is fully cleared.
void KxAppearance::setEffect(const KxEffect* effect) {
    if (effect == nullptr) {
        clear(AllSet);
        return;
    }
    if (effect->getNumAssets() > 1)
        std::cerr << "KxAppearance: More than one asset associated with effect." << std::endl;
    const KxAsset* asset = effect->getAsset(0);
    if (asset == nullptr) {
        clear(AllSet);
        return;
    }
    // Local counters: kind is preset to asset, and count starts at 0 so that the asset's first
    // leaf is read directly and the caller's count is not disturbed.
    int kind = 1;
    int count = 0;
    if (processElement(asset, kind, count) < 0) {
        clear(AllSet);
        return;
    }
    setAppearancePrefs(effect);
    const KxPropertyTable& table = effect->getPropertyTable();
    auto decide = [&](const LookField& f) {
        // Fields the asset cannot change are skipped, so the effect does not gain a permission its
        // asset lacks.
        if ((changeableFlags & f.flag) == 0 || !setEffectFlags(f.flag, f.name, table)) return;
        readFieldValue(table, f.flag, f.name);
    };
    for (const LookField& f : kMaterialFields) decide(f);
    // Only an instantaneous effect may change the URL or lit. For other effects both keep the
    // asset's value and are locked.
    const bool instantaneous = effect->isInstantaneous() != 0;
    if (changeableFlags & UrlSet) {
        if (!instantaneous) {
            restrictChangeable(UrlSet);
        } else if (setEffectFlags(UrlSet, kUrlField, table)) {
            url = SbString("");
            firstUrlValue(table, url);
            textureProbed = 0;
        }
    }
    if (changeableFlags & UrlSet) {
        // The effect may have replaced the URL, so the copy state read for the asset's file is
        // dropped and looked up again. It becomes valid but not changeable.
        clear(UrlCopySet);
        const std::string file = urlFileOf(url);
        if (KxFile* known = knownFile(effect->getMetaMgr(), file)) {
            urlCopy = known->isCopy() ? 1 : 0;
            validFlags |= UrlCopySet;
            trivalueFlags &= ~UrlCopySet;
        }
    }
    // The copy-or-link choice belongs to the asset's own file.
    if (changeableFlags & UrlCopySet) restrictChangeable(UrlCopySet);
    for (const LookField& f : kTextureFields) decide(f);
    if (changeableFlags & LitSet) {
        if (!instantaneous) {
            restrictChangeable(LitSet);
        } else if (setEffectFlags(LitSet, kLitField, table)) {
            table.getValue(QbString(kLitField), lit);
            lit = lit != 0 ? 1 : 0;
        }
    }
    // The gradient keeps the asset's values for display but cannot be changed through an effect.
    if (changeableFlags & GradientSet) restrictChangeable(GradientSet);
    // Has to follow the steps above, since it probes the final URL and grants UI access only to
    // fields that are still changeable.
    updateCapabilities();
}

// ---- merging --------------------------------------------------------------

void KxAppearance::setMergeFlags(uint32_t flag, const KxAppearance& other, int same) {
    if (flag == 0) return;
    // A field the other look lacks is dropped for the whole selection. Otherwise permissions are
    // intersected and a difference makes the field mixed. The mixed bit is not lowered here, so a
    // third element equal to the first cannot undo a mismatch with the second.
    if ((other.validFlags & flag) == 0) {
        clear(flag);
        return;
    }
    if ((other.changeableFlags & flag) == 0) changeableFlags &= ~flag;
    if ((other.uiSettableFlags & flag) == 0) uiSettableFlags &= ~flag;
    if (isKnown(flag) && same == 0) trivalueFlags |= flag;
}

void KxAppearance::mergeAppearance(const KxAppearance& other) {
    if (other.prefersCustom) prefersCustom = 1;
    // Differing notes fall back to neutral values, and updateAppearancePrefs then brings the rest
    // into line: a palette look merged with a custom one ends on NO_PAGE with no palette.
    if (page != other.page) page = NO_PAGE;
    if (paletteName != other.paletteName) paletteName = QbString();
    if (paletteItem != other.paletteItem) paletteItem = -1;
    if (oldUrl != other.oldUrl) oldUrl = QbString();
    updateAppearancePrefs();
    // URLs that differ only in letter case count as the same.
    const bool sameUrl = strcasecmp(url.getString(), other.url.getString()) == 0;
    const struct {
        uint32_t flag;
        bool same;
    } fields[] = {
        {DiffuseColorSet, sameColor(diffuseColor, other.diffuseColor)},
        {SpecularColorSet, sameColor(specularColor, other.specularColor)},
        {EmissiveColorSet, sameColor(emissiveColor, other.emissiveColor)},
        {TransparencySet, transparency == other.transparency},
        {ShininessSet, shininess == other.shininess},
        {UrlSet, sameUrl},
        {UrlCopySet, urlCopy == other.urlCopy},
        {TexCenterSet, sameVec(texCenter, other.texCenter)},
        {TexScaleSet, sameVec(texScale, other.texScale)},
        {TexRotationSet, texRotation == other.texRotation},
        {TexTranslationSet, sameVec(texTranslation, other.texTranslation)},
        {LitSet, lit == other.lit},
    };
    for (const auto& f : fields) {
        // Tests the live flags, as an earlier row can remove a later one: dropping UrlSet also
        // clears UrlCopySet, whose row is then skipped.
        if ((validFlags & f.flag) == 0) continue;
        setMergeFlags(f.flag, other, f.same ? 1 : 0);
        if (f.flag == UrlSet && !f.same) textureProbed = 0;
    }
    if ((validFlags & GradientSet) == 0) return;
    // Passed as same because type and colours are compared one by one below; this call settles
    // only validity and permissions. If it drops the gradient, gradientsSupported becomes 0 and
    // the method ends on the next line.
    setMergeFlags(GradientSet, other, 1);
    if (gradientsSupported == 0) return;
    gradientsSupported &= other.gradientsSupported;
    if (gradientsSupported == 0) {
        clear(GradientSet);
        return;
    }
    // A part that is already undecided is not compared again, since its stored value no longer
    // speaks for the whole selection.
    if ((gradientTrivalueFlags & GradientTypeSet) == 0 && gradientType != other.gradientType) {
        gradientTrivalueFlags |= GradientTypeSet;
        gradientType = NoGradient;
    }
    if ((gradientTrivalueFlags & GradientBLColorSet) == 0 &&
        !sameColor(gradientBLColor, other.gradientBLColor))
        gradientTrivalueFlags |= GradientBLColorSet;
    if ((gradientTrivalueFlags & GradientTRColorSet) == 0 &&
        !sameColor(gradientTRColor, other.gradientTRColor))
        gradientTrivalueFlags |= GradientTRColorSet;
    if (gradientTrivalueFlags != 0) trivalueFlags |= GradientSet;
}

// ---- defaults -------------------------------------------------------------

void KxAppearance::setAppearance(int forAsset, const KxSelectableElement* element, int updateCaps) {
    // source is a reference, so the capability update is made on the shared default itself and
    // then copied. With an element given, the default values stay but are narrowed to the fields
    // and permissions that element has.
    KxAppearance& source = forAsset ? mygDefAssetAppearance : mygDefEffectAppearance;
    if (updateCaps) source.updateCapabilities();
    *this = source;
    if (element == nullptr) return;
    KxAppearance own;
    own.setAppearance(element);
    setPasteFlags(own, AllSet, updateCaps);
}

void KxAppearance::setTypePasteFlags(int updateCaps) {
    static bool narrowed = false;
    // The first call narrows the shared type default to horizontal and vertical gradients, 0x3, if
    // an application with an active meta manager exists at that moment.
    if (!narrowed) {
        narrowed = true;
        KxApp* app = KxApp::getApp();
        if (app != nullptr && app->getActiveMetaMgr() != nullptr)
            mygDefTypeAppearance.gradientsSupported = 0x3;
    }
    setPasteFlags(mygDefTypeAppearance, AllSet, updateCaps);
}

void KxAppearance::applyAppearance(KxAppearance& target, int updateCaps) const {
    // Notes are copied only when they carry something, so neutral ones here do not erase those of
    // target.
    if (prefersCustom) target.prefersCustom = 1;
    if (page != NO_PAGE) target.page = page;
    if (paletteName.getLength() != 0) target.paletteName = paletteName;
    if (paletteItem != -1) target.paletteItem = paletteItem;
    if (oldUrl.getLength() != 0) target.oldUrl = oldUrl;
    target.updateAppearancePrefs();
    // Only changeable fields with one definite value are passed on. The setters mark them valid
    // and changeable in target, even if they were not before.
    const uint32_t m = changeableFlags & ~trivalueFlags;
    if (m & DiffuseColorSet) target.setDiffuseColor(diffuseColor);
    if (m & SpecularColorSet) target.setSpecularColor(specularColor);
    if (m & EmissiveColorSet) target.setEmissiveColor(emissiveColor);
    if (m & TransparencySet) target.setTransparency(transparency);
    if (m & ShininessSet) target.setShininess(shininess);
    if (m & UrlSet) target.setUrl(url);
    if (m & TexCenterSet) target.setTexCenter(texCenter);
    if (m & TexScaleSet) target.setTexScale(texScale);
    if (m & TexRotationSet) target.setTexRotation(texRotation);
    if (m & TexTranslationSet) target.setTexTranslation(texTranslation);
    if (m & LitSet) target.setLit(lit);
    if (changeableFlags & GradientSet) {
        // Types go over before the type and colours, since the target's setters ignore both while
        // it supports no gradient. When the type is undecided here, a target that already has
        // types keeps just its own.
        if ((gradientTrivalueFlags & GradientTypeSet) == 0 || target.gradientsSupported == 0)
            target.addGradientsSupported(*this);
        if ((gradientTrivalueFlags & GradientTypeSet) == 0) target.setGradientType(gradientType);
        if ((gradientTrivalueFlags & GradientBLColorSet) == 0)
            target.setGradientBLColor(gradientBLColor);
        if ((gradientTrivalueFlags & GradientTRColorSet) == 0)
            target.setGradientTRColor(gradientTRColor);
    }
    if (updateCaps) target.updateCapabilities();
}

void KxAppearance::applyAppearance(int forAsset) const {
    // Edits the shared default, which later setAppearance calls with the same forAsset start from.
    // Capabilities are left alone here, as that call can update them.
    applyAppearance(forAsset ? mygDefAssetAppearance : mygDefEffectAppearance, 0);
}

// ---- writing to elements --------------------------------------------------

void KxAppearance::applyAppearance(KxMetaMgr* meta,
                                   const QbLinkedListOf<KxSelectableElement*>& elements,
                                   bool transparent, bool updateInMainView) const {
    if (elements.getSize() == 0 || changeableFlags == 0) return;
    if (elements.getSize() == 1) {
        KxSelectableElement* only = elements.get(0);
        auto* text = dynamic_cast<KxLetterAssetServices*>(only);
        const auto* group = dynamic_cast<const KxBasicGroupAsset*>(only);
        if (text != nullptr && group != nullptr) {
            long start = 0, end = 0;
            const bool sub = subSelected(only);
            if (sub) text->getSelectedRange(start, end);
            // A caret, or an empty text without a sub-selection, has no characters to change. The
            // current look is read, this one is laid over it, and the result is handed to the text
            // as its insertion look; no command is issued on this path.
            if ((sub && start == end) || (!sub && group->getSize() == 0)) {
                KxAppearance insertion;
                insertion.setAppearance(only);
                applyAppearance(insertion, 1);
                text->setInsertionAppearance(&insertion);
                return;
            }
        }
    }
    for (uint32_t i = 0; i < elements.getSize(); ++i) {
        auto* cmd = new (std::nothrow) KxAISetAppearanceCmd(QbString());
        // Running out of memory ends the loop; commands already executed for earlier elements stay
        // in effect.
        if (cmd == nullptr) return;
        // One undo step covers the whole list.
        if (i > 0) cmd->setChained(true);
        cmd->setElement(*elements.get(i));
        cmd->setAppearance(*this);
        cmd->setCmdIsTransparent(transparent);
        cmd->setUpdateAssetInMainView(updateInMainView);
        KxCmdMgr::executeFor(meta, cmd);
    }
}

void KxAppearance::applyAppearance(KxMetaMgr* meta, KxSelectableElement* element, bool transparent,
                                   bool updateInMainView) const {
    // A null element is ignored. Otherwise the list version does the work, so its caret handling
    // applies here too.
    if (element == nullptr) return;
    QbLinkedListOf<KxSelectableElement*> one;
    one.append(element);
    applyAppearance(meta, one, transparent, updateInMainView);
}

void KxAppearance::applyCmd(KxMetaMgr* meta,
                            const QbLinkedListOf<KxSelectableElement*>& elements) const {
    applyAppearance(meta, elements, false, false);
}

void KxAppearance::applyCmd(KxMetaMgr* meta, KxSelectableElement* element) const {
    applyAppearance(meta, element, false, false);
}

// ---- material nodes -------------------------------------------------------

void KxAppearance::setAppearance(const ZvAppearance& node, int useDefaults) {
    // Missing nodes are replaced by fixed defaults only if useDefaults is set; otherwise their
    // fields stay cleared. The material has to come first, because either branch clears the whole
    // object.
    const auto* material = dynamic_cast<const ZvMaterial*>(node.material.getValue());
    if (material != nullptr) {
        setAppearance(*material);
    } else {
        clear(AllSet);
        if (useDefaults) {
            setDiffuseColor(SbColor(0.8f, 0.8f, 0.8f));
            setSpecularColor(SbColor(0, 0, 0));
            setEmissiveColor(SbColor(0, 0, 0));
            setTransparency(0);
            setShininess(0.2f);
        }
    }
    if (const auto* image = dynamic_cast<const ZvImageTexture*>(node.texture.getValue())) {
        setUrlFile(image->url.getNum() > 0 ? image->url[0] : SbString(""));
    } else if (useDefaults) {
        setUrl(SbString(""));
    }
    if (const auto* transform =
            dynamic_cast<const ZvTextureTransform*>(node.textureTransform.getValue())) {
        setTexScale(transform->scale.getValue());
        setTexRotation(transform->rotation.getValue());
        setTexTranslation(transform->translation.getValue());
    } else if (useDefaults) {
        setTexScale(SbVec2f(1, 1));
        setTexRotation(0);
        setTexTranslation(SbVec2f(0, 0));
    }
}

void KxAppearance::setAppearance(const ZvMaterial& material) {
    clear(AllSet);
    setDiffuseColor(material.diffuseColor.getValue());
    setSpecularColor(material.specularColor.getValue());
    setEmissiveColor(material.emissiveColor.getValue());
    setTransparency(material.transparency.getValue());
    setShininess(material.shininess.getValue());
}

void KxAppearance::setAppearance(const SoMaterial& material) {
    // A temporary ZvMaterial lets both node kinds share one reader. The reference holds the node
    // while it is used, and the values are copied into members before unref gives it up.
    ZvMaterial* converted = new ZvMaterial;
    converted->ref();
    convertMaterial(&material, converted);
    setAppearance(*converted);
    converted->unref();
}

void KxAppearance::convertMaterial(const SoMaterial* from, ZvMaterial* to) {
    if (from == nullptr || to == nullptr) return;
    // SoMaterial holds lists where ZvMaterial holds single values, so the first entry is taken,
    // and black or 0 stands in for an empty list.
    auto first = [](const SoMFColor& colors) {
        return colors.getNum() > 0 ? colors[0] : SbColor(0, 0, 0);
    };
    auto firstFloat = [](const SoMFFloat& values) {
        return values.getNum() > 0 ? values[0] : 0.0f;
    };
    const SbColor diffuse = first(from->diffuseColor);
    const SbColor ambient = first(from->ambientColor);
    to->diffuseColor.setValue(diffuse);
    to->specularColor.setValue(first(from->specularColor));
    to->emissiveColor.setValue(first(from->emissiveColor));
    to->shininess.setValue(firstFloat(from->shininess));
    to->transparency.setValue(firstFloat(from->transparency));
    // The target has one intensity in place of an ambient colour, so the brightest channels are
    // compared: ambient 0.2 with diffuse 0.8 gives 0.25, while 0.2 with 0.1 would give 2 and is
    // held at 1. A black diffuse colour gives 0, which avoids dividing by zero.
    const float a = std::max({ambient[0], ambient[1], ambient[2]});
    const float d = std::max({diffuse[0], diffuse[1], diffuse[2]});
    // An intensity is at most 1, also when the diffuse colour is dim.
    to->ambientIntensity.setValue(d == 0 ? 0.0f : std::min(a / d, 1.0f));
}

void KxAppearance::convertMaterial(const ZvMaterial* from, SoMaterial* to) {
    if (from == nullptr || to == nullptr) return;
    const SbColor diffuse = from->diffuseColor.getValue();
    to->diffuseColor.setValue(diffuse);
    to->specularColor.setValue(from->specularColor.getValue());
    to->emissiveColor.setValue(from->emissiveColor.getValue());
    to->shininess.setValue(from->shininess.getValue());
    to->transparency.setValue(from->transparency.getValue());
    // Reverses the intensity step above: diffuse 0.8 with intensity 0.25 gives ambient 0.2. The
    // result has the hue of the diffuse colour, so an ambient colour of another hue does not
    // survive a round trip.
    to->ambientColor.setValue(diffuse * from->ambientIntensity.getValue());
}
