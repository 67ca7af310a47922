#pragma once
// The document's command table as data: one row per command id or id range
// with its handler, its update handler and the area of the program that owns
// it. Each area contributes a row list; every document binds the rows, in
// table order, into its own command map, which the shell's router asks
// between the focused view and the child frame.
//
// Lookup takes the first row that matches, so a row placed earlier wins over
// a later one for the same id (the document's own update for an id comes
// before the container's inherited rows).

#include <platformui/Command.h>
#include <platformui/Services.h>

#include <functional>
#include <string>
#include <vector>

class KxDoc;

struct KxDocCommandRow {
    using Handler = std::function<void(KxDoc&, int id)>;
    using Updater = std::function<void(KxDoc&, plat::ui::CommandState&)>;
    using Available = std::function<bool(KxDoc&)>;

    int first = 0;
    int last = 0;
    // Null: the row only answers updates.
    Handler handler;
    // Null: the item is enabled exactly when a handler exists.
    Updater update;
    // The area that owns the row ("tools", "camera", ...).
    std::string area;
    // Null, or whether what the command needs (a plug-in's command, element
    // type or document slot) is present; while it is absent the item is
    // disabled and the command does nothing.
    Available available;
};

using KxDocCommandRows = std::vector<KxDocCommandRow>;

namespace KxDocCommandTable {

// A function giving one area's rows.
using RowSource = KxDocCommandRows (*)();

// Areas bound before the container's inherited rows; lower ranks first, then
// in registration order. Adding an area affects documents made afterwards.
void addArea(const std::string& area, RowSource source, int rank = 0);
// Removes an area added with addArea (tests).
void removeArea(const std::string& area);

// Every row in table order: the built-in areas, the added ones, then the
// container's inherited rows.
KxDocCommandRows rows();

// Binds `rows` into `map` for `doc`.
void bind(KxDoc& doc, const KxDocCommandRows& rows, plat::ui::CommandMap& map);

// Helpers for rows.
KxDocCommandRow command(int id, KxDocCommandRow::Handler handler, std::string area,
                        KxDocCommandRow::Updater update = {});
KxDocCommandRow range(int first, int last, KxDocCommandRow::Handler handler, std::string area,
                      KxDocCommandRow::Updater update = {});
KxDocCommandRow updateOnly(int id, KxDocCommandRow::Updater update, std::string area);
// An update that always enables, and one that always disables.
void alwaysEnabled(KxDoc&, plat::ui::CommandState& state);
// A file dialog's filters from "name|pattern|name|pattern||".
std::vector<plat::ui::FileFilter> filtersFromString(const std::string& filters);
void alwaysDisabled(KxDoc&, plat::ui::CommandState& state);

}  // namespace KxDocCommandTable

// The areas of the table, each in its own source file.
KxDocCommandRows kxDocTableRows();        // the document's own small commands
KxDocCommandRows kxContainerTableRows();  // inherited container rows, always last
KxDocCommandRows kxToolCommandRows();
KxDocCommandRows kxCameraCommandRows();
KxDocCommandRows kxWiringRowCommandRows();
KxDocCommandRows kxSelectionEditRows();
KxDocCommandRows kxClipboardRows();
KxDocCommandRows kxImportRows();
KxDocCommandRows kxEffectRows();
KxDocCommandRows kxAssetDocRows();
KxDocCommandRows kxPlacementRows();
KxDocCommandRows kxEffectWiringRows();
KxDocCommandRows kxDocumentItemRows();
KxDocCommandRows kxAppearanceClipboardRows();
KxDocCommandRows kxInsertionRows();
