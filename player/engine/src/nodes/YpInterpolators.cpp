// The six concrete interpolators.
#include <playercore/YpColorInterpolator.h>
#include <playercore/YpCoordinateInterpolator.h>
#include <playercore/YpNormalInterpolator.h>
#include <playercore/YpOrientationInterpolator.h>
#include <playercore/YpPositionInterpolator.h>
#include <playercore/YpScalarInterpolator.h>

#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpNodeClass.h>

#include <portmath/KqrRotation.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One id per class, so a count mismatch can be told apart by the interpolator that reports it.
constexpr uint32_t kMsgColorCount = 0x40000503;
constexpr uint32_t kMsgCoordinateCount = 0x40000505;
constexpr uint32_t kMsgNormalCount = 0x40000543;
constexpr uint32_t kMsgOrientationCount = 0x40000544;
constexpr uint32_t kMsgPositionCount = 0x40000549;
constexpr uint32_t kMsgScalarCount = 0x4000054F;

// The shared code in YpInterpolator reaches both fields through kKeyValue and kValueChanged
// whatever the class, so the concrete classes all build their two fields here, in the same order.
std::vector<YpClassField> valueFields(int keyValueType, int valueType, const char* valueDefault) {
    return {{"keyValue", keyValueType, kYpKindExposedField, nullptr},
            {"value_changed", valueType, kYpKindEventOut, valueDefault}};
}

// The two key values to mix in interval i of n keys with m values; lower ==
// upper when there is one value only (nothing else to mix with).
struct Pair {
    // Indexes of whole key values, not of floats: callers multiply them by the number of
    // components.
    int lower, upper;
};
// With fewer values than keys, the intervals past the end keep mixing the last two values. For 5
// keys and 3 values, interval 2 gives values 1 and 2, and so does interval 4. Expects i to be at
// least 1.
Pair intervalValues(int i, int m) {
    if (m < 2) return {0, 0};
    if (i <= m - 1) return {i - 1, i};
    return {m - 2, m - 1};
}

// Hexcone HSV, each component in 0..1, hue 0 for grey.
void rgbToHsv(const float* rgb, float* hsv) {
    const float r = rgb[0], g = rgb[1], b = rgb[2];
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const float d = mx - mn;
    hsv[2] = mx;
    // Black has a maximum of 0, and the test keeps it from dividing by zero.
    hsv[1] = mx > 0 ? d / mx : 0;
    // Must come before the hue is worked out, which divides by d.
    if (d <= 0) {
        hsv[0] = 0;
        return;
    }
    float h;
    if (mx == r)
        h = (g - b) / d;
    else if (mx == g)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    // Brings the six sectors of the colour circle to 0..1. Pure blue gives 4 / 6 = 0.667. Red with
    // half blue, (1, 0, 0.5), gives -0.5 / 6 = -0.083, which the next line wraps to 0.917.
    h /= 6;
    if (h < 0) h += 1;
    hsv[0] = h;
}

void hsvToRgb(const float* hsv, float* rgb) {
    const float s = hsv[1], v = hsv[2];
    // Without saturation the hue has no effect, so all three components are the brightness.
    if (s <= 0) {
        rgb[0] = rgb[1] = rgb[2] = v;
        return;
    }
    float h = hsv[0] * 6;
    // Hue 1 is the same colour as hue 0 and would otherwise fall outside the six sectors.
    if (h >= 6) h -= 6;
    if (h < 0) h = 0;
    const int sector = int(h);
    const float f = h - float(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // One row per sector, in the order red, green, blue. Hue 0.5 with full saturation and
    // brightness gives sector 3, f = 0, p = 0 and q = 1, so row {p, q, v} yields (0, 1, 1), cyan.
    const float table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    std::memcpy(rgb, table[std::min(sector, 5)], sizeof(float) * 3);
}

// w is the share of lower, the same sense as weight_ from findInterval(): 1 gives lower, 0 gives
// upper. With w = 0.25, 2 and 10 mix to 0.5 + 7.5 = 8.
void mixFloats(const float* lower, const float* upper, float w, int count, float* out) {
    for (int c = 0; c < count; ++c) out[c] = w * lower[c] + (1 - w) * upper[c];
}

void normalise(float* v) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays as it is. It can occur when two opposite normals are mixed in equal
    // parts.
    if (len > 0)
        for (int c = 0; c < 3; ++c) v[c] /= len;
}

template <class T>
YpNode* createNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<T>(block, type, scene);
}

}  // namespace

// ---- shared by the classes

void YpInterpolator::settleWithoutSearch(int keys) {
    // With fewer than two keys the callers never run findInterval(), so interval_ would stay
    // kUnknown and the count check would report again at each fraction. With two or more keys
    // interval_ is left alone.
    if (keys < 1)
        interval_ = kNoKeys;
    else if (keys == 1)
        interval_ = kBeforeFirst;
}

// Computes one output value of 1, 3 or 4 floats for the scalar, position and orientation classes.
// components must match the field types of the class, since that many floats are copied straight
// into the output field. countId and text are used only to report that the numbers of keys and
// values differ.
void YpInterpolator::interpolateSingle(int components, bool rotation, uint32_t countId,
                                       const char* text) {
    const int n = listField<YpMFFloat>(this, kKey)->getCount();
    auto* values = static_cast<YpMFPlain*>(currentClassField(kKeyValue));
    const int m = values->getCount();
    // kUnknown means that the keys or values are new, so a mismatch isn't reported at each
    // fraction. The test has to come before the steps below, which overwrite interval_.
    if (interval_ == kUnknown && n != m) nodeWarning(countId, text, n, m);
    settleWithoutSearch(n);
    YpNodeFields* block = getFieldBlock();
    const int out = classFieldIndex(kValueChanged);
    YpField* field = classField(kValueChanged);
    // No path returns early from here on, so endEdit() is always reached.
    YpField::beginEdit(field, block, out);
    // A scalar field holds a plain float and the larger ones an array; both are seen as a pointer
    // to floats.
    float* value = components == 1 ? &static_cast<YpSFFloat*>(field)->value
                                   : static_cast<YpSFFloats*>(field)->value;
    const float* v = static_cast<const float*>(values->getData());
    auto copy = [&](int k) { std::memcpy(value, v + k * components, sizeof(float) * components); };
    if (n < 1 || m < 1) {
        field->reset();
    } else if (n == 1) {
        copy(0);
    } else {
        findInterval();
        if (interval_ <= kBeforeFirst) {
            copy(0);
        } else if (interval_ >= n) {
            // The shorter list decides which value is last: 4 keys with 2 values end on value 1,
            // and 2 keys with 4 values also end on value 1.
            copy(std::min(n, m) - 1);
        } else {
            // With a single value both indexes are 0, so the value is mixed with itself.
            const Pair p = intervalValues(interval_, m);
            const float* a = v + p.lower * components;
            const float* b = v + p.upper * components;
            if (rotation) {
                // weight_ is the share of the lower value, while slerp wants the part of the way
                // from a to b, hence 1 - weight_. Mixing the four numbers one by one would not
                // turn evenly from one rotation to the other.
                const KqrRotation r =
                    KqrRotation::slerp(KqrRotation(a), KqrRotation(b), 1 - weight_);
                r.getValue(value);
            } else {
                mixFloats(a, b, weight_, components, value);
            }
        }
    }
    YpNodeFields::endEdit(block, out);
}

// Computes a list of vectors, for the normal and coordinate classes. The values are stored key
// after key, perKey vectors for each. perKey is a reference to a member of the caller, because it
// is worked out only when interval_ is kUnknown and reused for the fractions that follow.
void YpInterpolator::interpolateVectors(int& perKey, bool normalised, uint32_t countId,
                                        const char* text) {
    const int n = listField<YpMFFloat>(this, kKey)->getCount();
    auto* values = static_cast<YpMFPlain*>(currentClassField(kKeyValue));
    const int m = values->getCount();
    YpNodeFields* block = getFieldBlock();
    const int out = classFieldIndex(kValueChanged);
    auto* field = static_cast<YpMFVec3f*>(classField(kValueChanged));
    if (interval_ == kUnknown) {
        // Whole-number division: 3 keys and 12 vectors give 4 per key. With 13 vectors it is still
        // 4, a warning is given and the last vector is never used. Fewer vectors than keys give 0.
        perKey = n >= 1 && m >= 1 ? m / n : 0;
        if (n >= 1 && m >= 1 && m % n != 0) nodeWarning(countId, text, m, n);
        if (perKey > 0) {
            YpField::beginEdit(field, block, out);
            field->setNumValues(perKey, nullptr);
            // The size is read back before writing, so a resize that fell short can't lead to a
            // write past the end of the list.
            if (field->getCount() == perKey) {
                float* last = field->getValues() + (perKey - 1) * 3;
                last[0] = last[1] = last[2] = 0;
            }
            YpNodeFields::endEdit(block, out);
        }
    }
    // Has to follow the block above, which depends on interval_ still being kUnknown.
    settleWithoutSearch(n);
    YpField::beginEdit(field, block, out);
    const float* v = static_cast<const float*>(values->getData());
    // Copies the vectors of one key without mixing. With perKey at 0 it empties the list.
    auto copyKey = [&](int key) {
        field->setNumValues(perKey, nullptr);
        if (perKey > 0 && field->getCount() == perKey)
            std::memcpy(field->getValues(), v + size_t(key) * perKey * 3,
                        sizeof(float) * 3 * size_t(perKey));
    };
    // Without keys or values the output list keeps what it held.
    if (n >= 1 && m >= 1) {
        if (n == 1) {
            copyKey(0);
        } else {
            findInterval();
            if (interval_ <= kBeforeFirst) {
                copyKey(0);
            } else if (interval_ >= n) {
                // The vectors of key n-1 end at n * perKey, which is never more than m, so the
                // copy stays inside the list.
                copyKey(n - 1);
            } else if (perKey > 0) {
                field->setNumValues(perKey, nullptr);
                // Interval i mixes the vectors of key i-1 with those of key i. With 4 per key and
                // interval 2, base is 4, so output vector 1 is mixed from vectors 5 and 9.
                const int base = (interval_ - 1) * perKey;
                for (int j = 0; j < perKey && j < field->getCount(); ++j) {
                    float* e = field->getValues() + j * 3;
                    mixFloats(v + (base + j) * 3, v + (base + perKey + j) * 3, weight_, 3, e);
                    // Mixing shortens unit vectors: halfway between (1, 0, 0) and (0, 1, 0) lies
                    // (0.5, 0.5, 0), with a length of about 0.71.
                    if (normalised) normalise(e);
                }
            }
        }
    }
    YpNodeFields::endEdit(block, out);
}

// ---- the classes

const YpNodeClass& YpScalarInterpolator::nodeClass() {
    static const YpNodeClass c("YpScalarInterpolator", ypNodeClassGuid(0x6C),
                               &YpInterpolator::nodeClass(),
                               valueFields(kYpMFFloat, kYpSFFloat, "0"));
    return c;
}
YpNode* YpScalarInterpolator::create(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return createNode<YpScalarInterpolator>(b, t, s);
}
YpNode* createYpScalarInterpolator(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return YpScalarInterpolator::create(b, t, s);
}
const YpGuid& YpScalarInterpolator::getTypeGuid() const { return nodeClass().getGuid(); }
void YpScalarInterpolator::interpolate() {
    // One float per value; false selects plain linear mixing.
    interpolateSingle(1, false, kMsgScalarCount,
                      "ScalarInterpolator: # keys (%d)  !=  # keyValues (%d)");
}

const YpNodeClass& YpPositionInterpolator::nodeClass() {
    static const YpNodeClass c("YpPositionInterpolator", ypNodeClassGuid(0x67),
                               &YpInterpolator::nodeClass(),
                               valueFields(kYpMFVec3f, kYpSFVec3f, "0 0 0"));
    return c;
}
YpNode* YpPositionInterpolator::create(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return createNode<YpPositionInterpolator>(b, t, s);
}
YpNode* createYpPositionInterpolator(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return YpPositionInterpolator::create(b, t, s);
}
const YpGuid& YpPositionInterpolator::getTypeGuid() const { return nodeClass().getGuid(); }
void YpPositionInterpolator::interpolate() {
    interpolateSingle(3, false, kMsgPositionCount,
                      "PositionInterpolator: # keys (%d)  !=  # keyValues (%d)");
}

const YpNodeClass& YpOrientationInterpolator::nodeClass() {
    // The default output is axis (0, 0, 1) with angle 0, that is, no rotation.
    static const YpNodeClass c("YpOrientationInterpolator", ypNodeClassGuid(0x66),
                               &YpInterpolator::nodeClass(),
                               valueFields(kYpMFRotation, kYpSFRotation, "0 0 1 0"));
    return c;
}
YpNode* YpOrientationInterpolator::create(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return createNode<YpOrientationInterpolator>(b, t, s);
}
YpNode* createYpOrientationInterpolator(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return YpOrientationInterpolator::create(b, t, s);
}
const YpGuid& YpOrientationInterpolator::getTypeGuid() const { return nodeClass().getGuid(); }
void YpOrientationInterpolator::interpolate() {
    // Four floats per value, an axis and an angle, mixed as a rotation and not number by number.
    interpolateSingle(4, true, kMsgOrientationCount,
                      "OrientationInterpolator: # keys (%d)  !=  # keyValues (%d)");
}

const YpNodeClass& YpNormalInterpolator::nodeClass() {
    // Here value_changed is itself a list, because each key stands for a whole set of normals. It
    // therefore has no default text.
    static const YpNodeClass c("YpNormalInterpolator", ypNodeClassGuid(0x65),
                               &YpInterpolator::nodeClass(),
                               valueFields(kYpMFVec3f, kYpMFVec3f, nullptr));
    return c;
}
YpNode* YpNormalInterpolator::create(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return createNode<YpNormalInterpolator>(b, t, s);
}
YpNode* createYpNormalInterpolator(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return YpNormalInterpolator::create(b, t, s);
}
const YpGuid& YpNormalInterpolator::getTypeGuid() const { return nodeClass().getGuid(); }
void YpNormalInterpolator::interpolate() {
    // true brings each mixed normal back to unit length.
    interpolateVectors(valuesPerKey_, true, kMsgNormalCount,
                       "NormalInterpolator: The number of keyValues (%d)  is not an integer "
                       "multiple of the number of keys (%d)");
}

const YpNodeClass& YpCoordinateInterpolator::nodeClass() {
    static const YpNodeClass c("YpCoordinateInterpolator", ypNodeClassGuid(0x50),
                               &YpInterpolator::nodeClass(),
                               valueFields(kYpMFVec3f, kYpMFVec3f, nullptr));
    return c;
}
YpNode* YpCoordinateInterpolator::create(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return createNode<YpCoordinateInterpolator>(b, t, s);
}
YpNode* createYpCoordinateInterpolator(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return YpCoordinateInterpolator::create(b, t, s);
}
const YpGuid& YpCoordinateInterpolator::getTypeGuid() const { return nodeClass().getGuid(); }
void YpCoordinateInterpolator::interpolate() {
    // Same path as the normals, but false leaves the lengths alone, since coordinates are points
    // and not directions.
    interpolateVectors(valuesPerKey_, false, kMsgCoordinateCount,
                       "CoordinateInterpolator: The number of keyValues (%d)  is not an integer "
                       "multiple of the number of keys (%d)");
}

const YpNodeClass& YpColorInterpolator::nodeClass() {
    static const YpNodeClass c("YpColorInterpolator", ypNodeClassGuid(0x4D),
                               &YpInterpolator::nodeClass(),
                               valueFields(kYpMFColor, kYpSFColor, "0 0 0"));
    return c;
}
YpNode* YpColorInterpolator::create(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return createNode<YpColorInterpolator>(b, t, s);
}
YpNode* createYpColorInterpolator(YpNodeFields* b, YpNodeType* t, YpExecutionContext* s) {
    return YpColorInterpolator::create(b, t, s);
}
const YpGuid& YpColorInterpolator::getTypeGuid() const { return nodeClass().getGuid(); }

// Follows the same steps as interpolateSingle() but mixes in HSV, so colours between two keys keep
// their strength instead of fading through grey. The count mismatch is reported with nodeInfo()
// here, not as a warning.
void YpColorInterpolator::interpolate() {
    const int n = listField<YpMFFloat>(this, kKey)->getCount();
    auto* values = listField<YpMFColor>(this, kKeyValue);
    const int m = values->getCount();
    if (interval_ == kUnknown && n != m)
        nodeInfo(kMsgColorCount, "ColorInterpolator: # keys (%d)  !=  # keyValues (%d)", n, m);
    // Comes after the count check, which needs to see kUnknown.
    settleWithoutSearch(n);
    YpNodeFields* block = getFieldBlock();
    const int out = classFieldIndex(kValueChanged);
    auto* field = static_cast<YpSFColor*>(classField(kValueChanged));
    YpField::beginEdit(field, block, out);
    float* value = field->value;
    const float* v = values->getValues();
    auto copy = [&](int k) { std::memcpy(value, v + k * 3, sizeof(float) * 3); };
    if (n < 1 || m < 1) {
        // Without keys or values the output is black.
        value[0] = value[1] = value[2] = 0;
    } else if (n == 1) {
        copy(0);
    } else {
        findInterval();
        if (interval_ <= kBeforeFirst) {
            copy(0);
        } else if (interval_ >= n) {
            copy(std::min(n, m) - 1);
        } else if (m < 2) {
            // A single value is copied as it is, without the way through HSV and back.
            copy(0);
        } else {
            const Pair p = intervalValues(interval_, m);
            float lower[3], upper[3], mixed[3];
            rgbToHsv(v + p.lower * 3, lower);
            rgbToHsv(v + p.upper * 3, upper);
            // A grey or black end has no hue of its own: it takes the other's.
            constexpr float kGrey = 0.01f;
            // From white to blue, white's stored hue 0 would be red. It takes blue's 0.667
            // instead, so the colours in between are pale blues. If both ends are grey, the hue
            // hardly shows and the first branch serves as well.
            if (lower[1] <= kGrey || lower[2] <= kGrey)
                lower[0] = upper[0];
            else if (upper[1] <= kGrey || upper[2] <= kGrey)
                upper[0] = lower[0];
            mixFloats(lower, upper, weight_, 3, mixed);
            hsvToRgb(mixed, value);
        }
    }
    YpNodeFields::endEdit(block, out);
}
