#pragma once
// Upgrade of graphs written by older releases of the editor: the file reader
// passes every top node it reads through here. No legacy node classes are
// known yet, so every graph is already current.

class ZvNode;

class JwCompat {
public:
    JwCompat() = delete;

    // The node to use in place of `top` (itself when nothing needs replacing).
    static ZvNode* upgradeGraph(ZvNode* top);
};
