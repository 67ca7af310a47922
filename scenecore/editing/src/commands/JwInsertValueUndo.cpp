/*
 * Undo records for single-value edits of a multiple-value field: one takes an inserted value out
 * again, the other puts a removed value back. Both read the target's flags in their constructors,
 * and the removal record also saves the value, so a record has to be built before the field is
 * edited. undo() then repairs the values first and the flags last.
 */
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwInsertValueUndo.h>
#include <scenecore/SoMField.h>

namespace {

// Has to follow the value edit, because changing a field's values clears its default flag.
void restoreFieldFlags(SoField* field, const SoSFBool& isDefault, const SoSFBool& isIgnored,
                       const SoSFBool& isNotifyEnabled) {
    field->setDefault(isDefault.getValue());
    field->setIgnored(isIgnored.getValue());
    field->enableNotify(isNotifyEnabled.getValue());
}

}  // namespace

JW_CONTAINER_ABSTRACT_SOURCE(JwInsertValueUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwInsertValueUndo, JwUndoItem)

JwInsertValueUndo::JwInsertValueUndo(SoMField* target, int at, long extraWeight)
    : JwUndoItem(116 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwInsertValueUndo);
    JW_CONTAINER_ADD_FIELD(field, (target));
    JW_CONTAINER_ADD_FIELD(index, (at));
    JW_CONTAINER_ADD_FIELD(isDefault, (target != nullptr && target->isDefault()));
    JW_CONTAINER_ADD_FIELD(isIgnored, (target != nullptr && target->isIgnored()));
    JW_CONTAINER_ADD_FIELD(isNotifyEnabled, (target == nullptr || target->isNotifyEnabled()));
}

JwInsertValueUndo::~JwInsertValueUndo() = default;

void JwInsertValueUndo::undo() {
    auto* target = static_cast<SoMField*>(field.getValue());
    if (target == nullptr) return;
    const int at = index.getValue();
    // An index outside the present values skips the deletion, but the flags are still put back.
    if (at >= 0 && at < target->getNum()) target->deleteValues(at, 1);
    restoreFieldFlags(target, isDefault, isIgnored, isNotifyEnabled);
}

JW_CONTAINER_ABSTRACT_SOURCE(JwRemoveValueUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwRemoveValueUndo, JwUndoItem)

JwRemoveValueUndo::JwRemoveValueUndo(SoMField* target, int at, long extraWeight)
    : JwUndoItem(168 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwRemoveValueUndo);
    JW_CONTAINER_ADD_FIELD(field, (target));
    JW_CONTAINER_ADD_FIELD(index, (at));
    JW_CONTAINER_ADD_FIELD(value, (""));
    JW_CONTAINER_ADD_FIELD(isDefault, (target != nullptr && target->isDefault()));
    JW_CONTAINER_ADD_FIELD(isIgnored, (target != nullptr && target->isIgnored()));
    JW_CONTAINER_ADD_FIELD(isNotifyEnabled, (target == nullptr || target->isNotifyEnabled()));
    JW_CONTAINER_ADD_FIELD(copy, (jwNewFieldLike(target)));
    // Returning here leaves the copy unfilled; undo() gives up when the copy holds no value.
    if (target == nullptr || at < 0 || at >= target->getNum()) return;
    SbString text;
    target->get1(at, text);
    value.setValue(text);
    JwIndexedFieldUndo::copyValue(target, static_cast<SoMField*>(copy.getValue()), at, 0);
}

// The copy belongs to this record and goes with it.
JwRemoveValueUndo::~JwRemoveValueUndo() { jwDeleteOwnedField(copy); }

void JwRemoveValueUndo::undo() {
    auto* target = static_cast<SoMField*>(field.getValue());
    auto* saved = static_cast<SoMField*>(copy.getValue());
    if (target == nullptr || saved == nullptr || saved->getNum() < 1) return;
    const int at = index.getValue();
    // An index equal to the count is accepted: removing index 2 of 3 values leaves 2, and the
    // value goes back at the end.
    if (at < 0 || at > target->getNum()) return;
    // Opens a slot first, so that the copy does not overwrite the value that moved into this
    // index.
    target->insertSpace(at, 1);
    JwIndexedFieldUndo::copyValue(saved, target, 0, at);
    restoreFieldFlags(target, isDefault, isIgnored, isNotifyEnabled);
}
