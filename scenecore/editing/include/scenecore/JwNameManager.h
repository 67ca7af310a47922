#pragma once
// Names nodes of the edited world and turns paths into text and back. It
// holds no state; here it answers only the base forms (no path for a name,
// no name for a path) until the naming rules come.

class SbString;
class SoPath;

class JwNameManager {
public:
    JwNameManager() = default;
    virtual ~JwNameManager() = default;

    virtual void init() {}
    virtual void release() {}

    static SoPath* getPathFromName(const char* name);
    static SbString getNameFromPath(const SoPath* path);
};
