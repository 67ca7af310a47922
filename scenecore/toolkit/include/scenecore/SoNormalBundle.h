#pragma once
// Gives a shape its normals: those of the state, or normals generated from
// the shape's polygons when the state has none (smoothed up to the crease
// angle, facing the way the shape hints' vertex ordering says).

#include <cstdint>

#include <scenecore/SbVec3f.h>
#include <scenecore/SoBundle.h>

class SoGLNormalElement;
class SoNode;
class SoNormalElement;
class SoNormalGenerator;

class SoNormalBundle : public SoBundle {
public:
    SoNormalBundle(SoAction* action, SbBool forRendering);
    // Pops the state if set() pushed it; deletes the generator.
    ~SoNormalBundle();

    // TRUE (with a generator ready) when the state holds no normal.
    SbBool shouldGenerate(int numNeeded);
    void initGenerator(int initialNum = 100);

    void beginPolygon();
    void polygonVertex(const SbVec3f& point);
    void endPolygon();
    void triangle(const SbVec3f& p1, const SbVec3f& p2, const SbVec3f& p3);

    // Normal i of the result belongs to vertex startIndex + i. With
    // addToState the normals are set in the state (the caller keeps owning
    // the generated array, see SoNormalGenerator).
    void generate(int startIndex = 0, SbBool addToState = TRUE);
    SbVec3f* getGeneratedNormals() const;
    int getNumGeneratedNormals() const;

    // Pushes the state and sets the normals; at most once per bundle.
    void set(int32_t numNormals, const SbVec3f* normals);
    const SbVec3f& get(int index) const;
    void send(int index) const;

    SoNormalGenerator* generator = nullptr;

private:
    const SoNormalElement* normElt;
    const SoGLNormalElement* GLNormElt = nullptr;
    SbBool forRendering;
    SbBool pushedState = FALSE;
    SoNode* currentNode;
};
