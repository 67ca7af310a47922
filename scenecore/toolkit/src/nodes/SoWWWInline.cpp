/*
 * A node whose contents are fetched by an application callback and handed in later through
 * setChildData. The private child list has a fixed layout: slot 0 is a line-drawn box, the data
 * starts at slot 1. The first render, or a box request with no size given, asks for the data;
 * until it arrives the node can show the box and report the size from its fields. Once dataHere_
 * is set, actions go to the data.
 */
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/SoWWWInline.h>

#include "SoGroupCentres.h"

SO_NODE_SOURCE(SoWWWInline, SoNode)

void SoWWWInline::initClass() {
    SO_NODE_INIT_CLASS(SoWWWInline, SoNode, "WWWInline");
    // Code makes inlines; files cannot name them.
    classTypeId.makeInternal();
}

SoWWWInline::SoWWWInline() {
    SO_NODE_CONSTRUCTOR(SoWWWInline);
    SO_NODE_ADD_FIELD(name, ("<Undefined file>"));
    SO_NODE_ADD_FIELD(bboxCenter, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(bboxSize, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(alternateRep, (nullptr));
    // Written with field descriptions, it reads back as an unknown node
    // showing its alternate representation.
    isBuiltIn = FALSE;
}

SoWWWInline::~SoWWWInline() { delete kids_; }

// With no function set, requests do nothing and do not count as made, so a later render can still
// ask.
void SoWWWInline::setFetchURLCallBack(SoWWWInlineFetchURLCB* function, void* userData) {
    fetchCB = function;
    fetchData = userData;
}

const SbString& SoWWWInline::getFullURLName() {
    return fullURLName_.getLength() > 0 ? fullURLName_ : name.getValue();
}

// Makes the list on first use. Code that only reads looks at kids_ itself and has to allow for
// null.
SoChildList* SoWWWInline::kids() {
    if (kids_ == nullptr) kids_ = new SoChildList(this);
    return kids_;
}

// ---- data -------------------------------------------------------------------------

void SoWWWInline::requestURLData() {
    if (!requested_) requestChildrenFromURL();
}

void SoWWWInline::requestChildrenFromURL() {
    if (fetchCB == nullptr) return;
    // Set before the call, so that a callback which cancels straight away has the last word on the
    // flag.
    requested_ = TRUE;
    fetchCB(getFullURLName(), fetchData, this);
}

// Clears the mark so that the next render asks again. Once the data is here there is nothing to
// cancel.
void SoWWWInline::cancelURLDataRequest() {
    if (!dataHere_) requested_ = FALSE;
}

void SoWWWInline::setChildData(SoNode* urlData) {
    if (urlData == nullptr) return;
    // Held first, because the node passed in may be the one the truncation below removes.
    urlData->ref();
    SoChildList* list = kids();
    if (list->getLength() > 1) list->truncate(1);
    // Without a given size the box is measured from the data: an extent from (0, 0, 0) to (2, 4,
    // 6) gives centre (1, 2, 3) and size (2, 4, 6). Data with no extent gets a box of size zero.
    if (bboxSize.isDefault()) {
        SoGetBoundingBoxAction action{SbViewportRegion()};
        action.apply(urlData);
        SbBox3f box = action.getBoundingBox();
        if (box.isEmpty())
            addBoundingBoxChild(SbVec3f(0.0f, 0.0f, 0.0f), SbVec3f(0.0f, 0.0f, 0.0f));
        else
            addBoundingBoxChild(box.getCenter(), box.getMax() - box.getMin());
    } else {
        addBoundingBoxChild(bboxCenter.getValue(), bboxSize.getValue());
    }
    // The calls above made sure slot 0 is filled, so the data lands in slot 1, where getChildData
    // and the traversals expect it.
    list->append(urlData);
    urlData->unref();
    dataHere_ = TRUE;
}

SoNode* SoWWWInline::getChildData() const {
    return dataHere_ && kids_ != nullptr && kids_->getLength() > 1 ? (*kids_)[1] : nullptr;
}

// Gathers the data without the box in a temporary group and copies that, connections included. The
// result is null without data, and the caller has to take its own reference.
SoGroup* SoWWWInline::copyChildren() const {
    if (!dataHere_ || kids_ == nullptr) return nullptr;
    auto* holder = new SoGroup;
    holder->ref();
    for (int i = 1; i < kids_->getLength(); ++i) holder->addChild((*kids_)[i]);
    auto* copy = static_cast<SoGroup*>(holder->copy(TRUE));
    holder->unref();
    return copy;
}

void SoWWWInline::addBoundingBoxChild(const SbVec3f& center, const SbVec3f& size) {
    SoChildList* list = kids();
    if (list->getLength() > 0) {
        auto* box = (*list)[0];
        if (!box->isOfType(SoSeparator::getClassTypeId())) return;
        auto* separator = static_cast<SoSeparator*>(box);
        // An existing box is resized in place. The positions 3 and 4 follow the order in which the
        // children are added below; a first child of another shape is left as it is.
        if (separator->getNumChildren() < 5 ||
            !separator->getChild(3)->isOfType(SoTranslation::getClassTypeId()) ||
            !separator->getChild(4)->isOfType(SoCube::getClassTypeId()))
            return;
        static_cast<SoTranslation*>(separator->getChild(3))->translation.setValue(center);
        auto* cube = static_cast<SoCube*>(separator->getChild(4));
        cube->width.setValue(size[0]);
        cube->height.setValue(size[1]);
        cube->depth.setValue(size[2]);
        return;
    }
    auto* separator = new SoSeparator;
    auto* lightModel = new SoLightModel;
    lightModel->model.setValue(SoLightModel::BASE_COLOR);
    auto* drawStyle = new SoDrawStyle;
    drawStyle->style.setValue(SoDrawStyle::LINES);
    auto* colour = new SoBaseColor;
    colour->rgb.setValue(bboxColor);
    auto* translation = new SoTranslation;
    translation->translation.setValue(center);
    auto* cube = new SoCube;
    cube->width.setValue(size[0]);
    cube->height.setValue(size[1]);
    cube->depth.setValue(size[2]);
    // Properties and translation must come before the cube, since a separator's children are
    // traversed in order.
    separator->addChild(lightModel);
    separator->addChild(drawStyle);
    separator->addChild(colour);
    separator->addChild(translation);
    separator->addChild(cube);
    list->append(separator);
}

// ---- reading and copies -----------------------------------------------------------

bool SoWWWInline::readInstance(SoInput* in, unsigned short flags) {
    bool ok = SoNode::readInstance(in, flags);
    // With a fetch callback the contents will come from there; without one, the alternate
    // representation read from the file serves as the data.
    if (!ok || fetchCB != nullptr) return ok;
    if (SoNode* alternate = alternateRep.getValue()) {
        SbBool notifying = enableNotify(FALSE);
        setChildData(alternate);
        enableNotify(notifying);
    }
    return ok;
}

void SoWWWInline::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    SoNode::copyContents(from, copyConnections);
    const auto* source = static_cast<const SoWWWInline*>(from);
    SoGroup* data = source->copyChildren();
    if (data == nullptr) return;
    data->ref();
    // A single child is handed over without its group, so copying a copy does not add a level each
    // time.
    setChildData(data->getNumChildren() == 1 ? data->getChild(0) : data);
    data->unref();
}

// ---- actions ----------------------------------------------------------------------

void SoWWWInline::traverseData(SoAction* action) {
    int numIndices;
    const int* indices;
    int last = action->getPathCode(numIndices, indices) == SoAction::PATH_IN
                   ? indices[numIndices - 1]
                   : kids_->getLength() - 1;
    if (last >= 1) kids_->traverse(action, 1, last);
}

// Builds the box on demand when only its size is known. With data present the box is drawn just
// for rendering and just under ALWAYS, so it does not get in the way of picks; without data it
// stands in unless the setting is NEVER.
void SoWWWInline::doActionOnKidsOrBox(SoAction* action) {
    if ((kids_ == nullptr || kids_->getLength() == 0) && !dataHere_ && !bboxSize.isDefault())
        addBoundingBoxChild(bboxCenter.getValue(), bboxSize.getValue());
    if (kids_ == nullptr) return;
    if (dataHere_) {
        if (bboxVisibility == ALWAYS && action->isOfType(SoGLRenderAction::getClassTypeId()))
            kids_->traverse(action, 0);
        traverseData(action);
    } else if (bboxVisibility != NEVER && kids_->getLength() > 0) {
        kids_->traverse(action, 0);
    }
}

void SoWWWInline::GLRender(SoGLRenderAction* action) {
    if (!dataHere_ && !requested_) requestURLData();
    doActionOnKidsOrBox(action);
}

void SoWWWInline::pick(SoPickAction* action) { doActionOnKidsOrBox(action); }

void SoWWWInline::doAction(SoAction* action) {
    if (dataHere_ && kids_ != nullptr) traverseData(action);
}

void SoWWWInline::callback(SoCallbackAction* action) { SoWWWInline::doAction(action); }

void SoWWWInline::handleEvent(SoHandleEventAction* action) { SoWWWInline::doAction(action); }

// The node itself is tested first, and the data is searched only if that did not end the search.
void SoWWWInline::search(SoSearchAction* action) {
    SoNode::search(action);
    if (!action->isFound()) SoWWWInline::doAction(action);
}

// Children matter to the matrix only when the path runs through this node or past it; in other
// cases they are left out.
void SoWWWInline::getMatrix(SoGetMatrixAction* action) {
    if (!dataHere_ || kids_ == nullptr) return;
    SoAction::PathCode code = action->getCurPathCode();
    if (code == SoAction::PATH_IN || code == SoAction::PATH_OFF) traverseData(action);
}

// Data, when present, decides the box. Otherwise the fields do: centre (1, 0, 0) and size (2, 4,
// 6) give (0, -2, -3) to (2, 2, 3). With neither, the node adds nothing this time and asks for its
// data.
void SoWWWInline::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (dataHere_ && kids_ != nullptr) {
        int numIndices;
        const int* indices;
        int last = action->getPathCode(numIndices, indices) == SoAction::PATH_IN
                       ? indices[numIndices - 1]
                       : kids_->getLength() - 1;
        SoGroupCentres::visitAll(action, kids_, 1, last);
        return;
    }
    if (bboxSize.isDefault()) {
        // Nothing known yet: ask for the data.
        if (!requested_) requestURLData();
        return;
    }
    const SbVec3f half = bboxSize.getValue() / 2.0f;
    const SbVec3f& center = bboxCenter.getValue();
    action->extendBy(SbBox3f(center - half, center + half));
    action->setCenter(center, FALSE);
}
