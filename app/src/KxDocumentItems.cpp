/*
 * Carries out the document's item commands, such as grouping, ungrouping, publishing and
 * previewing, and builds the table rows that offer them. The row handlers call the functions in
 * kx_document_items, which read the selection, run commands through the document's command manager
 * and chain follow-up commands to the first. Dialogs, delete commands, text splitting and the
 * preview control come from callbacks in the shared slots, so some rows are available only while
 * their slot is filled. The enabling checks are repeated at the start of group and ungroup, so
 * these may also be called directly.
 */
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <app/KxDocumentItems.h>

#include <assetcommand/KxCreateAssetCommand.h>
#include <basics/QbCmdRegistryHandle.h>
#include <document/KxSetPublishFileCmd.h>
#include <file/KxPublishCmd.h>
#include <file/KxReloadCmd.h>
#include <framework/KxAsset.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxMetaMgr.h>
#include <group/KxGroupAsset.h>
#include <group/KxGroupCommands.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>
#include <selection/KxSetSelectionCmd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

using plat::ui::CommandState;

namespace {
const char* const kItemsGroupCmd = "KxCreateGroupAssetCommand";
const char* const kItemsUngroupCmd = "KxUngroupCmd";
const char* const kItemsColorBGCmd = "KxCreateColorBGAssetCommand";

KxSelectionMgr* itemsSelection(KxDoc& doc) {
    KxMetaMgr* meta = doc.getMetaMgr();
    return meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
}

// Copies the selection into a new list, so a caller can run commands that alter the selection
// while it still walks the old one. Without a selection manager the list is empty.
std::vector<KxSelectableElement*> itemsSelected(KxDoc& doc) {
    std::vector<KxSelectableElement*> out;
    if (KxSelectionMgr* selection = itemsSelection(doc))
        for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
            out.push_back(selection->getSelectedElement(static_cast<int>(i)));
    return out;
}

bool itemsIsOf(const KxElement* element, const char* storedName) {
    // The type is looked up by its stored name at each call. An unregistered name gives a bad
    // type, which matches no element.
    const KxElementType type = KxElementType::fromName(QbString(storedName));
    return element != nullptr && !type.isBad() && element->isOfType(type);
}

// Sounds and backgrounds have no place in the world to group.
bool itemsGroupable(const KxAsset* asset) {
    return asset != nullptr && !itemsIsOf(asset, "SoundAsset") &&
           !itemsIsOf(asset, "ColorBackgroundAsset") && !itemsIsOf(asset, "BackgroundImageAsset");
}

KxBasicGroupAsset* itemsUngroupable(KxSelectableElement* element) {
    auto* group = dynamic_cast<KxBasicGroupAsset*>(element);
    // A text asset can itself be a group, so LetterAsset is excluded to keep text from being taken
    // apart.
    return group != nullptr && !itemsIsOf(group, "LetterAsset") ? group : nullptr;
}

bool itemsAtTop(KxDoc& doc, const KxAsset* asset) {
    const std::vector<KxAsset*>* top = doc.getAssetMgr()->getAssetList();
    // Compares pointers against the asset manager's own list; an asset that sits inside a group is
    // expected to be absent from it.
    return top != nullptr && std::find(top->begin(), top->end(), asset) != top->end();
}

// A text asset, or a group holding one at any depth.
bool itemsHoldsText(const KxAsset* asset) {
    if (itemsIsOf(asset, "LetterAsset")) return true;
    if (const auto* group = dynamic_cast<const KxBasicGroupAsset*>(asset))
        for (const KxAsset* child : group->getAssetList())
            if (itemsHoldsText(child)) return true;
    return false;
}

// Makes a command by name and hands it over as the wanted type. If the registry gives nothing or
// another type, the result is null and the object made is destroyed.
template <class Cmd>
std::unique_ptr<Cmd> itemsFromRegistry(const char* name) {
    std::unique_ptr<QbCmd> made(QbCmdRegistryHandle().create(QbString(name)));
    auto* typed = dynamic_cast<Cmd*>(made.get());
    if (typed == nullptr) return nullptr;
    // Ownership is given up only after the cast has succeeded, so the command has one owner
    // throughout.
    made.release();
    return std::unique_ptr<Cmd>(typed);
}

bool itemsRegistered(const char* name) { return QbCmdRegistryHandle().isMember(QbString(name)); }

std::string itemsString(unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return {};
    return static_cast<const char*>(QbCharString(text));
}

// The chained flag has to be set before execute, since that is when the manager receives the
// command. Neither the command nor the document's command manager may be null here.
QbCmd::Result itemsRun(KxDoc& doc, KxCmd* cmd, bool chained) {
    cmd->setChained(chained);
    return doc.getCmdMgr()->execute(cmd, QbCompletionTask::theNullTask);
}

bool itemsSelect(KxDoc& doc, const std::vector<KxSelectableElement*>& elements, bool chained,
                 const char* name, KxMetaMgr* meta) {
    auto* select = new KxSetSelectionCmd(QbString(name), meta);
    for (KxSelectableElement* element : elements) select->appendSelection(element);
    return itemsRun(doc, select, chained) == QbCmd::Executed;
}
}  // namespace

KxDocumentItemSlots& kxDocumentItemSlots() {
    // One set of slots serves all documents; it is created at the first call and lives until the
    // program ends.
    static KxDocumentItemSlots shared;
    return shared;
}

namespace kx_document_items {

// Items that cannot be grouped are passed over, but a single groupable asset below the top level
// refuses the whole selection. One sound plus one top-level asset gives true; a sound alone gives
// false.
bool canGroup(KxDoc& doc) {
    if (!itemsRegistered(kItemsGroupCmd)) return false;
    bool any = false;
    for (KxSelectableElement* element : itemsSelected(doc)) {
        auto* asset = dynamic_cast<KxAsset*>(element);
        if (!itemsGroupable(asset)) continue;
        // An asset inside a group would be torn out of it.
        if (!itemsAtTop(doc, asset)) return false;
        any = true;
    }
    return any;
}

bool group(KxDoc& doc) {
    if (!canGroup(doc)) return false;
    std::unique_ptr<KxCreateGroupAssetCommand> create =
        itemsFromRegistry<KxCreateGroupAssetCommand>(kItemsGroupCmd);
    if (!create) return false;
    bool skipped = false;
    for (KxSelectableElement* element : itemsSelected(doc)) {
        auto* asset = dynamic_cast<KxAsset*>(element);
        // Elements that are not assets are dropped without a notice; only assets that cannot be
        // grouped set skipped.
        if (asset == nullptr) continue;
        if (itemsGroupable(asset))
            create->append(asset);
        else
            skipped = true;
    }
    // The raw pointer is kept because create may let go of the command below, while its result and
    // new asset are still needed.
    KxCreateGroupAssetCommand* cmd = create.get();
    const QbCmd::Result result = cmd->doCreateGroup(doc.getMetaMgr());
    // The manager owns the command once its create step ran.
    if (cmd->isHeldByManager()) create.release();
    if (result != QbCmd::Executed || cmd->getAsset() == nullptr) return false;
    // The new group becomes the selection as a chained step, following the create command.
    if (!itemsSelect(doc, {cmd->getAsset()}, true, "", nullptr)) return false;
    // Posted only once grouping and selecting have both worked, to tell the user that part of the
    // selection was left out.
    if (skipped) KxErrorMgr::postErrorMessage(QbString("tarnel"), 61476, nullptr, 64);
    return true;
}

bool canUngroup(KxDoc& doc) {
    // Ungrouping also has to delete the emptied group, so it is refused when no callback can make
    // that delete command.
    if (!itemsRegistered(kItemsUngroupCmd) || !kxDocumentItemSlots().makeDeleteAsset) return false;
    bool any = false;
    for (KxSelectableElement* element : itemsSelected(doc)) {
        KxBasicGroupAsset* group = itemsUngroupable(element);
        if (group == nullptr) continue;
        if (!itemsAtTop(doc, group)) return false;
        any = true;
    }
    return any;
}

// Takes apart each selected group with two commands, ungroup and then delete, and finally selects
// the freed members. For two groups that makes five commands, of which only the first is
// unchained. A failure midway returns false and leaves the commands already run in place.
bool ungroup(KxDoc& doc) {
    if (!canUngroup(doc)) return false;
    const std::vector<KxSelectableElement*> selected = itemsSelected(doc);
    std::vector<KxSelectableElement*> children;
    bool chained = false;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        KxBasicGroupAsset* group = itemsUngroupable(*it);
        if (group == nullptr) continue;
        // A copy, taken before the ungroup command can change the group's list; the members are
        // needed later for the selection.
        const std::vector<KxAsset*> members = group->getAssetList();
        std::unique_ptr<KxUngroupCmd> out = itemsFromRegistry<KxUngroupCmd>(kItemsUngroupCmd);
        // The delete command is made before the ungroup runs, so a failure to make it leaves this
        // group whole.
        KxCmd* remove =
            out ? kxDocumentItemSlots().makeDeleteAsset(doc.getMetaMgr(), group) : nullptr;
        if (remove == nullptr) return false;
        out->setAsset(group);
        if (itemsRun(doc, out.release(), chained) != QbCmd::Executed) {
            // The delete command has not reached the manager yet, so it is still ours to free.
            delete remove;
            return false;
        }
        chained = true;
        if (itemsRun(doc, remove, true) != QbCmd::Executed) return false;
        children.insert(children.end(), members.begin(), members.end());
    }
    // chained doubles as a sign that at least one group was taken apart.
    return chained && itemsSelect(doc, children, true, "", nullptr);
}

bool createColorBackground(KxDoc& doc) {
    std::unique_ptr<KxCreateAssetCommand> create =
        itemsFromRegistry<KxCreateAssetCommand>(kItemsColorBGCmd);
    if (!create) return false;
    KxCreateAssetCommand* cmd = create.get();
    // Ownership passes on with release, so cmd is read only after execute has reported Executed;
    // the short circuit guarantees that order.
    if (itemsRun(doc, create.release(), false) != QbCmd::Executed || cmd->getAsset() == nullptr)
        return false;
    return itemsSelect(doc, {cmd->getAsset()}, true, "SetSelection", doc.getMetaMgr());
}

// Publishes the document, asking for a file first if no publish directory is set. It returns false
// when the user stops at the warning or the file chooser, when storing the file name fails, or
// when the publish command does not report Executed.
bool publish(KxDoc& doc) {
    const KxDocumentItemSlots& slots = kxDocumentItemSlots();
    if (!doc.getEffectMgr()->warnUserAboutProblems()) return false;
    if (doc.getFileMgr()->getPubDir().empty()) {
        plat::ui::FileRequest request;
        request.mode = plat::ui::FileRequest::Save;
        request.defaultExtension = itemsString(57);
        request.filters = KxDocCommandTable::filtersFromString(itemsString(58));
        request.title = itemsString(59);
        const plat::ui::FileResult chosen =
            plat::ui::Backend::current().fileChooser().choose(request);
        if (chosen.button != plat::ui::IDOK || chosen.names.empty()) return false;
        // The chosen file is stored through a separate unchained command, so it stays set even if
        // the publish after it fails.
        auto* set = new KxSetPublishFileCmd(QbString("SetPublishFile"), doc.getMetaMgr());
        set->setPublishFile(QbString(chosen.path().c_str()));
        if (itemsRun(doc, set, false) != QbCmd::Executed) return false;
    }
    KxDocPropertiesMgr* properties = doc.getDocPropertiesMgr();
    // The tags callback runs only for HTML that was saved before and is now out of date; HTML that
    // was never saved does not trigger it.
    if (properties != nullptr && !properties->isHtmlUpToDate() && properties->isHtmlEverSaved() &&
        slots.htmlTags)
        slots.htmlTags(doc);
    if (slots.beginPublishProgress) slots.beginPublishProgress(doc);
    const auto seconds = [&] {
        // Whole seconds, from the slot's clock if one is set and otherwise from the system time.
        return slots.clockSeconds ? slots.clockSeconds() : static_cast<long>(std::time(nullptr));
    };
    const long start = seconds();
    const QbCmd::Result result =
        itemsRun(doc, new KxPublishCmd(QbString("Publish"), doc.getMetaMgr()), false);
    const long elapsed = seconds() - start;
    // A quick publish keeps its progress window up for two seconds.
    if (elapsed >= 0 && elapsed < 2) {
        const long wait = 2000 - elapsed * 1000;
        if (slots.sleep)
            slots.sleep(wait);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
    // Runs after a failed publish as well, so the progress window does not stay open.
    if (slots.endPublishProgress) slots.endPublishProgress(doc);
    return result == QbCmd::Executed;
}

}  // namespace kx_document_items

KxDocCommandRows kxDocumentItemRows() {
    using namespace KxDocCommandTable;
    namespace items = kx_document_items;
    const char* area = "document items";
    KxDocCommandRows rows;
    // Builds a row for a callback slot. The lambdas hold a pointer to the member, not the
    // callback, so the slot is read at each use and one filled after the table was built still
    // works.
    const auto dialog = [&](int id, std::function<void(KxDoc&)> KxDocumentItemSlots::*slot) {
        KxDocCommandRow row = command(
            id,
            [slot](KxDoc& doc, int) {
                if (const auto& run = kxDocumentItemSlots().*slot) run(doc);
            },
            area);
        row.available = [slot](KxDoc&) { return static_cast<bool>(kxDocumentItemSlots().*slot); };
        rows.push_back(std::move(row));
    };
    dialog(15069, &KxDocumentItemSlots::docProperties);
    dialog(15076, &KxDocumentItemSlots::treeList);
    dialog(16158, &KxDocumentItemSlots::htmlTags);

    KxDocCommandRow colorBg = command(
        15022, [](KxDoc& doc, int) { items::createColorBackground(doc); }, area);
    // The row depends on the command being registered, the same name that createColorBackground
    // asks the registry for.
    colorBg.available = [](KxDoc&) { return itemsRegistered(kItemsColorBGCmd); };
    rows.push_back(std::move(colorBg));
    rows.push_back(command(
        15047, [](KxDoc& doc, int) { items::group(doc); }, area,
        [](KxDoc& doc, CommandState& s) { s.enable(items::canGroup(doc)); }));
    rows.push_back(command(
        15062, [](KxDoc& doc, int) { items::ungroup(doc); }, area,
        [](KxDoc& doc, CommandState& s) { s.enable(items::canUngroup(doc)); }));
    rows.push_back(command(
        15074, [](KxDoc& doc, int) { items::publish(doc); }, area, &alwaysEnabled));
    rows.push_back(command(
        15075,
        [](KxDoc& doc, int) {
            itemsRun(doc, new KxReloadCmd(QbString("Reload"), doc.getMetaMgr()), false);
        },
        area, &alwaysEnabled));
    // The item keeps whatever state it has.
    rows.push_back(updateOnly(
        15024, [](KxDoc&, CommandState&) {}, area));

    // Three rows with consecutive ids, 16215 to 16217, pass types 0 to 2 to the same callback.
    for (int type = 0; type < 3; ++type) {
        KxDocCommandRow split = command(
            16215 + type,
            [type](KxDoc& doc, int) { kxDocumentItemSlots().splitText(doc.getMetaMgr(), type); },
            area,
            [](KxDoc& doc, CommandState& s) {
                bool text = false;
                for (KxSelectableElement* element : itemsSelected(doc))
                    if (dynamic_cast<KxBasicGroupAsset*>(element) != nullptr)
                        text = text || itemsHoldsText(static_cast<KxAsset*>(element));
                s.enable(text);
            });
        split.available = [](KxDoc&) { return static_cast<bool>(kxDocumentItemSlots().splitText); };
        rows.push_back(std::move(split));
    }

    // Fetches the preview control afresh at each use, since a document may have none at the
    // moment. Null stands for both an empty slot and a missing control.
    const auto preview = [](KxDoc& doc) {
        const auto& previewOf = kxDocumentItemSlots().previewOf;
        return previewOf ? previewOf(doc) : nullptr;
    };
    KxDocCommandRow browser = command(
        15073,
        [preview](KxDoc& doc, int) {
            if (KxPreviewControl* view = preview(doc)) view->previewInBrowser();
        },
        area);
    browser.available = [preview](KxDoc& doc) { return preview(doc) != nullptr; };
    rows.push_back(std::move(browser));
    // Each pair joins a command id to the action number handed to the preview control.
    static const std::pair<int, int> actions[] = {{16281, 1}, {16126, 2}, {16125, 3}, {16128, 4}};
    for (const auto& [id, action] : actions) {
        KxDocCommandRow row = command(
            id,
            [preview, action = action](KxDoc& doc, int) {
                if (KxPreviewControl* view = preview(doc)) view->doAction(action);
            },
            area,
            [preview, action = action](KxDoc& doc, CommandState& s) {
                KxPreviewControl* view = preview(doc);
                s.enable(view != nullptr && view->canDoAction(action));
                // Action and state numbers are compared directly: in state 2 the row with id 16126
                // is checked and the other three are not. Without a control all four are disabled
                // and unchecked.
                s.check(view != nullptr && view->getState() == action ? 1 : 0);
            });
        rows.push_back(std::move(row));
    }
    return rows;
}
