// The natives of the Script API that are not per field type: a Script's own
// fields by name, other nodes' events, events, cloning and sizing fields,
// clearing lists and deleting their elements.

#include "NpJavaFields.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An empty string comes back both for a null name and when the JVM cannot supply the characters.
// The text is copied before the release, since the JNI buffer is not valid afterwards.
std::string npNameOf(JNIEnv* env, jstring name) {
    const char* chars = name ? env->GetStringUTFChars(name, nullptr) : nullptr;
    if (!chars) return {};
    std::string copy = chars;
    env->ReleaseStringUTFChars(name, chars);
    return copy;
}

// ---- vrml.node.Script: the Script's own declarations, read directly

struct NpScriptLookup {
    // The scope the resulting Java field is bound with; npSetKindFor and the getters decide from
    // the bound target what may be done with it.
    int scope;
    // Spliced into the warnings after "Script:".
    const char* method;
    const char* exception;
    // Thrown for an unset handle and a null name as well, not just for a failed search.
    const char* notFound;
    // The ids of the warnings, in the order the lookup can meet them. A notFoundId of 0 means that
    // a failed search throws without a warning.
    uint32_t unsetId, nullNameId, notFoundId, noObjectId;
};
constexpr NpScriptLookup kNpGetField{kNpScopeScriptField,
                                     "getField",
                                     "vrml/InvalidFieldException",
                                     "Script::getField: Field is not found in the script node",
                                     0x800005ee,
                                     0x800005ef,
                                     0x80000470,
                                     0x8000046f};
constexpr NpScriptLookup kNpGetEventIn{
    kNpScopeScriptEventIn,
    "getEventIn",
    "vrml/InvalidEventInException",
    "Script::getEventIn: EventIn is not found in the script node",
    0x800005f0,
    0x800005f1,
    0,
    0x800005b4};
constexpr NpScriptLookup kNpGetEventOut{
    kNpScopeScriptEventOut,
    "getEventOut",
    "vrml/InvalidEventOutException",
    "Script::getEventOut: EventOut is not found in the script node",
    0x800005ec,
    0x800005ed,
    0,
    0x800005b3};

// The shared body of the three Script getters. Unlike npNodeLookup it reads the field block on the
// calling thread, and it reports failure in two ways: a player warning for the log and a Java
// exception of the class given in the table.
jobject npScriptLookup(JNIEnv* env, jobject self, jstring name, const NpScriptLookup& l) {
    auto* script = npGetHandle<YpNode>(env, self, "identifier");
    auto* scene = npGetHandle<YpExecutionContext>(env, self, "scene");
    // Handle and name are checked separately before the common throw, so a call that lacks both
    // logs two warnings but raises one exception.
    if (!script)
        npJavaWarning(l.unsetId, "Script:%s - object pointer not set in the java class", l.method);
    if (!name) npJavaWarning(l.nullNameId, "Script:%s - name is null", l.method);
    if (!script || !name) {
        npThrow(env, l.exception, l.notFound);
        return nullptr;
    }
    YpNodeFields* block = script->getFieldBlock();
    const YpString text(npNameOf(env, name).c_str());
    // Neither the set_ nor the _changed preference is asked for here; the node lookups below do
    // ask for them.
    const uint16_t index = ypFindFieldIndex(block, text, 0, 0);
    // The index is unsigned and cannot be negative, so a failed search shows up as an index that
    // has no field behind it.
    if (!ypGetField(block, index)) {
        if (l.notFoundId) npJavaWarning(l.notFoundId, "Script:getField - field not found");
        npThrow(env, l.exception, l.notFound);
        return nullptr;
    }
    // The false asks for the writable class, in keeping with the vrml.Field return type that all
    // three natives are registered with.
    jobject field = npNewJavaField(env, ypGetFieldType(block, index), false);
    if (!field) {
        // For getEventIn this gives "Script:getEventIn - could not create java field object"; the
        // same text serves the warning and the exception.
        const std::string text2 =
            std::string("Script:") + l.method + " - could not create java field object";
        npJavaWarning(l.noObjectId, "%s", text2.c_str());
        npThrow(env, l.exception, text2.c_str());
        return nullptr;
    }
    // The script is passed twice because it is both the node that owns the field and the Script on
    // whose behalf the field is used. In npNodeLookup the two differ.
    npBindJavaField(env, field, script, index, l.scope, script, scene);
    return field;
}

jobject JNICALL npScriptGetField(JNIEnv* env, jobject self, jstring name) {
    return npScriptLookup(env, self, name, kNpGetField);
}
jobject JNICALL npScriptGetEventIn(JNIEnv* env, jobject self, jstring name) {
    return npScriptLookup(env, self, name, kNpGetEventIn);
}
jobject JNICALL npScriptGetEventOut(JNIEnv* env, jobject self, jstring name) {
    return npScriptLookup(env, self, name, kNpGetEventOut);
}
// ---- vrml.node.Node: another node's events, looked up on the manager thread

struct NpNodeLookup {
    // The scope given to npBindJavaField for the found field.
    int scope;
    // Selects the Const form of the Java class. It has to agree with the return type registered in
    // kNpNodeMethods: getEventOut returns vrml.ConstField, the other two vrml.Field.
    bool isConst;
    const char* refused;
    int kindMask;  // bit per accepted kind
    // Handed to ypFindFieldIndex, to steer names that could be read as the set_ or _changed form
    // of an exposedField.
    bool preferSet, preferChanged;
};
constexpr NpNodeLookup kNpNodeEventIn{kNpScopeNodeEventIn,
                                      false,
                                      "EventIn is invalid\n",
                                      (1 << kYpKindEventIn) | (1 << kYpKindExposedField),
                                      true,
                                      false};
// The one const lookup of the three: a script may read another node's eventOut but gets no
// writable object for it.
constexpr NpNodeLookup kNpNodeEventOut{kNpScopeNodeEventOut,
                                       true,
                                       "EventOut is invalid\n",
                                       (1 << kYpKindEventOut) | (1 << kYpKindExposedField),
                                       false,
                                       true};
// Accepts the plain event kinds too, so a name such as "set_x", which npKindNamed reports as an
// eventIn, is not refused here.
constexpr NpNodeLookup kNpNodeExposedField{
    kNpScopeNodeExposedField,
    false,
    "EventIn doesn't exist\n",
    (1 << kYpKindEventIn) | (1 << kYpKindEventOut) | (1 << kYpKindExposedField),
    false,
    false};

// Works in two halves. The search touches the node's fields and so runs on the manager thread; the
// Java object is made afterwards on the calling thread, because a JNIEnv belongs to its own
// thread.
jobject npNodeLookup(JNIEnv* env, jobject self, jstring name, const NpNodeLookup& l) {
    auto* node = npGetHandle<YpNode>(env, self, "identifier");
    auto* scene = npGetHandle<YpExecutionContext>(env, self, "scene");
    const YpString text(npNameOf(env, name).c_str());
    // These carry the result out of the manager task. They stay -1 when the task does not run or
    // finds nothing, and the test after it turns that into the exception.
    int index = -1, type = -1, kind = -1;
    if (node && name)
        npRunOnManager(scene, [&] {
            YpNodeFields* block = node->getFieldBlock();
            const uint16_t found = ypFindFieldIndex(block, text, l.preferSet, l.preferChanged);
            if (!ypGetField(block, found)) return;
            index = found;
            type = ypGetFieldType(block, found);
            // The kind depends on the name used, not just on the declaration: an exposedField x
            // found as "x_changed" counts as an eventOut, which getEventIn refuses.
            kind = npKindNamed(block, found, text.getString());
        });
    // The sign of kind must be tested before the shift, since shifting by a negative amount is
    // undefined.
    if (index < 0 || kind < 0 || !(l.kindMask & (1 << kind))) {
        npThrow(env, "java/lang/IllegalArgumentException", l.refused);
        return nullptr;
    }
    jobject field = npNewJavaField(env, type, l.isConst);
    if (!field) {
        npThrow(env, "java/lang/IllegalArgumentException",
                "Couldn't create the java object for the eventIn");
        return nullptr;
    }
    // The owner is the other node, while the script comes from this object's own "script" handle,
    // so the field remembers who is using it.
    npBindJavaField(env, field, node, index, l.scope, npGetHandle<YpNode>(env, self, "script"),
                    scene);
    return field;
}

jobject JNICALL npNodeGetEventIn(JNIEnv* env, jobject self, jstring name) {
    return npNodeLookup(env, self, name, kNpNodeEventIn);
}
jobject JNICALL npNodeGetEventOut(JNIEnv* env, jobject self, jstring name) {
    return npNodeLookup(env, self, name, kNpNodeEventOut);
}
jobject JNICALL npNodeGetExposedField(JNIEnv* env, jobject self, jstring name) {
    return npNodeLookup(env, self, name, kNpNodeExposedField);
}
void JNICALL npNodeFreeResources(JNIEnv* env, jobject self) {
    if (auto* node = npGetHandle<YpNode>(env, self, "identifier")) node->unref();
}

// ---- vrml.BaseNode

jstring JNICALL npBaseNodeGetType(JNIEnv* env, jobject self) {
    // A missing node or type name yields an empty string rather than null, so Java callers can use
    // the result directly.
    auto* node = npGetHandle<YpNode>(env, self, "identifier");
    const YpName* name = node ? ypGetTypeName(node->getFieldBlock()) : nullptr;
    return npNewString(env, name ? name->getString() : "");
}
// The new Browser gets the same raw "identifier" and "scene" values as this node object; no
// reference is taken here.
jobject JNICALL npBaseNodeGetBrowser(JNIEnv* env, jobject self) {
    jobject browser = npNewObject(env, "vrml/Browser");
    if (!browser) return nullptr;
    npSetLong(env, browser, "identifier", npGetLong(env, self, "identifier"));
    npSetLong(env, browser, "scene", npGetLong(env, self, "scene"));
    return browser;
}

// ---- vrml.Event: read from the Script node it names

jstring JNICALL npEventGetName(JNIEnv* env, jobject self) {
    auto* script = npGetHandle<YpNode>(env, self, "script");
    const int index = int(npGetLong(env, self, "identifier"));
    const YpFieldDecl* decl = script ? ypGetFieldInfo(script->getFieldBlock(), index) : nullptr;
    return npNewString(env, decl ? decl->name.getString() : "");
}
// The value is not copied here: the const field returned is bound to the Script's own field at the
// event's index. The scene comes from the script node, as this code reads no scene from the Event.
jobject JNICALL npEventGetValue(JNIEnv* env, jobject self) {
    auto* script = npGetHandle<YpNode>(env, self, "script");
    const int index = int(npGetLong(env, self, "identifier"));
    if (!script) return nullptr;
    jobject field = npNewJavaField(env, ypGetFieldType(script->getFieldBlock(), index), true);
    if (field)
        npBindJavaField(env, field, script, index, kNpScopeEventValue, script, script->getScene());
    return field;
}
// The time is taken from the scene at the moment of the call, not from the Event object. Without a
// script or a scene it is 0.
jdouble JNICALL npEventGetTimeStamp(JNIEnv* env, jobject self) {
    auto* script = npGetHandle<YpNode>(env, self, "script");
    YpExecutionContext* scene = script ? script->getScene() : nullptr;
    if (!scene) return 0;
    const YpTime stamp = scene->getEventTime();
    return npTimeToSeconds(stamp.high, stamp.low);
}
// The constructor's argument is a placeholder, since both handles are overwritten right after.
// Each step runs only if the one before succeeded, because JNI calls must not go on with an
// exception pending.
jobject JNICALL npEventClone(JNIEnv* env, jobject self) {
    jclass c = env->FindClass("vrml/Event");
    jmethodID init = c ? env->GetMethodID(c, "<init>", "(I)V") : nullptr;
    jobject copy = init ? env->NewObject(c, init, 0) : nullptr;
    if (!copy) return nullptr;
    npSetLong(env, copy, "identifier", npGetLong(env, self, "identifier"));
    npSetLong(env, copy, "script", npGetLong(env, self, "script"));
    return copy;
}
// Registered as freeResources for Event and Field, which need no work there: a standalone value is
// freed through the release native of vrml.Field instead.
void JNICALL npNothing(JNIEnv*, jobject) {}

// ---- vrml.Field and vrml.MField

// The field a Java field object is bound to, or its standalone value.
struct NpFieldSource {
    // For a bound field this names scene, node and index; for a standalone one its value is what
    // counts.
    NpFieldTarget target;
    bool standalone = false;
};
// A "fieldindex" of -1 marks a standalone value, and "identifier" is then a serial rather than a
// node handle. npHeldValue gives null for a serial already freed, so standalone can be true with
// no value.
NpFieldSource npSourceOf(JNIEnv* env, jobject self) {
    NpFieldSource s;
    s.target = npResolveField(env, self, true);
    s.standalone = npGetLong(env, self, "fieldindex") == -1;
    if (s.standalone) s.target.value = npHeldValue(npGetLong(env, self, "identifier"));
    return s;
}

// Runs `work` on the field: directly for a standalone value, else on the
// manager thread with the field made current.
template <class Work>
void npWithField(const NpFieldSource& s, Work work) {
    // A standalone value belongs to no node, so `work` gets a null block and must not use it on
    // that path.
    if (s.standalone) {
        // With the value gone `work` is skipped silently; callers set their default result
        // beforehand.
        if (s.target.value) work(s.target.value, nullptr);
        return;
    }
    npRunOnManager(s.target.scene, [&] {
        YpNodeFields* block = s.target.node ? s.target.node->getFieldBlock() : nullptr;
        YpField* field = ypGetField(block, s.target.index);
        if (!field) return;
        // Must come before `work`, which would otherwise read or copy a value that is out of date.
        ypUpdate(field, block, s.target.index);
        work(field, block);
    });
}

// A standalone copy of the value; node values hold their nodes as holders,
// so that a destroyed node leaves the copy.
YpField* npCopyOf(const YpField& field) {
    YpField* copy = nullptr;
    if (field.getType() == kYpSFNode) {
        auto* node = new AuditedSFNode;
        node->copyValue(field, node);
        copy = node;
    } else if (field.getType() == kYpMFNode) {
        auto* list = new AuditedMFNode;
        list->copyValue(field, list);
        copy = list;
    } else {
        // Can yield null, which npFieldClone reports as a failed clone.
        copy = ypCreateFieldForClient(field.getType());
        if (copy) copy->copyValue(field, nullptr);
    }
    return copy;
}

// The value is copied inside npWithField, on the manager thread for a bound field, and the Java
// object is made after it on the calling thread. Failure logs a warning and returns null.
jobject JNICALL npFieldClone(JNIEnv* env, jobject self) {
    const NpFieldSource s = npSourceOf(env, self);
    // Owns the copy until it is adopted, so it is freed if the Java object cannot be made.
    std::unique_ptr<YpField> copy;
    npWithField(s, [&](YpField* field, YpNodeFields*) { copy.reset(npCopyOf(*field)); });
    jobject clone = copy ? npNewJavaField(env, copy->getType(), false) : nullptr;
    if (!clone) {
        npJavaWarning(0x80000456, "Field::clone - could not clone java field object");
        return nullptr;
    }
    // Worked out now because `copy` is empty after the release below.
    const bool nodes = copy->getType() == kYpSFNode || copy->getType() == kYpMFNode;
    // The Java object owns the standalone value from now on.
    const jlong handle = npAdoptStandalone(env, clone, copy.release());
    // Has to follow the adoption, which binds the object with a null scene.
    if (nodes) {
        // Nodes read from the copy carry the scene of the original.
        npSetLong(env, clone, "scene", npGetLong(env, self, "scene"));
        // Noting the scene lets the close of that world free the copy, and lets its release delete
        // it on that scene's thread.
        npNoteStandaloneScene(handle, npGetHandle<YpExecutionContext>(env, self, "scene"));
    }
    return clone;
}

jint JNICALL npMFieldGetSize(JNIEnv* env, jobject self) {
    // Stays 0 for a missing field, a freed value or a field that is not a list.
    int count = 0;
    npWithField(npSourceOf(env, self), [&](YpField* field, YpNodeFields*) {
        if (field->isMField()) count = static_cast<YpMField*>(field)->getCount();
    });
    return count;
}

// The const-field warning of the list's type.
void npWarnListConst(int type) {
    static const struct {
        int type;
        uint32_t id;
    } kIds[] = {{kYpMFColor, 0x80000412},    {kYpMFFloat, 0x80000418},  {kYpMFInt32, 0x8000041d},
                {kYpMFRotation, 0x80000422}, {kYpMFString, 0x80000428}, {kYpMFTime, 0x8000042e},
                {kYpMFVec2f, 0x80000433},    {kYpMFVec3f, 0x80000439}};
    // Types outside the table, MFNode among them, pass without a warning.
    for (const auto& k : kIds)
        if (k.type == type)
            npJavaWarning(k.id, "%s::setValue : Cannot set value on a const field",
                          ypFieldTypeName(type));
}

// Writes the whole list through the object's scope, as the setters do.
void npWriteList(const NpFieldTarget& target, YpField* field, YpNodeFields* block, int count,
                 const void* values) {
    // Node lists take their own setters because their values are node pointers, not plain element
    // data.
    const bool nodes = field->getType() == kYpMFNode;
    const int i = target.index;
    // The scope of the bound object, not the field's type, decides how the write is carried out or
    // whether it happens at all.
    switch (npSetKindFor(target)) {
        case NpSetKind::kEventOut:
            if (nodes)
                ypMFNodeSetValueAsEventOut(field, block, i, count,
                                           static_cast<YpNode* const*>(values));
            else
                ypMFSetValueAsEventOut(field, block, i, count, values);
            break;
        case NpSetKind::kEventIn:
        case NpSetKind::kEventInUpdate:
            if (nodes)
                ypMFNodeSetValueAsEventIn(field, block, i, count,
                                          static_cast<YpNode* const*>(values));
            else
                ypMFSetValueAsEventIn(field, block, i, count, values);
            // Both eventIn kinds share the write above; the update kind also asks the scene for a
            // redraw, after the new value is in place.
            if (npSetKindFor(target) == NpSetKind::kEventInUpdate) target.scene->requestRedraw(0);
            break;
        // Nothing is written; the refusal is just logged.
        case NpSetKind::kConst: npWarnListConst(field->getType()); break;
        // The write is ignored without a warning or an exception.
        case NpSetKind::kDropped: break;
    }
}

void JNICALL npMFieldClear(JNIEnv* env, jobject self) {
    const NpFieldSource s = npSourceOf(env, self);
    npWithField(s, [&](YpField* field, YpNodeFields* block) {
        if (!field->isMField()) return;
        // A standalone list is emptied in place, with no event to send. Node lists held this way
        // are left as they are, here and in delete.
        if (s.standalone) {
            if (field->getType() != kYpMFNode)
                static_cast<YpMField*>(field)->setNumValues(0, nullptr);
            return;
        }
        // Null values are fine as the count is 0.
        npWriteList(s.target, field, block, 0, nullptr);
    });
}

// The list without element `index` (past the end: the last; negative: the
// first). An empty list stays as it is.
void JNICALL npMFieldDelete(JNIEnv* env, jobject self, jint index) {
    const NpFieldSource s = npSourceOf(env, self);
    npWithField(s, [&](YpField* field, YpNodeFields* block) {
        if (!field->isMField()) return;
        auto* list = static_cast<YpMField*>(field);
        const int count = list->getCount();
        // Without this return the clamp below would give -1 for an empty list.
        if (count == 0) return;
        // With three elements, index -2 removes element 0, index 1 removes element 1 and index 7
        // removes element 2.
        const int gone = index < 0 ? 0 : index >= count ? count - 1 : index;
        if (field->getType() == kYpMFNode) {
            if (s.standalone) return;
            std::vector<YpNode*> nodes;
            for (int k = 0; k < count; ++k)
                if (k != gone) nodes.push_back(static_cast<YpMFNode*>(list)->get1Value(k));
            // One element was skipped, so count - 1 is exactly the size of the vector.
            return npWriteList(s.target, field, block, count - 1, nodes.data());
        }
        // The remainder is built in a fresh list of the same type, so elements are moved by
        // pointer and this code need not know their size.
        std::unique_ptr<YpMField> rest(
            static_cast<YpMField*>(ypCreateFieldForClient(field->getType())));
        // `at` advances just for kept elements and so closes the gap: deleting 1 from A, B, C
        // writes A to 0 and C to 1.
        for (int k = 0, at = 0; k < count; ++k)
            if (k != gone) ypMFSetValues(rest.get(), at++, 1, list->getElement(k));
        // A standalone value is simply replaced, while a bound one goes through npWriteList and
        // its scope rules.
        if (s.standalone)
            field->copyValue(*rest, nullptr);
        else
            npWriteList(s.target, field, block, count - 1, rest->getElement(0));
    });
}

// The casts are needed where jni.h declares the name and signature members as plain char*.
#define NP_NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }
// The count comes from sizeof, so `methods` must be a real array and not a pointer.
#define NP_CLASS(name, methods) \
    { name, methods, int(sizeof(methods) / sizeof(methods[0])) }

// Names and signatures must match the native declarations of the Java classes exactly, or JNI
// refuses to register them.
const JNINativeMethod kNpScriptMethods[] = {
    NP_NATIVE("getField", "(Ljava/lang/String;)Lvrml/Field;", npScriptGetField),
    NP_NATIVE("getEventIn", "(Ljava/lang/String;)Lvrml/Field;", npScriptGetEventIn),
    NP_NATIVE("getEventOut", "(Ljava/lang/String;)Lvrml/Field;", npScriptGetEventOut)};
const JNINativeMethod kNpNodeMethods[] = {
    NP_NATIVE("getEventIn", "(Ljava/lang/String;)Lvrml/Field;", npNodeGetEventIn),
    NP_NATIVE("getEventOut", "(Ljava/lang/String;)Lvrml/ConstField;", npNodeGetEventOut),
    NP_NATIVE("getExposedField", "(Ljava/lang/String;)Lvrml/Field;", npNodeGetExposedField),
    NP_NATIVE("freeResources", "()V", npNodeFreeResources)};
const JNINativeMethod kNpBaseNodeMethods[] = {
    NP_NATIVE("getType", "()Ljava/lang/String;", npBaseNodeGetType),
    NP_NATIVE("getBrowser", "()Lvrml/Browser;", npBaseNodeGetBrowser)};
const JNINativeMethod kNpEventMethods[] = {
    NP_NATIVE("getName", "()Ljava/lang/String;", npEventGetName),
    NP_NATIVE("getValue", "()Lvrml/ConstField;", npEventGetValue),
    NP_NATIVE("getTimeStamp", "()D", npEventGetTimeStamp),
    NP_NATIVE("clone", "()Ljava/lang/Object;", npEventClone),
    NP_NATIVE("freeResources", "()V", npNothing)};
// vrml.Field also appears in the table of the standalone natives, which adds its release method.
const JNINativeMethod kNpFieldMethods[] = {NP_NATIVE("clone", "()Ljava/lang/Object;", npFieldClone),
                                           NP_NATIVE("freeResources", "()V", npNothing)};
const JNINativeMethod kNpMFieldMethods[] = {NP_NATIVE("getSize", "()I", npMFieldGetSize),
                                            NP_NATIVE("clear", "()V", npMFieldClear),
                                            NP_NATIVE("delete", "(I)V", npMFieldDelete)};
// The const lists get no clear or delete, as both change the list.
const JNINativeMethod kNpConstMFieldMethods[] = {NP_NATIVE("getSize", "()I", npMFieldGetSize)};

const NpNativeClass kNpScriptApiClasses[] = {
    NP_CLASS("vrml/node/Script", kNpScriptMethods),
    NP_CLASS("vrml/node/Node", kNpNodeMethods),
    NP_CLASS("vrml/BaseNode", kNpBaseNodeMethods),
    NP_CLASS("vrml/Event", kNpEventMethods),
    NP_CLASS("vrml/Field", kNpFieldMethods),
    NP_CLASS("vrml/MField", kNpMFieldMethods),
    NP_CLASS("vrml/ConstMField", kNpConstMFieldMethods),
};

}  // namespace

// Hands out a static table that the caller must not free.
void npScriptApiNatives(const NpNativeClass** classes, int* count) {
    *classes = kNpScriptApiClasses;
    *count = int(sizeof(kNpScriptApiClasses) / sizeof(kNpScriptApiClasses[0]));
}

// The kind of the declaration as the name calls it: "set_x" is the eventIn
// of exposedField x, "x_changed" its eventOut.
int npKindNamed(YpNodeFields* block, int index, const std::string& name) {
    const int kind = ypGetFieldKind(block, index);
    const YpFieldDecl* decl = ypGetFieldInfo(block, index);
    // The exact name is tested first: an exposedField declared as "set_x" and asked for by that
    // name stays an exposedField. Declarations of another kind are not reinterpreted.
    if (kind != kYpKindExposedField || !decl || name == decl->name.getString()) return kind;
    // Tests the prefix alone; the index is expected to have been found by this same name.
    if (name.rfind("set_", 0) == 0) return kYpKindEventIn;
    const std::string changed = "_changed";
    // The size test keeps the subtraction from wrapping and rules out a bare "_changed". For
    // "x_changed", 9 characters against 8, the comparison starts at 1.
    if (name.size() > changed.size() &&
        name.compare(name.size() - changed.size(), changed.size(), changed) == 0)
        return kYpKindEventOut;
    return kind;
}
