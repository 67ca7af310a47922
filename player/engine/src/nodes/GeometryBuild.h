#pragma once
// What the geometry nodes share while they build their render records:
// back-end objects through the action's factory, checked for their type,
// and the primitives' fixed meshes handed to a face set.

#include <renderutil/TeskFaceSet.h>

#include <cstdint>

class YpGeometryRenderObject;
class YpRenderAction;

// A new object of the type (one reference), or null when the action has no
// factory or the factory makes none of that type.
TeskObject* createRenderObject(YpRenderAction* action, int32_t type);
// A new data array of the type over (values, count).
TeskDataArray* createDataArray(YpRenderAction* action, int32_t type, const float* values,
                               int32_t count);
// The record's face set, made when the record holds none; null when the
// factory makes none.
TeskFaceSet* ensureFaceSet(YpGeometryRenderObject* record, YpRenderAction* action);
// Gives the face set a new array over (values, count) through setter (the
// face set keeps its own reference).
template <class Array>
void giveArray(TeskFaceSet* faces, void (TeskFaceSet::*setter)(Array*), YpRenderAction* action,
               int32_t type, const float* values, int32_t count) {
    auto* array = static_cast<Array*>(createDataArray(action, type, values, count));
    (faces->*setter)(array);
    if (array) array->release();
}

// A mesh of fixed topology: coordinates, normals and texture coordinates
// with one index list each, all of indexCount entries (none when 0).
struct PrimitiveMesh {
    const float* points;
    int32_t pointCount;
    const float* normals;
    int32_t normalCount;
    const float* texCoords;
    int32_t texCoordCount;
    const int32_t* coordIndex;
    const int32_t* normalIndex;
    const int32_t* texCoordIndex;
    int32_t indexCount;
};

// Fills the record with a face set of the mesh (convex, ccw, solid, normals
// per vertex): kind 1, or 5 when no face set can be made.
void buildPrimitive(YpGeometryRenderObject* record, YpRenderAction* action,
                    const PrimitiveMesh& mesh);
