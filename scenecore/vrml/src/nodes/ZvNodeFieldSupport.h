#pragma once
// What the two VRML97 node-valued field classes share: the test of accepted
// node types with its messages, and telling a new value of the field from a
// change inside the node it holds.

#include <scenecore/SbString.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldContainer.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoType.h>
#include <scenecore/ZvNode.h>

class SbStringList;
class SoInput;

namespace ZvNodeField {

// TRUE when the type derives from one of the list (an empty list accepts nothing).
inline SbBool acceptsType(const SoTypeList& valid, SoType type) {
    for (int i = 0; i < valid.getLength(); ++i)
        if (type.isDerivedFrom(valid.get(i))) return TRUE;
    return FALSE;
}

// Whether the notification carries a new value of the field itself: set
// directly (no field named) or through its connection, and not a change
// that came up from a child.
inline bool ownValueChanged(const SoField* field, const SoNotList* list) {
    for (const SoNotRec* rec = list->getLastRec(); rec != nullptr; rec = rec->getPrevious())
        if (rec->getType() == SoNotRec::PARENT) return false;
    const SoField* named = list->getLastField();
    if (named == nullptr) return true;
    SoField* source = nullptr;
    return field->getConnectedField(source) && source == named;
}

// The field's name in its container, for messages.
inline SbString nameInContainer(const SoField* field) {
    SoFieldContainer* container = field->getContainer();
    const SoFieldData* data = container != nullptr ? container->getFieldData() : nullptr;
    for (int i = 0; data != nullptr && i < data->getNumFields(); ++i)
        if (data->getField(container, i) == field) return data->getFieldName(i).getString();
    return "<Internal>";
}

// The node a value stands for: a PROTO instance's actual node (null while
// an EXTERNPROTO instance waits for its body), any other node itself.
SoNode* realNode(SoNode* value);

// Checks one value: its type, tested through the node it stands for (a
// waiting instance passes), then the value itself.
SbBool checkValue(const SoField* field, const SoTypeList& valid, SoNode* value,
                  SoNodeList& badNodes, SbStringList& messages);

// Reads "USE <name>" in a Script's field naming the Script itself (the
// field holds it without owning it) or a node whose record is still open
// around the Script (held as any value: whoever breaks the two apart lets
// both go); anything else is put back for the ordinary reading, and null
// returned.
SoNode* readScriptReference(const SoField* field, SoInput* in);
// "USE name" in an SFNode field of a prototype instance that the instance's
// body does not map, naming a prototype instance (the enclosing one whose
// record is still open is allowed here), or in one the body maps only into
// Script fields, naming a node whose record is still open: that node;
// otherwise null with the input as it was. A group asset's member names its
// group so, and a grow sub-effect the asset's scale transform it sits in.
SoNode* readEnclosingInstanceReference(const SoField* field, SoInput* in);

// Tells the container's node that a child-list field has a new value.
inline void announceNewValue(const SoField* field) {
    SoFieldContainer* container = field->getContainer();
    if (container != nullptr && container->isOfType(ZvNode::getClassTypeId()))
        static_cast<ZvNode*>(container)->nodeFieldChanged(field);
}

}  // namespace ZvNodeField
