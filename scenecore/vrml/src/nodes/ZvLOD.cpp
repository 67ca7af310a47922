/*
 * Shows one child of level at a time, chosen by its distance from the viewer. While active_ is
 * set, GLRender computes the choice and stores it in level_; the other traversals reuse that
 * stored level and so agree with the last render. For each traversal doLOD decides between the
 * chosen child and the base class's own walk. With active_ off, setLevel picks the child by hand.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvLOD.h>

#include "ZvSwitchingSupport.h"

#include <algorithm>

SO_NODE_SOURCE(ZvLOD, ZvBaseGroup);

void ZvLOD::initClass() { SO_NODE_INIT_CLASS(ZvLOD, ZvBaseGroup, "LOD"); }

ZvLOD::ZvLOD() {
    SO_NODE_CONSTRUCTOR(ZvLOD);
    SO_NODE_ADD_FIELD(center, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(range, (0.0f));
    SO_NODE_ADD_FIELD(level, (nullptr));
    // The default of 0.0 leaves one entry behind. It would matter: each distance is at least 0, so
    // computeLevel would pass over the first child whenever there is a second.
    range.setNum(0);
    range.setDefault(TRUE);
    level.setNum(0);
    level.setDefault(TRUE);
    registerChildrenField(&level);
}

ZvLOD::~ZvLOD() = default;

ZvNode::FieldAccess ZvLOD::getFieldAccess(const SoField* field) const {
    if (field == &level) return EXPOSED_FIELD;
    if (field == &center || field == &range) return FIELD;
    return ZvBaseGroup::getFieldAccess(field);
}

// Returns the old flag so that a caller can put it back after its own traversal.
int ZvLOD::setTraversingAllForCallback(int flag) {
    const int previous = traverseAllForCallback;
    traverseAllForCallback = flag;
    return previous;
}

void ZvLOD::levelChanged() {
    if (levelCallback_ != nullptr) levelCallback_(levelCallbackData_, this);
}

void ZvLOD::setActive(int flag) {
    if (flag == active_) return;
    active_ = flag;
    levelChanged();
    startNotify();
}

// Ignored while active, because the next render would replace the level anyway. The number is not
// checked here; for one that names no child, doLOD traverses nothing.
void ZvLOD::setLevel(int newLevel) {
    if (active_ || newLevel == level_) return;
    level_ = newLevel;
    levelChanged();
    startNotify();
}

void ZvLOD::setLevelCallback(LevelCB* function, void* userData) {
    levelCallback_ = function;
    levelCallbackData_ = function != nullptr ? userData : nullptr;
}

// ---- keeping the level on its child ----

void ZvLOD::addChild(ZvNode* child) {
    ZvBaseGroup::addChild(child);
    if (level_ < 0) {
        level_ = 0;
        levelChanged();
    }
}

void ZvLOD::insertChild(ZvNode* child, int index) {
    const int before = getNumChildren();
    ZvBaseGroup::insertChild(child, index);
    // An unchanged count means that the base class added nothing, so the level must stay as it is.
    if (getNumChildren() == before) return;
    const int old = level_;
    // An insertion at or before the chosen child pushes it up by one, and level_ follows. With
    // level_ at 2, inserting at 1 makes it 3, while inserting at 3 leaves it at 2.
    if (level_ < 0)
        level_ = 0;
    else if (index <= level_)
        ++level_;
    if (level_ != old) levelChanged();
}

void ZvLOD::removeChild(int index) {
    if (index >= 0 && index <= level_ && level_ == getNumChildren() - 1) {
        --level_;
        levelChanged();
    }
    ZvBaseGroup::removeChild(index);
}

// ---- the level ----

int ZvLOD::computeLevel(SoState* state) const {
    const int numChildren = getNumChildren();
    if (numChildren == 0) return -1;
    const int numRanges = range.getNum();
    if (numRanges == 0) return 0;
    // Actions that do not carry the view volume and model matrix cannot measure a distance, so the
    // last level stands.
    if (!state->isElementEnabled(SoViewVolumeElement::getClassStackIndex()) ||
        !state->isElementEnabled(SoModelMatrixElement::getClassStackIndex()))
        return level_;
    SbVec3f eye;
    // The viewpoint is brought into this node's space, where center and range are given.
    SoModelMatrixElement::get(state).inverse().multVecMatrix(
        SoViewVolumeElement::get(state).getProjectionPoint(), eye);
    // Squared, against squared ranges: no root needed.
    const SbVec3f offset = eye - center.getValue();
    const float d = offset.dot(offset);
    // Two ranges separate three levels, but there may be fewer children. With ranges 10 and 20 and
    // a distance of 15, d is 225: it passes 100 but not 400, so level 1 is chosen.
    const int last = std::min(numRanges, numChildren - 1);
    int chosen = 0;
    while (chosen < last && d >= range[chosen] * range[chosen]) ++chosen;
    return chosen;
}

void ZvLOD::GLRender(SoGLRenderAction* action) {
    if (active_) {
        const int chosen = computeLevel(action->getState());
        if (chosen != level_) {
            // Set directly and without startNotify, unlike in setLevel, so that choosing a level
            // in the middle of a render does not itself announce a change to the scene.
            level_ = chosen;
            levelChanged();
        }
    }
    ZvBaseGroup::GLRender(action);
}

// Returns FALSE to hand the traversal back to the caller, which then uses the base class. TRUE
// means it is dealt with here, even if no child was traversed.
int ZvLOD::doLOD(SoAction* action, int traverseAll) {
    if (traverseAll || zvswitching::followsPathBelow(action)) return FALSE;
    if (action->isOfType(SoGLRenderAction::getClassTypeId()) && zvswitching::isOffPath(action))
        return TRUE;
    if (level_ >= 0 && level_ < getNumChildren()) traverseChild(action, level_);
    return TRUE;
}

void ZvLOD::GLRenderChildren(SoGLRenderAction* action) {
    if (!doLOD(action, FALSE)) ZvBaseGroup::GLRenderChildren(action);
}

void ZvLOD::handleEventChildren(SoHandleEventAction* action) {
    if (!doLOD(action, FALSE)) ZvBaseGroup::handleEventChildren(action);
}

void ZvLOD::rayPickChildren(SoRayPickAction* action) {
    if (!doLOD(action, FALSE)) ZvBaseGroup::rayPickChildren(action);
}

void ZvLOD::countChildren(ZvCountAction* action) {
    if (!doLOD(action, FALSE)) ZvBaseGroup::countChildren(action);
}

void ZvLOD::callbackChildren(SoCallbackAction* action) {
    if (!doLOD(action, traverseAllForCallback)) ZvBaseGroup::callbackChildren(action);
}

void ZvLOD::searchChildren(SoSearchAction* action) {
    // A search that looks at everything must also find nodes in levels that are not shown.
    if (!doLOD(action, action->isSearchingAll())) ZvBaseGroup::searchChildren(action);
}

// ---- checks and copies ----

SbBool ZvLOD::isValid(SoNodeList& badNodes, SbStringList& messages) {
    SbBool ok = TRUE;
    for (int i = 1; i < range.getNum(); ++i) {
        // Written as a negation so that equal ranges, and values that are not numbers, are
        // reported as well.
        if (!(range[i] > range[i - 1])) {
            badNodes.append(this);
            messages.append(new SbString("range values are not increasing"));
            ok = FALSE;
            break;
        }
    }
    const SbBool groupOk = ZvBaseGroup::isValid(badNodes, messages);
    return ok && groupOk;
}

// active_ and level_ are not fields, so they have to be carried over by hand after the base class
// copy. The cast is unchecked: from must be a ZvLOD. The level callback is not copied here.
void ZvLOD::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    ZvBaseGroup::copyContents(from, copyConnections);
    const auto* source = static_cast<const ZvLOD*>(from);
    active_ = source->active_;
    level_ = source->level_;
}
