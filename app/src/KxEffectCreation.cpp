/*
 * Applies an effect class to the selected assets as one undoable step, and supplies the command
 * rows that trigger it. applyEffect walks the selection; for an asset the effect type accepts, it
 * creates the effect by command, attaches it, adds a second asset where the class needs one and
 * wires its start. These steps go through run, whose started flag chains later commands to the
 * first. One KxEffectCreation object therefore stands for one undo step, and the command rows
 * build a fresh one for each use.
 */
#include <app/KxEffectCreation.h>

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxEffectMenuMap.h>
#include <basics/QbCmdRegistryHandle.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxWire.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SoSFBool.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxSetAssetCommand.h>
#include <selection/KxSetSelectionCmd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {
KxSelectionMgr* effectSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

// An unknown type name yields a bad type and counts as no match, as does a null element.
bool effectIsOfClass(KxElement* element, const char* storedName) {
    const KxElementType type = KxElementType::fromName(QbString(storedName));
    return element != nullptr && !type.isBad() && element->isOfType(type);
}

// The returned string is a copy, made before bytes and the buffer it converts to go out of scope.
std::string effectText(const QbString& text) {
    const QbCharString bytes(text);
    return static_cast<const char*>(bytes);
}
}  // namespace

KxEffectCreation::KxEffectCreation(KxMetaMgr* metaMgr, bool joinPrevious)
    : meta(metaMgr), started(joinPrevious) {}

// Callers hand over the raw command and do not delete it. Only an executed command sets started,
// so after a failed first command the next one still opens the step. With joinPrevious true, even
// the first command is chained to what ran before.
QbCmd::Result KxEffectCreation::run(KxCmd* cmd) {
    // The first command opens the undo step, every later one joins it.
    cmd->setChained(started);
    const QbCmd::Result result = KxCmdMgr::executeFor(meta, cmd);
    if (result == QbCmd::Executed) started = true;
    return result;
}

// Resolves a selected element to the asset to work on: an asset is itself, an effect gives its
// asset 0, a wire gives asset 0 of the effect it leads to. Null input falls through the casts and
// returns null.
KxAsset* KxEffectCreation::assetOfElement(KxSelectableElement* element) {
    if (auto* asset = dynamic_cast<KxAsset*>(element)) return asset;
    if (auto* effect = dynamic_cast<KxEffect*>(element)) return effect->getAsset(0);
    if (auto* wire = dynamic_cast<KxWire*>(element))
        if (KxEffect* to = wire->getToEffect()) return to->getAsset(0);
    return nullptr;
}

// An unregistered class gives a null type, which forEachSelectedAsset answers with false. An empty
// selection is refused too, although applyEffect itself can still create an unattached effect
// then.
bool KxEffectCreation::acceptsSelection(const std::string& className) const {
    return forEachSelectedAsset(KxEffectMgr::getEffectType(QbString(className.c_str())), meta);
}

bool KxEffectCreation::attachEffectToAsset(KxEffect* effect, KxAsset* asset) {
    if (effect == nullptr || asset == nullptr) return false;
    // If the asset already sits in slot 1, that slot is cleared first by a set command that
    // carries no asset id. Otherwise the effect would hold the same asset in both slots.
    if (effect->getNumAssets() == 2 && effect->getAsset(1) == asset) {
        auto* clear = new KxSetAssetCommand(QbString(), meta);
        clear->setEffectId(effect->getId());
        clear->setIndex(1);
        if (run(clear) != QbCmd::Executed) return false;
    }
    auto* set = new KxSetAssetCommand(QbString(), meta);
    set->setAssetId(asset->getId());
    set->setEffectId(effect->getId());
    set->setIndex(0);
    return run(set) == QbCmd::Executed && attachHandInitiator(effect, asset);
}

bool KxEffectCreation::isTrailEffect(const std::string& className) {
    for (const char* trail : {"KxTrailDriveEffect", "KxTrailMoveEffect",
                              "KxLoopingTrailDriveEffect", "KxLoopingTrailMoveEffect"})
        if (className == trail) return true;
    return false;
}

// Builds the command from its registered name and runs it. Anything other than a
// KxCreateEffectCommand is freed by made and yields null. Ownership is released before run, and
// the command is read once more afterwards to fetch the new effect.
KxEffect* KxEffectCreation::createEffect(const std::string& createCommand) {
    QbCmdRegistryHandle registry;
    std::unique_ptr<QbCmd> made(registry.create(QbString(createCommand.c_str())));
    auto* create = dynamic_cast<KxCreateEffectCommand*>(made.get());
    if (create == nullptr) return nullptr;
    made.release();
    if (run(create) != QbCmd::Executed) return nullptr;
    return create->getEffect();
}

int KxEffectCreation::applyEffect(const std::string& className, KxEffectMenuMap* menu) {
    KxEffectType* type = KxEffectMgr::getEffectType(QbString(className.c_str()));
    KxSelectionMgr* selection = effectSelection(meta);
    if (type == nullptr || selection == nullptr) return 0;
    const std::string createCommand = effectText(type->createCommand);
    auto select = std::make_unique<KxSetSelectionCmd>(QbString("SetSelection"), meta);
    const bool trail = isTrailEffect(className);
    const bool goal = isGoalEffect(className);
    const bool faceThing = className == "KxFaceThingEffect";
    // The second asset the effect needs, attached once its effect exists.
    const auto attachSecond = [&](KxEffect* effect) {
        if (trail) return attachPathAsset(effect);
        if (goal) return attachTargetAsset(effect);
        return true;
    };
    int made = 0;
    // The ids are copied because the commands below may change the selection while the loop runs.
    // Each id is looked up again in its turn, and one that resolves to no asset is skipped.
    const std::vector<KxElementId> selected = selection->getSelection();
    bool pathHeld = false, targetHeld = false;
    KxAsset* toFace = nullptr;
    for (const KxElementId& id : selected) {
        KxSelectableElement* element = selection->findElement(&id);
        KxAsset* asset = assetOfElement(element);
        if (asset == nullptr) continue;
        const bool several = selected.size() >= 2;
        // With two or more selected, the first asset is the one to face.
        if (faceThing && several && toFace == nullptr && made == 0) {
            toFace = asset;
            continue;
        }
        // With two or more selected, the first path is the trail's path.
        if (trail && !pathHeld && several && effectIsOfClass(asset, "PathAsset")) {
            pathHeld = true;
            continue;
        }
        // Works as for paths: the first target is kept out of the loop so that it gets no effect
        // of its own, while a second selected target is treated as an ordinary carrier.
        if (goal && !targetHeld && several && effectIsOfClass(asset, "TargetAsset")) {
            targetHeld = true;
            continue;
        }
        if (type->okToApply == nullptr || type->okToApply(asset) == 0) continue;
        KxEffect* effect = createEffect(createCommand);
        if (effect == nullptr) return made;
        // The held asset carries the effect and faces this one.
        KxAsset* carrier = asset;
        if (faceThing && toFace != nullptr) carrier = std::exchange(toFace, nullptr);
        // The carrier must be attached first, because attachSecondAsset excludes the effect's
        // asset 0 when it looks for a partner.
        if (!attachEffectToAsset(effect, carrier) || !attachSecond(effect)) return made;
        if (faceThing && !attachFaceThingAsset(effect)) return made;
        if (className == "KxRippleEffect" && !ensurePlacardMesh(carrier)) return made;
        select->appendSelection(effect);
        ++made;
        wireEffectTrigger(effect, element);
    }
    // Nothing took the effect, for example because the selection was empty or refused. One effect
    // is then created without a carrier, and the null context leaves the document's on-load
    // initiator as its possible trigger.
    if (made == 0) {
        KxEffect* effect = createEffect(createCommand);
        if (effect == nullptr || !attachSecond(effect)) return 0;
        select->appendSelection(effect);
        made = 1;
        wireEffectTrigger(effect, nullptr);
    }
    if (menu != nullptr) menu->addRecentEffect(className);
    // Selecting the new effects comes last, so the loop above still sees the user's selection.
    // Until this release the unique_ptr frees the command on an early return.
    run(select.release());
    return made;
}

// The recently applied effects, latest first: 15003 applies the latest,
// 15004 to 15008 show and apply the ones before it.
KxDocCommandRow kxRecentEffectRow() {
    constexpr int first = 15003;
    return KxDocCommandTable::range(
        first, first + static_cast<int>(KxEffectMenuMap::kRecentCount) - 1,
        [](KxDoc& doc, int id) {
            // A copy: applying moves the entry within the list.
            const std::string* name = kxEffectMenuMap().getRecentEffect(size_t(id - first));
            if (name != nullptr)
                KxEffectCreation(doc.getMetaMgr())
                    .applyEffect(std::string(*name), &kxEffectMenuMap());
        },
        "effects",
        [](KxDoc&, plat::ui::CommandState& s) {
            const auto i = size_t(s.id() - first);
            // The first row repeats the latest effect and is only enabled or disabled; its text is
            // left alone, unlike the rows after it.
            if (i == 0) {
                s.enable(kxEffectMenuMap().getRecentEffect(0) != nullptr);
                return;
            }
            // The label is missing when the list is too short and empty when the class is not
            // registered. Both cases disable the row.
            const std::optional<std::string> label = kxEffectMenuMap().getRecentEffectLabel(i);
            s.enable(label && !label->empty());
            if (label && !label->empty()) s.setText(*label);
        });
}

KxDocCommandRows kxEffectRows() {
    return {kxRecentEffectRow(),
            KxDocCommandTable::range(
                int(KxEffectMenuMap::kFirstId), int(KxEffectMenuMap::kLastId),
                [](KxDoc& doc, int id) {
                    std::string name;
                    // The range has gaps, such as 14006. An id without a table row fails this
                    // lookup and the command does nothing.
                    if (kxEffectMenuMap().getEffectName(static_cast<unsigned long>(id), name))
                        KxEffectCreation(doc.getMetaMgr()).applyEffect(name, &kxEffectMenuMap());
                },
                "effects",
                [](KxDoc& doc, plat::ui::CommandState& s) {
                    std::string name;
                    // The lookup has to stand on the left: it fills name before acceptsSelection
                    // reads it, and a failed lookup skips the selection test.
                    s.enable(
                        kxEffectMenuMap().getEffectName(static_cast<unsigned long>(s.id()), name) &&
                        KxEffectCreation(doc.getMetaMgr()).acceptsSelection(name));
                })};
}
