/*
 * Gives callers typed, undoable commands that replace the value of one named field on an element.
 * The classes add only a setter and getter for newValue; execution and undo come from the
 * KxSetFieldValueCmd template over KxSetSFCmd. A caller sets element id, field name and value,
 * then runs the command; execution saves the replaced value in oldValue and undo writes it back.
 */
#pragma once
// The single-value members of the field-setting family, one per field kind.
// SFBool and SFInt32 fields both take an int.

#include <fieldsheet/KxSetSFCmd.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbString.h>
#include <scenecore/SbTime.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>

// Declared here and instantiated in KxSetSFCmd.cpp, because the member bodies use field-kind
// tables private to that source. A new value type needs a line here, a matching instantiation
// there and a FieldKind specialization.
extern template class KxSetFieldValueCmd<KxSetSFCmd, int>;
extern template class KxSetFieldValueCmd<KxSetSFCmd, float>;
extern template class KxSetFieldValueCmd<KxSetSFCmd, SbTime>;
extern template class KxSetFieldValueCmd<KxSetSFCmd, SbVec2f>;
extern template class KxSetFieldValueCmd<KxSetSFCmd, SbVec3f>;
extern template class KxSetFieldValueCmd<KxSetSFCmd, SbColor>;
extern template class KxSetFieldValueCmd<KxSetSFCmd, SbRotation>;
extern template class KxSetFieldValueCmd<KxSetSFCmd, SbString>;
extern template class KxSetFieldValueCmd<KxSetSFCmd, KxFieldCmdNode>;

// Shares its instantiation with KxSetSFInt32Cmd, so the kind check at execution lets either
// command work on either field.
class KxSetSFBoolCmd : public KxSetFieldValueCmd<KxSetSFCmd, int> {
    KX_FIELD_CMD_HEADER(KxSetSFBoolCmd, KxSetFieldValueCmd)
    void setValue(int value) { newValue = value; }
    int getValue() const { return newValue; }
};

class KxSetSFInt32Cmd : public KxSetFieldValueCmd<KxSetSFCmd, int> {
    KX_FIELD_CMD_HEADER(KxSetSFInt32Cmd, KxSetFieldValueCmd)
    void setValue(int value) { newValue = value; }
    int getValue() const { return newValue; }
};

class KxSetSFFloatCmd : public KxSetFieldValueCmd<KxSetSFCmd, float> {
    KX_FIELD_CMD_HEADER(KxSetSFFloatCmd, KxSetFieldValueCmd)
    void setValue(float value) { newValue = value; }
    float getValue() const { return newValue; }
};

class KxSetSFTimeCmd : public KxSetFieldValueCmd<KxSetSFCmd, SbTime> {
    KX_FIELD_CMD_HEADER(KxSetSFTimeCmd, KxSetFieldValueCmd)
    void setValue(SbTime value) { newValue = value; }
    // Refers to the command's own copy: the reference ends with the command, and a later setValue
    // changes what it shows.
    const SbTime& getValue() const { return newValue; }
};

class KxSetSFVec2fCmd : public KxSetFieldValueCmd<KxSetSFCmd, SbVec2f> {
    KX_FIELD_CMD_HEADER(KxSetSFVec2fCmd, KxSetFieldValueCmd)
    void setValue(const SbVec2f& value) { newValue = value; }
    const SbVec2f& getValue() const { return newValue; }
};

class KxSetSFVec3fCmd : public KxSetFieldValueCmd<KxSetSFCmd, SbVec3f> {
    KX_FIELD_CMD_HEADER(KxSetSFVec3fCmd, KxSetFieldValueCmd)
    void setValue(const SbVec3f& value) { newValue = value; }
    const SbVec3f& getValue() const { return newValue; }
};

class KxSetSFColorCmd : public KxSetFieldValueCmd<KxSetSFCmd, SbColor> {
    KX_FIELD_CMD_HEADER(KxSetSFColorCmd, KxSetFieldValueCmd)
    void setValue(const SbColor& value) { newValue = value; }
    const SbColor& getValue() const { return newValue; }
};

class KxSetSFRotationCmd : public KxSetFieldValueCmd<KxSetSFCmd, SbRotation> {
    KX_FIELD_CMD_HEADER(KxSetSFRotationCmd, KxSetFieldValueCmd)
    void setValue(const SbRotation& value) { newValue = value; }
    const SbRotation& getValue() const { return newValue; }
};

class KxSetSFStringCmd : public KxSetFieldValueCmd<KxSetSFCmd, SbString> {
    KX_FIELD_CMD_HEADER(KxSetSFStringCmd, KxSetFieldValueCmd)
    // Copies the text; null is the empty string.
    void setValue(const char* value) { newValue = SbString(value != nullptr ? value : ""); }
    const SbString& getValue() const { return newValue; }
};

// Holds a reference on the new node from setValue, and on the replaced node
// from execution to undo.
class KxSetSFNodeCmd : public KxSetFieldValueCmd<KxSetSFCmd, KxFieldCmdNode> {
    KX_FIELD_CMD_HEADER(KxSetSFNodeCmd, KxSetFieldValueCmd)
    void setValue(SoNode* value) { newValue.set(value); }
    // The command's reference ends when another node is set or the command is destroyed; a caller
    // keeping the pointer longer needs its own reference.
    SoNode* getValue() const { return newValue.get(); }
};
