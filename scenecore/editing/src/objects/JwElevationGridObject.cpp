/*
 * An editing object for elevation grid geometry, which adds handling of the grid's color, normal
 * and texCoord fields to the shape object. Delete recognises the field by its address, while paste
 * chooses the field from the type of the pasted node. Whatever fits none of the three is left to
 * the base class.
 */
#include <scenecore/JwElevationGridObject.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvElevationGrid.h>
#include <scenecore/ZvNormal.h>
#include <scenecore/ZvTextureCoordinate.h>

SO_NODE_SOURCE(JwElevationGridObject, JwShapeObject);

void JwElevationGridObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwElevationGridObject, JwShapeObject, "ElevationGridObject");
    registerCreationMethod(classTypeId, &JwElevationGridObject::canCreate);
}

JwElevationGridObject::JwElevationGridObject() { SO_NODE_CONSTRUCTOR(JwElevationGridObject); }

JwElevationGridObject::~JwElevationGridObject() = default;

int JwElevationGridObject::canCreate(ZvNode* node) {
    return isGeometryOfType(node, ZvElevationGrid::getClassTypeId());
}

ZvElevationGrid* JwElevationGridObject::getElevationGrid() const {
    ZvNode* geometry = getGeometry();
    return geometry != nullptr && geometry->isOfType(ZvElevationGrid::getClassTypeId())
               ? static_cast<ZvElevationGrid*>(geometry)
               : nullptr;
}

int JwElevationGridObject::deleteSubselectionField(JwApplyMode mode, ZvSFNode* field,
                                                   int saveUndo) {
    ZvElevationGrid* grid = getElevationGrid();
    // Only the three fields of this very grid count; the same field of another grid goes to the
    // base class.
    if (grid == nullptr ||
        (field != &grid->color && field != &grid->normal && field != &grid->texCoord))
        return JwShapeObject::deleteSubselectionField(mode, field, saveUndo);
    // Other modes leave the field untouched and only report that the delete can be done.
    if (mode == JW_APPLY) deleteSubselectionFieldValue(field, saveUndo);
    return TRUE;
}

int JwElevationGridObject::pasteSubselectionField(JwApplyMode mode, ZvSFNode* field, int saveUndo) {
    ZvElevationGrid* grid = getElevationGrid();
    SoNode* node = field != nullptr ? field->getRealValue() : nullptr;
    // Stays null without a grid, without a node in the field, or with a node of another type, and
    // the base class then decides. A ZvNormal, for example, goes to grid->normal whichever field
    // it was passed in.
    ZvSFNode* target = nullptr;
    if (grid != nullptr && node != nullptr) {
        if (node->isOfType(ZvColor::getClassTypeId())) target = &grid->color;
        if (node->isOfType(ZvNormal::getClassTypeId())) target = &grid->normal;
        if (node->isOfType(ZvTextureCoordinate::getClassTypeId())) target = &grid->texCoord;
    }
    if (target == nullptr) return JwShapeObject::pasteSubselectionField(mode, field, saveUndo);
    if (mode == JW_APPLY) setSubselectionFieldValue(target, static_cast<ZvNode*>(node), saveUndo);
    return TRUE;
}
