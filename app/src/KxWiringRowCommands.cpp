/*
 * Provides the commands that expand and collapse sequences, assets and groups in the wiring view.
 * One table describes each command, and the shared toggle and update functions work from its
 * entries. Both start from the first selected element: update takes the enabled state and text
 * from it, and toggle uses its state to pick which selected elements to change. The changes
 * themselves run as commands through the document's command manager.
 */
#include <app/KxDoc.h>
#include <app/KxDocCommandTable.h>
#include <framework/KxMetaMgr.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGCommands.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>

#include <memory>

using plat::ui::CommandState;

namespace {

// One row command: the container it works on, its flag, when an element's
// container may be toggled, and the command that toggles it.
struct KxWiringRowKind {
    int id;
    const char* container;
    // flag and expandable use the cast result unchecked, so they may be given only a container
    // that kxWiringContainer has returned.
    bool (*flag)(KxGenericDataContainer*);
    bool (*expandable)(KxGenericDataContainer*);
    KxCmd* (*make)(const KxElementId*);
    // String shown while flag is true. With flag false, kxWiringUpdate leaves the text alone.
    unsigned int expandedText;
};

KxLGSequence* kxWiringSequence(KxGenericDataContainer* c) { return dynamic_cast<KxLGSequence*>(c); }

const KxWiringRowKind kxWiringRowKinds[] = {
    {2011, "Sequence",
     [](KxGenericDataContainer* c) { return kxWiringSequence(c)->areMomentsExpanded(); },
     [](KxGenericDataContainer* c) {
         // Moments can be toggled only while the sequence itself is open.
         KxLGSequence* s = kxWiringSequence(c);
         return s->isExpanded() && s->hasExpandableMoments();
     },
     [](const KxElementId* id) -> KxCmd* {
         auto* cmd = new KxLGExpandMomentsCmd(QbString("Toggle Sequence"));
         cmd->setSequence(id);
         return cmd;
     },
     61479},
    {2012, "Sequence", [](KxGenericDataContainer* c) { return kxWiringSequence(c)->isExpanded(); },
     [](KxGenericDataContainer* c) { return kxWiringSequence(c)->isExpandable(); },
     [](const KxElementId* id) -> KxCmd* {
         auto* cmd = new KxLGCollapseSequenceCmd(QbString("Toggle Sequence"));
         cmd->setSequence(id);
         return cmd;
     },
     61478},
    {2013, "Row",
     [](KxGenericDataContainer* c) { return static_cast<KxLGAssetRow*>(c)->isExpanded(); },
     [](KxGenericDataContainer* c) { return static_cast<KxLGAssetRow*>(c)->isExpandable(); },
     [](const KxElementId* id) -> KxCmd* {
         auto* cmd = new KxLGCollapseAssetCommand(QbString("Toggle Asset"));
         cmd->setAsset(id);
         return cmd;
     },
     61478},
    {16302, "RowList",
     [](KxGenericDataContainer* c) { return static_cast<KxLGRowList*>(c)->isExpanded(); },
     [](KxGenericDataContainer* c) { return static_cast<KxLGRowList*>(c)->isExpandable(); },
     [](const KxElementId* id) -> KxCmd* {
         auto* cmd = new KxLGCollapseGroupCmd(QbString("Toggle Group"));
         cmd->setGroup(id);
         return cmd;
     },
     61480},
};

KxSelectionMgr* kxWiringSelection(KxDoc& doc) {
    return dynamic_cast<KxSelectionMgr*>(doc.getMetaMgr()->getSelectionMgr());
}

// The element's container of the kind, checked to be of the expected class.
KxGenericDataContainer* kxWiringContainer(const KxWiringRowKind& kind,
                                          KxSelectableElement* element) {
    if (element == nullptr) return nullptr;
    KxGenericDataContainer* c = element->getGenericData(kind.container);
    if (c == nullptr) return nullptr;
    // The table's static casts rely on this test. An effect also keeps a "Row" container, of class
    // KxLGEffectRow, so for 2013 it fails the cast and gives null. Ids 2011 and 2012 take the last
    // branch.
    const bool right = kind.id == 2013    ? dynamic_cast<KxLGAssetRow*>(c) != nullptr
                       : kind.id == 16302 ? dynamic_cast<KxLGRowList*>(c) != nullptr
                                          : kxWiringSequence(c) != nullptr;
    return right ? c : nullptr;
}

// The first element alone decides. If it has no container of this kind the command is disabled,
// even when later elements have one.
KxGenericDataContainer* kxWiringFirst(KxDoc& doc, const KxWiringRowKind& kind) {
    KxSelectionMgr* selection = kxWiringSelection(doc);
    if (selection == nullptr || selection->numSelectedElems() == 0) return nullptr;
    return kxWiringContainer(kind, selection->getSelectedElement(0));
}

// Brings the selection to one state: only the elements that look like the
// first one are toggled, each as its own undo step.
void kxWiringToggle(KxDoc& doc, const KxWiringRowKind& kind) {
    KxGenericDataContainer* first = kxWiringFirst(doc, kind);
    if (first == nullptr) return;
    const bool state = kind.flag(first);
    KxSelectionMgr* selection = kxWiringSelection(doc);
    // All targets are picked before the first command runs, so a command that changes flags or the
    // selection cannot alter the choice. With states open, open, closed, the first two are toggled
    // and all three end up closed.
    std::vector<KxSelectableElement*> targets;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i) {
        KxSelectableElement* element = selection->getSelectedElement(int(i));
        KxGenericDataContainer* c = kxWiringContainer(kind, element);
        if (c != nullptr && kind.expandable(c) && kind.flag(c) == state) targets.push_back(element);
    }
    for (KxSelectableElement* element : targets)
        doc.getCmdMgr()->execute(kind.make(element->getId()), QbCompletionTask::theNullTask);
}

void kxWiringUpdate(KxDoc& doc, const KxWiringRowKind& kind, CommandState& state) {
    KxGenericDataContainer* first = kxWiringFirst(doc, kind);
    if (first == nullptr) {
        state.enable(false);
        return;
    }
    // Only the first element is asked here; kxWiringToggle tests expandable again for each
    // selected element.
    state.enable(kind.expandable(first));
    if (kind.flag(first)) {
        QbString text;
        if (KxResourceMgr::loadString(QbString("tarnel"), kind.expandedText, text))
            state.setText(static_cast<const char*>(QbCharString(text)));
    }
}

}  // namespace

KxDocCommandRows kxWiringRowCommandRows() {
    KxDocCommandRows rows;
    // The loop variable must stay a reference: the handlers capture it and run long after this
    // function returns, which works because the table has static storage. A copy would leave them
    // dangling.
    for (const KxWiringRowKind& kind : kxWiringRowKinds)
        rows.push_back(KxDocCommandTable::command(
            kind.id, [&kind](KxDoc& doc, int) { kxWiringToggle(doc, kind); }, "wiring",
            [&kind](KxDoc& doc, CommandState& s) { kxWiringUpdate(doc, kind, s); }));
    return rows;
}
