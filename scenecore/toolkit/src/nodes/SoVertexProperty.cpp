/*
 * Holds coordinates, normals, texture coordinates, packed colours and their bindings in one node
 * and puts them into the traversal state for the shapes that follow. doAction does this for
 * rendering, callbacks and picks; rendering first clears any texture coordinate function. The box
 * action takes the coordinates alone. An empty list leaves what the state already holds in force.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoGLCoordinateElement.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLNormalElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureCoordinateElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateElement.h>
#include <scenecore/SoVertexProperty.h>

SO_NODE_SOURCE(SoVertexProperty, SoNode)

namespace {
// The fold over the comma operator makes one enableElement call for each element type listed.
template <class Action, class... Elements>
void enableAll() {
    (Action::enableElement(Elements::getClassTypeId(), Elements::getClassStackIndex()), ...);
}
}  // namespace

void SoVertexProperty::initClass() {
    SO_NODE_INIT_CLASS(SoVertexProperty, SoNode, "VertexProperty");
    // Rendering enables the GL variants of several elements, although doAction sets them through
    // the plain classes.
    enableAll<SoGLRenderAction, SoGLCoordinateElement, SoGLNormalElement, SoNormalBindingElement,
              SoGLLazyElement, SoMaterialBindingElement, SoGLTextureCoordinateElement,
              SoOverrideElement>();
    enableAll<SoCallbackAction, SoCoordinateElement, SoNormalElement, SoNormalBindingElement,
              SoLazyElement, SoMaterialBindingElement, SoTextureCoordinateElement,
              SoOverrideElement>();
    enableAll<SoPickAction, SoCoordinateElement, SoNormalElement, SoNormalBindingElement,
              SoLazyElement, SoMaterialBindingElement, SoTextureCoordinateElement,
              SoOverrideElement>();
    // Only coordinates are enabled here, so getBoundingBox must not go through doAction, which
    // touches elements this action was not given.
    enableAll<SoGetBoundingBoxAction, SoCoordinateElement>();
}

SoVertexProperty::SoVertexProperty() {
    SO_NODE_CONSTRUCTOR(SoVertexProperty);
    SO_NODE_ADD_FIELD(vertex, (SbVec3f(0, 0, 0)));
    SO_NODE_ADD_FIELD(normal, (SbVec3f(0, 0, 0)));
    SO_NODE_ADD_FIELD(texCoord, (SbVec2f(0, 0)));
    SO_NODE_ADD_FIELD(orderedRGBA, (0u));
    SO_NODE_ADD_FIELD(materialBinding, (OVERALL));
    SO_NODE_ADD_FIELD(normalBinding, (PER_VERTEX_INDEXED));
    // The lists start empty and still count as defaults.
    vertex.setNum(0);
    normal.setNum(0);
    texCoord.setNum(0);
    orderedRGBA.setNum(0);
    // The flags are set after the lists are emptied, because changing a field clears its default
    // flag.
    vertex.setDefault(TRUE);
    normal.setDefault(TRUE);
    texCoord.setDefault(TRUE);
    orderedRGBA.setDefault(TRUE);

    SO_NODE_DEFINE_ENUM_VALUE(Binding, OVERALL);
    SO_NODE_DEFINE_ENUM_VALUE(Binding, PER_VERTEX);
    SO_NODE_DEFINE_ENUM_VALUE(Binding, PER_VERTEX_INDEXED);
    SO_NODE_DEFINE_ENUM_VALUE(Binding, PER_FACE);
    SO_NODE_DEFINE_ENUM_VALUE(Binding, PER_FACE_INDEXED);
    SO_NODE_DEFINE_ENUM_VALUE(Binding, PER_PART);
    SO_NODE_DEFINE_ENUM_VALUE(Binding, PER_PART_INDEXED);
    SO_NODE_SET_SF_ENUM_TYPE(materialBinding, Binding);
    SO_NODE_SET_SF_ENUM_TYPE(normalBinding, Binding);
    SO_NODE_IS_BUILT_IN();
}

SoVertexProperty::~SoVertexProperty() = default;

SbBool SoVertexProperty::hasTransparency() const {
    const uint32_t* values = orderedRGBA.getValues(0);
    for (int i = 0; i < orderedRGBA.getNum(); ++i)
        if ((values[i] >> 24) != 0xFF) return TRUE;
    return FALSE;
}

// Lists of length zero are passed over, whereas both bindings are set whatever the lengths. The
// arrays are handed over by pointer together with their count.
void SoVertexProperty::doAction(SoAction* action) {
    SoState* state = action->getState();
    if (vertex.getNum() > 0)
        SoCoordinateElement::set3(state, this, vertex.getNum(), vertex.getValues(0));
    if (normal.getNum() > 0)
        SoNormalElement::set(state, this, normal.getNum(), normal.getValues(0));
    // The cast carries the number across unchanged, so the node's Binding values must match those
    // of the element; the same holds for the material binding below.
    SoNormalBindingElement::set(
        state, static_cast<SoNormalBindingElement::Binding>(normalBinding.getValue()));
    // Colours give way to an override set earlier in the traversal. The test has to precede the
    // line that sets this node's own override, or the node would shut out its own colours.
    if (orderedRGBA.getNum() > 0 && !SoOverrideElement::getDiffuseColorOverride(state)) {
        if (isOverride()) SoOverrideElement::setDiffuseColorOverride(state, this, TRUE);
        SoLazyElement::setPacked(state, this, orderedRGBA.getNum(), orderedRGBA.getValues(0),
                                 hasTransparency());
    }
    SoMaterialBindingElement::set(
        state, static_cast<SoMaterialBindingElement::Binding>(materialBinding.getValue()));
    if (texCoord.getNum() > 0)
        SoTextureCoordinateElement::set2(state, this, texCoord.getNum(), texCoord.getValues(0));
}

// The function is cleared here and not in doAction, as it concerns the GL element that only
// rendering enables.
void SoVertexProperty::GLRender(SoGLRenderAction* action) {
    // Explicit coordinates win over any coordinate function in force.
    if (texCoord.getNum() > 0)
        SoGLTextureCoordinateElement::setTexGen(action->getState(), this, nullptr);
    doAction(action);
}

void SoVertexProperty::callback(SoCallbackAction* action) { doAction(action); }

void SoVertexProperty::pick(SoPickAction* action) { doAction(action); }

// Normals, colours and bindings do not affect the extent, so the coordinates suffice.
void SoVertexProperty::getBoundingBox(SoGetBoundingBoxAction* action) {
    if (vertex.getNum() > 0)
        SoCoordinateElement::set3(action->getState(), this, vertex.getNum(), vertex.getValues(0));
}
