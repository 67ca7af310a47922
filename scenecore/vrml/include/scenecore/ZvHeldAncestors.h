#pragma once
// A Script, or a prototype instance giving the field only to Scripts, may
// hold a node it sits below (a grow holds its asset's scale transform): the
// two keep each other alive, so whoever owns the scene breaks the loop.

class SoNode;

// Lets go of every node-field value below `root` that names a node on the
// way down to it (the node itself or one above), so unreffing the scene
// frees all of it. Other values and the scene's shape stay as they were.
void ZvReleaseHeldAncestors(SoNode* root);
