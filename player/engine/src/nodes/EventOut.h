#pragma once
// Setting a node's class field (its position k in the class's field list)
// and sending it along its routes: what sensors do with their eventOuts.

#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpSFields.h>

#include <algorithm>
#include <cstring>

// Sets the field through fn(field) and sends it; nothing for a missing field.
template <class Field, class Fn>
void sendClassField(YpNode* node, int k, Fn fn) {
    auto* field = static_cast<Field*>(node->classField(k));
    if (!field) return;
    fn(*field);
    YpNodeFields::sendEventOut(node->getFieldBlock(), node->classFieldIndex(k));
}

inline void sendBoolOut(YpNode* node, int k, bool value) {
    sendClassField<YpSFBool>(node, k, [&](YpSFBool& f) { f.value = value ? 1 : 0; });
}

inline void sendIntOut(YpNode* node, int k, int32_t value) {
    sendClassField<YpSFInt32>(node, k, [&](YpSFInt32& f) { f.value = value; });
}

inline void sendFloatOut(YpNode* node, int k, float value) {
    sendClassField<YpSFFloat>(node, k, [&](YpSFFloat& f) { f.value = value; });
}

// SFColor, SFVec2f, SFVec3f, SFRotation: up to four floats.
inline void sendFloatsOut(YpNode* node, int k, const float* values, int count) {
    sendClassField<YpSFFloats>(node, k, [&](YpSFFloats& f) {
        std::copy(values, values + std::clamp(count, 0, 4), f.value);
    });
}

inline void sendTimeOut(YpNode* node, int k, const YpTime& time) {
    sendClassField<YpSFTime>(node, k, [&](YpSFTime& f) { f.value = time; });
}

inline void sendIntsOut(YpNode* node, int k, const int32_t* values, int count) {
    sendClassField<YpMFInt32>(node, k, [&](YpMFInt32& f) {
        count = values ? std::clamp(count, 0, YpMField::kMaxCount) : 0;
        f.allocate(count);
        if (count > 0) std::memcpy(f.getValues(), values, size_t(count) * sizeof(int32_t));
    });
}
