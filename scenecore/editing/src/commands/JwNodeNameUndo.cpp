#include <scenecore/JwNodeNameUndo.h>
#include <scenecore/ZvFieldData.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvScript.h>

namespace {

// The interface list of the nodes whose fields can be added and removed.
ZvFieldData* interfaceFieldsOf(SoNode* node) {
    if (node == nullptr) return nullptr;
    if (node->isOfType(ZvProtoDef::getClassTypeId()) ||
        node->isOfType(ZvProtoUse::getClassTypeId()) || node->isOfType(ZvScript::getClassTypeId()))
        return static_cast<ZvFieldData*>(const_cast<SoFieldData*>(node->getFieldData()));
    return nullptr;
}

long nameWeight(const SbName& name) { return name.getLength(); }

}  // namespace

JW_CONTAINER_ABSTRACT_SOURCE(JwNodeNameUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwNodeNameUndo, JwUndoItem)

JwNodeNameUndo::JwNodeNameUndo(SoNode* target)
    : JwUndoItem(68 + (target != nullptr ? nameWeight(target->getName()) : 0)) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwNodeNameUndo);
    JW_CONTAINER_ADD_FIELD(node, (target));
    JW_CONTAINER_ADD_FIELD(nodeName, (target != nullptr ? target->getName() : SbName("")));
}

JwNodeNameUndo::~JwNodeNameUndo() = default;

void JwNodeNameUndo::undo() {
    if (SoNode* target = node.getValue()) target->setName(nodeName.getValue());
}

JW_CONTAINER_ABSTRACT_SOURCE(JwAddFieldUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwAddFieldUndo, JwUndoItem)

JwAddFieldUndo::JwAddFieldUndo(SoNode* target, const SbName& name)
    : JwUndoItem(68 + nameWeight(name)) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwAddFieldUndo);
    JW_CONTAINER_ADD_FIELD(node, (target));
    JW_CONTAINER_ADD_FIELD(fieldName, (name));
}

JwAddFieldUndo::~JwAddFieldUndo() = default;

void JwAddFieldUndo::undo() {
    if (ZvFieldData* fields = interfaceFieldsOf(node.getValue()))
        fields->removeField(fieldName.getValue());
}

JW_CONTAINER_ABSTRACT_SOURCE(JwRemoveFieldUndo, JwUndoItem);
JW_UNDO_ITEM_INIT_CLASS(JwRemoveFieldUndo, JwUndoItem)

namespace {
SbName fieldNameIn(SoNode* node, SoField* field) {
    SbName name("");
    if (node != nullptr && field != nullptr) node->getFieldName(field, name);
    return name;
}
}  // namespace

JwRemoveFieldUndo::JwRemoveFieldUndo(SoNode* target, SoField* removed)
    : JwUndoItem(100 + nameWeight(fieldNameIn(target, removed))) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwRemoveFieldUndo);
    JW_CONTAINER_ADD_FIELD(node, (target));
    JW_CONTAINER_ADD_FIELD(field, (removed));
    JW_CONTAINER_ADD_FIELD(fieldName, (fieldNameIn(target, removed)));
    int access = ZvNode::NO_ACCESS;
    if (target != nullptr && target->isOfType(ZvNode::getClassTypeId()))
        access = static_cast<ZvNode*>(target)->getFieldAccess(removed);
    JW_CONTAINER_ADD_FIELD(fieldAccess, (access));
}

// The field reference is counted in the node's interface table, which keeps
// the removed field until the item lets go of it.
JwRemoveFieldUndo::~JwRemoveFieldUndo() { field.setValue(nullptr); }

void JwRemoveFieldUndo::undo() {
    ZvFieldData* fields = interfaceFieldsOf(node.getValue());
    if (fields == nullptr || field.getValue() == nullptr) return;
    fields->addField(fieldName.getValue(), field.getValue(),
                     static_cast<ZvNode::FieldAccess>(fieldAccess.getValue()), TRUE);
}
