#pragma once
// The detail that carries polygons copied out of an edited face set through
// the copy buffer, with the matrix that places them in the world.

#include <scenecore/JwSelectionDetail.h>
#include <scenecore/SbMatrix.h>

class ZvIndexedFaceSet;

class JwPEPSelectionDetail : public JwSelectionDetail {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    JwPEPSelectionDetail();

    // Holds a reference on the face set; null clears.
    void setCopyBufferFaceSet(ZvIndexedFaceSet* faceSet);
    ZvIndexedFaceSet* getCopyBufferFaceSet() const { return copyBufferFaceSet; }
    void setCopyBufferToWorldMatrix(const SbMatrix& matrix) { copyBufferToWorldMatrix = matrix; }
    const SbMatrix& getCopyBufferToWorldMatrix() const { return copyBufferToWorldMatrix; }

protected:
    ~JwPEPSelectionDetail() override;

private:
    static inline SoType classTypeId = SoType::badType();
    ZvIndexedFaceSet* copyBufferFaceSet = nullptr;
    SbMatrix copyBufferToWorldMatrix = SbMatrix::identity();
};
