#pragma once
// Keeps the editors that act on the selection (the transform editor and
// those of plug-ins) and tells them about selection changes. Here it has
// no editors yet.

class JwEditorManager {
public:
    JwEditorManager() = default;
    virtual ~JwEditorManager() = default;

    virtual void init() {}
    // Deletes the editors.
    virtual void release() {}
};
