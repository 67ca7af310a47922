#pragma once
// Undo item of a PROTO definition that merging another world added to the
// world's file context: undo takes it out and puts back the one of the
// same name it displaced.

#include <scenecore/JwSFPointer.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/ZvSFNode.h>

class ZvFileContext;
class ZvProtoDef;

class JwFileContextAddProtoUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwFileContextAddProtoUndo);

public:
    static void initClass();
    // The item holds both definitions, not the file context.
    JwFileContextAddProtoUndo(ZvFileContext* context, ZvProtoDef* added, ZvProtoDef* replaced);
    void undo() override;

    JwSFPointer fileContext;
    ZvSFNode addedDef;
    ZvSFNode replacedDef;

protected:
    ~JwFileContextAddProtoUndo() override;
};
