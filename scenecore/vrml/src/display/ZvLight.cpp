/*
 * Holds the fields common to the lights and converts them to GL colours. Subclasses choose the
 * light id, call sendColors, and then send position and shape themselves.
 */
#include <scenecore/ZvLight.h>

#include <platformgl/Gl.h>

SO_NODE_ABSTRACT_SOURCE(ZvLight, ZvBindingNode);

void ZvLight::initClass() { SO_NODE_INIT_ABSTRACT_CLASS(ZvLight, ZvBindingNode, "Light"); }

ZvLight::ZvLight() {
    SO_NODE_CONSTRUCTOR(ZvLight);
    SO_NODE_ADD_FIELD(on, (TRUE));
    SO_NODE_ADD_FIELD(intensity, (1.0f));
    SO_NODE_ADD_FIELD(color, (1.0f, 1.0f, 1.0f));
    SO_NODE_ADD_FIELD(ambientIntensity, (0.0f));
}

ZvLight::~ZvLight() = default;

ZvNode::FieldAccess ZvLight::getFieldAccess(const SoField* field) const {
    if (field == &on || field == &intensity || field == &color || field == &ambientIntensity)
        return EXPOSED_FIELD;
    return ZvBindingNode::getFieldAccess(field);
}

// Takes the GL enum (GL_LIGHT0 + id), not the bare id, and leaves the test of `on` to the caller.
// Intensity does not scale the ambient part: colour (1, 0.5, 0) with intensity 0.5 gives diffuse
// (0.5, 0.25, 0), while the default ambientIntensity of 0 gives black.
void ZvLight::sendColors(int light) const {
    const SbColor c = color.getValue();
    const float ambient = ambientIntensity.getValue();
    const float diffuse = intensity.getValue();
    const GLfloat ambientColor[4] = {c[0] * ambient, c[1] * ambient, c[2] * ambient, 1.0f};
    const GLfloat diffuseColor[4] = {c[0] * diffuse, c[1] * diffuse, c[2] * diffuse, 1.0f};
    const auto id = static_cast<GLenum>(light);
    gl::Lightfv(id, GL_AMBIENT, ambientColor);
    gl::Lightfv(id, GL_DIFFUSE, diffuseColor);
    gl::Lightfv(id, GL_SPECULAR, diffuseColor);
}
