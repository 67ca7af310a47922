/*
 * Gathers the model and texture matrices, each with its inverse, along what it is applied to. All
 * four start again as identity on every apply, so results must be read before the next one.
 */
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoViewportRegionElement.h>

void SoGetMatrixAction::initClass() {
    SO_ACTION_INIT_CLASS(SoGetMatrixAction, SoAction);
    enableElement(SoViewportRegionElement::getClassTypeId(),
                  SoViewportRegionElement::getClassStackIndex());
}

SoGetMatrixAction::SoGetMatrixAction(const SbViewportRegion& region) : viewport(region) {
    SO_ACTION_CONSTRUCTOR(SoGetMatrixAction);
}

void SoGetMatrixAction::beginTraversal(SoNode* node) {
    SoViewportRegionElement::set(getState(), viewport);
    matrix.makeIdentity();
    inverse.makeIdentity();
    textureMatrix.makeIdentity();
    textureInverse.makeIdentity();
    traverse(node);
}
