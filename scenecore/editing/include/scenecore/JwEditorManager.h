#pragma once
// Keeps the active editors (the transform editor and those of plug-ins) and
// passes every selection change on to them, in activation order.

#include <vector>

class JwEditor;
class JwSelection;

class JwEditorManager {
public:
    JwEditorManager() = default;
    virtual ~JwEditorManager() = default;
    JwEditorManager(const JwEditorManager&) = delete;
    JwEditorManager& operator=(const JwEditorManager&) = delete;

    virtual void init() {}
    // Deletes the editors, last first.
    virtual void release();

    // Appends the editor and replays the current scene's selections to it.
    void addEditor(JwEditor* editor);
    // Takes every selection away from the editor, then drops it.
    void removeEditor(JwEditor* editor);
    int getNumEditors() const { return static_cast<int>(editors.size()); }

    void beginSelectionChanges();
    void endSelectionChanges();
    virtual void addSelection(JwSelection* selection, int isMaster);
    virtual void removeSelection(JwSelection* selection, int isMaster);
    void cleanUp();

private:
    std::vector<JwEditor*> editors;
};
