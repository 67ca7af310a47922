/*
 * Supplies normals to a shape, either those in the state or generated ones. shouldGenerate()
 * creates a generator when the state has none; the shape then feeds it polygons, and generate()
 * computes the normals and can place them in the state. From then on get() and send() read the new
 * element, until the destructor restores the state.
 */
#include <scenecore/SoAction.h>
#include <scenecore/SoCreaseAngleElement.h>
#include <scenecore/SoGLNormalElement.h>
#include <scenecore/SoNormalBundle.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoNormalGenerator.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>

namespace {
// Yields null for an element that is not the OpenGL kind, which later turns send() into a no-op.
const SoGLNormalElement* asGL(const SoNormalElement* elt) {
    return elt != nullptr && elt->getTypeId().isDerivedFrom(SoGLNormalElement::getClassTypeId())
               ? static_cast<const SoGLNormalElement*>(elt)
               : nullptr;
}
}  // namespace

SoNormalBundle::SoNormalBundle(SoAction* action, SbBool rendering)
    : SoBundle(action),
      normElt(SoNormalElement::getInstance(state)),
      forRendering(rendering),
      currentNode(action->getCurPathTail()) {
    if (forRendering) GLNormElt = asGL(normElt);
}

SoNormalBundle::~SoNormalBundle() {
    // The state is popped before the generator goes, because the element set in it was given the
    // generator's array.
    if (pushedState) state->pop();
    delete generator;
}

SbBool SoNormalBundle::shouldGenerate(int numNeeded) {
    if (normElt->getNum() > 0) return FALSE;
    initGenerator(numNeeded);
    return TRUE;
}

void SoNormalBundle::initGenerator(int initialNum) {
    delete generator;
    SoShapeHintsElement::VertexOrdering ordering;
    SoShapeHintsElement::ShapeType shapeType;
    SoShapeHintsElement::FaceType faceType;
    SoShapeHintsElement::get(state, ordering, shapeType, faceType);
    // Any ordering other than CLOCKWISE counts as counterclockwise, including an unknown one.
    generator = new SoNormalGenerator(ordering != SoShapeHintsElement::CLOCKWISE, initialNum);
}

void SoNormalBundle::beginPolygon() { generator->beginPolygon(); }

void SoNormalBundle::polygonVertex(const SbVec3f& point) { generator->polygonVertex(point); }

void SoNormalBundle::endPolygon() { generator->endPolygon(); }

void SoNormalBundle::triangle(const SbVec3f& p1, const SbVec3f& p2, const SbVec3f& p3) {
    generator->triangle(p1, p2, p3);
}

// A positive startIndex moves the normals up to line up with the shape's first vertex. With 3
// normals and startIndex 2 they land at 2, 3 and 4, and the count becomes 5; entries 0 and 1 are
// only filler.
void SoNormalBundle::generate(int startIndex, SbBool addToState) {
    generator->generate(SoCreaseAngleElement::get(state));
    if (startIndex > 0) {
        // From the last down, so that nothing is overwritten before it moves.
        int num = generator->getNumNormals();
        for (int i = num - 1; i >= 0; --i) {
            SbVec3f normal = generator->getNormal(i);
            generator->setNormal(i + startIndex, normal);
        }
        generator->setNumNormals(num + startIndex);
    }
    if (addToState) set(generator->getNumNormals(), generator->getNormals());
}

SbVec3f* SoNormalBundle::getGeneratedNormals() const {
    return generator != nullptr ? generator->getNormals() : nullptr;
}

int SoNormalBundle::getNumGeneratedNormals() const {
    return generator != nullptr ? generator->getNumNormals() : 0;
}

// Works once per bundle: the state is pushed a single time, and later calls return without
// changing the normals.
void SoNormalBundle::set(int32_t numNormals, const SbVec3f* normals) {
    if (pushedState) return;
    state->push();
    pushedState = TRUE;
    SoNormalElement::set(state, currentNode, numNormals, normals);
    normElt = SoNormalElement::getInstance(state);
    if (forRendering) GLNormElt = asGL(normElt);
}

const SbVec3f& SoNormalBundle::get(int index) const { return normElt->get(index); }

void SoNormalBundle::send(int index) const {
    if (GLNormElt != nullptr) GLNormElt->send(index);
}
