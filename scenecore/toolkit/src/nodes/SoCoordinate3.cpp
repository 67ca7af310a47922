/*
 * Puts coordinates, normals and the material and normal bindings into the traversal state, where
 * shapes visited later find them. Each class follows one pattern: the constructor sets up a single
 * field and doAction hands that field to a state element. The render, callback and pick methods
 * come from SO_PROPERTY_ACTIONS and do no more than run doAction; the two coordinate nodes do the
 * same for bounding boxes. In the coordinate, normal and normal binding nodes an ignored field
 * leaves the element as earlier nodes set it.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoCoordinate4.h>
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoGLCoordinateElement.h>
#include <scenecore/SoGLNormalElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoMaterialBinding.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoNormal.h>
#include <scenecore/SoNormalBinding.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickAction.h>

#include "SoEnableElements.h"
#include "SoPropertyOverride.h"

SO_NODE_SOURCE(SoCoordinate3, SoNode)
SO_NODE_SOURCE(SoCoordinate4, SoNode)
SO_NODE_SOURCE(SoNormal, SoNode)
SO_NODE_SOURCE(SoMaterialBinding, SoNode)
SO_NODE_SOURCE(SoNormalBinding, SoNode)

// The generic operation serves these actions as well.
#define SO_PROPERTY_ACTIONS(className)                                                  \
    void className::GLRender(SoGLRenderAction* action) { className::doAction(action); } \
    void className::callback(SoCallbackAction* action) { className::doAction(action); } \
    void className::pick(SoPickAction* action) { className::doAction(action); }

// ---- coordinates ------------------------------------------------------------------

void SoCoordinate3::initClass() {
    SO_NODE_INIT_CLASS(SoCoordinate3, SoNode, "Coordinate3");
    // SoCoordinate4 sets the same element for the same four actions but enables nothing in its own
    // initClass, so this list serves both classes. Rendering gets the GL version of the element,
    // the other three actions the plain one.
    enableElements<SoCallbackAction, SoCoordinateElement>();
    enableElements<SoGetBoundingBoxAction, SoCoordinateElement>();
    enableElements<SoPickAction, SoCoordinateElement>();
    enableElements<SoGLRenderAction, SoGLCoordinateElement>();
}

SoCoordinate3::SoCoordinate3() {
    SO_NODE_CONSTRUCTOR(SoCoordinate3);
    SO_NODE_ADD_FIELD(point, (SoCoordinateElement::getDefault3()));
    SO_NODE_IS_BUILT_IN();
}

SoCoordinate3::~SoCoordinate3() = default;

void SoCoordinate3::doAction(SoAction* action) {
    // An empty list leaves an earlier node's coordinates in force, unlike in SoNormal, where
    // emptiness is passed on. The test also means that getValues(0) is only asked for a first
    // value that exists.
    if (point.isIgnored() || point.getNum() == 0) return;
    SoCoordinateElement::set3(action->getState(), this, point.getNum(), point.getValues(0));
}

// Shapes need their points to work out a box, so the box action runs the operation too. It stays
// out of SO_PROPERTY_ACTIONS because the normal and binding nodes, which share that macro, have no
// part in a box.
void SoCoordinate3::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoCoordinate3::doAction(action);
}

SO_PROPERTY_ACTIONS(SoCoordinate3)

void SoCoordinate4::initClass() { SO_NODE_INIT_CLASS(SoCoordinate4, SoNode, "Coordinate4"); }

SoCoordinate4::SoCoordinate4() {
    SO_NODE_CONSTRUCTOR(SoCoordinate4);
    SO_NODE_ADD_FIELD(point, (SoCoordinateElement::getDefault4()));
    SO_NODE_IS_BUILT_IN();
}

SoCoordinate4::~SoCoordinate4() = default;

void SoCoordinate4::doAction(SoAction* action) {
    if (point.isIgnored() || point.getNum() == 0) return;
    // Both coordinate classes write the one element, so when a three-component and a
    // four-component node follow each other, the later one counts.
    SoCoordinateElement::set4(action->getState(), this, point.getNum(), point.getValues(0));
}

void SoCoordinate4::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoCoordinate4::doAction(action);
}

SO_PROPERTY_ACTIONS(SoCoordinate4)

// ---- normals ----------------------------------------------------------------------

void SoNormal::initClass() {
    SO_NODE_INIT_CLASS(SoNormal, SoNode, "Normal");
    enableElements<SoCallbackAction, SoNormalElement>();
    enableElements<SoPickAction, SoNormalElement>();
    enableElements<SoGLRenderAction, SoGLNormalElement>();
}

SoNormal::SoNormal() {
    SO_NODE_CONSTRUCTOR(SoNormal);
    // The field starts with one zero vector, which setNum(0) takes out again. setDefault(TRUE) has
    // to follow that change, so that the empty list is what counts as the default.
    SO_NODE_ADD_FIELD(vector, (SbVec3f(0.0f, 0.0f, 0.0f)));
    vector.setNum(0);
    vector.setDefault(TRUE);
    SO_NODE_IS_BUILT_IN();
}

SoNormal::~SoNormal() = default;

void SoNormal::doAction(SoAction* action) {
    // An empty list is set too: the shapes after it generate their normals.
    if (vector.isIgnored()) return;
    // With no vectors the element gets a count of 0 and a null pointer, and getValues(0) is not
    // called.
    SoNormalElement::set(action->getState(), this, vector.getNum(),
                         vector.getNum() > 0 ? vector.getValues(0) : nullptr);
}

SO_PROPERTY_ACTIONS(SoNormal)

// ---- bindings ---------------------------------------------------------------------

namespace {
// The binding names, for both binding nodes.
template <class Node>
void defineBindings(Node* node, SoSFEnum& value, SoFieldData* fieldData, SbBool firstInstance) {
    using B = typename Node::Binding;
    const std::pair<B, const char*> names[] = {
        {Node::DEFAULT, "DEFAULT"},
        {Node::NONE, "NONE"},
        {Node::OVERALL, "OVERALL"},
        {Node::PER_PART, "PER_PART"},
        {Node::PER_PART_INDEXED, "PER_PART_INDEXED"},
        {Node::PER_FACE, "PER_FACE"},
        {Node::PER_FACE_INDEXED, "PER_FACE_INDEXED"},
        {Node::PER_VERTEX, "PER_VERTEX"},
        {Node::PER_VERTEX_INDEXED, "PER_VERTEX_INDEXED"},
    };
    // The names belong to the class's field data, which its instances share, so only the first
    // instance adds them. Later instances go straight to getEnumData and find them there.
    if (firstInstance)
        for (const auto& [binding, name] : names) fieldData->addEnumValue("Binding", name, binding);
    int num;
    const int* values;
    const SbName* enumNames;
    fieldData->getEnumData("Binding", num, values, enumNames);
    // These pointers come from the field data and not from the local table above, which is gone
    // once this function returns.
    value.setEnums(num, values, enumNames);
}
}  // namespace

void SoMaterialBinding::initClass() {
    SO_NODE_INIT_CLASS(SoMaterialBinding, SoNode, "MaterialBinding");
    enableElements<SoCallbackAction, SoMaterialBindingElement>();
    enableElements<SoGLRenderAction, SoMaterialBindingElement>();
    enableElements<SoPickAction, SoMaterialBindingElement>();
}

SoMaterialBinding::SoMaterialBinding() {
    SO_NODE_CONSTRUCTOR(SoMaterialBinding);
    SO_NODE_ADD_FIELD(value, (OVERALL));
    defineBindings(this, value, fieldData, firstInstance);
    SO_NODE_IS_BUILT_IN();
}

SoMaterialBinding::~SoMaterialBinding() = default;

bool SoMaterialBinding::readInstance(SoInput* in, unsigned short flags) {
    bool ok = SoNode::readInstance(in, flags);
    // DEFAULT and NONE can still be read from a file but turn into OVERALL, the constructor's
    // value, straight afterwards. Only reading does this: a value set by the program reaches
    // doAction as it is. The replacement leaves the result of the read alone.
    if (value.getValue() == DEFAULT || value.getValue() == NONE) value.setValue(OVERALL);
    return ok;
}

void SoMaterialBinding::doAction(SoAction* action) {
    SoState* state = action->getState();
    // The material binding has an override flag, so the field goes through soMaySet with that
    // flag's getter and setter. SoNormalBinding has no such step and tests only whether its field
    // is ignored.
    if (!soMaySet(state, this, value, SoOverrideElement::getMaterialBindingOverride,
                  SoOverrideElement::setMaterialBindingOverride))
        return;
    // The cast passes the number on unchanged, so the node's Binding and the element's Binding
    // must number their values alike.
    SoMaterialBindingElement::set(state, this,
                                  static_cast<SoMaterialBindingElement::Binding>(value.getValue()));
}

SO_PROPERTY_ACTIONS(SoMaterialBinding)

void SoNormalBinding::initClass() {
    SO_NODE_INIT_CLASS(SoNormalBinding, SoNode, "NormalBinding");
    enableElements<SoCallbackAction, SoNormalBindingElement>();
    enableElements<SoGLRenderAction, SoNormalBindingElement>();
    enableElements<SoPickAction, SoNormalBindingElement>();
}

SoNormalBinding::SoNormalBinding() {
    SO_NODE_CONSTRUCTOR(SoNormalBinding);
    SO_NODE_ADD_FIELD(value, (PER_VERTEX_INDEXED));
    defineBindings(this, value, fieldData, firstInstance);
    SO_NODE_IS_BUILT_IN();
}

SoNormalBinding::~SoNormalBinding() = default;

bool SoNormalBinding::readInstance(SoInput* in, unsigned short flags) {
    bool ok = SoNode::readInstance(in, flags);
    // A file that says NONE, for example, ends up with PER_VERTEX_INDEXED, which is also what a
    // node without a value has.
    if (value.getValue() == DEFAULT || value.getValue() == NONE) value.setValue(PER_VERTEX_INDEXED);
    return ok;
}

void SoNormalBinding::doAction(SoAction* action) {
    if (value.isIgnored()) return;
    SoNormalBindingElement::set(action->getState(), this,
                                static_cast<SoNormalBindingElement::Binding>(value.getValue()));
}

SO_PROPERTY_ACTIONS(SoNormalBinding)
