#include "ZvNodeFieldSupport.h"

#include <scenecore/SbPList.h>

namespace ZvNodeField {

SbBool checkValue(const SoField* field, const SoTypeList& valid, SoNode* value, SoNode* real,
                  SoNodeList& badNodes, SbStringList& messages) {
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
    if (!real->isOfType(ZvNode::getClassTypeId())) return TRUE;
    return static_cast<ZvNode*>(real)->isValid(badNodes, messages);
}

}  // namespace ZvNodeField
