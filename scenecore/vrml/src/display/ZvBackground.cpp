/*
 * Draws the backdrop of a scene around the viewer: a sphere of sky and ground colours and a cube
 * with up to six images. A notification sets state_ to 0, and the next use runs setUp, which turns
 * the fields into the parallel lists angles_ and colors_ and leaves state_ at 1, or at 2 if the
 * fields do not fit together. Angles in that list are elevations in radians, from -pi/2 straight
 * down to pi/2 straight up. Image changes drop the face's texture object and recount the totals
 * that drawing relies on.
 */
#include <scenecore/SbMatrix.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbString.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoTextureQualityElement.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvImageData.h>

#include <platformgl/Gl.h>

#include <cmath>

SO_NODE_SOURCE(ZvBackground, ZvBindingNode);

namespace zvbackground {

constexpr float kHalfPi = 1.5707963267948966f;
constexpr float kPi = 3.14159265358979f;
constexpr int kInserted = 0;
constexpr int kDeleted = 1;

SbColor mix(const SbColor& a, const SbColor& b, float t) { return a + (b - a) * t; }

// Where `value` lies between `lo` and `hi`; the middle when they coincide.
float fractionBetween(float value, float lo, float hi) {
    const float span = hi - lo;
    return span != 0.0f ? (value - lo) / span : 0.5f;
}

void appendChange(SbPList& changes, SoMField* field, int index, int kind) {
    auto* record = new ZvNode::ZvNodeChangeData;
    record->field = field;
    record->index = index;
    record->word = kind;
    changes.append(record);
}

bool isIncreasing(const SoMFFloat& angles) {
    for (int i = 1; i < angles.getNum(); ++i)
        if (angles[i] < angles[i - 1]) return false;
    return true;
}

// Cube corners, and each face's corners in strip order.
const float kCorners[8][3] = {{-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1},
                              {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}};
// Rows follow the face numbers given in the constructor: front, bottom, back, left, right, top.
// Each row goes lower left, lower right, upper left, upper right as seen from the centre, matching
// kFaceTexCoords; front is 4, 5, 7, 6, the corners at z = -1.
const int kFaceCorners[6][4] = {{4, 5, 7, 6}, {0, 1, 4, 5}, {1, 0, 2, 3},
                                {0, 4, 3, 7}, {5, 1, 6, 2}, {7, 6, 3, 2}};
// Just inside 0 to 1: with repeat and nearest filtering, a coordinate of exactly 1 would fetch the
// texel at the opposite edge.
const float kFaceTexCoords[4][2] = {
    {0.002f, 0.002f}, {0.998f, 0.002f}, {0.002f, 0.998f}, {0.998f, 0.998f}};

GLenum formatOfComponents(int components) {
    switch (components) {
        case 1: return GL_LUMINANCE;
        case 2: return GL_LUMINANCE_ALPHA;
        case 3: return GL_RGB;
        default: return GL_RGBA;
    }
}

}  // namespace zvbackground

using namespace zvbackground;

// ---- face images -------------------------------------------------------------------

ZvBGImage::ZvBGImage(ZvBackground* background, int face, SoMFString* urlField)
    : background_(background), face_(face), urlField_(urlField) {}

ZvBGImage::~ZvBGImage() {
    if (textureObject != nullptr) textureObject->unref();
    // The callback goes before the reference, since the image may outlive this face and would
    // otherwise call into a deleted object.
    if (image_ != nullptr) {
        image_->removeChangeCallback(imageChangedCB, this);
        image_->unref();
    }
}

// Takes over the caller's reference to image. Null is accepted and empties the face; imageChanged
// still runs then, to drop the old texture object.
void ZvBGImage::setImage(ZvImageData* image) {
    if (image == image_) {
        // The fetch's reference is not needed twice.
        if (image != nullptr) image->unref();
        return;
    }
    if (image_ != nullptr) {
        image_->removeChangeCallback(imageChangedCB, this);
        image_->unref();
    }
    image_ = image;
    if (image_ != nullptr) image_->addChangeCallback(imageChangedCB, this);
    imageChanged(image_ != nullptr);
}

void ZvBGImage::imageChanged(int available) {
    if (available && image_ != nullptr) image_->makePowerOf2();
    if (textureObject != nullptr) {
        textureObject->unref();
        textureObject = nullptr;
    }
    background_->updateTextureInfo();
}

void ZvBGImage::imageChangedCB(void* userData, int flag) {
    static_cast<ZvBGImage*>(userData)->imageChanged(flag);
}

// ---- the node ----------------------------------------------------------------------

void ZvBackground::initClass() { SO_NODE_INIT_CLASS(ZvBackground, ZvBindingNode, "Background"); }

ZvBackground::ZvBackground() {
    SO_NODE_CONSTRUCTOR(ZvBackground);
    SO_NODE_ADD_FIELD(groundAngle, (0.0f));
    SO_NODE_ADD_FIELD(groundColor, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(skyAngle, (0.0f));
    SO_NODE_ADD_FIELD(skyColor, (0.0f, 0.0f, 0.0f));
    SO_NODE_ADD_FIELD(backUrl, (""));
    SO_NODE_ADD_FIELD(bottomUrl, (""));
    SO_NODE_ADD_FIELD(frontUrl, (""));
    SO_NODE_ADD_FIELD(leftUrl, (""));
    SO_NODE_ADD_FIELD(rightUrl, (""));
    SO_NODE_ADD_FIELD(topUrl, (""));
    for (SoMField* list :
         std::initializer_list<SoMField*>{&groundAngle, &groundColor, &skyAngle, &backUrl,
                                          &bottomUrl, &frontUrl, &leftUrl, &rightUrl, &topUrl}) {
        // skyColor is not among these fields and keeps its one black value, while the nine listed
        // start empty. Emptying a field counts as setting it, hence the default flag is put back.
        list->setNum(0);
        list->setDefault(TRUE);
    }
    // This order sets the face numbers by which kFaceCorners is indexed; changing one means
    // changing the other.
    SoMFString* urls[6] = {&frontUrl, &bottomUrl, &backUrl, &leftUrl, &rightUrl, &topUrl};
    for (int i = 0; i < 6; ++i) faces_[i] = new ZvBGImage(this, i, urls[i]);
    state_ = 0;
}

ZvBackground::~ZvBackground() {
    ZvDB::removeFieldsToRefetch(this);
    for (ZvBGImage*& face : faces_) {
        delete face;
        face = nullptr;
    }
    delete problem_;
}

ZvNode::FieldAccess ZvBackground::getFieldAccess(const SoField* field) const {
    if (field == &groundAngle || field == &groundColor || field == &skyAngle ||
        field == &skyColor || field == &backUrl || field == &bottomUrl || field == &frontUrl ||
        field == &leftUrl || field == &rightUrl || field == &topUrl)
        return EXPOSED_FIELD;
    return ZvBindingNode::getFieldAccess(field);
}

// ---- set-up ------------------------------------------------------------------------

void ZvBackground::setUp() {
    state_ = 1;
    angles_.clear();
    colors_.clear();
    if (!setUpColorsAndAngles()) {
        state_ = 2;
        angles_.clear();
        colors_.clear();
    }
}

SbBool ZvBackground::setUpColorsAndAngles() {
    const int gc = groundColor.getNum(), gn = groundAngle.getNum();
    const int sc = skyColor.getNum(), sn = skyAngle.getNum();
    const char* problem = nullptr;
    // An angle separates two neighbouring colours, so three sky colours need two angles. With one
    // colour or none the number of angles is not checked.
    if (sc > 1 && sn != sc - 1)
        problem = "numbers of skyAngle and skyColor values do not agree";
    else if (gc > 1 && gn != gc - 1)
        problem = "numbers of groundAngle and groundColor values do not agree";
    else if (!isIncreasing(skyAngle))
        problem = "skyAngle values are not increasing";
    else if (!isIncreasing(groundAngle))
        problem = "groundAngle values are not increasing";
    if (problem != nullptr) {
        delete problem_;
        problem_ = new SbString(problem);
        return FALSE;
    }
    const SbColor black(0.0f, 0.0f, 0.0f);
    if (gc + sc == 0) {
        colors_.push_back(black);
        return TRUE;
    }
    if (gc + sc == 1) {
        colors_.push_back(sc == 1 ? skyColor[0] : black);
        return TRUE;
    }
    // Makes one gradient over the whole sphere: with skyAngle[0] = pi the second colour lies
    // straight down, the first straight up and their mean on the horizon.
    if (sc == 2 && gc == 0 && skyAngle[0] >= kHalfPi - 0.0001f) {
        angles_ = {-kHalfPi, 0.0f, kHalfPi};
        colors_ = {skyColor[1], (skyColor[0] + skyColor[1]) / 2.0f, skyColor[0]};
        return TRUE;
    }
    if (sc == 0 && gc == 2) {
        // Two stops share the elevation top, which makes a hard edge between ground and black sky.
        // A groundAngle of 1.2 puts it at 1.2 - 1.57 = -0.37, a little below the horizon.
        const float top = groundAngle[0] - kHalfPi;
        angles_ = {-kHalfPi, top, top, kHalfPi};
        colors_ = {groundColor[0], groundColor[1], black, black};
        return TRUE;
    }
    mergeGeneral();
    addHorizon();
    return TRUE;
}

void ZvBackground::mergeGeneral() {
    const int gc = groundColor.getNum();
    // No sky colour is a black sky, as with two ground colours.
    const SbColor black(0.0f, 0.0f, 0.0f);
    // Stops are built from the bottom up: ground colours first, then sky colours from the last one
    // back to colour 0. skyAngle counts down from the zenith, so a larger k lies lower. Ground
    // hides the sky stops that lie below top.
    const int sc = skyColor.getNum() > 0 ? skyColor.getNum() : 1;
    auto sky = [&](int k) { return skyColor.getNum() > 0 ? skyColor[k] : black; };
    auto skyElevation = [&](int k) { return kHalfPi - skyAngle[k - 1]; };

    // Lower than the sky elevations, so that without ground colours no sky stop is hidden.
    float top = -1000.0f;
    for (int i = 0; i < gc; ++i) {
        top = i == 0 ? -kHalfPi : groundAngle[i - 1] - kHalfPi;
        angles_.push_back(top);
        colors_.push_back(groundColor[i]);
    }
    if (gc == 0) {
        angles_.push_back(-kHalfPi);
        colors_.push_back(sky(sc - 1));
    } else {
        // If the lowest sky stop lies above the ground's edge, its colour is carried down to that
        // edge; the second stop at top makes the edge hard.
        const float lowestSky = sc > 1 ? skyElevation(sc - 1) : kHalfPi;
        if (lowestSky > top) {
            angles_.push_back(top);
            colors_.push_back(sky(sc - 1));
        }
    }
    bool hidden = false;
    float hiddenElevation = 0.0f;
    int hiddenColor = 0;
    for (int k = sc - 1; k >= 1; --k) {
        const float e = skyElevation(k);
        // A sky stop below top is not entered, but its colour still shapes the sky at the edge.
        // With top = 0 and sky stops at -0.43 and 0.57 the fraction is 0.43 / 1.0, so the edge
        // colour lies 43% of the way from the lower colour to the upper.
        if (top > e) {
            hidden = true;
            hiddenElevation = e;
            hiddenColor = k;
            continue;
        }
        if (hidden && top < e) {
            angles_.push_back(top);
            colors_.push_back(
                mix(sky(hiddenColor), sky(k), fractionBetween(top, hiddenElevation, e)));
        }
        hidden = false;
        angles_.push_back(e);
        colors_.push_back(sky(k));
    }
    // Colour 0 lies at the zenith.
    if (hidden) {
        angles_.push_back(top);
        colors_.push_back(
            mix(sky(hiddenColor), sky(0), fractionBetween(top, hiddenElevation, kHalfPi)));
    }
    angles_.push_back(kHalfPi);
    colors_.push_back(sky(0));
}

// Adds a stop on the horizon when the nearest one is more than 1 radian away. With stops only at
// -pi/2 and pi/2, both rings of the sphere's single band would shrink to points and nothing would
// show; the stop added at 0 then takes their mean, t = 0.5.
void ZvBackground::addHorizon() {
    const int n = static_cast<int>(angles_.size());
    if (n < 2) return;
    int nearest = 0;
    for (int i = 1; i < n; ++i) {
        const float d = std::fabs(angles_[i]), best = std::fabs(angles_[nearest]);
        if (d < best || (d == best && angles_[i] < 0.0f)) nearest = i;
    }
    if (!(std::fabs(angles_[nearest]) > 1.0f)) return;
    for (int j = 1; j < n; ++j) {
        if (angles_[j - 1] < 0.0f && angles_[j] > 0.0f) {
            const float t = fractionBetween(0.0f, angles_[j - 1], angles_[j]);
            colors_.insert(colors_.begin() + j, mix(colors_[j - 1], colors_[j], t));
            angles_.insert(angles_.begin() + j, 0.0f);
            return;
        }
    }
}

int ZvBackground::getAnglesAndColors(const float*& angles, const SbColor*& colors) {
    if (state_ == 0) setUp();
    // The pointers lead into this node's own lists and hold until the next setUp. A single colour
    // returns 1 with angles null, and invalid fields return 0.
    angles = angles_.empty() ? nullptr : angles_.data();
    colors = colors_.empty() ? nullptr : colors_.data();
    return state_ == 1 ? static_cast<int>(colors_.size()) : 0;
}

// ---- notification and validity ----------------------------------------------------

void ZvBackground::notify(SoNotList* list) {
    if (!isNotifyEnabled()) return;
    state_ = 0;
    SoField* field = list != nullptr ? list->getLastField() : nullptr;
    const SoNotRec* last = list != nullptr ? list->getLastRec() : nullptr;
    // Only a change to a URL field of this node itself asks for a fetch, and it is handed to ZvDB
    // instead of being run inside the notification.
    if (field != nullptr && last != nullptr && last->getBase() == this) {
        // Faces are null while the constructor sets the defaults.
        for (ZvBGImage* face : faces_)
            if (face != nullptr && face->getURLField() == field)
                ZvDB::addFieldToRefetch(field, refetchCB, this);
    }
    ZvBindingNode::notify(list);
}

SbBool ZvBackground::isValid(SoNodeList& badNodes, SbStringList& messages) {
    // State 2 is worked out again, since an earlier report has handed its message away and setUp
    // makes a new one.
    if (state_ == 1) return TRUE;
    setUp();
    SbBool ok = TRUE;
    if (state_ == 2) {
        badNodes.append(this);
        messages.append(problem_ != nullptr ? problem_ : new SbString("invalid background"));
        problem_ = nullptr;
        ok = FALSE;
    }
    const SbBool nodeOk = ZvBindingNode::isValid(badNodes, messages);
    return ok && nodeOk;
}

bool ZvBackground::readInstance(SoInput* in, unsigned short flags) {
    const bool ok = ZvBindingNode::readInstance(in, flags);
    if (!ok) return ok;
    for (ZvBGImage* face : faces_)
        if (!face->getURLField()->isDefault()) URLImageChanged(in, face);
    return ok;
}

// ---- face images -------------------------------------------------------------------

void ZvBackground::refetchCB(void* background, SoField* field) {
    static_cast<ZvBackground*>(background)->URLFieldChanged(nullptr, field);
}

void ZvBackground::URLFieldChanged(SoInput* in, SoField* field) {
    for (ZvBGImage* face : faces_)
        if (face != nullptr && face->getURLField() == field) URLImageChanged(in, face);
}

void ZvBackground::URLImageChanged(SoInput* in, ZvBGImage* face) {
    if (face == nullptr) return;
    face->setImage(ZvImageData::fetch(this, *face->getURLField(), in));
    updateTextureInfo();
}

void ZvBackground::updateTextureInfo() {
    // Counted from scratch, so it can run after any change to a face. Two components are luminance
    // with alpha and four are RGB with alpha; an image without pixels counts as absent.
    facesWithImages_ = facesWithTextureObjects_ = 0;
    anyAlpha_ = anyNotRGB_ = FALSE;
    for (ZvBGImage* face : faces_) {
        if (face == nullptr) continue;
        if (face->textureObject != nullptr) ++facesWithTextureObjects_;
        const ZvImageData* image = face->getImage();
        if (image == nullptr || image->pixels == nullptr) continue;
        ++facesWithImages_;
        if (image->components == 2 || image->components == 4) anyAlpha_ = TRUE;
        if (image->components != 3) anyNotRGB_ = TRUE;
    }
}

// ---- keeping angles and colours in step -----------------------------------------------

SbBool ZvBackground::respondToFieldChange(const ZvNodeChangeData* change, SbPList& changes,
                                          int apply) {
    // Keeps each angle list one shorter than its colours: colour k belongs to angle k - 1, and an
    // insertion or deletion in one list is answered in its partner. With apply zero the fields are
    // left alone and the records only tell what would follow.
    if (change == nullptr || (change->word != kInserted && change->word != kDeleted)) return FALSE;
    if (change->field == &skyColor) return respondToColorChange(change, skyAngle, changes, apply);
    if (change->field == &groundColor)
        return respondToColorChange(change, groundAngle, changes, apply);
    if (change->field == &skyAngle) return respondToAngleChange(change, skyColor, changes, apply);
    if (change->field == &groundAngle)
        return respondToAngleChange(change, groundColor, changes, apply);
    return FALSE;
}

SbBool ZvBackground::respondToColorChange(const ZvNodeChangeData* change, SoMFFloat& angles,
                                          SbPList& changes, int apply) {
    const int i = change->index;
    const int at = i > 0 ? i - 1 : 0;
    const int numAngles = angles.getNum();
    const int numColors = static_cast<SoMField*>(change->field)->getNum();
    if (change->word == kDeleted) {
        if (numAngles == 0 || at >= numAngles) return FALSE;
        if (apply) angles.deleteValues(at, 1);
        appendChange(changes, &angles, at, kDeleted);
        return TRUE;
    }
    if (!apply) {
        if (numAngles > 0) appendChange(changes, &angles, at, kInserted);
        return TRUE;
    }
    if (numAngles == 0 && numColors == 1) return FALSE;
    // The new angle must keep the list increasing, so it lies between its neighbours: a colour put
    // at index 2 with angles 0.4 and 1.0 gets 0.7. Before the first angle it is half of that one,
    // and past the end it repeats the last. A first angle is pi for the sky and pi/2 for the
    // ground.
    float value;
    if (numAngles == 0)
        value = &angles == &skyAngle ? kPi : kHalfPi;
    else if (at == 0)
        value = angles[0] / 2.0f;
    else if (at < numAngles)
        value = (angles[at - 1] + angles[at]) / 2.0f;
    else
        value = angles[numAngles - 1];
    const int where = at < numAngles ? at : numAngles;
    angles.insertSpace(where, 1);
    angles.set1Value(where, value);
    appendChange(changes, &angles, where, kInserted);
    return TRUE;
}

SbBool ZvBackground::respondToAngleChange(const ZvNodeChangeData* change, SoMFColor& colors,
                                          SbPList& changes, int apply) {
    const int i = change->index;
    const int numColors = colors.getNum();
    auto* angles = static_cast<SoMFFloat*>(change->field);
    if (change->word == kDeleted) {
        if (numColors == 0 || i + 1 >= numColors) return FALSE;
        if (apply) colors.deleteValues(i + 1, 1);
        appendChange(changes, &colors, i + 1, kDeleted);
        return TRUE;
    }
    // One angle separates two colours, so an angle without colours brings in two black ones, each
    // reported by its own record.
    if (numColors == 0) {
        if (apply) {
            const SbColor black(0.0f, 0.0f, 0.0f);
            colors.set1Value(0, black);
            colors.set1Value(1, black);
        }
        appendChange(changes, &colors, 0, kInserted);
        appendChange(changes, &colors, 1, kInserted);
        return TRUE;
    }
    if (apply) {
        SbColor value;
        if (i + 1 >= numColors) {
            value = colors[numColors - 1];
        } else {
            // The new colour is the one the gradient already had at this angle. With angles 0.5,
            // 0.8, 1.5 and i = 1 the fraction is 0.3 / 1.0, so it lies 30% of the way from
            // colors[1] to colors[2].
            const float lo = i > 0 ? (*angles)[i - 1] : 0.0f;
            const float hi = i + 1 < angles->getNum() ? (*angles)[i + 1] : (*angles)[i];
            value = mix(colors[i], colors[i + 1], fractionBetween((*angles)[i], lo, hi));
        }
        const int where = i + 1 < numColors ? i + 1 : numColors;
        colors.insertSpace(where, 1);
        colors.set1Value(where, value);
    }
    appendChange(changes, &colors, i + 1, kInserted);
    return TRUE;
}

// ---- drawing -----------------------------------------------------------------------

SbBool ZvBackground::computeRotation(const SbMatrix& m, SbRotation& rotation) {
    // The matrix rows serve as axes and are rebuilt at right angles, which strips scale and shear.
    // The z direction is kept; y only picks the plane, and if y has almost no length, x takes that
    // part.
    SbVec3f z(m[2][0], m[2][1], m[2][2]);
    z.normalize();
    SbVec3f y(m[1][0], m[1][1], m[1][2]);
    SbVec3f x;
    if (y.dot(y) >= 0.00001f) {
        x = y.cross(z);
        x.normalize();
        y = z.cross(x);
    } else {
        x.setValue(m[0][0], m[0][1], m[0][2]);
        y = z.cross(x);
        y.normalize();
        x = y.cross(z);
    }
    x.normalize();
    y.normalize();
    const SbMatrix rows(x[0], x[1], x[2], 0, y[0], y[1], y[2], 0, z[0], z[1], z[2], 0, 0, 0, 0, 1);
    rotation.setValue(rows);
    return TRUE;
}

void ZvBackground::globalRender(SoGLRenderAction* action, const SbMatrix& worldMatrix) {
    if (state_ == 0) setUp();
    SoState* state = action->getState();
    const bool perspective =
        SoViewVolumeElement::get(state).getProjectionType() == SbViewVolume::PERSPECTIVE;
    const bool filled = SoDrawStyleElement::get(state) == SoDrawStyleElement::FILLED;
    if (state_ != 1 || !perspective || !filled) {
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const int textured = facesWithImages_ > 0 && SoTextureQualityElement::get(state) > 0.0f;
    lastTextured_ = textured;
    // One colour needs no sphere: the clear paints it, and the attribute push preserves the
    // caller's clear colour. renderColorSphere returns at once for a single colour, so this colour
    // stays behind the images.
    if (colors_.size() == 1) {
        gl::PushAttrib(GL_COLOR_BUFFER_BIT);
        gl::ClearColor(colors_[0][0], colors_[0][1], colors_[0][2], 0.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl::PopAttrib();
        if (!textured) return;
    }
    // The depth test is off, and with it depth writing, so the backdrop leaves the depth buffer
    // clear for what is drawn later. Culling is off because sphere and cube are seen from inside.
    gl::PushAttrib(GL_ALL_ATTRIB_BITS);
    for (GLenum cap :
         {GL_ALPHA_TEST, GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_FOG, GL_LIGHTING,
          GL_POLYGON_STIPPLE, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_TEXTURE_1D, GL_TEXTURE_2D})
        gl::Disable(cap);
    gl::ShadeModel(GL_SMOOTH);

    const SbMatrix eyeToWorld = SoViewingMatrixElement::get(state).inverse();
    const SbVec3f eyePoint(eyeToWorld[3][0], eyeToWorld[3][1], eyeToWorld[3][2]);
    const float d = eyePoint.length();
    // Near 0.001 and far 2 around a unit sphere; far from the origin both
    // move out with the sphere so that depth keeps its precision.
    SbMatrix projection = SoProjectionMatrixElement::get(state);
    // For near n and far f these entries are -(f + n) / (f - n) = -2.001 / 1.999 and -2fn / (f -
    // n) = -0.004 / 1.999. Scaling both distances by d leaves the first alone and multiplies the
    // second: at d = 5000 the planes lie at 5 and 10000.
    projection[2][2] = -1.0010005f;
    projection[3][2] = -0.0020010006f * (d > 1000.0f ? d : 1.0f);
    gl::MatrixMode(GL_PROJECTION);
    gl::PushMatrix();
    gl::LoadMatrixf(projection[0]);
    gl::MatrixMode(GL_MODELVIEW);
    gl::PushMatrix();
    // Centred on the eye, the sphere does not shift as the viewer moves; only turning the view
    // changes what is seen.
    gl::Translatef(eyePoint[0], eyePoint[1], eyePoint[2]);
    if (d > 1000.0f) gl::Scalef(d, d, d);
    SbRotation rotation;
    computeRotation(worldMatrix, rotation);
    SbVec3f axis;
    float radians;
    rotation.getValue(axis, radians);
    gl::Rotatef(radians * 57.29577951308232f, axis[0], axis[1], axis[2]);

    renderBackground(action, textured);

    gl::MatrixMode(GL_PROJECTION);
    gl::PopMatrix();
    gl::MatrixMode(GL_MODELVIEW);
    gl::PopMatrix();
    gl::PopAttrib();
}

void ZvBackground::renderBackground(SoGLRenderAction* action, int textured) {
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    const bool coveredByFaces = textured && facesWithImages_ == 6 && !anyAlpha_;
    if (!coveredByFaces) renderColorSphere();
    if (textured) renderTextureCube(action->getState());
}

void ZvBackground::renderColorSphere() {
    const int n = static_cast<int>(colors_.size());
    if (n < 2 || static_cast<int>(angles_.size()) != n) return;
    float cosines[16], sines[16];
    for (int i = 0; i < 16; ++i) {
        const float longitude = -static_cast<float>(i) * kPi / 8.0f;
        cosines[i] = std::cos(longitude);
        sines[i] = std::sin(longitude);
    }
    SbVec3f ring[16];
    // The first stop lies straight down, so the first ring is a single point at y = -1.
    for (SbVec3f& p : ring) p.setValue(0.0f, -1.0f, 0.0f);
    for (int k = 1; k < n; ++k) {
        // Two stops at one elevation have no band between them. Skipping leaves ring where it is,
        // and the next band starts there with the second stop's colour, which makes the hard edge.
        if (!(angles_[k] > angles_[k - 1])) continue;
        // Measured from straight down: the horizon, elevation 0, gives a = pi/2, thus height
        // -cos(a) = 0 and radius sin(a) = 1.
        const float a = angles_[k] + kHalfPi;
        SbVec3f next[16];
        for (int i = 0; i < 16; ++i)
            next[i].setValue(cosines[i] * std::sin(a), -std::cos(a), sines[i] * std::sin(a));
        gl::Begin(GL_TRIANGLE_STRIP);
        for (int step = 0; step <= 16; ++step) {
            const int i = step % 16;
            gl::Color3fv(colors_[k - 1].getValue());
            gl::Vertex3fv(ring[i].getValue());
            gl::Color3fv(colors_[k].getValue());
            gl::Vertex3fv(next[i].getValue());
        }
        gl::End();
        for (int i = 0; i < 16; ++i) ring[i] = next[i];
    }
}

void ZvBackground::renderTextureCube(SoState* state) {
    bool first = true;
    const int context = SoGLCacheContextElement::get(state);
    for (ZvBGImage* face : faces_) {
        const ZvImageData* image = face->getImage();
        if (image == nullptr || image->pixels == nullptr) continue;
        const bool usable = image->power2Pixels != nullptr && image->power2Width > 0 &&
                            image->power2Height > 0 && image->components >= 1 &&
                            image->components <= 4;
        if (!usable) continue;
        // State is set at the first usable face, so without one nothing changes. Decal mode is not
        // defined for luminance textures, hence modulate, with white as the colour below. An
        // alignment of 1 fits tightly packed rows: two RGB pixels take 6 bytes, not 8.
        if (first) {
            first = false;
            gl::Enable(GL_ALPHA_TEST);
            gl::Enable(GL_TEXTURE_2D);
            gl::ShadeModel(GL_FLAT);
            if (anyAlpha_) gl::Enable(GL_BLEND);
            gl::TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, anyNotRGB_ ? GL_MODULATE : GL_DECAL);
            gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        }
        if (face->textureObject != nullptr && face->textureObject->getContext() != context) {
            face->textureObject->unref(state);
            face->textureObject = nullptr;
            --facesWithTextureObjects_;
        }
        if (face->textureObject != nullptr) {
            face->textureObject->call(state);
            if (state->isCacheOpen()) face->textureObject->addDependency(state);
        } else if (state->isCacheOpen()) {
            // A texture object made while a cache records would live in the
            // cache's list: the face waits for a frame without one.
            continue;
        } else {
            auto* object = new SoGLDisplayList(state, SoGLDisplayList::TEXTURE_OBJECT);
            object->ref();
            object->open(state);
            // The default minifying filter expects mipmaps; with level 0 alone the texture would
            // be incomplete and not applied.
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            gl::TexImage2D(GL_TEXTURE_2D, 0, image->components, image->power2Width,
                           image->power2Height, 0, formatOfComponents(image->components),
                           GL_UNSIGNED_BYTE, image->power2Pixels);
            object->close(state);
            face->textureObject = object;
            ++facesWithTextureObjects_;
        }
        gl::Color3f(1.0f, 1.0f, 1.0f);
        gl::Begin(GL_TRIANGLE_STRIP);
        for (int c = 0; c < 4; ++c) {
            gl::TexCoord2fv(kFaceTexCoords[c]);
            gl::Vertex3fv(kCorners[kFaceCorners[face->getFace()][c]]);
        }
        gl::End();
    }
    // Pixel storage is client state, which the PopAttrib in globalRender does not restore, so the
    // default of 4 is set again.
    if (!first) gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}
