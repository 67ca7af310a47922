#pragma once
// Undo item of showing or hiding a kind of icon: keeps the hidden icon
// types of its creation and puts them back, then redraws the scene.

#include <scenecore/JwUndoItem.h>
#include <scenecore/SoType.h>

class JwScene;

class JwIconVisibilityUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwIconVisibilityUndo);

public:
    static void initClass();
    // The scene is referenced while held.
    explicit JwIconVisibilityUndo(JwScene* scene);
    void undo() override;

protected:
    ~JwIconVisibilityUndo() override;

private:
    SoTypeList hiddenTypes;
    JwScene* scene;
};
