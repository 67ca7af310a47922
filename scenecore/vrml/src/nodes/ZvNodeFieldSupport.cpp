#include "ZvNodeFieldSupport.h"

#include <scenecore/SbPList.h>
#include <scenecore/SoInput.h>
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

}  // namespace ZvNodeField
