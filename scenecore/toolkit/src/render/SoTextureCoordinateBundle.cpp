/*
 * Decides for one shape whether texture coordinates come from a function, from stored values or
 * from a default mapping over its bounding box. The constructor takes the OpenGL path or the
 * primitive path, and later get and send calls use the element chosen there. The default mapping
 * is held as two planes, which setUpTexGen gives to OpenGL and generateCoord evaluates on the CPU,
 * so both agree. It is set behind a state push that the destructor pops, so a bundle must end
 * before the state level around it does.
 */
#include <scenecore/SoAction.h>
#include <scenecore/SoGLTextureCoordinateElement.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureCoordinateBundle.h>

#include <platformgl/Gl.h>

#include <cmath>

namespace {
SoTextureCoordinateBundle::ShapeBBoxFunc* shapeBBox = nullptr;

// The largest extent's axis for S, the next for T; ties go to the later axis.
void chooseAxes(const SbVec3f& size, int& s, int& t) {
    // For size (4, 2, 3) the first two tests give S = 0, then 2 > 3 fails and T = 2. A cube falls
    // through to S = 2, T = 1.
    if (size[0] > size[1]) {
        if (size[0] > size[2]) {
            s = 0;
            t = size[1] > size[2] ? 1 : 2;
        } else {
            s = 2;
            t = 0;
        }
    } else if (size[1] > size[2]) {
        s = 1;
        t = size[0] > size[2] ? 0 : 2;
    } else {
        s = 2;
        t = 1;
    }
}
}  // namespace

void SoTextureCoordinateBundle::setShapeBBoxFunction(ShapeBBoxFunc* func) { shapeBBox = func; }

SoTextureCoordinateBundle::SoTextureCoordinateBundle(SoAction* action, SbBool rendering,
                                                     SbBool setUpDefault)
    : SoBundle(action), forRendering(rendering) {
    if (forRendering)
        setUpForGLRender(action);
    else
        setUpForPrimGen(action, setUpDefault);
}

SoTextureCoordinateBundle::~SoTextureCoordinateBundle() {
    if (pushedState) state->pop();
}

void SoTextureCoordinateBundle::setUpForGLRender(SoAction* action) {
    if (!state->isElementEnabled(SoGLTextureEnabledElement::getClassStackIndex()) ||
        !SoGLTextureEnabledElement::get(state))
        return;
    texCoordElt = SoTextureCoordinateElement::getInstance(state);
    if (texCoordElt->getType() == SoTextureCoordinateElement::FUNCTION)
        return;  // OpenGL makes them
    if (texCoordElt->getNum() > 0) {
        needCoords = TRUE;
        GLTexCoordElt = SoGLTextureCoordinateElement::getInstance(state);
        return;
    }
    // No coordinates: OpenGL generates them over the shape's box.
    setUpDefaultCoordSpace(action);
    // The push confines the generated mapping to this shape. The planes are already filled, so
    // setUpTexGen may be called as soon as it is registered.
    state->push();
    pushedState = TRUE;
    SoGLTextureCoordinateElement::setTexGen(state, action->getCurPathTail(), setUpTexGen, this,
                                            generateCoord, this);
    isFunc = TRUE;
}

void SoTextureCoordinateBundle::setUpForPrimGen(SoAction* action, SbBool setUpDefault) {
    needCoords = TRUE;
    texCoordElt = SoTextureCoordinateElement::getInstance(state);
    if (texCoordElt->getType() == SoTextureCoordinateElement::FUNCTION) {
        isFunc = TRUE;
        return;
    }
    if (texCoordElt->getNum() > 0) return;
    // Without coordinates there is nothing to take by index.
    isFunc = TRUE;
    if (!setUpDefault) return;
    state->push();
    pushedState = TRUE;
    SoTextureCoordinateElement::setFunction(state, action->getCurPathTail(), generateCoord, this);
    setUpDefaultCoordSpace(action);
    // Fetched again, because the element read before the push does not carry the function just
    // set.
    texCoordElt = SoTextureCoordinateElement::getInstance(state);
}

void SoTextureCoordinateBundle::setUpDefaultCoordSpace(SoAction* action) {
    SbBox3f box;
    SbVec3f center;
    if (shapeBBox != nullptr) shapeBBox(action, action->getCurPathTail(), box, center);
    // An empty box has no corner to start from.
    SbVec3f min = box.isEmpty() ? SbVec3f(0, 0, 0) : box.getMin();
    SbVec3f size = box.isEmpty() ? SbVec3f(0, 0, 0) : box.getMax() - box.getMin();
    chooseAxes(size, coordS, coordT);
    // A flat or empty box keeps scale 1 rather than dividing by nothing.
    float extent = size[coordS];
    float scale = extent > 0.0f && std::isfinite(extent) ? 1.0f / extent : 1.0f;
    // A box from x = 2 to 6 gives scale 0.25 and plane (0.25, 0, 0, -0.5), so x = 2 maps to 0 and
    // x = 6 to 1.
    sPlane.setValue(0, 0, 0, -min[coordS] * scale);
    sPlane[coordS] = scale;
    // T takes the scale of S, so an image is not stretched: with extents 4 and 2, S runs from 0 to
    // 1 and T from 0 to 0.5.
    tPlane.setValue(0, 0, 0, -min[coordT] * scale);
    tPlane[coordT] = scale;
}

void SoTextureCoordinateBundle::setUpTexGen(void* bundle) {
    const auto* self = static_cast<const SoTextureCoordinateBundle*>(bundle);
    gl::TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    gl::TexGenfv(GL_S, GL_OBJECT_PLANE, self->sPlane.getValue());
    gl::TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    gl::TexGenfv(GL_T, GL_OBJECT_PLANE, self->tPlane.getValue());
}

SbVec4f SoTextureCoordinateBundle::generateCoord(void* bundle, const SbVec3f& point,
                                                 const SbVec3f&) {
    const auto* self = static_cast<const SoTextureCoordinateBundle*>(bundle);
    // The point counts as having w = 1, as in OpenGL's object-linear sum, so the plane's last
    // value is added whole.
    auto apply = [&point](const SbVec4f& plane) {
        return plane[0] * point[0] + plane[1] * point[1] + plane[2] * point[2] + plane[3];
    };
    return SbVec4f(apply(self->sPlane), apply(self->tPlane), 0.0f, 1.0f);
}

SbVec4f SoTextureCoordinateBundle::get(const SbVec3f& point, const SbVec3f& normal) const {
    return texCoordElt->get(point, normal);
}

const SbVec4f& SoTextureCoordinateBundle::get(int index) const { return texCoordElt->get4(index); }

void SoTextureCoordinateBundle::send(int index) const {
    // The pointer is set just where setUpForGLRender finds stored coordinates; in the other cases
    // sending does nothing.
    if (GLTexCoordElt != nullptr) GLTexCoordElt->send(index);
}
