/*
 * Plays the sound of an audio clip or movie as a source placed in the scene, with volume and pan
 * following the camera. Field changes are collected as bits during an event cascade and applied by
 * runPostCascade; traverseFlagged recomputes gain and pan while a frame is traversed;
 * rendererChanged brings the media renderer in from the core's thread. mutex_ guards the pending
 * changes and the held source, renderMutex_ the values sent to the renderer. Where both are
 * needed, mutex_ is taken first.
 */
#include <playercore/YpSound.h>

#include "../nodes/NodeFieldValues.h"
#include "../nodes/NodeLog.h"
#include "../nodes/PostCascade.h"

#include <playercore/YpAudioClip.h>
#include <playercore/YpCamera.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpMovieTexture.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>

#include <mediacore/MvSoundRenderer.h>
#include <mediacore/MvVrmlSupport.h>

#include <cmath>
#include <cstdio>

namespace {
// One bit for each exposed field, collected in pendingChanges_. spatialize is a plain field and
// has none.
enum : int {
    kSourceBit = 0x1,
    kDirectionBit = 0x2,
    kMaxBackBit = 0x4,
    kMaxFrontBit = 0x8,
    kMinBackBit = 0x10,
    kMinFrontBit = 0x20,
    kIntensityBit = 0x40,
    kPriorityBit = 0x80,
    kLocationBit = 0x100,
};

KqrVec3f vecField(const YpNode* node, int k) {
    const float* v = floatsField(node, k);
    return KqrVec3f(v[0], v[1], v[2]);
}

// The sound's axis; a zero direction counts as +z.
KqrVec3f unitDirection(KqrVec3f d) {
    if (d.normalize() == 0.0f) return KqrVec3f(0, 0, 1);
    return d;
}
}  // namespace

const YpNodeClass& YpSound::nodeClass() {
    // Built once, on the first call. With the default ranges both ellipses are spheres: full
    // volume within 1 unit, silence beyond 10.
    static const YpNodeClass c("YpSound", ypNodeClassGuid(0x62), nullptr,
                               {
                                   {"direction", kYpSFVec3f, kYpKindExposedField, "0 0 1"},
                                   {"intensity", kYpSFFloat, kYpKindExposedField, "1"},
                                   {"location", kYpSFVec3f, kYpKindExposedField, "0 0 0"},
                                   {"maxBack", kYpSFFloat, kYpKindExposedField, "10"},
                                   {"maxFront", kYpSFFloat, kYpKindExposedField, "10"},
                                   {"minBack", kYpSFFloat, kYpKindExposedField, "1"},
                                   {"minFront", kYpSFFloat, kYpKindExposedField, "1"},
                                   {"priority", kYpSFFloat, kYpKindExposedField, "0"},
                                   {"source", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"spatialize", kYpSFBool, kYpKindField, "TRUE"},
                               });
    return c;
}

YpNode* YpSound::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpSound>(block, type, scene);
}

YpNode* createYpSound(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpSound::create(block, type, scene);
}

YpSound::YpSound(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene), postCascade_(this, &YpSound::runPostCascade) {}

YpSound::~YpSound() {
    // No notice may reach the node once it is gone.
    disconnectSource();
    // Still set if the node dies between eventInPending and the end of the cascade.
    if (heldSource_) heldSource_->unref();
}

const YpGuid& YpSound::getTypeGuid() const { return nodeClass().getGuid(); }

// Takes renderMutex_, so code already holding it must call liveLocked instead.
int YpSound::isLive() {
    std::lock_guard<std::mutex> lock(renderMutex_);
    return liveLocked();
}

float YpSound::clampIntensity(float value) {
    // NaN fails both comparisons, is logged like other bad values and ends up as 0. Otherwise 1.5
    // becomes 1 and -0.2 becomes 0.
    if (value >= 0 && value <= 1) return value;
    char text[32];
    std::snprintf(text, sizeof text, "%5.3f", value);
    nodeInfo(0x40000684,
             "Sound:  An intensity value was encountered with a bad value (%s).  All values must "
             "be [0,1].",
             text);
    return value > 1 ? 1.0f : 0.0f;
}

// Under renderMutex_.
void YpSound::copyFields() {
    direction_ = vecField(this, kDirection);
    location_ = vecField(this, kLocation);
    minFront_ = floatField(this, kMinFront);
    minBack_ = floatField(this, kMinBack);
    maxFront_ = floatField(this, kMaxFront);
    maxBack_ = floatField(this, kMaxBack);
    intensity_ = clampIntensity(floatField(this, kIntensity));
    priority_ = floatField(this, kPriority);
    spatialize_ = boolField(this, kSpatialize);
}

// Also run by runPostCascade after a change of source. The lock is released before connectSource,
// which takes it again itself.
void YpSound::initialize(YpExecutionContext*) {
    {
        std::lock_guard<std::mutex> lock(renderMutex_);
        copyFields();
        // Makes the next traversal recompute position and gain even if neither the transform nor
        // the camera changed.
        geometryChanged_ = true;
        if (!updatedOnce_) gain_ = 1.0f;
    }
    connectSource();
}

// Finds the source's media object and listens to it.
void YpSound::connectSource() {
    YpNode* source = nodeField(this, kSource);
    MvVrmlSupport* support = nullptr;
    if (!source) {
        std::lock_guard<std::mutex> lock(renderMutex_);
        state_ = 0;
        return;
    }
    if (source->isOfType(YpAudioClip::nodeClass().getGuid())) {
        auto* clip = dynamic_cast<YpAudioClip*>(source);
        if (!clip) {
            nodeWarning(0x80000681, "Sound:  Node references a NULL AudioClip");
            std::lock_guard<std::mutex> lock(renderMutex_);
            state_ = 0;
            return;
        }
        support = clip->getMediaSupport();
    } else if (source->isOfType(YpMovieTexture::nodeClass().getGuid())) {
        auto* movie = dynamic_cast<YpMovieTexture*>(source);
        if (!movie) {
            nodeWarning(0x80000682, "Sound:  Node references a NULL MovieTexture");
            std::lock_guard<std::mutex> lock(renderMutex_);
            state_ = 0;
            return;
        }
        support = movie->getMediaSupport();
    } else {
        nodeWarning(0x80000683,
                    "Sound:  Node does not reference an AudioClip or MovieTexture node");
        return;
    }
    if (!support) {
        nodeWarning(0x80000680, "Sound:  Node references an unrenderable source");
        std::lock_guard<std::mutex> lock(renderMutex_);
        state_ = 0;
        return;
    }
    support_ = support;
    // Notices come on the media core's thread; no lock is held here.
    support_->addSoundNode(this);
    std::lock_guard<std::mutex> lock(renderMutex_);
    // The renderer may already have arrived through rendererChanged. Until a traversal has
    // computed a real gain, updatedOnce_ is false and the volume sent is 0.
    if (state_ == 2 && renderer_) {
        renderer_->setPriority(priority_);
        renderer_->setSpatialize(spatialize_);
        sendGainLocked(updatedOnce_);
    }
}

// Stops listening to the source's media object (holding no lock that
// rendererChanged takes: the core waits for a notice under way).
void YpSound::disconnectSource() {
    if (!support_) return;
    // Removal comes before renderer_ is cleared; the other way round, a late notice could store a
    // renderer again.
    support_->removeSoundNode(this);
    support_ = nullptr;
    std::lock_guard<std::mutex> lock(renderMutex_);
    renderer_ = nullptr;
}

void YpSound::rendererChanged(MvSoundRenderer* renderer) {
    std::lock_guard<std::mutex> lock(renderMutex_);
    renderer_ = renderer;
    if (!renderer) {
        state_ = 1;
        return;
    }
    state_ = 2;
    // Centring the pan doubles as a test of whether this renderer can pan at all.
    panSupported_ = renderer->setPan(0) != kMvCannotPan;
    // A renderer that arrives late takes over the pan and gain of the last traversal. Before the
    // first one it starts silent, so nothing is heard at a wrong volume.
    if (updatedOnce_ && liveLocked()) {
        sendPanLocked();
        sendGainLocked(true);
    } else {
        sendGainLocked(false);
    }
    renderer->setPriority(priority_);
    renderer->setSpatialize(spatialize_);
    // The last traversal found no renderer and left its position to be delivered here.
    if (positionPending_) {
        renderer->setPosition(worldLocation_.x, worldLocation_.y, worldLocation_.z);
        positionPending_ = false;
    }
}

// Volume is the distance gain times the intensity, for example 0.5 * 0.8 = 0.4. A sound that is
// disabled, not live or without state 2 gets an explicit 0.
void YpSound::sendGainLocked(bool enabled) {
    if (!renderer_) return;
    if (enabled && state_ == 2 && liveLocked())
        renderer_->setVolume(gain_ * intensity_);
    else
        renderer_->setVolume(0);
}

void YpSound::sendPanLocked() {
    if (renderer_ && state_ == 2 && liveLocked() && panSupported_) renderer_->setPan(pan_);
}

void YpSound::eventInPending(int fieldIndex) {
    if (fieldIndex != classFieldIndex(kSource)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first old source is kept. If one cascade changes A to B and then to C, A is the one
    // that was connected and live, so A must be shut down later.
    if (heldSource_) return;
    // The old source stays until the cascade ends.
    heldSource_ = nodeField(this, kSource);
    if (heldSource_) heldSource_->ref();
}

int YpSound::eventInChanged(int fieldIndex) {
    static const struct {
        int k;
        int bit;
    } kBits[] = {
        {kSource, kSourceBit},       {kDirection, kDirectionBit}, {kMaxBack, kMaxBackBit},
        {kMaxFront, kMaxFrontBit},   {kMinBack, kMinBackBit},     {kMinFront, kMinFrontBit},
        {kIntensity, kIntensityBit}, {kPriority, kPriorityBit},   {kLocation, kLocationBit}};
    std::lock_guard<std::mutex> lock(mutex_);
    // One post-cascade run serves the whole cascade; later events only add bits. If scheduling
    // fails the flag stays false and the next event tries again.
    if (!workScheduled_) workScheduled_ = schedulePostCascade(postCascade_, getScene());
    for (const auto& b : kBits)
        if (fieldIndex == classFieldIndex(b.k)) pendingChanges_ |= b.bit;
    return 1;
}

// Calls are counted, and only the first start and the last stop reach the source, outside
// renderMutex_. A stop at count 0 is ignored.
void YpSound::setLive(int flag) {
    YpNode* source = nodeField(this, kSource);
    if (flag) {
        bool first;
        {
            std::lock_guard<std::mutex> lock(renderMutex_);
            first = ++liveCount_ == 1;
            if (first) sendGainLocked(true);
        }
        if (first && source) source->setLive(1);
        return;
    }
    bool last;
    {
        std::lock_guard<std::mutex> lock(renderMutex_);
        if (liveCount_ == 0) return;
        last = --liveCount_ == 0;
        if (last && renderer_) renderer_->setVolume(0);
    }
    if (last && source) source->setLive(0);
}

// ---- the frame

void YpSound::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (!action || !(mask & 2)) return;
    std::lock_guard<std::mutex> lock(renderMutex_);
    if (state_ == 0) return;
    // The sound moved: a new place in the world.
    const bool moved = action->getTransformChanged() || geometryChanged_;
    if (moved) {
        geometryChanged_ = false;
        // Kept beyond the frame, because runPostCascade and later camera-only updates still need
        // the matrices.
        modelMatrix_ = action->getMatrix();
        inverseModelMatrix_ = action->getInverseMatrix();
        modelMatrix_.multVecMatrix(location_, worldLocation_);
        if (renderer_)
            renderer_->setPosition(worldLocation_.x, worldLocation_.y, worldLocation_.z);
        else
            positionPending_ = true;
    }
    YpCamera* camera = action->getCamera();
    // With camera and sound both unmoved, the last gain and pan still hold.
    if ((!action->getCameraChanged() && !moved) || !camera) return;
    gain_ = attenuation(camera->getPosition());
    if (panSupported_) {
        camera->updateMatrices();
        viewMatrix_ = camera->getWorldToEyeMatrix();
        pan_ = panFor(location_);
    }
    // Gain and pan are now real values, so a renderer arriving later may start with them.
    updatedOnce_ = true;
    if (renderer_ && state_ == 2 && liveLocked()) {
        sendPanLocked();
        sendGainLocked(true);
    }
}

// The distance from the focus at the sound's location to the ellipse along
// the ray towards (x, y) in the ellipse's plane.
float YpSound::distanceToSurface(const Ellipse& e, float x, float y) const {
    // Equal front and back make a circle around the sound, with the same distance in every
    // direction.
    if (e.front == e.back) return e.front;
    // Nearly square to the axis the slope y / x would blow up, so the ellipse's half-width at the
    // focus is used. For front 10 and back 2, a is 6, c is 4 and b2 is 20, which gives 20 / 6,
    // about 3.33.
    if (std::fabs(x) < 0.01f * y) return e.b2 / e.a;
    // Puts the line y = l * x into the ellipse equation and solves for x, the sign of x choosing
    // the root. With front 10 and back 2 on the axis, h is 1, so xs is 4 + 6 = 10 ahead and 4 - 6
    // = -2 behind.
    const float l = y / x;
    const float u = e.a * std::sqrt(l * l + 1);
    const float h = e.b2 / (l * l * e.a * e.a + e.b2);
    const float xs = x >= 0 ? h * (e.c + u) : h * (e.c - u);
    return std::fabs(xs) * std::sqrt(1 + l * l);
}

// Returns 1 inside the inner ellipse, 0 outside the outer one and a linear fade between them. It
// works in the sound's local space, so scaling the node scales its ranges too.
float YpSound::attenuation(const KqrVec3f& listener) {
    KqrVec3f local;
    inverseModelMatrix_.multVecMatrix(listener, local);
    const KqrVec3f axis = unitDirection(direction_);
    auto ellipse = [](float front, float back) {
        Ellipse e;
        e.front = front;
        e.back = back;
        // The sound sits at one focus, so front is a + c and back is a - c; the other focus lies 2
        // * c along the axis.
        e.a = (front + back) / 2;
        e.c = front - e.a;
        e.b2 = e.a * e.a - e.c * e.c;
        return e;
    };
    const Ellipse inner = ellipse(minFront_, minBack_);
    const Ellipse outer = ellipse(maxFront_, maxBack_);
    const KqrVec3f v = local - location_;
    const float r = v.length();
    // An early way out: the sum of the distances to both foci is never less than r.
    if (r > maxFront_ + maxBack_) return 0;
    // Sum of the distances to both foci against the major axis.
    auto focusSum = [&](const Ellipse& e) {
        if (e.front == e.back) return 2 * r;
        return r + (local - (location_ + axis * (2 * e.c))).length();
    };
    if (focusSum(outer) > maxFront_ + maxBack_) return 0;
    if (focusSum(inner) < minFront_ + minBack_) return 1;
    // The listener in the ellipse's plane: x along the axis, y off it.
    const float x = v.dot(axis);
    const float y = (v - axis * x).length();
    const float f = distanceToSurface(inner, x, y);
    const float g = distanceToSurface(outer, x, y);
    // Both surfaces meet on this ray, so the fade has no width and dividing would fail; the sound
    // cuts off at the edge instead.
    if (g == f) return r <= f ? 1.0f : 0.0f;
    // With surfaces at 1 and 10, a listener at 5.5 gets (10 - 5.5) / 9 = 0.5.
    return (g - r) / (g - f);
}

// Turns the direction in eye space into a pan from -1 to 1. The angle is 0 along -z, 90 along +x,
// 180 along +z and 270 along -x, giving 0, 1, 0 and -1, so front and back both sound centred.
// Halfway between -z and +x, 45 degrees gives 0.5.
float YpSound::panFor(const KqrVec3f& point) {
    KqrVec3f world, eye;
    modelMatrix_.multVecMatrix(point, world);
    viewMatrix_.multVecMatrix(world, eye);
    float angle = std::atan2(eye.z, eye.x) * 57.295776f + 90.0f;
    if (angle < 0) angle += 360.0f;
    if (angle >= 360.0f) angle -= 360.0f;
    const float c = angle > 180.0f ? angle - 180.0f : angle;
    const float d = (90.0f - (c > 90.0f ? 180.0f - c : c)) * 0.011111111f;
    return angle >= 180.0f ? d - 1.0f : 1.0f - d;
}

// ---- after the cascade

YpResult YpSound::runPostCascade() {
    std::unique_lock<std::mutex> lock(mutex_);
    const int changes = pendingChanges_;
    int state;
    {
        std::lock_guard<std::mutex> r(renderMutex_);
        state = state_;
    }
    // Nothing is connected, so the changes can be dropped: a later change of source runs
    // initialize, which reads the fields afresh.
    if (state == 0 && !(changes & kSourceBit)) {
        pendingChanges_ = 0;
        workScheduled_ = false;
        return kYpSuccess;
    }
    if (changes & kSourceBit) {
        {
            std::lock_guard<std::mutex> r(renderMutex_);
            // Silences the old renderer while renderer_ still points to it, since disconnectSource
            // clears the pointer.
            sendGainLocked(false);
        }
        // mutex_ can stay held here because rendererChanged takes only renderMutex_.
        disconnectSource();
        YpNode* held = heldSource_;
        heldSource_ = nullptr;
        const bool live = isLive();
        if (held) {
            // Liveness moves from the old source to the new one. The old one is stopped before
            // unref, which may drop its last reference.
            if (live) held->setLive(0);
            held->unref();
        }
        YpNode* source = nodeField(this, kSource);
        if (source && live) source->setLive(1);
        {
            std::lock_guard<std::mutex> r(renderMutex_);
            // Must precede initialize, which can set 0 for an unusable source or let a notice set
            // 2; set afterwards, it would overwrite either.
            state_ = 1;
        }
        initialize(getScene());
    }
    {
        std::lock_guard<std::mutex> r(renderMutex_);
        auto take = [&](int bit, int k, float& member) {
            if (!(changes & bit)) return;
            member = floatField(this, k);
            geometryChanged_ = true;
        };
        if (changes & kDirectionBit) {
            direction_ = vecField(this, kDirection);
            geometryChanged_ = true;
        }
        take(kMaxBackBit, kMaxBack, maxBack_);
        take(kMaxFrontBit, kMaxFront, maxFront_);
        take(kMinBackBit, kMinBack, minBack_);
        take(kMinFrontBit, kMinFront, minFront_);
        if (changes & kLocationBit) {
            location_ = vecField(this, kLocation);
            // Uses the matrix of the last traversal, so the renderer moves at once;
            // geometryChanged_ makes the next traversal repeat this with current matrices.
            modelMatrix_.multVecMatrix(location_, worldLocation_);
            if (renderer_)
                renderer_->setPosition(worldLocation_.x, worldLocation_.y, worldLocation_.z);
            geometryChanged_ = true;
        }
        if (changes & kIntensityBit) {
            intensity_ = clampIntensity(floatField(this, kIntensity));
            // If the geometry changed as well, the next traversal sends the new gain together with
            // this intensity.
            if (!geometryChanged_) sendGainLocked(true);
        }
        if (changes & kPriorityBit) {
            priority_ = floatField(this, kPriority);
            if (renderer_) renderer_->setPriority(priority_);
        }
    }
    pendingChanges_ = 0;
    workScheduled_ = false;
    // Released before calling into the scene, so the redraw request runs without the node's locks.
    lock.unlock();
    // The next frame's pre-pass updates the sound with the matrices of its
    // place: outside a frame the render action holds none.
    if (YpExecutionContext* scene = getScene()) scene->requestRedraw(0);
    return kYpSuccess;
}
