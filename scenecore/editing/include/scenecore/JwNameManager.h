#pragma once
// Names nodes of the edited world and turns paths into text and back. A
// path name is a sparse list of components ("name", or a type name for an
// unnamed node, with an optional "[n]" on the last) that match nodes from
// the current scene's root downwards. It holds no state.

class SbString;
class SoNode;
class SoPath;
class SoPathList;

class JwNameManager {
public:
    JwNameManager() = default;
    virtual ~JwNameManager() = default;

    virtual void init() {}
    virtual void release() {}

    // A new path (a copy of the first match) or null.
    static SoPath* getPathFromName(const char* name);
    // The shortest name built from the tail upwards that picks out the
    // path; empty when the path does not hold the current scene's root.
    static SbString getNameFromPath(const SoPath* path);
    static void getNameFromPath(const SoPath* path, SbString& name);
    // A short display name: the node's own name (when asked for), else what
    // the node stands for (a lone Transform child, a Shape's geometry).
    static void getSimpleNodeName(SoNode* node, SbString& name, int useNodeName);

private:
    static void getPathsFromName(const SbString& name, SoPathList& paths);
};
