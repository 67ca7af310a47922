/*
 * Supplies a matrix that moves, turns and scales texture coordinates about a centre. A field event
 * marks the matrix as out of date, and getMatrix rebuilds it on the next request, so several
 * changes between two requests cost one rebuild.
 */
#include <playercore/YpTextureTransform.h>

#include "NodeFieldValues.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeClass.h>

#include <portmath/KqrRotation.h>

const YpNodeClass& YpTextureTransform::nodeClass() {
    static const YpNodeClass c("YpTextureTransform", ypNodeClassGuid(0x5B), nullptr,
                               {
                                   {"center", kYpSFVec2f, kYpKindExposedField, "0 0"},
                                   {"rotation", kYpSFFloat, kYpKindExposedField, "0"},
                                   {"scale", kYpSFVec2f, kYpKindExposedField, "1 1"},
                                   {"translation", kYpSFVec2f, kYpKindExposedField, "0 0"},
                               });
    return c;
}

YpNode* YpTextureTransform::create(YpNodeFields* block, YpNodeType* type,
                                   YpExecutionContext* scene) {
    return ypCreateNativeNode<YpTextureTransform>(block, type, scene);
}

YpNode* createYpTextureTransform(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpTextureTransform::create(block, type, scene);
}

YpTextureTransform::YpTextureTransform(YpNodeFields* block, YpNodeType* type,
                                       YpExecutionContext* scene)
    : YpNode(block, type, scene) {}

const YpGuid& YpTextureTransform::getTypeGuid() const { return nodeClass().getGuid(); }

int YpTextureTransform::eventInChanged(int) {
    YpNode::childChanged(kTransformChanged, this);
    matrixValid_ = false;
    if (getScene()) getScene()->requestRedraw(0);
    return 1;
}

// Returns a reference to the cached member, whose contents change when a later call rebuilds it.
// Steps that would have no effect are left out of the product.
const KqrMatrix& YpTextureTransform::getMatrix() {
    if (matrixValid_) return matrix_;
    const float* c = floatsField(this, kCenter);
    const float rotation = floatField(this, kRotation);
    const float* s = floatsField(this, kScale);
    const float* t = floatsField(this, kTranslation);
    const bool centred = c[0] != 0 || c[1] != 0;
    // Built from the last step back: each later step applies before it.
    matrix_.makeIdentity();
    if (centred) matrix_.setTranslate(KqrVec3f(-c[0], -c[1], 0));
    if (s[0] != 1 || s[1] != 1) {
        KqrMatrix scale;
        scale.setScale(KqrVec3f(s[0], s[1], 1));
        // multLeft puts the new step in front, so a coordinate is moved, then turned, then scaled,
        // and last shifted by minus the centre. With centre (0.5, 0.5) and scale 2, (0, 0) goes to
        // (0.5, 0.5), to (1, 1) and back to (0.5, 0.5).
        matrix_.multLeft(scale);
    }
    if (rotation != 0) {
        KqrMatrix turn;
        turn.setRotate(KqrRotation(0, 0, 1, rotation));
        matrix_.multLeft(turn);
    }
    // A nonzero centre needs this step even without a translation, to pair with the shift by minus
    // the centre made first.
    if (centred || t[0] != 0 || t[1] != 0) {
        KqrMatrix move;
        move.setTranslate(KqrVec3f(t[0] + c[0], t[1] + c[1], 0));
        matrix_.multLeft(move);
    }
    matrixValid_ = true;
    return matrix_;
}
