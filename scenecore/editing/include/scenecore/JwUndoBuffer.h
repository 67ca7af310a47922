#pragma once
// The editor's history: executed undoable commands oldest first, and undone
// ones that can be redone. Bounded by the summed undo weight and by the
// number of commands kept (-2 unlimited, -1 undo off). Every editable scene
// owns one; the command manager files commands here and redo runs them again.

#include <string>

#include <scenecore/JwCommandList.h>

class JwUndoBuffer {
public:
    JwUndoBuffer() = default;
    virtual ~JwUndoBuffer() = default;
    JwUndoBuffer(const JwUndoBuffer&) = delete;
    JwUndoBuffer& operator=(const JwUndoBuffer&) = delete;

    void saveCommand(JwCommand* command);
    int canUndo(int n) const { return n >= 0 && undoList.getLength() >= n; }
    int canRedo(int n) const { return n >= 0 && redoList.getLength() >= n; }
    // Act on at most the list's length; n <= 0 does nothing.
    void undo(int n);
    void redo(int n);
    // Commands in the newest step (undo-with-last/next flags join steps).
    int getNumToUndo() const;
    int getNumToRedo() const;
    // The name of the newest step; empty when there is none.
    std::u16string getFirstUndoName() const;
    std::u16string getFirstRedoName() const;
    JwCommand* getFirstUndoCommand() const;
    JwCommand* getFirstRedoCommand() const;
    const JwCommandList& getUndoCommands() const { return undoList; }
    const JwCommandList& getRedoCommands() const { return redoList; }
    int isUndoing() const { return undoing; }
    void reset() {
        resetUndo();
        resetRedo();
    }
    void resetUndo() { undoList.truncate(0); }
    void resetRedo() { redoList.truncate(0); }
    void setMaxWeight(long weight) { maxWeight = weight; }
    long getMaxWeight() const { return maxWeight; }
    void setMaxCommands(long count) { maxCommands = count; }
    long getMaxCommands() const { return maxCommands; }
    void dump();

private:
    static constexpr long kUnlimited = -2;
    static constexpr long kUndoOff = -1;
    void applyWeightLimit();
    long dumpList(const JwCommandList& list);

    int undoing = FALSE;
    int redoing = FALSE;
    JwCommandList undoList;
    JwCommandList redoList;
    long maxWeight = kUnlimited;
    long maxCommands = kUnlimited;
};
