// Element edits of the vrml.field lists (all but MFNode): set the first n
// elements, add one at the end, insert one, on a standalone value directly
// or on a field of a node through the object's scope.

#include "NpJavaFields.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Turns the native edit methods of eight vrml.field list classes into edits of player lists. Each
// native checks its Java arguments, packs the new elements into a temporary list of the target's
// type and hands it to npEditList with the operation wanted. That one function resolves the Java
// object and edits either a standalone value in place or a node's field on the manager thread,
// where the write goes out as an event. Per-class differences sit in constant NpListClass rows,
// which also serve as template arguments. The tables at the end tie Java names and signatures to
// the functions.
struct NpListClass {
    int type;
    const char* name;
    int width;  // floats per element of the vector lists, else 0
    // The three ids go with the warning given when a const field is the target, one for each
    // operation. They are used only for fields of a node, not for standalone values.
    uint32_t setConstId;
    uint32_t addConstId;
    uint32_t insertConstId;
};
// The rows are passed as template arguments by reference, so they have to stay objects with static
// storage at namespace scope.
constexpr NpListClass kNpEditMFColor{kYpMFColor, "MFColor", 3, 0x80000412, 0x80000457, 0x80000458};
// The last two ids are in the order add, insert, and their numbers do not rise in step: here add
// is 0x80000464 and insert 0x80000463, while MFColor has the lower number for add. Keep the
// positions and do not sort the values.
constexpr NpListClass kNpEditMFRotation{kYpMFRotation, "MFRotation", 4,
                                        0x80000422,    0x80000464,   0x80000463};
constexpr NpListClass kNpEditMFVec2f{kYpMFVec2f, "MFVec2f", 2, 0x80000433, 0x8000046a, 0x80000469};
constexpr NpListClass kNpEditMFVec3f{kYpMFVec3f, "MFVec3f", 3, 0x80000439, 0x8000046c, 0x8000046b};
constexpr NpListClass kNpEditMFFloat{kYpMFFloat, "MFFloat", 0, 0x80000418, 0x80000459, 0x8000045a};
constexpr NpListClass kNpEditMFInt32{kYpMFInt32, "MFInt32", 0, 0x8000041d, 0x8000045b, 0x8000045c};
constexpr NpListClass kNpEditMFString{kYpMFString, "MFString", 0,
                                      0x80000428,  0x80000465, 0x80000466};
constexpr NpListClass kNpEditMFTime{kYpMFTime, "MFTime", 0, 0x8000042e, 0x80000468, 0x80000467};

// kSetFirst takes any number of elements, while kAdd reads only element 0 of the values it is
// given. kInsert puts in the whole values list, though the natives here pass one element.
enum class NpListOp { kSetFirst, kAdd, kInsert };

using NpList = std::unique_ptr<YpMField>;
// The result is owned by the unique_ptr, so a temporary list goes away on every path out of a
// native, including the early returns after a thrown exception.
NpList npNewList(int type) { return NpList(static_cast<YpMField*>(ypCreateFieldForClient(type))); }

void npListIllegal(JNIEnv* env, const std::string& text) {
    npThrow(env, "java/lang/IllegalArgumentException", text.c_str());
}

// `current` with `values`' elements inserted at `at`.
NpList npInserted(const YpMField& current, const YpMField& values, int at) {
    // One output index k runs through three loops: the elements before `at`, the new ones, then
    // the rest. With current [a, b, c], values [x] and at 1 the result is [a, x, b, c]. `at` must
    // already lie in 0 .. count, since nothing is checked here; at equal to count leaves the last
    // loop empty and appends.
    NpList next = npNewList(current.getType());
    int k = 0;
    for (int i = 0; i < at; ++i) ypMFSetValues(next.get(), k++, 1, current.getElement(i));
    for (int i = 0; i < values.getCount(); ++i)
        ypMFSetValues(next.get(), k++, 1, values.getElement(i));
    for (int i = at; i < current.getCount(); ++i)
        ypMFSetValues(next.get(), k++, 1, current.getElement(i));
    return next;
}

// Applies the edit with the new elements in `values`; for an insert `index`
// must lie in 0 .. count (checked against the current count).
void npEditList(JNIEnv* env, jobject self, const NpListClass& c, NpListOp op, int index,
                const YpMField& values) {
    // The target is resolved before any work is handed to the manager, because this reads the Java
    // object through env, and a JNIEnv is valid only on its own thread.
    const NpFieldTarget target = npResolveField(env, self, true);
    const char* what = op == NpListOp::kSetFirst ? "setValue"
                       : op == NpListOp::kAdd    ? "addValue"
                                                 : "insertValue";
    // Carries a refused insert index out of the lambdas. It has to start at -1 and not 0, because
    // 0 is a real count: inserting at 1 into an empty list sets it to 0 and must still throw.
    int badIndexCount = -1;
    // Edits the list object directly, with no event and no const check. The count is read before
    // the switch, so it is the size before the edit.
    auto standaloneEdit = [&](YpMField* list) {
        const int count = list->getCount();
        switch (op) {
            case NpListOp::kSetFirst:
                // Times are set exactly; the other lists never shrink here.
                if (c.type == kYpMFTime) list->setNumValues(values.getCount(), nullptr);
                // Elements are overwritten from index 0 on. Setting two floats in a list of five
                // replaces 0 and 1 and leaves 2 to 4 alone, whereas a time list has been cut to
                // two by the line above.
                for (int k = 0; k < values.getCount(); ++k)
                    ypMFSetValues(list, k, 1, values.getElement(k));
                break;
            // The old count is the first free index, so a list of three gets its new element at
            // index 3.
            case NpListOp::kAdd: ypMFSetValues(list, count, 1, values.getElement(0)); break;
            case NpListOp::kInsert:
                if (index < 0 || index > count) {
                    badIndexCount = count;
                    return;
                }
                // The new contents are built in a separate list while the old one is still being
                // read, and copied back only when complete. Shifting in place would overwrite
                // elements before they had moved.
                list->copyValue(*npInserted(*list, values, index), nullptr);
                break;
        }
    };
    if (target.standalone()) {
        // When no standalone field of this type comes back, the edit does nothing and throws
        // nothing, unlike the bound case below.
        if (YpField* field = npStandaloneField(target, c.type))
            standaloneEdit(static_cast<YpMField*>(field));
    } else {
        // Tells a missing or wrongly typed field from a write that was found but not carried out.
        // It is set before the kind is looked at, so const and dropped writes do not end in the
        // type exception.
        bool found = false;
        // The lambda works on locals by reference and its results are read right after the call,
        // so this relies on the work being finished when npRunOnManager returns. No Java exception
        // is raised inside; that waits until control is back on the calling thread.
        npRunOnManager(target.scene, [&] {
            YpNodeFields* block = nullptr;
            YpField* field = npBoundField(target, c.type, &block);
            if (!field) return;
            found = true;
            const NpSetKind kind = npSetKindFor(target);
            if (kind == NpSetKind::kDropped) return;
            // A const field gives a warning with the id of the operation and the Java call returns
            // normally, without an exception.
            if (kind == NpSetKind::kConst) {
                const uint32_t id = op == NpListOp::kSetFirst ? c.setConstId
                                    : op == NpListOp::kAdd    ? c.addConstId
                                                              : c.insertConstId;
                npJavaWarning(id, "%s::%s : Cannot set value on a const field", c.name, what);
                return;
            }
            const bool out = kind == NpSetKind::kEventOut;
            const int i = target.index;
            int count = 0;
            // Called for the count alone. Add uses it as the index of the new element and insert
            // as the upper limit of the index.
            ypMFGetValues(field, block, i, 0, &count);
            auto setOne = [&](int n, const void* e) {
                if (out)
                    ypMFSet1ValueAsEventOut(field, block, i, n, e);
                else
                    ypMFSet1ValueAsEventIn(field, block, i, n, e);
            };
            // Sends the elements with their number in a single call, where setOne makes one call
            // for each element.
            auto setAll = [&](const YpMField& list) {
                if (out)
                    ypMFSetValueAsEventOut(field, block, i, list.getCount(), list.getElement(0));
                else
                    ypMFSetValueAsEventIn(field, block, i, list.getCount(), list.getElement(0));
            };
            switch (op) {
                case NpListOp::kSetFirst:
                    if (c.width > 0) {
                        // Vector lists go out element by element: two colors make two calls, with
                        // index 0 and 1, and an empty values list makes none.
                        for (int k = 0; k < values.getCount(); ++k) setOne(k, values.getElement(k));
                    } else if (out && c.type != kYpMFTime) {
                        // Scalar lists other than times are written as a run starting at index 0
                        // when they go out as an eventOut. With no elements there is nothing to
                        // write, and getElement(0) is not asked for.
                        if (values.getCount() > 0)
                            ypMFSetValuesAsEventOut(field, block, i, 0, values.getCount(),
                                                    values.getElement(0));
                    } else {
                        // Reached by times in both directions and by floats, integers and strings
                        // going in as an eventIn.
                        setAll(values);
                    }
                    break;
                case NpListOp::kAdd: setOne(count, values.getElement(0)); break;
                case NpListOp::kInsert: {
                    // The check is made here and not in the natives because the count is known
                    // only on the manager thread. Index equal to count is allowed and appends. The
                    // return also skips the redraw request below.
                    if (index < 0 || index > count) {
                        badIndexCount = count;
                        return;
                    }
                    // The insert is made on a private copy of the field, and the complete new list
                    // is then sent through setAll. The temporary from npInserted lives until that
                    // call is over, so the element pointer passed on stays valid.
                    const NpList now = npNewList(c.type);
                    now->copyValue(*field, nullptr);
                    setAll(*npInserted(*now, values, index));
                    break;
                }
            }
            // Asked for after the write, and only for this kind. Dropped, const and refused edits
            // have returned before this point.
            if (kind == NpSetKind::kEventInUpdate) target.scene->requestRedraw(0);
        });
        // Without a scene the manager work has no target, so a field not found is then passed over
        // silently. With one, it means that the field has another type than the Java class.
        if (!found && target.scene)
            return npListIllegal(
                env, std::string(c.name) + "::" + what + ": Field is not of type " + c.name + ".");
    }
    if (badIndexCount >= 0)
        npListIllegal(env, std::string(c.name) + "::insertValue: specified index, " +
                               std::to_string(index) + ", outside range of (0," +
                               std::to_string(badIndexCount) + ")");
}

// The first n entries of a Java array as elements of the list's type; false
// with the exception thrown when n does not fit the array or the width.
template <const NpListClass& C>
bool npCheckFirst(JNIEnv* env, jint n, jarray array, const char* native) {
    // A null array counts as length 0, so n = 0 with null passes and every larger n is refused.
    // The callers rely on this and touch the array only when n is above 0.
    const jsize length = array ? env->GetArrayLength(array) : 0;
    if (n < 0 || n > length) {
        npListIllegal(env, std::string(C.name) + "::" + native + ": specified amount/index, " +
                               std::to_string(n) + ", outside range of (0," +
                               std::to_string(length) + ")");
        return false;
    }
    // n counts floats, not elements. For MFColor with width 3, n = 6 passes as two colors and n =
    // 7 is refused. The test of the width comes first because the scalar lists have width 0, which
    // must not reach the modulo.
    if (C.width > 0 && n % C.width != 0) {
        npListIllegal(env, std::string(C.name) +
                               "::setValue: length argument must be multiple of " +
                               std::to_string(C.width));
        return false;
    }
    return true;
}

// `elements` counts list elements, so `floats` must hold that many times the width of the type:
// two MFRotation elements read eight floats. For MFFloat the two numbers are the same.
NpList npFloatElements(int type, const float* floats, int elements) {
    NpList list = npNewList(type);
    if (elements > 0) ypMFSetValues(list.get(), 0, elements, floats);
    return list;
}

// ---- the vector lists

template <const NpListClass& C>
void JNICALL npVectorSetValue2(JNIEnv* env, jobject self, jint n, jfloatArray values) {
    // After this check n is not negative, fits the array and divides evenly by the width, which
    // the size conversion and the division below depend on. The method name only goes into the
    // message.
    if (!npCheckFirst<C>(env, n, values, C.type == kYpMFRotation ? "setValue2" : "setValue"))
        return;
    std::vector<float> floats(static_cast<size_t>(n));
    if (n > 0) env->GetFloatArrayRegion(values, 0, n, floats.data());
    npEditList(env, self, C, NpListOp::kSetFirst, 0,
               *npFloatElements(C.type, floats.data(), n / C.width));
}
// The braces in the callers must hold exactly C.width numbers, since the element is read from
// e.begin() without looking at the size. The numbers stay alive for the whole call.
template <const NpListClass& C>
void npVectorAdd(JNIEnv* env, jobject self, std::initializer_list<float> e) {
    npEditList(env, self, C, NpListOp::kAdd, 0, *npFloatElements(C.type, e.begin(), 1));
}
// The index is passed on unchecked; npEditList compares it with the current count and throws when
// it is outside.
template <const NpListClass& C>
void npVectorInsert(JNIEnv* env, jobject self, jint index, std::initializer_list<float> e) {
    npEditList(env, self, C, NpListOp::kInsert, index, *npFloatElements(C.type, e.begin(), 1));
}

// Serves the two lists with three floats per element, MFColor and MFVec3f. The template cannot
// tell a row of another width, so it must not be used with one.
template <const NpListClass& C>
void JNICALL npAdd3(JNIEnv* env, jobject self, jfloat a, jfloat b, jfloat d) {
    npVectorAdd<C>(env, self, {a, b, d});
}
template <const NpListClass& C>
void JNICALL npInsert3(JNIEnv* env, jobject self, jint i, jfloat a, jfloat b, jfloat d) {
    npVectorInsert<C>(env, self, i, {a, b, d});
}
void JNICALL npRotationAdd(JNIEnv* env, jobject self, jfloat x, jfloat y, jfloat z, jfloat a) {
    npVectorAdd<kNpEditMFRotation>(env, self, {x, y, z, a});
}
void JNICALL npRotationInsert(JNIEnv* env, jobject self, jint i, jfloat x, jfloat y, jfloat z,
                              jfloat a) {
    npVectorInsert<kNpEditMFRotation>(env, self, i, {x, y, z, a});
}
void JNICALL npVec2fAdd(JNIEnv* env, jobject self, jfloat x, jfloat y) {
    npVectorAdd<kNpEditMFVec2f>(env, self, {x, y});
}
void JNICALL npVec2fInsert(JNIEnv* env, jobject self, jint i, jfloat x, jfloat y) {
    npVectorInsert<kNpEditMFVec2f>(env, self, i, {x, y});
}

// ---- the scalar lists

void JNICALL npFloatSetValue1(JNIEnv* env, jobject self, jint n, jfloatArray values) {
    // On false the exception is already pending, so the native has to return at once without
    // further JNI work.
    if (!npCheckFirst<kNpEditMFFloat>(env, n, values, "setValue1")) return;
    std::vector<float> v(static_cast<size_t>(n));
    if (n > 0) env->GetFloatArrayRegion(values, 0, n, v.data());
    npEditList(env, self, kNpEditMFFloat, NpListOp::kSetFirst, 0,
               *npFloatElements(kYpMFFloat, v.data(), n));
}
void JNICALL npFloatAdd(JNIEnv* env, jobject self, jfloat v) {
    npEditList(env, self, kNpEditMFFloat, NpListOp::kAdd, 0, *npFloatElements(kYpMFFloat, &v, 1));
}
void JNICALL npFloatInsert(JNIEnv* env, jobject self, jint i, jfloat v) {
    npEditList(env, self, kNpEditMFFloat, NpListOp::kInsert, i,
               *npFloatElements(kYpMFFloat, &v, 1));
}

// The elements are taken straight from the Java integers, with no conversion of the values. For n
// = 0 the result is an empty list and v is not read.
NpList npIntElements(const jint* v, int n) {
    NpList list = npNewList(kYpMFInt32);
    if (n > 0) ypMFSetValues(list.get(), 0, n, v);
    return list;
}
void JNICALL npInt32SetValue1(JNIEnv* env, jobject self, jint n, jintArray values) {
    if (!npCheckFirst<kNpEditMFInt32>(env, n, values, "setValue1")) return;
    std::vector<jint> v(static_cast<size_t>(n));
    if (n > 0) env->GetIntArrayRegion(values, 0, n, v.data());
    npEditList(env, self, kNpEditMFInt32, NpListOp::kSetFirst, 0, *npIntElements(v.data(), n));
}
void JNICALL npInt32Add(JNIEnv* env, jobject self, jint v) {
    npEditList(env, self, kNpEditMFInt32, NpListOp::kAdd, 0, *npIntElements(&v, 1));
}
void JNICALL npInt32Insert(JNIEnv* env, jobject self, jint i, jint v) {
    npEditList(env, self, kNpEditMFInt32, NpListOp::kInsert, i, *npIntElements(&v, 1));
}

// Each time is converted on its own, because Java gives seconds as a double while the list holds
// YpTime values made of a high and a low word.
NpList npTimeElements(const jdouble* seconds, int n) {
    NpList list = npNewList(kYpMFTime);
    for (int k = 0; k < n; ++k) {
        const NpTimeWords w = npSecondsToTime(seconds[k]);
        const YpTime t(w.high, w.low);
        ypMFSetValues(list.get(), k, 1, &t);
    }
    return list;
}
void JNICALL npTimeSetValue1(JNIEnv* env, jobject self, jint n, jdoubleArray values) {
    if (!npCheckFirst<kNpEditMFTime>(env, n, values, "setValue1")) return;
    std::vector<jdouble> v(static_cast<size_t>(n));
    if (n > 0) env->GetDoubleArrayRegion(values, 0, n, v.data());
    npEditList(env, self, kNpEditMFTime, NpListOp::kSetFirst, 0, *npTimeElements(v.data(), n));
}
void JNICALL npTimeAdd(JNIEnv* env, jobject self, jdouble v) {
    npEditList(env, self, kNpEditMFTime, NpListOp::kAdd, 0, *npTimeElements(&v, 1));
}
void JNICALL npTimeInsert(JNIEnv* env, jobject self, jint i, jdouble v) {
    npEditList(env, self, kNpEditMFTime, NpListOp::kInsert, i, *npTimeElements(&v, 1));
}

// Strings: a null one is refused.
bool npStringElement(JNIEnv* env, jstring s, YpMFString& into, int at, const char* native) {
    // chars is null for a null string and also when the JVM cannot supply the characters. In the
    // second case an exception is already pending and must be kept, which is why ExceptionCheck
    // comes before throwing a new one.
    const char* chars = s ? env->GetStringUTFChars(s, nullptr) : nullptr;
    if (!chars) {
        if (!env->ExceptionCheck())
            npListIllegal(env, std::string("MFString::") + native + ": null string");
        return false;
    }
    const YpString text(chars);
    env->ReleaseStringUTFChars(s, chars);
    into.setValues(at, 1, &text);
    return true;
}
void JNICALL npStringSetValue1(JNIEnv* env, jobject self, jint n, jobjectArray values) {
    if (!npCheckFirst<kNpEditMFString>(env, n, values, "setValue1")) return;
    // The strings are gathered in a temporary list first. If the third of five is null, the
    // exception is thrown and the target has not been touched.
    NpList list = npNewList(kYpMFString);
    for (jint k = 0; k < n; ++k) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(values, k));
        const bool ok = npStringElement(env, s, static_cast<YpMFString&>(*list), k, "setValue1");
        // Local references would otherwise pile up until the native returns, which a long array
        // could push past the JVM's limit. Deleting one is allowed while an exception is pending.
        if (s) env->DeleteLocalRef(s);
        if (!ok) return;
    }
    npEditList(env, self, kNpEditMFString, NpListOp::kSetFirst, 0, *list);
}
// The string is checked and converted before the target is resolved, so a null string throws the
// same way whatever the field is.
void JNICALL npStringAdd(JNIEnv* env, jobject self, jstring v) {
    NpList list = npNewList(kYpMFString);
    if (npStringElement(env, v, static_cast<YpMFString&>(*list), 0, "addValue"))
        npEditList(env, self, kNpEditMFString, NpListOp::kAdd, 0, *list);
}
void JNICALL npStringInsert(JNIEnv* env, jobject self, jint i, jstring v) {
    NpList list = npNewList(kYpMFString);
    if (npStringElement(env, v, static_cast<YpMFString&>(*list), 0, "insertValue"))
        npEditList(env, self, kNpEditMFString, NpListOp::kInsert, i, *list);
}

// The casts drop const because JNINativeMethod is declared with plain char pointers in common JNI
// headers. The function pointer loses its type here, so the compiler cannot compare it with the
// signature string.
#define NP_NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }
// The count comes from sizeof, so `methods` must be the array itself and not a pointer to it.
#define NP_CLASS(name, methods) \
    { name, methods, int(sizeof(methods) / sizeof(methods[0])) }

// Names and signatures have to match the Java declarations exactly. "(I[F)V" is an int and a float
// array with no result, and "(IFFF)V" an int and three floats. The names differ between classes:
// addValue2 here, but addValue for MFVec3f with the same parameters.
const JNINativeMethod kNpEditColorMethods[] = {
    NP_NATIVE("setValue2", "(I[F)V", npVectorSetValue2<kNpEditMFColor>),
    NP_NATIVE("addValue2", "(FFF)V", npAdd3<kNpEditMFColor>),
    NP_NATIVE("insertValue2", "(IFFF)V", npInsert3<kNpEditMFColor>)};
const JNINativeMethod kNpEditRotationMethods[] = {
    NP_NATIVE("setValue2", "(I[F)V", npVectorSetValue2<kNpEditMFRotation>),
    NP_NATIVE("addValue2", "(FFFF)V", npRotationAdd),
    NP_NATIVE("insertValue2", "(IFFFF)V", npRotationInsert)};
const JNINativeMethod kNpEditVec3fMethods[] = {
    NP_NATIVE("setValue2", "(I[F)V", npVectorSetValue2<kNpEditMFVec3f>),
    NP_NATIVE("addValue", "(FFF)V", npAdd3<kNpEditMFVec3f>),
    NP_NATIVE("insertValue", "(IFFF)V", npInsert3<kNpEditMFVec3f>)};
const JNINativeMethod kNpEditVec2fMethods[] = {
    NP_NATIVE("setValue2", "(I[F)V", npVectorSetValue2<kNpEditMFVec2f>),
    NP_NATIVE("addValue", "(FF)V", npVec2fAdd), NP_NATIVE("insertValue", "(IFF)V", npVec2fInsert)};
const JNINativeMethod kNpEditFloatMethods[] = {NP_NATIVE("setValue1", "(I[F)V", npFloatSetValue1),
                                               NP_NATIVE("addValue", "(F)V", npFloatAdd),
                                               NP_NATIVE("insertValue", "(IF)V", npFloatInsert)};
const JNINativeMethod kNpEditInt32Methods[] = {NP_NATIVE("setValue1", "(I[I)V", npInt32SetValue1),
                                               NP_NATIVE("addValue", "(I)V", npInt32Add),
                                               NP_NATIVE("insertValue", "(II)V", npInt32Insert)};
const JNINativeMethod kNpEditTimeMethods[] = {NP_NATIVE("setValue1", "(I[D)V", npTimeSetValue1),
                                              NP_NATIVE("addValue", "(D)V", npTimeAdd),
                                              NP_NATIVE("insertValue", "(ID)V", npTimeInsert)};
const JNINativeMethod kNpEditStringMethods[] = {
    NP_NATIVE("setValue1", "(I[Ljava/lang/String;)V", npStringSetValue1),
    NP_NATIVE("addValue", "(Ljava/lang/String;)V", npStringAdd),
    NP_NATIVE("insertValue", "(ILjava/lang/String;)V", npStringInsert)};

const NpNativeClass kNpListEditClasses[] = {
    NP_CLASS("vrml/field/MFColor", kNpEditColorMethods),
    NP_CLASS("vrml/field/MFRotation", kNpEditRotationMethods),
    NP_CLASS("vrml/field/MFVec3f", kNpEditVec3fMethods),
    NP_CLASS("vrml/field/MFVec2f", kNpEditVec2fMethods),
    NP_CLASS("vrml/field/MFFloat", kNpEditFloatMethods),
    NP_CLASS("vrml/field/MFInt32", kNpEditInt32Methods),
    NP_CLASS("vrml/field/MFTime", kNpEditTimeMethods),
    NP_CLASS("vrml/field/MFString", kNpEditStringMethods),
};

}  // namespace

// The caller gets a pointer to a static table that stays valid while the library is loaded, and
// must not free it. The count follows the table when a class is added.
void npListEditNatives(const NpNativeClass** classes, int* count) {
    *classes = kNpListEditClasses;
    *count = int(sizeof(kNpListEditClasses) / sizeof(kNpListEditClasses[0]));
}
