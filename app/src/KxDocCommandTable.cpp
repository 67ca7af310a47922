/*
 * Builds the table that ties command ids to a document's actions and enabled states, and holds
 * some of those actions. Named areas supply rows; rows() joins them by rank, and bind() turns them
 * into handlers on a command map. KxDoc::commands() does this once for a document, on first use,
 * so an area added or removed later does not reach a map that is already built. Saving checks and
 * the plain export of a document are here too.
 */
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <basics/QbCmdRegistryHandle.h>
#include <effectcommand/KxCreateEffectCommand.h>
#include <framework/KxEffect.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxErrorMgr.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Backend.h>
#include <platformui/Services.h>
#include <selection/KxSetSelectionCmd.h>

#include <cstdio>
#include <filesystem>

#include <algorithm>
#include <utility>

using plat::ui::CommandState;

namespace {

// The name is the key: addArea() keeps one entry per name. Lower ranks come first, and the
// built-in areas have rank 0, so rank -1 goes ahead of them and rank 1 behind.
struct KxDocTableArea {
    std::string name;
    KxDocCommandTable::RowSource source;
    int rank;
};

// The built-in areas, in table order.
std::vector<KxDocTableArea>& kxDocTableAreas() {
    // A function-local static, so areas can be added from another file's static initialiser
    // without depending on the order in which files are initialised.
    static std::vector<KxDocTableArea> areas{
        {"document", &kxDocTableRows, 0},
        {"tools", &kxToolCommandRows, 0},
        {"camera", &kxCameraCommandRows, 0},
        {"wiring", &kxWiringRowCommandRows, 0},
        {"selection edits", &kxSelectionEditRows, 0},
        {"clipboard", &kxClipboardRows, 0},
        {"import", &kxImportRows, 0},
        {"effects", &kxEffectRows, 0},
        {"asset and document", &kxAssetDocRows, 0},
        {"placement", &kxPlacementRows, 0},
        {"effect wiring", &kxEffectWiringRows, 0},
        {"document items", &kxDocumentItemRows, 0},
        {"appearance", &kxAppearanceClipboardRows, 0},
        {"insertion", &kxInsertionRows, 0},
    };
    return areas;
}

std::string kxDocTableString(unsigned int id) {
    QbString text;
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return {};
    // The std::string is built before the QbCharString temporary is destroyed, so the pointer is
    // still valid when it is read.
    return static_cast<const char*>(QbCharString(text));
}

// Asks where to write a plain world and writes it there.
void kxDocTableExport(KxDoc& doc) {
    // A false answer ends the export before a file is asked for.
    if (!doc.getEffectMgr()->warnUserAboutProblems()) return;
    plat::ui::FileRequest request;
    request.mode = plat::ui::FileRequest::Save;
    request.title = kxDocTableString(84);
    request.defaultExtension = kxDocTableString(85);
    request.filters = KxDocCommandTable::filtersFromString(kxDocTableString(86));
    request.overwritePrompt = true;
    const plat::ui::FileResult result = plat::ui::Backend::current().fileChooser().choose(request);
    if (result.button != plat::ui::IDOK || result.names.empty()) return;
    doc.exportWorld(result.path());
}

// The timer initiator comes from the effect library, found by its name.
const char* const kxDocTableTimerCmd = "KxCreateTimerInitiatorCmd";

// Serves as the timer row's availability test, so the item is disabled while the command is not
// registered.
bool kxDocTableHasTimer(KxDoc&) {
    return QbCmdRegistryHandle().isMember(QbString(kxDocTableTimerCmd));
}

// Makes a timer initiator and selects it; one undo takes back both.
void kxDocTableCreateTimer(KxDoc& doc) {
    QbCmd* made = QbCmdRegistryHandle().create(QbString(kxDocTableTimerCmd));
    // A registered command of another type cannot report the effect it made, so it is deleted
    // unused. When nothing was created, made is null and the delete does nothing.
    auto* create = dynamic_cast<KxCreateEffectCommand*>(made);
    if (create == nullptr) {
        delete made;
        return;
    }
    KxCmdMgr* commands = doc.getCmdMgr();
    // The effect is asked for after execution, since the selection below needs the one this run
    // made.
    if (commands->execute(create, QbCompletionTask::theNullTask) != QbCmd::Executed ||
        create->getEffect() == nullptr)
        return;
    auto* select = new KxSetSelectionCmd(QbString(), nullptr);
    select->setSelection(create->getEffect());
    // Set before execution; chaining ties the selection to the creation, which gives the single
    // undo.
    select->setChained(true);
    commands->execute(select, QbCompletionTask::theNullTask);
}

}  // namespace

namespace KxDocCommandTable {

// Replaces an area of the same name and puts the new one at the end. Adding "camera" again with
// rank 0 therefore places its rows after those of "insertion".
void addArea(const std::string& area, RowSource source, int rank) {
    removeArea(area);
    kxDocTableAreas().push_back({area, source, rank});
}

// An unknown name changes nothing.
void removeArea(const std::string& area) {
    auto& areas = kxDocTableAreas();
    areas.erase(std::remove_if(areas.begin(), areas.end(),
                               [&](const KxDocTableArea& a) { return a.name == area; }),
                areas.end());
}

KxDocCommandRows rows() {
    // Works on a copy, so sorting does not disturb the order of registration.
    std::vector<KxDocTableArea> areas = kxDocTableAreas();
    // The sort must be stable: areas of equal rank keep the order in which they were registered.
    std::stable_sort(
        areas.begin(), areas.end(),
        [](const KxDocTableArea& a, const KxDocTableArea& b) { return a.rank < b.rank; });
    KxDocCommandRows all;
    for (const KxDocTableArea& area : areas)
        for (KxDocCommandRow& row : area.source()) all.push_back(std::move(row));
    // The container rows come last whatever the ranks are, so rows from the areas precede them.
    for (KxDocCommandRow& row : kxContainerTableRows()) all.push_back(std::move(row));
    return all;
}

// The handlers copy the row's functions, so rows may be a temporary, as it is in
// KxDoc::commands(). The document is held by reference and must outlive the map's use.
void bind(KxDoc& doc, const KxDocCommandRows& rows, plat::ui::CommandMap& map) {
    for (const KxDocCommandRow& row : rows) {
        if (row.handler)
            map.onRange(
                row.first, row.last,
                [&doc, handler = row.handler, available = row.available](plat::ui::ControlId id) {
                    // Tested again when the command arrives, so an unavailable command does
                    // nothing even if it is sent without its menu item.
                    if (available && !available(doc)) return;
                    handler(doc, id);
                });
        // A row with neither an updater nor an availability test registers no state handler here.
        if (row.update || row.available)
            map.onUpdateRange(row.first, row.last,
                              [&doc, update = row.update, available = row.available,
                               handled = bool(row.handler)](CommandState& state) {
                                  // Unavailable wins over the updater. With no updater, an
                                  // available row is enabled if it has a handler: the timer row,
                                  // 16101, is enabled as soon as its command is registered.
                                  if (available && !available(doc))
                                      state.enable(false);
                                  else if (update)
                                      update(doc, state);
                                  else
                                      state.enable(handled);
                              });
    }
}

KxDocCommandRow command(int id, KxDocCommandRow::Handler handler, std::string area,
                        KxDocCommandRow::Updater update) {
    return range(id, id, std::move(handler), std::move(area), std::move(update));
}

// Takes no availability test; a caller that needs one sets it on the returned row, as the timer
// row does.
KxDocCommandRow range(int first, int last, KxDocCommandRow::Handler handler, std::string area,
                      KxDocCommandRow::Updater update) {
    KxDocCommandRow row;
    row.first = first;
    row.last = last;
    row.handler = std::move(handler);
    row.update = std::move(update);
    row.area = std::move(area);
    return row;
}

// The empty handler makes bind() register a state for the id but no action.
KxDocCommandRow updateOnly(int id, KxDocCommandRow::Updater update, std::string area) {
    return range(id, id, {}, std::move(area), std::move(update));
}

std::vector<plat::ui::FileFilter> filtersFromString(const std::string& filters) {
    std::vector<std::string> parts;
    for (size_t start = 0; start < filters.size();) {
        const size_t bar = filters.find('|', start);
        parts.push_back(
            filters.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<plat::ui::FileFilter> out;
    for (size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2)
        out.push_back({parts[i], parts[i + 1]});
    return out;
}

void alwaysEnabled(KxDoc&, CommandState& state) { state.enable(true); }
void alwaysDisabled(KxDoc&, CommandState& state) { state.enable(false); }

}  // namespace KxDocCommandTable

KxDocCommandRows kxDocTableRows() {
    using namespace KxDocCommandTable;
    KxDocCommandRows rows;
    // No action; kept so the item shows greyed.
    rows.push_back(updateOnly(15039, &alwaysDisabled, "document"));
    // Insert object and edit links: there is no object container here, and
    // this row precedes the inherited one so the item stays disabled.
    rows.push_back(updateOnly(57856, &alwaysDisabled, "document"));
    rows.push_back(updateOnly(57857, &alwaysDisabled, "document"));
    KxDocCommandRow timer = command(
        16101, [](KxDoc& doc, int) { kxDocTableCreateTimer(doc); }, "document");
    timer.available = &kxDocTableHasTimer;
    rows.push_back(std::move(timer));
    rows.push_back(command(
        15070, [](KxDoc& doc, int) { kxDocTableExport(doc); }, "document", &alwaysEnabled));
    return rows;
}

KxDocCommandRows kxContainerTableRows() {
    using namespace KxDocCommandTable;
    // Send mail, convert, edit links, paste link and object verbs of the
    // object container: no container exists on this platform.
    KxDocCommandRows rows;
    // 57857 is also among the document rows; both disable it.
    for (int id : {57612, 57858, 57857, 57638, 57872})
        rows.push_back(updateOnly(id, &alwaysDisabled, "container"));
    return rows;
}

plat::ui::CommandMap& KxDoc::commands() {
    if (!commandMap) {
        commandMap = std::make_unique<plat::ui::CommandMap>();
        KxDocCommandTable::bind(*this, KxDocCommandTable::rows(), *commandMap);
    }
    return *commandMap;
}

// True means the save may go on. A document without a path, or whose file does not exist yet, has
// nothing to ask about.
bool KxDoc::confirmSave() {
    if (pathName.empty()) return true;
    // With an error code, exists() reports a failure as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(pathName, error)) return true;
    // Opened without truncating: only whether it can be written counts.
    if (std::FILE* file = std::fopen(pathName.c_str(), "r+b")) {
        std::fclose(file);
        return true;
    }
    constexpr unsigned long kOkCancel = 1;
    constexpr int kCancelled = 2;
    return KxErrorMgr::postErrorMessage(61627, pathName.c_str(), kOkCancel) != kCancelled;
}

// Saves under another path without moving the document there. writeKind is 1 just for the duration
// of the save, and pathName is put back afterwards whether or not it succeeded.
bool KxDoc::exportWorld(const std::string& path) {
    const std::string ownPath = pathName;
    writeKind = 1;
    const bool ok = onSaveDocument(path);
    writeKind = 0;
    pathName = ownPath;
    // The file manager gets the document's own path back too; a document that has none skips this.
    if (!ownPath.empty()) fileMgr->setVlrFile(ownPath);
    return ok;
}
