#pragma once
// Undo item of the first change that made a scene dirty: undoing it makes
// the scene clean again.

#include <scenecore/JwSFPointer.h>
#include <scenecore/JwUndoItem.h>

class JwScene;

class JwDirtyUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwDirtyUndo);

public:
    static void initClass();
    explicit JwDirtyUndo(JwScene* scene);
    void undo() override;

    JwSFPointer scene;

protected:
    ~JwDirtyUndo() override;
};
