/*
 * Registers a selection detail type once, base type first, and holds a counted reference to a
 * copied face set.
 */
#include <scenecore/JwPEPSelectionDetail.h>
#include <scenecore/ZvIndexedFaceSet.h>

void JwPEPSelectionDetail::initClass() {
    if (!classTypeId.isBad()) return;
    JwSelectionDetail::initClass();
    classTypeId = SoType::createType(JwSelectionDetail::getClassTypeId(), "JwPEPSelectionDetail");
}

JwPEPSelectionDetail::JwPEPSelectionDetail() { initClass(); }

JwPEPSelectionDetail::~JwPEPSelectionDetail() { setCopyBufferFaceSet(nullptr); }

void JwPEPSelectionDetail::setCopyBufferFaceSet(ZvIndexedFaceSet* faceSet) {
    // Taking the new reference first keeps the face set alive when the same one is set again.
    if (faceSet != nullptr) faceSet->ref();
    if (copyBufferFaceSet != nullptr) copyBufferFaceSet->unref();
    copyBufferFaceSet = faceSet;
}
