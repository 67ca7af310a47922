#pragma once
// The VRML97 value objects that scripts see (SFColor, SFImage, SFRotation,
// SFVec2f, SFVec3f and the MF types with indexing and a settable length),
// and the conversions between script values and engine field values.
// SFBool, SFFloat, SFInt32, SFString and SFTime are script primitives;
// SFNode objects come from ScriptNodes.

#include <duktape.h>

class YpField;
class YpNodeFields;

class ScriptValues {
public:
    // Defines the constructors on the global object.
    static void install(duk_context* ctx);

    // Pushes the script form of a value: a primitive, an SFNode object or
    // null, or a new value object.
    static void push(duk_context* ctx, const YpField& field);
    // Pushes the current value of a node's field (a routed value is taken
    // first); undefined for a bad index.
    static void pushFieldValue(duk_context* ctx, YpNodeFields* block, int index);
    // Pushes the value a new variable of the type starts with (undefined for
    // a type scripts cannot hold).
    static void pushDefault(duk_context* ctx, int type);
    // Pushes the value at idx as the type: primitives converted, a value
    // object of the type or (MF types) a script array copied into a new
    // object that nobody owns, an SFNode object as it is. Throws a TypeError
    // for anything else.
    static void pushConverted(duk_context* ctx, duk_idx_t idx, int type);
    // Writes a value of the form pushConverted gives into a field object of
    // its type; throws a TypeError for a value the field cannot hold.
    static void store(duk_context* ctx, duk_idx_t idx, YpField& field);

    // The field type of a value object, -1 for anything else.
    static int typeOf(duk_context* ctx, duk_idx_t idx);

    // Value objects held by script variables know their variable's slot:
    // changing the object, or an element of it, reports the slot to the
    // heap's host.
    static void setOwnerSlot(duk_context* ctx, duk_idx_t idx, int slot);
    static void clearOwner(duk_context* ctx, duk_idx_t idx);
    static void markChanged(duk_context* ctx, duk_idx_t idx);

    // The components of an SFColor, SFRotation, SFVec2f or SFVec3f object of
    // that type (throws a TypeError otherwise), and a new one of them.
    static double* components(duk_context* ctx, duk_idx_t idx, int type);
    static void pushComponents(duk_context* ctx, int type, const double* values);

    // Pushes the prototype that objects of a kind share (a field type code,
    // or kMatrixKind).
    static void pushPrototype(duk_context* ctx, int kind);
    static constexpr int kMatrixKind = 100;

    struct Method {
        const char* name;
        duk_c_function fn;
        duk_idx_t nargs;
    };
    // Defines the global constructor `name` (its magic is the kind) with a
    // prototype of the methods shared by objects of the kind, and leaves the
    // prototype on the stack.
    static void defineClass(duk_context* ctx, const char* name, duk_c_function constructor,
                            int kind, const Method* methods, int count);

    // Keeps an object of proxy traps in the heap stash under the key, and
    // turns the target on top of the stack into a proxy with those traps.
    static void defineHandler(duk_context* ctx, const char* key, const Method* traps, int count);
    static void pushProxy(duk_context* ctx, const char* handlerKey);

    // Hidden keys of the objects' internal state.
    static const char* const kKindKey;
    static const char* const kOwnerKey;
};
