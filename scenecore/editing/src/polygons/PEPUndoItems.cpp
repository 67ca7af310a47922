#include <scenecore/JwPEPObject.h>
#include <scenecore/PEPUndoItems.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvTextureCoordinate.h>

#include <cstdio>

namespace {

// A copy of the node in the face set's field, held; null without one.
ZvNode* pepUndoCopyOf(const ZvSFNode& field) {
    SoNode* node = field.getRealValue();
    if (node == nullptr) return nullptr;
    SoNode* copy = node->copy(FALSE);
    copy->ref();
    return static_cast<ZvNode*>(copy);
}

template <class Node, class Values>
int pepUndoCount(const ZvSFNode& field, Values Node::*values) {
    SoNode* node = field.getRealValue();
    return node != nullptr && node->isOfType(Node::getClassTypeId())
               ? (static_cast<Node*>(node)->*values).getNum()
               : 0;
}

// The copies' share of the weight: per coordinate, normal, texture point
// and colour.
long pepUndoValuesWeight(const JwPEPObject* object) {
    const ZvIndexedFaceSet* set = object != nullptr ? object->getFaceSet() : nullptr;
    if (set == nullptr) return 0;
    return 12L * pepUndoCount<ZvCoordinate>(set->coord, &ZvCoordinate::point) +
           12L * pepUndoCount<ZvNormal>(set->normal, &ZvNormal::vector) +
           8L * pepUndoCount<ZvTextureCoordinate>(set->texCoord, &ZvTextureCoordinate::point) +
           12L * pepUndoCount<ZvColor>(set->color, &ZvColor::color);
}

void pepUndoRelease(ZvNode* node) {
    if (node != nullptr) node->unref();
}

// Gives the node in the field the values of the saved copy.
void pepUndoRestore(const ZvSFNode& field, const ZvNode* saved) {
    SoNode* node = field.getRealValue();
    if (node != nullptr && saved != nullptr && node->getTypeId() == saved->getTypeId())
        node->copyFieldValues(saved, FALSE);
}

}  // namespace

// PEPSubselectionUndoItem

JW_CONTAINER_ABSTRACT_SOURCE(PEPSubselectionUndoItem, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(PEPSubselectionUndoItem, JwUndoItem)

PEPSubselectionUndoItem::PEPSubselectionUndoItem(JwPEPObject* pepObject, long extraWeight)
    : JwUndoItem(extraWeight + 72 +
                 4L * (pepObject != nullptr ? pepObject->getNumSelectedPoints() : 0)),
      object(pepObject) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(PEPSubselectionUndoItem);
    if (object == nullptr) return;
    object->ref();
    for (int i = 0; i < object->getNumSelectedPoints(); ++i)
        selectedPoints.append(object->getSelectedPoint(i)->getIndex());
    object->getMasterSelection(feature, vertex, edgeA, edgeB, face);
}

PEPSubselectionUndoItem::~PEPSubselectionUndoItem() {
    if (object != nullptr) object->unref();
}

void PEPSubselectionUndoItem::restoreSelection() {
    if (object == nullptr) return;
    object->clearLocateHighlight();
    object->beginSelectionChanges();
    object->deselectAll();
    for (int i = 0; i < selectedPoints.getLength(); ++i)
        object->setPointSelection(object->getPoint(selectedPoints.get(i)), TRUE);
    object->setMasterSelection(feature, vertex, edgeA, edgeB, face);
    object->endSelectionChanges();
}

void PEPSubselectionUndoItem::undo() { restoreSelection(); }

void PEPSubselectionUndoItem::dump() {
    static const char* const kFeatures[] = {"NONE", "POINT", "EDGE", "POLYGON", "EDGE_MIDPOINT"};
    std::fprintf(stderr,
                 "PEPSubselectionUndoItem: selPoints.getLength() = %d\n"
                 "                         masterSelection is a %s.\n",
                 selectedPoints.getLength(),
                 feature >= 0 && feature <= 4 ? kFeatures[feature] : "?");
    JwUndoItem::dump();
}

// PEPReactionUndo

JW_CONTAINER_ABSTRACT_SOURCE(PEPReactionUndo, PEPSubselectionUndoItem);
JW_UNDO_ITEM_INIT_CLASS(PEPReactionUndo, PEPSubselectionUndoItem)

PEPReactionUndo::PEPReactionUndo(JwPEPObject* pepObject, long extraWeight)
    : PEPSubselectionUndoItem(pepObject, extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(PEPReactionUndo);
}
PEPReactionUndo::~PEPReactionUndo() = default;

void PEPReactionUndo::undo() {
    if (object != nullptr) object->buildPEPLists();
    restoreSelection();
}

void PEPReactionUndo::dump() {
    std::fprintf(stderr, "PEPReactionUndo::");
    PEPSubselectionUndoItem::dump();
}

// PEPObjectPEPOperationUndo

JW_CONTAINER_ABSTRACT_SOURCE(PEPObjectPEPOperationUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(PEPObjectPEPOperationUndo, JwUndoItem)

PEPObjectPEPOperationUndo::PEPObjectPEPOperationUndo(JwPEPObject* pepObject, long extraWeight)
    : JwUndoItem(extraWeight + 60 + 656 + pepUndoValuesWeight(pepObject)), object(pepObject) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(PEPObjectPEPOperationUndo);
    if (object == nullptr) return;
    object->ref();
    ZvIndexedFaceSet* faceSet = object->getFaceSet();
    if (faceSet == nullptr) return;
    // The copy shares the attribute nodes; their values are copied apart.
    faceSetCopy = ZvDB::copyNode(faceSet, 0, FALSE);
    if (faceSetCopy != nullptr) faceSetCopy->ref();
    coordCopy = pepUndoCopyOf(faceSet->coord);
    normalCopy = pepUndoCopyOf(faceSet->normal);
    texCoordCopy = pepUndoCopyOf(faceSet->texCoord);
    colorCopy = pepUndoCopyOf(faceSet->color);
}

PEPObjectPEPOperationUndo::~PEPObjectPEPOperationUndo() {
    pepUndoRelease(faceSetCopy);
    pepUndoRelease(coordCopy);
    pepUndoRelease(normalCopy);
    pepUndoRelease(texCoordCopy);
    pepUndoRelease(colorCopy);
    if (object != nullptr) object->unref();
}

void PEPObjectPEPOperationUndo::undo() {
    ZvIndexedFaceSet* faceSet = object != nullptr ? object->getFaceSet() : nullptr;
    if (faceSet == nullptr || faceSetCopy == nullptr) return;
    faceSet->copyFieldValues(faceSetCopy, FALSE);
    pepUndoRestore(faceSet->coord, coordCopy);
    pepUndoRestore(faceSet->normal, normalCopy);
    pepUndoRestore(faceSet->texCoord, texCoordCopy);
    pepUndoRestore(faceSet->color, colorCopy);
    object->buildPEPLists();
}

void PEPObjectPEPOperationUndo::dump() {
    std::fprintf(stderr, "PEPObjectPEPOperationUndo____for PEP %p\n", static_cast<void*>(object));
}

// JwPEPObjectMotionCBUndo

JW_CONTAINER_ABSTRACT_SOURCE(JwPEPObjectMotionCBUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwPEPObjectMotionCBUndo, JwUndoItem)

JwPEPObjectMotionCBUndo::JwPEPObjectMotionCBUndo(JwPEPObject* pepObject) : JwUndoItem(56) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwPEPObjectMotionCBUndo);
    JW_CONTAINER_ADD_FIELD(pepObj, (pepObject));
    objectNode = pepObject != nullptr ? pepObject->getNode() : nullptr;
    if (objectNode != nullptr) objectNode->ref();
}

JwPEPObjectMotionCBUndo::~JwPEPObjectMotionCBUndo() {
    if (objectNode != nullptr) objectNode->unref();
}

void JwPEPObjectMotionCBUndo::undo() {
    SoNode* node = pepObj.getValue();
    if (node == nullptr || !node->isOfType(JwPEPObject::getClassTypeId())) return;
    auto* object = static_cast<JwPEPObject*>(node);
    object->clearLocateHighlight();
    object->invokeSelectionChangeCBs();
}
