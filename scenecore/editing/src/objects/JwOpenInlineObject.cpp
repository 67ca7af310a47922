#include <scenecore/JwClosedInlineObject.h>
#include <scenecore/JwObjectList.h>
#include <scenecore/JwOpenInlineObject.h>
#include <scenecore/SoError.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFetchedData.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvWriteAction.h>

#include <webfetch/FetchUrl.h>

#include "JwObjectUndoSupport.h"

SO_NODE_SOURCE(JwOpenInlineObject, JwGroupingObject);

void JwOpenInlineObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwOpenInlineObject, JwGroupingObject, "OpenInlineObject");
}

JwOpenInlineObject::JwOpenInlineObject() { SO_NODE_CONSTRUCTOR(JwOpenInlineObject); }

JwOpenInlineObject::~JwOpenInlineObject() { setInlineNode(nullptr); }

void JwOpenInlineObject::setInlineNode(ZvInline* node) {
    if (inlineNode != nullptr) {
        ZvInline::ChangeCB* function = nullptr;
        void* data = nullptr;
        inlineNode->getChangeCallback(function, data);
        if (function == &JwOpenInlineObject::changeCB && data == this)
            inlineNode->setChangeCallback(nullptr, nullptr);
        inlineNode->unref();
    }
    inlineNode = node;
    if (inlineNode != nullptr) inlineNode->ref();
}

void JwOpenInlineObject::setNode(ZvNode* node) {
    setInlineNode(nullptr);
    setNodeWithTransform(node, ZvInline::getClassTypeId());
    ZvTransform* transform = getTransform();
    if (node == nullptr || transform == nullptr || transform->getNumChildren() == 0) return;
    ZvNode* child = transform->getChild(0);
    if (child == nullptr || !child->isOfType(ZvInline::getClassTypeId())) return;
    setInlineNode(static_cast<ZvInline*>(child));
    objectifyChildren(inlineNode->getGroupNode());
    showEditedContents();
    if (!inlineNode->isDirty()) inlineNode->setChangeCallback(&JwOpenInlineObject::changeCB, this);
    transform->setChildrenReadOnly(FALSE);
}

void JwOpenInlineObject::addInternalNodes(SoNodeList& list) {
    JwGroupingObject::addInternalNodes(list);
    if (inlineNode != nullptr) list.append(inlineNode);
}

ZvBaseGroup* JwOpenInlineObject::getGroupNode() const {
    return inlineNode != nullptr ? inlineNode->getGroupNode() : nullptr;
}

SoPath* JwOpenInlineObject::getPathToGroupNode() const {
    if (getNode() == nullptr || inlineNode == nullptr) return nullptr;
    auto* path = new SoPath(getNode());
    path->append(0);
    path->append(inlineNode->getGroupNodeIndex());
    return path;
}

void JwOpenInlineObject::showEditedContents() {
    if (inlineNode == nullptr) return;
    if (ZvFetchedData* data = ZvDB::getFetchedData(inlineNode->getFetchedURLString()))
        data->invokeChangeCallbacks(1);
}

void JwOpenInlineObject::addChild(JwObject* object) {
    JwGroupingObject::addChild(object);
    showEditedContents();
}

void JwOpenInlineObject::insertChild(JwObject* object, int index) {
    JwGroupingObject::insertChild(object, index);
    showEditedContents();
}

void JwOpenInlineObject::removeChild(int index) {
    JwGroupingObject::removeChild(index);
    showEditedContents();
}

void JwOpenInlineObject::replaceChild(int index, JwObject* object) {
    JwGroupingObject::replaceChild(index, object);
    showEditedContents();
}

int JwOpenInlineObject::isDirty() const {
    return inlineNode != nullptr ? inlineNode->isDirty() : FALSE;
}

void JwOpenInlineObject::setDirty(int dirty, int saveUndo) {
    if (inlineNode == nullptr || (inlineNode->isDirty() != 0) == (dirty != 0)) return;
    if (saveUndo) jwSaveObjectUndoItem(new JwOpenInlineDirtyUndo(this, inlineNode->isDirty()));
    inlineNode->setDirty(dirty);
    // A dirty inline needs no further reports.
    if (dirty)
        inlineNode->setChangeCallback(nullptr, nullptr);
    else
        inlineNode->setChangeCallback(&JwOpenInlineObject::changeCB, this);
}

int JwOpenInlineObject::changeCB(void* data, ZvInline*) {
    auto* object = static_cast<JwOpenInlineObject*>(data);
    if (object == nullptr || jwIsSceneUndoing()) return FALSE;
    if (object->isDirty()) return TRUE;
    jwSaveObjectUndoItem(new JwOpenInlineDirtyUndo(object, FALSE));
    return TRUE;
}

SbString JwOpenInlineObject::getFetchedFile() const {
    return inlineNode != nullptr ? inlineNode->getFetchedFile() : SbString();
}

void JwOpenInlineObject::setWriteFile(const SbString& file) {
    if (inlineNode != nullptr) inlineNode->setWriteFile(file);
}

SbString JwOpenInlineObject::getWriteFile() const {
    return inlineNode != nullptr ? inlineNode->getWriteFile() : SbString();
}

int JwOpenInlineObject::isFetchedFromLocalFile() const {
    if (inlineNode == nullptr || getFetchedFile().getLength() == 0) return FALSE;
    // Any other scheme is a download into a temporary file.
    const auto scheme = webfetch::FetchUrl::scheme(inlineNode->getFetchedURLString().getString());
    return scheme == webfetch::FetchUrl::Scheme::LocalPath ||
           scheme == webfetch::FetchUrl::Scheme::File;
}

int JwOpenInlineObject::writeData() {
    ZvGroup* group = inlineNode != nullptr ? inlineNode->getGroupNode() : nullptr;
    if (group == nullptr) return FALSE;
    SbString target = getWriteFile();
    const int backToSource = target.getLength() == 0;
    if (backToSource) {
        if (!isDirty()) return TRUE;
        if (!isFetchedFromLocalFile()) {
            SoDebugError::post("JwOpenInlineObject::writeData",
                               "%s was not read from a local file; set a write file",
                               inlineNode->getFetchedURLString().getString());
            return FALSE;
        }
        target = getFetchedFile();
    }
    ZvFileContext context;
    SoOutput out;
    if (!out.openFile(target.getString())) return FALSE;
    const int childrenOnly = group->isWritingChildrenOnly();
    group->setWritingChildrenOnly(TRUE);
    {
        ZvWriteAction action(&context, &out);
        action.apply(group);
    }
    group->setWritingChildrenOnly(childrenOnly);
    out.closeFile();
    if (backToSource) setDirty(FALSE, TRUE);
    return TRUE;
}

int JwOpenInlineObject::canBeClosed() {
    if (isDirty()) return FALSE;
    JwObjectList inner;
    findSubObjects(JwOpenInlineObject::getClassTypeId(), inner);
    for (int i = 0; i < inner.getLength(); ++i)
        if (static_cast<JwOpenInlineObject*>(inner[i])->isDirty()) return FALSE;
    return TRUE;
}

JwClosedInlineObject* JwOpenInlineObject::close(int) {
    ZvNode* wrapper = getNode();
    if (wrapper == nullptr) return nullptr;
    ref();
    auto* closed = new JwClosedInlineObject;
    closed->ref();
    closed->setNode(wrapper);
    setInlineNode(nullptr);
    unref();
    closed->unrefNoDelete();
    return closed;
}

JW_CONTAINER_ABSTRACT_SOURCE(JwOpenInlineDirtyUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwOpenInlineDirtyUndo, JwUndoItem)

JwOpenInlineDirtyUndo::JwOpenInlineDirtyUndo(JwOpenInlineObject* openInline, int dirty)
    : JwUndoItem(sizeof(JwOpenInlineDirtyUndo)) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwOpenInlineDirtyUndo);
    JW_CONTAINER_ADD_FIELD(object, (openInline));
    JW_CONTAINER_ADD_FIELD(wasDirty, (dirty));
}

JwOpenInlineDirtyUndo::~JwOpenInlineDirtyUndo() = default;

void JwOpenInlineDirtyUndo::undo() {
    if (auto* openInline = static_cast<JwOpenInlineObject*>(object.getValue()))
        openInline->setDirty(wasDirty.getValue(), FALSE);
}
