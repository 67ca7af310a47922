#pragma once
// Current values of a node's class fields (routed values pulled first), by
// the field's position in the class's field list.

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>

inline bool boolField(const YpNode* node, int k) {
    return static_cast<YpSFBool*>(node->currentClassField(k))->value != 0;
}

inline float floatField(const YpNode* node, int k) {
    return static_cast<YpSFFloat*>(node->currentClassField(k))->value;
}

inline int32_t intField(const YpNode* node, int k) {
    return static_cast<YpSFInt32*>(node->currentClassField(k))->value;
}

// SFColor, SFVec2f, SFVec3f, SFRotation.
inline const float* floatsField(const YpNode* node, int k) {
    return static_cast<YpSFFloats*>(node->currentClassField(k))->value;
}

inline YpNode* nodeField(const YpNode* node, int k) {
    return static_cast<YpSFNode*>(node->currentClassField(k))->getValue();
}

// An MF field as its class (YpMFInt32, YpMFVec3f, ...).
template <class MF>
MF* listField(const YpNode* node, int k) {
    return static_cast<MF*>(node->currentClassField(k));
}
