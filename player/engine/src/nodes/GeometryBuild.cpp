/*
 * Makes back-end objects through the action's factory and fills a record's face set with a fixed
 * mesh. buildPrimitive gets the face set from ensureFaceSet, which reuses the one the record
 * holds, then passes points, normals and texture coordinates through giveArray. Arrays and face
 * sets alike come from createRenderObject, so a missing factory shows up as null at each stage,
 * and a record without a face set is marked invalid.
 */
#include "GeometryBuild.h"

#include <playercore/YpGeometryNode.h>
#include <playercore/YpRenderAction.h>

#include <renderutil/TeskFactory.h>

TeskObject* createRenderObject(YpRenderAction* action, int32_t type) {
    TeskFactory* factory = action ? action->getFactory() : nullptr;
    TeskObject* made = factory ? factory->create(type) : nullptr;
    // Callers static_cast the result to the class they asked for, so an object of another type is
    // released here instead of being returned.
    if (made && made->getType() != type) {
        made->release();
        return nullptr;
    }
    return made;
}

TeskDataArray* createDataArray(YpRenderAction* action, int32_t type, const float* values,
                               int32_t count) {
    auto* array = static_cast<TeskDataArray*>(createRenderObject(action, type));
    if (array) array->setData(values, count);
    return array;
}

TeskFaceSet* ensureFaceSet(YpGeometryRenderObject* record, YpRenderAction* action) {
    if (!record->getFaceSet()) record->adopt(createRenderObject(action, TESK_FACE_SET));
    return record->getFaceSet();
}

void buildPrimitive(YpGeometryRenderObject* record, YpRenderAction* action,
                    const PrimitiveMesh& mesh) {
    TeskFaceSet* faces = ensureFaceSet(record, action);
    if (!faces) {
        record->kind = YpGeometryRenderObject::kInvalid;
        return;
    }
    record->kind = YpGeometryRenderObject::kFaces;
    faces->setFlags(
        TESK_FACE_CONVEX | TESK_FACE_CCW | TESK_FACE_SOLID | TESK_FACE_NORMAL_PER_VERTEX, 0x1F);
    const int32_t n = mesh.indexCount;
    giveArray(faces, &TeskFaceSet::setCoords, action, TESK_COORD_ARRAY, mesh.points,
              mesh.pointCount);
    // A mesh without indices passes null and 0, which also replaces index lists from an earlier
    // build.
    faces->setCoordIndex(n ? mesh.coordIndex : nullptr, n);
    giveArray(faces, &TeskFaceSet::setNormals, action, TESK_NORMAL_ARRAY, mesh.normals,
              mesh.normalCount);
    faces->setNormalIndex(n ? mesh.normalIndex : nullptr, n);
    giveArray(faces, &TeskFaceSet::setTexCoords, action, TESK_TEXCOORD_ARRAY, mesh.texCoords,
              mesh.texCoordCount);
    faces->setTexCoordIndex(n ? mesh.texCoordIndex : nullptr, n);
}
