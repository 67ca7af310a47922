#include <scenecore/JwFieldUndo.h>
#include <scenecore/SoFields.h>
#include <scenecore/ZvMFNode.h>

SoField* jwNewFieldLike(const SoField* field) {
    if (field == nullptr) return nullptr;
    return static_cast<SoField*>(field->getTypeId().createInstance());
}

namespace {

// The state an undo gives back with a field's value.
void copyUndoFieldFlags(const SoField* from, SoField* to) {
    to->setDefault(from->isDefault());
    to->setIgnored(from->isIgnored());
    to->enableNotify(from->isNotifyEnabled());
}

}  // namespace

void jwDeleteOwnedField(JwSFField& holder) {
    SoField* owned = holder.getValue();
    holder.setValue(nullptr);
    delete owned;
}

// ---- JwFieldUndo ---------------------------------------------------------

JW_CONTAINER_ABSTRACT_SOURCE(JwFieldUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwFieldUndo, JwUndoItem)

JwFieldUndo::JwFieldUndo(SoField* target, long extraWeight) : JwUndoItem(68 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwFieldUndo);
    JW_CONTAINER_ADD_FIELD(field, (target));
    JW_CONTAINER_ADD_FIELD(copy, (jwNewFieldLike(target)));
    if (target != nullptr && copy.getValue() != nullptr) doCopy(target, copy.getValue());
}

JwFieldUndo::~JwFieldUndo() { jwDeleteOwnedField(copy); }

void JwFieldUndo::doCopy(const SoField* from, SoField* to) {
    to->copyFrom(*from);
    copyUndoFieldFlags(from, to);
    to->fixCopy(FALSE);
}

void JwFieldUndo::undo() {
    if (field.getValue() != nullptr && copy.getValue() != nullptr)
        doCopy(copy.getValue(), field.getValue());
}

// ---- JwIndexedFieldUndo --------------------------------------------------

JW_CONTAINER_ABSTRACT_SOURCE(JwIndexedFieldUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwIndexedFieldUndo, JwUndoItem)

JwIndexedFieldUndo::JwIndexedFieldUndo(SoMField* target, int at, long extraWeight)
    : JwUndoItem(84 + extraWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwIndexedFieldUndo);
    JW_CONTAINER_ADD_FIELD(field, (target));
    JW_CONTAINER_ADD_FIELD(copy, (jwNewFieldLike(target)));
    JW_CONTAINER_ADD_FIELD(index, (at));
    if (target != nullptr && copy.getValue() != nullptr)
        doCopy(target, static_cast<SoMField*>(copy.getValue()), at, 0);
}

JwIndexedFieldUndo::~JwIndexedFieldUndo() { jwDeleteOwnedField(copy); }

namespace {

template <typename Field>
bool copyIndexedValueAs(const SoMField* from, SoMField* to, int fromIndex, int toIndex) {
    if (!from->isOfType(Field::getClassTypeId()) || !to->isOfType(Field::getClassTypeId()))
        return false;
    static_cast<Field*>(to)->set1Value(toIndex, (*static_cast<const Field*>(from))[fromIndex]);
    return true;
}

template <typename... Fields>
bool copyIndexedValueByType(const SoMField* from, SoMField* to, int fromIndex, int toIndex) {
    return (copyIndexedValueAs<Fields>(from, to, fromIndex, toIndex) || ...);
}

}  // namespace

void JwIndexedFieldUndo::copyValue(const SoMField* from, SoMField* to, int fromIndex, int toIndex) {
    if (from == nullptr || to == nullptr || fromIndex < 0 || toIndex < 0 ||
        fromIndex >= from->getNum())
        return;
    // Derived types first: the node list of the VRML layer and the bit mask.
    if (copyIndexedValueByType<ZvMFNode, SoMFBitMask, SoMFEnum, SoMFBool, SoMFColor, SoMFEngine,
                               SoMFFloat, SoMFInt32, SoMFMatrix, SoMFName, SoMFNode, SoMFPath,
                               SoMFPlane, SoMFRotation, SoMFShort, SoMFString, SoMFTime, SoMFUInt32,
                               SoMFUShort, SoMFVec2f, SoMFVec3f, SoMFVec4f>(from, to, fromIndex,
                                                                            toIndex))
        return;
    SbString text;
    const_cast<SoMField*>(from)->get1(fromIndex, text);
    to->set1(toIndex, text.getString());
}

void JwIndexedFieldUndo::doCopy(const SoMField* from, SoMField* to, int fromIndex, int toIndex) {
    copyValue(from, to, fromIndex, toIndex);
    copyUndoFieldFlags(from, to);
}

void JwIndexedFieldUndo::undo() {
    auto* target = static_cast<SoMField*>(field.getValue());
    auto* saved = static_cast<SoMField*>(copy.getValue());
    if (target != nullptr && saved != nullptr) doCopy(saved, target, 0, index.getValue());
}
