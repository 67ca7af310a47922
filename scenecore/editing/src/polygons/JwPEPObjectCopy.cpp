/*
 * Copies the selected polygons of an object being edited into a copy buffer and pastes them into
 * the same or another object, and handles copy and paste of the face set's normal and texCoord
 * fields. Copying stores a face set and the matrix that takes it to world space in the selection
 * detail. Pasting reads both back, moves the points into the receiving object's space and merges
 * them into its face set. Both directions call refreshMatrices first, because objToWorld and
 * worldToObj are only as current as its last call.
 */
#include <scenecore/JwCopyBuffer.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwPEPObject.h>
#include <scenecore/JwPEPSelectionDetail.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwViewManager.h>
#include <scenecore/PEPUndoItems.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvAppearance.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTextureCoordinate.h>
#include <scenecore/ZvTransform.h>

#include "../objects/JwObjectUndoSupport.h"
#include "JwPEPFaceSetMerger.h"

namespace {

// Gives null both for a missing detail and for one of another type, so callers need a single null
// test before using the polygon-specific methods.
JwPEPSelectionDetail* pepCopyDetail(JwSelectionDetail* detail) {
    return detail != nullptr && detail->isOfType(JwPEPSelectionDetail::getClassTypeId())
               ? static_cast<JwPEPSelectionDetail*>(detail)
               : nullptr;
}

}  // namespace

// The result can be null, which copySubselectionDetail treats as nothing to copy. That caller
// takes its own reference before handing the face set on.
ZvIndexedFaceSet* JwPEPObject::getCopyOfSelectedPolys() {
    JwPEPFaceSetMerger merger(this);
    return merger.copySelectedPolys();
}

int JwPEPObject::addInFaceSet(ZvIndexedFaceSet* other) {
    JwPEPFaceSetMerger merger(this);
    return merger.addInFaceSet(other);
}

void JwPEPObject::refreshMatrices() {
    // Identity is set before the node test, so an object without a node ends with identity
    // matrices rather than those of an earlier call.
    objToWorld = worldToObj = SbMatrix::identity();
    ZvNode* node = getNode();
    if (node == nullptr) return;
    JwViewManager* views = JwManagerManager::getViewManager();
    SoGetMatrixAction action{views != nullptr && views->getActiveView() != nullptr
                                 ? views->getViewportRegion()
                                 : SbViewportRegion()};
    // From the scene root when this object is the master selection, so the
    // transforms above it count; alone, its own transform is all there is.
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    JwSelection* master = scene != nullptr ? scene->getMasterSelection() : nullptr;
    const SoFullPath* path =
        master != nullptr && master->getObject() == this ? master->getSelectionPath() : nullptr;
    // The path counts only if it ends exactly at this object's node. One ending elsewhere would
    // yield the matrix of a different node.
    if (path != nullptr && path->getLength() > 0 && path->getTail() == node)
        action.apply(const_cast<SoFullPath*>(path));
    else
        action.apply(node);
    objToWorld = action.getMatrix();
    worldToObj = action.getInverse();
}

int JwPEPObject::copySubselectionDetail(JwApplyMode mode, JwSelectionDetail* detail,
                                        JwCopyBuffer* buffer) {
    if (!beingEdited) return FALSE;
    // A check needs only a non-empty polygon selection, so it is answered before detail and buffer
    // are tested and may be made without them.
    if (mode == JW_CHECK) return selectedPolys.getLength() > 0;
    JwPEPSelectionDetail* pepDetail = pepCopyDetail(detail);
    if (pepDetail == nullptr || buffer == nullptr) return FALSE;
    ZvIndexedFaceSet* copied = getCopyOfSelectedPolys();
    if (copied == nullptr) return FALSE;
    // The local references on the face set, shape, carrier and path keep them alive while they are
    // handed over, and each is released at the end.
    copied->ref();
    auto* shape = new ZvShape;
    shape->ref();
    shape->geometry.setValue(copied);
    ZvNode* appearance = getAppearance();
    if (appearance != nullptr && appearance->isOfType(ZvAppearance::getClassTypeId())) {
        auto* from = static_cast<ZvAppearance*>(appearance);
        // The copy gets an appearance node of its own, filled with the material, texture and
        // textureTransform nodes of the source.
        auto* made = new ZvAppearance;
        made->material.setValue(from->material.getValue());
        made->texture.setValue(from->texture.getValue());
        made->textureTransform.setValue(from->textureTransform.getValue());
        shape->appearance.setValue(made);
    }
    refreshMatrices();
    JwObject* made = createObjectForNode(shape);
    // If no object could be made for the shape, the bare shape goes into the buffer. Only a
    // carrier that is a transform can take the world matrix, which places the copy where the
    // original stands.
    ZvNode* carrier = made != nullptr ? made->getNode() : shape;
    carrier->ref();
    if (carrier->isOfType(ZvTransform::getClassTypeId()))
        static_cast<ZvTransform*>(carrier)->setMatrix(objToWorld);
    auto* path = new SoPath(carrier);
    path->ref();
    auto* selection = new JwSelection(path);
    selection->setSubselectionDetail(pepDetail);
    // pasteSubselectionDetail needs these two values together: the points are in this object's
    // space, and the matrix says where that space lay at copy time.
    pepDetail->setCopyBufferFaceSet(copied);
    pepDetail->setCopyBufferToWorldMatrix(objToWorld);
    buffer->addAsIs(selection, JwCopyBuffer::COPY);
    path->unref();
    carrier->unref();
    shape->unref();
    copied->unref();
    return TRUE;
}

int JwPEPObject::pasteSubselectionDetail(JwApplyMode mode, JwSelectionDetail* detail,
                                         int saveUndo) {
    JwPEPSelectionDetail* pepDetail = pepCopyDetail(detail);
    ZvIndexedFaceSet* pasted = pepDetail != nullptr ? pepDetail->getCopyBufferFaceSet() : nullptr;
    if (mode == JW_CHECK || pepDetail == nullptr)
        return mode == JW_CHECK && pasted != nullptr && beingEdited;
    if (pasted == nullptr || faceSet == nullptr) return FALSE;
    refreshMatrices();
    ZvIndexedFaceSet* used = pasted;
    // Whichever face set ends up in use holds one reference from here, so each later exit releases
    // it once.
    used->ref();
    if (!(pepDetail->getCopyBufferToWorldMatrix() == objToWorld)) {
        // Into this object's space: through the world.
        used->unref();
        // Moving the points of the buffer's own face set would put them out of step with its
        // stored matrix and spoil a later paste, so a copy is moved.
        used = static_cast<ZvIndexedFaceSet*>(ZvDB::copyNode(pasted, 2, FALSE));
        if (used == nullptr) return FALSE;
        used->ref();
        // Points are multiplied from the left, so the copy's matrix applies first. With the source
        // shifted by 5 in x and this object by 2, a point at x = 1 goes to 6 in the world and 4
        // here.
        const SbMatrix toHere = pepDetail->getCopyBufferToWorldMatrix() * worldToObj;
        SoNode* coordNode = used->coord.getRealValue();
        if (coordNode != nullptr && coordNode->isOfType(ZvCoordinate::getClassTypeId())) {
            SoMFVec3f& values = static_cast<ZvCoordinate*>(coordNode)->point;
            // Notification is off during the loop so that observers do not react to each point.
            // The earlier setting is restored before the single touch.
            const int notify = values.isNotifyEnabled();
            values.enableNotify(FALSE);
            for (int i = 0; i < values.getNum(); ++i) {
                SbVec3f moved;
                toHere.multVecMatrix(values[i], moved);
                values.set1Value(i, moved);
            }
            values.enableNotify(notify);
            values.touch();
        }
    }
    // Checked before anything is saved or changed: a face set whose lists
    // do not fit its bindings is refused.
    JwPEPFaceSetMerger merger(this);
    if (!merger.fitsItsBindings(faceSet) || !merger.fitsItsBindings(used)) {
        used->unref();
        return FALSE;
    }
    if (saveUndo) {
        // Both undo items are created while the selection and polygons are still as they were
        // before the paste.
        jwSaveObjectUndoItem(new PEPSubselectionUndoItem(this, 100));
        jwSaveObjectUndoItem(new PEPObjectPEPOperationUndo(this, 0));
    }
    clearLocateHighlight();
    beginSelectionChanges();
    // Polygons from this index on are taken as the pasted ones, which relies on the merge
    // appending to polys. With 6 polygons before and 2 pasted, 6 and 7 become selected.
    const int oldCount = polys.getLength();
    deselectAll();
    const int merged = merger.addInFaceSet(used);
    for (int i = oldCount; i < polys.getLength(); ++i) setPolySelection(getPoly(i), TRUE);
    endSelectionChanges();
    used->unref();
    return merged;
}

int JwPEPObject::createDetailObject(JwApplyMode mode, JwSelectionDetail* detail,
                                    JwObject*& object) {
    JwPEPSelectionDetail* pepDetail = pepCopyDetail(detail);
    // Compares pointers, not contents: the object answers only for a detail whose buffer holds its
    // own face set. A check leaves the object argument untouched.
    if (pepDetail == nullptr || faceSet == nullptr || pepDetail->getCopyBufferFaceSet() != faceSet)
        return FALSE;
    if (mode != JW_CHECK) object = copyObject(2, FALSE);
    return TRUE;
}

int JwPEPObject::deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    // The field is recognised by its address inside the current face set; any other field goes to
    // the base class.
    if (faceSet == nullptr || (field != &faceSet->normal && field != &faceSet->texCoord))
        return JwVertexShapeObject::deleteSubselectionField(mode, field, saveUndo);
    if (mode == JW_APPLY) deleteSubselectionFieldValue(field, saveUndo);
    return TRUE;
}

int JwPEPObject::pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    SoNode* node = field != nullptr ? field->getRealValue() : nullptr;
    ZvSFNode* target = nullptr;
    if (faceSet != nullptr && node != nullptr) {
        // The target follows from the type of the node held by the field, not from the field
        // itself, so a normal node lands in normal wherever it came from. An empty field or
        // another node type goes to the base class.
        if (node->isOfType(ZvNormal::getClassTypeId())) target = &faceSet->normal;
        if (node->isOfType(ZvTextureCoordinate::getClassTypeId())) target = &faceSet->texCoord;
    }
    if (target == nullptr)
        return JwVertexShapeObject::pasteSubselectionField(mode, field, saveUndo);
    if (mode == JW_APPLY) setSubselectionFieldValue(target, static_cast<ZvNode*>(node), saveUndo);
    return TRUE;
}
