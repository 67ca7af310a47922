/*
 * Fits a -1..1 cube around other geometry: it measures the box of a container further up the
 * current path and turns it into a scale and, if doTranslations is on, a translation. The result
 * is cached with its inverse and reused until invalidate() is called. Most traversals go through
 * doAction(), which changes the model matrix in the state, while getMatrix() applies the same
 * transform to the action's own matrix pair. Both measure first if the cache is not valid.
 */
#include <scenecore/SoSurroundScale.h>

#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SoAction.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoViewportRegionElement.h>

SO_NODE_SOURCE(SoSurroundScale, SoTransformation)

void SoSurroundScale::initClass() {
    SO_NODE_INIT_CLASS(SoSurroundScale, SoTransformation, "SurroundScale");
}

SoSurroundScale::SoSurroundScale() {
    SO_NODE_CONSTRUCTOR(SoSurroundScale);
    SO_NODE_ADD_FIELD(numNodesUpToContainer, (0));
    SO_NODE_ADD_FIELD(numNodesUpToReset, (0));
    SO_NODE_IS_BUILT_IN();
}

SoSurroundScale::~SoSurroundScale() = default;

void SoSurroundScale::invalidate() {
    cacheOK = FALSE;
    touch();
}

// Falls back to the identity. With FALSE the cache stays invalid and the next traversal measures
// again; with TRUE, used for an empty box, the identity holds until invalidate().
void SoSurroundScale::setNoContainer(SbBool valid) {
    cachedScale.setValue(1.0f, 1.0f, 1.0f);
    cachedInvScale.setValue(1.0f, 1.0f, 1.0f);
    cachedTranslation.setValue(0.0f, 0.0f, 0.0f);
    cacheOK = valid;
}

void SoSurroundScale::updateMySurroundParams(SoAction* action, const SbMatrix& inverse) {
    const SoPath* current = action->getCurPath();
    const int length = current->getFullLength();
    const int upToContainer = numNodesUpToContainer.getValue();
    // At least one node must remain at the head of the path: with a full length of 6, a count of 2
    // keeps the first 4 nodes and a count of 6 is refused.
    if (upToContainer < 1 || length - 1 < upToContainer) {
        // No container yet: measured again next time.
        setNoContainer(FALSE);
        return;
    }
    SoPath* containerPath = current->copy(0, length - upToContainer);
    containerPath->ref();
    SoPath* resetPath = nullptr;
    const int upToReset = numNodesUpToReset.getValue();
    // Only a count below upToContainer gives a path that reaches past the container; 0 runs down
    // to this node itself.
    if (upToReset >= 0 && upToReset < upToContainer) {
        resetPath = current->copy(0, length - upToReset);
        resetPath->ref();
    }

    static SoGetBoundingBoxAction* boxAction =
        new SoGetBoundingBoxAction(SoViewportRegionElement::get(action->getState()));
    boxAction->setViewportRegion(SoViewportRegionElement::get(action->getState()));
    boxAction->setResetPath(resetPath, FALSE, SoGetBoundingBoxAction::RESET_BBOX);
    const SbBool wasIgnoring = ignoreInBbox;
    // The measured subtree can contain this node; without the flag, getBoundingBox() would call
    // back into this method while the cache is still invalid.
    ignoreInBbox = TRUE;
    boxAction->apply(containerPath);
    ignoreInBbox = wasIgnoring;
    SbBox3f box = boxAction->getXfBoundingBox().project();
    boxAction->setResetPath(nullptr);
    box.transform(inverse);

    if (box.isEmpty()) {
        setNoContainer(TRUE);
    } else {
        float sx;
        float sy;
        float sz;
        box.getSize(sx, sy, sz);
        // Half sizes, because the cube spans 2 units per axis. A 4 x 2 x 0 box gives (2, 1, 0), of
        // length 2.236, and the depth is then raised to 0.02236.
        cachedScale.setValue(sx / 2.0f, sy / 2.0f, sz / 2.0f);
        // A flat box keeps a small depth, so the scale can be undone.
        const float least = 0.01f * cachedScale.length();
        for (int i = 0; i < 3; ++i) {
            float& c = cachedScale[i];
            if (c >= 0.0f && c < least)
                c = least;
            else if (c < 0.0f && c > -least)
                c = -least;
            cachedInvScale[i] = c != 0.0f ? 1.0f / c : 1.0f;
        }
        cachedTranslation = doTranslations ? box.getCenter() : SbVec3f(0.0f, 0.0f, 0.0f);
        cacheOK = TRUE;
    }
    if (resetPath != nullptr) resetPath->unref();
    containerPath->unref();
}

void SoSurroundScale::doAction(SoAction* action) {
    SoState* state = action->getState();
    if (!cacheOK) updateMySurroundParams(action, SoModelMatrixElement::get(state).inverse());
    if (doTranslations)
        SoModelMatrixElement::translateBy(state, this, cachedTranslation);
    else
        cachedTranslation.setValue(0.0f, 0.0f, 0.0f);
    SoModelMatrixElement::scaleBy(state, this, cachedScale);
}

void SoSurroundScale::GLRender(SoGLRenderAction* action) { doAction(action); }
void SoSurroundScale::callback(SoCallbackAction* action) { doAction(action); }
void SoSurroundScale::pick(SoPickAction* action) { doAction(action); }

void SoSurroundScale::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (!ignoreInBbox) doAction(action);
}

void SoSurroundScale::getMatrix(SoGetMatrixAction* action) {
    if (!cacheOK) updateMySurroundParams(action, action->getInverse());
    SbMatrix m;
    if (doTranslations) {
        m.setTranslate(cachedTranslation);
        // New factors go on the left of the matrix and their inverses on the right of the inverse,
        // translation before scale, so the two stay inverse to each other.
        action->getMatrix().multLeft(m);
        m.setTranslate(-cachedTranslation);
        action->getInverse().multRight(m);
    } else {
        cachedTranslation.setValue(0.0f, 0.0f, 0.0f);
    }
    m.setScale(cachedScale);
    action->getMatrix().multLeft(m);
    m.setScale(cachedInvScale);
    action->getInverse().multRight(m);
}
