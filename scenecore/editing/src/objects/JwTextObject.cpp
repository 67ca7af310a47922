#include <scenecore/JwTextObject.h>
#include <scenecore/ZvFontStyle.h>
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

int JwTextObject::deleteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvText* text = getText();
    if (text == nullptr || field != &text->fontStyle)
        return JwShapeObject::deleteSubselectionField(mode, field, saveUndo);
    if (mode == JW_APPLY) deleteSubselectionFieldValue(field, saveUndo);
    return TRUE;
}

int JwTextObject::pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvText* text = getText();
    SoNode* node = field != nullptr ? field->getRealValue() : nullptr;
    if (text == nullptr || node == nullptr || !node->isOfType(ZvFontStyle::getClassTypeId()))
        return JwShapeObject::pasteSubselectionField(mode, field, saveUndo);
    if (mode == JW_APPLY)
        setSubselectionFieldValue(&text->fontStyle, static_cast<ZvNode*>(node), saveUndo);
    return TRUE;
}
