#pragma once
// Effects made from the effect menu and the effects browser: the
// application of an effect type to each selected asset, attached and
// selected in one undo step.

#include <basics/QbCmd.h>

#include <functional>
#include <string>
#include <vector>

class KxAsset;
class KxCmd;
class KxEffectMenuMap;
class KxEffect;
class KxMetaMgr;
class KxSelectableElement;

// Commands of the effect and asset plug-ins that the creation steps need
// beyond the registry's create commands, filled when those plug-ins load.
// An empty slot leaves its step out (merging then fails).
struct KxEffectWiringSlots {
    // Deletes one effect.
    std::function<KxCmd*(KxMetaMgr*, KxEffect*)> makeDeleteEffect;
    // The mesh size of a placard asset; false when it is none.
    std::function<bool(KxAsset*, int& width, int& height)> placardMeshSize;
    // Sets a placard's mesh resolution.
    std::function<KxCmd*(KxMetaMgr*, KxAsset*, int width, int height)> makePlacardSetRes;
};

KxEffectWiringSlots& kxEffectWiringSlots();

class KxEffectCreation {
public:
    // `joinPrevious`: the first command joins the one executed before it
    // (paste and import chain their fix-up to their own command).
    explicit KxEffectCreation(KxMetaMgr* meta, bool joinPrevious = false);

    // The element itself for an asset, slot 0 of an effect, slot 0 of a
    // wire's destination effect; null otherwise.
    static KxAsset* assetOfElement(KxSelectableElement* element);
    // Whether the type accepts the selection (forEachSelectedAsset).
    bool acceptsSelection(const std::string& className) const;
    // Puts the asset into slot 0 (freeing slot 1 of a two-slot effect
    // that held it); chained to the command before.
    bool attachEffectToAsset(KxEffect* effect, KxAsset* asset);
    // Slot 1 of a trail effect: the first selected path asset that is not
    // its slot-0 asset. True without change when there is none.
    bool attachPathAsset(KxEffect* effect);
    // Wires the effect's "start" so that it starts by itself: after the
    // context effect (its "stopTime", or with it for an instant one), or
    // when the page loads. Nothing for an initiator or a wired effect.
    void wireEffectTrigger(KxEffect* effect, KxSelectableElement* context);
    static bool isTrailEffect(const std::string& className);
    static bool isGoalEffect(const std::string& className);
    // "Kx" and the element type's name: the name effect types are registered by.
    static std::string classNameOf(const KxEffect* effect);
    // Slot 1 of a goal effect: a target asset; of a face-thing effect: any
    // asset. Selected first, else the wiring view's first one that is not
    // slot 0. True without change when there is none.
    bool attachTargetAsset(KxEffect* effect);
    bool attachFaceThingAsset(KxEffect* effect);
    // A placard's mesh made at least 10 by 10; true for any other asset.
    bool ensurePlacardMesh(KxAsset* asset);
    // wireEffectTrigger for each of the asset's effects, then its group
    // children's, depth first.
    void wireAssetEffectTriggers(KxAsset* asset, KxSelectableElement* context);
    // Moves the effect's wires to `other` (null: the page-load initiator)
    // and deletes the effect.
    bool mergeEffectInto(KxEffect* effect, KxEffect* other);
    // Whether a mouse initiator may go on the asset.
    static bool mouseInitiatorAccepts(KxAsset* asset);
    // Not empty, and every selected element's asset takes a mouse initiator.
    bool canCreateMouseInitiators() const;
    // A mouse initiator on each selected element's asset that takes one,
    // selected; the number made.
    int createMouseInitiators();
    // A logic element by its create command's registered name, selected.
    bool createLogicElement(const std::string& createCommand);
    // One effect of the type on each selected asset the type accepts, or one
    // without an asset when none; the new effects become the selection.
    // The number of effects made.
    int applyEffect(const std::string& className, KxEffectMenuMap* menu = nullptr);

private:
    KxEffect* createEffect(const std::string& createCommand);
    // Slot 1 from the selection, else the wiring view; `typeName` empty
    // takes any asset.
    bool attachSecondAsset(KxEffect* effect, const char* typeName);
    // Hand-drag, twist and roll effects start on a press on their asset
    // and stop on release: the asset's mouse initiator, made when missing.
    bool attachHandInitiator(KxEffect* effect, KxAsset* asset);
    QbCmd::Result run(KxCmd* cmd);

    KxMetaMgr* meta;
    bool started;
};
