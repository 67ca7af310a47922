#pragma once
// Undo item of a change of the scene manager's selection policy.

#include <scenecore/JwSFPointer.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoSFEnum.h>

class JwSceneManager;

class JwSelPolicyUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwSelPolicyUndo);

public:
    static void initClass();
    explicit JwSelPolicyUndo(JwSceneManager* manager);
    void undo() override;

    JwSFPointer sceneManager;
    SoSFEnum oldPolicy;

protected:
    ~JwSelPolicyUndo() override;
};
