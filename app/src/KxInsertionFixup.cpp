/*
 * Finishes off elements that a paste, duplicate or project import has just put into the document.
 * The insertion command reports what it added; run then wires page-load effects, fits each element
 * to what was selected before, and selects the results. Imports skip the fitting step. The
 * functions at the end run project and clip art insertions through the same fixup and offer them
 * as menu commands.
 */
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxEffectCreation.h>
#include <app/KxInsertionFixup.h>
#include <app/KxToolCommands.h>

#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxToolMgr.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxSetSelectionCmd.h>

#include <memory>

namespace {
// A name that matches no known type gives false, as does a null element, so callers need no checks
// of their own.
bool fixIsOf(const KxElement* element, const char* storedName) {
    const KxElementType type = KxElementType::fromName(QbString(storedName));
    return element != nullptr && !type.isBad() && element->isOfType(type);
}

QbCmd::Result fixRunChained(KxMetaMgr* meta, KxCmd* cmd) {
    cmd->setChained(true);
    return KxCmdMgr::executeFor(meta, cmd);
}

KxDoc* fixDoc(KxMetaMgr* meta) {
    return meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
}

std::string fixString(unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return {};
    return static_cast<const char*>(QbCharString(text));
}
}  // namespace

KxInsertionSlots& kxInsertionSlots() {
    static KxInsertionSlots shared;
    return shared;
}

// The target is the asset belonging to the element that was selected before the insertion. It can
// be null, and fitEffect then skips the steps that attach to it.
KxInsertionFixup::KxInsertionFixup(KxMetaMgr* metaMgr, Kind k, KxSelectableElement* before)
    : meta(metaMgr), kind(k), context(before), target(KxEffectCreation::assetOfElement(before)) {}

// The two lists run in parallel: effects[i] is triggered through its input number indices[i]. An
// empty effect list succeeds before the initiator is examined, so a document without one can still
// take ordinary insertions.
bool KxInsertionFixup::wireOnLoad(const KxInsertedElements& inserted) {
    const std::vector<KxEffect*> effects = inserted.getOnLoadEffects();
    const std::vector<long> indices = inserted.getOnLoadEffectIndices();
    KxDoc* doc = fixDoc(meta);
    KxEffect* onLoad = doc != nullptr ? doc->getOnLoadInitiator() : nullptr;
    if (effects.empty()) return true;
    // Two lists that disagree are a fault of the command: wire nothing.
    if (effects.size() != indices.size() || onLoad == nullptr) return false;
    const long output = onLoad->findOutputIndex(QbString("loadTime"));
    if (output < 0) return false;
    for (size_t i = 0; i < effects.size(); ++i) {
        if (effects[i] == nullptr || indices[i] < 0) return false;
        auto* wire = new KxAddWireCmd(QbString("aw"), meta);
        wire->setEventOut(onLoad->getId(), static_cast<unsigned long>(output));
        wire->setEventIn(effects[i]->getId(), static_cast<unsigned long>(indices[i]));
        if (fixRunChained(meta, wire) != QbCmd::Executed) return false;
    }
    return true;
}

// Returns 1 when the effect was merged into another and must not be selected, 0 when it stays as
// an effect of its own, and -1 when the whole fixup must stop. Many failures stop only a paste,
// while a duplicate carries on.
int KxInsertionFixup::fitEffect(KxEffect* effect) {
    KxEffectCreation creation(meta, true);
    const bool paste = kind == kPaste;
    bool typeStep = target != nullptr;
    if (effect->isMouseInitiator() && (paste || target != nullptr)) {
        KxEffect* into = nullptr;
        if (target != nullptr)
            for (KxEffect* other : target->getEffectList())
                if (other != effect && other != nullptr && other->isMouseInitiator()) {
                    into = other;
                    break;
                }
        // Without a target a pasted initiator joins the page-load one.
        if (target == nullptr || into != nullptr)
            return creation.mergeEffectInto(effect, into) ? 1 : -1;
    }
    // An effect whose asset slots are all empty is not attached to the target below.
    bool refersToAsset = false;
    for (uint32_t i = 0; i < effect->getNumAssets(); ++i)
        refersToAsset = refersToAsset || effect->getAsset(i) != nullptr;
    if (typeStep && refersToAsset) {
        const std::string className = KxEffectCreation::classNameOf(effect);
        KxEffectType* type = KxEffectMgr::getEffectType(QbString(className.c_str()));
        bool accepts = false;
        // The type's own okToApply test decides when there is one; the mouse initiator test is
        // only a fallback. An effect that neither accepts is left unattached, which is not an
        // error.
        if (type != nullptr && type->okToApply != nullptr)
            accepts = type->okToApply(target) != 0;
        else if (effect->isMouseInitiator())
            accepts = KxEffectCreation::mouseInitiatorAccepts(target);
        if (accepts && !creation.attachEffectToAsset(effect, target) && paste) return -1;
    }
    // Slot 1 holds the second asset, such as a path or a goal. An effect that arrived with one
    // keeps it, and only an empty slot gets a new asset.
    const bool noSecond = effect->getNumAssets() < 2 || effect->getAsset(1) == nullptr;
    bool ok = true;
    if (noSecond &&
        (fixIsOf(effect, "BasicTrailMoveEffect") || fixIsOf(effect, "BasicTrailDriveEffect")))
        ok = creation.attachPathAsset(effect);
    else if (noSecond && (fixIsOf(effect, "GoalMoveEffect") || fixIsOf(effect, "GoalTurnEffect") ||
                          fixIsOf(effect, "GoalDriveEffect")))
        ok = creation.attachTargetAsset(effect);
    else if (noSecond && fixIsOf(effect, "FaceThingEffect")) {
        // Duplicate goes on after other failures, never after this one.
        if (!creation.attachFaceThingAsset(effect)) return -1;
    } else if (fixIsOf(effect, "RippleEffect"))
        ok = creation.ensurePlacardMesh(target);
    if (!ok && paste) return -1;
    creation.wireEffectTrigger(effect, context);
    return 0;
}

// Page-load wiring comes first, and a failure there stops everything else. The selection is
// collected during the loop and applied at the end, so it contains only elements that passed
// fitting. Until release hands it over, the unique_ptr frees the selection command on the early
// returns.
bool KxInsertionFixup::run(const KxInsertedElements& inserted) {
    if (!wireOnLoad(inserted)) return false;
    auto select = std::make_unique<KxSetSelectionCmd>(QbString(), meta);
    const std::vector<KxSelectableElement*> elements = inserted.getElementsToSelect();
    for (KxSelectableElement* element : elements) {
        if (element == nullptr) continue;
        if (kind != kImport) {
            if (auto* asset = dynamic_cast<KxAsset*>(element))
                KxEffectCreation(meta, true).wireAssetEffectTriggers(asset, context);
            if (auto* effect = dynamic_cast<KxEffect*>(element)) {
                const int done = fitEffect(effect);
                if (done < 0) return false;
                // A merged effect is skipped here, because its work has passed to the initiator it
                // joined.
                if (done > 0) continue;
            }
        }
        // Stays set once a light has been seen, so one light among many elements is enough.
        light = light || fixIsOf(element, "LightAsset");
        select->appendSelection(element);
    }
    if (fixRunChained(meta, select.release()) != QbCmd::Executed) return false;
    // A duplicate leaves the current tool alone; paste and import switch to Selection.
    if (kind != kDuplicate && KxToolMgr::getCurrentToolName() != QbString("Selection"))
        KxToolCommands::setTool(QbString("Selection"));
    return true;
}

// Saves the earlier value instead of assuming false, so a nested scope leaves the flag set until
// the outer one ends.
KxLoadingScope::KxLoadingScope(KxMetaMgr* meta) {
    if (KxDoc* doc = fixDoc(meta)) {
        flag = &doc->loadingFlag();
        saved = *flag;
        *flag = true;
    }
}

KxLoadingScope::~KxLoadingScope() {
    if (flag != nullptr) *flag = saved;
}

namespace kx_insertion {

// A command that does not report its elements has nothing to fit and counts as success, whereas
// insertProject treats the same case as failure.
bool fitInserted(KxMetaMgr* meta, KxInsertionFixup::Kind kind, KxSelectableElement* before,
                 KxCmd* insertion) {
    auto* report = dynamic_cast<KxInsertedElements*>(insertion);
    return report == nullptr || KxInsertionFixup(meta, kind, before).run(*report);
}

bool insertProject(KxMetaMgr* meta, const std::string& path, bool lightNotice) {
    const auto& make = kxInsertionSlots().makeImportProject;
    KxCmd* cmd = make ? make(meta, path) : nullptr;
    if (cmd == nullptr) return false;
    // Checked before execution, so a command that cannot report is deleted here without having
    // changed the document. The report is another view of the same object, so it is usable only
    // while the command lives.
    auto* report = dynamic_cast<KxInsertedElements*>(cmd);
    if (report == nullptr) {
        delete cmd;
        return false;
    }
    if (KxCmdMgr::executeFor(meta, cmd) != QbCmd::Executed) return false;
    KxInsertionFixup fixup(meta, KxInsertionFixup::kImport, nullptr);
    const bool ok = fixup.run(*report);
    // Once, however many lights came in.
    if (ok && lightNotice && fixup.importedLight())
        KxErrorMgr::postErrorMessage(QbString("tarnel"), 61470, nullptr, 64);
    return ok;
}

bool importProject(KxMetaMgr* meta) {
    KxDoc* doc = fixDoc(meta);
    if (doc == nullptr || !kxInsertionSlots().makeImportProject) return false;
    // Covers the file chooser as well as the insertion, and the destructor restores the flag on
    // every return, including a cancel.
    KxLoadingScope loading(meta);
    plat::ui::FileRequest request;
    request.mode = plat::ui::FileRequest::Open;
    request.filters = KxDocCommandTable::filtersFromString(fixString(98));
    request.defaultExtension = fixString(99);
    request.title = fixString(61455);
    request.mustExist = true;
    const plat::ui::FileResult chosen = plat::ui::Backend::current().fileChooser().choose(request);
    if (chosen.button != plat::ui::IDOK || chosen.names.empty()) return false;
    plat::ui::WaitCursor wait;
    return insertProject(meta, chosen.path(), true);
}

}  // namespace kx_insertion

KxDocCommandRows kxInsertionRows() {
    using namespace KxDocCommandTable;
    KxDocCommandRow import = command(
        15072, [](KxDoc& doc, int) { kx_insertion::importProject(doc.getMetaMgr()); }, "insertion");
    import.available = [](KxDoc&) { return static_cast<bool>(kxInsertionSlots().makeImportProject);
};
// One row serves the whole id range, and clipartPath turns an id into a project file. An empty
// path means the id has no clip art: its command is disabled, and running it does nothing. No
// light notice is posted for these insertions.
KxDocCommandRow clipart = range(
    15094, 15999,
    [](KxDoc& doc, int id) {
        const auto& pathOf = kxInsertionSlots().clipartPath;
        const std::string path = pathOf ? pathOf(id) : std::string();
        if (!path.empty()) kx_insertion::insertProject(doc.getMetaMgr(), path, false);
    },
    "insertion",
    [](KxDoc&, plat::ui::CommandState& s) {
        const auto& pathOf = kxInsertionSlots().clipartPath;
        s.enable(pathOf && !pathOf(s.id()).empty());
    });
// Clip art goes through insertProject too, so it depends on the same maker.
clipart.available = import.available;
return {import, clipart};
}
