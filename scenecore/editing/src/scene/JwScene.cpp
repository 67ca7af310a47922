#include <scenecore/JwCommandManager.h>
#include <scenecore/JwDirtyUndo.h>
#include <scenecore/JwGroupingObject.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwNameManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelector.h>
#include <scenecore/JwUndoBuffer.h>
#include <scenecore/SbString.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvDB.h>

#include <algorithm>
#include <string>

void JwScene::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId = SoType::createType(SoBase::getClassTypeId(), "JwScene");
}

JwScene::JwScene()
    : undoBuffer(new JwUndoBuffer),
      bboxAction(new SoGetBoundingBoxAction(SbViewportRegion())),
      selector(nullptr) {
    initClass();
    createWorld();
    selector = new JwSelector(sceneRoot, undoBuffer, bboxAction);
}

JwScene::~JwScene() {
    delete selector;
    delete bboxAction;
    releaseWorld();
    delete undoBuffer;
}

ZvBaseGroup* JwScene::getSceneRoot() const { return sceneRoot; }

void JwScene::markDirty() {
    if (dirty) return;
    dirty = TRUE;
    if (!resetDirtyOverride) {
        auto* item = new JwDirtyUndo(this);
        if (JwCommandManager* manager = JwManagerManager::getCommandManager()) {
            manager->saveUndoItem(item);
        } else {
            item->ref();
            item->unref();
        }
    }
    callDirtyCallbacks();
}

void JwScene::resetDirty() {
    if (!dirty || resetDirtyOverride) return;
    dirty = FALSE;
    callDirtyCallbacks();
}

void JwScene::callDirtyCallbacks() {
    const std::vector<DirtyCallback> callbacks = dirtyCallbacks;
    for (const DirtyCallback& cb : callbacks) cb.function(cb.data, this);
}

void JwScene::addDirtyChangeCallback(DirtyChangeCB* callback, void* data) {
    dirtyCallbacks.push_back({callback, data});
}

void JwScene::removeDirtyChangeCallback(DirtyChangeCB* callback, void* data) {
    auto it = std::find_if(
        dirtyCallbacks.begin(), dirtyCallbacks.end(),
        [&](const DirtyCallback& cb) { return cb.function == callback && cb.data == data; });
    if (it != dirtyCallbacks.end()) dirtyCallbacks.erase(it);
}

void JwScene::setCurrent(int isCurrent) {
    if (!isCurrent) {
        ZvDB::setBaseURLCallback(nullptr, nullptr);
        baseURLScene = nullptr;
        return;
    }
    ZvDB::setBaseURLCallback(&JwScene::baseURLCB, this);
    baseURLScene = this;
    bindAllNodes();
}

int JwScene::isInMiddleOfSelectionChanges() const { return selector->isInMiddleOfChange(); }

// Selections.

namespace {

JwObject* jwSceneObjectOf(SoNode* node) {
    if (node == nullptr || !node->isOfType(ZvNode::getClassTypeId())) return nullptr;
    return static_cast<ZvNode*>(node)->getObject();
}

JwGroupingObject* jwSceneGroupingOf(JwObject* object) {
    if (object == nullptr || !object->isOfType(JwGroupingObject::getClassTypeId())) return nullptr;
    return static_cast<JwGroupingObject*>(object);
}

// Node names are UTF-8; a name that is not reads as Latin-1.
std::string jwSceneNameText(const char* name) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    bool valid = true;
    for (size_t i = 0; bytes[i] != 0 && valid;) {
        const unsigned char lead = bytes[i];
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        if (extra < 0) {
            valid = false;
            break;
        }
        for (int k = 1; k <= extra; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80) valid = false;
        i += static_cast<size_t>(extra) + 1;
    }
    if (valid) return name;
    std::string text;
    for (size_t i = 0; bytes[i] != 0; ++i) {
        if (bytes[i] < 0x80) {
            text += static_cast<char>(bytes[i]);
        } else {
            text += static_cast<char>(0xC0 | (bytes[i] >> 6));
            text += static_cast<char>(0x80 | (bytes[i] & 0x3F));
        }
    }
    return text;
}

void jwSceneInfo(const std::string& text) {
    if (JwCommandManager* manager = JwManagerManager::getCommandManager())
        manager->infoMessage("%s", text.c_str());
}

}  // namespace

int JwScene::getNumSelections() const { return selector->getNum(); }
JwSelection* JwScene::getSelection(int index) const { return selector->get(index); }
JwSelection* JwScene::getMasterSelection() const { return selector->getMaster(); }
int JwScene::findSelection(const JwSelection* selection) const { return selector->find(selection); }
void JwScene::beginSelectionChanges() { selector->beginChanges(FALSE); }
void JwScene::endSelectionChanges() { selector->endChanges(FALSE); }
void JwScene::addSelection(JwSelection* selection) { selector->add(selection, FALSE); }
void JwScene::removeSelection(JwSelection* selection) { selector->remove(selection, FALSE); }
void JwScene::removeSelection(int index) { selector->remove(index, FALSE); }
void JwScene::removeAllSelections() { selector->removeAll(); }
int JwScene::areSelectionsBounded() const { return selector->isAny(JwSelector::IS_BOUNDED); }

void JwScene::setAddSelectionCallback(AddSelectionCB* callback, void* data) {
    addSelectionCallback = callback;
    addSelectionData = data;
}

void JwScene::selectionMessage(unsigned int textId, JwSelection* selection) const {
    std::string text = JwI18N::getString(textId);
    if (selection != nullptr) {
        SbString name;
        JwNameManager::getSimpleNodeName(selection->getSelectionPath()->getTail(), name, TRUE);
        const std::string placeholder = "{name}";
        const size_t at = text.find(placeholder);
        if (at != std::string::npos)
            text.replace(at, placeholder.size(), jwSceneNameText(name.getString()));
    }
    jwSceneInfo(text);
}

void JwScene::selectOnly(JwSelection* selection) {
    selection->ref();
    selector->beginChanges(FALSE);
    selector->removeAll();
    selector->add(selection, FALSE);
    selector->endChanges(FALSE);
    selectionMessage(170, selection);
    selection->unref();
}

int JwScene::selectAlso(JwSelection* selection, int index) {
    selection->ref();
    if (addSelectionCallback != nullptr &&
        !addSelectionCallback(addSelectionData, this, selection)) {
        selection->unref();
        return FALSE;
    }
    selector->beginChanges(FALSE);
    if (index < 0)
        selector->add(selection, FALSE);
    else
        selector->insert(selection, index, FALSE);
    selector->endChanges(FALSE);
    selectionMessage(171, selection);
    selection->unref();
    return TRUE;
}

void JwScene::deselect(JwSelection* selection) {
    selection->ref();
    selector->beginChanges(FALSE);
    selector->remove(selector->find(selection), FALSE);
    selector->endChanges(FALSE);
    selectionMessage(172, selection);
    selection->unref();
}

void JwScene::reselect(JwSelection* selection) {
    selection->ref();
    selector->beginChanges(FALSE);
    selector->remove(selector->find(selection), FALSE);
    selector->add(selection, FALSE);
    selector->endChanges(FALSE);
    selection->unref();
}

JwSelection* JwScene::findSelectionOnPath(const SoPath* path) const {
    for (int i = 0; i < selector->getNum(); ++i) {
        JwSelection* selection = selector->get(i);
        JwObject* object = selection->getObject();
        if (object != nullptr && object->getNode() != nullptr &&
            path->containsNode(object->getNode()))
            return selection;
    }
    return nullptr;
}

JwSelection* JwScene::createSelection(const SoPath* pickPath) const {
    const int length = pickPath->getFullLength();
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    const bool lowest =
        scenes != nullptr && scenes->getSelectionPolicy() == JwSceneManager::SELECT_LOWEST;
    int selectable = -1;
    for (int k = 0; k < length && selectable < 0; ++k) {
        const int i = lowest ? length - 1 - k : k;
        JwObject* object = jwSceneObjectOf(pickPath->getNode(i));
        if (object != nullptr && object->isSelectable()) selectable = i;
    }
    if (selectable < 0) return nullptr;
    // An object inside a non-grouping object is never selected on its own.
    int cut = selectable;
    for (int i = 0; i < selectable; ++i) {
        JwObject* object = jwSceneObjectOf(pickPath->getNode(i));
        if (object != nullptr && jwSceneGroupingOf(object) == nullptr) {
            cut = i;
            break;
        }
    }
    SoPath* selectionPath = pickPath->copy(0, cut + 1);
    selectionPath->ref();
    // The lowest policy descends along the picked path to the lowest object.
    if (lowest) {
        while (const JwGroupingObject* group = jwSceneGroupingOf(
                   jwSceneObjectOf(selectionPath->getNode(selectionPath->getFullLength() - 1)))) {
            if (group->getNumChildren() < 1 ||
                !JwSelector::appendChildPath(selectionPath, group,
                                             group->getSelectedChild(pickPath)))
                break;
        }
    }
    auto* selection = new JwSelection(selectionPath, pickPath);
    selectionPath->unref();
    return selection;
}

int JwScene::pick(const SoPath* path, int additive) {
    if (path == nullptr) {
        if (additive || selector->getNum() == 0) return FALSE;
        deselectAll(JW_APPLY);
        return TRUE;
    }
    // Views give paths from their own root: start at the scene root.
    auto* cut = new SoPath;
    cut->ref();
    for (int i = 0; i < path->getFullLength(); ++i) {
        if (path->getNode(i) != sceneRoot) continue;
        cut->setHead(sceneRoot);
        for (int k = i + 1; k < path->getFullLength(); ++k) cut->append(path->getIndex(k));
        break;
    }
    int answer = FALSE;
    if (cut->getFullLength() > 0) {
        if (JwSelection* found = findSelectionOnPath(cut)) {
            if (additive) {
                deselect(found);
                answer = TRUE;
            } else if (selector->getNum() >= 2) {
                if (found == selector->getMaster())
                    selectOnly(found);
                else
                    reselect(found);
                answer = TRUE;
            }
        } else if (JwSelection* made = createSelection(cut)) {
            made->ref();
            if (additive) {
                answer = selectAlso(made, -1);
            } else {
                selectOnly(made);
                answer = TRUE;
            }
            made->unref();
        }
    }
    cut->unref();
    return answer;
}

int JwScene::selectAll(JwApplyMode mode) {
    if (sceneRoot->getNumChildren() == 0) return FALSE;
    if (mode == JW_CHECK) return TRUE;
    selector->beginChanges(FALSE);
    if (selector->getNum() > 0) selector->removeAll();
    selector->addAll();
    selector->endChanges(FALSE);
    selectionMessage(173, nullptr);
    return TRUE;
}

int JwScene::deselectAll(JwApplyMode mode) {
    if (selector->getNum() == 0) return FALSE;
    if (mode == JW_CHECK) return TRUE;
    selector->beginChanges(FALSE);
    selector->removeAll();
    selector->endChanges(FALSE);
    selectionMessage(174, nullptr);
    return TRUE;
}

int JwScene::selectAllInContext(JwApplyMode mode) {
    JwSelection* master = selector->getMaster();
    if (master != nullptr && master->getObject() != nullptr &&
        selector->isMaster(JwSelector::HAS_SUBSELECTION_DETAIL))
        return master->getObject()->selectAllDetails(mode);
    return selectAll(mode);
}

int JwScene::deselectAllInContext(JwApplyMode mode) {
    JwSelection* master = selector->getMaster();
    if (master != nullptr && master->getObject() != nullptr &&
        selector->isMaster(JwSelector::HAS_SUBSELECTION_DETAIL))
        return master->getObject()->deselectAllDetails(mode);
    return deselectAll(mode);
}

int JwScene::selectParent(JwApplyMode mode) {
    return selector->selectInDirection(mode, JwSelector::PARENT);
}
int JwScene::selectChild(JwApplyMode mode) {
    return selector->selectInDirection(mode, JwSelector::CHILD);
}
int JwScene::selectPreviousSibling(JwApplyMode mode) {
    return selector->selectInDirection(mode, JwSelector::PREVIOUS_SIBLING);
}
int JwScene::selectNextSibling(JwApplyMode mode) {
    return selector->selectInDirection(mode, JwSelector::NEXT_SIBLING);
}

void JwScene::selectionPolicyChanged(int isUndo) {
    if (isUndo) return;
    JwSelection* master = selector->getMaster();
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    if (master == nullptr || scenes == nullptr) return;
    const JwSelector::Direction direction =
        scenes->getSelectionPolicy() == JwSceneManager::SELECT_LOWEST ? JwSelector::CHILD
                                                                      : JwSelector::PARENT;
    if (!selector->selectInDirection(JW_CHECK, direction)) return;
    JwSelection* made = createSelection(master->getPickPath());
    if (made == nullptr) return;
    made->ref();
    selector->beginChanges(FALSE);
    selector->remove(selector->getMasterIndex(), FALSE);
    selector->add(made, FALSE);
    selector->endChanges(FALSE);
    made->unref();
}
