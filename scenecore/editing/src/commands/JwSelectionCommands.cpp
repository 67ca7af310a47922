#include <scenecore/JwCommandManager.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelectionCommands.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSubNode.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvSFNode.h>

namespace {

JwScene* jwSelCmdScene() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    return scenes != nullptr ? scenes->getCurrentScene() : nullptr;
}

std::u16string jwSelCmdUndoName(unsigned int id) {
    return JwCommandManager::fromUtf8(JwI18N::getString(id));
}

int jwSelCmdFail(SbString* errorText, const char* text) {
    if (errorText != nullptr) *errorText = text;
    return FALSE;
}

// The scene needed by every command; its absence fails verification.
int jwSelCmdNeedScene(SbString* errorText) {
    return jwSelCmdScene() != nullptr ? TRUE : jwSelCmdFail(errorText, "There is no current scene");
}

int jwSelCmdVerifyPath(SoPath* path, SbString* errorText) {
    if (path == nullptr) return jwSelCmdFail(errorText, "NULL selection path");
    auto* copy = new SoFullPath;
    copy->ref();
    if (path->getFullLength() > 0) {
        copy->setHead(path->getNode(0));
        for (int i = 1; i < path->getFullLength(); ++i) copy->append(path->getIndex(i));
    }
    const int valid = JwSelection::verifySelectionPath(copy);
    copy->unref();
    return valid ? TRUE : jwSelCmdFail(errorText, "Tail of selection path is not selectable");
}

struct JwSelCmdFieldSearch {
    SbName name;
    SoField* found = nullptr;
};

ZvDB::TraverseResponse jwSelCmdFindField(void* data, const ZvNode* node) {
    auto* search = static_cast<JwSelCmdFieldSearch*>(data);
    search->found = node->getField(search->name);
    return search->found != nullptr ? ZvDB::TRAVERSE_ABORT : ZvDB::TRAVERSE_CONTINUE;
}

}  // namespace

void JwSelectionCommands::initClasses() {
    JwPickCommand::initClass();
    JwSelectionPolicyCommand::initClass();
    JwSelectAllCommand::initClass();
    JwDeselectAllCommand::initClass();
    JwSelectCommand::initClass();
    JwSubselectCommand::initClass();
    JwDeselectCommand::initClass();
    JwSelectChildCommand::initClass();
    JwSelectParentCommand::initClass();
    JwSelectPrevSiblingCommand::initClass();
    JwSelectNextSiblingCommand::initClass();
}

// pick

JW_COMMAND_SOURCE(JwPickCommand, JwCommand, "pick")

JwPickCommand::JwPickCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwPickCommand);
    JW_CONTAINER_ADD_FIELD(pickPath, (nullptr));
    JW_CONTAINER_ADD_FIELD(shiftDown, (FALSE));
    JW_CONTAINER_ADD_FIELD(controlDown, (FALSE));
}
JwPickCommand::~JwPickCommand() = default;

JwCommand::UndoStatus JwPickCommand::execute() {
    JwScene* scene = jwSelCmdScene();
    if (scene == nullptr) return FAILED;
    const int additive = shiftDown.getValue() || controlDown.getValue();
    return scene->pick(pickPath.getValue(), additive) ? UNDOABLE_CLEAN : NOTHING_TO_UNDO;
}
int JwPickCommand::verifyArguments(SbString* errorText) const {
    return jwSelCmdNeedScene(errorText);
}
std::u16string JwPickCommand::getUndoName() const { return jwSelCmdUndoName(110); }

// selectionPolicy

JW_COMMAND_SOURCE(JwSelectionPolicyCommand, JwCommand, "selectionPolicy")

JwSelectionPolicyCommand::JwSelectionPolicyCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwSelectionPolicyCommand);
    JW_CONTAINER_ADD_FIELD(policy, (HIGHEST));
    SO_NODE_DEFINE_ENUM_VALUE(Policy, HIGHEST);
    SO_NODE_DEFINE_ENUM_VALUE(Policy, LOWEST);
    SO_NODE_SET_SF_ENUM_TYPE(policy, Policy);
}
JwSelectionPolicyCommand::~JwSelectionPolicyCommand() = default;

JwCommand::UndoStatus JwSelectionPolicyCommand::execute() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    if (scenes == nullptr) return FAILED;
    scenes->setSelectionPolicy(static_cast<JwSceneManager::SelectionPolicy>(policy.getValue()));
    return UNDOABLE_CLEAN;
}
int JwSelectionPolicyCommand::verifyArguments(SbString* errorText) const {
    return jwSelCmdNeedScene(errorText);
}
int JwSelectionPolicyCommand::isChecked() const {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    return scenes != nullptr && policy.getValue() == scenes->getSelectionPolicy();
}
std::u16string JwSelectionPolicyCommand::getUndoName() const { return jwSelCmdUndoName(140); }

// selectAll, deselectAll

JW_COMMAND_SOURCE(JwSelectAllCommand, JwCommand, "selectAll")

JwSelectAllCommand::JwSelectAllCommand() { JW_CONTAINER_CONSTRUCTOR(JwSelectAllCommand); }
JwSelectAllCommand::~JwSelectAllCommand() = default;
JwCommand::UndoStatus JwSelectAllCommand::execute() {
    JwScene* scene = jwSelCmdScene();
    if (scene == nullptr) return FAILED;
    scene->selectAllInContext(JW_APPLY);
    return UNDOABLE_CLEAN;
}
int JwSelectAllCommand::verifyArguments(SbString* errorText) const {
    return jwSelCmdNeedScene(errorText);
}
int JwSelectAllCommand::isSensitive() const {
    return verifyArguments(nullptr) && jwSelCmdScene()->selectAllInContext(JW_CHECK);
}
std::u16string JwSelectAllCommand::getUndoName() const { return jwSelCmdUndoName(141); }

JW_COMMAND_SOURCE(JwDeselectAllCommand, JwCommand, "deselectAll")

JwDeselectAllCommand::JwDeselectAllCommand() { JW_CONTAINER_CONSTRUCTOR(JwDeselectAllCommand); }
JwDeselectAllCommand::~JwDeselectAllCommand() = default;
JwCommand::UndoStatus JwDeselectAllCommand::execute() {
    JwScene* scene = jwSelCmdScene();
    if (scene == nullptr) return FAILED;
    scene->deselectAllInContext(JW_APPLY);
    return UNDOABLE_CLEAN;
}
int JwDeselectAllCommand::verifyArguments(SbString* errorText) const {
    return jwSelCmdNeedScene(errorText);
}
int JwDeselectAllCommand::isSensitive() const {
    return verifyArguments(nullptr) && jwSelCmdScene()->deselectAllInContext(JW_CHECK);
}
std::u16string JwDeselectAllCommand::getUndoName() const { return jwSelCmdUndoName(142); }

// selectNode

JW_COMMAND_SOURCE(JwSelectCommand, JwCommand, "selectNode")

JwSelectCommand::JwSelectCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwSelectCommand);
    JW_CONTAINER_ADD_FIELD(selectionPath, (nullptr));
    JW_CONTAINER_ADD_FIELD(isAddition, (FALSE));
}
JwSelectCommand::~JwSelectCommand() = default;

int JwSelectCommand::verifyArguments(SbString* errorText) const {
    if (!jwSelCmdNeedScene(errorText)) return FALSE;
    return jwSelCmdVerifyPath(selectionPath.getValue(), errorText);
}

JwCommand::UndoStatus JwSelectCommand::apply(JwSelection* selection) {
    JwScene* scene = jwSelCmdScene();
    if (scene == nullptr) return FAILED;
    if (isAddition.getValue())
        return scene->selectAlso(selection, -1) ? UNDOABLE_CLEAN : NOTHING_TO_UNDO;
    scene->selectOnly(selection);
    return UNDOABLE_CLEAN;
}

JwCommand::UndoStatus JwSelectCommand::execute() {
    SoPath* path = selectionPath.getValue();
    if (path == nullptr) return FAILED;
    auto* selection = new JwSelection(path);
    selection->ref();
    const UndoStatus status = apply(selection);
    selection->unref();
    return status;
}
std::u16string JwSelectCommand::getUndoName() const { return jwSelCmdUndoName(143); }

// subselectNode

JW_COMMAND_SOURCE(JwSubselectCommand, JwSelectCommand, "subselectNode")

JwSubselectCommand::JwSubselectCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwSubselectCommand);
    JW_CONTAINER_ADD_FIELD(fieldName, (""));
    JW_CONTAINER_ADD_FIELD(index, (-1));
}
JwSubselectCommand::~JwSubselectCommand() = default;

SoField* JwSubselectCommand::getSubSelectionField(const JwSelection* selection) const {
    SoNode* tail = selection->getSelectionPath()->getTail();
    if (tail == nullptr || !tail->isOfType(ZvNode::getClassTypeId())) return nullptr;
    JwSelCmdFieldSearch search{SbName(fieldName.getValue().getString())};
    ZvDB::traverseGraph(static_cast<ZvNode*>(tail), jwSelCmdFindField, &search);
    return search.found;
}

int JwSubselectCommand::verifyArguments(SbString* errorText) const {
    if (!JwSelectCommand::verifyArguments(errorText)) return FALSE;
    if (fieldName.getValue().getLength() == 0 && index.getValue() < 0)
        return jwSelCmdFail(errorText, "Neither the fieldName nor the index is set");
    auto* selection = new JwSelection(selectionPath.getValue());
    selection->ref();
    SoField* field = getSubSelectionField(selection);
    selection->unref();
    // Only node fields can hold a sub-selection.
    const bool single = field != nullptr && field->isOfType(ZvSFNode::getClassTypeId());
    const bool multiple = field != nullptr && field->isOfType(ZvMFNode::getClassTypeId());
    if (!single && !multiple)
        return jwSelCmdFail(errorText, "The subselection field could not be found");
    if (single && index.getValue() != -1)
        return jwSelCmdFail(errorText, "Cannot subselect an SField with a specified index");
    if (multiple &&
        (index.getValue() < 0 || index.getValue() >= static_cast<ZvMFNode*>(field)->getNum()))
        return jwSelCmdFail(errorText, "Cannot subselect an MField with an invalid index");
    return TRUE;
}

JwCommand::UndoStatus JwSubselectCommand::execute() {
    SoPath* path = selectionPath.getValue();
    if (path == nullptr) return FAILED;
    auto* selection = new JwSelection(path);
    selection->ref();
    SoField* field = getSubSelectionField(selection);
    UndoStatus status = FAILED;
    if (field != nullptr && field->isOfType(ZvSFNode::getClassTypeId())) {
        selection->setSubselectionField(static_cast<ZvSFNode*>(field));
        status = apply(selection);
    } else if (field != nullptr && field->isOfType(ZvMFNode::getClassTypeId())) {
        selection->setSubselectionField(static_cast<ZvMFNode*>(field), index.getValue());
        status = apply(selection);
    }
    selection->unref();
    return status;
}
std::u16string JwSubselectCommand::getUndoName() const { return jwSelCmdUndoName(144); }

// deselectNode

JW_COMMAND_SOURCE(JwDeselectCommand, JwCommand, "deselectNode")

JwDeselectCommand::JwDeselectCommand() {
    JW_CONTAINER_CONSTRUCTOR(JwDeselectCommand);
    JW_CONTAINER_ADD_FIELD(selectionPath, (nullptr));
}
JwDeselectCommand::~JwDeselectCommand() = default;

JwSelection* JwDeselectCommand::findSelection() const {
    JwScene* scene = jwSelCmdScene();
    SoPath* path = selectionPath.getValue();
    if (scene == nullptr || path == nullptr || path->getFullLength() == 0) return nullptr;
    SoNode* tail = path->getNode(path->getFullLength() - 1);
    for (int i = 0; i < scene->getNumSelections(); ++i) {
        JwSelection* selection = scene->getSelection(i);
        if (selection->getSelectionPath()->getTail() == tail) return selection;
    }
    return nullptr;
}

int JwDeselectCommand::verifyArguments(SbString* errorText) const {
    if (!jwSelCmdNeedScene(errorText)) return FALSE;
    if (selectionPath.getValue() == nullptr)
        return jwSelCmdFail(errorText, "NULL deselection path");
    if (findSelection() == nullptr)
        return jwSelCmdFail(errorText, "Path does not correspond to a current selection");
    return TRUE;
}

JwCommand::UndoStatus JwDeselectCommand::execute() {
    JwScene* scene = jwSelCmdScene();
    if (scene == nullptr) return FAILED;
    if (JwSelection* selection = findSelection()) scene->deselect(selection);
    return UNDOABLE_CLEAN;
}
std::u16string JwDeselectCommand::getUndoName() const { return jwSelCmdUndoName(145); }

// Navigation

#define JW_NAVIGATION_SOURCE(className, commandName, operation, undoId, failure)               \
    JW_COMMAND_SOURCE(className, JwCommand, commandName)                                       \
    className::className() { JW_CONTAINER_CONSTRUCTOR(className); }                            \
    className::~className() = default;                                                         \
    JwCommand::UndoStatus className::execute() {                                               \
        JwScene* scene = jwSelCmdScene();                                                      \
        if (scene == nullptr) return FAILED;                                                   \
        scene->operation(JW_APPLY);                                                            \
        return UNDOABLE_CLEAN;                                                                 \
    }                                                                                          \
    int className::verifyArguments(SbString* errorText) const {                                \
        if (!jwSelCmdNeedScene(errorText)) return FALSE;                                       \
        return jwSelCmdScene()->operation(JW_CHECK) ? TRUE : jwSelCmdFail(errorText, failure); \
    }                                                                                          \
    std::u16string className::getUndoName() const { return jwSelCmdUndoName(undoId); }

JW_NAVIGATION_SOURCE(JwSelectChildCommand, "selectChild", selectChild, 146,
                     "Cannot select child of master selection")
JW_NAVIGATION_SOURCE(JwSelectParentCommand, "selectParent", selectParent, 147,
                     "Cannot select parent of master selection")
JW_NAVIGATION_SOURCE(JwSelectPrevSiblingCommand, "selectPrevSibling", selectPreviousSibling, 148,
                     "Cannot select previous sibling of master selection")
JW_NAVIGATION_SOURCE(JwSelectNextSiblingCommand, "selectNextSibling", selectNextSibling, 149,
                     "Cannot select next sibling of master selection")
#undef JW_NAVIGATION_SOURCE
