/*
 * Renders a scene and then draws a box around each object selected in it. Applying to a node
 * renders it, finds a selection node below it, and extends the path to that node by one selected
 * path at a time. For each, a small private scene of camera, transform, translation and cube is
 * fitted and rendered. Applying to a path or path list renders without boxes.
 */
#include <scenecore/SoBoxHighlightRenderAction.h>

#include <scenecore/SbXfBox3f.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoComplexity.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSelection.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranslation.h>

void SoBoxHighlightRenderAction::initClass() {
    SO_ACTION_INIT_CLASS(SoBoxHighlightRenderAction, SoGLRenderAction);
}

SoBoxHighlightRenderAction::SoBoxHighlightRenderAction()
    : SoGLRenderAction(SbViewportRegion(SbVec2s(1, 1))) {
    constructorCommon();
}

SoBoxHighlightRenderAction::SoBoxHighlightRenderAction(const SbViewportRegion& region)
    : SoGLRenderAction(region) {
    constructorCommon();
}

void SoBoxHighlightRenderAction::constructorCommon() {
    SO_ACTION_CONSTRUCTOR(SoBoxHighlightRenderAction);
    auto* complexity = new SoComplexity;
    complexity->value.setValue(0.0f);
    complexity->setOverride(TRUE);
    localRoot->addChild(complexity);
    // The cube, centred on the origin, is sized to the box, moved to its
    // centre and put into its space.
    xform = new SoMatrixTransform;
    xlate = new SoTranslation;
    cube = new SoCube;
    // The order matters: the translation acts within the space the matrix sets up, and both must
    // precede the cube.
    localRoot->addChild(xform);
    localRoot->addChild(xlate);
    localRoot->addChild(cube);
}

SoBoxHighlightRenderAction::~SoBoxHighlightRenderAction() {
    if (hlPath != nullptr) hlPath->unref();
}

// The path found last is used again while it starts at the same root and still ends in a selection
// node. Otherwise a new search replaces it, possibly with null, and the old reference is released.
SoPath* SoBoxHighlightRenderAction::selectionPathFor(SoNode* root) {
    if (hlPath != nullptr && hlPath->getHead() == root && hlPath->getTail() != nullptr &&
        hlPath->getTail()->isOfType(SoSelection::getClassTypeId()))
        return hlPath;
    SoPath* found = findSelection(selectionSearch, root);
    if (hlPath != nullptr) hlPath->unref();
    hlPath = found;
    return hlPath;
}

void SoBoxHighlightRenderAction::apply(SoNode* node) {
    SoAction::apply(node);
    if (!isVisible() || node == nullptr) return;
    SoPath* path = selectionPathFor(node);
    if (path == nullptr) return;
    auto* selection = static_cast<SoSelection*>(path->getTail());
    const int length = path->getLength();
    for (int i = 0; i < selection->getNumSelected(); ++i) {
        extendBySelected(path, selection->getPath(i));
        drawBoxFor(path);
        // Cuts the path back for the next round: a path of length 3 extended to 5 returns to 3.
        path->truncate(length);
    }
}

void SoBoxHighlightRenderAction::drawBoxFor(const SoPath* selected) {
    // The box is drawn with the view of the scene's camera.
    if (cameraSearch == nullptr) cameraSearch = new SoSearchAction;
    cameraSearch->reset();
    cameraSearch->setType(SoCamera::getClassTypeId(), TRUE);
    // The last camera along the path is the one in force at the selected object.
    cameraSearch->setInterest(SoSearchAction::SEARCH_LAST);
    cameraSearch->apply(const_cast<SoPath*>(selected));
    SoNode* camera =
        cameraSearch->getPath() != nullptr ? cameraSearch->getPath()->getTail() : nullptr;
    // Goes in at index 0 so that it acts on all that follows, and is taken out from the same index
    // after drawing. The search is reset only once the camera is in the local scene.
    if (camera != nullptr) localRoot->insertChild(camera, 0);
    cameraSearch->reset();

    updateBbox(const_cast<SoPath*>(selected));
    // A box without any extent is not drawn. Calling the base apply avoids going through the
    // selection handling again.
    if (cube->width.getValue() != 0.0f || cube->height.getValue() != 0.0f ||
        cube->depth.getValue() != 0.0f)
        SoAction::apply(localRoot);
    if (camera != nullptr) localRoot->removeChild(0);
}

void SoBoxHighlightRenderAction::updateBbox(SoPath* path) {
    if (bboxAction == nullptr)
        bboxAction = new SoGetBoundingBoxAction(getViewportRegion());
    else
        bboxAction->setViewportRegion(getViewportRegion());
    bboxAction->apply(path);
    const SbXfBox3f& box = bboxAction->getXfBoundingBox();

    float x = 0.0f, y = 0.0f, z = 0.0f;
    // An empty box leaves the sizes at zero, which makes drawBoxFor skip it.
    if (!box.isEmpty()) box.getSize(x, y, z);
    cube->width.setValue(x);
    cube->height.setValue(y);
    cube->depth.setValue(z);
    xform->matrix.setValue(box.getTransform());

    SbVec3f min, max;
    box.getBounds(min, max);
    // The cube is centred on the origin, so only an off-centre box needs moving: bounds (1, 0, 0)
    // and (3, 2, 2) give (2, 1, 1). The flag must be switched both ways, as the node is reused for
    // each box.
    if (min[0] != -max[0] || min[1] != -max[1] || min[2] != -max[2]) {
        xlate->translation.setValue((min + max) * 0.5f);
        xlate->translation.setIgnored(FALSE);
    } else {
        xlate->translation.setIgnored(TRUE);
    }
}

void SoBoxHighlightRenderAction::apply(SoPath* path) { SoAction::apply(path); }

void SoBoxHighlightRenderAction::apply(const SoPathList& pathList, SbBool obeysRules) {
    SoAction::apply(pathList, obeysRules);
}
