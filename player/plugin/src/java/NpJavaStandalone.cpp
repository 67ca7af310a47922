// Standalone field values of Java scripts: the constructors of the
// vrml.field classes, their release when the Java object is collected or the
// last Java world goes, and the flat element reads of the vector lists.

#include "NpJavaFields.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpSFields.h>

#include <playerbase/YpImageData.h>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Every value the player made for Java and has not freed: standalone
// values, with the scene of the nodes they hold (node values only), and the
// holds of event objects on their node, which go only with their own world.
// Java names a value by its serial, never reused: once the value is freed,
// its serial finds nothing, even when a new value takes the same address,
// so a stale or forged handle reaches and frees nothing.
struct NpMadeValue {
    YpField* value = nullptr;
    YpExecutionContext* scene = nullptr;
    bool nodeHold = false;
};
std::mutex npStandaloneMutex;
jlong npLastSerial = 0;
std::unordered_map<jlong, NpMadeValue>& npStandalones() {
    static auto* values = new std::unordered_map<jlong, NpMadeValue>;
    return *values;
}
// The scenes whose world's close frees the values that hold its nodes.
std::set<YpExecutionContext*>& npWatchedScenes() {
    static auto* scenes = new std::set<YpExecutionContext*>;
    return *scenes;
}

// Registers a value under a new serial (under the lock).
jlong npRegisterMade(const NpMadeValue& made) {
    const jlong serial = ++npLastSerial;
    npStandalones().emplace(serial, made);
    return serial;
}

// The value under the serial, null when none (under the lock).
NpMadeValue* npFindMade(jlong serial) {
    auto found = npStandalones().find(serial);
    return found != npStandalones().end() ? &found->second : nullptr;
}

// The owner's collection frees the value (vrml.Field's cleaner calls the
// release native).
void npOwnValue(JNIEnv* env, jobject owner, jlong serial) {
    jclass base = env->FindClass("vrml/Field");
    jmethodID own =
        base ? env->GetStaticMethodID(base, "ownFor", "(Ljava/lang/Object;J)V") : nullptr;
    if (own) env->CallStaticVoidMethod(base, own, owner, serial);
    if (base) env->DeleteLocalRef(base);
}

// Frees, on the calling thread, the values made for Java that `pick` picks
// (`pick` runs under the lock).
template <class Pick>
void npFreeMade(Pick pick) {
    std::vector<YpField*> gone;
    {
        std::lock_guard<std::mutex> lock(npStandaloneMutex);
        for (auto it = npStandalones().begin(); it != npStandalones().end();) {
            if (pick(it->second)) {
                gone.push_back(it->second.value);
                it = npStandalones().erase(it);
            } else {
                ++it;
            }
        }
    }
    for (YpField* value : gone) delete value;
}

// Whether any Java code runs: a Script language or an applet anywhere.
bool npAnyJavaCode() {
    return npNsJavaLanguagesIn(nullptr) || npMsJavaLanguagesIn(nullptr) || npAppletsIn(nullptr);
}

// The world of the scene closed: what holds its nodes goes, and once no Java
// world is left, so do the other values.
void npJavaWorldClosed(YpExecutionContext* scene) {
    {
        std::lock_guard<std::mutex> lock(npStandaloneMutex);
        npWatchedScenes().erase(scene);
    }
    // The checks take the languages' and applets' locks, never under ours.
    const bool javaCode = npAnyJavaCode();
    npFreeMade([&](const NpMadeValue& made) {
        return made.scene == scene ||
               (!javaCode && npWatchedScenes().empty() && !made.nodeHold && !made.scene);
    });
}

bool npHoldsNodes(const YpField* value) {
    return value->getType() == kYpSFNode || value->getType() == kYpMFNode;
}

// Binds the Java object to the value as a standalone one it owns, and has
// Java free it when the object is collected; the handle, 0 when not made.
jlong npAdopt(JNIEnv* env, jobject self, std::unique_ptr<YpField> value) {
    if (!value || !self) return 0;
    jlong serial;
    {
        std::lock_guard<std::mutex> lock(npStandaloneMutex);
        serial = npRegisterMade(NpMadeValue{value.release()});
    }
    npBindJavaField(env, self, nullptr, -1, kNpScopeStandalone, nullptr, nullptr);
    npSetLong(env, self, "identifier", serial);
    npOwnValue(env, self, serial);
    return serial;
}

void npIllegalArgument(JNIEnv* env, const std::string& text) {
    npThrow(env, "java/lang/IllegalArgumentException", text.c_str());
}

template <class T>
std::unique_ptr<T> npMake(int type) {
    return std::unique_ptr<T>(static_cast<T*>(ypCreateFieldForClient(type)));
}

// ---- single values

jlong JNICALL npSFBoolConstruct(JNIEnv* env, jobject self, jboolean value) {
    auto v = npMake<YpSFBool>(kYpSFBool);
    v->value = value & 0xFF;
    return npAdopt(env, self, std::move(v));
}
jlong JNICALL npSFFloatConstruct(JNIEnv* env, jobject self, jfloat value) {
    auto v = npMake<YpSFFloat>(kYpSFFloat);
    v->value = value;
    return npAdopt(env, self, std::move(v));
}
jlong JNICALL npSFInt32Construct(JNIEnv* env, jobject self, jint value) {
    auto v = npMake<YpSFInt32>(kYpSFInt32);
    v->value = value;
    return npAdopt(env, self, std::move(v));
}
jlong JNICALL npSFTimeConstruct(JNIEnv* env, jobject self, jdouble seconds) {
    auto v = npMake<YpSFTime>(kYpSFTime);
    const NpTimeWords words = npSecondsToTime(seconds);
    v->value = YpTime(words.high, words.low);
    return npAdopt(env, self, std::move(v));
}
// A null text leaves the empty one.
jlong JNICALL npSFStringConstruct(JNIEnv* env, jobject self, jstring value) {
    auto v = npMake<YpSFString>(kYpSFString);
    if (value) {
        const char* chars = env->GetStringUTFChars(value, nullptr);
        if (!chars) return 0;
        v->value = chars;
        env->ReleaseStringUTFChars(value, chars);
    }
    return npAdopt(env, self, std::move(v));
}
template <int Type>
jlong npFloatsConstruct(JNIEnv* env, jobject self, std::initializer_list<float> values) {
    auto v = npMake<YpSFFloats>(Type);
    int i = 0;
    for (float f : values) v->value[i++] = f;
    return npAdopt(env, self, std::move(v));
}
jlong JNICALL npSFColorConstruct(JNIEnv* env, jobject self, jfloat r, jfloat g, jfloat b) {
    return npFloatsConstruct<kYpSFColor>(env, self, {r, g, b});
}
jlong JNICALL npSFVec3fConstruct(JNIEnv* env, jobject self, jfloat x, jfloat y, jfloat z) {
    return npFloatsConstruct<kYpSFVec3f>(env, self, {x, y, z});
}
jlong JNICALL npSFVec2fConstruct(JNIEnv* env, jobject self, jfloat x, jfloat y) {
    return npFloatsConstruct<kYpSFVec2f>(env, self, {x, y});
}
jlong JNICALL npSFRotationConstruct(JNIEnv* env, jobject self, jfloat x, jfloat y, jfloat z,
                                    jfloat a) {
    return npFloatsConstruct<kYpSFRotation>(env, self, {x, y, z, a});
}
// Pixel k is the `components` bytes from byte k × components, high byte
// first; the byte array must hold every pixel.
jlong JNICALL npSFImageConstruct(JNIEnv* env, jobject self, jint width, jint height,
                                 jint components, jbyteArray pixels) {
    auto v = npMake<YpSFImage>(kYpSFImage);
    v->value.setSize(width, height, components);
    const YpImageData* data = v->value.getData();
    const int64_t count = data ? data->getPixelCount() : 0;
    const int c = data ? data->getComponents() : 0;
    if (pixels && count > 0 && c > 0) {
        const int64_t needed = count * c;
        if (env->GetArrayLength(pixels) < needed) {
            npIllegalArgument(env, "SFImage::construct: pixel array length, " +
                                       std::to_string(env->GetArrayLength(pixels)) +
                                       ", less than " + std::to_string(needed));
            return 0;
        }
        std::vector<jbyte> bytes(size_t(needed), 0);
        env->GetByteArrayRegion(pixels, 0, jsize(needed), bytes.data());
        for (int64_t n = 0; n < count; ++n) {
            uint32_t packed = 0;
            for (int k = 0; k < c; ++k) packed = (packed << 8) | uint8_t(bytes[size_t(n * c + k)]);
            v->value.setPixel(n, packed);
        }
    }
    return npAdopt(env, self, std::move(v));
}

// ---- lists

struct NpVectorList {
    int type;
    const char* name;
    int width;
    uint32_t getRefusedId;
};
constexpr NpVectorList kNpListMFColor{kYpMFColor, "MFColor", 3, 0x80000414};
constexpr NpVectorList kNpListMFRotation{kYpMFRotation, "MFRotation", 4, 0x80000424};
constexpr NpVectorList kNpListMFVec2f{kYpMFVec2f, "MFVec2f", 2, 0x80000435};
constexpr NpVectorList kNpListMFVec3f{kYpMFVec3f, "MFVec3f", 3, 0x8000043b};
constexpr NpVectorList kNpListMFFloat{kYpMFFloat, "MFFloat", 1, 0};

// The count must lie in 0 .. the array's length (a null array holds
// nothing); false with the exception thrown.
bool npCountFits(JNIEnv* env, const char* name, jint count, jarray array) {
    const jsize length = array ? env->GetArrayLength(array) : 0;
    if (count >= 0 && count <= length) return true;
    npIllegalArgument(env, std::string(name) + "::construct: specified amount/index, " +
                               std::to_string(count) + ", outside range of (0," +
                               std::to_string(length) + ")");
    return false;
}

template <const NpVectorList& L>
jlong JNICALL npVectorsConstruct(JNIEnv* env, jobject self, jint count, jfloatArray values) {
    if (count < 0 || count % L.width != 0) {
        npIllegalArgument(env, std::string(L.name) + "::construct: specified amount, " +
                                   std::to_string(count) + ", not multiple of " +
                                   std::to_string(L.width));
        return 0;
    }
    auto list = npMake<YpMField>(L.type);
    if (values) {
        if (!npCountFits(env, L.name, count, values)) return 0;
        std::vector<float> floats(static_cast<size_t>(count));
        env->GetFloatArrayRegion(values, 0, count, floats.data());
        if (count > 0) ypMFSetValues(list.get(), 0, count / L.width, floats.data());
    }
    return npAdopt(env, self, std::move(list));
}

template <const NpVectorList& L>
jlong JNICALL npVectorsConstruct2(JNIEnv* env, jobject self, jobjectArray rows) {
    auto list = npMake<YpMField>(L.type);
    const jsize m = rows ? env->GetArrayLength(rows) : 0;
    std::vector<float> floats(size_t(m) * size_t(L.width));
    for (jsize k = 0; k < m; ++k) {
        auto row = static_cast<jfloatArray>(env->GetObjectArrayElement(rows, k));
        const jsize length = row ? env->GetArrayLength(row) : 0;
        if (length != L.width) {
            npIllegalArgument(
                env, std::string(L.name) + "::construct: VRML Field and Java array sizes differ (" +
                         std::to_string(length) + " != " + std::to_string(L.width) + ").");
            return 0;
        }
        env->GetFloatArrayRegion(row, 0, L.width, floats.data() + size_t(k) * size_t(L.width));
        env->DeleteLocalRef(row);
    }
    if (m > 0) ypMFSetValues(list.get(), 0, m, floats.data());
    return npAdopt(env, self, std::move(list));
}

// Every element, flat, into the array, which must hold them all; an eventIn
// is not read and leaves the array as it was.
template <const NpVectorList& L>
void JNICALL npVectorsGetValue1(JNIEnv* env, jobject self, jfloatArray out) {
    std::vector<float> floats;
    bool read = false;
    const NpFieldTarget target = npResolveField(env, self, false);
    auto take = [&](YpField* field) {
        const auto* list = static_cast<const YpMField*>(field);
        const auto* data = static_cast<const float*>(list->getData());
        if (data) floats.assign(data, data + size_t(list->getCount()) * size_t(L.width));
        read = true;
    };
    if (target.standalone()) {
        if (YpField* field = npStandaloneField(target, L.type)) take(field);
    } else {
        npRunOnManager(target.scene, [&] {
            if (npGetRefused(target.scope)) {
                npJavaWarning(L.getRefusedId, "%s::getValue : Cannot get value on this eventin",
                              L.name);
                return;
            }
            YpNodeFields* block = nullptr;
            YpField* field = npBoundField(target, L.type, &block);
            if (!field) return;
            ypUpdate(field, block, target.index);
            take(field);
        });
    }
    if (!read) return;
    const jsize length = out ? env->GetArrayLength(out) : 0;
    if (size_t(length) < floats.size())
        return npIllegalArgument(env, std::string(L.name) + "::getValue: array length, " +
                                          std::to_string(length) + ", less than " +
                                          std::to_string(floats.size()));
    if (!floats.empty()) env->SetFloatArrayRegion(out, 0, jsize(floats.size()), floats.data());
}

jlong JNICALL npMFInt32Construct(JNIEnv* env, jobject self, jint count, jintArray values) {
    auto list = npMake<YpMField>(kYpMFInt32);
    if (values) {
        if (!npCountFits(env, "MFInt32", count, values)) return 0;
        std::vector<jint> ints(static_cast<size_t>(count));
        env->GetIntArrayRegion(values, 0, count, ints.data());
        if (count > 0) ypMFSetValues(list.get(), 0, count, ints.data());
    }
    return npAdopt(env, self, std::move(list));
}
jlong JNICALL npMFTimeConstruct(JNIEnv* env, jobject self, jint count, jdoubleArray values) {
    auto list = npMake<YpMField>(kYpMFTime);
    if (values) {
        if (!npCountFits(env, "MFTime", count, values)) return 0;
        std::vector<jdouble> seconds(static_cast<size_t>(count));
        env->GetDoubleArrayRegion(values, 0, count, seconds.data());
        std::vector<YpTime> times;
        for (double s : seconds) {
            const NpTimeWords w = npSecondsToTime(s);
            times.emplace_back(w.high, w.low);
        }
        if (count > 0) ypMFSetValues(list.get(), 0, count, times.data());
    }
    return npAdopt(env, self, std::move(list));
}
// A null element is refused like a count beyond the array.
jlong JNICALL npMFStringConstruct(JNIEnv* env, jobject self, jint count, jobjectArray values) {
    auto list = npMake<YpMFString>(kYpMFString);
    if (values) {
        if (!npCountFits(env, "MFString", count, values)) return 0;
        std::vector<YpString> texts(static_cast<size_t>(count));
        for (jint k = 0; k < count; ++k) {
            auto s = static_cast<jstring>(env->GetObjectArrayElement(values, k));
            const char* chars = s ? env->GetStringUTFChars(s, nullptr) : nullptr;
            if (!chars) {
                if (!env->ExceptionCheck())
                    npIllegalArgument(
                        env, "MFString::construct: element " + std::to_string(k) + " is null");
                return 0;
            }
            texts[size_t(k)] = chars;
            env->ReleaseStringUTFChars(s, chars);
            env->DeleteLocalRef(s);
        }
        if (count > 0) list->setValues(0, count, texts.data());
    }
    return npAdopt(env, self, std::move(list));
}

jlong JNICALL npMFFloatConstruct(JNIEnv* env, jobject self, jint count, jfloatArray values) {
    return npVectorsConstruct<kNpListMFFloat>(env, self, count, values);
}

// Frees a value made for Java when it is still held. Nodes are let go on
// their scene's thread.
void JNICALL npFieldRelease(JNIEnv*, jclass, jlong handle) {
    YpField* value = nullptr;
    YpExecutionContext* scene = nullptr;
    {
        std::lock_guard<std::mutex> lock(npStandaloneMutex);
        auto found = npStandalones().find(handle);
        if (found == npStandalones().end()) return;
        value = found->second.value;
        scene = found->second.scene;
        npStandalones().erase(found);
    }
    if (scene && npHoldsNodes(value) &&
        npPostToManager(
            scene, [value] { delete value; }, kNpNativeLevel))
        return;
    delete value;
}

#define NP_NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }
#define NP_CLASS(name, methods) \
    { name, methods, int(sizeof(methods) / sizeof(methods[0])) }

const JNINativeMethod kNpFieldOwnMethods[] = {NP_NATIVE("release", "(J)V", npFieldRelease)};
const JNINativeMethod kNpSFBoolCtor[] = {NP_NATIVE("construct", "(Z)J", npSFBoolConstruct)};
const JNINativeMethod kNpSFColorCtor[] = {NP_NATIVE("construct", "(FFF)J", npSFColorConstruct)};
const JNINativeMethod kNpSFFloatCtor[] = {NP_NATIVE("construct", "(F)J", npSFFloatConstruct)};
const JNINativeMethod kNpSFImageCtor[] = {NP_NATIVE("construct", "(III[B)J", npSFImageConstruct)};
const JNINativeMethod kNpSFInt32Ctor[] = {NP_NATIVE("construct", "(I)J", npSFInt32Construct)};
const JNINativeMethod kNpSFRotationCtor[] = {
    NP_NATIVE("construct", "(FFFF)J", npSFRotationConstruct)};
const JNINativeMethod kNpSFStringCtor[] = {
    NP_NATIVE("construct", "(Ljava/lang/String;)J", npSFStringConstruct)};
const JNINativeMethod kNpSFTimeCtor[] = {NP_NATIVE("construct", "(D)J", npSFTimeConstruct)};
const JNINativeMethod kNpSFVec2fCtor[] = {NP_NATIVE("construct", "(FF)J", npSFVec2fConstruct)};
const JNINativeMethod kNpSFVec3fCtor[] = {NP_NATIVE("construct", "(FFF)J", npSFVec3fConstruct)};
const JNINativeMethod kNpMFFloatCtor[] = {NP_NATIVE("construct", "(I[F)J", npMFFloatConstruct)};
const JNINativeMethod kNpMFInt32Ctor[] = {NP_NATIVE("construct", "(I[I)J", npMFInt32Construct)};
const JNINativeMethod kNpMFTimeCtor[] = {NP_NATIVE("construct", "(I[D)J", npMFTimeConstruct)};
const JNINativeMethod kNpMFStringCtor[] = {
    NP_NATIVE("construct", "(I[Ljava/lang/String;)J", npMFStringConstruct)};
#define NP_VECTORS(L)                                              \
    NP_NATIVE("construct", "(I[F)J", npVectorsConstruct<L>),       \
        NP_NATIVE("construct2", "([[F)J", npVectorsConstruct2<L>), \
        NP_NATIVE("getValue1", "([F)V", npVectorsGetValue1<L>)
const JNINativeMethod kNpStandaloneMFColorMethods[] = {NP_VECTORS(kNpListMFColor)};
const JNINativeMethod kNpStandaloneMFRotationMethods[] = {NP_VECTORS(kNpListMFRotation)};
const JNINativeMethod kNpStandaloneMFVec2fMethods[] = {NP_VECTORS(kNpListMFVec2f)};
const JNINativeMethod kNpStandaloneMFVec3fMethods[] = {NP_VECTORS(kNpListMFVec3f)};

// The writable class and its Const form share their natives.
#define NP_BOTH(type, methods) \
    NP_CLASS("vrml/field/" type, methods), NP_CLASS("vrml/field/Const" type, methods)
const NpNativeClass kNpStandaloneClasses[] = {
    NP_CLASS("vrml/Field", kNpFieldOwnMethods),
    NP_BOTH("SFBool", kNpSFBoolCtor),
    NP_BOTH("SFColor", kNpSFColorCtor),
    NP_BOTH("SFFloat", kNpSFFloatCtor),
    NP_BOTH("SFImage", kNpSFImageCtor),
    NP_BOTH("SFInt32", kNpSFInt32Ctor),
    NP_BOTH("SFRotation", kNpSFRotationCtor),
    NP_BOTH("SFString", kNpSFStringCtor),
    NP_BOTH("SFTime", kNpSFTimeCtor),
    NP_BOTH("SFVec2f", kNpSFVec2fCtor),
    NP_BOTH("SFVec3f", kNpSFVec3fCtor),
    NP_BOTH("MFFloat", kNpMFFloatCtor),
    NP_BOTH("MFInt32", kNpMFInt32Ctor),
    NP_BOTH("MFTime", kNpMFTimeCtor),
    NP_BOTH("MFString", kNpMFStringCtor),
    NP_BOTH("MFColor", kNpStandaloneMFColorMethods),
    NP_BOTH("MFRotation", kNpStandaloneMFRotationMethods),
    NP_BOTH("MFVec2f", kNpStandaloneMFVec2fMethods),
    NP_BOTH("MFVec3f", kNpStandaloneMFVec3fMethods),
};

}  // namespace

jlong npAdoptStandalone(JNIEnv* env, jobject self, YpField* value) {
    return npAdopt(env, self, std::unique_ptr<YpField>(value));
}

YpField* npHeldValue(jlong handle) {
    std::lock_guard<std::mutex> lock(npStandaloneMutex);
    const NpMadeValue* made = npFindMade(handle);
    return made && !made->nodeHold ? made->value : nullptr;
}

// The scene comes from a Java object and may be gone: it is only noted. The
// Java code that made the value watches its world already.
void npNoteStandaloneScene(jlong handle, YpExecutionContext* scene) {
    std::lock_guard<std::mutex> lock(npStandaloneMutex);
    NpMadeValue* made = npFindMade(handle);
    if (made && scene) made->scene = scene;
}

void npWatchWorld(YpExecutionContext* scene) {
    if (!scene) return;
    {
        std::lock_guard<std::mutex> lock(npStandaloneMutex);
        if (!npWatchedScenes().insert(scene).second) return;
    }
    if (scene->whenWorldCloses([scene] { npJavaWorldClosed(scene); })) return;
    std::lock_guard<std::mutex> lock(npStandaloneMutex);
    npWatchedScenes().erase(scene);
}

void npJavaWorldLetGo(YpExecutionContext* scene) {
    {
        // The close of a watched world frees what its Java code may still
        // reach: a Script changing its url frees nothing.
        std::lock_guard<std::mutex> lock(npStandaloneMutex);
        if (scene && npWatchedScenes().count(scene)) return;
    }
    // The checks take the languages' and applets' locks, never under ours.
    const bool worldGone =
        scene && !npNsJavaLanguagesIn(scene) && !npMsJavaLanguagesIn(scene) && !npAppletsIn(scene);
    const bool javaCode = npAnyJavaCode();
    npFreeMade([&](const NpMadeValue& made) {
        return (worldGone && made.scene == scene) ||
               (!javaCode && npWatchedScenes().empty() && !made.nodeHold && !made.scene);
    });
}

YpField* npNewNodeHold(YpNode* node) {
    auto* hold = static_cast<YpSFNode*>(ypCreateFieldForClient(kYpSFNode));
    hold->setValue(node, nullptr);
    return hold;
}

// The scene is a live peer's.
jlong npRegisterNodeHold(YpField* hold, YpExecutionContext* scene) {
    jlong serial;
    {
        std::lock_guard<std::mutex> lock(npStandaloneMutex);
        serial = npRegisterMade(NpMadeValue{hold, scene, true});
    }
    npWatchWorld(scene);
    return serial;
}

void npOwnNodeHold(JNIEnv* env, jobject owner, jlong serial) {
    npSetLong(env, owner, "hold", serial);
    npOwnValue(env, owner, serial);
}

YpNode* npHeldNode(jlong handle) {
    std::lock_guard<std::mutex> lock(npStandaloneMutex);
    const NpMadeValue* made = npFindMade(handle);
    if (!made || !made->nodeHold) return nullptr;
    return static_cast<YpSFNode*>(made->value)->getValue();
}

void npStandaloneNatives(const NpNativeClass** classes, int* count) {
    *classes = kNpStandaloneClasses;
    *count = int(sizeof(kNpStandaloneClasses) / sizeof(kNpStandaloneClasses[0]));
}

// Whether the value made for Java (a standalone value or a node hold) is
// still held under the serial (for the tests).
extern "C" __attribute__((visibility("default"))) int NpJavaStandaloneHeld(jlong serial) {
    std::lock_guard<std::mutex> lock(npStandaloneMutex);
    return npFindMade(serial) ? 1 : 0;
}

// Lends a value the caller owns to the plug-in as a standalone value made
// for Java, for the tests, which build field objects around values of their
// own: its serial, 0 for none.
extern "C" __attribute__((visibility("default"))) jlong NpJavaStandaloneLend(void* value) {
    if (!value) return 0;
    std::lock_guard<std::mutex> lock(npStandaloneMutex);
    return npRegisterMade(NpMadeValue{static_cast<YpField*>(value)});
}

// Takes a lent value back unfreed: its serial names nothing after.
extern "C" __attribute__((visibility("default"))) void NpJavaStandaloneTakeBack(jlong serial) {
    std::lock_guard<std::mutex> lock(npStandaloneMutex);
    npStandalones().erase(serial);
}
