// The steps that make a new or pasted effect useful at once: its second
// asset, its start wire, a mouse initiator for the hand effects, merging of
// initiators, and the mouse-initiator and logic-element commands.

#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxEffectCreation.h>
#include <basics/QbCmdRegistryHandle.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFTime.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxSetAssetCommand.h>
#include <selection/KxSetSelectionCmd.h>

#include <algorithm>
#include <memory>

namespace {
KxSelectionMgr* wiringSelection(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

// A name that is not a known type gives a bad type and so false, the same answer as for a null
// element.
bool wiringIsOfType(const KxElement* element, const char* storedName) {
    const KxElementType type = KxElementType::fromName(QbString(storedName));
    return element != nullptr && !type.isBad() && element->isOfType(type);
}

// Used both to create the initiator and to test whether its menu row is available, so the two
// cannot drift apart.
const char* const kWiringMouseInitiatorCmd = "KxCreateMouseInitiatorCmd";

// attachHandInitiator reuses the initiator found here, so an asset that already has one does not
// get another.
KxEffect* wiringFirstMouseInitiator(const KxAsset* asset) {
    if (asset == nullptr) return nullptr;
    for (KxEffect* effect : asset->getEffectList())
        if (effect != nullptr && effect->isMouseInitiator()) return effect;
    return nullptr;
}

// Searches from the back, so when an asset has several mouse initiators, wireEffectTrigger uses
// the one latest in the effect list.
KxEffect* wiringLastMouseInitiator(const KxAsset* asset) {
    if (asset == nullptr) return nullptr;
    const std::vector<KxEffect*>& effects = asset->getEffectList();
    for (auto it = effects.rbegin(); it != effects.rend(); ++it)
        if (*it != nullptr && (*it)->isMouseInitiator()) return *it;
    return nullptr;
}

// The input a new effect starts on: "start", else the first time input.
long wiringStartInput(const KxEffect* effect) {
    const long start = effect->findInputIndex(QbString("start"));
    if (start >= 0) return start;
    // Without a "start" input the policy's inputs are searched in order, and the position of the
    // first one derived from SoSFTime becomes the input index. The result is -1 when there is no
    // policy or no such input, and the caller then adds no wire.
    const KxEffectPolicy* policy = effect->getPolicy();
    if (policy == nullptr) return -1;
    for (uint32_t i = 0; i < policy->getNumInputs(); ++i) {
        const KxEffectPolicy::ConnectionDesc* input = policy->getInput(i);
        if (input != nullptr && input->type.isDerivedFrom(SoSFTime::getClassTypeId()))
            return static_cast<long>(i);
    }
    return -1;
}

KxAddWireCmd* wiringWire(KxMetaMgr* meta, const char* name, KxEffect* from, long output,
                         KxEffect* to, long input) {
    // Only builds the command; the caller passes it to run. Both effects are dereferenced, and the
    // indices are cast to unsigned, so a lookup result of -1 must be rejected before it gets here.
    auto* wire = new KxAddWireCmd(QbString(name), meta);
    wire->setEventOut(from->getId(), static_cast<unsigned long>(output));
    wire->setEventIn(to->getId(), static_cast<unsigned long>(input));
    return wire;
}
}  // namespace

// Holds replaceable hooks for work done elsewhere. Users test a hook before calling it: without
// placardMeshSize a placard is left as it is, without makePlacardSetRes a needed enlargement
// fails, and without makeDeleteEffect no merge starts.
KxEffectWiringSlots& kxEffectWiringSlots() {
    static KxEffectWiringSlots shared;
    return shared;
}

bool KxEffectCreation::isGoalEffect(const std::string& className) {
    return className == "KxGoalTurnEffect" || className == "KxGoalMoveEffect" ||
           className == "KxGoalDriveEffect";
}

// Adds the prefix that class names carry in the menu table but type names lack, so HandDragEffect
// becomes KxHandDragEffect. A null effect gives an empty string.
std::string KxEffectCreation::classNameOf(const KxEffect* effect) {
    if (effect == nullptr) return {};
    const QbCharString name(effect->getTypeId().getName());
    return std::string("Kx") + static_cast<const char*>(name);
}

// Puts a fitting asset into slot 1, taken from the selection if possible and otherwise from the
// rows of the wiring view. Finding none is not a failure: the method returns true and leaves the
// slot alone. False means a null effect, no selection manager or a set command that did not
// execute.
bool KxEffectCreation::attachSecondAsset(KxEffect* effect, const char* typeName) {
    KxSelectionMgr* selection = wiringSelection(meta);
    if (effect == nullptr || selection == nullptr) return false;
    // The carrier must already be in slot 0, or it could be chosen as its own partner. For an
    // effect without a carrier this is null and excludes nothing.
    const KxAsset* own = effect->getAsset(0);
    const auto fits = [&](const KxSelectableElement* element) {
        const auto* asset = dynamic_cast<const KxAsset*>(element);
        return asset != nullptr && asset != own &&
               (typeName[0] == '\0' || wiringIsOfType(asset, typeName));
    };
    KxAsset* second = nullptr;
    // The selection goes first because it is the user's explicit choice; the earliest fitting
    // element in selection order wins.
    for (unsigned long i = 0; i < selection->numSelectedElems() && second == nullptr; ++i) {
        KxSelectableElement* element = selection->getSelectedElement(static_cast<int>(i));
        if (fits(element)) second = static_cast<KxAsset*>(element);
    }
    // Else the wiring view's rows, top to bottom.
    auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    KxAsset* top = assets != nullptr ? assets->getTopLevelGroup() : nullptr;
    auto* rows =
        top != nullptr ? dynamic_cast<KxLGRowList*>(top->getGenericData("RowList")) : nullptr;
    // An unknown type name gives a bad type here, which skips the row search below.
    const KxElementType wanted = typeName[0] == '\0' ? KxAsset::getClassTypeId()
                                                     : KxElementType::fromName(QbString(typeName));
    if (second == nullptr && rows != nullptr && !wanted.isBad()) {
        // Asks for match 0, 1, 2 and so on until one fits or the list returns null. The call takes
        // its counter by pointer and may change it, so it gets a fresh copy of n each time. If
        // match 0 is the effect's own asset, fits refuses it and match 1 is tried.
        for (uint32_t n = 0;; ++n) {
            uint32_t counter = n;
            KxSelectableElement* found = rows->findNthElementOfType(&counter, wanted);
            if (found == nullptr) break;
            if (fits(found)) {
                second = static_cast<KxAsset*>(found);
                break;
            }
        }
    }
    if (second == nullptr) return true;
    auto* set = new KxSetAssetCommand(QbString(), meta);
    set->setAssetId(second->getId());
    set->setEffectId(effect->getId());
    set->setIndex(1);
    return run(set) == QbCmd::Executed;
}

bool KxEffectCreation::attachPathAsset(KxEffect* effect) {
    return attachSecondAsset(effect, "PathAsset");
}

bool KxEffectCreation::attachTargetAsset(KxEffect* effect) {
    return attachSecondAsset(effect, "TargetAsset");
}

bool KxEffectCreation::attachFaceThingAsset(KxEffect* effect) {
    return attachSecondAsset(effect, "");
}

// Raises a placard's mesh to at least 10 by 10 before a ripple effect is used on it. Other assets,
// and placards whose size cannot be read, count as success and are left unchanged.
bool KxEffectCreation::ensurePlacardMesh(KxAsset* asset) {
    const KxEffectWiringSlots& slots = kxEffectWiringSlots();
    int width = 0, height = 0;
    if (asset == nullptr || !wiringIsOfType(asset, "PlacardAsset") || !slots.placardMeshSize ||
        !slots.placardMeshSize(asset, width, height))
        return true;
    if (width >= 10 && height >= 10) return true;
    if (!slots.makePlacardSetRes) return false;
    // Each side is raised on its own and never reduced: 4 by 25 becomes 10 by 25.
    KxCmd* set = slots.makePlacardSetRes(meta, asset, std::max(width, 10), std::max(height, 10));
    return set != nullptr && run(set) == QbCmd::Executed;
}

// Gives a drag, twist or roll effect the mouse initiator it is driven by; any other effect returns
// true untouched. The asset's first mouse initiator is reused, and a new one is created only if
// there is none. attachEffectToAsset calls this after filling slot 0 and has already ruled out a
// null asset.
bool KxEffectCreation::attachHandInitiator(KxEffect* effect, KxAsset* asset) {
    if (!wiringIsOfType(effect, "HandDragEffect") && !wiringIsOfType(effect, "HandTwistEffect") &&
        !wiringIsOfType(effect, "HandRollEffect"))
        return true;
    KxEffect* initiator = wiringFirstMouseInitiator(asset);
    if (initiator == nullptr) {
        initiator = createEffect(kWiringMouseInitiatorCmd);
        if (initiator == nullptr) return false;
        auto* set = new KxSetAssetCommand(QbString(), meta);
        set->setAssetId(asset->getId());
        set->setEffectId(initiator->getId());
        set->setIndex(0);
        if (run(set) != QbCmd::Executed) return false;
    }
    const long click = initiator->findOutputIndex(QbString("clickTime"));
    const long release = initiator->findOutputIndex(QbString("releaseTime"));
    const long start = effect->findInputIndex(QbString("start"));
    const long interrupt = effect->findInputIndex(QbString("interrupt"));
    // The four indices are checked together before the first wire is added, so a missing input or
    // output cannot leave the effect with a start but no interrupt.
    if (click < 0 || release < 0 || start < 0 || interrupt < 0) return false;
    // Pressing starts the effect and releasing interrupts it. These wires also make
    // wireEffectTrigger return early for this effect, since it then has input wires.
    return run(wiringWire(meta, "aw", initiator, click, effect, start)) == QbCmd::Executed &&
           run(wiringWire(meta, "aw", initiator, release, effect, interrupt)) == QbCmd::Executed;
}

// Adds one start wire to an effect that has no input wires and is not itself an initiator. The
// source is by default the document's on-load initiator, and the context, the element that was
// selected, can replace it. With no usable source or input the effect simply stays unwired.
void KxEffectCreation::wireEffectTrigger(KxEffect* effect, KxSelectableElement* context) {
    if (effect == nullptr || effect->getNumInputWires() > 0 || effect->isInitiator()) return;
    const long input = wiringStartInput(effect);
    if (input < 0) return;
    auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
    KxEffect* from = doc != nullptr ? doc->getOnLoadInitiator() : nullptr;
    long output = from != nullptr ? from->findOutputIndex(QbString("loadTime")) : -1;
    KxEffect* after = dynamic_cast<KxEffect*>(context);
    // A selected wire stands for the effect it leads to, so the new effect is chained after that
    // one.
    if (auto* wire = dynamic_cast<KxWire*>(context)) after = wire->getToEffect();
    if (auto* asset = dynamic_cast<KxAsset*>(context)) {
        // A click on the asset starts it when the asset has a mouse initiator.
        if (KxEffect* mouse = wiringLastMouseInitiator(asset)) {
            from = mouse;
            output = mouse->findOutputIndex(QbString("clickTime"));
        }
    } else if (after != nullptr) {
        // Picks the output of the preceding effect to listen to. Initiators and logic elements
        // have their own event names; another effect offers stopTime, so that the new effect
        // follows when it ends. Null means there is no end to wait for.
        const char* tap = nullptr;
        if (after->isMouseInitiator())
            tap = "clickTime";
        else if (wiringIsOfType(after, "TimerInitiator"))
            tap = "beginCycleTime";
        else if (after->isLogicElement())
            tap = wiringIsOfType(after, "LogicSplitter") ? "outEvent0" : "outEvent";
        else {
            auto* gradual = dynamic_cast<SoSFBool*>(
                after->getPropertyTable().getField(QbString("instantOrGradual")));
            // stopTime is used if the instantOrGradual field is missing or false and the duration
            // is not negative. A field that is true, or a negative duration, leaves tap null.
            if ((gradual == nullptr || !gradual->getValue()) && after->getDuration() >= 0)
                tap = "stopTime";
        }
        if (tap != nullptr) {
            from = after;
            output = after->findOutputIndex(QbString(tap));
        } else if (KxWire* first = after->getInputWire(0)) {
            // An instant effect: start together with it.
            from = first->getFromEffect();
            output = static_cast<long>(first->getFromIndex());
        }
    }
    // An output name that the chosen source lacks gives -1 and ends here. There is no return to
    // the on-load source, because from has already been replaced.
    if (from == nullptr || output < 0) return;
    run(wiringWire(meta, "", from, output, effect, input));
}

// Wires the asset's own effects first and then descends into its children with the same context,
// so a whole group hangs on one kind of trigger. Effects that already have input wires are left
// alone by wireEffectTrigger.
void KxEffectCreation::wireAssetEffectTriggers(KxAsset* asset, KxSelectableElement* context) {
    if (asset == nullptr) return;
    // Copied: wiring may not change the list, but a plug-in's callback could.
    const std::vector<KxEffect*> effects = asset->getEffectList();
    for (KxEffect* effect : effects) wireEffectTrigger(effect, context);
    if (auto* group = dynamic_cast<KxBasicGroupAsset*>(asset)) {
        const std::vector<KxAsset*> children = group->getAssetList();
        for (KxAsset* child : children) wireAssetEffectTriggers(child, context);
    }
}

// Moves the wires of effect to other and then deletes effect, all in this object's undo step. A
// null other means the document's on-load initiator. Merging an effect into itself is refused.
bool KxEffectCreation::mergeEffectInto(KxEffect* effect, KxEffect* other) {
    if (other == nullptr) {
        auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
        other = doc != nullptr ? doc->getOnLoadInitiator() : nullptr;
    }
    const auto& makeDelete = kxEffectWiringSlots().makeDeleteEffect;
    if (effect == nullptr || other == nullptr || other == effect || !makeDelete) return false;
    // The wires are collected before any command runs, because adding wires could change the lists
    // being walked.
    std::vector<KxWire*> inputs, outputs;
    for (uint32_t i = 0; i < effect->getNumInputWires(); ++i)
        inputs.push_back(effect->getInputWire(i));
    for (uint32_t i = 0; i < effect->getNumOutputWires(); ++i)
        outputs.push_back(effect->getOutputWire(i));
    // The new wires keep the old indices, so both effects must number their inputs and outputs
    // alike. An effect with two input and three output wires takes five wire commands followed by
    // one delete.
    for (KxWire* wire : inputs)
        if (wire == nullptr || run(wiringWire(meta, "", wire->getFromEffect(), wire->getFromIndex(),
                                              other, wire->getToIndex())) != QbCmd::Executed)
            return false;
    for (KxWire* wire : outputs)
        if (wire == nullptr ||
            run(wiringWire(meta, "", other, wire->getFromIndex(), wire->getToEffect(),
                           wire->getToIndex())) != QbCmd::Executed)
            return false;
    // The delete has to come last: the loops above still read the old wires and their ends.
    KxCmd* remove = makeDelete(meta, effect);
    return remove != nullptr && run(remove) == QbCmd::Executed;
}

bool KxEffectCreation::mouseInitiatorAccepts(KxAsset* asset) {
    if (asset == nullptr) return false;
    // A registered test has the final word; its refusal does not fall through to the tangible
    // check below.
    if (KxEffectType* type = KxEffectMgr::getEffectType(QbString("KxMouseInitiator")))
        if (type->okToApply != nullptr) return type->okToApply(asset) != 0;
    // Without a registered test: anything that can be picked in the page.
    return asset->isTangible();
}

// Every selected element must lead to an accepting asset, so one unsuitable element disables the
// command. Wires and effects count through assetOfElement, unlike in forEachSelectedAsset, which
// passes over wires.
bool KxEffectCreation::canCreateMouseInitiators() const {
    KxSelectionMgr* selection = wiringSelection(meta);
    if (selection == nullptr || selection->numSelectedElems() == 0) return false;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
        if (!mouseInitiatorAccepts(
                assetOfElement(selection->getSelectedElement(static_cast<int>(i)))))
            return false;
    return true;
}

// Gives each suitable selected element's asset a mouse initiator and returns how many were made.
// Unlike canCreateMouseInitiators it skips elements that do not fit instead of refusing the whole
// selection.
int KxEffectCreation::createMouseInitiators() {
    KxSelectionMgr* selection = wiringSelection(meta);
    if (selection == nullptr) return 0;
    auto select = std::make_unique<KxSetSelectionCmd>(QbString("SetSelection"), meta);
    int made = 0;
    // Works on copied ids, since creating and attaching may alter the live selection.
    const std::vector<KxElementId> selected = selection->getSelection();
    for (const KxElementId& id : selected) {
        KxSelectableElement* element = selection->findElement(&id);
        KxAsset* asset = assetOfElement(element);
        if (!mouseInitiatorAccepts(asset)) continue;
        KxEffect* initiator = createEffect(kWiringMouseInitiatorCmd);
        // Leaves the loop rather than the method, so the initiators finished before a failure are
        // still selected below.
        if (initiator == nullptr || !attachEffectToAsset(initiator, asset)) break;
        select->appendSelection(initiator);
        ++made;
        wireEffectTrigger(initiator, element);
    }
    // With nothing made the user's selection stays, and the unique_ptr frees the unused command.
    if (made > 0) run(select.release());
    return made;
}

// Creates the element and selects it in the same undo step. No asset is attached and no trigger is
// wired. The result is false if either command fails.
bool KxEffectCreation::createLogicElement(const std::string& createCommand) {
    KxEffect* element = createEffect(createCommand);
    if (element == nullptr) return false;
    auto* select = new KxSetSelectionCmd(QbString(), meta);
    select->appendSelection(element);
    return run(select) == QbCmd::Executed;
}

KxDocCommandRows kxEffectWiringRows() {
    using namespace KxDocCommandTable;
    // The returned test keeps only the pointer, so the name must live as long as the row; the
    // names passed here are string literals. The registry is asked at each call, so the answer
    // follows what is registered at that time.
    const auto registered = [](const char* name) {
        return [name](KxDoc&) { return QbCmdRegistryHandle().isMember(QbString(name)); };
    };
    KxDocCommandRows rows;
    KxDocCommandRow mouse = command(
        16097, [](KxDoc& doc, int) { KxEffectCreation(doc.getMetaMgr()).createMouseInitiators(); },
        "effect wiring",
        [](KxDoc& doc, plat::ui::CommandState& s) {
            s.enable(KxEffectCreation(doc.getMetaMgr()).canCreateMouseInitiators());
        });
    // available tells whether the command exists at all, while the enable handler above judges the
    // current selection.
    mouse.available = registered(kWiringMouseInitiatorCmd);
    rows.push_back(std::move(mouse));
    // Pairs each menu id with the registered name of the command that creates the element. A new
    // logic element needs just another entry here.
    static const std::pair<int, const char*> logic[] = {
        {15092, "KxCreateLogicAndCmd"},      {16095, "KxCreateLogicCounterCmd"},
        {16098, "KxCreateLogicSelectorCmd"}, {16099, "KxCreateLogicSplitterCmd"},
        {16100, "KxCreateLogicSwitchCmd"},
    };
    for (const auto& [id, name] : logic) {
        KxDocCommandRow row = command(
            id,
            [name = name](KxDoc& doc, int) {
                KxEffectCreation(doc.getMetaMgr()).createLogicElement(name);
            },
            "effect wiring");
        row.available = registered(name);
        rows.push_back(std::move(row));
    }
    return rows;
}
