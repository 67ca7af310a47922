#pragma once
// The document's asset and document items beyond undo and delete: colour
// background, group and ungroup, publish, reload, the document's dialogs and
// the preview controls. Plug-in commands are found by name in the command
// registry; dialogs and the preview view come from other parts of the
// program through slots, and an empty slot keeps its item disabled.

#include <functional>
#include <string>

class KxAsset;
class KxCmd;
class KxDoc;
class KxMetaMgr;

// The preview view's controls: 1 clear, 2 play, 3 pause or resume, 4 slow
// or normal.
class KxPreviewControl {
public:
    virtual ~KxPreviewControl() = default;
    virtual void previewInBrowser() = 0;
    virtual void doAction(int action) = 0;
    virtual bool canDoAction(int action) const = 0;
    // The action the preview is in now (0: none).
    virtual int getState() const = 0;
};

struct KxDocumentItemSlots {
    // Dialogs run modally; each returns when closed.
    std::function<void(KxDoc&)> docProperties;
    std::function<void(KxDoc&)> treeList;
    std::function<void(KxDoc&)> htmlTags;
    // The modeless progress window shown while publishing.
    std::function<void(KxDoc&)> beginPublishProgress;
    std::function<void(KxDoc&)> endPublishProgress;
    // Deletes an asset (the emptied group after ungrouping).
    std::function<KxCmd*(KxMetaMgr*, KxAsset*)> makeDeleteAsset;
    // Splits the selected text into characters (0), words (1) or lines (2).
    std::function<void(KxMetaMgr*, int type)> splitText;
    // The preview view of a document, or null.
    std::function<KxPreviewControl*(KxDoc&)> previewOf;
    // Whole seconds of the system clock, and a sleep: a publish stays up
    // for at least two seconds so its progress window can be read.
    std::function<long()> clockSeconds;
    std::function<void(long milliseconds)> sleep;
};

KxDocumentItemSlots& kxDocumentItemSlots();

namespace kx_document_items {
// Group rule: an asset other than sound and backgrounds is selected and all
// such assets are at the document's top level.
bool canGroup(KxDoc& doc);
// Groups the selected assets (not sounds or backgrounds) and selects the
// group; false when nothing was grouped.
bool group(KxDoc& doc);
// Ungroup rule: a selected group (not text) exists and all such groups are
// at the top level.
bool canUngroup(KxDoc& doc);
// Every selected group (not text) ungrouped in one undo step, its members
// selected.
bool ungroup(KxDoc& doc);
// A colour background, selected.
bool createColorBackground(KxDoc& doc);
// Asks for the publish file when none is set, then publishes.
bool publish(KxDoc& doc);
}  // namespace kx_document_items
