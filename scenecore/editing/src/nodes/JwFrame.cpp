/*
 * Draws a screen-aligned rectangle around whatever a stored path leads to, in front of what is
 * already drawn. computeRectangle measures the path's box, projects its corners through
 * screenPoint and keeps the pixel extremes in members, which GLRender and getScreenBounds then
 * read. The node holds one such rectangle, so a computation for one view overwrites that of
 * another.
 */
#include <platformgl/Gl.h>
#include <scenecore/JwFrame.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include <algorithm>

SO_NODE_SOURCE(JwFrame, SoNode)

void JwFrame::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwFrame, SoNode, "JwFrame");
}

JwFrame::JwFrame() { SO_NODE_CONSTRUCTOR(JwFrame); }

JwFrame::~JwFrame() { setBoundingBoxPath(nullptr); }

void JwFrame::setBoundingBoxPath(SoPath* path) {
    if (boundingBoxPath != nullptr) boundingBoxPath->unref();
    boundingBoxPath = nullptr;
    if (path == nullptr) return;
    // The node holds a reference on its own copy, so later edits to the caller's path object do
    // not change what is framed. Passing null just drops the copy, as the destructor does.
    boundingBoxPath = path->copy();
    boundingBoxPath->ref();
}

// A point behind the eye goes to the viewport edge on its own side rather
// than being mirrored by the projection.
SbVec3f JwFrame::screenPoint(const SbVec3f& point, const SbViewVolume& volume,
                             const SbViewportRegion& region) {
    const SbVec2s size = region.getViewportSizePixels();
    SbVec3f s;
    volume.projectToScreen(point, s);
    // Projected x and y run from 0 to 1 across the viewport: 0.5 in a width of 800 becomes pixel
    // 400.
    SbVec3f result(size[0] * s[0], size[1] * s[1], s[2]);
    if (s[2] >= 0.0f && s[2] <= 1.0f) return result;
    SbMatrix affine, projection;
    volume.getMatrices(affine, projection);
    SbVec3f eye;
    affine.multVecMatrix(point, eye);
    // Eye space looks down negative z, so a positive z lies behind the eye. Eye x of -2 then gives
    // pixel 0, and eye x of 2 gives the full width. Points in front but outside the near or far
    // plane keep their projected position.
    if (eye[2] > 0.0f) {
        result[0] = eye[0] >= 0.0f ? size[0] : 0.0f;
        result[1] = eye[1] >= 0.0f ? size[1] : 0.0f;
    }
    return result;
}

int JwFrame::computeRectangle(const SbViewVolume& volume, const SbViewportRegion& region) {
    if (boundingBoxPath == nullptr) return FALSE;
    SoGetBoundingBoxAction measure(region);
    measure.apply(boundingBoxPath);
    const SbBox3f box = measure.getBoundingBox();
    if (box.isEmpty()) return FALSE;
    const SbVec3f& lo = box.getMin();
    const SbVec3f& hi = box.getMax();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose high or low in x, y and z: i = 5 takes high x, low y and
        // high z.
        const SbVec3f corner((i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1],
                             (i & 4) ? hi[2] : lo[2]);
        const SbVec3f p = screenPoint(corner, volume, region);
        if (i == 0) {
            xMin = xMax = p[0];
            yMin = yMax = p[1];
            zMin = zMax = p[2];
            continue;
        }
        xMin = std::min(xMin, p[0]), xMax = std::max(xMax, p[0]);
        yMin = std::min(yMin, p[1]), yMax = std::max(yMax, p[1]);
        zMin = std::min(zMin, p[2]), zMax = std::max(zMax, p[2]);
    }
    xMin -= padding, xMax += padding;
    yMin -= padding, yMax += padding;
    return TRUE;
}

int JwFrame::getScreenBounds(const SbViewVolume& volume, const SbViewportRegion& region,
                             SbBox3f& box) {
    const int ok = computeRectangle(volume, region);
    // The box is filled on failure as well, with whatever the members hold, so the return value
    // decides whether it means anything.
    box.setBounds(SbVec3f(xMin, yMin, zMin), SbVec3f(xMax, yMax, zMax));
    return ok;
}

void JwFrame::GLRender(SoGLRenderAction* action) {
    // Without a path there is nothing to frame.
    if (!drawingFlag || boundingBoxPath == nullptr) return;
    SoState* state = action->getState();
    const SbViewportRegion& region = SoViewportRegionElement::get(state);
    if (!computeRectangle(SoViewVolumeElement::get(state), region)) return;
    const SbVec2s size = region.getViewportSizePixels();

    GLint depthFunction = GL_LESS;
    GLfloat depthRange[2] = {0.0f, 1.0f};
    // Saves the matrix mode only; depth function and range are read and put back by hand.
    gl::PushAttrib(GL_TRANSFORM_BIT);
    gl::GetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    gl::GetFloatv(GL_DEPTH_RANGE, depthRange);
    SoGLLazyElement::getInstance(state)->sendAllMaterial(state);
    gl::MatrixMode(GL_PROJECTION);
    gl::PushMatrix();
    gl::LoadIdentity();
    // One unit equals one pixel here, so the members can be used directly as vertices.
    gl::Ortho(0.0, size[0], 0.0, size[1], -1.0, 1.0);
    gl::MatrixMode(GL_MODELVIEW);
    gl::PushMatrix();
    gl::LoadIdentity();
    // The frame passes the depth test against anything drawn before and lands at the very front of
    // the depth range.
    gl::DepthFunc(GL_ALWAYS);
    gl::DepthRange(0.0, 0.0001);
    gl::Begin(GL_LINE_STRIP);
    gl::Vertex2f(xMin, yMin);
    gl::Vertex2f(xMin, yMax);
    gl::Vertex2f(xMax, yMax);
    gl::Vertex2f(xMax, yMin);
    gl::Vertex2f(xMin, yMin);
    gl::End();
    gl::DepthFunc(static_cast<GLenum>(depthFunction));
    gl::DepthRange(depthRange[0], depthRange[1]);
    // Modelview is still the current mode, so its stack is popped first, then projection;
    // PopAttrib finally brings back the caller's matrix mode.
    gl::PopMatrix();
    gl::MatrixMode(GL_PROJECTION);
    gl::PopMatrix();
    gl::MatrixMode(GL_MODELVIEW);
    gl::PopAttrib();
}
