/*
 * Groups children so that their transformations do not reach the nodes after the group. Only the
 * model matrix is saved and restored around the children; other state they set, such as a texture,
 * stays in force afterwards. Bounding boxes and matrix queries need their own handling, and the
 * other actions share doAction.
 */
#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoTransformSeparator.h>

SO_NODE_SOURCE(SoTransformSeparator, SoGroup)

void SoTransformSeparator::initClass() {
    SO_NODE_INIT_CLASS(SoTransformSeparator, SoGroup, "TransformSeparator");
}

SoTransformSeparator::SoTransformSeparator() {
    SO_NODE_CONSTRUCTOR(SoTransformSeparator);
    SO_NODE_IS_BUILT_IN();
}

SoTransformSeparator::SoTransformSeparator(int numChildren) : SoGroup(numChildren) {
    SO_NODE_CONSTRUCTOR(SoTransformSeparator);
    SO_NODE_IS_BUILT_IN();
}

SoTransformSeparator::~SoTransformSeparator() = default;

void SoTransformSeparator::doAction(SoAction* action) {
    SoState* state = action->getState();
    SbMatrix saved = SoModelMatrixElement::pushMatrix(state);
    SoGroup::doAction(action);
    // The saved copy must be put back on the same state once the children are done.
    SoModelMatrixElement::popMatrix(state, saved);
}

void SoTransformSeparator::GLRender(SoGLRenderAction* action) {
    SoTransformSeparator::doAction(action);
}

void SoTransformSeparator::callback(SoCallbackAction* action) {
    SoTransformSeparator::doAction(action);
}

void SoTransformSeparator::pick(SoPickAction* action) { SoTransformSeparator::doAction(action); }

void SoTransformSeparator::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoState* state = action->getState();
    SbMatrix model, local;
    // This action keeps a local matrix beside the model matrix, so both are saved and restored
    // together.
    SoBBoxModelMatrixElement::pushMatrix(state, model, local);
    SoGroup::getBoundingBox(action);
    SoBBoxModelMatrixElement::popMatrix(state, model, local);
}

void SoTransformSeparator::getMatrix(SoGetMatrixAction* action) {
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    // The children count only when the path leads into this group. In other cases their transforms
    // would be undone on leaving, so they are skipped. Children before the one on the path are
    // visited too, because their transforms act on it.
    if (code == SoAction::PATH_IN) children_->traverse(action, 0, last);
}
