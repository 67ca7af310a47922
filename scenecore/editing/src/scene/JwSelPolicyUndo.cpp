/*
 * Keeps a scene manager and the selection policy it has when the item is built, so the item must
 * be made before the policy changes for undo() to bring the old one back.
 */
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelPolicyUndo.h>

JW_CONTAINER_ABSTRACT_SOURCE(JwSelPolicyUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwSelPolicyUndo, JwUndoItem)

JwSelPolicyUndo::JwSelPolicyUndo(JwSceneManager* manager) : JwUndoItem(sizeof(JwSelPolicyUndo)) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwSelPolicyUndo);
    JW_CONTAINER_ADD_FIELD(sceneManager, (manager));
    JW_CONTAINER_ADD_FIELD(oldPolicy, (manager->getSelectionPolicy()));
    // The field data is shared by the class, so only the first instance registers the enum names;
    // each instance then reads them back for its own oldPolicy.
    if (firstInstance) {
        fieldData->addEnumValue("JwSceneManager::SelectionPolicy", "JwSceneManager::SELECT_HIGHEST",
                                JwSceneManager::SELECT_HIGHEST);
        fieldData->addEnumValue("JwSceneManager::SelectionPolicy", "JwSceneManager::SELECT_LOWEST",
                                JwSceneManager::SELECT_LOWEST);
    }
    int num;
    const int* values;
    const SbName* names;
    fieldData->getEnumData("JwSceneManager::SelectionPolicy", num, values, names);
    oldPolicy.setEnums(num, values, names);
}

JwSelPolicyUndo::~JwSelPolicyUndo() = default;

void JwSelPolicyUndo::undo() {
    if (auto* manager = static_cast<JwSceneManager*>(sceneManager.getValue()))
        manager->changeSelectionPolicy(
            static_cast<JwSceneManager::SelectionPolicy>(oldPolicy.getValue()), TRUE);
}
