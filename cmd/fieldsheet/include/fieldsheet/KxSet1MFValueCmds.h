/*
 * Gives each kind of multiple-value field a command class that sets one value by index and can be
 * undone. A class only fixes the stored type and offers a typed setValue and getValue; the index
 * comes from KxSet1MFCmd, and execution and undo from KxSetFieldValueCmd. The element id, field
 * name, index and value are to be set before the command runs.
 */
#pragma once
// The members of the field-setting family that set one value of a
// multiple-value field, one per field kind.

#include <fieldsheet/KxSetSFCmd.h>
#include <scenecore/SbColor.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbString.h>
#include <scenecore/SbVec2f.h>
#include <scenecore/SbVec3f.h>

// doExecute and doUnexecute are only declared in the header, so each pairing listed here needs a
// matching explicit instantiation in one source file. A new value type needs both.
extern template class KxSetFieldValueCmd<KxSet1MFCmd, SbColor>;
extern template class KxSetFieldValueCmd<KxSet1MFCmd, double>;
extern template class KxSetFieldValueCmd<KxSet1MFCmd, int>;
extern template class KxSetFieldValueCmd<KxSet1MFCmd, KxFieldCmdNode>;
extern template class KxSetFieldValueCmd<KxSet1MFCmd, SbRotation>;
extern template class KxSetFieldValueCmd<KxSet1MFCmd, SbString>;
extern template class KxSetFieldValueCmd<KxSet1MFCmd, SbVec2f>;
extern template class KxSetFieldValueCmd<KxSet1MFCmd, SbVec3f>;

class KxSet1MFColorCmd : public KxSetFieldValueCmd<KxSet1MFCmd, SbColor> {
    // The short parent name means this exact base class; written in full, its comma would split it
    // into two macro arguments. The macro also opens the public section for the members below.
    KX_FIELD_CMD_HEADER(KxSet1MFColorCmd, KxSetFieldValueCmd)
    void setValue(const SbColor& value) { newValue = value; }
    const SbColor& getValue() const { return newValue; }
};

// Kept as a double, which holds the float exactly.
class KxSet1MFFloatCmd : public KxSetFieldValueCmd<KxSet1MFCmd, double> {
    KX_FIELD_CMD_HEADER(KxSet1MFFloatCmd, KxSetFieldValueCmd)
    void setValue(float value) { newValue = value; }
    // Narrowing returns the very float that was set, as widening it to double lost nothing.
    float getValue() const { return static_cast<float>(newValue); }
};

class KxSet1MFInt32Cmd : public KxSetFieldValueCmd<KxSet1MFCmd, int> {
    KX_FIELD_CMD_HEADER(KxSet1MFInt32Cmd, KxSetFieldValueCmd)
    void setValue(int value) { newValue = value; }
    int getValue() const { return newValue; }
};

// Holds a reference on the new node from setValue, and on the replaced node
// from execution to undo.
class KxSet1MFNodeCmd : public KxSetFieldValueCmd<KxSet1MFCmd, KxFieldCmdNode> {
    KX_FIELD_CMD_HEADER(KxSet1MFNodeCmd, KxSetFieldValueCmd)
    void setValue(SoNode* value) { newValue.set(value); }
    // The pointer is borrowed: a caller that keeps it beyond the command's life needs its own
    // reference.
    SoNode* getValue() const { return newValue.get(); }
};

class KxSet1MFRotationCmd : public KxSetFieldValueCmd<KxSet1MFCmd, SbRotation> {
    KX_FIELD_CMD_HEADER(KxSet1MFRotationCmd, KxSetFieldValueCmd)
    void setValue(const SbRotation& value) { newValue = value; }
    const SbRotation& getValue() const { return newValue; }
};

class KxSet1MFStringCmd : public KxSetFieldValueCmd<KxSet1MFCmd, SbString> {
    KX_FIELD_CMD_HEADER(KxSet1MFStringCmd, KxSetFieldValueCmd)
    // Copies the text; null is the empty string.
    void setValue(const char* value) { newValue = SbString(value != nullptr ? value : ""); }
    // Refers to the command's own copy, so a later setValue changes what the caller sees.
    const SbString& getValue() const { return newValue; }
};

class KxSet1MFVec2fCmd : public KxSetFieldValueCmd<KxSet1MFCmd, SbVec2f> {
    KX_FIELD_CMD_HEADER(KxSet1MFVec2fCmd, KxSetFieldValueCmd)
    void setValue(const SbVec2f& value) { newValue = value; }
    const SbVec2f& getValue() const { return newValue; }
};

class KxSet1MFVec3fCmd : public KxSetFieldValueCmd<KxSet1MFCmd, SbVec3f> {
    KX_FIELD_CMD_HEADER(KxSet1MFVec3fCmd, KxSetFieldValueCmd)
    void setValue(const SbVec3f& value) { newValue = value; }
    const SbVec3f& getValue() const { return newValue; }
};
