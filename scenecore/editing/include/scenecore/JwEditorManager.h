#pragma once
// Keeps the active editors (the transform editor and those of plug-ins) and
// passes every selection change on to them, in activation order. It also
// lists the nodes that external editors are editing, and lets the host
// open such an editor through its launch genie.

#include <string>
#include <vector>

#include <scenecore/SoNodeList.h>

class JwEditor;
class JwSelection;
class ZvNode;

class JwEditorManager {
public:
    // Supplied by the host to open external editors.
    class LaunchGenie {
    public:
        virtual ~LaunchGenie() = default;
        virtual int canLaunchEditor() = 0;
        virtual int launchEditor() = 0;
    };
    using NodeCB = void(void* userData, ZvNode* node, int added);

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
    // Appends the editors with unapplied changes; TRUE when there are any.
    int hasUnappliedChanges(std::vector<JwEditor*>& list);
    void cleanUp();

    void addNodeCallback(NodeCB* callback, void* userData);
    void removeNodeCallback(NodeCB* callback, void* userData);
    // The node is referenced while listed under the key.
    void addEditedNode(const char* key, ZvNode* node);
    void clearEditedNodes(const char* key);
    const SoNodeList& getEditedNodes() const { return editedNodes; }

    void setLaunchGenie(LaunchGenie* genie) { launchGenie = genie; }
    int canLaunchEditor();
    int launchEditor();

private:
    struct NodeCallback {
        NodeCB* function;
        void* userData;
    };
    void callNodeCallbacks(ZvNode* node, int added);

    SoNodeList editedNodes;
    std::vector<std::string> editedNodeKeys;
    std::vector<NodeCallback> nodeCallbacks;
    LaunchGenie* launchGenie = nullptr;
    std::vector<JwEditor*> editors;
};
