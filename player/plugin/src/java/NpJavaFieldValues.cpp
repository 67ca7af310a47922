// The static natives of the vrml.nimbra field-value classes: one player
// field read or written for a Java field object, by its scope.

#include "NpJavaFields.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpSFields.h>

#include <playerbase/YpImageData.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// ---- the common rules

// The ids and names of one class's messages.
struct NpValueClass {
    // The field type that npStandaloneField and npBoundField are asked for, and for lists also the
    // type of the temporary value that npNewMF creates.
    int type;
    const char* name;
    uint32_t illegalId;      // setValue illegal argument
    uint32_t set1IllegalId;  // setIndexedValue illegal argument (0: the setValue one)
    uint32_t set1ConstId;
    uint32_t constId;
    uint32_t boundsId;
    uint32_t getRefusedId;
    int floats;  // floats of a float-array value or element, else 0
};

// Logs the text and then throws it. The Java exception is pending on return, so callers leave at
// once, which is why they write "return npIllegal(...)". The text goes through "%s" so that a
// percent sign in it is not taken for a format.
void npIllegal(JNIEnv* env, uint32_t id, const std::string& text) {
    npJavaWarning(id, "%s", text.c_str());
    npThrow(env, "java/lang/IllegalArgumentException", text.c_str());
}

// Writing to a const field only logs a warning; no Java exception is thrown, and the script runs
// on. The flag picks the message for one element or for the whole value.
void npWarnConst(const NpValueClass& c, bool one) {
    if (one)
        npJavaWarning(c.set1ConstId, "%s::set1Value : Cannot set value on a const field", c.name);
    else
        npJavaWarning(c.constId, "%s::setValue : Cannot set value on a const field", c.name);
}

// A refused read is also just logged, and the getters then answer with a substitute value such as
// 0 or an empty array.
void npWarnGetRefused(const NpValueClass& c) {
    npJavaWarning(c.getRefusedId, "%s::getValue : Cannot get value on this eventin", c.name);
}

// Sends an eventIn; the previous value comes back when the node refuses it.
void npSendEventIn(YpField* field, YpNodeFields* block, int index, const YpField& value) {
    // The new value is written into the field before the event is sent, so the old one has to be
    // saved first. If a float field holds 1 and the node refuses 2, the field goes back to 1.
    std::unique_ptr<YpField> previous(ypCreateFieldForClient(field->getType()));
    previous->copyValue(*field, nullptr);
    field->copyValue(value, nullptr);
    if (!ypSendEventIn(block, index)) field->copyValue(*previous, nullptr);
}

// Sets a single value (held in `value`, a field object of the class's
// type) through the target's scope.
void npSetSingle(JNIEnv* env, jobject object, const NpValueClass& c, const YpField& value) {
    // The last argument is true on the write paths and false on the read paths.
    const NpFieldTarget target = npResolveField(env, object, true);
    // A standalone value belongs to no node: it is overwritten directly, with no event, no scene
    // and no npRunOnManager. If npStandaloneField finds no field, the write has no effect.
    if (target.standalone()) {
        if (YpField* field = npStandaloneField(target, c.type)) field->copyValue(value, nullptr);
        return;
    }
    // Looking up the field, writing it and sending the event all happen inside one npRunOnManager
    // call. The lambda captures by reference, so it may use value and target only while this
    // function is still running.
    npRunOnManager(target.scene, [&] {
        YpNodeFields* block = nullptr;
        YpField* field = npBoundField(target, c.type, &block);
        if (!field) return;
        switch (npSetKindFor(target)) {
            // The value has to be in the field before ypSendEventOut runs, since that call gets
            // only the block and the index and not the value.
            case NpSetKind::kEventOut:
                field->copyValue(value, nullptr);
                ypSendEventOut(block, target.index);
                break;
            case NpSetKind::kEventIn: npSendEventIn(field, block, target.index, value); break;
            // The same as a plain eventIn, followed by a redraw request to the scene, which is
            // made even if the node refused the value.
            case NpSetKind::kEventInUpdate:
                npSendEventIn(field, block, target.index, value);
                target.scene->requestRedraw(0);
                break;
            case NpSetKind::kConst: npWarnConst(c, false); break;
            // The write is discarded without a warning.
            case NpSetKind::kDropped: break;
        }
    });
}

// Reads a single value into `out`; false when refused or not found.
bool npGetSingle(JNIEnv* env, jobject object, const NpValueClass& c, YpField& out) {
    // On every path that returns false, out is left as the caller made it, so callers either test
    // the result or rely on the initial value.
    const NpFieldTarget target = npResolveField(env, object, false);
    if (target.standalone()) {
        YpField* field = npStandaloneField(target, c.type);
        if (field) out.copyValue(*field, nullptr);
        return field != nullptr;
    }
    bool read = false;
    npRunOnManager(target.scene, [&] {
        // The scope is tested before the field is looked up, so a refused read neither finds nor
        // updates the field.
        if (npGetRefused(target.scope)) return npWarnGetRefused(c);
        YpNodeFields* block = nullptr;
        YpField* field = npBoundField(target, c.type, &block);
        if (!field) return;
        // The update has to come before the copy, otherwise out would get the value from before
        // it.
        ypUpdate(field, block, target.index);
        out.copyValue(*field, nullptr);
        read = true;
    });
    return read;
}

// ---- single values

constexpr NpValueClass kNpSFBool{kYpSFBool, "SFBool", 0, 0, 0, 0x8000043e, 0, 0x8000043f, 0};
// The columns follow the members of NpValueClass. Single values have 0 for both set1 ids and for
// boundsId, since they have no elements. Only classes whose setter can refuse its argument, the
// float arrays and SFImage, have an illegalId.
constexpr NpValueClass kNpSFColor{kYpSFColor, "SFColor", 0x80000442, 0, 0,
                                  0x80000440, 0,         0x80000441, 3};
constexpr NpValueClass kNpSFFloat{kYpSFFloat, "SFFloat", 0, 0, 0, 0x80000443, 0, 0x80000444, 0};
constexpr NpValueClass kNpSFImage{kYpSFImage, "SFImage", 0x80000447, 0, 0,
                                  0x80000445, 0,         0x80000446, 0};
// The const refusal of SFInt32 has an id of its own, next to its get one.
constexpr NpValueClass kNpSFInt32{kYpSFInt32, "SFInt32", 0, 0, 0, 0x80000457, 0, 0x80000448, 0};
constexpr NpValueClass kNpSFRotation{
    kYpSFRotation, "SFRotation", 0x8000044b, 0, 0, 0x80000449, 0, 0x8000044a, 4};
constexpr NpValueClass kNpSFString{kYpSFString, "SFString", 0, 0, 0, 0x8000044c, 0, 0x8000044d, 0};
constexpr NpValueClass kNpSFTime{kYpSFTime, "SFTime", 0, 0, 0, 0x8000044e, 0, 0x8000044f, 0};
constexpr NpValueClass kNpSFVec2f{kYpSFVec2f, "SFVec2f", 0x80000452, 0, 0,
                                  0x80000450, 0,         0x80000451, 2};
constexpr NpValueClass kNpSFVec3f{kYpSFVec3f, "SFVec3f", 0x80000455, 0, 0,
                                  0x80000453, 0,         0x80000454, 3};

// Like the other simple setters, this wraps the Java value in a field object of the class's type,
// so that npSetSingle can handle every type through copyValue.
void JNICALL npSFBoolSet(JNIEnv* env, jclass, jboolean value, jobject field) {
    YpSFBool v;
    v.value = value & 0xFF;
    npSetSingle(env, field, kNpSFBool, v);
}
// The result of npGetSingle is not tested: after a refused read the answer comes from v as it was
// constructed. Only a stored 1 counts as true, the same rule as in npFieldText.
jboolean JNICALL npSFBoolGet(JNIEnv* env, jclass, jobject field) {
    YpSFBool v;
    npGetSingle(env, field, kNpSFBool, v);
    return (v.value & 0xFF) == 1;
}
void JNICALL npSFFloatSet(JNIEnv* env, jclass, jfloat value, jobject field) {
    YpSFFloat v;
    v.value = value;
    npSetSingle(env, field, kNpSFFloat, v);
}
jfloat JNICALL npSFFloatGet(JNIEnv* env, jclass, jobject field) {
    YpSFFloat v;
    return npGetSingle(env, field, kNpSFFloat, v) ? v.value : 0.0f;
}
void JNICALL npSFInt32Set(JNIEnv* env, jclass, jint value, jobject field) {
    YpSFInt32 v;
    v.value = value;
    npSetSingle(env, field, kNpSFInt32, v);
}
jint JNICALL npSFInt32Get(JNIEnv* env, jclass, jobject field) {
    YpSFInt32 v;
    return npGetSingle(env, field, kNpSFInt32, v) ? v.value : 0;
}
// Java passes seconds as a double, while the player keeps a time in two words. The conversion is
// done here and undone in npSFTimeGet.
void JNICALL npSFTimeSet(JNIEnv* env, jclass, jdouble value, jobject field) {
    YpSFTime v;
    const NpTimeWords words = npSecondsToTime(value);
    v.value = YpTime(words.high, words.low);
    npSetSingle(env, field, kNpSFTime, v);
}
jdouble JNICALL npSFTimeGet(JNIEnv* env, jclass, jobject field) {
    YpSFTime v;
    if (!npGetSingle(env, field, kNpSFTime, v)) return 0.0;
    return npTimeToSeconds(v.value.high, v.value.low);
}
// A null text stands for the empty one.
void JNICALL npSFStringSet(JNIEnv* env, jclass, jstring value, jobject field) {
    YpSFString v;
    if (value) {
        const char* chars = env->GetStringUTFChars(value, nullptr);
        // The characters could not be obtained, so the field keeps its value and the pending Java
        // exception reaches the script.
        if (!chars) return;
        v.value = chars;
        env->ReleaseStringUTFChars(value, chars);
    }
    npSetSingle(env, field, kNpSFString, v);
}
jstring JNICALL npSFStringGet(JNIEnv* env, jclass, jobject field) {
    YpSFString v;
    npGetSingle(env, field, kNpSFString, v);
    return npNewString(env, v.value.getString());
}

// Float-array values: a null or short array is refused.
template <const NpValueClass& C, class Field>
void JNICALL npSFFloatsSet(JNIEnv* env, jclass, jfloatArray value, jobject field) {
    // Only a shorter array is refused. From a longer one the first C.floats numbers are taken, so
    // an SFColor given four floats uses three. The list setters are stricter and demand the exact
    // length.
    if (!value || env->GetArrayLength(value) < C.floats)
        return npIllegal(env, C.illegalId, std::string(C.name) + "::setValue: illegal argument");
    Field v;
    env->GetFloatArrayRegion(value, 0, C.floats, v.value);
    npSetSingle(env, field, C, v);
}
template <const NpValueClass& C, class Field>
jfloatArray JNICALL npSFFloatsGet(JNIEnv* env, jclass, jobject field) {
    Field v;
    // Four zeros are enough for the largest class here, SFRotation. A refused read therefore
    // returns an array of the normal length filled with zeros, and not null.
    float zero[4] = {};
    const float* values = npGetSingle(env, field, C, v) ? v.value : zero;
    jfloatArray array = env->NewFloatArray(C.floats);
    if (array) env->SetFloatArrayRegion(array, 0, C.floats, values);
    return array;
}

// Pixels n × c .. n × c + c - 1, high byte first.
void JNICALL npSFImageSet(JNIEnv* env, jclass, jint width, jint height, jint components,
                          jbyteArray pixels, jobject field) {
    // Beyond the largest side no pixel is read: the image becomes empty.
    const bool sized = width > 0 && height > 0 && width <= YpSFImageValue::kMaxSide &&
                       height <= YpSFImageValue::kMaxSide && components > 0;
    // The bytes the image takes from the array: 2 by 2 pixels of 3 components need 12. An unusable
    // size needs 0, so an array of any length passes the next test on that count.
    const int64_t needed = sized ? int64_t(width) * height * components : 0;
    if (!pixels || components < 1 || components > 4 || env->GetArrayLength(pixels) < needed)
        return npIllegal(env, kNpSFImage.illegalId, "SFImage::setValue: illegal argument");
    YpSFImage v;
    v.value.setSize(width, height, components);
    // The pixel store is tested after setSize, and an image without one is passed on as it is. The
    // cast of needed to jsize below loses nothing, because the check above has shown that it is at
    // most the array's length.
    if (v.value.getData() && needed > 0 && components <= 4) {
        std::string bytes(size_t(needed), '\0');
        env->GetByteArrayRegion(pixels, 0, jsize(needed), reinterpret_cast<jbyte*>(bytes.data()));
        for (int64_t n = 0; n < int64_t(width) * height; ++n) {
            // Each byte pushes the earlier ones up by eight bits, so the bytes 0x12, 0x34, 0x56 of
            // a three-component pixel become 0x123456.
            uint32_t packed = 0;
            for (int k = 0; k < components; ++k)
                packed = (packed << 8) | uint8_t(bytes[size_t(n * components + k)]);
            v.value.setPixel(n, packed);
        }
    }
    npSetSingle(env, field, kNpSFImage, v);
}
// The returned data comes from v, so the caller declares v itself and keeps it alive for as long
// as it uses the pointer. Null means a refused read or an image without data.
YpImageData* npImageOf(JNIEnv* env, jobject field, YpSFImage& v) {
    return npGetSingle(env, field, kNpSFImage, v) ? v.value.getData() : nullptr;
}
// Each image getter reads the whole field again. A script that asks for width, height and pixels
// makes three separate reads, and the field may change between them.
jint JNICALL npSFImageWidth(JNIEnv* env, jclass, jobject field) {
    YpSFImage v;
    YpImageData* data = npImageOf(env, field, v);
    return data ? data->getWidth() : 0;
}
jint JNICALL npSFImageHeight(JNIEnv* env, jclass, jobject field) {
    YpSFImage v;
    YpImageData* data = npImageOf(env, field, v);
    return data ? data->getHeight() : 0;
}
jint JNICALL npSFImageComponents(JNIEnv* env, jclass, jobject field) {
    YpSFImage v;
    YpImageData* data = npImageOf(env, field, v);
    return data ? data->getComponents() : 0;
}
jbyteArray JNICALL npSFImagePixels(JNIEnv* env, jclass, jobject field) {
    YpSFImage v;
    YpImageData* data = npImageOf(env, field, v);
    // One byte per component, with the product formed in 64 bits. No data or a zero size leads to
    // a Java array of length 0, not to null.
    const int64_t size =
        data ? int64_t(data->getWidth()) * data->getHeight() * data->getComponents() : 0;
    const uint8_t* bytes = size > 0 ? data->getPixels() : nullptr;
    jbyteArray array = env->NewByteArray(bytes ? jsize(size) : 0);
    if (array && bytes)
        env->SetByteArrayRegion(array, 0, jsize(size), reinterpret_cast<const jbyte*>(bytes));
    return array;
}

// ---- multiple values

constexpr NpValueClass kNpMFColor{kYpMFColor, "MFColor",  0x80000415, 0x80000416, 0x80000411,
                                  0x80000412, 0x80000413, 0x80000414, 3};
// A single number cannot have a wrong length, so the scalar lists MFFloat, MFInt32 and MFTime have
// 0 as set1IllegalId: their set1 refuses nothing but the index.
constexpr NpValueClass kNpMFFloat{kYpMFFloat, "MFFloat",  0x8000041b, 0, 0x80000417,
                                  0x80000418, 0x80000419, 0x8000041a, 0};
constexpr NpValueClass kNpMFInt32{kYpMFInt32, "MFInt32",  0x80000420, 0, 0x8000041c,
                                  0x8000041d, 0x8000041e, 0x8000041f, 0};
constexpr NpValueClass kNpMFRotation{kYpMFRotation, "MFRotation", 0x80000425,
                                     0x80000426,    0x80000421,   0x80000422,
                                     0x80000423,    0x80000424,   4};
constexpr NpValueClass kNpMFString{kYpMFString, "MFString", 0x8000042b, 0x8000042c, 0x80000427,
                                   0x80000428,  0x80000429, 0x8000042a, 0};
constexpr NpValueClass kNpMFTime{kYpMFTime,  "MFTime",   0x80000431, 0, 0x8000042d,
                                 0x8000042e, 0x8000042f, 0x80000430, 0};
constexpr NpValueClass kNpMFVec2f{kYpMFVec2f, "MFVec2f",  0x80000436, 0x80000437, 0x80000432,
                                  0x80000433, 0x80000434, 0x80000435, 2};
constexpr NpValueClass kNpMFVec3f{kYpMFVec3f, "MFVec3f",  0x8000043c, 0x8000043d, 0x80000438,
                                  0x80000439, 0x8000043a, 0x8000043b, 3};

using NpMFValue = std::unique_ptr<YpMField>;
// The element number that stands for the whole value.
constexpr int kNpWhole = INT32_MIN;

NpMFValue npNewMF(int type) {
    // The cast is valid only for a list type, so type must be one of the MF constants. The
    // unique_ptr owns the new field and deletes it on every way out of the natives, refusals
    // included.
    return NpMFValue(static_cast<YpMField*>(ypCreateFieldForClient(type)));
}

void npSet1Illegal(JNIEnv* env, const NpValueClass& c) {
    // A class without an id of its own for the indexed call falls back to that of setValue; the
    // text names set1Value in both cases.
    npIllegal(env, c.set1IllegalId ? c.set1IllegalId : c.illegalId,
              std::string(c.name) + "::set1Value: illegal argument");
}

// Applies the whole value (n kNpWhole) or element n through the target's
// scope.
void npSetMulti(JNIEnv* env, jobject object, const NpValueClass& c, YpMField& value, int n) {
    // For a single element, value is a list of length one, and n says where that element goes in
    // the target. For the whole value, value holds the complete new list.
    const NpFieldTarget target = npResolveField(env, object, true);
    const void* data = value.getElement(0);
    const int count = value.getCount();
    if (target.standalone()) {
        YpField* field = npStandaloneField(target, c.type);
        // The value becomes exactly the given elements.
        if (field && n == kNpWhole) field->copyValue(value, nullptr);
        // Writes one element at position n and leaves the others to the list, whereas the
        // whole-value copy above replaces everything.
        if (field && n != kNpWhole) ypMFSetValues(field, n, 1, data);
        return;
    }
    npRunOnManager(target.scene, [&] {
        YpNodeFields* block = nullptr;
        YpField* field = npBoundField(target, c.type, &block);
        if (!field) return;
        const int i = target.index;
        switch (npSetKindFor(target)) {
            case NpSetKind::kEventOut:
                // Here the library call gets the data and the block together, so there is no
                // separate copy and send as in npSetSingle.
                if (n == kNpWhole)
                    ypMFSetValueAsEventOut(field, block, i, count, data);
                else
                    ypMFSet1ValueAsEventOut(field, block, i, n, data);
                break;
            case NpSetKind::kEventIn:
            case NpSetKind::kEventInUpdate:
                if (n == kNpWhole)
                    ypMFSetValueAsEventIn(field, block, i, count, data);
                else
                    ypMFSet1ValueAsEventIn(field, block, i, n, data);
                // Both eventIn kinds share the code above; asking for the kind again singles out
                // the one that also needs a redraw.
                if (npSetKindFor(target) == NpSetKind::kEventInUpdate)
                    target.scene->requestRedraw(0);
                break;
            // The flag is true for a single element, which selects the set1Value message.
            case NpSetKind::kConst: npWarnConst(c, n != kNpWhole); break;
            case NpSetKind::kDropped: break;
        }
    });
}

// Reads the whole value (n kNpWhole) or element n into `out`; false when
// refused or out of range (a negative n included).
bool npGetMulti(JNIEnv* env, jobject object, const NpValueClass& c, YpMField& out, int n) {
    const NpFieldTarget target = npResolveField(env, object, false);
    bool read = false;
    // Shared by the standalone and the bound path, so both apply the same bounds rule. It sets
    // read only when out has really been filled.
    auto take = [&](YpField* field) {
        auto* values = static_cast<YpMField*>(field);
        if (n == kNpWhole) {
            out.copyValue(*values, nullptr);
            read = true;
        } else if (n < 0 || n >= values->getCount()) {
            npJavaWarning(c.boundsId, "%s::get1Value: index %d exceeds array bounds", c.name, n);
        } else {
            // The requested element is stored at position 0 of out, whatever n was. Callers
            // therefore read element 0 and expect a count of 1.
            ypMFSetValues(&out, 0, 1, values->getElement(n));
            read = true;
        }
    };
    if (target.standalone()) {
        if (YpField* field = npStandaloneField(target, c.type)) take(field);
        return read;
    }
    npRunOnManager(target.scene, [&] {
        // As in npGetSingle, the refusal comes before the lookup and the update.
        if (npGetRefused(target.scope)) return npWarnGetRefused(c);
        YpNodeFields* block = nullptr;
        YpField* field = npBoundField(target, c.type, &block);
        if (!field) return;
        ypUpdate(field, block, target.index);
        take(field);
    });
    return read;
}

// A negative index, or one past the largest count, is refused.
bool npIndexUsable(JNIEnv* env, const NpValueClass& c, jint index) {
    // Used by the setters only, before anything is written. The test knows the class limit, not
    // the current length of the list, so an index past the present end passes. On false a Java
    // exception is pending and the caller must return.
    if (index >= 0 && index < YpMField::kMaxCount) return true;
    npJavaWarning(c.boundsId, "%s::get1Value: index %d exceeds array bounds", c.name, index);
    npThrow(env, "java/lang/IllegalArgumentException",
            (std::string(c.name) + "::set1Value: illegal argument").c_str());
    return false;
}

bool npCountUsable(JNIEnv* env, const NpValueClass& c, jsize count) {
    // A count equal to kMaxCount is allowed, while the highest usable index is one less, since
    // indexes start at 0.
    if (count <= YpMField::kMaxCount) return true;
    npIllegal(env, c.illegalId, std::string(c.name) + "::setValue: illegal argument");
    return false;
}

// Float-array elements: every element must have the class's length, else
// the whole call is refused and the field left as it was.
template <const NpValueClass& C>
void JNICALL npMFFloatsSet(JNIEnv* env, jclass, jobjectArray values, jobject field) {
    if (!values)
        return npIllegal(env, C.illegalId, std::string(C.name) + "::setValue: illegal argument");
    const jsize count = env->GetArrayLength(values);
    if (!npCountUsable(env, C, count)) return;
    // The elements are collected in a temporary list, and the field is touched only by npSetMulti
    // at the end. That is what lets a bad element in the middle refuse the call without a
    // half-written field.
    NpMFValue v = npNewMF(C.type);
    v->setNumValues(count, nullptr);
    auto* out = static_cast<float*>(v->getData());
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jfloatArray>(env->GetObjectArrayElement(values, i));
        // A null element counts as length 0 and is refused like any other wrong length, because
        // C.floats is at least 2 in these classes.
        const jsize length = element ? env->GetArrayLength(element) : 0;
        if (length != C.floats) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "%s::construct: VRML Field and Java array sizes differ (%d != %d).",
                          C.name, int(length), C.floats);
            return npIllegal(env, C.illegalId, text);
        }
        // The elements lie one after another as plain floats: in an MFColor, element 2 starts at
        // float 6.
        env->GetFloatArrayRegion(element, 0, C.floats, out + size_t(i) * C.floats);
        // Without this, a long array would pile up one local reference per element until the
        // native returns.
        env->DeleteLocalRef(element);
    }
    npSetMulti(env, field, C, *v, kNpWhole);
}
template <const NpValueClass& C>
void JNICALL npMFFloatsSet1(JNIEnv* env, jclass, jint index, jfloatArray value, jobject field) {
    // The array is checked before the index, so if both are bad, the message and its id are those
    // of the array.
    if (!value || env->GetArrayLength(value) != C.floats) return npSet1Illegal(env, C);
    if (!npIndexUsable(env, C, index)) return;
    NpMFValue v = npNewMF(C.type);
    v->setNumValues(1, nullptr);
    env->GetFloatArrayRegion(value, 0, C.floats, static_cast<float*>(v->getData()));
    // The temporary list holds one element at position 0; index is its place in the target field.
    npSetMulti(env, field, C, *v, index);
}
template <const NpValueClass& C>
jobjectArray JNICALL npMFFloatsGet(JNIEnv* env, jclass, jobject field) {
    NpMFValue v = npNewMF(C.type);
    // A refused read gives an outer array of length 0, so the script does not have to deal with
    // null.
    const int count = npGetMulti(env, field, C, *v, kNpWhole) ? v->getCount() : 0;
    jclass floats = env->FindClass("[F");
    jobjectArray result = floats ? env->NewObjectArray(count, floats, nullptr) : nullptr;
    for (int i = 0; result && i < count; ++i) {
        jfloatArray element = env->NewFloatArray(C.floats);
        // The allocation failed and Java has an OutOfMemoryError pending, so the partly filled
        // result is dropped.
        if (!element) return nullptr;
        env->SetFloatArrayRegion(element, 0, C.floats, static_cast<const float*>(v->getElement(i)));
        env->SetObjectArrayElement(result, i, element);
        env->DeleteLocalRef(element);
    }
    return result;
}
template <const NpValueClass& C>
jfloatArray JNICALL npMFFloatsGet1(JNIEnv* env, jclass, jint index, jobject field) {
    NpMFValue v = npNewMF(C.type);
    float zero[4] = {};
    // The count is tested too, so that element 0 is read only when exactly one element has
    // arrived. Otherwise the script gets C.floats zeros.
    const bool read = npGetMulti(env, field, C, *v, index) && v->getCount() == 1;
    jfloatArray result = env->NewFloatArray(C.floats);
    if (result)
        env->SetFloatArrayRegion(result, 0, C.floats,
                                 read ? static_cast<const float*>(v->getElement(0)) : zero);
    return result;
}

// Scalar elements: float, int32 and time.
template <const NpValueClass& C, class JArray, class JElement, class Element>
struct NpMFScalars {
    // Only times need a real conversion, between seconds as a double and the two words of YpTime;
    // floats and integers are just cast. toJava is the reverse.
    static Element toElement(JElement value) {
        if constexpr (std::is_same_v<Element, YpTime>) {
            const NpTimeWords words = npSecondsToTime(value);
            return YpTime(words.high, words.low);
        } else {
            return Element(value);
        }
    }
    static JElement toJava(const Element& value) {
        if constexpr (std::is_same_v<Element, YpTime>)
            return npTimeToSeconds(value.high, value.low);
        else
            return JElement(value);
    }
    // The natives are static members because JNI calls them as plain functions, without an object.
    // Each instantiation supplies a set of four for one class.
    static void JNICALL set(JNIEnv* env, jclass, JArray values, jobject field) {
        if (!values)
            return npIllegal(env, C.illegalId,
                             std::string(C.name) + "::setValue: illegal argument");
        const jsize count = env->GetArrayLength(values);
        if (!npCountUsable(env, C, count)) return;
        // Java elements first go to a buffer of their own type, since the stored type may differ
        // in layout, as jdouble and YpTime do. The extra element keeps the buffer from being empty
        // when count is 0.
        std::unique_ptr<JElement[]> java(new JElement[size_t(count) + 1]);
        region(env, values, count, java.get());
        NpMFValue v = npNewMF(C.type);
        v->setNumValues(count, nullptr);
        auto* out = static_cast<Element*>(v->getData());
        for (jsize i = 0; i < count; ++i) out[i] = toElement(java[size_t(i)]);
        npSetMulti(env, field, C, *v, kNpWhole);
    }
    static void JNICALL set1(JNIEnv* env, jclass, jint index, JElement value, jobject field) {
        // The index is the only thing that can be refused here, and it is checked before the
        // temporary list is made.
        if (!npIndexUsable(env, C, index)) return;
        NpMFValue v = npNewMF(C.type);
        v->setNumValues(1, nullptr);
        *static_cast<Element*>(v->getData()) = toElement(value);
        npSetMulti(env, field, C, *v, index);
    }
    static JArray JNICALL get(JNIEnv* env, jclass, jobject field) {
        NpMFValue v = npNewMF(C.type);
        // A refused read is treated as an empty list, so make returns an array of length 0.
        const int count = npGetMulti(env, field, C, *v, kNpWhole) ? v->getCount() : 0;
        std::unique_ptr<JElement[]> java(new JElement[size_t(count) + 1]);
        for (int i = 0; i < count; ++i)
            java[size_t(i)] = toJava(static_cast<const Element*>(v->getData())[i]);
        return make(env, count, java.get());
    }
    static JElement JNICALL get1(JNIEnv* env, jclass, jint index, jobject field) {
        NpMFValue v = npNewMF(C.type);
        // A refused or out-of-range read gives 0, which a script cannot tell from a stored 0.
        if (!npGetMulti(env, field, C, *v, index) || v->getCount() != 1) return JElement(0);
        return toJava(*static_cast<const Element*>(v->getData()));
    }
    static void region(JNIEnv* env, JArray a, jsize n, JElement* out) {
        // The constexpr tests leave just the JNI call that fits JElement in each instantiation.
        // With plain ifs the others would have to compile as well, and they do not accept this
        // array type.
        if constexpr (std::is_same_v<JElement, jfloat>) env->GetFloatArrayRegion(a, 0, n, out);
        if constexpr (std::is_same_v<JElement, jint>) env->GetIntArrayRegion(a, 0, n, out);
        if constexpr (std::is_same_v<JElement, jdouble>) env->GetDoubleArrayRegion(a, 0, n, out);
    }
    // The counterpart of region. The result is null only when Java could not allocate the array,
    // with its exception pending.
    static JArray make(JNIEnv* env, jsize n, const JElement* values) {
        JArray a = nullptr;
        if constexpr (std::is_same_v<JElement, jfloat>) {
            a = env->NewFloatArray(n);
            if (a) env->SetFloatArrayRegion(a, 0, n, values);
        }
        if constexpr (std::is_same_v<JElement, jint>) {
            a = env->NewIntArray(n);
            if (a) env->SetIntArrayRegion(a, 0, n, values);
        }
        if constexpr (std::is_same_v<JElement, jdouble>) {
            a = env->NewDoubleArray(n);
            if (a) env->SetDoubleArrayRegion(a, 0, n, values);
        }
        return a;
    }
};
using NpMFFloatNatives = NpMFScalars<kNpMFFloat, jfloatArray, jfloat, float>;
using NpMFInt32Natives = NpMFScalars<kNpMFInt32, jintArray, jint, int32_t>;
using NpMFTimeNatives = NpMFScalars<kNpMFTime, jdoubleArray, jdouble, YpTime>;

// MFString: a null array, a null element or a null string is refused.
bool npStringOf(JNIEnv* env, jstring text, YpString* out) {
    // False means that out was not written, so the callers can refuse the call before any field is
    // touched.
    if (!text) return false;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return false;
    *out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return true;
}
void JNICALL npMFStringSet(JNIEnv* env, jclass, jobjectArray values, jobject field) {
    const std::string illegal = "MFString::setValue: illegal argument";
    if (!values) return npIllegal(env, kNpMFString.illegalId, illegal);
    const jsize count = env->GetArrayLength(values);
    if (!npCountUsable(env, kNpMFString, count)) return;
    // As with the float arrays, the strings go into a temporary list first, so a null string
    // halfway leaves the field unchanged.
    NpMFValue v = npNewMF(kYpMFString);
    v->setNumValues(count, nullptr);
    auto* out = static_cast<YpMFString*>(v.get())->getValues();
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(values, i));
        if (!npStringOf(env, text, &out[i])) return npIllegal(env, kNpMFString.illegalId, illegal);
        env->DeleteLocalRef(text);
    }
    npSetMulti(env, field, kNpMFString, *v, kNpWhole);
}
void JNICALL npMFStringSet1(JNIEnv* env, jclass, jint index, jstring value, jobject field) {
    NpMFValue v = npNewMF(kYpMFString);
    v->setNumValues(1, nullptr);
    // The string is checked before the index, the same order as in npMFFloatsSet1.
    if (!npStringOf(env, value, static_cast<YpMFString*>(v.get())->getValues()))
        return npSet1Illegal(env, kNpMFString);
    if (!npIndexUsable(env, kNpMFString, index)) return;
    npSetMulti(env, field, kNpMFString, *v, index);
}
jobjectArray JNICALL npMFStringGet(JNIEnv* env, jclass, jobject field) {
    NpMFValue v = npNewMF(kYpMFString);
    const int count = npGetMulti(env, field, kNpMFString, *v, kNpWhole) ? v->getCount() : 0;
    jclass strings = env->FindClass("java/lang/String");
    jobjectArray result = strings ? env->NewObjectArray(count, strings, nullptr) : nullptr;
    // texts points into v, so v has to live until the loop has made the last Java string.
    const YpString* texts = static_cast<YpMFString*>(v.get())->getValues();
    for (int i = 0; result && i < count; ++i) {
        jstring text = npNewString(env, texts[i].getString());
        env->SetObjectArrayElement(result, i, text);
        // Each string is already held by the result array, so its local reference can go;
        // otherwise they would add up over a long list.
        env->DeleteLocalRef(text);
    }
    return result;
}
jstring JNICALL npMFStringGet1(JNIEnv* env, jclass, jint index, jobject field) {
    NpMFValue v = npNewMF(kYpMFString);
    // A refused read, or an index outside the list, returns an empty string and not null.
    const bool read = npGetMulti(env, field, kNpMFString, *v, index) && v->getCount() == 1;
    return npNewString(env,
                       read ? static_cast<YpMFString*>(v.get())->getValues()[0].getString() : "");
}

// ---- registration

#define NP_NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }

const JNINativeMethod kNpSFBoolMethods[] = {
    NP_NATIVE("setValue", "(ZLjava/lang/Object;)V", npSFBoolSet),
    NP_NATIVE("getValue", "(Ljava/lang/Object;)Z", npSFBoolGet)};
const JNINativeMethod kNpSFFloatMethods[] = {
    NP_NATIVE("setValue", "(FLjava/lang/Object;)V", npSFFloatSet),
    NP_NATIVE("getValue", "(Ljava/lang/Object;)F", npSFFloatGet)};
const JNINativeMethod kNpSFInt32Methods[] = {
    NP_NATIVE("setValue", "(ILjava/lang/Object;)V", npSFInt32Set),
    NP_NATIVE("getValue", "(Ljava/lang/Object;)I", npSFInt32Get)};
const JNINativeMethod kNpSFTimeMethods[] = {
    NP_NATIVE("setValue", "(DLjava/lang/Object;)V", npSFTimeSet),
    NP_NATIVE("getValue", "(Ljava/lang/Object;)D", npSFTimeGet)};
const JNINativeMethod kNpSFStringMethods[] = {
    NP_NATIVE("setValue", "(Ljava/lang/String;Ljava/lang/Object;)V", npSFStringSet),
    NP_NATIVE("getValue", "(Ljava/lang/Object;)Ljava/lang/String;", npSFStringGet)};
// The parentheses around npSFFloatsSet<C, Field> are needed: without them the preprocessor would
// take the comma in the template arguments as the start of another argument of NP_NATIVE.
#define NP_SF_FLOATS(C, Field)                                                         \
    {                                                                                  \
        NP_NATIVE("setValue", "([FLjava/lang/Object;)V", (npSFFloatsSet<C, Field>)),   \
            NP_NATIVE("getValue", "(Ljava/lang/Object;)[F", (npSFFloatsGet<C, Field>)) \
    }
const JNINativeMethod kNpSFColorMethods[] = NP_SF_FLOATS(kNpSFColor, YpSFColor);
const JNINativeMethod kNpSFRotationMethods[] = NP_SF_FLOATS(kNpSFRotation, YpSFRotation);
const JNINativeMethod kNpSFVec2fMethods[] = NP_SF_FLOATS(kNpSFVec2f, YpSFVec2f);
const JNINativeMethod kNpSFVec3fMethods[] = NP_SF_FLOATS(kNpSFVec3f, YpSFVec3f);
// The setter takes width, height, components and bytes in one call, while reading is split over
// four getters.
const JNINativeMethod kNpSFImageMethods[] = {
    NP_NATIVE("setValue", "(III[BLjava/lang/Object;)V", npSFImageSet),
    NP_NATIVE("getWidth", "(Ljava/lang/Object;)I", npSFImageWidth),
    NP_NATIVE("getHeight", "(Ljava/lang/Object;)I", npSFImageHeight),
    NP_NATIVE("getComponents", "(Ljava/lang/Object;)I", npSFImageComponents),
    NP_NATIVE("getPixels", "(Ljava/lang/Object;)[B", npSFImagePixels)};
// With one template argument there is no comma to hide, so no extra parentheses are needed here.
#define NP_MF_FLOATS(C)                                                                  \
    {                                                                                    \
        NP_NATIVE("setValue", "([[FLjava/lang/Object;)V", npMFFloatsSet<C>),             \
            NP_NATIVE("setIndexedValue", "(I[FLjava/lang/Object;)V", npMFFloatsSet1<C>), \
            NP_NATIVE("getValue", "(Ljava/lang/Object;)[[F", npMFFloatsGet<C>),          \
            NP_NATIVE("getIndexedValue", "(ILjava/lang/Object;)[F", npMFFloatsGet1<C>)   \
    }
const JNINativeMethod kNpMFColorMethods[] = NP_MF_FLOATS(kNpMFColor);
const JNINativeMethod kNpMFRotationMethods[] = NP_MF_FLOATS(kNpMFRotation);
const JNINativeMethod kNpMFVec2fMethods[] = NP_MF_FLOATS(kNpMFVec2f);
const JNINativeMethod kNpMFVec3fMethods[] = NP_MF_FLOATS(kNpMFVec3f);
// A and E are the signatures of the array and of the element. Neighbouring string literals join,
// so with "[F" the setValue signature becomes "([FLjava/lang/Object;)V". They must be literals for
// this to work.
#define NP_MF_SCALARS(N, A, E)                                                    \
    {                                                                             \
        NP_NATIVE("setValue", "(" A "Ljava/lang/Object;)V", N::set),              \
            NP_NATIVE("setIndexedValue", "(I" E "Ljava/lang/Object;)V", N::set1), \
            NP_NATIVE("getValue", "(Ljava/lang/Object;)" A, N::get),              \
            NP_NATIVE("getIndexedValue", "(ILjava/lang/Object;)" E, N::get1)      \
    }
const JNINativeMethod kNpMFFloatMethods[] = NP_MF_SCALARS(NpMFFloatNatives, "[F", "F");
const JNINativeMethod kNpMFInt32Methods[] = NP_MF_SCALARS(NpMFInt32Natives, "[I", "I");
const JNINativeMethod kNpMFTimeMethods[] = NP_MF_SCALARS(NpMFTimeNatives, "[D", "D");
const JNINativeMethod kNpMFStringMethods[] = {
    NP_NATIVE("setValue", "([Ljava/lang/String;Ljava/lang/Object;)V", npMFStringSet),
    NP_NATIVE("setIndexedValue", "(ILjava/lang/String;Ljava/lang/Object;)V", npMFStringSet1),
    NP_NATIVE("getValue", "(Ljava/lang/Object;)[Ljava/lang/String;", npMFStringGet),
    NP_NATIVE("getIndexedValue", "(ILjava/lang/Object;)Ljava/lang/String;", npMFStringGet1)};

// The count comes from sizeof, so methods has to be the array itself; a pointer to it would give a
// wrong number.
#define NP_CLASS(name, methods) \
    { name, methods, int(sizeof(methods) / sizeof(methods[0])) }
// A class needs its entry here as well as its method table, because npFieldValueNatives hands out
// this list alone.
const NpNativeClass kNpValueClasses[] = {
    NP_CLASS("vrml/nimbra/SFBool", kNpSFBoolMethods),
    NP_CLASS("vrml/nimbra/SFColor", kNpSFColorMethods),
    NP_CLASS("vrml/nimbra/SFFloat", kNpSFFloatMethods),
    NP_CLASS("vrml/nimbra/SFImage", kNpSFImageMethods),
    NP_CLASS("vrml/nimbra/SFInt32", kNpSFInt32Methods),
    NP_CLASS("vrml/nimbra/SFRotation", kNpSFRotationMethods),
    NP_CLASS("vrml/nimbra/SFString", kNpSFStringMethods),
    NP_CLASS("vrml/nimbra/SFTime", kNpSFTimeMethods),
    NP_CLASS("vrml/nimbra/SFVec2f", kNpSFVec2fMethods),
    NP_CLASS("vrml/nimbra/SFVec3f", kNpSFVec3fMethods),
    NP_CLASS("vrml/nimbra/MFColor", kNpMFColorMethods),
    NP_CLASS("vrml/nimbra/MFFloat", kNpMFFloatMethods),
    NP_CLASS("vrml/nimbra/MFInt32", kNpMFInt32Methods),
    NP_CLASS("vrml/nimbra/MFRotation", kNpMFRotationMethods),
    NP_CLASS("vrml/nimbra/MFString", kNpMFStringMethods),
    NP_CLASS("vrml/nimbra/MFTime", kNpMFTimeMethods),
    NP_CLASS("vrml/nimbra/MFVec2f", kNpMFVec2fMethods),
    NP_CLASS("vrml/nimbra/MFVec3f", kNpMFVec3fMethods),
};

}  // namespace

// The count follows from the size of the table, so a new entry is picked up without a change here.
// The table is static and stays owned by this code.
void npFieldValueNatives(const NpNativeClass** classes, int* count) {
    *classes = kNpValueClasses;
    *count = int(sizeof(kNpValueClasses) / sizeof(kNpValueClasses[0]));
}
