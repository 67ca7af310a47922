#pragma once
// Registers the interaction layer once per process: the anti-squish and
// surround-scale nodes, the interaction kit, the draggers, the manips, the
// selection node and the highlight render actions, after the database and
// the node kits, so that they can be made by name and read from files.

class SoInteraction {
public:
    // Later calls do nothing.
    static void init();

private:
    static inline bool initialized = false;
};
