/*
 * Lets scripts handle scene nodes as objects with their fields as properties. push wraps a node
 * pointer in a target object behind a proxy; the proxy's traps turn reads into field values and
 * writes into eventIns, which go through send. Each wrapper takes a hold on its node from
 * ScriptHeap, and the target's finalizer gives it back. install must run before the first push,
 * which relies on the prototype and the trap handler set up there.
 */
#include <playerscript/ScriptNodes.h>

#include <playerscript/ScriptBrowser.h>
#include <playerscript/ScriptHeap.h>
#include <playerscript/ScriptText.h>
#include <playerscript/ScriptValues.h>

#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNode.h>
#include <playercore/YpSFields.h>

#include <iterator>
#include <memory>
#include <string>

namespace {

// A Duktape hidden symbol: script code has no way to spell this key, so it cannot read or replace
// the pointer by ordinary property access.
constexpr const char* kNodeKey = DUK_HIDDEN_SYMBOL("node");
constexpr const char* kNodeHandler = "nodeHandler";

// The node of the target of an SFNode proxy (argument 0 of a trap).
YpNode* targetNode(duk_context* ctx) { return ScriptNodes::get(ctx, 0); }

// A field key: a string that is not a symbol.
const char* fieldKey(duk_context* ctx, duk_idx_t idx) {
    // Duktape reports symbols as strings too, so the second test is needed. The null result sends
    // such keys, kNodeKey among them, to the target's ordinary properties.
    return duk_is_string(ctx, idx) && !duk_is_symbol(ctx, idx) ? duk_get_string(ctx, idx) : nullptr;
}

duk_ret_t nodeGet(duk_context* ctx) {  // (target, key, receiver)
    YpNode* node = targetNode(ctx);
    const char* key = fieldKey(ctx, 1);
    YpNodeFields* block = node ? node->getFieldBlock() : nullptr;
    if (key && block) {
        const uint16_t index = ypFindFieldIndex(block, key, 0, 1);
        // An eventIn is not read as a field; its name falls through to the ordinary lookup below.
        if (index != YpFieldDecl::kNone && ypGetFieldKind(block, index) != kYpKindEventIn) {
            ScriptValues::pushFieldValue(ctx, block, index);
            return 1;
        }
    }
    duk_dup(ctx, 1);
    // Reads from the target, not the proxy, so the trap is not entered again. This is also how
    // toString is found on the prototype.
    duk_get_prop(ctx, 0);
    return 1;
}

// Writing a field sends it to the node at once as an eventIn.
duk_ret_t nodeSet(duk_context* ctx) {  // (target, key, value, receiver)
    YpNode* node = targetNode(ctx);
    const char* key = fieldKey(ctx, 1);
    YpNodeFields* block = node ? node->getFieldBlock() : nullptr;
    if (!key || !block) {
        duk_dup(ctx, 1);
        duk_dup(ctx, 2);
        duk_put_prop(ctx, 0);
        // The set trap must report success, as a false result is a TypeError in strict mode code.
        duk_push_true(ctx);
        return 1;
    }
    const uint16_t index = ypFindFieldIndex(block, key, 1, 0);
    const int kind = ypGetFieldKind(block, index);
    // Unlike a read, a string key that fails here is not stored as an ordinary property: eventOuts
    // and plain fields end in an error that names the node type and the key.
    if (kind != kYpKindEventIn && kind != kYpKindExposedField)
        (void)duk_type_error(ctx, "%s has no eventIn '%s'", node->getTypeName(), key);
    // The script value is first converted and stored in a temporary field of the exact field type,
    // so a failed conversion leaves the node untouched, and send finds matching types.
    std::unique_ptr<YpField> value(ypCreateFieldForClient(ypGetFieldType(block, index)));
    if (!value) (void)duk_type_error(ctx, "'%s' cannot be set by scripts", key);
    ScriptValues::pushConverted(ctx, 2, value->getType());
    ScriptValues::store(ctx, -1, *value);
    duk_pop(ctx);
    // The lambda refers to the locals block, index and value, so it has to run before this
    // function returns.
    ScriptHeap::of(ctx)->callEngine(ctx, [&] { ScriptNodes::send(block, index, *value, true); });
    duk_push_true(ctx);
    return 1;
}

duk_ret_t nodeHas(duk_context* ctx) {  // (target, key)
    YpNode* node = targetNode(ctx);
    const char* key = fieldKey(ctx, 1);
    YpNodeFields* block = node ? node->getFieldBlock() : nullptr;
    // There is no test of the kind here, so `in` can be true for an eventIn that nodeGet will not
    // read.
    if (key && block && ypFindFieldIndex(block, key, 0, 0) != YpFieldDecl::kNone) {
        duk_push_true(ctx);
        return 1;
    }
    duk_dup(ctx, 1);
    duk_push_boolean(ctx, duk_has_prop(ctx, 0));
    return 1;
}

// The target dies with its proxy: the node's reference goes back.
duk_ret_t nodeFinalize(duk_context* ctx) {
    duk_get_prop_string(ctx, 0, kNodeKey);
    auto* node = static_cast<YpNode*>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    if (!node) return 0;
    // Cleared before the hold is returned: Duktape may run a finalizer again on the same object,
    // and the second run then finds null and drops nothing.
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, 0, kNodeKey);
    ScriptHeap::of(ctx)->dropNode(node);
    return 0;
}

// When `this` is not a node, get returns null and the text is NULL rather than an error.
duk_ret_t nodeToString(duk_context* ctx) {
    duk_push_this(ctx);
    std::string text;
    ScriptText::appendNode(text, ScriptNodes::get(ctx, -1));
    duk_push_lstring(ctx, text.data(), text.size());
    return 1;
}

// new SFNode(text): the first node of VRML97 text.
duk_ret_t nodeConstructor(duk_context* ctx) {
    ScriptBrowser::pushVrmlFromString(ctx, duk_to_string(ctx, 0));
    // duk_error does not return, so the index read below always has a parsed result to work on.
    if (duk_is_null(ctx, -1))
        (void)duk_error(ctx, DUK_ERR_ERROR, "SFNode: the text does not parse");
    duk_get_prop_index(ctx, -1, 0);
    // An empty result has no element 0 and reads as undefined. Any nodes after the first are
    // ignored.
    if (duk_is_null_or_undefined(ctx, -1))
        (void)duk_error(ctx, DUK_ERR_ERROR, "SFNode: the text holds no node");
    return 1;
}

}  // namespace

void ScriptNodes::install(duk_context* ctx) {
    static const ScriptValues::Method kMethods[] = {{"toString", nodeToString, 0}};
    ScriptValues::defineClass(ctx, "SFNode", nodeConstructor, kYpSFNode, kMethods,
                              int(std::size(kMethods)));
    duk_pop(ctx);
    static const ScriptValues::Method kTraps[] = {
        {"get", nodeGet, 3}, {"set", nodeSet, 4}, {"has", nodeHas, 2}};
    ScriptValues::defineHandler(ctx, kNodeHandler, kTraps, int(std::size(kTraps)));
}

void ScriptNodes::push(duk_context* ctx, YpNode* node) {
    // An empty node value becomes the script's null, so the traps deal with wrappers made for a
    // real node.
    if (!node) {
        duk_push_null(ctx);
        return;
    }
    duk_push_object(ctx);
    ScriptValues::pushPrototype(ctx, kYpSFNode);
    duk_set_prototype(ctx, -2);
    duk_push_int(ctx, kYpSFNode);
    duk_put_prop_string(ctx, -2, ScriptValues::kKindKey);
    duk_push_pointer(ctx, node);
    duk_put_prop_string(ctx, -2, kNodeKey);
    // Duktape calls a finalizer with the object and a flag for heap destruction, hence two
    // arguments.
    duk_push_c_function(ctx, nodeFinalize, 2);
    duk_set_finalizer(ctx, -2);
    // One hold per wrapper, paired with the finalizer set just above: pushing the same node twice
    // takes two holds and later drops two. Changing one of the pair alone would leak the node or
    // release it too early.
    ScriptHeap::of(ctx)->holdNode(node);
    ScriptValues::pushProxy(ctx, kNodeHandler);
}

// Returns a borrowed pointer and adds no hold. It stays backed by the wrapper's own hold, so a
// caller that keeps the node longer needs one of its own.
YpNode* ScriptNodes::get(duk_context* ctx, duk_idx_t idx) {
    if (ScriptValues::typeOf(ctx, idx) != kYpSFNode) return nullptr;
    duk_get_prop_string(ctx, idx, kNodeKey);
    auto* node = static_cast<YpNode*>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    return node;
}

void ScriptNodes::send(YpNodeFields* block, int index, YpField& value, bool asEventIn) {
    YpField* field = ypGetField(block, index);
    // A missing field or a different type is ignored without an error. The casts and copies below
    // depend on both sides having the same type.
    if (!field || field->getType() != value.getType()) return;
    switch (value.getType()) {
        case kYpSFNode: {
            YpNode* node = static_cast<YpSFNode&>(value).getValue();
            if (asEventIn)
                ypSFNodeSetValueAsEventIn(field, block, index, node);
            else
                ypSFNodeSetValueAsEventOut(field, block, index, node);
            return;
        }
        // Node lists are handled before the general isMField branch, because they have set
        // functions of their own that take node pointers.
        case kYpMFNode: {
            auto& nodes = static_cast<YpMFNode&>(value);
            if (asEventIn)
                ypMFNodeSetValueAsEventIn(field, block, index, nodes.getCount(), nodes.getValues());
            else
                ypMFNodeSetValueAsEventOut(field, block, index, nodes.getCount(),
                                           nodes.getValues());
            return;
        }
        default: break;
    }
    if (value.isMField()) {
        auto& values = static_cast<YpMField&>(value);
        if (asEventIn)
            ypMFSetValueAsEventIn(field, block, index, values.getCount(), values.getData());
        else
            ypMFSetValueAsEventOut(field, block, index, values.getCount(), values.getData());
        return;
    }
    if (!asEventIn) {
        field->copyValue(value, nullptr);
        ypSendEventOut(block, index);
        return;
    }
    // The binding's rule: a value the node refuses is put back.
    std::unique_ptr<YpField> old(ypCreateFieldForClient(value.getType()));
    // The old value has to be saved before the copy overwrites it. If the field holds 5 and the
    // node refuses 7, the field goes back to 5.
    if (old) old->copyValue(*field, nullptr);
    field->copyValue(value, nullptr);
    if (!ypSendEventIn(block, index) && old) field->copyValue(*old, nullptr);
}
