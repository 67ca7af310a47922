/*
 * Traverses one child of a group, chosen by the screen area that the group's bounding box covers,
 * scaled by the complexity in the state. Rendering, callbacks and picking share doAction, which
 * asks whichChild for an index and visits that child alone. The thresholds are tried in order, so
 * they are expected to run from large to small, with the most detailed child first.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLevelOfDetail.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoViewportRegionElement.h>

SO_NODE_SOURCE(SoLevelOfDetail, SoGroup)

void SoLevelOfDetail::initClass() { SO_NODE_INIT_CLASS(SoLevelOfDetail, SoGroup, "LevelOfDetail"); }

SoLevelOfDetail::SoLevelOfDetail() { init(); }

SoLevelOfDetail::SoLevelOfDetail(int numChildren) : SoGroup(numChildren) { init(); }

void SoLevelOfDetail::init() {
    SO_NODE_CONSTRUCTOR(SoLevelOfDetail);
    SO_NODE_ADD_FIELD(screenArea, (0.0f));
    SO_NODE_IS_BUILT_IN();
}

SoLevelOfDetail::~SoLevelOfDetail() = default;

int SoLevelOfDetail::whichChild(SoAction* action) {
    const int numChildren = getNumChildren();
    if (numChildren == 0) return -1;
    const int numAreas = screenArea.getNum();
    if (numChildren == 1 || numAreas == 0) return 0;
    SoState* state = action->getState();
    // Bounding box complexity asks for the least detail, so the last child is taken without
    // measuring.
    if (SoComplexityTypeElement::get(state) == SoComplexityTypeElement::BOUNDING_BOX)
        return numChildren - 1;

    // The node's own box, as seen now.
    static SoGetBoundingBoxAction* bboxAction = nullptr;
    // One action is kept for all nodes and calls, so it must be given the current viewport region
    // before each use.
    const SbViewportRegion& region = SoViewportRegionElement::get(state);
    if (bboxAction == nullptr)
        bboxAction = new SoGetBoundingBoxAction(region);
    else
        bboxAction->setViewportRegion(region);
    bboxAction->apply(this);
    SbVec2s size;
    SoShape::getScreenSize(state, bboxAction->getBoundingBox(), size);
    float area = static_cast<float>(size[0]) * static_cast<float>(size[1]);

    // Above 0.5 the complexity grows the area towards screenArea[0] at 1;
    // below, it shrinks it towards nothing at 0.
    const float complexity = SoComplexityElement::get(state);
    if (complexity > 0.5f) {
        // The area guard avoids a division by zero. With screenArea[0] at 1000, an area of 250 and
        // complexity 0.75, m is 4, the factor is 2.5 and the area becomes 625.
        if (area > 0.0f && area < screenArea[0]) {
            float m = screenArea[0] / area;
            area *= 2.0f * complexity * (m - 1.0f) - m + 2.0f;
        }
    } else {
        area *= 2.0f * complexity;
    }
    // With thresholds 1000 and 100, an area of 400 gives child 1 and 50 gives child 2, or the last
    // child if there are fewer. The default single threshold of 0 selects child 0.
    int which = numAreas;
    for (int i = 0; i < numAreas; ++i) {
        if (area >= screenArea[i]) {
            which = i;
            break;
        }
    }
    return which < numChildren ? which : numChildren - 1;
}

void SoLevelOfDetail::doAction(SoAction* action) {
    int which = whichChild(action);
    if (which >= 0) children_->traverse(action, which);
}

void SoLevelOfDetail::GLRender(SoGLRenderAction* action) { SoLevelOfDetail::doAction(action); }

void SoLevelOfDetail::callback(SoCallbackAction* action) { SoLevelOfDetail::doAction(action); }

void SoLevelOfDetail::rayPick(SoRayPickAction* action) { SoLevelOfDetail::doAction(action); }
