/*
 * Builds a readable text dump of an undo item and sends it to the command manager's debug output.
 * The dump walks the item's own field data, turns each field into text according to its type, and
 * prints one line for each field under a header. Nodes, node lists, field references and paths get
 * special forms, and a field reference leads back into the same conversion for the field it points
 * to. The text helpers append to a string passed in, so the pieces of one value build up in order.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwSFField.h>
#include <scenecore/JwSFPath.h>
#include <scenecore/JwUndoItem.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSFPath.h>

#include <cinttypes>
#include <cstdio>

JW_CONTAINER_BASE_SOURCE(JwUndoItem);

void JwUndoItem::initClass() {
    // The bad type marks a class that is not registered yet, so later calls return here and the
    // type is created once.
    if (!classTypeId.isBad()) return;
    // The type system has to be running before createType can register anything.
    if (!SoDB::isInitialized()) SoDB::init();
    classTypeId = SoType::createType(SoFieldContainer::getClassTypeId(), "JwUndoItem");
}

// Registering here means that the first item constructed needs no earlier initClass call.
JwUndoItem::JwUndoItem(long itemWeight) : weight(itemWeight) {
    initClass();
    JW_CONTAINER_CONSTRUCTOR(JwUndoItem);
}

JwUndoItem::~JwUndoItem() = default;

namespace {

// Pads the address to 16 hex digits so that dumped addresses line up: 0x1a2b becomes
// 0x0000000000001a2b, which takes 18 characters and a terminator of the 32 available.
SbString undoItemAddress(const void* address) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIxPTR, reinterpret_cast<uintptr_t>(address));
    return SbString(text);
}

}  // namespace

// Appends type, name and address, as in (Cube, "lid", 0x...), and keeps what the text already
// holds.
void JwUndoItem::nodeText(const SoBase* node, SbString& text) {
    if (node == nullptr) {
        text += "NULL";
        return;
    }
    const SbName name = node->getName();
    text += "(";
    text += node->getTypeId().getName().getString();
    text += ", \"";
    text += name.getLength() > 0 ? name.getString() : "<no name>";
    text += "\", ";
    text += undoItemAddress(node);
    text += ")";
}

// Tests the special field types in turn; a field that matches none of them falls through to its
// own get at the end.
void JwUndoItem::fieldValueText(const SoField* field, SbString& text) {
    const SoType type = field->getTypeId();
    if (type.isDerivedFrom(SoSFNode::getClassTypeId())) {
        nodeText(static_cast<const SoSFNode*>(field)->getValue(), text);
        return;
    }
    if (type.isDerivedFrom(SoMFNode::getClassTypeId())) {
        const auto* nodes = static_cast<const SoMFNode*>(field);
        text += "[";
        for (int i = 0; i < nodes->getNum(); ++i) {
            if (i > 0) text += ", ";
            nodeText((*nodes)[i], text);
        }
        text += "]";
        return;
    }
    if (type.isDerivedFrom(JwSFField::getClassTypeId())) {
        const SoField* target = static_cast<const JwSFField*>(field)->getValue();
        if (target == nullptr) {
            text += "NULL";
            return;
        }
        SoFieldContainer* container = target->getContainer();
        text += "Field: ";
        if (container != nullptr) {
            SbName name;
            text += "(";
            text += target->getTypeId().getName().getString();
            text += ", \"";
            // The container can fail to find the target among its fields, and the dump then says
            // so instead of printing an unset name.
            text +=
                container->getFieldName(target, name) ? name.getString() : "(not in field data)";
            text += "\", ";
            text += undoItemAddress(target);
            text += ")\n\t\t\tIn container: ";
            nodeText(container, text);
        } else {
            text += undoItemAddress(target);
            text += "\n\t\t\tIn container: NULL";
        }
        text += "\n\t\t\tValue: ";
        // The target goes through the same rules, so a reference to a node field ends in the
        // node's description.
        fieldValueText(target, text);
        return;
    }
    if (type.isDerivedFrom(JwSFPath::getClassTypeId()) ||
        type.isDerivedFrom(SoSFPath::getClassTypeId())) {
        // A path field of the editor is made consistent by its getValue.
        const SoPath* path = type.isDerivedFrom(JwSFPath::getClassTypeId())
                                 ? static_cast<const JwSFPath*>(field)->getValue()
                                 : static_cast<const SoSFPath*>(field)->getValue();
        if (path == nullptr) {
            text += "NULL";
            return;
        }
        // The full length also counts nodes hidden inside node kits, which the plain length of a
        // path leaves out.
        for (int i = 0; i < path->getFullLength(); ++i) {
            text += "[";
            text += SbString(i);
            text += "] ";
            nodeText(path->getNode(i), text);
            text += "\n";
        }
        return;
    }
    SbString value;
    const_cast<SoField*>(field)->get(value);
    text += value;
}

// Without a command manager there is no output at all; an item without field data prints just its
// header.
void JwUndoItem::dump() {
    JwCommandManager* manager = JwManagerManager::getCommandManager();
    if (manager == nullptr) return;
    manager->debugMessage("\t%s (weight %ld)", getTypeId().getName().getString(), getWeight());
    const SoFieldData* data = getFieldData();
    for (int i = 0; data != nullptr && i < data->getNumFields(); ++i) {
        SbString value;
        fieldValueText(data->getField(this, i), value);
        manager->debugMessage("\t\t%s\t%s", data->getFieldName(i).getString(), value.getString());
    }
}
