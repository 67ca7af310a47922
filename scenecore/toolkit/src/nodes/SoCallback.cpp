/*
 * Holds four small nodes that leave the scene's geometry alone. SoCallback calls one user function
 * for each kind of action it handles. SoEventCallback keeps a list of functions with event types
 * and calls the matching ones, lending them the current action through its own methods while they
 * run. SoInfo and SoLabel only carry a string field and add no behaviour to any action.
 */
#include <scenecore/SoCallback.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoEvent.h>
#include <scenecore/SoEventCallback.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoInfo.h>
#include <scenecore/SoLabel.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoWriteAction.h>

SO_NODE_SOURCE(SoCallback, SoNode)
SO_NODE_SOURCE(SoEventCallback, SoNode)
SO_NODE_SOURCE(SoInfo, SoNode)
SO_NODE_SOURCE(SoLabel, SoNode)

// ---- callback ---------------------------------------------------------------------

void SoCallback::initClass() { SO_NODE_INIT_CLASS(SoCallback, SoNode, "Callback"); }

SoCallback::SoCallback() {
    SO_NODE_CONSTRUCTOR(SoCallback);
    SO_NODE_IS_BUILT_IN();
}

SoCallback::~SoCallback() = default;

void SoCallback::doAction(SoAction* action) {
    if (callbackFunc_ != nullptr) callbackFunc_(callbackData_, action);
}

void SoCallback::GLRender(SoGLRenderAction* action) {
    // Leaves the node open to render caching. While a cache around it is replayed the function is
    // not called; only the GL commands it issued when the cache was built are repeated.
    SoGLCacheContextElement::shouldAutoCache(action->getState(),
                                             SoGLCacheContextElement::DO_AUTO_CACHE);
    SoCallback::doAction(action);
}

void SoCallback::callback(SoCallbackAction* action) { SoCallback::doAction(action); }

void SoCallback::getBoundingBox(SoGetBoundingBoxAction* action) { SoCallback::doAction(action); }

void SoCallback::getMatrix(SoGetMatrixAction* action) { SoCallback::doAction(action); }

void SoCallback::handleEvent(SoHandleEventAction* action) { SoCallback::doAction(action); }

void SoCallback::pick(SoPickAction* action) { SoCallback::doAction(action); }

void SoCallback::search(SoSearchAction* action) {
    // The function runs before the node is tested, so it is called whether or not the search
    // matches this node.
    SoCallback::doAction(action);
    SoNode::search(action);
}

void SoCallback::write(SoWriteAction* action) {
    SoCallback::doAction(action);
    SoNode::write(action);
}

void SoCallback::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    SoNode::copyContents(from, copyConnections);
    // The cast relies on the source being an SoCallback. The user data is copied as a bare
    // pointer, so both nodes then share what it points to, and neither frees it.
    const auto* source = static_cast<const SoCallback*>(from);
    callbackFunc_ = source->callbackFunc_;
    callbackData_ = source->callbackData_;
}

// ---- event callback ---------------------------------------------------------------

void SoEventCallback::initClass() { SO_NODE_INIT_CLASS(SoEventCallback, SoNode, "EventCallback"); }

SoEventCallback::SoEventCallback() {
    SO_NODE_CONSTRUCTOR(SoEventCallback);
    SO_NODE_IS_BUILT_IN();
}

SoEventCallback::~SoEventCallback() {
    // Gives back the reference that setPath took on its copy.
    if (path_ != nullptr) path_->unref();
}

void SoEventCallback::addEventCallback(SoType eventType, SoEventCallbackCB* function,
                                       void* userData) {
    // Duplicates are kept: a function added twice for one event type is called twice per event.
    entries_.push_back({eventType, function, userData});
}

void SoEventCallback::removeEventCallback(SoType eventType, SoEventCallbackCB* function,
                                          void* userData) {
    // All three values must match, and every matching entry goes, so one call undoes repeated
    // additions of the same function.
    std::erase_if(entries_, [&](const Entry& e) {
        return e.eventType == eventType && e.function == function && e.userData == userData;
    });
}

// The node holds a copy of the path with a reference of its own, not the caller's path. Null
// removes the restriction, and handleEvent then calls the functions whatever was picked.
void SoEventCallback::setPath(SoPath* path) {
    if (path_ != nullptr) path_->unref();
    path_ = nullptr;
    if (path == nullptr) return;
    // Held while copied: a path nobody else holds goes away after.
    path->ref();
    path_ = path->copy();
    path_->ref();
    path->unref();
}

const SoEvent* SoEventCallback::getEvent() const {
    // The action is known only while handleEvent runs. At other times this and the getters below
    // answer null or FALSE, and the calls that change the action do nothing.
    return action_ != nullptr ? action_->getEvent() : nullptr;
}

const SoPickedPoint* SoEventCallback::getPickedPoint() const {
    return action_ != nullptr ? action_->getPickedPoint() : nullptr;
}

void SoEventCallback::setHandled() {
    if (action_ != nullptr) action_->setHandled();
}

SbBool SoEventCallback::isHandled() const {
    return action_ != nullptr ? action_->isHandled() : FALSE;
}

void SoEventCallback::grabEvents() {
    // Makes this node the grabber on the action being handled, so it has to be called from within
    // an event function.
    if (action_ != nullptr) action_->setGrabber(this);
}

void SoEventCallback::releaseEvents() {
    if (action_ != nullptr) action_->releaseGrabber();
}

void SoEventCallback::handleEvent(SoHandleEventAction* action) {
    // Saved and put back at the end, because a function may apply another event action that
    // reaches this same node. Without it, the outer call would go on with no action or the wrong
    // one.
    SoHandleEventAction* outer = action_;
    action_ = action;
    bool call = true;
    if (path_ != nullptr) {
        const SoPickedPoint* picked = action->getPickedPoint();
        // With a path set, the functions are called only if something was picked and the picked
        // path contains the set one; a pick of nothing calls none.
        call = picked != nullptr && picked->getPath()->containsPath(path_);
    }
    const SoEvent* event = action->getEvent();
    if (call && event != nullptr) {
        // A function may add or remove entries: the list as it stood is called.
        std::vector<Entry> entries = entries_;
        // An entry for a base event type also matches the types derived from it. Nothing here
        // stops at setHandled, so later matching entries are still called.
        for (const Entry& e : entries)
            if (event->isOfType(e.eventType)) e.function(e.userData, this);
    }
    action_ = outer;
}

// ---- info and label ---------------------------------------------------------------

void SoInfo::initClass() { SO_NODE_INIT_CLASS(SoInfo, SoNode, "Info"); }

SoInfo::SoInfo() {
    SO_NODE_CONSTRUCTOR(SoInfo);
    SO_NODE_ADD_FIELD(string, ("<Undefined info>"));
    SO_NODE_IS_BUILT_IN();
}

SoInfo::~SoInfo() = default;

void SoLabel::initClass() { SO_NODE_INIT_CLASS(SoLabel, SoNode, "Label"); }

SoLabel::SoLabel() {
    SO_NODE_CONSTRUCTOR(SoLabel);
    SO_NODE_ADD_FIELD(label, ("<Undefined label>"));
    SO_NODE_IS_BUILT_IN();
}

SoLabel::~SoLabel() = default;
