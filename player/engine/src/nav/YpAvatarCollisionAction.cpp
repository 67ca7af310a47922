/*
 * Moves an upright avatar from a start to a target position and stops it at what it meets.
 * collide() fits a box around the motion, maps it to a cube of side 1 about the origin and has the
 * scene tested against that cube: a sweep from the pre-move position, a horizontal pass with
 * perhaps a slide along the wall it hit, then a vertical pass. During a traversal the matrix stack
 * leads from the current node to the cube, and hits end up in one set of shared levels. Transform,
 * sizes, pre-move, start and target must be set before collide(); the result is read after it.
 */
#include <playercore/YpAvatarCollisionAction.h>

#include <playercore/YpClipSphere.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpNode.h>
#include <playercore/YpProximityTracker.h>
#include <playercore/YpRenderAction.h>

#include <renderutil/TeskFaceSet.h>
#include <renderutil/TeskView.h>

#include <algorithm>
#include <cmath>

namespace {
// The footprint is a square of half side radius_, so radius_ * kSqrt2 is its half diagonal, a
// reach that holds at any heading.
constexpr float kSqrt2 = 1.4142135f;
// Box units of "nothing hit" for the contact record.
constexpr float kNoHit = 2.0f;

// With row vectors this turns +x to (cos heading, 0, -sin heading), which is why headings are
// taken as atan2(-z, x); a move along -z gives 90 degrees.
KqrMatrix rotateY(float heading) {
    KqrMatrix m;
    m.setRotate(KqrRotation(KqrVec3f(0, 1, 0), heading));
    return m;
}
KqrMatrix scaleTranslate(const KqrVec3f& t, const KqrVec3f& s) {
    return KqrMatrix(s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, t.x, t.y, t.z, 1);
}
KqrMatrix translate(const KqrVec3f& t) {
    KqrMatrix m;
    m.setTranslate(t);
    return m;
}
float horizontalLength(const KqrVec3f& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

// The Collision nodes hit in each pass, with the best fraction of each.
struct YpAvatarCollisionAction::Contacts {
    int pass = 0;
    float best[3] = {kNoHit, kNoHit, kNoHit};
    // Start of the range and the reciprocal of its length, with which recordHit() turns a box
    // coordinate into a fraction of the motion.
    float a = 0, k = 0;
    // A better hit came in since enclosing last changed; the list must be saved before it changes
    // again.
    bool pending = false;
    bool sweep = false;
    // The Collision nodes around the geometry being traversed, outermost first, each holding a
    // reference on its contact node.
    std::vector<YpCollisionContact*> enclosing;
    std::vector<YpCollisionContact*> lists[3];

    static void hold(std::vector<YpCollisionContact*>& to,
                     const std::vector<YpCollisionContact*>& from) {
        // The new references are taken before the old ones go, so a node in both lists is not
        // released in between.
        for (YpCollisionContact* c : from) c->getContactNode()->ref();
        release(to);
        to = from;
    }
    static void release(std::vector<YpCollisionContact*>& list) {
        for (YpCollisionContact* c : list) c->getContactNode()->unref();
        list.clear();
    }
    void reset() {
        pass = 0;
        std::fill(std::begin(best), std::end(best), kNoHit);
        pending = sweep = false;
        for (auto& list : lists) release(list);
    }
    void store() {
        if (!pending) return;
        // The whole list is copied, not just the innermost node, so every Collision node around
        // the nearest hit gets its time.
        hold(lists[pass], enclosing);
        pending = false;
    }
    ~Contacts() {
        reset();
        release(enclosing);
    }
};

YpAvatarCollisionAction::YpAvatarCollisionAction()
    : stack_(10),
      contacts_(std::make_unique<Contacts>()),
      proximity_(std::make_unique<YpProximityTracker>()) {}

YpAvatarCollisionAction::~YpAvatarCollisionAction() { proximity_->clear(); }

void YpAvatarCollisionAction::setViewpointTransform(const KqrMatrix& matrix) {
    // Takes the viewpoint's space, in which the avatar's positions are given, to world space; the
    // passes need the inverse.
    viewpointTransform_ = matrix;
    viewpointTransformInverse_ = matrix.inverse();
}

void YpAvatarCollisionAction::setPreMove(const KqrVec3f& position, const KqrRotation& orientation) {
    preMovePosition_ = position;
    preMoveOrientation_ = orientation;
}

void YpAvatarCollisionAction::setStart(const KqrVec3f& position, const KqrRotation& orientation) {
    startPosition_ = position;
    startOrientation_ = orientation;
}

void YpAvatarCollisionAction::setTarget(const KqrVec3f& position, const KqrRotation& orientation) {
    targetPosition_ = position;
    targetOrientation_ = orientation;
}

void YpAvatarCollisionAction::setAvatar(float r, float t, float k, float f) {
    radius_ = r;
    torso_ = t;
    knee_ = k;
    foot_ = f;
}

void YpAvatarCollisionAction::resetProximityTracking() { proximity_->clear(); }

KqrVec3f YpAvatarCollisionAction::transformPoint(const KqrVec3f& p) const {
    KqrVec3f out;
    viewpointTransform_.multVecMatrix(p, out);
    return out;
}

// ---- the matrix stack

void YpAvatarCollisionAction::pushMatrix(const KqrMatrix& m) {
    if (top_ + 1 >= int(stack_.size())) stack_.resize(stack_.size() + 10);
    // m applies before the matrices below it, so an entry leads straight from the current node's
    // space to the cube.
    stack_[size_t(top_ + 1)] = m * stack_[size_t(top_)];
    ++top_;
    inverseValid_ = localBoxValid_ = false;
    viewMatrixDirty_ = true;
}

void YpAvatarCollisionAction::popMatrix() {
    // Entry 0, the identity that collide() puts there, is not popped.
    if (top_ > 0) --top_;
    inverseValid_ = localBoxValid_ = false;
    viewMatrixDirty_ = true;
}

// The reference points at the cache, whose content is replaced by the first call after a push or
// pop.
const KqrMatrix& YpAvatarCollisionAction::getInverseMatrix() {
    if (!inverseValid_) {
        cachedInverse_ = stack_[size_t(top_)].inverse();
        inverseValid_ = true;
    }
    return cachedInverse_;
}

const YpBox3f& YpAvatarCollisionAction::getLocalAvatarBox() {
    if (!localBoxValid_) {
        localAvatarBox_.makeEmpty();
        const float lo[3] = {-0.5f, -0.5f, -0.5f}, hi[3] = {0.5f, 0.5f, 0.5f};
        localAvatarBox_.extendBy(lo);
        localAvatarBox_.extendBy(hi);
        localAvatarBox_.transform(getInverseMatrix());
        localBoxValid_ = true;
    }
    return localAvatarBox_;
}

// A turned box grows when it is transformed, so true means a possible overlap and the geometry
// still has to be tested. A box that only touches the cube counts as overlapping.
bool YpAvatarCollisionAction::testBoundingBox(const YpBox3f& box) {
    if (box.isEmpty()) return false;
    YpBox3f inBox = box;
    inBox.transform(stack_[size_t(top_)]);
    for (int a = 0; a < 3; ++a)
        if (inBox.min[a] > 0.5f || inBox.max[a] < -0.5f) return false;
    return true;
}

// ---- contacts

void YpAvatarCollisionAction::setRange(float a, float end) {
    contacts_->a = a;
    // An empty range gets the factor 0, so a hit in it has the fraction 0 instead of a division by
    // zero.
    contacts_->k = end != a ? 1.0f / (end - a) : 0.0f;
}

void YpAvatarCollisionAction::recordHit(float value) {
    if (contacts_->sweep) return;
    // In a range from -0.3 to 0.5 a hit at 0.1 gives 0.4 / 0.8 = 0.5. The smallest fraction of the
    // pass wins; an equal one that comes later does not replace it.
    const float fraction = (value - contacts_->a) * contacts_->k;
    if (fraction < contacts_->best[contacts_->pass]) {
        contacts_->best[contacts_->pass] = fraction;
        contacts_->pending = true;
    }
}

void YpAvatarCollisionAction::storePending() { contacts_->store(); }

void YpAvatarCollisionAction::pushCollisionNode(YpCollisionContact* node) {
    // A null node is not pushed, so the caller must not pop for it.
    if (!node) return;
    storePending();
    node->getContactNode()->ref();
    contacts_->enclosing.push_back(node);
}

void YpAvatarCollisionAction::popCollisionNode() {
    storePending();
    if (contacts_->enclosing.empty()) return;
    contacts_->enclosing.back()->getContactNode()->unref();
    contacts_->enclosing.pop_back();
}

// ---- geometry

void YpAvatarCollisionAction::touchHorizontal(float x, const KqrVec3f& normal) {
    // nearestHit_ starts a pass at 0.5, so surfaces at the far face or behind a nearer one are
    // dropped and the normal stays that of the nearest.
    if (x >= nearestHit_) return;
    hitFound_ = true;
    nearestHit_ = x;
    hitNormal_ = normal;
    recordHit(x);
}

// Step 5 of the vertical pass: ceiling, ground or something in between.
void YpAvatarCollisionAction::classifyVertical(float bottom, float top, float farX, bool haveFar) {
    hitFound_ = true;
    // Objects wholly above the eye: the lowest bottom is the ceiling.
    if (bottom >= eyeLevel_) {
        if (bottom < ceiling_) {
            ceiling_ = bottom;
            if (movingUp_) recordHit(bottom);
        }
    } else if (top <= kneeLevel_) {
        // Objects wholly below the knees: the highest top is the ground, and tops beneath the box
        // are ignored.
        if (top > ground_ && top >= -0.5f) {
            ground_ = top;
            // On a rise -kneeLevel_ equals the eye level at its end. Ground the avatar stands
            // clear of by then still counts as ground but not as a contact.
            if (!(movingUp_ && -kneeLevel_ >= top + eyeLevel_ - feetLevel_)) recordHit(top);
        }
    } else if (haveFar && farX >= nearestHit_) {
        // Equal levels leave no room, so verticalPass() refuses the move. The recorded value lies
        // before the start of the range in either direction, which ranks this contact first.
        ground_ = ceiling_ = bottom;
        recordHit(movingUp_ ? -0.5f : 0.5f);
    }
}

int YpAvatarCollisionAction::collideGeometry(TeskObject* object) {
    auto* faceSet = dynamic_cast<TeskFaceSet*>(object);
    YpExecutionContext* scene = root_ ? root_->getScene() : nullptr;
    YpRenderAction* renderAction = scene ? scene->getRenderAction() : nullptr;
    TeskView* view = renderAction ? renderAction->getView() : nullptr;
    if (!faceSet || !view) return 0;
    // Face sets under one transform share the model matrix; it is set again only after a push or
    // pop.
    if (viewMatrixDirty_) {
        view->setModelMatrix(stack_[size_t(top_)].getValue());
        viewMatrixDirty_ = false;
    }
    float normal[3] = {0, 0, 0};
    if (horizontalMode_) {
        float nearest = 1;
        if (!faceSet->collide(view, 0, &nearest, nullptr, normal)) return 0;
        touchHorizontal(nearest, KqrVec3f(normal));
        return 1;
    }
    // The query along y gives the lowest and highest point, the one along x how far forward the
    // object reaches, which decides for objects at body height.
    float bottom = 1, top = -1;
    if (!faceSet->collide(view, 1, &bottom, &top, normal)) return 0;
    float farX = -1;
    const bool haveFar = faceSet->collide(view, 0, nullptr, &farX, normal);
    classifyVertical(bottom, top, farX, haveFar);
    return 1;
}

// A sphere about the node's origin, feeding the same hit handling as the face sets. A radius that
// is not positive, NaN included, hits nothing.
bool YpAvatarCollisionAction::collideSphere(float sphereRadius) {
    if (!(sphereRadius > 0)) return false;
    YpClipSphere sphere;
    sphere.init(sphereRadius, stack_[size_t(top_)]);
    if (horizontalMode_) {
        if (!sphere.clip(0, false, true)) return false;
        const float x = sphere.getNearValue();
        if (x > 0.5f) return false;
        KqrVec3f normal;
        sphere.getContactDirection(true, normal);
        touchHorizontal(x, normal);
        return true;
    }
    if (!sphere.clip(1, true, true)) return false;
    const float bottom = sphere.getNearValue(), top = sphere.getFarValue();
    const bool haveFar = sphere.clip(0, true, false) != 0;
    classifyVertical(bottom, top, haveFar ? sphere.getFarValue() : -1, haveFar);
    return true;
}

// ---- the frame

void YpAvatarCollisionAction::setBox(const KqrVec3f& t, const KqrVec3f& s, float heading,
                                     const KqrVec3f& anchor) {
    // Read from the left: a cube point is stretched and shifted along the motion, turned to the
    // heading, then moved to the anchor.
    sweepMatrix_ = scaleTranslate(t, s) * rotateY(heading) * translate(anchor);
}

KqrVec3f YpAvatarCollisionAction::boxPoint(const KqrVec3f& p) const {
    KqrVec3f out;
    sweepMatrix_.multVecMatrix(p, out);
    return out;
}

void YpAvatarCollisionAction::traversePass(int pass) {
    contacts_->pass = pass;
    // World space to the viewpoint's space, then to the cube.
    passMatrix_ = viewpointTransformInverse_ * sweepMatrix_.inverse();
    pushMatrix(passMatrix_);
    root_->collide(this);
    popMatrix();
    // A hit after the last push or pop of a Collision node is still pending here.
    storePending();
}

void YpAvatarCollisionAction::displacementSweep() {
    const KqrVec3f along = startPosition_ - preMovePosition_;
    const float length = along.length();
    if (!(length > 0)) return;
    KqrVec3f direction = along * (1.0f / length);
    KqrMatrix turn;
    turn.setRotate(KqrRotation(KqrVec3f(1, 0, 0), direction));
    // The box runs from the pre-move position to the start, hangs torso_ below the eye and leaves
    // out the legs.
    sweepMatrix_ = scaleTranslate(KqrVec3f(length / 2, -torso_ / 2, 0),
                                  KqrVec3f(length, torso_, 2 * radius_)) *
                   turn * translate(preMovePosition_);
    segmentStart_ = KqrVec3f(-0.5f, 0.5f, 0);
    segmentEnd_ = KqrVec3f(0.5f, 0.5f, 0);
    const bool wasCollecting = collecting_;
    collecting_ = false;
    // recordHit() returns early for this traversal, so the sweep yields no contact times and pass
    // 0 stays free for the horizontal pass.
    contacts_->sweep = true;
    traversePass(0);
    contacts_->sweep = false;
    collecting_ = wasCollecting;
}

// Passes 0 and 1; motion receives the horizontal motion the vertical pass
// uses.
void YpAvatarCollisionAction::horizontalPass(const KqrVec3f& d, KqrVec3f& motion, float heading) {
    const float reach = radius_ * kSqrt2;
    const float len = horizontalLength(d) + reach;
    // The box ends torso_ below the eye, so an object no higher than the knees does not stop the
    // horizontal move; the vertical pass steps onto it.
    setBox(KqrVec3f(len / 2, -torso_ / 2, 0), KqrVec3f(len, torso_, 2 * radius_), heading,
           startPosition_);
    segmentStart_ = KqrVec3f(-0.5f, 0.5f, 0);
    segmentEnd_ = KqrVec3f(0.5f - reach / len, 0.5f, 0);
    setRange(radius_ / len - 0.5f, 0.5f);
    nearestHit_ = 0.5f;
    hitFound_ = false;
    traversePass(0);
    motion = KqrVec3f(d.x, 0, d.z);
    if (!hitFound_) {
        resultPosition_ = KqrVec3f(targetPosition_.x, startPosition_.y, targetPosition_.z);
        return;
    }
    // With radius_ 0.25 and a move of 1, reach is 0.354 and len 1.354. A hit at x = 0 lies 0.677
    // ahead, so the avatar stops 0.323 from its start. A hit nearer than reach leaves it where it
    // was instead of pushing it back.
    const float x = nearestHit_;
    blockedAtStart_ = (x + 0.5f) * len < reach;
    resultPosition_ =
        blockedAtStart_ ? startPosition_ : boxPoint(KqrVec3f(x - reach / len, 0.5f, 0));
    KqrVec3f n;
    // The box is scaled unevenly, so a normal needs the inverse transpose to leave it. Only its
    // horizontal part matters; a floor's normal leaves nothing and ends the pass.
    sweepMatrix_.inverse().transpose().multDirMatrix(hitNormal_, n);
    n.y = 0;
    if (n.normalize() == 0) return;
    KqrVec3f slide = targetPosition_ - resultPosition_;
    slide.y = 0;
    // Takes out the part that runs into the wall: (1, 0, -1) against the normal (1, 0, 0) leaves
    // (0, 0, -1).
    slide -= n * slide.dot(n);
    if (slide.x * slide.x + slide.z * slide.z <= radius_ * 1e-5f) return;

    const KqrVec3f c = resultPosition_;
    KqrVec3f u(d.x, 0, d.z);
    u.normalize();
    const KqrVec3f v(-u.z, 0, u.x);
    // The footprint's extent along the wall's normal: 2 * radius_ head on, 1.414 times that at 45
    // degrees. The sliver taken off keeps the slide box from touching the wall it runs along.
    const float width =
        2 * (radius_ * (std::fabs(n.dot(u)) + std::fabs(n.dot(v))) - radius_ * 1e-5f);
    const float len2 = horizontalLength(slide) + reach;
    setBox(KqrVec3f(len2 / 2, -torso_ / 2, 0), KqrVec3f(len2, torso_, width),
           std::atan2(-slide.z, slide.x), c);
    segmentEnd_ = KqrVec3f(0.5f - reach / len2, 0.5f, 0);
    setRange(reach / len2 - 0.5f, 0.5f);
    nearestHit_ = 0.5f;
    hitFound_ = false;
    traversePass(1);
    if (!hitFound_) {
        resultPosition_ = KqrVec3f(c.x + slide.x, startPosition_.y, c.z + slide.z);
        motion = slide;
        return;
    }
    const float x2 = nearestHit_;
    if ((x2 + 0.5f) * len2 >= reach) {
        resultPosition_ = boxPoint(KqrVec3f(x2 - reach / len2, 0.5f, 0));
        motion = resultPosition_ - c;
    } else {
        resultPosition_ = c;
        motion = c - startPosition_;
    }
    motion.y = 0;
}

void YpAvatarCollisionAction::verticalPass(const KqrVec3f& d, const KqrVec3f& motion, float heading,
                                           bool moved) {
    float dy = d.y;
    if (dy > 0 && moved) {
        // A rise shrinks with the horizontal distance achieved: half the way gives half of dy.
        const float g = d.x * d.x + d.z * d.z;
        const KqrVec3f got = resultPosition_ - startPosition_;
        const float q = got.x * got.x + got.z * got.z;
        if (q < g && g > 0) dy *= std::sqrt(q / g);
    }
    // The box has room for knee_ and foot_ above the eye and below the torso, and grows by |dy| in
    // the direction of the move. With torso_ 0.85, knee_ 0.75, foot_ 0.04 and dy 0, h is 2.43 and
    // the eye, knee and feet levels are 0.175, -0.175 and -0.484.
    const float h = torso_ + 2 * (knee_ + foot_) + std::fabs(dy);
    const float s = 1 / h;
    setBox(KqrVec3f(0, (dy - torso_) / 2, 0), KqrVec3f(2 * radius_, h, 2 * radius_), heading,
           resultPosition_);
    float p = radius_ > 0 ? horizontalLength(motion) / radius_ : 0;
    if (p > 1 || p == 0) p = 1;
    // Here nearestHit_ is a limit: an object at body height blocks only if it reaches forward of
    // it, so a short step is not stopped by what lies behind.
    nearestHit_ = -p / 2;
    // Just under the box, so that ground_ >= -0.5f later means ground was found.
    ground_ = -0.50001f;
    ceiling_ = 0.5f;
    hitFound_ = false;
    horizontalMode_ = false;
    movingUp_ = dy > 0;
    if (movingUp_) {
        feetLevel_ = foot_ * s - 0.5f;
        kneeLevel_ = (foot_ + knee_) * s - 0.5f;
        eyeLevel_ = (foot_ + knee_ + torso_) * s - 0.5f;
        segmentStart_ = KqrVec3f(0, eyeLevel_, 0);
        segmentEnd_ = KqrVec3f(0, 0.5f, 0);
        setRange(eyeLevel_, 0.5f - (foot_ + knee_) * s);
    } else {
        eyeLevel_ = 0.5f - (foot_ + knee_) * s;
        kneeLevel_ = eyeLevel_ - torso_ * s;
        feetLevel_ = kneeLevel_ - knee_ * s;
        segmentStart_ = KqrVec3f(0, 0.5f, 0);
        segmentEnd_ = KqrVec3f(0, -0.5f, 0);
        setRange(feetLevel_, foot_ * s - 0.5f);
    }
    traversePass(2);
    horizontalMode_ = true;
    if (active_) airborne_ = true;
    if (!hitFound_) {
        resultPosition_.y = startPosition_.y + dy;
        return;
    }
    const float room = ceiling_ - ground_, need = eyeLevel_ - feetLevel_;
    if (room < need) {
        // No room to stand: the move is refused.
        resultPosition_ = startPosition_;
        blockedVertical_ = true;
        return;
    }
    if (!movingUp_) {
        if (ground_ >= -0.5f) {
            // landing is the feet level after the fall. With h 2.53 and dy -0.1, feetLevel_ is
            // -0.445, and ground at -0.2 lifts the avatar by 0.62, a step up. Ground up to foot_
            // below landing still ends the fall.
            const float landing = dy * s + feetLevel_;
            const float rise = ground_ >= landing ? (ground_ - feetLevel_) * h : dy;
            resultPosition_.y = startPosition_.y + rise;
            if (active_) airborne_ = false;
        } else {
            resultPosition_.y = startPosition_.y + dy;
        }
        return;
    }
    if (ground_ <= kneeLevel_ && ceiling_ >= eyeLevel_) {
        const float stand = ground_ + need;
        const float want = dy * s + eyeLevel_;
        float eye = std::max(want, stand);
        bool belowCeiling = true;
        if (eye > ceiling_) {
            // The gap under the ceiling is at most 99 percent of the spare room, so lowering the
            // eye cannot press the feet into the ground.
            eye = ceiling_ - std::min({need * 0.001f, 1e-5f, (room - need) * 0.99f});
            belowCeiling = false;
        }
        resultPosition_.y = want >= stand && belowCeiling
                                ? startPosition_.y + dy
                                : startPosition_.y + (eye - eyeLevel_) * h;
        if (active_) airborne_ = (eye - ground_) * h - (knee_ + torso_) >= foot_;
    } else {
        resultPosition_.y = startPosition_.y;
    }
}

void YpAvatarCollisionAction::sendContactTimes() {
    const float* best = contacts_->best;
    if (best[0] > 1 && best[1] > 1 && best[2] > 1) return;
    const double previous = previousTime_.getSeconds(), current = currentTime_.getSeconds();
    struct Sent {
        double t;
        int pass;
    };
    std::vector<Sent> sent;
    // If the vertical pass refused the move, the way to the wall was not travelled and its contact
    // does not count, unless the avatar was blocked at the start.
    const bool count0 = best[0] <= 1 && !(blockedVertical_ && !blockedAtStart_);
    double t0 = 0, t1 = 0;
    if (count0) {
        const float f0 = best[0] < 0 || blockedAtStart_ ? 0 : best[0];
        t0 = previous + f0 * (current - previous);
        sent.push_back({t0, 0});
    }
    const bool count1 = count0 && best[1] <= 1;
    if (count1) {
        // The slide fills the time left after the wall. From 10 s to 11 s with fractions of 0.5,
        // the wall is met at 10.5, the slide ends at 10.75 and a vertical hit falls half way to
        // that, at 10.375, and is sent first.
        t1 = t0 + std::max(best[1], 0.0f) * (current - t0);
        sent.push_back({t1, 1});
    }
    const float f2 = blockedVertical_ ? 0 : best[2];
    if (f2 <= 1) {
        const double last = count1 ? t1 : count0 ? t0 : current;
        sent.push_back({previous + f2 * (last - previous), 2});
    }
    std::stable_sort(sent.begin(), sent.end(),
                     [](const Sent& a, const Sent& b) { return a.t < b.t; });
    for (const Sent& s : sent)
        for (YpCollisionContact* c : contacts_->lists[s.pass])
            c->sendCollideTime(YpTime::fromSeconds(s.t));
}

void YpAvatarCollisionAction::collide(YpNode* traversalRoot, const YpTime& time) {
    contacts_->reset();
    proximity_->markUnvisited();
    previousTime_ = firstRun_ ? time : currentTime_;
    firstRun_ = false;
    currentTime_ = time;
    if (!traversalRoot) return;
    root_ = traversalRoot;
    // Keeps the root alive through the traversals and the events sent at the end.
    root_->ref();
    YpExecutionContext* scene = root_->getScene();
    YpRenderAction* renderAction = scene ? scene->getRenderAction() : nullptr;
    if (TeskView* view = renderAction ? renderAction->getView() : nullptr) {
        // With an identity camera the model matrix alone brings geometry into the cube.
        view->setCameraMatrix(KqrMatrix().getValue());
        viewMatrixDirty_ = true;
    }
    proximity_->setTolerance((knee_ + torso_ + radius_) * 3.33e-6f);
    horizontalMode_ = true;
    blockedAtStart_ = blockedVertical_ = false;
    top_ = 0;
    stack_[0] = KqrMatrix();
    if (preMovePosition_ != startPosition_) displacementSweep();

    proximityEnabled_ = true;
    resultOrientation_ = targetOrientation_;
    collecting_ = active_;
    const KqrVec3f d = targetPosition_ - startPosition_;
    const bool moved = std::fabs(d.x) >= radius_ * 1e-5f || std::fabs(d.z) >= radius_ * 1e-5f;
    KqrVec3f motion;
    float heading;
    if (moved) {
        heading = std::atan2(-d.z, d.x);
        horizontalPass(d, motion, heading);
    } else {
        resultPosition_ = startPosition_;
        KqrMatrix m;
        startOrientation_.getValue(m);
        // When standing, the box faces where the avatar looks, along -z of its orientation; no
        // turn gives atan2(1, 0), 90 degrees.
        heading = std::atan2(m[2][2], -m[2][0]);
    }
    verticalPass(d, motion, heading, moved);

    proximity_->setJumping(jumping_);
    YpProximityTracker::Frame frame;
    frame.preMove = preMovePosition_;
    frame.start = startPosition_;
    frame.target = targetPosition_;
    frame.result = resultPosition_;
    frame.preMoveOrientation = preMoveOrientation_;
    frame.startOrientation = startOrientation_;
    frame.resultOrientation = resultOrientation_;
    frame.previousTime = previousTime_;
    frame.currentTime = currentTime_;
    frame.localToBox = viewpointTransform_ * passMatrix_;
    proximity_->updateProximity(frame);
    proximity_->dispatchEvents();
    // Must precede the reset, which drops the references on the contact nodes.
    sendContactTimes();
    contacts_->reset();
    root_->unref();
    root_ = nullptr;
}

// ---- proximity sensors

bool YpAvatarCollisionAction::isProximityTracked(YpProximityTarget* sensor) {
    return proximity_->isTracked(sensor);
}

void YpAvatarCollisionAction::trackProximitySensor(YpProximityTarget* sensor) {
    if (!sensor) return;
    // Leads from the viewpoint's space over world and cube to the sensor's space. The cube cancels
    // out, so the result does not depend on the pass.
    proximity_->track(sensor, viewpointTransform_ * passMatrix_ * getInverseMatrix());
}
