/*
 * Pairs static calls, which take the traversal state and, for changes, the node making them, with
 * protected virtual Elt methods that take only the operand, so a subclass can replace the
 * arithmetic while callers keep the same static interface.
 */
#pragma once
// The matrix texture coordinates are transformed by, accumulated by
// texture-transform nodes.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoAccumulatedElement.h>

class SoTextureMatrixElement : public SoAccumulatedElement {
    SO_ELEMENT_HEADER(SoTextureMatrixElement)
    static void initClass();

    static void makeIdentity(SoState* state, SoNode* node);
    static void mult(SoState* state, SoNode* node, const SbMatrix& matrix);
    static void translateBy(SoState* state, SoNode* node, const SbVec3f& translation);
    static void rotateBy(SoState* state, SoNode* node, const SbRotation& rotation);
    static void scaleBy(SoState* state, SoNode* node, const SbVec3f& scaleFactor);
    static const SbMatrix& get(SoState* state);

    void init(SoState* state) override;
    void push(SoState* state) override;

protected:
    virtual void makeEltIdentity();
    virtual void multElt(const SbMatrix& matrix);
    virtual void translateEltBy(const SbVec3f& translation);
    virtual void rotateEltBy(const SbRotation& rotation);
    virtual void scaleEltBy(const SbVec3f& scaleFactor);
    // Returns a reference to the member, not a copy, so a caller that needs the value to outlast
    // later changes to this element must copy it; a subclass may supply another matrix.
    virtual const SbMatrix& getElt() const { return matrix; }

    SbMatrix matrix;

private:
    static SoTextureMatrixElement* getWritable(SoState* state);
};
