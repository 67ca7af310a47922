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
    if (value == nullptr || real == nullptr) return TRUE;
    if (!acceptsType(valid, real->getTypeId())) {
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

SoNode* readOwnScriptReference(const SoField* field, SoInput* in) {
    SoFieldContainer* container = field->getContainer();
    if (container == nullptr || !container->isOfType(ZvScript::getClassTypeId()) || in->isBinary())
        return nullptr;
    SbName word;
    if (!in->read(word, TRUE) || !word) return nullptr;
    if (word != "USE") {
        in->putBack(word.getString());
        return nullptr;
    }
    SbName name;
    if (in->read(name, FALSE) && !!name && in->findReference(name) == container)
        return static_cast<SoNode*>(container);
    SbString words("USE ");
    words += name.getString();
    in->putBack(words.getString());
    return nullptr;
}

namespace {
// Whether a prototype instance's field is one its body never uses through
// IS: a node held there is not below the instance, so it may be one that
// holds the instance.
bool isUnmappedInterfaceField(const ZvProtoUse& instance, const SoField* field) {
    const ZvProtoDef* definition = instance.getDefinition();
    SbName name;
    if (definition == nullptr || !instance.getFieldName(field, name)) return false;
    const int index = definition->getInterface()->findFieldByName(name);
    if (index < 0) return false;
    for (int i = 0; i < definition->getNumIsMappings(); ++i) {
        SoField* bodyField = nullptr;
        int interfaceIndex = -1;
        definition->getIsMapping(i, bodyField, interfaceIndex);
        if (interfaceIndex == index) return false;
    }
    return true;
}
}  // namespace

SoNode* readEnclosingInstanceReference(const SoField* field, SoInput* in) {
    SoFieldContainer* container = field->getContainer();
    if (container == nullptr || !container->isOfType(ZvProtoUse::getClassTypeId()) ||
        in->isBinary() || !isUnmappedInterfaceField(*static_cast<ZvProtoUse*>(container), field))
        return nullptr;
    SbName word;
    if (!in->read(word, TRUE) || !word) return nullptr;
    if (word != "USE") {
        in->putBack(word.getString());
        return nullptr;
    }
    SbName name;
    SoBase* found = in->read(name, FALSE) && !!name ? in->findReference(name) : nullptr;
    if (found != nullptr && found->isOfType(ZvProtoUse::getClassTypeId()))
        return static_cast<SoNode*>(found);
    SbString words("USE ");
    words += name.getString();
    in->putBack(words.getString());
    return nullptr;
}

}  // namespace ZvNodeField
