#pragma once
// Upgrade of graphs written by older releases of the editor: the file reader
// passes every top node it reads through here, and the editable world every
// group of nodes it adopts. Every node of a class that is neither standard
// nor a world-editing object is handed all paths that lead to it and
// upgrades itself (ZvNode::upgradeToVRML).

class SoField;
class SoPathList;
class ZvNode;

class JwCompat {
public:
    JwCompat() = delete;

    // The node to use in place of `top`: itself when it was not replaced,
    // null when it was removed (no extra reference either way).
    static ZvNode* upgradeGraph(ZvNode* top);
    // Puts `newNode` in place of the paths' tail in each parent group, or
    // removes the tail there when `newNode` is null.
    static void replaceInGroups(SoPathList& paths, ZvNode* newNode);
    // Moves every route into or out of `from` to `to`; a route the new
    // field cannot take is lost.
    static void moveRoutes(SoField* from, SoField* to);
};
