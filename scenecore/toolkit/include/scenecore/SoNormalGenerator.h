#pragma once
// Computes vertex normals for polygons given vertex by vertex: each point
// gets its polygon's normal, averaged with those of coinciding points of
// other polygons that meet it at less than the crease angle. Shapes without
// normals of their own use it through SoNormalBundle.

#include <scenecore/SbVec3f.h>

class SoNormalGenerator {
public:
    explicit SoNormalGenerator(SbBool isCCW);
    SoNormalGenerator(SbBool isCCW, int approxNumVertices);
    // Frees the input; the generated normals belong to the caller (delete[]).
    ~SoNormalGenerator();
    SoNormalGenerator(const SoNormalGenerator&) = delete;
    SoNormalGenerator& operator=(const SoNormalGenerator&) = delete;

    void beginPolygon();
    void polygonVertex(const SbVec3f& point);
    void endPolygon();
    void triangle(const SbVec3f& p1, const SbVec3f& p2, const SbVec3f& p3);

    // One normal per point given, in order; below 0.01 radians each point
    // keeps its polygon's normal.
    void generate(float creaseAngle);

    int getNumNormals() const { return numVertNormals; }
    void setNumNormals(int newNum);
    SbVec3f* getNormals() const { return vertNormals; }
    const SbVec3f& getNormal(int i) const { return vertNormals[i]; }
    // Grows the output by doubling when `index` lies beyond it.
    void setNormal(int index, const SbVec3f& newNormal);

    // Each coordinate differs by at most `tolerance`.
    static SbBool equal(const SbVec3f& a, const SbVec3f& b, float tolerance);

private:
    // The smoothing pass: links coinciding points into rings through a spatial hash.
    void linkCoincidingPoints(int* ring) const;

    SbVec3f* points = nullptr;
    SbVec3f* faceNormals = nullptr;
    SbVec3f* vertNormals = nullptr;
    int numPoints = 0;
    int numVertNormals = 0;
    int maxPoints;
    SbBool isCCW;
    int beginPolygonIndex = 0;
};
