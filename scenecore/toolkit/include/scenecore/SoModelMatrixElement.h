#pragma once
// The model matrix that transform nodes accumulate (row vectors: a node's
// transform applies to what follows it), with the culling matrix cameras
// set and separators test their boxes against.

#include <cstdint>

#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoAccumulatedElement.h>

class SoModelMatrixElement : public SoAccumulatedElement {
    SO_ELEMENT_HEADER(SoModelMatrixElement)
    static void initClass();

    static void makeIdentity(SoState* state, SoNode* node);
    static void set(SoState* state, SoNode* node, const SbMatrix& matrix);
    // Each pre-multiplies: the new matrix is the operation's times the old.
    static void mult(SoState* state, SoNode* node, const SbMatrix& matrix);
    static void translateBy(SoState* state, SoNode* node, const SbVec3f& translation);
    static void rotateBy(SoState* state, SoNode* node, const SbRotation& rotation);
    static void scaleBy(SoState* state, SoNode* node, const SbVec3f& scaleFactor);
    static void setCullMatrix(SoState* state, SoNode* node, const SbMatrix& matrix);
    // The model matrix times the nearest culling matrix.
    static const SbMatrix& getCombinedCullMatrix(SoState* state);
    static const SbMatrix& get(SoState* state);
    static const SbMatrix& get(SoState* state, SbBool& isIdentity);
    // Save and restore around children, without write access or capture.
    static SbMatrix pushMatrix(SoState* state);
    static void popMatrix(SoState* state, const SbMatrix& matrix);

    // This element's matrix, without registering it with caches.
    const SbMatrix& getElt(SbBool& isIdentity) const {
        isIdentity = (flags & FLG_IDENTITY) != 0;
        return modelMatrix;
    }

    void init(SoState* state) override;
    void push(SoState* state) override;
    // No match below a node that set a culling matrix at this depth.
    SbBool matches(const SoElement* elt) const override;

protected:
    enum Flags { FLG_IDENTITY = 0x1, FLG_CULL_MATRIX = 0x2, FLG_COMBINED = 0x4 };

    virtual void makeEltIdentity();
    virtual void setElt(const SbMatrix& matrix);
    virtual void multElt(const SbMatrix& matrix);
    virtual void translateEltBy(const SbVec3f& translation);
    virtual void rotateEltBy(const SbRotation& rotation);
    virtual void scaleEltBy(const SbVec3f& scaleFactor);
    virtual SbMatrix pushMatrixElt();
    virtual void popMatrixElt(const SbMatrix& matrix);

    SbMatrix modelMatrix;
    SbMatrix cullMatrix;
    SbMatrix combinedMatrix;
    uint32_t flags = FLG_IDENTITY;

private:
    static SoModelMatrixElement* getWritable(SoState* state);
};
