/*
 * Ties an editing object to a scene node and supplies the defaults that subclasses override.
 * Classes register a creation method, and createObjectForNode asks these in turn, builds the
 * object and links it to the node. Copying runs through the node: copyObject copies the node and
 * returns the object that comes with the copy. Further helpers change node fields, with undo on
 * request, and collect objects and paths by type.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/SoAction.h>
#include <scenecore/SoError.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvSFNode.h>

SO_NODE_ABSTRACT_SOURCE(JwObject, ZvNode);

void JwObject::initClass() { SO_NODE_INIT_ABSTRACT_CLASS(JwObject, ZvNode, "Object"); }

JwObject::JwObject() { SO_NODE_CONSTRUCTOR(JwObject); }

JwObject::~JwObject() = default;

void JwObject::setNode(ZvNode* node) {
    node_ = node;
    // The test stops the two from calling each other forever when setObject leads back here.
    if (node != nullptr && node->getObject() != this) node->setObject(this);
}

void JwObject::hide() {
    if (hidden_) return;
    hidden_ = TRUE;
    // The flag is not a field, so the node is touched to announce the change.
    if (node_ != nullptr) node_->touch();
}

void JwObject::show() {
    if (!hidden_) return;
    hidden_ = FALSE;
    if (node_ != nullptr) node_->touch();
}

void JwObject::setPosition(Position position) {
    if (position == position_) return;
    position_ = position;
    // The node's child list depends on where the object stands, so it is rebuilt before observers
    // are notified.
    if (node_ != nullptr) node_->updateChildList();
    startNotify();
}

// For BEFORE_AND_AFTER the answer depends on the moment: the node is asked about the last index of
// the action's current path. A path with fewer than two entries has no such index and counts as
// not before.
int JwObject::isTraversingObjectBefore(SoAction* action) const {
    if (position_ != BEFORE_AND_AFTER) return position_ == BEFORE;
    if (node_ == nullptr || action == nullptr) return FALSE;
    const SoPath* path = action->getCurPath();
    if (path == nullptr || path->getFullLength() < 2) return FALSE;
    return node_->isObjectBeforeIndex(path->getIndex(path->getFullLength() - 1));
}

void JwObject::findSubObjects(SoType type, JwObjectList& list) { addSubObjects(type, list); }

void JwObject::findSubObjectPaths(SoType type, SoPathList& list) {
    if (node_ == nullptr) return;
    auto* path = new SoPath(node_);
    // Held while subclasses may extend it or pass it on; the list receives copies.
    path->ref();
    addSubObjectPaths(path, type, list);
    path->unref();
}

// The base class has no details, so this and the delete, copy and paste defaults below change
// nothing and answer FALSE.
int JwObject::selectAllDetails(JwApplyMode) { return FALSE; }

int JwObject::deselectAllDetails(JwApplyMode) { return FALSE; }

int JwObject::deleteSubselectionField(JwApplyMode, ZvMFNode*, int, int) { return FALSE; }

int JwObject::deleteSubselectionField(JwApplyMode, ZvSFNode*, int) { return FALSE; }

int JwObject::deleteSubselectionDetail(JwApplyMode, JwSelectionDetail*, int) { return FALSE; }

int JwObject::copySubselectionDetail(JwApplyMode, JwSelectionDetail*, JwCopyBuffer*) {
    return FALSE;
}

int JwObject::pasteSubselectionField(JwApplyMode, ZvMFNode*, int, int) { return FALSE; }

int JwObject::pasteSubselectionField(JwApplyMode, ZvSFNode*, int) { return FALSE; }

int JwObject::pasteSubselectionDetail(JwApplyMode, JwSelectionDetail*, int) { return FALSE; }

int JwObject::createDetailObject(JwApplyMode mode, JwSelectionDetail*, JwObject*& object) {
    // Only an actual apply writes the result; in other modes the caller's pointer stays as it was.
    if (mode == JW_APPLY) object = nullptr;
    return FALSE;
}

namespace {
// The callers run this before they write the field, so that the item can hold the old value.
void saveFieldUndo(SoField* field, int saveUndo) {
    if (!saveUndo) return;
    if (JwCommandManager* commands = JwManagerManager::getCommandManager())
        commands->saveUndoItem(new JwFieldUndo(field, 100));
}
}  // namespace

int JwObject::deleteSubselectionFieldValue(ZvSFNode* field, int saveUndo) {
    if (field == nullptr) return FALSE;
    saveFieldUndo(field, saveUndo);
    field->setValue(nullptr);
    return TRUE;
}

int JwObject::deleteSubselectionFieldValue(ZvMFNode* field, int index, int saveUndo) {
    if (field == nullptr) return FALSE;
    // Checked before the undo item is saved, so a refused call leaves none behind. With 3 values,
    // 0 to 2 are accepted and 3 is refused.
    if (index >= field->getNum()) {
        SoDebugError::post("JwObject::deleteSubselectionFieldValue",
                           "index %d is past the field's %d values", index, field->getNum());
        return FALSE;
    }
    saveFieldUndo(field, saveUndo);
    // A negative index means the field as a whole rather than one of its values.
    if (index < 0)
        field->setValue(nullptr);
    else
        field->deleteValues(index, 1);
    return TRUE;
}

void JwObject::setSubselectionFieldValue(ZvSFNode* field, ZvNode* node, int saveUndo) {
    if (field == nullptr) return;
    saveFieldUndo(field, saveUndo);
    field->setValue(node);
}

void JwObject::setSubselectionFieldValue(ZvMFNode* field, ZvNode* node, int saveUndo) {
    if (field == nullptr) return;
    saveFieldUndo(field, saveUndo);
    field->setValue(node);
}

void JwObject::addSubObjects(SoType type, JwObjectList& list) {
    if (isOfType(type)) list.append(this);
}

// The path ends at the node, not at this object. A copy is stored because the caller goes on using
// its own path.
void JwObject::addSubObjectPaths(SoPath* path, SoType type, SoPathList& list) {
    if (path != nullptr && isOfType(type)) list.append(path->copy());
}

void JwObject::addInternalNodes(SoNodeList& list) {
    if (node_ != nullptr) list.append(node_);
}

JwObject* JwObject::copyObject(int depth, int copyConnections) const {
    if (node_ == nullptr) return nullptr;
    ZvNode* copy = ZvDB::copyNode(node_, depth, copyConnections);
    return copy != nullptr ? copy->getObject() : nullptr;
}

// Creates an instance of the actual class, so subclasses are copied as what they are. Null if the
// type cannot be instantiated.
JwObject* JwObject::createCopy(ZvNode* node) const {
    auto* copy = static_cast<JwObject*>(getTypeId().createInstance());
    if (copy == nullptr) return nullptr;
    copy->copyObjectContents(this);
    // The copied node takes the object itself (ZvNode::copyContents).
    copy->node_ = node;
    return copy;
}

void JwObject::copyObjectContents(const JwObject* source) {
    if (source == nullptr) return;
    // Overlays all fields, connections included. The hidden flag and position are plain members
    // and are copied by hand; node_ is left out because the copy belongs to another node.
    if (const SoFieldData* data = getFieldData()) data->overlay(this, source, TRUE);
    hidden_ = source->hidden_;
    position_ = source->position_;
}

void JwObject::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (includingObjectInBBox) ZvNode::getBoundingBox(action);
}

std::vector<JwObject::CreationMethod>& JwObject::creationMethods() {
    static std::vector<CreationMethod> methods;
    return methods;
}

void JwObject::registerCreationMethod(SoType type, CanCreateCB* canCreate) {
    if (type.isBad() || canCreate == nullptr) return;
    creationMethods().push_back({type, canCreate});
}

JwObject* JwObject::createObjectForNode(ZvNode* node) {
    if (node == nullptr) return nullptr;
    const std::vector<CreationMethod>& methods = creationMethods();
    // Runs backwards, so the class registered last wins and a special class can take over nodes
    // that an earlier, more general one accepts too. If an instance cannot be made, the search
    // goes on.
    for (auto method = methods.rbegin(); method != methods.rend(); ++method) {
        if (!method->canCreate(node)) continue;
        auto* object = static_cast<JwObject*>(method->type.createInstance());
        if (object == nullptr) continue;
        // Held while it is built; afterwards only its node holds it.
        object->ref();
        object->setNode(node);
        object->createSubObjects();
        // Drops the temporary reference without deleting the object, even if the count were to
        // reach zero.
        object->unrefNoDelete();
        return object;
    }
    return nullptr;
}

// A node that already has an object is returned as it is, so repeated calls are harmless. Null
// means that the node was null or that no registered class made an object for it.
ZvNode* JwObject::objectify(ZvNode* node) {
    if (node == nullptr || node->getObject() != nullptr) return node;
    JwObject* object = createObjectForNode(node);
    return object != nullptr ? object->getNode() : nullptr;
}

// Returns the former flag so that a caller can restore it after a temporary change.
int JwObject::setIncludingObjectInBBox(int flag) {
    const int old = includingObjectInBBox;
    includingObjectInBBox = flag;
    return old;
}
