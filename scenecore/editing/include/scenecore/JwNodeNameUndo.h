#pragma once
// Undo items of names: a node's name, and an interface field added to or
// removed from a PROTO definition, PROTO instance or Script node. They weigh
// the length of the name in place of a creator's extra weight.

#include <scenecore/JwSFField.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFName.h>
#include <scenecore/SoSFNode.h>

class SoNode;

class JwNodeNameUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwNodeNameUndo);

public:
    static void initClass();
    explicit JwNodeNameUndo(SoNode* node);
    void undo() override;

    SoSFNode node;
    SoSFName nodeName;

protected:
    ~JwNodeNameUndo() override;
};

class JwAddFieldUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwAddFieldUndo);

public:
    static void initClass();
    JwAddFieldUndo(SoNode* node, const SbName& fieldName);
    void undo() override;

    SoSFNode node;
    SoSFName fieldName;

protected:
    ~JwAddFieldUndo() override;
};

class JwRemoveFieldUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwRemoveFieldUndo);

public:
    static void initClass();
    JwRemoveFieldUndo(SoNode* node, SoField* field);
    void undo() override;

    SoSFNode node;
    JwSFField field;
    SoSFName fieldName;
    SoSFInt32 fieldAccess;

protected:
    ~JwRemoveFieldUndo() override;
};
