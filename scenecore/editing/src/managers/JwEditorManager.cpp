#include <scenecore/JwEditor.h>
#include <scenecore/JwEditorManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelector.h>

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
