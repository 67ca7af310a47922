#include <assetkit/KxAISetAppearanceCmd.h>
#include <file/KxSetCopyLinkCmd.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxLetterAssetServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <framework/KxPropertyTable.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxSubSelectionMgr.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
constexpr const char* kSetAppearanceModule = "assetkit";

bool hasField(const KxPropertyTable& table, const char* name) {
    return table.getField(QbString(name)) != nullptr;
}

}  // namespace

KxAISetAppearanceCmd::KxAISetAppearanceCmd(const QbString& name)
    : KxCmd(name, nullptr), newAppearance(new KxAppearance), oldAppearance(new KxAppearance) {
    setLocalName(QbString(kSetAppearanceModule), 12);
    setToolTip(QbString(kSetAppearanceModule), 13);
}

KxAISetAppearanceCmd::KxAISetAppearanceCmd(const KxAISetAppearanceCmd& other)
    : KxCmd(other),
      elementId(other.elementId),
      newAppearance(new KxAppearance(*other.newAppearance)),
      oldAppearance(new KxAppearance),
      transparent(other.transparent),
      updateInMainView(other.updateInMainView) {}

KxAISetAppearanceCmd::~KxAISetAppearanceCmd() {
    delete newAppearance;
    delete oldAppearance;
}

const QbString& KxAISetAppearanceCmd::doGetType() {
    static const QbString name("KxAISetAppearanceCmd");
    return name;
}

bool KxAISetAppearanceCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxAISetAppearanceCmd::clone() const {
    return new (std::nothrow) KxAISetAppearanceCmd(*this);
}

void KxAISetAppearanceCmd::setElement(KxSelectableElement& element) {
    if (dynamic_cast<KxAsset*>(&element) == nullptr && dynamic_cast<KxEffect*>(&element) == nullptr)
        return;
    if (element.getId() != nullptr) elementId = *element.getId();
}

void KxAISetAppearanceCmd::setAppearance(const KxAppearance& appearance) {
    *newAppearance = appearance;
}

KxSelectableElement* KxAISetAppearanceCmd::findElement() const {
    KxMetaMgr* meta = getMetaMgr();
    if (meta == nullptr || !elementId.isValid()) return nullptr;
    if (elementId.getType().isDerivedFrom(KxAsset::getClassTypeId())) {
        auto* assets = dynamic_cast<KxAssetMgr*>(meta->getAssetMgr());
        return assets != nullptr ? assets->findAsset(&elementId) : nullptr;
    }
    auto* effects = dynamic_cast<KxEffectMgr*>(meta->getEffectMgr());
    return effects != nullptr ? effects->findEffect(&elementId) : nullptr;
}

QbCmd::Result KxAISetAppearanceCmd::executeGroup(KxSelectableElement* element) {
    auto* group = dynamic_cast<KxBasicGroupAsset*>(element);
    long start = 0;
    long end = group->getSize();
    if (auto* text = dynamic_cast<KxLetterAssetServices*>(element)) {
        // The range is taken once, so a redo changes the same characters.
        if (rangeStart == 0 && rangeEnd == 0) text->getSelectedRange(rangeStart, rangeEnd);
        start = rangeStart;
        end = rangeEnd;
        auto* sub = dynamic_cast<KxSubSelectionMgr*>(getMetaMgr()->getSubSelectionMgr());
        if (start == 0 && end == 0 && (sub == nullptr || !sub->elementIsSubSelected(element)))
            end = group->getSize();
        if (start == end && start > 0) return Failed;
        if (end < start || start < 0) return Failed;
        end = std::min(end, group->getSize());
    }
    // Children run through the command manager become this command's parts;
    // a transparent child would be dropped at once, so those are kept here.
    std::vector<std::unique_ptr<KxAISetAppearanceCmd>> dropped;
    std::vector<KxAISetAppearanceCmd*> done;
    for (long i = start; i < end; ++i) {
        auto* child = new (std::nothrow) KxAISetAppearanceCmd(QbString());
        bool ok = child != nullptr;
        if (ok) {
            child->setElement(*group->get(i));
            child->setAppearance(*newAppearance);
            child->setCmdIsTransparent(transparent);
            child->setUpdateAssetInMainView(updateInMainView);
            if (transparent) {
                dropped.emplace_back(child);
                child->setMetaMgr(getMetaMgr());
                ok = child->doExecute() != Failed;
            } else {
                ok = KxCmdMgr::executeFor(getMetaMgr(), child) != Failed;
            }
        }
        if (!ok) {
            // A refused child leaves the group as it was.
            for (auto it = done.rbegin(); it != done.rend(); ++it) (*it)->doUnexecute();
            return Failed;
        }
        done.push_back(child);
    }
    notify(element);
    return transparent ? ExecutedNoRecord : Executed;
}

void KxAISetAppearanceCmd::writeFields(KxSelectableElement* element, const KxAppearance& look,
                                       bool record) {
    auto* sheet = dynamic_cast<KxFieldSheetElement*>(element);
    if (sheet == nullptr) return;
    KxPropertyTable& table = sheet->getPropertyTable();
    KxAppearance& old = *oldAppearance;
    const uint32_t m = look.getChangeableFlags() & ~look.getTrivalueFlags();
    auto color = [&](uint32_t flag, const char* name, const SbColor& value,
                     void (KxAppearance::*keep)(const SbColor&)) {
        if ((m & flag) == 0 || !hasField(table, name)) return;
        if (record) {
            SbColor was(0, 0, 0);
            table.getValue(QbString(name), was);
            (old.*keep)(was);
        }
        table.setValue(QbString(name), value);
    };
    auto number = [&](uint32_t flag, const char* name, float value,
                      void (KxAppearance::*keep)(float)) {
        if ((m & flag) == 0 || !hasField(table, name)) return;
        if (record) {
            float was = 0;
            table.getValue(QbString(name), was);
            (old.*keep)(was);
        }
        table.setValue(QbString(name), static_cast<double>(value));
    };
    auto vector = [&](uint32_t flag, const char* name, const SbVec2f& value,
                      void (KxAppearance::*keep)(const SbVec2f&)) {
        if ((m & flag) == 0 || !hasField(table, name)) return;
        if (record) {
            SbVec2f was(0, 0);
            table.getValue(QbString(name), was);
            (old.*keep)(was);
        }
        table.setValue(QbString(name), value);
    };
    using A = KxAppearance;
    color(A::DiffuseColorSet, "diffuseColor", look.diffuseColor, &A::setDiffuseColor);
    color(A::SpecularColorSet, "specularColor", look.specularColor, &A::setSpecularColor);
    color(A::EmissiveColorSet, "emissiveColor", look.emissiveColor, &A::setEmissiveColor);
    number(A::TransparencySet, "transparency", look.transparency, &A::setTransparency);
    number(A::ShininessSet, "shininess", look.shininess, &A::setShininess);
    if (record && (m & A::UrlSet)) {
        SbString was("");
        if (KxAppearance::firstUrlValue(table, was)) old.setUrl(was);
    }
    writeTexture(element, look, record);
    vector(A::TexCenterSet, "texCenter", look.texCenter, &A::setTexCenter);
    vector(A::TexScaleSet, "texScale", look.texScale, &A::setTexScale);
    number(A::TexRotationSet, "texRotation", look.texRotation, &A::setTexRotation);
    vector(A::TexTranslationSet, "texTranslation", look.texTranslation, &A::setTexTranslation);
    if ((m & A::LitSet) && hasField(table, "lit")) {
        if (record) {
            int was = 0;
            table.getValue(QbString("lit"), was);
            old.setLit(was);
        }
        table.setValue(QbString("lit"), look.lit);
    }
    if ((look.getChangeableFlags() & A::GradientSet) == 0) return;
    const uint32_t parts = ~look.getGradientTrivalueFlags();
    if (record) old.addGradientSupported(A::HorizontalGradient);
    if ((parts & A::GradientTypeSet) && hasField(table, "gradientDirection")) {
        if (record) {
            int d = 0;
            table.getValue(QbString("gradientDirection"), d);
            const auto was = static_cast<A::Gradient>(std::clamp(d + 1, 0, 4));
            old.addGradientSupported(was);
            old.setGradientType(was);
        }
        table.setValue(QbString("gradientDirection"), static_cast<int>(look.gradientType) - 1);
    }
    auto gradientColor = [&](uint32_t part, const char* name, const SbColor& value,
                             void (KxAppearance::*keep)(const SbColor&)) {
        if ((parts & part) == 0 || !hasField(table, name)) return;
        if (record) {
            SbColor was(0, 0, 0);
            table.getValue(QbString(name), was);
            (old.*keep)(was);
        }
        table.setValue(QbString(name), value);
    };
    gradientColor(A::GradientBLColorSet, "bottomOrLeftGradColor", look.gradientBLColor,
                  &A::setGradientBLColor);
    gradientColor(A::GradientTRColorSet, "topOrRightGradColor", look.gradientTRColor,
                  &A::setGradientTRColor);
}

void KxAISetAppearanceCmd::writeTexture(KxSelectableElement* element, const KxAppearance& look,
                                        bool withCopy) {
    KxMetaMgr* meta = getMetaMgr();
    const uint32_t m = look.getChangeableFlags() & ~look.getTrivalueFlags();
    KxAppearance source(look);
    const std::string file = source.getUrlFile().getString();
    if (m & KxAppearance::UrlSet) {
        if (auto* urlAsset = dynamic_cast<KxURLAsset*>(element)) {
            if (updateInMainView)
                urlAsset->getPropertyTable().set1Value(QbString("url"), 0, look.getUrl());
            else
                urlAsset->setUrl(QbString(file.c_str()), meta);
        } else if (auto* target = dynamic_cast<KxTextureUrlTarget*>(element)) {
            target->setUrl(QbString(file.c_str()), meta);
        }
    }
    if (!withCopy || updateInMainView || (m & KxAppearance::UrlCopySet) == 0) return;
    std::string copyFile = file;
    if ((m & KxAppearance::UrlSet) == 0) {
        copyFile.clear();
        SbString current("");
        if (auto* sheet = dynamic_cast<KxFieldSheetElement*>(element);
            sheet != nullptr && KxAppearance::firstUrlValue(sheet->getPropertyTable(), current))
            KxFileMgr::convertUrlToDos(current.getString(), copyFile);
    }
    if (copyFile.empty()) return;
    auto* copyCmd = new (std::nothrow) KxSetCopyLinkCmd(QbString(), meta);
    if (copyCmd == nullptr) return;
    copyCmd->setFile(QbString(copyFile.c_str()));
    copyCmd->setCopy(look.isUrlCopy() != 0);
    copyCmd->setChained(true);
    KxCmdMgr::executeFor(meta, copyCmd);
}

void KxAISetAppearanceCmd::notify(KxSelectableElement* element) {
    KxMetaMgr* meta = getMetaMgr();
    if (auto* asset = dynamic_cast<KxAsset*>(element)) {
        if (auto* assets = dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()))
            assets->invokeAppearanceChangedCallbacks(asset);
    } else if (auto* effect = dynamic_cast<KxEffect*>(element)) {
        if (auto* effects = dynamic_cast<KxEffectMgr*>(meta->getEffectMgr()))
            effects->invokeAppearanceChangedCallbacks(effect);
    }
    if (auto* props = dynamic_cast<KxPropertiesMgrServices*>(meta->getPropertiesMgr()))
        props->updateProperties(element);
}

QbCmd::Result KxAISetAppearanceCmd::doExecute() {
    KxSelectableElement* element = findElement();
    if (element == nullptr) return Failed;
    if (dynamic_cast<KxBasicGroupAsset*>(element) != nullptr) return executeGroup(element);
    oldAppearance->clear(KxAppearance::AllSet);
    oldAppearance->setAppearancePrefs(element);
    newAppearance->applyAppearancePrefs(element);
    writeFields(element, *newAppearance, true);
    notify(element);
    return transparent ? ExecutedNoRecord : Executed;
}

QbCmd::Result KxAISetAppearanceCmd::doUnexecute() {
    KxSelectableElement* element = findElement();
    if (element == nullptr) return Failed;
    // A group's children are undone as this command's parts.
    if (dynamic_cast<KxBasicGroupAsset*>(element) == nullptr) {
        oldAppearance->applyAppearancePrefs(element);
        writeFields(element, *oldAppearance, false);
    }
    notify(element);
    return Unexecuted;
}
