#include <scenecore/JwEditor.h>
#include <scenecore/JwEditorManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelector.h>

#include <scenecore/ZvNode.h>

#include <algorithm>

namespace {

JwScene* jwEditorCurrentScene() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    return scenes != nullptr ? scenes->getCurrentScene() : nullptr;
}

}  // namespace

JwEditor::~JwEditor() {
    if (active) activate(0);
}

void JwEditor::activate(int flag) {
    if ((flag != 0) == (active != 0)) return;
    active = flag != 0;
    JwEditorManager* manager = JwManagerManager::getEditorManager();
    if (manager == nullptr) return;
    if (active)
        manager->addEditor(this);
    else
        manager->removeEditor(this);
}

void JwEditorManager::addEditor(JwEditor* editor) {
    if (editor == nullptr) return;
    editors.push_back(editor);
    JwScene* scene = jwEditorCurrentScene();
    if (scene == nullptr) return;
    JwSelector* selector = scene->getSelector();
    editor->beginSelectionChanges();
    const int count = selector->getNum();
    for (int i = 0; i < count; ++i) editor->addSelection(selector->get(i), i == count - 1);
    // A running batch ends the editor's bracket itself.
    if (!selector->isInMiddleOfChange()) editor->endSelectionChanges();
}

void JwEditorManager::removeEditor(JwEditor* editor) {
    auto it = std::find(editors.begin(), editors.end(), editor);
    if (it == editors.end()) return;
    if (JwScene* scene = jwEditorCurrentScene()) {
        JwSelector* selector = scene->getSelector();
        if (!selector->isInMiddleOfChange()) editor->beginSelectionChanges();
        const int count = selector->getNum();
        for (int i = 0; i < count; ++i) editor->removeSelection(selector->get(i), i == count - 1);
        editor->endSelectionChanges();
    }
    // The editor's own calls may have changed the list.
    auto at = std::find(editors.begin(), editors.end(), editor);
    if (at != editors.end()) editors.erase(at);
}

void JwEditorManager::beginSelectionChanges() {
    const std::vector<JwEditor*> list = editors;
    for (JwEditor* editor : list) editor->beginSelectionChanges();
}

void JwEditorManager::endSelectionChanges() {
    const std::vector<JwEditor*> list = editors;
    for (JwEditor* editor : list) editor->endSelectionChanges();
}

void JwEditorManager::addSelection(JwSelection* selection, int isMaster) {
    const std::vector<JwEditor*> list = editors;
    for (JwEditor* editor : list) editor->addSelection(selection, isMaster);
}

void JwEditorManager::removeSelection(JwSelection* selection, int isMaster) {
    const std::vector<JwEditor*> list = editors;
    for (JwEditor* editor : list) editor->removeSelection(selection, isMaster);
}

void JwEditorManager::cleanUp() {
    const std::vector<JwEditor*> list = editors;
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->cleanUp();
}

void JwEditorManager::release() {
    while (!editors.empty()) {
        JwEditor* editor = editors.back();
        editors.pop_back();
        delete editor;
    }
}

int JwEditorManager::hasUnappliedChanges(std::vector<JwEditor*>& list) {
    int any = FALSE;
    for (JwEditor* editor : editors) {
        if (!editor->hasUnappliedChanges()) continue;
        list.push_back(editor);
        any = TRUE;
    }
    return any;
}

void JwEditorManager::addNodeCallback(NodeCB* callback, void* userData) {
    nodeCallbacks.push_back({callback, userData});
}

void JwEditorManager::removeNodeCallback(NodeCB* callback, void* userData) {
    auto it = std::find_if(nodeCallbacks.begin(), nodeCallbacks.end(), [&](const NodeCallback& c) {
        return c.function == callback && c.userData == userData;
    });
    if (it != nodeCallbacks.end()) nodeCallbacks.erase(it);
}

void JwEditorManager::callNodeCallbacks(ZvNode* node, int added) {
    const std::vector<NodeCallback> list = nodeCallbacks;
    for (const NodeCallback& c : list) c.function(c.userData, node, added);
}

void JwEditorManager::addEditedNode(const char* key, ZvNode* node) {
    if (key == nullptr || node == nullptr) return;
    editedNodes.append(node);
    editedNodeKeys.emplace_back(key);
    callNodeCallbacks(node, TRUE);
}

void JwEditorManager::clearEditedNodes(const char* key) {
    if (key == nullptr) return;
    for (int i = static_cast<int>(editedNodeKeys.size()) - 1; i >= 0; --i) {
        if (editedNodeKeys[static_cast<size_t>(i)] != key) continue;
        auto* node = static_cast<ZvNode*>(editedNodes[i]);
        // The listeners still see a live node.
        node->ref();
        editedNodes.remove(i);
        editedNodeKeys.erase(editedNodeKeys.begin() + i);
        callNodeCallbacks(node, FALSE);
        node->unref();
    }
}

int JwEditorManager::canLaunchEditor() {
    return launchGenie != nullptr ? launchGenie->canLaunchEditor() : FALSE;
}

int JwEditorManager::launchEditor() {
    return launchGenie != nullptr ? launchGenie->launchEditor() : FALSE;
}
