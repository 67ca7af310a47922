#pragma once
// Undo items of one value inserted into or removed from a multiple-value
// field, with the field's default, ignored and notification state before.

#include <scenecore/JwSFField.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFString.h>

class SoMField;

class JwInsertValueUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwInsertValueUndo);

public:
    static void initClass();
    JwInsertValueUndo(SoMField* field, int index, long extraWeight);
    void undo() override;

    JwSFField field;
    SoSFInt32 index;
    SoSFBool isDefault;
    SoSFBool isIgnored;
    SoSFBool isNotifyEnabled;

protected:
    ~JwInsertValueUndo() override;
};

// Keeps the removed value in a one-value field of the field's own type, so
// it comes back exactly; the "value" text is there for the dump.
class JwRemoveValueUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwRemoveValueUndo);

public:
    static void initClass();
    JwRemoveValueUndo(SoMField* field, int index, long extraWeight);
    void undo() override;

    JwSFField field;
    SoSFInt32 index;
    SoSFString value;
    SoSFBool isDefault;
    SoSFBool isIgnored;
    SoSFBool isNotifyEnabled;
    JwSFField copy;

protected:
    ~JwRemoveValueUndo() override;
};
