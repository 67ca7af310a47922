#pragma once
// Base of the editors that act on the selection. An active editor is in
// the editor manager's list and hears every selection change; activation
// replays the current selections to it.

class JwSelection;
class SbString;

class JwEditor {
public:
    JwEditor() = default;
    JwEditor(const JwEditor&) = delete;
    JwEditor& operator=(const JwEditor&) = delete;
    // Deactivates an active editor.
    virtual ~JwEditor();

    virtual void getName(SbString& name) = 0;
    virtual void activate(int flag);
    virtual void beginSelectionChanges() {}
    virtual void endSelectionChanges() {}
    virtual void addSelection(JwSelection* /*selection*/, int /*isMaster*/) {}
    virtual void removeSelection(JwSelection* /*selection*/, int /*isMaster*/) {}
    virtual int hasUnappliedChanges() const { return 0; }
    virtual void cleanUp() {}

    int isActive() const { return active; }

private:
    int active = 0;
};
