/*
 * Repeats its children over a grid of up to three directions, each copy with its own translation
 * and copy number. Rendering, callbacks, bounding boxes and picks share the loops in doAction,
 * while events and searches go through the SoCopyTraversal helpers. When an action follows a path
 * through the node, doAction visits the children once instead of once per copy.
 */
#include <scenecore/SoArray.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoSwitchElement.h>

#include <algorithm>
#include <cstdint>

#include "SoCopyTraversal.h"
#include "SoGroupCentres.h"

SO_NODE_SOURCE(SoArray, SoGroup)

void SoArray::initClass() { SO_NODE_INIT_CLASS(SoArray, SoGroup, "Array"); }

SoArray::SoArray() {
    SO_NODE_CONSTRUCTOR(SoArray);
    SO_NODE_ADD_FIELD(numElements1, (1));
    SO_NODE_ADD_FIELD(numElements2, (1));
    SO_NODE_ADD_FIELD(numElements3, (1));
    SO_NODE_ADD_FIELD(separation1, (1.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(separation2, (0.0f, 1.0f, 0.0f));
    SO_NODE_ADD_FIELD(separation3, (0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(origin, (FIRST));
    SO_NODE_DEFINE_ENUM_VALUE(Origin, FIRST);
    SO_NODE_DEFINE_ENUM_VALUE(Origin, CENTER);
    SO_NODE_DEFINE_ENUM_VALUE(Origin, LAST);
    SO_NODE_SET_SF_ENUM_TYPE(origin, Origin);
    SO_NODE_IS_BUILT_IN();
}

SoArray::~SoArray() = default;

bool SoArray::originOffset(SbVec3f& offset) const {
    if (origin.isIgnored() || origin.getValue() == FIRST) return false;
    // Spans the grid from the first copy to the last, negated. With 3 copies 2 apart along x and
    // single copies otherwise, LAST gives (-4, 0, 0), and CENTER halves that to (-2, 0, 0),
    // putting the copies at -2, 0 and 2.
    offset = -(separation1.getValue() * static_cast<float>(numElements1.getValue() - 1) +
               separation2.getValue() * static_cast<float>(numElements2.getValue() - 1) +
               separation3.getValue() * static_cast<float>(numElements3.getValue() - 1));
    if (origin.getValue() == CENTER) offset /= 2.0f;
    return true;
}

// A negative count is taken as 0, and one zero makes the product 0, just as the loops in doAction
// then make no copy. The product is 64 bits wide because three shorts can reach about 3.5e13.
int64_t SoArray::numCopies() const {
    auto count = [](const SoSFShort& n) {
        return static_cast<int64_t>(std::max<short>(n.getValue(), 0));
    };
    return count(numElements1) * count(numElements2) * count(numElements3);
}

void SoArray::doAction(SoAction* action) {
    SoState* state = action->getState();
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    if (code == SoAction::PATH_OFF) return;
    if (code == SoAction::PATH_IN) {
        // No copies along a path.
        state->push();
        children_->traverse(action, 0, last);
        state->pop();
        return;
    }
    SbVec3f offset;
    const bool shifted = originOffset(offset);
    if (shifted) {
        // The origin shift gets a push of its own, around all the copies, so each copy's
        // translation is added to it and undone separately.
        state->push();
        SoModelMatrixElement::translateBy(state, this, offset);
    }
    const bool boxes = action->isOfType(SoGetBoundingBoxAction::getClassTypeId());
    SoGroupCentres centres;
    int64_t copy = 0;
    for (int k = 0; k < numElements3.getValue(); ++k) {
        for (int j = 0; j < numElements2.getValue(); ++j) {
            // Once the action has terminated this loop ends at once, and the outer two run out
            // without visiting anything.
            for (int i = 0; i < numElements1.getValue() && !action->hasTerminated(); ++i) {
                state->push();
                // Copies are numbered with i running fastest, then j, then k: in a 3 by 2 grid the
                // copy at i = 1, j = 1 is number 4.
                SoSwitchElement::set(state, this, static_cast<int32_t>(copy++));
                SoModelMatrixElement::translateBy(
                    state, this,
                    separation1.getValue() * static_cast<float>(i) +
                        separation2.getValue() * static_cast<float>(j) +
                        separation3.getValue() * static_cast<float>(k));
                if (boxes)
                    centres.visit(static_cast<SoGetBoundingBoxAction*>(action), children_, 0, last);
                else
                    children_->traverse(action, 0, last);
                state->pop();
            }
        }
    }
    if (shifted) state->pop();
    if (boxes) centres.finish(static_cast<SoGetBoundingBoxAction*>(action));
}

void SoArray::GLRender(SoGLRenderAction* action) { SoArray::doAction(action); }

void SoArray::callback(SoCallbackAction* action) { SoArray::doAction(action); }

void SoArray::getBoundingBox(SoGetBoundingBoxAction* action) { SoArray::doAction(action); }

void SoArray::pick(SoPickAction* action) {
    SoCopyTraversal::pickWithoutCulling(action, [&] { SoArray::doAction(action); });
}

void SoArray::handleEvent(SoHandleEventAction* action) {
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    if (code == SoAction::PATH_OFF) return;
    // Only the number of copies is handed over here, not their translations.
    SoCopyTraversal::visitPerCopy(action, this, children_, last, numCopies());
}

void SoArray::getMatrix(SoGetMatrixAction* action) {
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    if (code != SoAction::PATH_IN) return;
    SbVec3f offset;
    if (originOffset(offset)) {
        SbMatrix m;
        m.setTranslate(offset);
        // The inverse takes the opposite shift on the opposite side, which keeps the pair matched:
        // (T·M)·(M⁻¹·T⁻¹) is the identity.
        action->getMatrix().multLeft(m);
        m.setTranslate(-offset);
        action->getInverse().multRight(m);
    }
    children_->traverse(action, 0, last);
}

void SoArray::search(SoSearchAction* action) {
    // The node itself is tested before its children.
    SoNode::search(action);
    SoAction::PathCode code;
    int last = lastChildToVisit(action, code);
    SoCopyTraversal::search(action, this, children_, last, code);
}
