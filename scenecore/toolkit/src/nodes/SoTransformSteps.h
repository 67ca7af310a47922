#pragma once
// A transform written as a product of translations, rotations and scales,
// the factor acting first on the left, and the two ways the transform
// nodes apply one: to the model matrix element (which may send each step
// to OpenGL) and to a matrix with its inverse.

#include <scenecore/SbMatrix.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoModelMatrixElement.h>

class SoTransformSteps {
public:
    void translate(const SbVec3f& v) { add(TRANSLATE, v, SbRotation::identity()); }
    void rotate(const SbRotation& r) { add(ROTATE, SbVec3f(0.0f, 0.0f, 0.0f), r); }
    void scale(const SbVec3f& s) { add(SCALE, s, SbRotation::identity()); }

    // The element pre-multiplies, so the last factor goes first.
    void applyTo(SoState* state, SoNode* node) const {
        for (int i = count_ - 1; i >= 0; --i) {
            const Step& step = steps_[i];
            switch (step.kind) {
                case TRANSLATE: SoModelMatrixElement::translateBy(state, node, step.vector); break;
                case ROTATE: SoModelMatrixElement::rotateBy(state, node, step.rotation); break;
                case SCALE: SoModelMatrixElement::scaleBy(state, node, step.vector); break;
            }
        }
    }

    // matrix ← product·matrix, inverse ← inverse·product⁻¹.
    void multInto(SbMatrix& matrix, SbMatrix& inverse) const {
        for (int i = count_ - 1; i >= 0; --i) {
            const Step& step = steps_[i];
            SbMatrix m, inv;
            switch (step.kind) {
                case TRANSLATE:
                    m.setTranslate(step.vector);
                    inv.setTranslate(-step.vector);
                    break;
                case ROTATE:
                    m.setRotate(step.rotation);
                    inv.setRotate(step.rotation.inverse());
                    break;
                case SCALE:
                    m.setScale(step.vector);
                    inv.setScale(SbVec3f(1.0f / step.vector[0], 1.0f / step.vector[1],
                                         1.0f / step.vector[2]));
                    break;
            }
            matrix.multLeft(m);
            inverse.multRight(inv);
        }
    }

private:
    enum Kind { TRANSLATE, ROTATE, SCALE };
    struct Step {
        Kind kind;
        SbVec3f vector;
        SbRotation rotation;
    };

    void add(Kind kind, const SbVec3f& v, const SbRotation& r) {
        if (count_ < kMaxSteps) steps_[count_++] = Step{kind, v, r};
    }

    static constexpr int kMaxSteps = 8;
    Step steps_[kMaxSteps];
    int count_ = 0;
};
