/*
 * Gives scripts VRML field values as Duktape objects and moves values between those objects and
 * engine fields. Composite SF values and SFImage keep their numbers in hidden buffers, while MF
 * values are proxies over a hidden array of converted elements. install must run first, because
 * objects get their prototype and proxy handler from the heap stash. Engine data enters through
 * push and leaves through store, and pushConverted coerces or copies script input to a given type
 * in between. An in-place change calls markChanged, which follows the hidden owner links up to a
 * slot number and reports that slot to the host.
 */
#include <playerscript/ScriptValues.h>

#include "ScriptMath.h"

#include <playerscript/ScriptHeap.h>
#include <playerscript/ScriptNodes.h>
#include <playerscript/ScriptText.h>

#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpSFields.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

using namespace script_math;

// Both keys are hidden symbols, which ordinary script property access does not reach. Duktape also
// applies a hidden key used on a proxy directly to its target without calling the traps, so the
// same lookups work on an MF proxy and on its target.
const char* const ScriptValues::kKindKey = DUK_HIDDEN_SYMBOL("kind");
// Holds either a slot number, for a value sitting directly in a slot, or the containing object,
// for an element of an MF value or the pixels of an image. No owner means that changes are not
// reported.
const char* const ScriptValues::kOwnerKey = DUK_HIDDEN_SYMBOL("owner");

namespace {

// Fixed buffer of doubles: four for a composite SF value, three for an SFImage.
constexpr const char* kData = DUK_HIDDEN_SYMBOL("data");
// Plain array on the MF target. Values are converted before they go in, so readers can rely on the
// element type.
constexpr const char* kElements = DUK_HIDDEN_SYMBOL("elements");
// The MFInt32 proxy of an SFImage, not a bare array.
constexpr const char* kPixels = DUK_HIDDEN_SYMBOL("pixels");
// These two name entries in the heap stash, which scripts cannot see, so plain strings are enough.
constexpr const char* kPrototypes = "prototypes";
constexpr const char* kMFHandler = "mfHandler";
// Upper bound on the owner links markChanged follows. The chains built here need two: element to
// MF value to slot, or pixels to image to slot.
constexpr int kMaxOwnerDepth = 4;

using Method = ScriptValues::Method;

// Zero doubles as the test for "not a composite value object": scalars, strings, nodes, images and
// MF types all end in the default case.
int componentCount(int type) {
    switch (type) {
        case kYpSFVec2f: return 2;
        case kYpSFColor:
        case kYpSFVec3f: return 3;
        case kYpSFRotation: return 4;
        default: return 0;
    }
}

// The SF type of an MF type's elements; -1 for types scripts cannot hold.
int elementType(int type) {
    switch (type) {
        case kYpMFColor: return kYpSFColor;
        case kYpMFFloat: return kYpSFFloat;
        case kYpMFInt32: return kYpSFInt32;
        case kYpMFNode: return kYpSFNode;
        case kYpMFRotation: return kYpSFRotation;
        case kYpMFString: return kYpSFString;
        case kYpMFTime: return kYpSFTime;
        case kYpMFVec2f: return kYpSFVec2f;
        case kYpMFVec3f: return kYpSFVec3f;
        default: return -1;
    }
}

bool isMF(int type) { return elementType(type) >= 0; }

[[noreturn]] void expected(duk_context* ctx, int type) {
    (void)duk_error(ctx, DUK_ERR_TYPE_ERROR, "%s expected", ypFieldTypeName(type));
    std::abort();  // not reached: duk_error throws
}

// Doubles beyond the float range become infinities, as a conversion would,
// without relying on undefined behaviour.
float toFloat(double v) {
    // NaN fails both comparisons and is passed on as a float NaN. 1e39 becomes infinity.
    if (v > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (v < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return float(v);
}

// Only a missing argument takes the fallback; an explicit undefined is converted and gives NaN.
// The conversion works in place and can run script code through valueOf.
double numberArg(duk_context* ctx, duk_idx_t idx, double fallback) {
    return idx < duk_get_top(ctx) ? duk_to_number(ctx, idx) : fallback;
}

// A property key that is an array index: a whole number key, or a string of
// decimal digits without leading zeros.
bool indexKey(duk_context* ctx, duk_idx_t idx, uint32_t* index) {
    if (duk_is_number(ctx, idx)) {
        const double d = duk_get_number(ctx, idx);
        // Written as a negated test so that NaN is refused too. The limit excludes 2^32 - 1, which
        // is not an array index in ECMAScript, so index + 1 still fits in 32 bits.
        if (!(d >= 0 && d < 4294967295.0) || d != std::floor(d)) return false;
        *index = uint32_t(d);
        return true;
    }
    if (!duk_is_string(ctx, idx) || duk_is_symbol(ctx, idx)) return false;
    duk_size_t n = 0;
    const char* s = duk_get_lstring(ctx, idx, &n);
    // Ten digits are enough for the largest index, 4294967294, and keep the 64-bit sum below from
    // overflowing. "0" and "10" are indices, "07" is an ordinary property name.
    if (n == 0 || n > 10 || (n > 1 && s[0] == '0')) return false;
    uint64_t v = 0;
    for (duk_size_t i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + uint64_t(s[i] - '0');
    }
    if (v >= 4294967295ull) return false;
    *index = uint32_t(v);
    return true;
}

// Symbols count as strings in Duktape's C API, so they are ruled out before the text is compared.
bool isKey(duk_context* ctx, duk_idx_t idx, const char* name) {
    return duk_is_string(ctx, idx) && !duk_is_symbol(ctx, idx) &&
           std::strcmp(duk_get_string(ctx, idx), name) == 0;
}

// this of a method as the value object of a composite SF type; its
// components (this stays on the stack).
double* thisComponents(duk_context* ctx, int* type) {
    // Leaving this on top keeps the object, and with it the buffer behind the returned pointer,
    // alive. It also lets setters call markChanged with index -1 afterwards.
    duk_push_this(ctx);
    const int kind = ScriptValues::typeOf(ctx, -1);
    if (componentCount(kind) == 0) (void)duk_type_error(ctx, "not an SF value object");
    *type = kind;
    return ScriptValues::components(ctx, -1, kind);
}

Vec3 vec3(const double* d) { return {d[0], d[1], d[2]}; }
Quat quat(const double* d) { return fromAxisAngle(vec3(d), d[3]); }

void pushVec3(duk_context* ctx, const Vec3& v) {
    const double d[3] = {v.x, v.y, v.z};
    ScriptValues::pushComponents(ctx, kYpSFVec3f, d);
}

void pushRotation(duk_context* ctx, const Quat& q) {
    double d[4];
    toAxisAngle(q, d);
    ScriptValues::pushComponents(ctx, kYpSFRotation, d);
}

// ---- MF objects: a target holding the elements in a hidden array, behind
// a proxy that turns indices and length into element access.

// Pushes [target, elements] of a new MF value.
void beginMF(duk_context* ctx, int type) {
    // The prototype and kind go on the target, where lookups through the later proxy find them.
    // Must be paired with endMF; between the two calls the elements array is on top for
    // appendElement.
    duk_push_object(ctx);
    ScriptValues::pushPrototype(ctx, type);
    duk_set_prototype(ctx, -2);
    duk_push_int(ctx, type);
    duk_put_prop_string(ctx, -2, ScriptValues::kKindKey);
    duk_push_array(ctx);
    duk_dup_top(ctx);
    duk_put_prop_string(ctx, -3, kElements);
}

// [target, elements] becomes the proxy.
void endMF(duk_context* ctx) {
    // Drops only the stack reference to the array, since the target still holds it, and leaves the
    // target on top as pushProxy expects.
    duk_pop(ctx);
    ScriptValues::pushProxy(ctx, kMFHandler);
}

// Composite elements belong to their MF value; nodes are shared.
void adoptElement(duk_context* ctx, duk_idx_t elementIdx, duk_idx_t ownerIdx) {
    if (componentCount(ScriptValues::typeOf(ctx, elementIdx)) == 0) return;
    // Made absolute before the push below, which would shift a relative index by one. The link
    // points at the target rather than the proxy; owner links set through the proxy land on that
    // target too.
    ownerIdx = duk_normalize_index(ctx, ownerIdx);
    duk_dup(ctx, ownerIdx);
    // The owner now on top moves a negative element index down by one: an element at -1 is at -2
    // here.
    duk_put_prop_string(ctx, elementIdx < 0 ? elementIdx - 1 : elementIdx, ScriptValues::kOwnerKey);
}

void pushDefaultElement(duk_context* ctx, int elemType) {
    switch (elemType) {
        case kYpSFNode: duk_push_null(ctx); return;
        case kYpSFString: duk_push_string(ctx, ""); return;
        case kYpSFFloat:
        case kYpSFInt32:
        case kYpSFTime: duk_push_int(ctx, 0); return;
        default: {
            // The third component is 1 for a rotation, giving 0 0 1 0, so the default has a usable
            // axis. The other composite types start at zero.
            const double d[4] = {0, 0, elemType == kYpSFRotation ? 1.0 : 0.0, 0};
            ScriptValues::pushComponents(ctx, elemType, d);
        }
    }
}

// [.. target elements]: appends the value on top (popped) as the next element.
void appendElement(duk_context* ctx) {
    adoptElement(ctx, -1, -3);
    // The length is read while the value is still on top, so the array is at -2 for both calls.
    duk_put_prop_index(ctx, -2, duk_uarridx_t(duk_get_length(ctx, -2)));
}

// The elements of the MF value at idx are pushed.
void pushElements(duk_context* ctx, duk_idx_t idx) { duk_get_prop_string(ctx, idx, kElements); }

// Sets the number of elements without reporting a change; mfSet does that after the call. The
// target index is made absolute because the pushes below would move a relative one.
void resizeMF(duk_context* ctx, duk_idx_t targetIdx, duk_size_t count) {
    targetIdx = duk_normalize_index(ctx, targetIdx);
    const int elemType = elementType(ScriptValues::typeOf(ctx, targetIdx));
    pushElements(ctx, targetIdx);
    const duk_size_t length = duk_get_length(ctx, -1);
    // A script may still hold a removed element. Cutting its owner link keeps later changes to
    // that object from being reported as changes of this value.
    for (duk_size_t i = count; i < length; ++i) {
        duk_get_prop_index(ctx, -1, duk_uarridx_t(i));
        ScriptValues::clearOwner(ctx, -1);
        duk_pop(ctx);
    }
    if (count < length) duk_set_length(ctx, -1, count);
    // New places get default elements, so the array has no holes. Growing from 2 to 4 fills
    // indices 2 and 3.
    for (duk_size_t i = length; i < count; ++i) {
        pushDefaultElement(ctx, elemType);
        adoptElement(ctx, -1, targetIdx);
        duk_put_prop_index(ctx, -2, duk_uarridx_t(i));
    }
    duk_pop(ctx);
}

// Serves element indices and length from the hidden array and other names from the target.
// Composite elements are handed out by reference, so value[0].x = 1 changes the element itself and
// is reported through its owner link.
duk_ret_t mfGet(duk_context* ctx) {  // (target, key, receiver)
    uint32_t index;
    if (indexKey(ctx, 1, &index)) {
        pushElements(ctx, 0);
        // The explicit range test keeps an index past the end from being looked up on the array's
        // prototype.
        if (index < duk_get_length(ctx, -1))
            duk_get_prop_index(ctx, -1, index);
        else
            duk_push_undefined(ctx);
        return 1;
    }
    if (isKey(ctx, 1, "length")) {
        pushElements(ctx, 0);
        duk_push_uint(ctx, duk_uint_t(duk_get_length(ctx, -1)));
        return 1;
    }
    // Finds methods such as toString through the target's prototype, as well as properties a
    // script added itself.
    duk_dup(ctx, 1);
    duk_get_prop(ctx, 0);
    return 1;
}

// Turns writes to an index or to length into converted, reported changes. It returns true on
// success because a false result from the trap raises a TypeError in strict mode code.
duk_ret_t mfSet(duk_context* ctx) {  // (target, key, value, receiver)
    const int type = ScriptValues::typeOf(ctx, 0);
    uint32_t index;
    if (indexKey(ctx, 1, &index)) {
        // The highest index allowed is kMaxCount - 1, which keeps the count within what storeMF
        // accepts.
        if (index >= uint32_t(YpMField::kMaxCount))
            (void)duk_range_error(ctx, "%s index %lu is too large", ypFieldTypeName(type),
                                  (unsigned long)index);
        // Converted before the elements are touched, so a failing conversion leaves the value
        // unchanged, and script code run by the conversion cannot make the length read below
        // stale. Composite values are copied: changing the assigned object later does not change
        // the element.
        ScriptValues::pushConverted(ctx, 2, elementType(type));
        pushElements(ctx, 0);
        if (index < duk_get_length(ctx, -1)) {
            // The replaced element may live on in a script variable, so it must stop reporting to
            // this value.
            duk_get_prop_index(ctx, -1, index);
            ScriptValues::clearOwner(ctx, -1);
            duk_pop(ctx);
        } else {
            duk_pop(ctx);
            // Writing index 5 of a two-element value makes the count 6: 2 to 5 get defaults, and 5
            // is then overwritten below. The array is popped first because resizeMF fetches its
            // own reference.
            resizeMF(ctx, 0, duk_size_t(index) + 1);
            pushElements(ctx, 0);
        }
        // The stack ends in the converted value and the elements array here, so -2 is the value.
        // Argument 0 is the target.
        adoptElement(ctx, -2, 0);
        duk_dup(ctx, -2);
        duk_put_prop_index(ctx, -2, index);
        ScriptValues::markChanged(ctx, 0);
        duk_push_true(ctx);
        return 1;
    }
    if (isKey(ctx, 1, "length")) {
        const double n = duk_to_number(ctx, 2);
        // The negated test also refuses NaN. Fractions such as 2.5 and negative lengths raise a
        // RangeError instead of being rounded.
        if (!(n >= 0 && n <= YpMField::kMaxCount) || n != std::floor(n))
            (void)duk_range_error(ctx, "invalid %s length", ypFieldTypeName(type));
        resizeMF(ctx, 0, duk_size_t(n));
        ScriptValues::markChanged(ctx, 0);
        duk_push_true(ctx);
        return 1;
    }
    // Other names become ordinary properties of the target. They are not part of the field value,
    // so no change is reported.
    duk_dup(ctx, 1);
    duk_dup(ctx, 2);
    duk_put_prop(ctx, 0);
    duk_push_true(ctx);
    return 1;
}

// Makes the in operator agree with mfGet: an index is present exactly when it is below the current
// length.
duk_ret_t mfHas(duk_context* ctx) {  // (target, key)
    uint32_t index;
    if (indexKey(ctx, 1, &index)) {
        pushElements(ctx, 0);
        duk_push_boolean(ctx, index < duk_get_length(ctx, -1));
        return 1;
    }
    if (isKey(ctx, 1, "length")) {
        duk_push_true(ctx);
        return 1;
    }
    duk_dup(ctx, 1);
    duk_push_boolean(ctx, duk_has_prop(ctx, 0));
    return 1;
}

// Elements and length cannot be deleted, which would leave holes in the elements array. Other
// properties are removed from the target.
duk_ret_t mfDelete(duk_context* ctx) {  // (target, key)
    uint32_t index;
    if (indexKey(ctx, 1, &index) || isKey(ctx, 1, "length")) {
        duk_push_false(ctx);
        return 1;
    }
    duk_dup(ctx, 1);
    duk_push_boolean(ctx, duk_del_prop(ctx, 0));
    return 1;
}

// ---- constructors

duk_ret_t sfConstructor(duk_context* ctx) {
    // One function serves the four composite types, told apart by the magic number that
    // defineClass sets. Returning an object makes it the result of new in place of the default
    // this.
    const int type = duk_get_current_magic(ctx);
    // Missing arguments keep these values: SFRotation() gives 0 0 1 0 and SFVec3f(1) gives 1 0 0.
    double d[4] = {0, 0, type == kYpSFRotation ? 1.0 : 0.0, 0};
    const duk_idx_t top = duk_get_top(ctx);
    // A rotation accepts two vectors, giving the rotation from the first to the second, or an axis
    // vector with an angle. If the first argument is not an SFVec3f, all four numbers are read
    // separately.
    if (type == kYpSFRotation && top >= 1 && ScriptValues::typeOf(ctx, 0) == kYpSFVec3f) {
        const Vec3 first = vec3(ScriptValues::components(ctx, 0, kYpSFVec3f));
        if (top >= 2 && ScriptValues::typeOf(ctx, 1) == kYpSFVec3f) {
            toAxisAngle(fromTo(first, vec3(ScriptValues::components(ctx, 1, kYpSFVec3f))), d);
        } else {
            d[0] = first.x;
            d[1] = first.y;
            d[2] = first.z;
            d[3] = numberArg(ctx, 1, 0);
        }
    } else {
        for (int i = 0; i < componentCount(type); ++i) d[i] = numberArg(ctx, i, d[i]);
    }
    ScriptValues::pushComponents(ctx, type, d);
    return 1;
}

// Leaves an image without pixels on the stack. The caller must attach them with setImagePixels,
// because imageGet, storeImage and pushConverted read that property.
void pushImage(duk_context* ctx, const double size[3]) {
    duk_push_object(ctx);
    ScriptValues::pushPrototype(ctx, kYpSFImage);
    duk_set_prototype(ctx, -2);
    duk_push_int(ctx, kYpSFImage);
    duk_put_prop_string(ctx, -2, ScriptValues::kKindKey);
    auto* d = static_cast<double*>(duk_push_fixed_buffer(ctx, 3 * sizeof(double)));
    for (int i = 0; i < 3; ++i) d[i] = size[i];
    duk_put_prop_string(ctx, -2, kData);
}

// Width, height and components of the SFImage object at idx.
double* imageSize(duk_context* ctx, duk_idx_t idx) {
    if (ScriptValues::typeOf(ctx, idx) != kYpSFImage) expected(ctx, kYpSFImage);
    duk_get_prop_string(ctx, idx, kData);
    duk_size_t size = 0;
    void* p = duk_get_buffer(ctx, -1, &size);
    // The pointer outlives the pop because the image object still refers to the buffer, and fixed
    // buffers do not move.
    duk_pop(ctx);
    if (!p || size < 3 * sizeof(double)) expected(ctx, kYpSFImage);
    return static_cast<double*>(p);
}

// [.. image pixels]: the MF value on top becomes the image's pixels.
void setImagePixels(duk_context* ctx) {
    // Links both ways: the pixels name the image as owner, so writing array[0] is reported through
    // the image, and the image holds the pixels. Duktape's mark-and-sweep collector frees such
    // cycles, as it does for MF values and their elements.
    duk_dup(ctx, -2);
    duk_put_prop_string(ctx, -2, ScriptValues::kOwnerKey);
    duk_put_prop_string(ctx, -2, kPixels);
}

// Takes width, height, components and an optional pixel array. The sizes are not compared with the
// number of pixels here; storeImage does that when the value goes to the engine.
duk_ret_t imageConstructor(duk_context* ctx) {
    const duk_idx_t top = duk_get_top(ctx);
    double size[3] = {0, 0, 0};
    // Truncated to whole numbers: 2.7 becomes 2 and NaN becomes 0.
    for (duk_idx_t i = 0; i < 3 && i < top; ++i) size[i] = duk_to_int32(ctx, i);
    if (top < 4 || duk_is_null_or_undefined(ctx, 3)) {
        beginMF(ctx, kYpMFInt32);
        endMF(ctx);
    } else {
        // A copy, so the image never takes over an array that belongs to another value.
        ScriptValues::pushConverted(ctx, 3, kYpMFInt32);
    }
    pushImage(ctx, size);
    // The pixels were pushed first, but setImagePixels wants the image below them.
    duk_swap_top(ctx, -2);
    setImagePixels(ctx);
    return 1;
}

// Each argument becomes one element, so MFFloat(5) holds the single value 5 and not five zeros as
// Array(5) might suggest. The argument count is read before beginMF pushes onto the same stack.
duk_ret_t mfConstructor(duk_context* ctx) {
    const int type = duk_get_current_magic(ctx);
    const duk_idx_t top = duk_get_top(ctx);
    beginMF(ctx, type);
    for (duk_idx_t i = 0; i < top; ++i) {
        ScriptValues::pushConverted(ctx, i, elementType(type));
        appendElement(ctx);
    }
    endMF(ctx);
    return 1;
}

// ---- accessors and methods

duk_ret_t componentGet(duk_context* ctx) {
    const int c = duk_get_current_magic(ctx);
    duk_push_this(ctx);
    const int type = ScriptValues::typeOf(ctx, -1);
    // The prototype object itself has no kind, so reading x on it gives undefined instead of an
    // error. The magic number is the component's position.
    if (c >= componentCount(type)) return 0;
    duk_push_number(ctx, ScriptValues::components(ctx, -1, type)[c]);
    return 1;
}

// The number is converted before this is pushed, so a failing conversion changes nothing. The
// component is kept as a double and is narrowed to float only in store.
duk_ret_t componentSet(duk_context* ctx) {
    const int c = duk_get_current_magic(ctx);
    const double v = duk_to_number(ctx, 0);
    int type;
    double* d = thisComponents(ctx, &type);
    if (c >= componentCount(type)) return 0;
    d[c] = v;
    ScriptValues::markChanged(ctx, -1);
    return 0;
}

duk_ret_t imageGet(duk_context* ctx) {
    const int c = duk_get_current_magic(ctx);
    duk_push_this(ctx);
    if (ScriptValues::typeOf(ctx, -1) != kYpSFImage) return 0;
    // Position 3 is the array property. It returns the live pixels object, so writing to its
    // elements changes this image.
    if (c == 3)
        duk_get_prop_string(ctx, -1, kPixels);
    else
        duk_push_number(ctx, imageSize(ctx, -1)[c]);
    return 1;
}

// Both branches end with the image on top, which the shared markChanged call depends on.
duk_ret_t imageSet(duk_context* ctx) {
    const int c = duk_get_current_magic(ctx);
    if (c == 3) {
        ScriptValues::pushConverted(ctx, 0, kYpMFInt32);
        duk_push_this(ctx);
        if (ScriptValues::typeOf(ctx, -1) != kYpSFImage) expected(ctx, kYpSFImage);
        duk_get_prop_string(ctx, -1, kPixels);
        // Detaches the old pixels, which a script may still hold, so that changing them no longer
        // reports this image.
        ScriptValues::clearOwner(ctx, -1);
        duk_pop(ctx);
        // Turns [pixels image] into the [image pixels] order setImagePixels takes; it then pops
        // the pixels.
        duk_swap_top(ctx, -2);
        setImagePixels(ctx);
    } else {
        const double v = duk_to_int32(ctx, 0);
        duk_push_this(ctx);
        imageSize(ctx, -1)[c] = v;
    }
    ScriptValues::markChanged(ctx, -1);
    return 0;
}

// toString of every value object: its VRML97 text.
duk_ret_t valueToString(duk_context* ctx) {
    duk_push_this(ctx);
    const int type = ScriptValues::typeOf(ctx, -1);
    std::unique_ptr<YpField> field(type >= 0 ? ypCreateFieldForClient(type) : nullptr);
    if (!field) (void)duk_type_error(ctx, "not a VRML value object");
    // The text is made from an engine field, so it shows numbers after narrowing to float and
    // fails where store fails, for example on an SFImage with too few pixels.
    ScriptValues::store(ctx, -1, *field);
    std::string text;
    ScriptText::appendField(text, *field);
    duk_push_lstring(ctx, text.data(), text.size());
    return 1;
}

// Shared frame of the arithmetic methods: fn reads this through a and writes a separate result, so
// the operand is not changed and no markChanged is needed. The result is a new object of the same
// type without an owner.
template <class Fn>
duk_ret_t vectorResult(duk_context* ctx, Fn fn) {
    int type;
    const double* a = thisComponents(ctx, &type);
    double r[4] = {0, 0, 0, 0};
    fn(type, a, r);
    ScriptValues::pushComponents(ctx, type, r);
    return 1;
}

duk_ret_t vecAdd(duk_context* ctx) {
    return vectorResult(ctx, [ctx](int type, const double* a, double* r) {
        // Requires the argument to have the type of this; adding an SFVec3f to an SFVec2f raises a
        // TypeError.
        const double* b = ScriptValues::components(ctx, 0, type);
        for (int i = 0; i < componentCount(type); ++i) r[i] = a[i] + b[i];
    });
}

duk_ret_t vecSubtract(duk_context* ctx) {
    return vectorResult(ctx, [ctx](int type, const double* a, double* r) {
        const double* b = ScriptValues::components(ctx, 0, type);
        for (int i = 0; i < componentCount(type); ++i) r[i] = a[i] - b[i];
    });
}

duk_ret_t vecMultiply(duk_context* ctx) {
    // Converted before the components are read, because valueOf of the argument may run script
    // code that changes this.
    const double s = duk_to_number(ctx, 0);
    return vectorResult(ctx, [s](int type, const double* a, double* r) {
        for (int i = 0; i < componentCount(type); ++i) r[i] = a[i] * s;
    });
}

duk_ret_t vecDivide(duk_context* ctx) {
    const double s = duk_to_number(ctx, 0);
    return vectorResult(ctx, [s](int type, const double* a, double* r) {
        for (int i = 0; i < componentCount(type); ++i) r[i] = a[i] / s;
    });
}

duk_ret_t vecNegate(duk_context* ctx) {
    return vectorResult(ctx, [](int type, const double* a, double* r) {
        for (int i = 0; i < componentCount(type); ++i) r[i] = -a[i];
    });
}

double vecLengthOf(int type, const double* a) {
    double s = 0;
    for (int i = 0; i < componentCount(type); ++i) s += a[i] * a[i];
    return std::sqrt(s);
}

// A zero vector stays zero.
duk_ret_t vecNormalize(duk_context* ctx) {
    return vectorResult(ctx, [](int type, const double* a, double* r) {
        // SFVec2f(3, 4) has n = 5 and becomes 0.6, 0.8. A NaN length also fails the n > 0 test and
        // gives zeros.
        const double n = vecLengthOf(type, a);
        for (int i = 0; i < componentCount(type); ++i) r[i] = n > 0 ? a[i] / n : 0;
    });
}

duk_ret_t vecCross(duk_context* ctx) {
    return vectorResult(ctx, [ctx](int type, const double* a, double* r) {
        const Vec3 c = cross(vec3(a), vec3(ScriptValues::components(ctx, 0, type)));
        r[0] = c.x;
        r[1] = c.y;
        r[2] = c.z;
    });
}

duk_ret_t vecDot(duk_context* ctx) {
    int type;
    // The pointer into this stays valid while the argument is read, since both objects remain on
    // the stack.
    const double* a = thisComponents(ctx, &type);
    const double* b = ScriptValues::components(ctx, 0, type);
    double s = 0;
    for (int i = 0; i < componentCount(type); ++i) s += a[i] * b[i];
    duk_push_number(ctx, s);
    return 1;
}

duk_ret_t vecLength(duk_context* ctx) {
    int type;
    const double* a = thisComponents(ctx, &type);
    duk_push_number(ctx, vecLengthOf(type, a));
    return 1;
}

// Hue in degrees (0 to 360), saturation and value 0 to 1.
duk_ret_t colorSetHSV(duk_context* ctx) {
    double h = duk_to_number(ctx, 0);
    const double s = duk_to_number(ctx, 1), v = duk_to_number(ctx, 2);
    int type;
    // Fetched after the three conversions, so if one of them throws the colour is still whole.
    double* c = thisComponents(ctx, &type);
    double rgb[3] = {v, v, v};
    // With no saturation, or a NaN or infinite hue, the colour stays the grey v, v, v.
    if (s > 0 && std::isfinite(h)) {
        h = std::fmod(h, 360.0);
        // fmod keeps the sign of its input: -60 becomes 300, which is sector 5.
        if (h < 0) h += 360;
        h /= 60;
        // Adding 360 to a tiny negative hue can round to exactly 360, which gives 6 here; the
        // remainder brings it back to sector 0.
        const int sector = int(h) % 6;
        const double f = h - std::floor(h);
        const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        // One row per 60 degree sector. Hue 120 with s = v = 1 gives sector 2, f = 0, p = 0, q = 1
        // and t = 0, so row {p, v, t} yields 0 1 0.
        const double table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t},
                                    {p, q, v}, {t, p, v}, {v, p, q}};
        for (int i = 0; i < 3; ++i) rgb[i] = table[sector][i];
    }
    for (int i = 0; i < 3; ++i) c[i] = rgb[i];
    ScriptValues::markChanged(ctx, -1);
    return 0;
}

duk_ret_t colorGetHSV(duk_context* ctx) {
    int type;
    const double* c = thisComponents(ctx, &type);
    const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]});
    const double delta = mx - mn;
    double h = 0;
    // Grey has no hue; it is reported as 0, which also avoids dividing by a zero delta.
    if (delta > 0) {
        // The largest component picks the third of the colour circle. For 0 1 1 green is matched
        // first: (1 - 0) / 1 + 2 = 3, and times 60 that is 180 degrees.
        if (mx == c[0])
            h = std::fmod((c[1] - c[2]) / delta, 6.0);
        else if (mx == c[1])
            h = (c[2] - c[0]) / delta + 2;
        else
            h = (c[0] - c[1]) / delta + 4;
        h *= 60;
        // Red with more blue than green starts out negative: 1 0 0.5 gives -0.5, then -30, and
        // finally 330.
        if (h < 0) h += 360;
    }
    // Black has mx = 0 and gets saturation 0 instead of a division by zero. The result is a plain
    // script array, not a value object.
    const double hsv[3] = {h, mx > 0 ? delta / mx : 0, mx};
    duk_push_array(ctx);
    for (int i = 0; i < 3; ++i) {
        duk_push_number(ctx, hsv[i]);
        duk_put_prop_index(ctx, -2, duk_uarridx_t(i));
    }
    return 1;
}

duk_ret_t rotationGetAxis(duk_context* ctx) {
    int type;
    // The axis is returned as stored, in a new vector. Changing that vector does not affect the
    // rotation; setAxis does.
    pushVec3(ctx, vec3(thisComponents(ctx, &type)));
    return 1;
}

duk_ret_t rotationSetAxis(duk_context* ctx) {
    int type;
    double* r = thisComponents(ctx, &type);
    const double* axis = ScriptValues::components(ctx, 0, kYpSFVec3f);
    // Only the first three components are replaced; the angle keeps its value.
    for (int i = 0; i < 3; ++i) r[i] = axis[i];
    ScriptValues::markChanged(ctx, -1);
    return 0;
}

duk_ret_t rotationInverse(duk_context* ctx) {
    int type;
    const double* r = thisComponents(ctx, &type);
    // The same axis with the opposite angle is the inverse, so no quaternion is needed.
    const double d[4] = {r[0], r[1], r[2], -r[3]};
    ScriptValues::pushComponents(ctx, kYpSFRotation, d);
    return 1;
}

// The rotation that applies this one, then the argument.
duk_ret_t rotationMultiply(duk_context* ctx) {
    int type;
    const Quat a = quat(thisComponents(ctx, &type));
    pushRotation(ctx, then(a, quat(ScriptValues::components(ctx, 0, kYpSFRotation))));
    return 1;
}

duk_ret_t rotationMultVec(duk_context* ctx) {
    int type;
    const Quat q = quat(thisComponents(ctx, &type));
    pushVec3(ctx, rotate(q, vec3(ScriptValues::components(ctx, 0, kYpSFVec3f))));
    return 1;
}

duk_ret_t rotationSlerp(duk_context* ctx) {
    // Read first because the conversion may run script code, which could otherwise change this
    // after its components were taken.
    const double t = duk_to_number(ctx, 1);
    int type;
    const Quat a = quat(thisComponents(ctx, &type));
    pushRotation(ctx, slerp(a, quat(ScriptValues::components(ctx, 0, kYpSFRotation)), t));
    return 1;
}

// ---- class definitions

const Method kVec2Methods[] = {{"add", vecAdd, 1},
                               {"subtract", vecSubtract, 1},
                               {"multiply", vecMultiply, 1},
                               {"divide", vecDivide, 1},
                               {"dot", vecDot, 1},
                               {"length", vecLength, 0},
                               {"negate", vecNegate, 0},
                               {"normalize", vecNormalize, 0},
                               {"toString", valueToString, 0}};
// The number after each function is its argument count. Duktape fills missing arguments with
// undefined and drops extra ones, so the functions can read those stack positions without checking
// the count.
const Method kVec3Methods[] = {{"add", vecAdd, 1},           {"subtract", vecSubtract, 1},
                               {"multiply", vecMultiply, 1}, {"divide", vecDivide, 1},
                               {"dot", vecDot, 1},           {"length", vecLength, 0},
                               {"negate", vecNegate, 0},     {"normalize", vecNormalize, 0},
                               {"cross", vecCross, 1},       {"toString", valueToString, 0}};
const Method kColorMethods[] = {
    {"setHSV", colorSetHSV, 3}, {"getHSV", colorGetHSV, 0}, {"toString", valueToString, 0}};
const Method kRotationMethods[] = {
    {"getAxis", rotationGetAxis, 0}, {"setAxis", rotationSetAxis, 1},
    {"inverse", rotationInverse, 0}, {"multiply", rotationMultiply, 1},
    {"multVec", rotationMultVec, 1}, {"slerp", rotationSlerp, 2},
    {"toString", valueToString, 0}};
const Method kPlainMethods[] = {{"toString", valueToString, 0}};

// Describes one script class. type gives the global name through ypFieldTypeName, the
// constructor's magic number and the place in the prototype table.
struct ClassDef {
    int type;
    duk_c_function constructor;
    const Method* methods;
    int methodCount;
    // The list ends at the first null or after four names, so the empty lists of the MF classes
    // define no accessors and their null getters are not used.
    const char* components[4];  // accessor names, magic = position
    duk_c_function getter;
    duk_c_function setter;
};

// Expands to two initialisers, methods and methodCount, so the count follows the table. The
// argument must be a real array, as std::size does not accept a pointer.
#define METHODS(table) table, int(std::size(table))

const ClassDef kClasses[] = {
    {kYpSFColor,
     sfConstructor,
     METHODS(kColorMethods),
     {"r", "g", "b"},
     componentGet,
     componentSet},
    {kYpSFRotation,
     sfConstructor,
     METHODS(kRotationMethods),
     {"x", "y", "z", "angle"},
     componentGet,
     componentSet},
    {kYpSFVec2f, sfConstructor, METHODS(kVec2Methods), {"x", "y"}, componentGet, componentSet},
    {kYpSFVec3f, sfConstructor, METHODS(kVec3Methods), {"x", "y", "z"}, componentGet, componentSet},
    {kYpSFImage,
     imageConstructor,
     METHODS(kPlainMethods),
     {"x", "y", "comp", "array"},
     imageGet,
     imageSet},
    {kYpMFColor, mfConstructor, METHODS(kPlainMethods), {}, nullptr, nullptr},
    {kYpMFFloat, mfConstructor, METHODS(kPlainMethods), {}, nullptr, nullptr},
    {kYpMFInt32, mfConstructor, METHODS(kPlainMethods), {}, nullptr, nullptr},
    {kYpMFNode, mfConstructor, METHODS(kPlainMethods), {}, nullptr, nullptr},
    {kYpMFRotation, mfConstructor, METHODS(kPlainMethods), {}, nullptr, nullptr},
    {kYpMFString, mfConstructor, METHODS(kPlainMethods), {}, nullptr, nullptr},
    {kYpMFTime, mfConstructor, METHODS(kPlainMethods), {}, nullptr, nullptr},
    {kYpMFVec2f, mfConstructor, METHODS(kPlainMethods), {}, nullptr, nullptr},
    {kYpMFVec3f, mfConstructor, METHODS(kPlainMethods), {}, nullptr, nullptr},
};

void defineAccessor(duk_context* ctx, duk_idx_t protoIdx, const char* name, int magic,
                    const ClassDef& c) {
    // Made absolute because the key and the two functions are pushed before the index is used.
    protoIdx = duk_normalize_index(ctx, protoIdx);
    duk_push_string(ctx, name);
    duk_push_c_function(ctx, c.getter, 0);
    // The position travels in the magic number, so one getter and one setter serve all components
    // of a class.
    duk_set_magic(ctx, -1, magic);
    duk_push_c_function(ctx, c.setter, 1);
    duk_set_magic(ctx, -1, magic);
    // Enumerable, so for-in lists the components. The accessors are not marked configurable, so
    // scripts cannot delete or redefine them.
    duk_def_prop(ctx, protoIdx,
                 DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_ENUMERABLE);
}

void defineValueClass(duk_context* ctx, const ClassDef& c) {
    // Leaves the new prototype on the stack for the accessors below; it is popped at the end.
    ScriptValues::defineClass(ctx, ypFieldTypeName(c.type), c.constructor, c.type, c.methods,
                              c.methodCount);
    // SFVec2f gets x, 0, y and 1 this way, with x and 0 sharing position 0.
    for (int i = 0; i < 4 && c.components[i]; ++i) {
        defineAccessor(ctx, -1, c.components[i], i, c);
        // Vectors and colours also index their components.
        if (c.type != kYpSFImage) defineAccessor(ctx, -1, std::to_string(i).c_str(), i, c);
    }
    duk_pop(ctx);
}

// The counts match the arguments the proxy passes to each trap, so the target is at 0 and the key
// at 1 in all four.
const Method kMFTraps[] = {
    {"get", mfGet, 3}, {"set", mfSet, 4}, {"has", mfHas, 2}, {"deleteProperty", mfDelete, 2}};

// ---- pushing engine values

void pushMF(duk_context* ctx, const YpMField& f) {
    // Builds a script copy of an engine MF field. The result has no owner, so changes to it go
    // unreported until setOwnerSlot is called. The caller must have checked the type with isMF.
    const int type = f.getType();
    beginMF(ctx, type);
    for (int i = 0; i < f.getCount(); ++i) {
        const void* e = f.getElement(i);
        switch (type) {
            case kYpMFFloat: duk_push_number(ctx, *static_cast<const float*>(e)); break;
            case kYpMFInt32: duk_push_int(ctx, *static_cast<const int32_t*>(e)); break;
            case kYpMFTime:
                duk_push_number(ctx, static_cast<const YpTime*>(e)->getSeconds());
                break;
            case kYpMFString:
                duk_push_string(ctx, static_cast<const YpString*>(e)->getString());
                break;
            case kYpMFNode: ScriptNodes::push(ctx, *static_cast<YpNode* const*>(e)); break;
            default: {
                // What remains are the composite types, whose elements are read as consecutive
                // floats, two to four depending on the type.
                const int n = componentCount(elementType(type));
                const auto* v = static_cast<const float*>(e);
                double d[4] = {0, 0, 0, 0};
                for (int k = 0; k < n; ++k) d[k] = v[k];
                ScriptValues::pushComponents(ctx, elementType(type), d);
            }
        }
        appendElement(ctx);
    }
    endMF(ctx);
}

void pushImageValue(duk_context* ctx, const YpSFImageValue& value) {
    const YpImageData* data = value.getData();
    // An image without data becomes 0 0 0 with an empty pixel array.
    const double size[3] = {data ? double(data->getWidth()) : 0,
                            data ? double(data->getHeight()) : 0,
                            data ? double(data->getComponents()) : 0};
    beginMF(ctx, kYpMFInt32);
    const int64_t pixels = data ? data->getPixelCount() : 0;
    for (int64_t i = 0; i < pixels; ++i) {
        // Shown as a signed 32-bit number, so 0xFFFFFFFF appears as -1; storeImage casts it back
        // to the same bits. Plain numbers need no owner, so they go in without appendElement.
        duk_push_int(ctx, int32_t(value.getPixel(i)));
        duk_put_prop_index(ctx, -2, duk_uarridx_t(i));
    }
    endMF(ctx);
    pushImage(ctx, size);
    duk_swap_top(ctx, -2);
    setImagePixels(ctx);
}

// ---- storing script values

void storeMF(duk_context* ctx, duk_idx_t idx, YpMField& f) {
    const int type = f.getType();
    // Only an MF object of exactly this type is accepted; a plain script array has to go through
    // pushConverted first.
    if (ScriptValues::typeOf(ctx, idx) != type) expected(ctx, type);
    pushElements(ctx, idx);
    const duk_size_t count = duk_get_length(ctx, -1);
    if (count > duk_size_t(YpMField::kMaxCount))
        (void)duk_range_error(ctx, "%s holds too many values", ypFieldTypeName(type));
    // Nodes are set one at a time through the field's own methods instead of being written into
    // its element memory like the types below. The field is emptied first, so the old nodes are
    // dropped.
    if (type == kYpMFNode) {
        auto& nodes = static_cast<YpMFNode&>(f);
        nodes.setNumValues(0, nullptr);
        for (duk_size_t i = 0; i < count; ++i) {
            duk_get_prop_index(ctx, -1, duk_uarridx_t(i));
            nodes.set1Value(int(i), ScriptNodes::get(ctx, -1), nullptr);
            duk_pop(ctx);
        }
        duk_pop(ctx);
        return;
    }
    f.setNumValues(int(count), nullptr);
    // A count that differs from the request means the field could not get the room, and writing
    // the elements would run past its end.
    if (f.getCount() != int(count)) (void)duk_range_error(ctx, "out of memory");
    const int n = componentCount(elementType(type));
    for (duk_size_t i = 0; i < count; ++i) {
        duk_get_prop_index(ctx, -1, duk_uarridx_t(i));
        void* e = f.getElement(int(i));
        switch (type) {
            case kYpMFFloat: *static_cast<float*>(e) = toFloat(duk_to_number(ctx, -1)); break;
            case kYpMFInt32: *static_cast<int32_t*>(e) = duk_to_int32(ctx, -1); break;
            case kYpMFTime:
                *static_cast<YpTime*>(e) = YpTime::fromSeconds(duk_to_number(ctx, -1));
                break;
            case kYpMFString: *static_cast<YpString*>(e) = duk_to_string(ctx, -1); break;
            default: {
                const double* d = ScriptValues::components(ctx, -1, elementType(type));
                for (int k = 0; k < n; ++k) static_cast<float*>(e)[k] = toFloat(d[k]);
            }
        }
        duk_pop(ctx);
    }
    duk_pop(ctx);
}

// Refuses sizes the engine would not keep, and pixel stores larger than the
// pixels the script gave (they would grow outside the script's memory).
void storeImage(duk_context* ctx, duk_idx_t idx, YpSFImageValue& image) {
    // Sizes are checked here and not in the setters, so a script may change x, y and array one
    // after another with mismatched states in between.
    const double* d = imageSize(ctx, idx);
    const double w = d[0], h = d[1], c = d[2];
    if (!(w >= 0 && w <= YpSFImageValue::kMaxSide && h >= 0 && h <= YpSFImageValue::kMaxSide &&
          c >= 0 && c <= 4))
        (void)duk_range_error(ctx, "invalid SFImage size %g %g %g", w, h, c);
    // Multiplied as 64-bit numbers so that two large sides cannot overflow.
    const int64_t pixels = int64_t(w) * int64_t(h);
    duk_get_prop_string(ctx, idx, kPixels);
    pushElements(ctx, -1);
    const duk_size_t given = duk_get_length(ctx, -1);
    // One array entry is needed per pixel whatever the number of components: 2 x 2 needs four
    // entries, and surplus entries are ignored. With zero components the image is released below,
    // so no pixels are demanded.
    if (c > 0 && duk_size_t(pixels) > given)
        (void)duk_range_error(ctx, "SFImage of %g x %g needs %lld pixels, its array has %lu", w, h,
                              (long long)pixels, (unsigned long)given);
    if (pixels == 0 || c == 0) {
        image.release();
        duk_pop_2(ctx);
        return;
    }
    image.setSize(int32_t(w), int32_t(h), int32_t(c));
    for (int64_t i = 0; i < pixels; ++i) {
        duk_get_prop_index(ctx, -1, duk_uarridx_t(i));
        // The cast to unsigned keeps the bit pattern of negative numbers, so -1 is stored as
        // 0xFFFFFFFF.
        image.setPixel(i, uint32_t(duk_to_int32(ctx, -1)));
        duk_pop(ctx);
    }
    duk_pop_2(ctx);
}

// Pushes a copy of the MF value at idx (of the type, or a script array).
void pushConvertedMF(duk_context* ctx, duk_idx_t idx, int type) {
    const bool same = ScriptValues::typeOf(ctx, idx) == type;
    if (!same && !duk_is_array(ctx, idx)) expected(ctx, type);
    if (same)
        pushElements(ctx, idx);
    else
        duk_dup(ctx, idx);
    const duk_idx_t source = duk_get_top_index(ctx);
    // Read once before the loop, so an array that grows while its elements are being converted
    // does not extend the copy.
    const duk_size_t count = duk_get_length(ctx, source);
    if (count > duk_size_t(YpMField::kMaxCount))
        (void)duk_range_error(ctx, "%s holds too many values", ypFieldTypeName(type));
    beginMF(ctx, type);
    for (duk_size_t i = 0; i < count; ++i) {
        duk_get_prop_index(ctx, source, duk_uarridx_t(i));
        // Composite elements are copied here, so the new value can own them while the source keeps
        // its own. A hole in a script array reads as undefined and is converted like that: NaN for
        // a float, null for a node.
        ScriptValues::pushConverted(ctx, -1, elementType(type));
        // Removes the unconverted element, restoring the [target elements value] order
        // appendElement needs.
        duk_remove(ctx, -2);
        appendElement(ctx);
    }
    endMF(ctx);
    // The source was kept below the new value during the loop; removing it leaves just the copy on
    // top.
    duk_remove(ctx, source);
}

}  // namespace

// ---- ScriptValues

void ScriptValues::install(duk_context* ctx) {
    // Starts a new prototype table, which defineClass writes into. It therefore has to come before
    // the class loop, and a second call would drop the entries already made.
    duk_push_heap_stash(ctx);
    duk_push_array(ctx);
    duk_put_prop_string(ctx, -2, kPrototypes);
    duk_pop(ctx);
    defineHandler(ctx, kMFHandler, kMFTraps, int(std::size(kMFTraps)));
    for (const ClassDef& c : kClasses) defineValueClass(ctx, c);
}

// Creates a global constructor with its prototype and leaves the prototype on the stack for the
// caller. kind becomes the constructor's magic number, which Duktape keeps as a signed 16-bit
// value, and an index into the prototype table, so it must be non-negative and unique.
void ScriptValues::defineClass(duk_context* ctx, const char* name, duk_c_function constructor,
                               int kind, const Method* methods, int count) {
    duk_push_global_object(ctx);
    duk_push_c_function(ctx, constructor, DUK_VARARGS);
    duk_set_magic(ctx, -1, kind);
    duk_push_object(ctx);
    for (int i = 0; i < count; ++i) {
        duk_push_c_function(ctx, methods[i].fn, methods[i].nargs);
        duk_put_prop_string(ctx, -2, methods[i].name);
    }
    duk_push_string(ctx, "constructor");
    duk_dup(ctx, -3);
    // Not enumerable, so for-in over a value object does not list constructor. The methods above
    // are stored as normal properties and are listed.
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_WRITABLE);
    // [global constructor prototype]
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, kPrototypes);
    duk_dup(ctx, -3);
    // Objects made from C++ take their prototype from this table, so they keep working if a script
    // overwrites the global constructor.
    duk_put_prop_index(ctx, -2, duk_uarridx_t(kind));
    duk_pop_2(ctx);
    duk_dup_top(ctx);
    duk_put_prop_string(ctx, -3, "prototype");
    duk_dup(ctx, -2);
    duk_put_prop_string(ctx, -4, name);
    // Removes the global object and then the constructor, leaving the prototype alone on the
    // stack.
    duk_remove(ctx, -3);
    duk_remove(ctx, -2);
}

// Keeps one handler object per key in the stash, shared by all proxies pushed with that key. It
// must exist before the first pushProxy with it.
void ScriptValues::defineHandler(duk_context* ctx, const char* key, const Method* traps,
                                 int count) {
    duk_push_heap_stash(ctx);
    duk_push_object(ctx);
    for (int i = 0; i < count; ++i) {
        duk_push_c_function(ctx, traps[i].fn, traps[i].nargs);
        duk_put_prop_string(ctx, -2, traps[i].name);
    }
    duk_put_prop_string(ctx, -2, key);
    duk_pop(ctx);
}

// Replaces the target on top of the stack with a proxy around it; duk_push_proxy takes both target
// and handler off the stack.
void ScriptValues::pushProxy(duk_context* ctx, const char* handlerKey) {
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, handlerKey);
    duk_remove(ctx, -2);
    duk_push_proxy(ctx, 0);
}

void ScriptValues::pushPrototype(duk_context* ctx, int kind) {
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, kPrototypes);
    duk_get_prop_index(ctx, -1, duk_uarridx_t(kind));
    duk_remove(ctx, -2);
    duk_remove(ctx, -2);
}

int ScriptValues::typeOf(duk_context* ctx, duk_idx_t idx) {
    // Reading a property of undefined or null would throw, so primitives are answered here with
    // -1. Plain objects and arrays without a kind also give -1.
    if (!duk_is_object(ctx, idx)) return -1;
    duk_get_prop_string(ctx, idx, kKindKey);
    const int kind = duk_is_number(ctx, -1) ? duk_get_int(ctx, -1) : -1;
    duk_pop(ctx);
    return kind;
}

// Returns a pointer into the object's own buffer, so writing through it changes the value; the
// writer has to call markChanged. The pointer is valid as long as the object is reachable.
double* ScriptValues::components(duk_context* ctx, duk_idx_t idx, int type) {
    if (componentCount(type) == 0 || typeOf(ctx, idx) != type) expected(ctx, type);
    duk_get_prop_string(ctx, idx, kData);
    duk_size_t size = 0;
    void* p = duk_get_buffer(ctx, -1, &size);
    duk_pop(ctx);
    if (!p || size < 4 * sizeof(double)) expected(ctx, type);
    return static_cast<double*>(p);
}

void ScriptValues::pushComponents(duk_context* ctx, int type, const double* values) {
    duk_push_object(ctx);
    pushPrototype(ctx, type);
    duk_set_prototype(ctx, -2);
    duk_push_int(ctx, type);
    duk_put_prop_string(ctx, -2, kKindKey);
    auto* d = static_cast<double*>(duk_push_fixed_buffer(ctx, 4 * sizeof(double)));
    // The buffer holds four doubles whatever the type, with unused ones zero. Helpers that read
    // three or four, and the copy in pushConverted, rely on that size; from values only the type's
    // own components are read.
    for (int i = 0; i < 4; ++i) d[i] = i < componentCount(type) ? values[i] : 0;
    duk_put_prop_string(ctx, -2, kData);
}

// Turns an engine field into a script value without an owner. Scalars become plain numbers,
// strings and booleans; the other types get objects.
void ScriptValues::push(duk_context* ctx, const YpField& field) {
    switch (field.getType()) {
        case kYpSFBool: duk_push_boolean(ctx, static_cast<const YpSFBool&>(field).value); return;
        case kYpSFFloat: duk_push_number(ctx, static_cast<const YpSFFloat&>(field).value); return;
        case kYpSFInt32: duk_push_int(ctx, static_cast<const YpSFInt32&>(field).value); return;
        case kYpSFTime:
            duk_push_number(ctx, static_cast<const YpSFTime&>(field).value.getSeconds());
            return;
        case kYpSFString:
            duk_push_string(ctx, static_cast<const YpSFString&>(field).value.getString());
            return;
        case kYpSFNode:
            ScriptNodes::push(ctx, static_cast<const YpSFNode&>(field).getValue());
            return;
        case kYpSFImage: pushImageValue(ctx, static_cast<const YpSFImage&>(field).value); return;
        default: break;
    }
    if (field.isMField()) {
        // Multi-value types outside elementType have no script class and are given to scripts as
        // undefined.
        if (isMF(field.getType()))
            pushMF(ctx, static_cast<const YpMField&>(field));
        else
            duk_push_undefined(ctx);
        return;
    }
    // The cast relies on the remaining single-value types being float based with at most four
    // components, the size of d.
    const auto& f = static_cast<const YpSFFloats&>(field);
    double d[4] = {0, 0, 0, 0};
    for (int i = 0; i < f.getNumComponents(); ++i) d[i] = f.value[i];
    pushComponents(ctx, f.getType(), d);
}

void ScriptValues::pushFieldValue(duk_context* ctx, YpNodeFields* block, int index) {
    YpField* field = ypGetField(block, index);
    if (!field) {
        duk_push_undefined(ctx);
        return;
    }
    // push reads only the field object, so one of these calls has to run before it; multi-value
    // fields take their own call.
    if (field->isMField())
        ypMFGetValues(field, block, index, 0, nullptr);
    else
        ypUpdate(field, block, index);
    push(ctx, *field);
}

// Goes through a temporary engine field, so scripts see the engine's own default for the type. The
// field is freed on return, after push has copied its value. A type the factory does not create
// gives undefined.
void ScriptValues::pushDefault(duk_context* ctx, int type) {
    std::unique_ptr<YpField> field(ypCreateFieldForClient(type));
    if (field)
        push(ctx, *field);
    else
        duk_push_undefined(ctx);
}

// Pushes one value of the wanted type and leaves the input at idx alone. Composite, image and MF
// values are copied, so the result can be given an owner without affecting the original; nodes are
// passed by reference.
void ScriptValues::pushConverted(duk_context* ctx, duk_idx_t idx, int type) {
    // Made absolute because the pushes below would shift a relative index. An invalid index throws
    // here.
    idx = duk_require_normalize_index(ctx, idx);
    switch (type) {
        case kYpSFBool:
            duk_dup(ctx, idx);
            duk_to_boolean(ctx, -1);
            return;
        case kYpSFFloat:
        case kYpSFTime:
            // Duktape converts in place, so the work is done on a duplicate. The number stays a
            // double; narrowing to float waits until store.
            duk_dup(ctx, idx);
            duk_to_number(ctx, -1);
            return;
        case kYpSFInt32: {
            duk_dup(ctx, idx);
            // Follows ECMAScript ToInt32: 3.9 becomes 3 and 4294967297 wraps to 1.
            const int32_t v = duk_to_int32(ctx, -1);
            duk_pop(ctx);
            duk_push_int(ctx, v);
            return;
        }
        case kYpSFString:
            duk_dup(ctx, idx);
            duk_to_string(ctx, -1);
            return;
        case kYpSFNode:
            // undefined is stored as null. Anything else that does not yield a node raises a
            // TypeError.
            if (duk_is_null_or_undefined(ctx, idx))
                duk_push_null(ctx);
            else if (ScriptNodes::get(ctx, idx))
                duk_dup(ctx, idx);
            else
                expected(ctx, type);
            return;
        case kYpSFImage: {
            double size[3];
            // Taken into a local array first; the call also rejects anything that is not an
            // SFImage before its pixels are read.
            std::memcpy(size, imageSize(ctx, idx), sizeof size);
            duk_get_prop_string(ctx, idx, kPixels);
            pushConvertedMF(ctx, -1, kYpMFInt32);
            duk_remove(ctx, -2);
            pushImage(ctx, size);
            duk_swap_top(ctx, -2);
            setImagePixels(ctx);
            return;
        }
        default:
            if (componentCount(type) > 0) {
                double d[4];
                // Copies all four doubles, which components has checked the buffer to hold.
                std::memcpy(d, components(ctx, idx, type), sizeof d);
                pushComponents(ctx, type, d);
                return;
            }
            if (!isMF(type)) expected(ctx, type);
            pushConvertedMF(ctx, idx, type);
            return;
    }
}

// Writes a script value into an engine field. Scalars are coerced, but composite, image and MF
// values must already have the field's type, or a TypeError is raised. Cases that end in break
// leave a duplicate on the stack for the final pop; those that return have left nothing.
void ScriptValues::store(duk_context* ctx, duk_idx_t idx, YpField& field) {
    idx = duk_require_normalize_index(ctx, idx);
    const int type = field.getType();
    switch (type) {
        case kYpSFBool:
            duk_dup(ctx, idx);
            static_cast<YpSFBool&>(field).value = duk_to_boolean(ctx, -1);
            break;
        case kYpSFFloat:
            duk_dup(ctx, idx);
            static_cast<YpSFFloat&>(field).value = toFloat(duk_to_number(ctx, -1));
            break;
        case kYpSFInt32:
            duk_dup(ctx, idx);
            static_cast<YpSFInt32&>(field).value = duk_to_int32(ctx, -1);
            break;
        case kYpSFTime:
            duk_dup(ctx, idx);
            static_cast<YpSFTime&>(field).value = YpTime::fromSeconds(duk_to_number(ctx, -1));
            break;
        case kYpSFString:
            duk_dup(ctx, idx);
            static_cast<YpSFString&>(field).value = duk_to_string(ctx, -1);
            break;
        case kYpSFNode:
            static_cast<YpSFNode&>(field).setValue(ScriptNodes::get(ctx, idx), nullptr);
            return;
        case kYpSFImage: storeImage(ctx, idx, static_cast<YpSFImage&>(field).value); return;
        default:
            if (field.isMField()) {
                storeMF(ctx, idx, static_cast<YpMField&>(field));
                return;
            }
            {
                auto& f = static_cast<YpSFFloats&>(field);
                const double* d = components(ctx, idx, type);
                for (int i = 0; i < f.getNumComponents(); ++i) f.value[i] = toFloat(d[i]);
            }
            return;
    }
    duk_pop(ctx);
}

// Marks a value as the direct content of a slot, replacing an earlier owner. Primitives have
// nowhere to keep an owner, and node objects are skipped because several values can share one.
void ScriptValues::setOwnerSlot(duk_context* ctx, duk_idx_t idx, int slot) {
    if (!duk_is_object(ctx, idx) || ScriptNodes::get(ctx, idx)) return;
    idx = duk_normalize_index(ctx, idx);
    duk_push_int(ctx, slot);
    duk_put_prop_string(ctx, idx, kOwnerKey);
}

// Must be called on a value that is being replaced or removed, or its later changes would still be
// reported to the former owner. The exceptions match those in setOwnerSlot.
void ScriptValues::clearOwner(duk_context* ctx, duk_idx_t idx) {
    if (!duk_is_object(ctx, idx) || ScriptNodes::get(ctx, idx)) return;
    duk_del_prop_string(ctx, idx, kOwnerKey);
}

// Walks up the owner links with one object on the stack at a time. For a vector inside an MF value
// in slot 3, the first step reaches the MF target and the second finds the number 3, which is
// reported.
void ScriptValues::markChanged(duk_context* ctx, duk_idx_t idx) {
    duk_dup(ctx, idx);
    // A value without an owner yields undefined, which ends the loop with nothing reported. The
    // depth limit stops the walk even if the links formed a ring.
    for (int depth = 0; depth < kMaxOwnerDepth && duk_is_object(ctx, -1); ++depth) {
        duk_get_prop_string(ctx, -1, kOwnerKey);
        duk_remove(ctx, -2);
        if (duk_is_number(ctx, -1)) {
            const int slot = duk_get_int(ctx, -1);
            ScriptHost* host = ScriptHeap::of(ctx)->getHost();
            // Only the slot number is passed on, not the new value. Without a host the change is
            // dropped.
            if (host) host->slotChanged(slot);
            break;
        }
    }
    duk_pop(ctx);
}
