#pragma once
// Fitting pasted, duplicated and imported elements into the document:
// effects that started at page load are wired to the load initiator, pasted
// effects go onto the asset the user had selected where their type allows,
// mouse initiators merge into the one already there, trail, goal and
// face-thing effects get their second asset, every new effect gets its start
// wire, and the new elements become the selection. Also the project import
// and clip-art items that insert a saved project.

#include <functional>
#include <string>
#include <vector>

class KxAsset;
class KxCmd;
class KxEffect;
class KxMetaMgr;
class KxSelectableElement;

// What a paste or import command reports once it ran; the editing-command
// library's commands implement it beside KxCmd.
class KxInsertedElements {
public:
    virtual ~KxInsertedElements() = default;
    // Effects that started at load time in their file, with the input each used.
    virtual std::vector<KxEffect*> getOnLoadEffects() const = 0;
    virtual std::vector<long> getOnLoadEffectIndices() const = 0;
    virtual std::vector<KxSelectableElement*> getElementsToSelect() const = 0;
};

struct KxInsertionSlots {
    // Reads a saved project into the document (a KxInsertedElements).
    std::function<KxCmd*(KxMetaMgr*, const std::string& path)> makeImportProject;
    // The clip-art file of a clip-art menu id; empty for none.
    std::function<std::string(int id)> clipartPath;
};

KxInsertionSlots& kxInsertionSlots();

class KxInsertionFixup {
public:
    enum Kind { kPaste, kDuplicate, kImport };
    // `before`: the first selected element before the insertion, the
    // context of the new start wires.
    KxInsertionFixup(KxMetaMgr* meta, Kind kind, KxSelectableElement* before);

    // On-load wiring, fitting, and the selection of the new elements, all
    // joined to the insertion's undo step. False when a step failed (what
    // ran stays).
    bool run(const KxInsertedElements& inserted);
    // Whether a light asset was among the selected new elements.
    bool importedLight() const { return light; }

private:
    bool wireOnLoad(const KxInsertedElements& inserted);
    // Done: 0 go on, 1 finished (merged, not selected), -1 failed.
    int fitEffect(KxEffect* effect);

    KxMetaMgr* meta;
    Kind kind;
    KxSelectableElement* context;
    KxAsset* target;
    bool light = false;
};

// Raises the document's loading flag while elements arrive and puts back
// what it was, however the operation ends.
class KxLoadingScope {
public:
    explicit KxLoadingScope(KxMetaMgr* meta);
    ~KxLoadingScope();
    KxLoadingScope(const KxLoadingScope&) = delete;
    KxLoadingScope& operator=(const KxLoadingScope&) = delete;

private:
    bool* flag = nullptr;
    bool saved = false;
};

namespace kx_insertion {
// After a paste or duplicate command ran: the fitting steps when the command
// reports what it inserted; true for one that does not.
bool fitInserted(KxMetaMgr* meta, KxInsertionFixup::Kind kind, KxSelectableElement* before,
                 KxCmd* insertion);
// Asks for a project file and inserts it.
bool importProject(KxMetaMgr* meta);
// Inserts the project at `path` and selects what came in; `lightNotice`
// posts the light message when a light came in.
bool insertProject(KxMetaMgr* meta, const std::string& path, bool lightNotice);
}  // namespace kx_insertion
