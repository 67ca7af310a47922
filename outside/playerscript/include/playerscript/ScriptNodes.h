#pragma once
// SFNode objects of scripts: an engine node (one reference held) whose
// fields read and write by name: reading gives the field's current value,
// writing sends it to the node as an event at once.

#include <duktape.h>

class YpField;
class YpNode;
class YpNodeFields;

class ScriptNodes {
public:
    // Defines the SFNode constructor (which reads VRML97 text).
    static void install(duk_context* ctx);
    // Pushes an SFNode object for the node, or null.
    static void push(duk_context* ctx, YpNode* node);
    // The node of the SFNode object at idx; null for anything else.
    static YpNode* get(duk_context* ctx, duk_idx_t idx);

    // Delivers a value to a node's field as an eventIn (an SF value the node
    // refuses is put back), or sends it as the node's own eventOut.
    static void send(YpNodeFields* block, int index, YpField& value, bool asEventIn);
};
