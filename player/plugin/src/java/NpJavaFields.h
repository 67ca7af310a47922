#pragma once
// What the field natives share: the target a Java field object names, what
// its scope lets a set or a get do, and the Java field objects themselves.

#include "NpJava.h"

#include <cstdint>
#include <string>

class YpExecutionContext;
class YpField;
class YpNode;
class YpNodeFields;

// Scope codes of vrml.Field.
enum NpScope : int {
    kNpScopeStandalone = 0,
    kNpScopeScriptField = 3,
    kNpScopeScriptEventIn = 4,
    kNpScopeScriptEventOut = 5,
    kNpScopeEventValue = 6,
    kNpScopeNodeEventIn = 7,
    kNpScopeNodeEventOut = 8,
    kNpScopeNodeExposedField = 9,
    kNpScopeExternal = 10,
};

struct NpFieldTarget {
    YpNode* node = nullptr;    // bound: the owner of the field
    YpField* value = nullptr;  // standalone: the value itself
    int index = -1;
    YpExecutionContext* scene = nullptr;
    int scope = 0;
    YpNode* script = nullptr;
    // A value of no scene, read and written on the calling thread.
    bool standalone() const { return !scene && scope == kNpScopeStandalone; }
};

// Whether the object is of the class (false for null or a missing class).
bool npIsInstance(JNIEnv* env, jobject object, const char* className);

// Reads the handle fields of a field object (an external-interface EventIn
// for setters, EventOut for getters, else a vrml.Field).
NpFieldTarget npResolveField(JNIEnv* env, jobject field, bool setter);

// What a set does in a scope (manager thread: reads "directOutput").
enum class NpSetKind { kEventOut, kEventIn, kEventInUpdate, kConst, kDropped };
NpSetKind npSetKindFor(const NpFieldTarget& target);
// Whether a get is refused in the scope (an eventIn).
bool npGetRefused(int scope);

// The field object of a bound target of that type, null when it is gone or
// of another type (manager thread).
YpField* npBoundField(const NpFieldTarget& target, int type, YpNodeFields** block);
// The standalone value of that type, null otherwise.
YpField* npStandaloneField(const NpFieldTarget& target, int type);

// A new Java field object of the player type ("vrml/field/SFBool", or the
// Const class), handles unset; null for MFBool, MFImage and bad codes.
jobject npNewJavaField(JNIEnv* env, int type, bool isConst);
void npBindJavaField(JNIEnv* env, jobject field, YpNode* node, int index, int scope, YpNode* script,
                     YpExecutionContext* scene);

// A Java string of UTF-8 text (bad bytes become U+FFFD).
jstring npNewString(JNIEnv* env, const char* text);

// Seconds and the player's time, by the field natives' rule.
struct NpTimeWords {
    int32_t high;
    uint32_t low;
};
NpTimeWords npSecondsToTime(double seconds);
double npTimeToSeconds(int32_t high, uint32_t low);

// Values made for Java are named by handles: serial numbers, never reused,
// that the plug-in looks up; a handle of a value already freed names
// nothing.
//
// Binds the Java field object to `value` (made with ypCreateFieldForClient)
// as its standalone value; the value is freed when the object is collected,
// or when its world closes (values holding nodes) or the last Java world
// closes. The handle, 0 when `self` is null.
jlong npAdoptStandalone(JNIEnv* env, jobject self, YpField* value);
// The standalone value under the handle while it is still held; null once
// freed (its object collected, or its world gone) or for a handle that names
// none. Every native reaches a standalone value through this.
YpField* npHeldValue(jlong handle);
// Records the scene of the nodes the standalone node value under the handle
// holds: the value goes when that scene's world closes (watched by the Java
// code that made it) or, unwatched, when its Java code is gone.
void npNoteStandaloneScene(jlong handle, YpExecutionContext* scene);

// An event object's hold on its node: a reference taken here (manager
// thread) and dropped when the hold is deleted (there too).
YpField* npNewNodeHold(YpNode* node);
// Records the hold as made for Java, to be freed when its world goes unless
// the owner is collected first, and watches the (live) scene; its handle.
jlong npRegisterNodeHold(YpField* hold, YpExecutionContext* scene);
// The Java event object owns the registered hold (its "hold" field names
// it); the object's collection frees it.
void npOwnNodeHold(JNIEnv* env, jobject owner, jlong hold);
// The node of a hold still held; null once freed (its world went) or for a
// handle that names no hold.
YpNode* npHeldNode(jlong handle);
// Java code runs in the scene (a Script language or an applet was made):
// when its world closes, the values made for Java that hold its nodes go
// (on the manager thread), and once no Java world is left, so do the other
// standalone values. A Script changing its url closes no world.
void npWatchWorld(YpExecutionContext* scene);
// A Java language or the applets of the scene went. A watched scene keeps
// its values until its world closes. Without that signal: once no Java code
// of its world is left (no Script language, no applet), the values that hold
// its nodes go; once no Java code is left at all, so do the other standalone
// values. Call on the scene's manager thread (or with it stopped).
void npJavaWorldLetGo(YpExecutionContext* scene);

// Whether a Java language or applet lives in the scene (any scene: null).
bool npNsJavaLanguagesIn(YpExecutionContext* scene);
bool npMsJavaLanguagesIn(YpExecutionContext* scene);
bool npAppletsIn(YpExecutionContext* scene);

// The kind of field `index` as `name` calls it: "set_x" is the eventIn of
// exposedField x, "x_changed" its eventOut.
int npKindNamed(YpNodeFields* block, int index, const std::string& name);

// Appends the one-line text of a value; false for a type without one. A
// standalone SFNode ends with a blank after its brace.
bool npFieldText(const YpField& field, bool standalone, std::string& out);
