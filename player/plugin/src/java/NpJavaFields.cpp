/*
 * Translates between Java field objects and the player's own fields through JNI. npResolveField
 * reads an object's handle fields into an NpFieldTarget, which npSetKindFor, npBoundField and
 * npStandaloneField then interpret. In the other direction npNewJavaField makes an object with its
 * handles unset and npBindJavaField fills them, so they run in that order. The remaining functions
 * convert text and times. No state is kept here between calls.
 */
#include "NpJavaFields.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>

#include <cmath>
#include <string>
#include <vector>

bool npIsInstance(JNIEnv* env, jobject object, const char* className) {
    if (!object) return false;
    jclass c = env->FindClass(className);
    if (!c) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls must not be made
        // until it is cleared.
        env->ExceptionClear();
        return false;
    }
    const bool is = env->IsInstanceOf(object, c);
    env->DeleteLocalRef(c);
    return is;
}

NpFieldTarget npResolveField(JNIEnv* env, jobject field, bool setter) {
    NpFieldTarget target;
    // A null object gives the default target: no node, no value, and scope 0, for which
    // npSetKindFor answers kDropped.
    if (!field) return target;
    const char* in = "vrml/external/field/EventIn";
    const char* out = "vrml/external/field/EventOut";
    const bool isExternal = npIsInstance(env, field, setter ? in : out);
    const jlong identifier = npGetLong(env, field, "identifier");
    target.index = int(npGetLong(env, field, "fieldindex") & 0xFFFF);
    target.scene = npGetHandle<YpExecutionContext>(env, field, "scene");
    // An event object facing the wrong way gets scope 0, so a set on an EventOut ends as kDropped.
    if (isExternal || npIsInstance(env, field, setter ? out : in)) {
        // An event object (of either direction) has no scope of its own
        // unless in its direction, and reaches its node only through its
        // hold: none once the world went, and then no scene either.
        target.scope = isExternal ? int(kNpScopeExternal) : 0;
        target.node = npHeldNode(npGetLong(env, field, "hold"));
        if (!target.node) target.scene = nullptr;
        return target;
    }
    target.scope = int(npGetLong(env, field, "scope"));
    target.script = npGetHandle<YpNode>(env, field, "script");
    // A standalone value's identifier is its handle, never a node, also when
    // the nodes it holds gave it a scene.
    if (target.scope == kNpScopeStandalone)
        target.value = npHeldValue(identifier);
    else
        target.node = reinterpret_cast<YpNode*>(static_cast<intptr_t>(identifier));
    return target;
}

NpSetKind npSetKindFor(const NpFieldTarget& target) {
    switch (target.scope) {
        case kNpScopeScriptField:
        case kNpScopeScriptEventOut: return NpSetKind::kEventOut;
        case kNpScopeScriptEventIn: return NpSetKind::kEventIn;
        case kNpScopeExternal: return NpSetKind::kEventInUpdate;
        case kNpScopeNodeEventOut: return NpSetKind::kConst;
        case kNpScopeNodeEventIn:
        case kNpScopeNodeExposedField: {
            YpNodeFields* block = target.script ? target.script->getFieldBlock() : nullptr;
            // The cast gives null for a missing field or one that is not an SFBool, so the set
            // goes through only when the script's directOutput is true.
            auto* direct =
                dynamic_cast<YpSFBool*>(ypGetFieldByName(block, YpString("directOutput")));
            return direct && direct->value ? NpSetKind::kEventInUpdate : NpSetKind::kDropped;
        }
        // Standalone and event-value scopes land here too.
        default: return NpSetKind::kDropped;
    }
}

bool npGetRefused(int scope) {
    return scope == kNpScopeScriptEventIn || scope == kNpScopeNodeEventIn;
}

YpField* npBoundField(const NpFieldTarget& target, int type, YpNodeFields** block) {
    *block = target.node ? target.node->getFieldBlock() : nullptr;
    YpField* field = ypGetField(*block, target.index);
    return field && field->getType() == type ? field : nullptr;
}

YpField* npStandaloneField(const NpFieldTarget& target, int type) {
    return target.value && target.value->getType() == type ? target.value : nullptr;
}

jobject npNewJavaField(JNIEnv* env, int type, bool isConst) {
    if (type < 0 || type >= kYpFieldTypeCount || type == kYpMFBool || type == kYpMFImage)
        return nullptr;
    // With isConst, SFBool gives "vrml/field/ConstSFBool".
    const std::string name =
        std::string("vrml/field/") + (isConst ? "Const" : "") + ypFieldTypeName(type);
    jclass c = env->FindClass(name.c_str());
    jclass base = env->FindClass("vrml/Field");
    jmethodID init = base ? env->GetMethodID(base, "<init>", "()V") : nullptr;
    // vrml.Field's own constructor, as every field object is made.
    jobject made = c && init ? env->NewObject(c, init) : nullptr;
    if (!made) env->ExceptionClear();
    if (c) env->DeleteLocalRef(c);
    if (base) env->DeleteLocalRef(base);
    return made;
}

// Writes the fields npResolveField reads back. The identifier is a node here, so a standalone
// scope would make it be looked up as a value handle.
void npBindJavaField(JNIEnv* env, jobject field, YpNode* node, int index, int scope, YpNode* script,
                     YpExecutionContext* scene) {
    npSetLong(env, field, "identifier", npHandleOf(node));
    npSetLong(env, field, "fieldindex", index);
    npSetLong(env, field, "scope", scope);
    npSetLong(env, field, "script", npHandleOf(script));
    npSetLong(env, field, "scene", npHandleOf(scene));
}

jstring npNewString(JNIEnv* env, const char* text) {
    std::vector<jchar> units;
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*p) {
        uint32_t c = *p;
        int extra = c < 0x80             ? 0
                    : (c & 0xE0) == 0xC0 ? 1
                    : (c & 0xF0) == 0xE0 ? 2
                    : (c & 0xF8) == 0xF0 ? 3
                                         : -1;
        if (extra < 0) {
            units.push_back(0xFFFD);
            ++p;
            continue;
        }
        // Keeps the lead byte's payload bits: E2 82 AC starts as 2, then becomes 0x82 and finally
        // 0x20AC.
        c &= extra ? (0x3F >> extra) : 0x7F;
        int i = 1;
        // The terminating zero is no continuation byte, so a cut-off sequence stops here without
        // reading past the end.
        for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i) c = (c << 6) | (p[i] & 0x3F);
        if (i <= extra || c > 0x10FFFF) {
            units.push_back(0xFFFD);
            // Skips only the bytes accepted so far; the one that broke the sequence is decoded
            // afresh.
            p += i;
            continue;
        }
        p += i;
        if (c >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
            c -= 0x10000;
            units.push_back(jchar(0xD800 | (c >> 10)));
            units.push_back(jchar(0xDC00 | (c & 0x3FF)));
        } else {
            units.push_back(jchar(c));
        }
    }
    return env->NewString(units.data(), jsize(units.size()));
}

// The high word counts tens of seconds (rounded down for negative times);
// the low word the rest in 1e-8 s, rounded to a multiple of 64.
NpTimeWords npSecondsToTime(double seconds) {
    // fmin and fmax ignore a NaN, which would otherwise turn into the upper limit.
    if (std::isnan(seconds)) seconds = 0;
    // Beyond the high word's range the time is held at its ends.
    seconds = std::fmax(-2.1e10, std::fmin(2.1e10, seconds));
    const double tens = seconds * 0.1;
    // Flooring keeps the rest positive for negative times: -3 s gives high -1 and rest 7, so low
    // is 700000000.
    const double high = seconds < 0 ? std::floor(tens) : std::trunc(tens);
    const double rest = seconds - 10.0 * high;
    // Adding 31 before masking rounds to the nearest multiple, a tie going down: 50 units become
    // 64, 32 become 0.
    const int64_t low = (31 - int64_t(-0.5 - rest * 1e8)) & ~int64_t(63);
    return {int32_t(high), uint32_t(low)};
}

double npTimeToSeconds(int32_t high, uint32_t low) { return high * 10.0 + low * 1e-8; }
