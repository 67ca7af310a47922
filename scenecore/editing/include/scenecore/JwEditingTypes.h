#pragma once
// The world-editing layer's rows of the library's type registration, one
// function per group, each safe to call again: the VRML97 database's start-up
// calls the groups without node rows in its fixed order and registers the
// node classes in their own rows; the manager set calls them all again.

class JwEditingTypes {
public:
    JwEditingTypes() = delete;

    // JwSFField, JwSFPointer, JwSFPath.
    static void registerFieldTypes();
    // JwPluginState (row 7 of the auxiliary nodes).
    static void registerAuxiliaryNodeTypes();
    // JwEnterEvent, JwLeaveEvent, JwDoubleClickEvent.
    static void registerEventTypes();
    // JwDragger, JwQuolmDragger (rows 0 and 1 of the draggers).
    static void registerDraggerTypes();
    // JwSnapSource, JwLayoutGuide (rows 0 and 7 of snapping).
    static void registerSnappingTypes();
    // The undo item base and the command classes.
    static void registerUndoAndCommandTypes();
    // JwScene.
    static void registerSceneTypes();
    // All of the above, in that order.
    static void registerAll();
};
