#pragma once
// What the toolkit's object model asks of the VRML97 layer, which is built on
// top of it. That layer's start-up fills these in; while they are empty the
// toolkit behaves as a program without VRML97 nodes.

class SbDict;
class SbName;
class SoBase;
class SoField;
class SoInput;
class SoOutput;

struct SoVRMLHooks {
    // Whether the object is a VRML97 node (they are written and named with
    // plain DEF names when those are unique).
    bool (*isVRMLNode)(const SoBase* object) = nullptr;
    // Switches an object's notification on or off; answers the old setting.
    bool (*enableNotify)(SoBase* object, bool flag) = nullptr;
    // A new instance of the prototype named `className` when a VRML97 read
    // in progress defines one (and the name is no extension node), else null.
    SoBase* (*createProtoInstance)(SoInput* in, const SbName& className) = nullptr;
    // The DEF-name dictionary of the VRML97 read in progress, or null; while
    // there is one, every input enters and finds DEF names there.
    SbDict* (*getReferenceDictionary)() = nullptr;
    // Records where in the input a new node was read, while locations are kept.
    void (*addNodeLocation)(SoInput* in, SoBase* node) = nullptr;

    // Whether written output is indented (on when unset).
    bool (*isIndentationEnabled)() = nullptr;
    // Access kind of a field of a VRML97 node: 0 field, 1 exposedField,
    // 2 eventIn, 3 eventOut, 4 not an interface field.
    int (*getFieldAccess)(const SoBase* node, const SoField* field) = nullptr;
    // Whether a graph copy copies the connection of that field of a VRML97 node.
    bool (*shouldCopyFieldConnection)(const SoBase* node, const SoField* field) = nullptr;
    // Reads "IS" and a PROTO interface name for a field inside a PROTO body.
    // FALSE with error 0 when the next word is not "IS"; error 1 when it was.
    bool (*readIS)(SoInput* in, const SbName& fieldName, SoField* field, int& error) = nullptr;
    // Writes the IS mappings of a field inside a PROTO body being written;
    // mapsValue tells whether one maps to a field or exposedField.
    bool (*writeIS)(SoOutput* out, const SoField* field, const SbName& fieldName,
                    const char* prefix, bool& mapsValue) = nullptr;
    // Whether a VRML97 file is being written (connections are routes there).
    bool (*isWritingVRML)() = nullptr;
    // Whether a route runs from one field to the other, and adding one.
    bool (*isRoute)(const SoField* from, const SoField* to) = nullptr;
    bool (*addRoute)(SoField* from, SoField* to, bool check, bool record, bool announce) = nullptr;

    static SoVRMLHooks& get();
};
