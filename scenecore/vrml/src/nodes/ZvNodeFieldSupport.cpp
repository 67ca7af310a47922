/*
 * Checks the nodes put into a node-valued field and reads the USE references that ordinary reading
 * should not see first. checkValue looks through a prototype instance with realNode before it
 * tests the type, and gathers failures in the caller's two lists. Each of the two reference
 * readers takes words from the input, looks the name up, and either returns a node or puts the
 * words back, so a field can try one after the other and then fall back to its normal reader.
 */
#include "ZvNodeFieldSupport.h"

#include <scenecore/SbPList.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvScript.h>

namespace ZvNodeField {

SoNode* realNode(SoNode* value) {
    if (value == nullptr || !value->isOfType(ZvProtoUse::getClassTypeId())) return value;
    return static_cast<ZvProtoUse*>(value)->getActualNode();
}

SbBool checkValue(const SoField* field, const SoTypeList& valid, SoNode* value,
                  SoNodeList& badNodes, SbStringList& messages) {
    SoNode* real = realNode(value);
    // Null values have to leave before the type test, which dereferences the real node.
    if (value == nullptr || real == nullptr) return TRUE;
    if (!acceptsType(valid, real->getTypeId())) {
        // The node reported is the one that owns the field, not the wrong value. A field without a
        // container adds a null entry, so badNodes and messages still grow together.
        badNodes.append(field->getContainer() != nullptr
                            ? static_cast<SoNode*>(field->getContainer())
                            : nullptr);
        auto* message = new SbString(nameInContainer(field));
        *message += " field contains the wrong type of node: ";
        *message += real->getTypeId().getName().getString();
        messages.append(message);
        return FALSE;
    }
    // An instance checks its actual node itself.
    if (!value->isOfType(ZvNode::getClassTypeId())) return TRUE;
    return static_cast<ZvNode*>(value)->isValid(badNodes, messages);
}

SoNode* readScriptReference(const SoField* field, SoInput* in) {
    SoFieldContainer* container = field->getContainer();
    if (container == nullptr || !container->isOfType(ZvScript::getClassTypeId()) || in->isBinary())
        return nullptr;
    SbName word;
    if (!in->read(word, TRUE) || !word) return nullptr;
    if (word != "USE") {
        // A word was consumed to look for USE, so a value such as NULL has to go back.
        in->putBack(word.getString());
        return nullptr;
    }
    SbName name;
    SoBase* found = in->read(name, FALSE) && !!name ? in->findReference(name) : nullptr;
    // A Script never traverses its node fields, so a node whose record
    // encloses it (as a transform holds the Script that moves it) makes no
    // traversal cycle there.
    if (found != nullptr && found->isOfType(SoNode::getClassTypeId()) &&
        (found == container || SoBase::isBeingRead(found)))
        return static_cast<SoNode*>(found);
    // Both words are gone from the input by now, so they are rebuilt as one string: after reading
    // USE and Foo, "USE Foo" goes back.
    SbString words("USE ");
    words += name.getString();
    in->putBack(words.getString());
    return nullptr;
}

namespace {
enum class InterfaceUse { None, Unmapped, ScriptsOnly };

// How a prototype instance's field is used by its body through IS. A node
// held in an unmapped field is not below the instance; one held in fields
// of the body's Scripts only is never traversed there.
InterfaceUse interfaceUse(const ZvProtoUse& instance, const SoField* field) {
    const ZvProtoDef* definition = instance.getDefinition();
    SbName name;
    if (definition == nullptr || !instance.getFieldName(field, name)) return InterfaceUse::None;
    const int index = definition->getInterface()->findFieldByName(name);
    if (index < 0) return InterfaceUse::None;
    InterfaceUse use = InterfaceUse::Unmapped;
    for (int i = 0; i < definition->getNumIsMappings(); ++i) {
        SoField* bodyField = nullptr;
        int interfaceIndex = -1;
        definition->getIsMapping(i, bodyField, interfaceIndex);
        if (interfaceIndex != index) continue;
        SoFieldContainer* body = bodyField != nullptr ? bodyField->getContainer() : nullptr;
        // One mapping to a field outside a Script decides the result at once, even after Script
        // mappings were seen: a Script and a transform give None, Scripts alone give ScriptsOnly.
        if (body == nullptr || !body->isOfType(ZvScript::getClassTypeId()))
            return InterfaceUse::None;
        use = InterfaceUse::ScriptsOnly;
    }
    return use;
}
}  // namespace

SoNode* readEnclosingInstanceReference(const SoField* field, SoInput* in) {
    SoFieldContainer* container = field->getContainer();
    if (container == nullptr || !container->isOfType(ZvProtoUse::getClassTypeId()) ||
        in->isBinary())
        return nullptr;
    // The use is settled before any word is read, so returning None here leaves the input
    // untouched.
    const InterfaceUse use = interfaceUse(*static_cast<ZvProtoUse*>(container), field);
    if (use == InterfaceUse::None) return nullptr;
    SbName word;
    if (!in->read(word, TRUE) || !word) return nullptr;
    if (word != "USE") {
        in->putBack(word.getString());
        return nullptr;
    }
    SbName name;
    SoBase* found = in->read(name, FALSE) && !!name ? in->findReference(name) : nullptr;
    // An unmapped field takes any prototype instance, its record finished or not; a field mapped
    // only to Scripts takes any node, but its record must still be open.
    if (found != nullptr &&
        (use == InterfaceUse::Unmapped
             ? found->isOfType(ZvProtoUse::getClassTypeId())
             : found->isOfType(SoNode::getClassTypeId()) && SoBase::isBeingRead(found)))
        return static_cast<SoNode*>(found);
    SbString words("USE ");
    words += name.getString();
    in->putBack(words.getString());
    return nullptr;
}

}  // namespace ZvNodeField
