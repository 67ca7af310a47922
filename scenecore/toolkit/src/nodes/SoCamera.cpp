/*
 * Turns the camera's fields into the view that the rest of a traversal uses. computeView picks a
 * view volume and says whether the viewport must be cropped, getViewportBounds does the cropping,
 * and setElements puts the matrices, volume and focal distance into the state. Rendering adds a
 * subpixel shift for multipass antialiasing, a frame around a cropped view and a culling volume.
 * The volume itself comes from getViewVolume and the fitting from viewBoundingBox, neither of
 * which is defined for this abstract class here.
 */
#include <platformgl/Gl.h>

#include <scenecore/SbBox3f.h>
#include <scenecore/SbPortable.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoFocalDistanceElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLProjectionMatrixElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLRenderPassElement.h>
#include <scenecore/SoGLUpdateAreaElement.h>
#include <scenecore/SoGLViewingMatrixElement.h>
#include <scenecore/SoGLViewportRegionElement.h>
#include <scenecore/SoGetBoundingBoxAction.h>
#include <scenecore/SoHandleEventAction.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include <cmath>
#include <vector>

#include "SoEnableElements.h"

SO_NODE_ABSTRACT_SOURCE(SoCamera, SoNode)

namespace {
// The given first rows of the 2-, 3- and 4-pass patterns.
const SbVec2f kJitter2[] = {{0.24649f, 0.249999f}, {-0.24649f, -0.249999f}};
const SbVec2f kJitter3[] = {
    {-0.373411f, -0.25055f}, {0.256263f, 0.368119f}, {0.117148f, -0.11757f}};
const SbVec2f kJitter4[] = {{-0.208147f, 0.35373f},
                            {0.203849f, -0.35378f},
                            {-0.292626f, -0.149945f},
                            {0.296924f, 0.149994f}};

// The radical inverse of i in the base: evenly spread points in [0, 1).
float radicalInverse(int i, int base) {
    // Mirrors the digits of i about the radix point. For i = 6 in base 2, binary 110, the loop
    // adds 0, then 0.25, then 0.125, giving 0.375.
    float result = 0.0f;
    float digit = 1.0f / static_cast<float>(base);
    for (; i > 0; i /= base, digit /= static_cast<float>(base))
        result += static_cast<float>(i % base) * digit;
    return result;
}

// The larger patterns: a Halton sequence (bases 2 and 3) around the pixel
// centre, whose first n points spread evenly for every n.
SbVec2f haltonSample(int index) {
    // Counting starts at 1 because 0 would give the corner (-0.5, -0.5). Index 0 gives 0.5 and
    // 1/3, hence (0, -0.167).
    return SbVec2f(radicalInverse(index + 1, 2) - 0.5f, radicalInverse(index + 1, 3) - 0.5f);
}

// Samples beyond the 66-pass pattern, drawn when pass 1 asks for more.
std::vector<SbVec2f>& randomSamples() {
    // Shared by all cameras and never deleted, so it stays valid even while other static objects
    // are being destroyed at exit.
    static auto* samples = new std::vector<SbVec2f>;
    return *samples;
}

// The ratio of the viewport's width to its height; 1 for a flat viewport.
float viewportAspect(const SbViewportRegion& region) {
    const SbVec2s& size = region.getViewportSizePixels();
    return size[1] == 0 ? 1.0f : static_cast<float>(size[0]) / static_cast<float>(size[1]);
}
}  // namespace

void SoCamera::initClass() {
    SO_NODE_INIT_ABSTRACT_CLASS(SoCamera, SoNode, "Camera");
    enableElements<SoCallbackAction, SoFocalDistanceElement, SoProjectionMatrixElement,
                   SoViewVolumeElement, SoViewingMatrixElement, SoViewportRegionElement>();
    enableElements<SoGetBoundingBoxAction, SoFocalDistanceElement, SoProjectionMatrixElement,
                   SoViewVolumeElement, SoViewingMatrixElement, SoViewportRegionElement>();
    enableElements<SoRayPickAction, SoFocalDistanceElement, SoProjectionMatrixElement,
                   SoViewVolumeElement, SoViewingMatrixElement, SoViewportRegionElement>();
    // Rendering enables the GL variants of the projection, viewing and viewport elements, so that
    // setting them also reaches GL.
    enableElements<SoGLRenderAction, SoFocalDistanceElement, SoGLProjectionMatrixElement,
                   SoGLUpdateAreaElement, SoGLViewingMatrixElement, SoGLViewportRegionElement,
                   SoViewVolumeElement>();
    // Events get no matrix or focal distance elements, which is why handleEvent sets only the
    // volume and the viewport instead of calling doAction.
    enableElements<SoHandleEventAction, SoViewVolumeElement, SoViewportRegionElement>();
}

SoCamera::SoCamera() {
    SO_NODE_CONSTRUCTOR(SoCamera);
    SO_NODE_ADD_FIELD(viewportMapping, (ADJUST_CAMERA));
    SO_NODE_ADD_FIELD(position, (0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(orientation, (0.0f, 0.0f, 0.0f, 1.0f));
    SO_NODE_ADD_FIELD(aspectRatio, (1.0f));
    SO_NODE_ADD_FIELD(nearDistance, (1.0f));
    SO_NODE_ADD_FIELD(farDistance, (10.0f));
    SO_NODE_ADD_FIELD(focalDistance, (5.0f));
    SO_NODE_DEFINE_ENUM_VALUE(ViewportMapping, CROP_VIEWPORT_FILL_FRAME);
    SO_NODE_DEFINE_ENUM_VALUE(ViewportMapping, CROP_VIEWPORT_LINE_FRAME);
    SO_NODE_DEFINE_ENUM_VALUE(ViewportMapping, CROP_VIEWPORT_NO_FRAME);
    SO_NODE_DEFINE_ENUM_VALUE(ViewportMapping, ADJUST_CAMERA);
    SO_NODE_DEFINE_ENUM_VALUE(ViewportMapping, LEAVE_ALONE);
    SO_NODE_SET_SF_ENUM_TYPE(viewportMapping, ViewportMapping);
}

SoCamera::~SoCamera() = default;

// ---- viewer operations -----------------------------------------------------------

void SoCamera::pointAt(const SbVec3f& targetPoint) {
    SbVec3f d = targetPoint - position.getValue();
    // Angles are measured from the default view direction, -z. A target straight along -x gives
    // atan2(1, 0), a yaw of 90 degrees; one as far up as it is forward gives a pitch of 45
    // degrees.
    float yaw = std::atan2(-d[0], -d[2]);
    float pitch = std::atan2(d[1], std::sqrt(d[0] * d[0] + d[2] * d[2]));
    // Pitch first, then yaw: the camera stays level.
    orientation.setValue(SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), pitch) *
                         SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), yaw));
}

void SoCamera::viewAll(SoNode* node, const SbViewportRegion& region, float slack) {
    if (node == nullptr) return;
    SoGetBoundingBoxAction action(region);
    action.apply(node);
    // The box is fitted to the aspect of the area left after cropping, since that is where it will
    // be drawn.
    viewBoundingBox(action.getBoundingBox(), viewportAspect(getViewportBounds(region)), slack);
}

void SoCamera::viewAll(SoPath* path, const SbViewportRegion& region, float slack) {
    if (path == nullptr) return;
    SoGetBoundingBoxAction action(region);
    action.apply(path);
    viewBoundingBox(action.getBoundingBox(), viewportAspect(getViewportBounds(region)), slack);
}

SbViewportRegion SoCamera::getViewportBounds(const SbViewportRegion& region) const {
    SbViewportRegion bounds(region);
    switch (viewportMapping.getValue()) {
        case CROP_VIEWPORT_FILL_FRAME:
        case CROP_VIEWPORT_LINE_FRAME:
        case CROP_VIEWPORT_NO_FRAME: {
            // Only the dimension that is too large is cut. For a 200 by 100 window v is 2: a
            // wanted ratio of 4 scales the height by 0.5, to 200 by 50, and a wanted ratio of 1
            // scales the width by 0.5, to 100 by 100.
            float v = viewportAspect(region);
            float wanted = aspectRatio.getValue();
            if (wanted > v)
                bounds.scaleHeight(v / wanted);
            else if (wanted < v && v > 0.0f)
                bounds.scaleWidth(wanted / v);
            break;
        }
        default: break;
    }
    return bounds;
}

void SoCamera::getJitterSample(int numPasses, int curPass, SbVec2f& samplePoint) {
    // A negative pass counts as the first one.
    if (curPass < 0) curPass = 0;
    if (numPasses <= 1) {
        samplePoint.setValue(0.0f, 0.0f);
    } else if (numPasses <= 4) {
        const SbVec2f* table = numPasses == 2 ? kJitter2 : numPasses == 3 ? kJitter3 : kJitter4;
        samplePoint = table[curPass % numPasses];
    } else if (numPasses <= 66 || curPass < 66) {
        // Rounds the pass count up to a pattern size, and passes beyond the size wrap around. With
        // 20 passes the size is 24, so passes 0 to 19 take the first 20 points. Counts above 66
        // also come here for their first 66 passes.
        int size = numPasses <= 8 ? 8 : numPasses <= 15 ? 15 : numPasses <= 24 ? 24 : 66;
        samplePoint = haltonSample(curPass % size);
    } else {
        std::vector<SbVec2f>& samples = randomSamples();
        auto needed = static_cast<size_t>(numPasses - 66);
        // With 100 passes, 34 samples are needed, and passes 66 to 99 read entries 0 to 33. The
        // list is refilled only when it must grow, so the samples stay the same from one frame to
        // the next. Unlike the Halton points, which stay within half a pixel, these range over
        // [-1, 1).
        if (curPass == 1 && samples.size() < needed) {
            samples.resize(needed);
            for (SbVec2f& s : samples)
                s.setValue(static_cast<float>(2.0 * SbPortable::drand48() - 1.0),
                           static_cast<float>(2.0 * SbPortable::drand48() - 1.0));
        }
        // If pass 1 never asked for this many samples, the entry is missing and the Halton
        // sequence is carried on instead.
        auto index = static_cast<size_t>(curPass - 66);
        if (index < samples.size())
            samplePoint = samples[index];
        else
            samplePoint = haltonSample(curPass);
    }
}

void SoCamera::jitter(int numPasses, int curPass, const SbViewportRegion& region,
                      SbVec3f& jitterAmount) const {
    SbVec2f sample;
    getJitterSample(numPasses, curPass, sample);
    const SbVec2s& size = region.getViewportSizePixels();
    // An empty viewport counts as one pixel, which avoids dividing by zero.
    float w = size[0] > 0 ? static_cast<float>(size[0]) : 1.0f;
    float h = size[1] > 0 ? static_cast<float>(size[1]) : 1.0f;
    // Normalized device coordinates run from -1 to 1, so a pixel is 2 / w wide. A sample of 0.25
    // in an 800 pixel wide viewport becomes 0.000625.
    jitterAmount.setValue(2.0f * sample[0] / w, 2.0f * sample[1] / h, 0.0f);
}

SbSphere SoCamera::getBoundingSphere(const SbBox3f& box) {
    SbSphere sphere(SbVec3f(0.0f, 0.0f, 0.0f), 1.0f);
    // An empty box has its maximum below its minimum; the result is then the unit sphere at the
    // origin.
    if (box.getMax()[0] >= box.getMin()[0]) sphere.circumscribe(box);
    return sphere;
}

// ---- setting up the view -----------------------------------------------------------

void SoCamera::computeView(const SbViewportRegion& region, SbViewVolume& viewVolume,
                           SbBool& changeRegion) {
    // TRUE tells the caller to crop the region with getViewportBounds; the region is not altered
    // here.
    changeRegion = FALSE;
    switch (viewportMapping.getValue()) {
        case ADJUST_CAMERA: {
            // In a 100 by 200 window v is 0.5, so the volume is scaled by 2. Windows at least as
            // wide as high are not scaled.
            float v = viewportAspect(region);
            viewVolume = getViewVolume(v);
            // Keeps the width a square window would show; the height grows.
            if (v < 1.0f && v > 0.0f) viewVolume.scale(1.0f / v);
            break;
        }
        // The whole viewport is used with the camera's own ratio, so the picture is stretched
        // where the two differ.
        case LEAVE_ALONE: viewVolume = getViewVolume(aspectRatio.getValue()); break;
        case CROP_VIEWPORT_FILL_FRAME:
        case CROP_VIEWPORT_LINE_FRAME:
        case CROP_VIEWPORT_NO_FRAME:
            viewVolume = getViewVolume(aspectRatio.getValue());
            changeRegion = TRUE;
            break;
        default: break;
    }
}

// Changes the caller's viewVolume: on return it is in world space if a model transform was in
// force. GLRender relies on this when it derives the culling volume.
void SoCamera::setElements(SoAction* action, SbViewVolume& viewVolume, SbBool setRegion,
                           const SbViewportRegion& region, SbBool doJitter,
                           const SbVec3f& jitterAmount) {
    SoState* state = action->getState();
    SbMatrix viewing, projection;
    // The matrices are taken before the volume is transformed below; taken afterwards, they would
    // count the model matrix twice.
    viewVolume.getMatrices(viewing, projection);
    if (doJitter) {
        SbMatrix shift;
        shift.setTranslate(jitterAmount);
        // The shift is applied after the projection, where it is multiplied by w and then divided
        // by it again, so that points at every depth move by the same fraction of a pixel. The
        // view volume stays unshifted.
        projection.multRight(shift);
    }
    SoProjectionMatrixElement::set(state, this, projection);
    if (setRegion) SoViewportRegionElement::set(state, region);
    // Under a transform the camera stands in model space: world to eye is M⁻¹·V.
    SbBool isIdentity;
    const SbMatrix& model = SoModelMatrixElement::get(state, isIdentity);
    if (!isIdentity) {
        viewing.multLeft(model.inverse());
        viewVolume.transform(model);
    }
    SoViewVolumeElement::set(state, this, viewVolume);
    SoViewingMatrixElement::set(state, this, viewing);
    SoFocalDistanceElement::set(state, this, focalDistance.getValue());
}

void SoCamera::doAction(SoAction* action) {
    SoState* state = action->getState();
    SbViewportRegion region = SoViewportRegionElement::get(state);
    SbViewVolume viewVolume;
    SbBool cropped;
    computeView(region, viewVolume, cropped);
    if (cropped) region = getViewportBounds(region);
    setElements(action, viewVolume, cropped, region, FALSE, SbVec3f(0.0f, 0.0f, 0.0f));
}

void SoCamera::callback(SoCallbackAction* action) { SoCamera::doAction(action); }

void SoCamera::getBoundingBox(SoGetBoundingBoxAction* action) { SoCamera::doAction(action); }

void SoCamera::rayPick(SoRayPickAction* action) {
    SoCamera::doAction(action);
    // The ray depends on the view volume and viewport just set, so this has to come after
    // doAction.
    action->computeWorldSpaceRay();
}

void SoCamera::handleEvent(SoHandleEventAction* action) {
    SoState* state = action->getState();
    SbViewportRegion region = SoViewportRegionElement::get(state);
    SbViewVolume viewVolume;
    SbBool cropped;
    computeView(region, viewVolume, cropped);
    SoViewVolumeElement::set(state, this, viewVolume);
    if (cropped) SoViewportRegionElement::set(state, getViewportBounds(region));
}

void SoCamera::GLRender(SoGLRenderAction* action) {
    SoState* state = action->getState();
    const SbViewportRegion region = SoViewportRegionElement::get(state);
    SbViewVolume viewVolume;
    SbBool cropped;
    computeView(region, viewVolume, cropped);
    SbViewportRegion used = region;
    if (cropped) {
        used = getViewportBounds(region);
        // Has to come before setElements: it needs the full viewport still in force, and it leaves
        // its own projection loaded in GL, which setElements then replaces with the camera's.
        drawFrame(action, region, used);
    }
    const int numPasses = action->getNumPasses();
    SbVec3f jitterAmount(0.0f, 0.0f, 0.0f);
    // Pixels are measured in the cropped region, the one the scene is drawn into.
    if (numPasses > 1) jitter(numPasses, SoGLRenderPassElement::get(state), used, jitterAmount);
    setElements(action, viewVolume, cropped, used, numPasses > 1, jitterAmount);

    // Culling tests against the part of the view being redrawn.
    SbVec2f origin, size;
    SbViewVolume cullVolume = viewVolume;
    // The element answers TRUE when the whole view is being redrawn. Otherwise the area is given
    // in fractions of the view: origin (0.5, 0) with size (0.5, 1) keeps the right half.
    if (!SoGLUpdateAreaElement::get(state, origin, size))
        cullVolume =
            viewVolume.narrow(origin[0], origin[1], origin[0] + size[0], origin[1] + size[1]);
    SoModelMatrixElement::setCullMatrix(state, this, cullVolume.getMatrix());
    // What a camera shows depends on the view: not worth caching around it.
    SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DONT_AUTO_CACHE);
}

void SoCamera::drawFrame(SoGLRenderAction* action, const SbViewportRegion& fullRegion,
                         const SbViewportRegion& croppedRegion) {
    const int mapping = viewportMapping.getValue();
    // The third cropping mode, without a frame, leaves the cut-off area undrawn.
    if (mapping != CROP_VIEWPORT_FILL_FRAME && mapping != CROP_VIEWPORT_LINE_FRAME) return;
    SoState* state = action->getState();
    gl::PushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    gl::Disable(GL_LIGHTING);
    if (SoGLLazyElement::isColorIndex(state))
        gl::Indexi(0);
    else
        gl::Color3f(0.38f, 0.38f, 0.38f);
    // Pixel coordinates of the whole window, pixel edges on whole numbers.
    const SbVec2s& full = fullRegion.getViewportSizePixels();
    // An empty window would make the projection below invalid and divide by zero further down. The
    // attributes are already pushed by now, so they are popped before leaving.
    if (full[0] <= 0 || full[1] <= 0) {
        gl::PopAttrib();
        return;
    }
    const float w = full[0];
    const float h = full[1];
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadIdentity();
    gl::Ortho(0.0, w, 0.0, h, -1.0, 1.0);
    gl::MatrixMode(GL_MODELVIEW);
    gl::PushMatrix();
    gl::LoadIdentity();

    const SbVec2s fullOrigin = fullRegion.getViewportOriginPixels();
    // Made relative to the window's origin, because the projection above starts at 0 wherever the
    // window's viewport lies.
    const SbVec2s low = croppedRegion.getViewportOriginPixels() - fullOrigin;
    const SbVec2s high = low + croppedRegion.getViewportSizePixels();
    if (mapping == CROP_VIEWPORT_LINE_FRAME) {
        // A one-pixel outline just outside the cropped area.
        gl::PolygonMode(GL_FRONT, GL_LINE);
        gl::LineWidth(1.0f);
        gl::Disable(GL_LINE_STIPPLE);
        // Pixel centres lie at halves, so half a unit outward runs through the middle of the
        // neighbouring pixels. Sides where nothing was cropped fall outside the window and are
        // clipped.
        gl::Rectf(low[0] - 0.5f, low[1] - 0.5f, high[0] + 0.5f, high[1] + 0.5f);
    } else {
        gl::PolygonMode(GL_FRONT, GL_FILL);
        SoGLLazyElement::disableStipple();
        // A window narrower than the cropped area's ratio lost height and needs bars below and
        // above; otherwise they go left and right. In a 200 by 100 window with a 100 by 100 area
        // starting at x = 50, the bars cover 0 to 50 and 150 to 200.
        if (w / h < viewportAspect(croppedRegion)) {
            gl::Rectf(0.0f, 0.0f, w, low[1]);
            gl::Rectf(0.0f, high[1], w, h);
        } else {
            gl::Rectf(0.0f, 0.0f, low[0], h);
            gl::Rectf(high[0], 0.0f, w, h);
        }
    }
    // Only the modelview matrix is restored here, not the projection.
    gl::PopMatrix();
    gl::PopAttrib();
}
