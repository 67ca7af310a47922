#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>

#include <algorithm>
#include <utility>

using plat::ui::CommandState;

namespace {

struct KxDocTableArea {
    std::string name;
    KxDocCommandTable::RowSource source;
    int rank;
};

// The built-in areas, in table order.
std::vector<KxDocTableArea>& kxDocTableAreas() {
    static std::vector<KxDocTableArea> areas{
        {"document", &kxDocTableRows, 0},    {"tools", &kxToolCommandRows, 0},
        {"camera", &kxCameraCommandRows, 0}, {"selection edits", &kxSelectionEditRows, 0},
        {"clipboard", &kxClipboardRows, 0},  {"import", &kxImportRows, 0},
        {"effects", &kxEffectRows, 0},       {"asset and document", &kxAssetDocRows, 0},
    };
    return areas;
}

}  // namespace

namespace KxDocCommandTable {

void addArea(const std::string& area, RowSource source, int rank) {
    removeArea(area);
    kxDocTableAreas().push_back({area, source, rank});
}

void removeArea(const std::string& area) {
    auto& areas = kxDocTableAreas();
    areas.erase(std::remove_if(areas.begin(), areas.end(),
                               [&](const KxDocTableArea& a) { return a.name == area; }),
                areas.end());
}

KxDocCommandRows rows() {
    std::vector<KxDocTableArea> areas = kxDocTableAreas();
    std::stable_sort(
        areas.begin(), areas.end(),
        [](const KxDocTableArea& a, const KxDocTableArea& b) { return a.rank < b.rank; });
    KxDocCommandRows all;
    for (const KxDocTableArea& area : areas)
        for (KxDocCommandRow& row : area.source()) all.push_back(std::move(row));
    for (KxDocCommandRow& row : kxContainerTableRows()) all.push_back(std::move(row));
    return all;
}

void bind(KxDoc& doc, const KxDocCommandRows& rows, plat::ui::CommandMap& map) {
    for (const KxDocCommandRow& row : rows) {
        if (row.handler)
            map.onRange(
                row.first, row.last,
                [&doc, handler = row.handler, available = row.available](plat::ui::ControlId id) {
                    if (available && !available(doc)) return;
                    handler(doc, id);
                });
        if (row.update || row.available)
            map.onUpdateRange(row.first, row.last,
                              [&doc, update = row.update, available = row.available,
                               handled = bool(row.handler)](CommandState& state) {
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

KxDocCommandRow updateOnly(int id, KxDocCommandRow::Updater update, std::string area) {
    return range(id, id, {}, std::move(area), std::move(update));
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
    return rows;
}

KxDocCommandRows kxContainerTableRows() {
    using namespace KxDocCommandTable;
    // Send mail, convert, edit links, paste link and object verbs of the
    // object container: no container exists on this platform.
    KxDocCommandRows rows;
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
