#pragma once
// What the toolkit's object model asks of the VRML97 layer, which is built on
// top of it. That layer's start-up fills these in; while they are empty the
// toolkit behaves as a program without VRML97 nodes.

class SbName;
class SoBase;
class SoInput;

struct SoVRMLHooks {
    // Whether the object is a VRML97 node (they are written and named with
    // plain DEF names when those are unique).
    bool (*isVRMLNode)(const SoBase* object) = nullptr;
    // Switches an object's notification on or off; answers the old setting.
    bool (*enableNotify)(SoBase* object, bool flag) = nullptr;
    // A new instance of the prototype named `className` when a VRML97 read
    // in progress defines one (and the name is no extension node), else null.
    SoBase* (*createProtoInstance)(SoInput* in, const SbName& className) = nullptr;
    // Records where in the input a new node was read, while locations are kept.
    void (*addNodeLocation)(SoInput* in, SoBase* node) = nullptr;

    static SoVRMLHooks& get();
};
