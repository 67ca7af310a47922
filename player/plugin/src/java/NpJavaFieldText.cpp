// vrml.nimbra.FieldString.toString: the one-line text of a field value, an
// event, a node, the browser or the script, as Java's toString shows it.

#include "NpJavaFields.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>

#include <playerbase/YpImageData.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Appends printf-formatted text of any length.
void npAppendf(std::string& out, const char* format, ...) {
    // Texts of up to 255 characters fit this stack buffer together with their terminator; longer
    // ones are formatted a second time into a string on the heap.
    char small[256];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass needs a copy taken before that call. Both
    // lists get their va_end whichever branch runs.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    // vsnprintf returns the full length without the terminator, even when it had to cut the text.
    // So 255 still fits and 256 does not. A negative result, which reports an error, appends
    // nothing.
    if (n >= 0 && size_t(n) < sizeof small) {
        out.append(small, size_t(n));
    } else if (n > 0) {
        // The extra char is for the terminator that vsnprintf writes, and append leaves it out
        // again: a text of 300 characters uses 301 bytes and appends 300.
        std::string big(size_t(n) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), format, again);
        out.append(big.data(), size_t(n));
    }
    va_end(again);
}

// A null node yields an empty name, so callers can pass the result to %s without a test of their
// own.
const char* npTypeNameOf(const YpNode* node) { return node ? node->getTypeName() : ""; }

double npSecondsOf(const YpTime& t) { return npTimeToSeconds(t.high, t.low); }

// Two one-component pixels in a row, 255 and 0, give " [ width=2 height=1 components=1  0xFF 0x00
// ]". The double blank arises because the header ends in one and each pixel starts with one.
void npImageText(std::string& out, const YpSFImageValue& image) {
    // A copy holds a reference to the pixel store while the text is made.
    const YpSFImageValue held(image);
    const YpImageData* data = held.getData();
    // An image without data prints as three zeros and no pixels.
    const int width = data ? data->getWidth() : 0;
    const int height = data ? data->getHeight() : 0;
    const int components = data ? data->getComponents() : 0;
    npAppendf(out, " [ width=%d height=%d components=%d ", width, height, components);
    static const char* const kPixelFormats[] = {"0x%02X", "0x%04X", "0x%06X", "0x%08X"};
    // The table has one format per component count, two hex digits for each component, so 3
    // components use index 2 and six digits. The range test keeps the index inside the table;
    // other counts print their sizes only.
    if (components >= 1 && components <= 4) {
        // Widening before the multiplication keeps the pixel count from overflowing an int.
        for (int64_t n = 0; n < int64_t(width) * height; ++n) {
            out += ' ';
            npAppendf(out, kPixelFormats[components - 1], unsigned(held.getPixel(n)));
        }
    }
    out += " ]";
}

// The text of element i of a list (without the separator).
void npElementText(std::string& out, const YpMField& list, int i) {
    // e is the raw element, and the cases cast it to their own element type. f is the same address
    // seen as floats and is read only in the float-based cases.
    const void* e = list.getElement(i);
    const auto* f = static_cast<const float*>(e);
    switch (list.getType()) {
        case kYpMFColor:
        case kYpMFVec3f: npAppendf(out, "%f %f %f ", f[0], f[1], f[2]); break;
        case kYpMFFloat: npAppendf(out, "%f ", f[0]); break;
        case kYpMFInt32: npAppendf(out, "%d ", *static_cast<const int32_t*>(e)); break;
        // Unlike the other kinds, a node element has no blank after it. A null node adds nothing,
        // though npFieldText has already written the separator before it.
        case kYpMFNode: {
            const YpNode* node = static_cast<const YpMFNode&>(list).get1Value(i);
            if (node) npAppendf(out, "%s { }", npTypeNameOf(node));
            break;
        }
        case kYpMFRotation: npAppendf(out, "%f %f %f %f ", f[0], f[1], f[2], f[3]); break;
        case kYpMFString:
            npAppendf(out, "%s ", static_cast<const YpString*>(e)->getString());
            break;
        case kYpMFTime: npAppendf(out, "%lf ", npSecondsOf(*static_cast<const YpTime*>(e))); break;
        case kYpMFVec2f: npAppendf(out, "%f %f ", f[0], f[1]); break;
        default: break;
    }
}

}  // namespace

// The text of a field value; false for a type with no text. A standalone
// SFNode gives a blank after its brace, a field of a node none.
bool npFieldText(const YpField& field, bool standalone, std::string& out) {
    // Lists must leave here, because the switch below knows single types only. An MFFloat of 1 and
    // 2 gives " [ 1.000000 , 2.000000 ] ", where the blank before the comma belongs to the
    // element, and an empty list gives " [ ] ".
    if (field.isMField()) {
        const auto& list = static_cast<const YpMField&>(field);
        out += " [ ";
        for (int i = 0; i < list.getCount(); ++i) {
            if (i > 0) out += ", ";
            npElementText(out, list, i);
        }
        out += "] ";
        return true;
    }
    switch (field.getType()) {
        case kYpSFBool:
            // Only a stored 1 prints as true; any other number prints as false.
            npAppendf(out, " [ %s ] ",
                      static_cast<const YpSFBool&>(field).value == 1 ? "true" : "false");
            return true;
        case kYpSFColor:
        case kYpSFVec3f: {
            const float* v = static_cast<const YpSFFloats&>(field).value;
            npAppendf(out, " [ %f %f %f ] ", v[0], v[1], v[2]);
            return true;
        }
        case kYpSFFloat:
            npAppendf(out, " [ %f ] ", static_cast<const YpSFFloat&>(field).value);
            return true;
        case kYpSFImage: npImageText(out, static_cast<const YpSFImage&>(field).value); return true;
        case kYpSFInt32:
            npAppendf(out, " [ %d ] ", static_cast<const YpSFInt32&>(field).value);
            return true;
        case kYpSFNode: {
            const YpNode* node = static_cast<const YpSFNode&>(field).getValue();
            // A null node leaves the text as it was but still counts as a type that has a text.
            if (node) npAppendf(out, standalone ? " %s { } " : " %s { }", npTypeNameOf(node));
            return true;
        }
        case kYpSFRotation: {
            const float* v = static_cast<const YpSFFloats&>(field).value;
            npAppendf(out, " [ %f %f %f %f ] ", v[0], v[1], v[2], v[3]);
            return true;
        }
        case kYpSFString:
            npAppendf(out, " [ %s ] ", static_cast<const YpSFString&>(field).value.getString());
            return true;
        case kYpSFTime:
            npAppendf(out, " [ %f ] ", npSecondsOf(static_cast<const YpSFTime&>(field).value));
            return true;
        case kYpSFVec2f: {
            const float* v = static_cast<const YpSFFloats&>(field).value;
            npAppendf(out, " [ %f %f ] ", v[0], v[1]);
            return true;
        }
        // Nothing has been appended when false is returned.
        default: return false;
    }
}

namespace {

// The identifier has two meanings, so the scope has to be tested before it is used: for a
// standalone value it is what npHeldValue looks up, otherwise it is the address of a node.
jstring npFieldObjectText(JNIEnv* env, jobject object) {
    const jlong identifier = npGetLong(env, object, "identifier");
    const int scope = int(npGetLong(env, object, "scope"));
    std::string text;
    if (scope == kNpScopeStandalone) {
        // A value already freed shows nothing, as a field of a node gone does.
        const YpField* value = npHeldValue(identifier);
        if (!value) return npNewString(env, "");
        if (!npFieldText(*value, true, text)) return nullptr;
        return npNewString(env, text.c_str());
    }
    auto* node = reinterpret_cast<YpNode*>(static_cast<intptr_t>(identifier));
    // Only the low 16 bits choose the field, so a stored 0x20003 means index 3.
    const int index = int(npGetLong(env, object, "fieldindex") & 0xFFFF);
    auto* scene = npGetHandle<YpExecutionContext>(env, object, "scene");
    // The lambda fills text by reference, and text is read once npRunOnManager has returned. Each
    // early return leaves it empty, so Java gets an empty string and not null.
    npRunOnManager(scene, [&] {
        YpNodeFields* block = node ? node->getFieldBlock() : nullptr;
        YpField* field = ypGetField(block, index);
        if (!field) return;
        // The script's own list eventIn has no value to show.
        if (field->isMField() && scope == kNpScopeScriptEventIn) return;
        // The update comes before the text is made, so that the text shows the value as it stands
        // afterwards.
        ypUpdate(field, block, index);
        npFieldText(*field, false, text);
    });
    return npNewString(env, text.c_str());
}

// The class tests run from top to bottom and the first match decides. A null object and one of no
// listed class both give empty brackets.
jstring JNICALL npFieldStringToString(JNIEnv* env, jclass, jobject object) {
    if (!object) return npNewString(env, " [  ] ");
    if (npIsInstance(env, object, "vrml/Field")) return npFieldObjectText(env, object);
    if (npIsInstance(env, object, "vrml/node/Script"))
        return npNewString(env, " [ Nimbra Player Java Script Node ] ");
    if (npIsInstance(env, object, "vrml/Event")) {
        jclass c = env->GetObjectClass(object);
        jmethodID getName = env->GetMethodID(c, "getName", "()Ljava/lang/String;");
        jmethodID getTime = env->GetMethodID(c, "getTimeStamp", "()D");
        if (!getName || !getTime) return nullptr;
        auto name = static_cast<jstring>(env->CallObjectMethod(object, getName));
        const double stamp = env->CallDoubleMethod(object, getTime);
        if (env->ExceptionCheck()) return nullptr;
        std::string text;
        // An event with a null name prints nothing after "name=", and only characters that were
        // really obtained are released.
        const char* chars = name ? env->GetStringUTFChars(name, nullptr) : nullptr;
        npAppendf(text, " [ name=%s timestamp=%lf ] ", chars ? chars : "", stamp);
        if (chars) env->ReleaseStringUTFChars(name, chars);
        return npNewString(env, text.c_str());
    }
    if (npIsInstance(env, object, "vrml/node/Node")) {
        auto* node = npGetHandle<YpNode>(env, object, "identifier");
        auto* scene = npGetHandle<YpExecutionContext>(env, object, "scene");
        std::string text;
        // With a null node the type name is empty, which leaves just " { }".
        npRunOnManager(scene, [&] { npAppendf(text, "%s { }", npTypeNameOf(node)); });
        return npNewString(env, text.c_str());
    }
    if (npIsInstance(env, object, "vrml/Browser")) return npNewString(env, "Nimbra Player 2.1");
    return npNewString(env, " [  ] ");
}

#define NP_NATIVE(name, signature, function) \
    { const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function) }

// JNI binds by exact name and signature, so both strings have to agree with the native method
// declared in the Java class. The last member of the class entry below is the number of methods in
// this table.
const JNINativeMethod kNpFieldStringMethods[] = {
    NP_NATIVE("toString", "(Ljava/lang/Object;)Ljava/lang/String;", npFieldStringToString)};
const NpNativeClass kNpFieldTextClasses[] = {{"vrml/nimbra/FieldString", kNpFieldStringMethods, 1}};

}  // namespace

// The caller receives a pointer to a table with static storage, so it stays valid and must not be
// freed.
void npFieldTextNatives(const NpNativeClass** classes, int* count) {
    *classes = kNpFieldTextClasses;
    *count = 1;
}
