#include <scenecore/JwTextObject.h>
#include <scenecore/ZvText.h>

SO_NODE_SOURCE(JwTextObject, JwShapeObject);

void JwTextObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwTextObject, JwShapeObject, "TextObject");
    registerCreationMethod(classTypeId, &JwTextObject::canCreate);
}

JwTextObject::JwTextObject() { SO_NODE_CONSTRUCTOR(JwTextObject); }

JwTextObject::~JwTextObject() = default;

int JwTextObject::canCreate(ZvNode* node) {
    return isGeometryOfType(node, ZvText::getClassTypeId());
}

ZvText* JwTextObject::getText() const {
    ZvNode* geometry = getGeometry();
    return geometry != nullptr && geometry->isOfType(ZvText::getClassTypeId())
               ? static_cast<ZvText*>(geometry)
               : nullptr;
}
