/*
 * Gathers the bounding box and the center of whatever it is applied to. Each apply starts from an
 * empty box and no center; during traversal, extendBy() and setCenter() carry object-space values
 * through objectToBoxMatrix() into the space of the result. checkReset() can throw away the box or
 * the transform gathered so far when traversal reaches the reset path.
 */
#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/SoViewportRegionElement.h>

void SoGetBoundingBoxAction::initClass() {
    SO_ACTION_INIT_CLASS(SoGetBoundingBoxAction, SoAction);
    enableElement(SoViewportRegionElement::getClassTypeId(),
                  SoViewportRegionElement::getClassStackIndex());
}

SoGetBoundingBoxAction::SoGetBoundingBoxAction(const SbViewportRegion& region) : viewport(region) {
    SO_ACTION_CONSTRUCTOR(SoGetBoundingBoxAction);
}

SoGetBoundingBoxAction::~SoGetBoundingBoxAction() {
    if (resetPath != nullptr) resetPath->unref();
}

void SoGetBoundingBoxAction::setResetPath(const SoPath* path, SbBool before, ResetType what) {
    // The new path is referenced before the old one is released, so that passing the same path
    // again does not destroy it.
    if (path != nullptr) path->ref();
    if (resetPath != nullptr) resetPath->unref();
    resetPath = path;
    resetBefore = before;
    resetWhat = what;
}

void SoGetBoundingBoxAction::resetCenter() {
    centerSet = FALSE;
    center.setValue(0.0f, 0.0f, 0.0f);
}

void SoGetBoundingBoxAction::beginTraversal(SoNode* node) {
    SoViewportRegionElement::set(getState(), viewport);
    box.makeEmpty();
    box.setTransform(SbMatrix::identity());
    resetCenter();
    traverse(node);
}

void SoGetBoundingBoxAction::checkReset(SbBool before) {
    // Callers ask both before and after a node; only the side chosen in setResetPath() acts.
    if (resetPath == nullptr || before != resetBefore) return;
    // Paths are compared by value, so resetPath may be a separate copy of the path being
    // traversed.
    if (!(*getCurPath() == *resetPath)) return;
    if ((resetWhat & RESET_TRANSFORM) != 0)
        SoBBoxModelMatrixElement::reset(getState(), getCurPathTail());
    if ((resetWhat & RESET_BBOX) != 0) {
        box.makeEmpty();
        box.setTransform(SbMatrix::identity());
    }
}

SbMatrix SoGetBoundingBoxAction::objectToBoxMatrix() {
    SbMatrix m = SoLocalBBoxMatrixElement::get(getState());
    // Points are row vectors, so multiplying on the right applies the viewing matrix after the
    // local one.
    if (inCameraSpace) m.multRight(SoViewingMatrixElement::get(getState()));
    return m;
}

void SoGetBoundingBoxAction::extendBy(const SbBox3f& objectBox) { extendBy(SbXfBox3f(objectBox)); }

void SoGetBoundingBoxAction::extendBy(const SbXfBox3f& objectBox) {
    // An empty box adds nothing and leaves the result as it was.
    if (objectBox.isEmpty()) return;
    SbXfBox3f xfBox(objectBox);
    xfBox.transform(objectToBoxMatrix());
    box.extendBy(xfBox);
}

void SoGetBoundingBoxAction::setCenter(const SbVec3f& newCenter, SbBool transformCenter) {
    // Without transformCenter, newCenter must already be in the space of the result.
    if (transformCenter)
        objectToBoxMatrix().multVecMatrix(newCenter, center);
    else
        center = newCenter;
    centerSet = TRUE;
}
