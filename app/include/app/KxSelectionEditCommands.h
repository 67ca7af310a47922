#pragma once
// The document's edits of the selection: hide and show, select all of a
// kind, reset rotation, the arrow keys, the rehearsal position and the depth
// order of flat assets. Each change is one undo step on the document's
// command manager; several commands of one edit are chained.

class KxAsset;
class KxMetaMgr;
class KxTarnelViewer;

// Depth order of flat assets; the document's sorter implements it.
class KxDepthSorter {
public:
    virtual ~KxDepthSorter() = default;
    virtual bool canBringForward(KxAsset* asset) = 0;
    virtual bool canSendBackward(KxAsset* asset) = 0;
    virtual void bringForward(KxAsset* asset) = 0;
    virtual void bringToFront(KxAsset* asset) = 0;
    virtual void sendBackward(KxAsset* asset) = 0;
    virtual void sendToBack(KxAsset* asset) = 0;
    // Takes the document's assets afresh, after it was read or emptied.
    virtual void rebuild() {}
};

class KxSelectionEditCommands {
public:
    enum DepthMove { kForward, kToFront, kBackward, kToBack };

    explicit KxSelectionEditCommands(KxMetaMgr* meta, KxTarnelViewer* viewer = nullptr,
                                     KxDepthSorter* sorter = nullptr);

    // Hides the selected assets; they leave the selection in the same step.
    bool onHide();
    bool canHide() const;
    bool onShowAll();
    bool canShowAll() const;
    bool onHideUnselected();
    bool canHideUnselected() const;
    // 0 everything, 1 all assets, 2 all effects.
    bool onSelectAll(int choice);
    // Every selected tangible asset back to no rotation, as one step.
    bool onResetRotation();
    bool canResetRotation() const;
    // Commands 15010 to 15013 give the arrow key down, left, right, up to the
    // viewer; false for any other id or without a viewer.
    bool onArrowKey(int commandId);
    // The virtual-key code of an arrow command, 0 for any other id.
    static int arrowKeyFor(int commandId);
    bool onRehearsalPosition();
    bool canRehearsalPosition() const;
    bool onDepth(DepthMove move);
    bool canDepth(DepthMove move) const;

    // The first selected element's asset (an effect's manipulated one), when
    // it is tangible.
    KxAsset* getManipulatedAsset() const;

private:
    KxMetaMgr* meta;
    KxTarnelViewer* viewer;
    KxDepthSorter* sorter;
};
