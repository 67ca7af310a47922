#include <scenecore/SoSeparator.h>

#include <scenecore/SoCacheElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoState.h>

namespace {
void* createSeparator() { return new SoSeparator; }
}  // namespace

SoType SoSeparator::classTypeId = SoType::badType();

void SoSeparator::initClass() {
    classTypeId = createNodeType(SoGroup::getClassTypeId(), "Separator", createSeparator);
    // The caches separators build (the render context joins with OpenGL).
    SoGLRenderAction::enableElement(SoCacheElement::getClassTypeId(),
                                    SoCacheElement::getClassStackIndex());
    SoGetBoundingBoxAction::enableElement(SoCacheElement::getClassTypeId(),
                                          SoCacheElement::getClassStackIndex());
}

bool SoSeparator::isOffPath(SoAction* action) {
    int numIndices;
    const int* indices;
    return action->getPathCode(numIndices, indices) == SoAction::PATH_OFF;
}

void SoSeparator::doAction(SoAction* action) {
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    if (code == SoAction::PATH_OFF) return;
    SoState* state = action->getState();
    state->push();
    children_->traverse(action, 0, last);
    state->pop();
}

void SoSeparator::callback(SoCallbackAction* action) { SoSeparator::doAction(action); }

void SoSeparator::handleEvent(SoHandleEventAction* action) { SoSeparator::doAction(action); }

void SoSeparator::rayPick(SoRayPickAction* action) {
    if (isOffPath(action)) return;
    SoState* state = action->getState();
    state->push();
    SoNode::rayPick(action);
    state->pop();
}

void SoSeparator::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (isOffPath(action)) return;
    SoState* state = action->getState();
    state->push();
    SoGroup::getBoundingBox(action);
    state->pop();
}

void SoSeparator::getMatrix(SoGetMatrixAction* action) {
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    if (code == SoAction::PATH_IN) children_->traverse(action, 0, last);
}

void SoSeparator::search(SoSearchAction* action) {
    // A search for all looks off the paths too.
    if (!action->isSearchingAll()) {
        if (isOffPath(action)) return;
    }
    SoState* state = action->getState();
    state->push();
    SoGroup::search(action);
    state->pop();
}
