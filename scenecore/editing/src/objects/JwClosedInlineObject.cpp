/*
 * An editing object that handles an inline as one closed unit. The inline sits as the first child
 * of the object's transform; getInlineNode looks it up on each call, and the other methods build
 * on that lookup. canBeOpened tells whether the inline may be opened, and open passes the wrapper
 * node to a new JwOpenInlineObject, which takes the place of this object. containsDirtyInline
 * reports changes in the inline itself or in inlines nested in its contents.
 */
#include <scenecore/JwClosedInlineObject.h>
#include <scenecore/JwOpenInlineObject.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvTransform.h>

SO_NODE_SOURCE(JwClosedInlineObject, JwTransformableObject);

void JwClosedInlineObject::initClass() {
    // The type id is good once the class is registered, so a repeated call ends here and registers
    // nothing twice.
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwClosedInlineObject, JwTransformableObject, "ClosedInlineObject");
    registerCreationMethod(classTypeId, &JwClosedInlineObject::canCreate);
}

JwClosedInlineObject::JwClosedInlineObject() { SO_NODE_CONSTRUCTOR(JwClosedInlineObject); }

JwClosedInlineObject::~JwClosedInlineObject() = default;

int JwClosedInlineObject::canCreate(ZvNode* node) {
    return isNodeOfType(node, ZvInline::getClassTypeId());
}

void JwClosedInlineObject::setNode(ZvNode* node) {
    setNodeWithTransform(node, ZvInline::getClassTypeId());
}

ZvInline* JwClosedInlineObject::getInlineNode() const {
    ZvTransform* transform = getTransform();
    if (transform == nullptr || transform->getNumChildren() == 0) return nullptr;
    ZvNode* child = transform->getChild(0);
    return child != nullptr && child->isOfType(ZvInline::getClassTypeId())
               ? static_cast<ZvInline*>(child)
               : nullptr;
}

void JwClosedInlineObject::addInternalNodes(SoNodeList& list) {
    JwTransformableObject::addInternalNodes(list);
    if (ZvInline* node = getInlineNode()) list.append(node);
}

int JwClosedInlineObject::canBeOpened(int flag) const {
    ZvInline* node = getInlineNode();
    if (node == nullptr) return FALSE;
    // A nonzero flag asks only that contents are present. With zero, the file must be writeable
    // and the inline must not be shown as a bounding box.
    if (flag) return node->getGroupNode() != nullptr;
    return node->hasWriteableFile() && !node->isDisplayedAsBoundingBox();
}

JwOpenInlineObject* JwClosedInlineObject::open(int) {
    ZvNode* wrapper = getNode();
    if (wrapper == nullptr) return nullptr;
    // Keeps this object alive while setNode moves the wrapper to the new object. The matching
    // unref may delete this object, so no member may be used after it.
    ref();
    auto* opened = new JwOpenInlineObject;
    opened->ref();
    // Taking the wrapper releases this object there.
    opened->setNode(wrapper);
    unref();
    // Drops the local reference without deleting, so the caller gets a live object and must take
    // its own reference to keep it.
    opened->unrefNoDelete();
    return opened;
}

int JwClosedInlineObject::containsDirtyInline() const {
    ZvInline* node = getInlineNode();
    if (node == nullptr) return FALSE;
    if (node->isDirty()) return TRUE;
    ZvGroup* contents = node->getGroupNode();
    if (contents == nullptr) return FALSE;
    SoSearchAction search;
    // TRUE also matches types derived from ZvInline, and each match fits the cast in the loop.
    search.setType(ZvInline::getClassTypeId(), TRUE);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.apply(contents);
    const SoPathList& paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        SoNode* found = paths[i]->getNode(paths[i]->getFullLength() - 1);
        if (found != nullptr && static_cast<ZvInline*>(found)->isDirty()) return TRUE;
    }
    return FALSE;
}
