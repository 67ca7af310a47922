/*
 * A group that holds a proxy beside its children and chooses by render style which of them are
 * visited: SHOW_CHILDREN leaves out the proxy, SHOW_PROXY leaves out the children, and another
 * style visits both. Drawing applies the choice in GLRenderChild; the callback, bounding box,
 * pick, count and event traversals share traverseByStyle. No collision is detected here.
 */
#include <scenecore/ZvCollision.h>

#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvCountAction.h>

SO_NODE_SOURCE(ZvCollision, ZvCullingGroup);

void ZvCollision::initClass() { SO_NODE_INIT_CLASS(ZvCollision, ZvCullingGroup, "Collision"); }

ZvCollision::ZvCollision() {
    SO_NODE_CONSTRUCTOR(ZvCollision);
    SO_NODE_ADD_FIELD(collide, (TRUE));
    SO_NODE_ADD_FIELD(proxy, (nullptr));
    SO_NODE_ADD_FIELD(collideTime, (0.0));
    proxy.setValidType(ZvChildNode::getClassTypeId());
    // After the children: the proxy is the child at getNumChildren().
    registerSFNode(&proxy);
}

ZvCollision::~ZvCollision() = default;

ZvNode::FieldAccess ZvCollision::getFieldAccess(const SoField* field) const {
    if (field == &collide) return EXPOSED_FIELD;
    if (field == &proxy) return FIELD;
    if (field == &collideTime) return EVENT_OUT;
    return ZvCullingGroup::getFieldAccess(field);
}

void ZvCollision::setRenderStyle(RenderStyle style) {
    // Setting the same style again causes no notification; a real change calls touch, since the
    // style is not a field that would report itself.
    if (style == renderStyle_) return;
    renderStyle_ = style;
    touch();
}

void ZvCollision::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    ZvCullingGroup::copyContents(from, copyConnections);
    // Not a field, so it has to be copied by hand.
    renderStyle_ = static_cast<const ZvCollision*>(from)->renderStyle_;
}

SbBool ZvCollision::isValid(SoNodeList& badNodes, SbStringList& messages) {
    const SbBool proxyOk = proxy.isValid(badNodes, messages);
    const SbBool groupOk = ZvCullingGroup::isValid(badNodes, messages);
    // Both results are computed before this, so a bad proxy does not hide complaints about the
    // group.
    return proxyOk && groupOk;
}

void ZvCollision::GLRenderChild(SoGLRenderAction* action, int index) {
    if (!isProxyIndex(index)) {
        if (renderStyle_ != SHOW_PROXY) ZvCullingGroup::GLRenderChild(action, index);
        return;
    }
    if (renderStyle_ == SHOW_CHILDREN) return;
    SoState* state = action->getState();
    // The proxy is drawn as lines; push and pop keep that style from reaching what is drawn
    // afterwards.
    state->push();
    SoDrawStyleElement::set(state, this, SoDrawStyleElement::LINES);
    ZvCullingGroup::GLRenderChild(action, index);
    state->pop();
}

void ZvCollision::traverseChild(SoAction* action, int index) {
    const bool show =
        isProxyIndex(index) ? renderStyle_ != SHOW_CHILDREN : renderStyle_ != SHOW_PROXY;
    if (show) ZvCullingGroup::traverseChild(action, index);
}

void ZvCollision::traverseByStyle(SoAction* action) {
    SoChildList* list = getChildren();
    if (list == nullptr) return;
    int numIndices;
    const int* indices;
    // On a path only the child it runs through is visited, not the ones before it, and an index
    // that is not a real child is skipped.
    if (action->getPathCode(numIndices, indices) == SoAction::PATH_IN) {
        const int index = indices[numIndices - 1];
        if (isRealChildIndex(index)) traverseChild(action, index);
        return;
    }
    // The object slots come last in the list and are left out. With three children, a proxy and
    // two slots the length is 6, so i runs from 0 to 3 and the proxy is 3. The loop also stops as
    // soon as the action has terminated.
    const int real = list->getLength() - getNumObjectSlots();
    for (int i = 0; i < real && !action->hasTerminated(); ++i) traverseChild(action, i);
}

void ZvCollision::callbackChildren(SoCallbackAction* action) { traverseByStyle(action); }
void ZvCollision::getBoundingBoxChildren(SoGetBoundingBoxAction* action) {
    traverseByStyle(action);
}
void ZvCollision::rayPickChildren(SoRayPickAction* action) { traverseByStyle(action); }
void ZvCollision::countChildren(ZvCountAction* action) { traverseByStyle(action); }
void ZvCollision::handleEventChildren(SoHandleEventAction* action) { traverseByStyle(action); }
