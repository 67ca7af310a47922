#pragma once
// What the transformer's drag and feedback both read off a drag state: its
// family, the face or ball axis and side, and the corner of a scale knob.

#include <scenecore/SbVec3f.h>
#include <scenecore/SoTransformerDragger.h>

namespace transformerstate {

inline bool isRotate(int s) {
    return s >= SoTransformerDragger::ROTATE_POS_X && s <= SoTransformerDragger::ROTATE_NEG_Z;
}
inline bool isScale(int s) {
    return s >= SoTransformerDragger::SCALE_PPP && s <= SoTransformerDragger::SCALE_NNN;
}
inline bool isTranslate(int s) {
    return s >= SoTransformerDragger::TRANSLATE_POS_X && s <= SoTransformerDragger::TRANSLATE_NEG_Z;
}

// Rotate and translate states run +x, +y, +z, -x, -y, -z from their first;
// offset is the state minus that first one.
inline int axisOfFace(int offset) { return offset % 3; }
inline float signOfFace(int offset) { return offset < 3 ? 1.0f : -1.0f; }

// The corner of a scale state: PPP, PPN, PNP, PNN, NPP, NPN, NNP, NNN.
inline SbVec3f cornerOf(int state) {
    const int i = state - SoTransformerDragger::SCALE_PPP;
    return SbVec3f((i & 4) != 0 ? -1.0f : 1.0f, (i & 2) != 0 ? -1.0f : 1.0f,
                   (i & 1) != 0 ? -1.0f : 1.0f);
}

}  // namespace transformerstate
