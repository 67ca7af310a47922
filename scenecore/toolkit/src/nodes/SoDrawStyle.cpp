/*
 * Sets how later shapes are drawn, approximated and picked: drawing style with point and line
 * settings, complexity, shape hints with the crease angle, and pick style. Each doAction puts its
 * fields one by one to soMaySet, together with the getter and setter of that property's override
 * flag, and writes the element only if the answer is yes. The action methods run doAction and add
 * what not every action needs: hints for back faces and texture quality when rendering, and the
 * three shape hints when rendering, calling back or picking.
 */
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoComplexity.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoCreaseAngleElement.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGLDrawStyleElement.h>
#include <scenecore/SoGLLinePatternElement.h>
#include <scenecore/SoGLLineWidthElement.h>
#include <scenecore/SoGLPointSizeElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLShapeHintsElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoLinePatternElement.h>
#include <scenecore/SoLineWidthElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickAction.h>
#include <scenecore/SoPickStyle.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoPointSizeElement.h>
#include <scenecore/SoShapeHints.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoTextureOverrideElement.h>
#include <scenecore/SoTextureQualityElement.h>

#include "SoEnableElements.h"
#include "SoPropertyOverride.h"

SO_NODE_SOURCE(SoDrawStyle, SoNode)
SO_NODE_SOURCE(SoComplexity, SoNode)
SO_NODE_SOURCE(SoShapeHints, SoNode)
SO_NODE_SOURCE(SoPickStyle, SoNode)

// ---- draw style -------------------------------------------------------------------

void SoDrawStyle::initClass() {
    SO_NODE_INIT_CLASS(SoDrawStyle, SoNode, "DrawStyle");
    // Only callbacks and rendering are listed, the two actions for which this node has a method.
    // The shape hints that GLRender also sets are enabled for rendering by
    // SoShapeHints::initClass.
    enableElements<SoCallbackAction, SoDrawStyleElement, SoLinePatternElement, SoLineWidthElement,
                   SoPointSizeElement, SoShapeStyleElement>();
    enableElements<SoGLRenderAction, SoGLDrawStyleElement, SoGLLinePatternElement,
                   SoGLLineWidthElement, SoGLPointSizeElement, SoShapeStyleElement>();
}

SoDrawStyle::SoDrawStyle() {
    SO_NODE_CONSTRUCTOR(SoDrawStyle);
    SO_NODE_ADD_FIELD(style, (FILLED));
    SO_NODE_ADD_FIELD(pointSize, (0.0f));
    SO_NODE_ADD_FIELD(lineWidth, (0.0f));
    // All sixteen bits are set, so the default line pattern has no gaps.
    SO_NODE_ADD_FIELD(linePattern, (0xFFFF));
    // The names must be defined before SO_NODE_SET_SF_ENUM_TYPE ties the field to them.
    SO_NODE_DEFINE_ENUM_VALUE(Style, FILLED);
    SO_NODE_DEFINE_ENUM_VALUE(Style, LINES);
    SO_NODE_DEFINE_ENUM_VALUE(Style, POINTS);
    SO_NODE_DEFINE_ENUM_VALUE(Style, INVISIBLE);
    SO_NODE_SET_SF_ENUM_TYPE(style, Style);
    SO_NODE_IS_BUILT_IN();
}

SoDrawStyle::~SoDrawStyle() = default;

void SoDrawStyle::doAction(SoAction* action) {
    SoState* state = action->getState();
    // The four properties are decided separately, each with its own flag. If an earlier node has
    // overridden the line width, for example, this node's style, point size and pattern can still
    // take effect.
    if (soMaySet(state, this, style, SoOverrideElement::getDrawStyleOverride,
                 SoOverrideElement::setDrawStyleOverride))
        SoDrawStyleElement::set(state, this,
                                static_cast<SoDrawStyleElement::Style>(style.getValue()));
    if (soMaySet(state, this, pointSize, SoOverrideElement::getPointSizeOverride,
                 SoOverrideElement::setPointSizeOverride))
        SoPointSizeElement::set(state, this, pointSize.getValue());
    if (soMaySet(state, this, lineWidth, SoOverrideElement::getLineWidthOverride,
                 SoOverrideElement::setLineWidthOverride))
        SoLineWidthElement::set(state, this, lineWidth.getValue());
    if (soMaySet(state, this, linePattern, SoOverrideElement::getLinePatternOverride,
                 SoOverrideElement::setLinePatternOverride))
        SoLinePatternElement::set(state, this, linePattern.getValue());
}

void SoDrawStyle::GLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // Outlines and points of solid shapes show their back faces too.
    const int value = style.getValue();
    // This must come before doAction, which hands setDrawStyleOverride to soMaySet. If this node
    // is itself an override, the flag could be up by the time doAction returns, and the test here
    // would then take the node's own override for an earlier one and leave out the hints. Ordering
    // and face type keep their values; only the shape type changes, so that shapes no longer count
    // as solid.
    if (!style.isIgnored() && !SoOverrideElement::getDrawStyleOverride(state) &&
        (value == LINES || value == POINTS))
        SoShapeHintsElement::set(state, this, SoShapeHintsElement::ORDERING_AS_IS,
                                 SoShapeHintsElement::UNKNOWN_SHAPE_TYPE,
                                 SoShapeHintsElement::FACE_TYPE_AS_IS);
    SoDrawStyle::doAction(action);
}

void SoDrawStyle::callback(SoCallbackAction* action) { SoDrawStyle::doAction(action); }

// ---- complexity -------------------------------------------------------------------

void SoComplexity::initClass() {
    SO_NODE_INIT_CLASS(SoComplexity, SoNode, "Complexity");
    // The texture elements are listed for rendering alone, since only GLRender touches the texture
    // quality. Type and value go to every action listed here, because doAction sets them for each.
    enableElements<SoCallbackAction, SoComplexityElement, SoComplexityTypeElement,
                   SoShapeStyleElement>();
    enableElements<SoGetBoundingBoxAction, SoComplexityElement, SoComplexityTypeElement,
                   SoShapeStyleElement>();
    enableElements<SoPickAction, SoComplexityElement, SoComplexityTypeElement,
                   SoShapeStyleElement>();
    enableElements<SoGLRenderAction, SoComplexityElement, SoComplexityTypeElement,
                   SoShapeStyleElement, SoTextureOverrideElement, SoTextureQualityElement>();
}

SoComplexity::SoComplexity() {
    SO_NODE_CONSTRUCTOR(SoComplexity);
    SO_NODE_ADD_FIELD(type, (OBJECT_SPACE));
    SO_NODE_ADD_FIELD(value, (0.5f));
    SO_NODE_ADD_FIELD(textureQuality, (0.5f));
    SO_NODE_DEFINE_ENUM_VALUE(Type, OBJECT_SPACE);
    SO_NODE_DEFINE_ENUM_VALUE(Type, SCREEN_SPACE);
    SO_NODE_DEFINE_ENUM_VALUE(Type, BOUNDING_BOX);
    SO_NODE_SET_SF_ENUM_TYPE(type, Type);
    SO_NODE_IS_BUILT_IN();
}

SoComplexity::~SoComplexity() = default;

void SoComplexity::doAction(SoAction* action) {
    SoState* state = action->getState();
    // The type says how the value is to be understood, yet the two have separate override flags,
    // so a shape may meet the type of one node with the value of another.
    if (soMaySet(state, this, type, SoOverrideElement::getComplexityTypeOverride,
                 SoOverrideElement::setComplexityTypeOverride))
        SoComplexityTypeElement::set(state, this,
                                     static_cast<SoComplexityTypeElement::Type>(type.getValue()));
    if (soMaySet(state, this, value, SoOverrideElement::getComplexityOverride,
                 SoOverrideElement::setComplexityOverride))
        SoComplexityElement::set(state, this, value.getValue());
}

void SoComplexity::GLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    // Texture quality keeps its override flag in SoTextureOverrideElement, so the test is written
    // out here. Say an override node has quality 0.9 and a plain node after it 0.2: the first
    // finds the flag down, raises it and sets 0.9; the second finds it up and leaves 0.9 in force.
    if (!textureQuality.isIgnored() && !SoTextureOverrideElement::getQualityOverride(state)) {
        // The flag has already been tested above, so raising it here does not stop this node from
        // setting its own quality on the next line.
        if (isOverride()) SoTextureOverrideElement::setQualityOverride(state, TRUE);
        SoTextureQualityElement::set(state, textureQuality.getValue());
    }
    SoComplexity::doAction(action);
}

void SoComplexity::callback(SoCallbackAction* action) { SoComplexity::doAction(action); }

void SoComplexity::getBoundingBox(SoGetBoundingBoxAction* action) {
    SoComplexity::doAction(action);
}

void SoComplexity::pick(SoPickAction* action) { SoComplexity::doAction(action); }

// ---- shape hints ------------------------------------------------------------------

void SoShapeHints::initClass() {
    SO_NODE_INIT_CLASS(SoShapeHints, SoNode, "ShapeHints");
    enableElements<SoCallbackAction, SoCreaseAngleElement, SoShapeHintsElement>();
    enableElements<SoGetBoundingBoxAction, SoCreaseAngleElement, SoShapeHintsElement>();
    enableElements<SoPickAction, SoCreaseAngleElement, SoShapeHintsElement>();
    enableElements<SoGLRenderAction, SoCreaseAngleElement, SoGLShapeHintsElement>();
}

SoShapeHints::SoShapeHints() {
    SO_NODE_CONSTRUCTOR(SoShapeHints);
    SO_NODE_ADD_FIELD(vertexOrdering, (UNKNOWN_ORDERING));
    SO_NODE_ADD_FIELD(shapeType, (UNKNOWN_SHAPE_TYPE));
    // The defaults are not neutral: unless its fields are ignored, a node with nothing set still
    // replaces earlier hints with unknown ordering, unknown shape type and convex faces.
    SO_NODE_ADD_FIELD(faceType, (CONVEX));
    SO_NODE_ADD_FIELD(creaseAngle, (0.0f));
    SO_NODE_DEFINE_ENUM_VALUE(VertexOrdering, UNKNOWN_ORDERING);
    SO_NODE_DEFINE_ENUM_VALUE(VertexOrdering, CLOCKWISE);
    SO_NODE_DEFINE_ENUM_VALUE(VertexOrdering, COUNTERCLOCKWISE);
    SO_NODE_DEFINE_ENUM_VALUE(ShapeType, UNKNOWN_SHAPE_TYPE);
    SO_NODE_DEFINE_ENUM_VALUE(ShapeType, SOLID);
    SO_NODE_DEFINE_ENUM_VALUE(FaceType, UNKNOWN_FACE_TYPE);
    SO_NODE_DEFINE_ENUM_VALUE(FaceType, CONVEX);
    SO_NODE_SET_SF_ENUM_TYPE(vertexOrdering, VertexOrdering);
    SO_NODE_SET_SF_ENUM_TYPE(shapeType, ShapeType);
    SO_NODE_SET_SF_ENUM_TYPE(faceType, FaceType);
    SO_NODE_IS_BUILT_IN();
}

SoShapeHints::~SoShapeHints() = default;

void SoShapeHints::doAction(SoAction* action) {
    // The box needs the crease angle only.
    SoState* state = action->getState();
    // The crease angle has an override flag of its own, apart from the one that setHints uses, so
    // an earlier override of the hints does not block it.
    if (soMaySet(state, this, creaseAngle, SoOverrideElement::getCreaseAngleOverride,
                 SoOverrideElement::setCreaseAngleOverride))
        SoCreaseAngleElement::set(state, this, creaseAngle.getValue());
}

namespace {
// An ignored hint keeps the one in force.
void setHints(SoState* state, SoShapeHints* node) {
    // One flag stands for all three hints. If an override node sets only the shape type and
    // ignores the other two fields, later nodes are still kept from changing the ordering and the
    // face type.
    if (SoOverrideElement::getShapeHintsOverride(state)) return;
    // Raised only after the test above, so the node's own flag cannot turn it away.
    if (node->isOverride()) SoOverrideElement::setShapeHintsOverride(state, node, TRUE);
    // The element takes the three hints in one call, so an ignored field needs an AS_IS value to
    // stand in for it. The casts rely on node and element numbering their enums alike.
    SoShapeHintsElement::set(
        state, node,
        node->vertexOrdering.isIgnored()
            ? SoShapeHintsElement::ORDERING_AS_IS
            : static_cast<SoShapeHintsElement::VertexOrdering>(node->vertexOrdering.getValue()),
        node->shapeType.isIgnored()
            ? SoShapeHintsElement::SHAPE_TYPE_AS_IS
            : static_cast<SoShapeHintsElement::ShapeType>(node->shapeType.getValue()),
        node->faceType.isIgnored()
            ? SoShapeHintsElement::FACE_TYPE_AS_IS
            : static_cast<SoShapeHintsElement::FaceType>(node->faceType.getValue()));
}
}  // namespace

void SoShapeHints::GLRender(SoGLRenderAction* action) {
    SoShapeHints::doAction(action);
    setHints(action->getState(), this);
}

void SoShapeHints::callback(SoCallbackAction* action) {
    SoShapeHints::doAction(action);
    setHints(action->getState(), this);
}

void SoShapeHints::getBoundingBox(SoGetBoundingBoxAction* action) {
    // setHints is left out here, so while boxes are computed the ordering, shape type and face
    // type of this node are not set.
    SoShapeHints::doAction(action);
}

void SoShapeHints::pick(SoPickAction* action) {
    SoShapeHints::doAction(action);
    setHints(action->getState(), this);
}

// ---- pick style -------------------------------------------------------------------

void SoPickStyle::initClass() {
    SO_NODE_INIT_CLASS(SoPickStyle, SoNode, "PickStyle");
    // Rendering is not listed and the class has no GLRender here: the pick style has no bearing on
    // what is drawn.
    enableElements<SoCallbackAction, SoPickStyleElement>();
    enableElements<SoPickAction, SoPickStyleElement>();
}

SoPickStyle::SoPickStyle() {
    SO_NODE_CONSTRUCTOR(SoPickStyle);
    SO_NODE_ADD_FIELD(style, (SHAPE));
    SO_NODE_DEFINE_ENUM_VALUE(Style, SHAPE);
    SO_NODE_DEFINE_ENUM_VALUE(Style, BOUNDING_BOX);
    SO_NODE_DEFINE_ENUM_VALUE(Style, UNPICKABLE);
    SO_NODE_SET_SF_ENUM_TYPE(style, Style);
    SO_NODE_IS_BUILT_IN();
}

SoPickStyle::~SoPickStyle() = default;

void SoPickStyle::doAction(SoAction* action) {
    SoState* state = action->getState();
    // As with the draw style, an override by an earlier node is honoured through the flag whose
    // getter and setter are passed.
    if (soMaySet(state, this, style, SoOverrideElement::getPickStyleOverride,
                 SoOverrideElement::setPickStyleOverride))
        SoPickStyleElement::set(state, this,
                                static_cast<SoPickStyleElement::Style>(style.getValue()));
}

void SoPickStyle::callback(SoCallbackAction* action) { SoPickStyle::doAction(action); }

void SoPickStyle::pick(SoPickAction* action) { SoPickStyle::doAction(action); }
