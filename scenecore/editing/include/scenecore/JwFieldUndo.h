#pragma once
// Undo items of one field: JwFieldUndo keeps a copy of the whole field with
// its flags; JwIndexedFieldUndo keeps one value of a multiple-value field.
// Both are made before the change they record.

#include <scenecore/JwSFField.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoSFInt32.h>

class SoMField;

class JwFieldUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwFieldUndo);

public:
    static void initClass();
    JwFieldUndo(SoField* field, long extraWeight);
    void undo() override;

    JwSFField field;
    JwSFField copy;

    // Value, default, ignored and notification state of from into to.
    static void doCopy(const SoField* from, SoField* to);

protected:
    ~JwFieldUndo() override;
};

class JwIndexedFieldUndo : public JwUndoItem {
    JW_CONTAINER_ABSTRACT_HEADER(JwIndexedFieldUndo);

public:
    static void initClass();
    JwIndexedFieldUndo(SoMField* field, int index, long extraWeight);
    void undo() override;

    // One value of from into to, through the value type where it is known
    // and through text otherwise; indices outside from are left alone.
    static void copyValue(const SoMField* from, SoMField* to, int fromIndex, int toIndex);

    JwSFField field;
    JwSFField copy;
    SoSFInt32 index;

protected:
    ~JwIndexedFieldUndo() override;
    // copyValue, then the default, ignored and notification state.
    static void doCopy(const SoMField* from, SoMField* to, int fromIndex, int toIndex);
};

// A field of the same type in no container, owned by the item that makes it.
SoField* jwNewFieldLike(const SoField* field);
void jwDeleteOwnedField(JwSFField& holder);
