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
constexpr float kSqrt2 = 1.4142135f;
// Box units of "nothing hit" for the contact record.
constexpr float kNoHit = 2.0f;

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
    float a = 0, k = 0;
    bool pending = false;
    bool sweep = false;
    std::vector<YpCollisionContact*> enclosing;
    std::vector<YpCollisionContact*> lists[3];

    static void hold(std::vector<YpCollisionContact*>& to,
                     const std::vector<YpCollisionContact*>& from) {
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
      contacts(std::make_unique<Contacts>()),
      proximity(std::make_unique<YpProximityTracker>()) {}

YpAvatarCollisionAction::~YpAvatarCollisionAction() { proximity->clear(); }

void YpAvatarCollisionAction::setViewpointTransform(const KqrMatrix& matrix) {
    viewpointTransform = matrix;
    viewpointTransformInverse = matrix.inverse();
}

void YpAvatarCollisionAction::setAvatar(float r, float t, float k, float f) {
    radius = r;
    torso = t;
    knee = k;
    foot = f;
}

void YpAvatarCollisionAction::resetProximityTracking() { proximity->clear(); }

KqrVec3f YpAvatarCollisionAction::transformPoint(const KqrVec3f& p) const {
    KqrVec3f out;
    viewpointTransform.multVecMatrix(p, out);
    return out;
}

// ---- the matrix stack

void YpAvatarCollisionAction::pushMatrix(const KqrMatrix& m) {
    if (top_ + 1 >= int(stack_.size())) stack_.resize(stack_.size() + 10);
    stack_[size_t(top_ + 1)] = m * stack_[size_t(top_)];
    ++top_;
    inverseValid = localBoxValid = false;
    viewMatrixDirty = true;
}

void YpAvatarCollisionAction::popMatrix() {
    if (top_ > 0) --top_;
    inverseValid = localBoxValid = false;
    viewMatrixDirty = true;
}

const KqrMatrix& YpAvatarCollisionAction::getInverseMatrix() {
    if (!inverseValid) {
        cachedInverse = stack_[size_t(top_)].inverse();
        inverseValid = true;
    }
    return cachedInverse;
}

const YpBox3f& YpAvatarCollisionAction::getLocalAvatarBox() {
    if (!localBoxValid) {
        localAvatarBox.makeEmpty();
        const float lo[3] = {-0.5f, -0.5f, -0.5f}, hi[3] = {0.5f, 0.5f, 0.5f};
        localAvatarBox.extendBy(lo);
        localAvatarBox.extendBy(hi);
        localAvatarBox.transform(getInverseMatrix());
        localBoxValid = true;
    }
    return localAvatarBox;
}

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
    contacts->a = a;
    contacts->k = end != a ? 1.0f / (end - a) : 0.0f;
}

void YpAvatarCollisionAction::recordHit(float value) {
    if (contacts->sweep) return;
    const float fraction = (value - contacts->a) * contacts->k;
    if (fraction < contacts->best[contacts->pass]) {
        contacts->best[contacts->pass] = fraction;
        contacts->pending = true;
    }
}

void YpAvatarCollisionAction::storePending() { contacts->store(); }

void YpAvatarCollisionAction::pushCollisionNode(YpCollisionContact* node) {
    if (!node) return;
    storePending();
    node->getContactNode()->ref();
    contacts->enclosing.push_back(node);
}

void YpAvatarCollisionAction::popCollisionNode() {
    storePending();
    if (contacts->enclosing.empty()) return;
    contacts->enclosing.back()->getContactNode()->unref();
    contacts->enclosing.pop_back();
}

// ---- geometry

void YpAvatarCollisionAction::touchHorizontal(float x, const KqrVec3f& normal) {
    if (x >= nearestHit) return;
    hitFound = true;
    nearestHit = x;
    hitNormal = normal;
    recordHit(x);
}

// Step 5 of the vertical pass: ceiling, ground or something in between.
void YpAvatarCollisionAction::classifyVertical(float bottom, float top, float farX, bool haveFar) {
    hitFound = true;
    if (bottom >= eyeLevel) {
        if (bottom < ceiling) {
            ceiling = bottom;
            if (movingUp) recordHit(bottom);
        }
    } else if (top <= kneeLevel) {
        if (top > ground && top >= -0.5f) {
            ground = top;
            if (!(movingUp && -kneeLevel >= top + eyeLevel - feetLevel)) recordHit(top);
        }
    } else if (haveFar && farX >= nearestHit) {
        ground = ceiling = bottom;
        recordHit(movingUp ? -0.5f : 0.5f);
    }
}

int YpAvatarCollisionAction::collideGeometry(TeskObject* object) {
    auto* faceSet = dynamic_cast<TeskFaceSet*>(object);
    YpExecutionContext* scene = root ? root->getScene() : nullptr;
    YpRenderAction* renderAction = scene ? scene->getRenderAction() : nullptr;
    TeskView* view = renderAction ? renderAction->getView() : nullptr;
    if (!faceSet || !view) return 0;
    if (viewMatrixDirty) {
        view->setModelMatrix(stack_[size_t(top_)].getValue());
        viewMatrixDirty = false;
    }
    float normal[3] = {0, 0, 0};
    if (horizontalMode) {
        float nearest = 1;
        if (!faceSet->collide(view, 0, &nearest, nullptr, normal)) return 0;
        touchHorizontal(nearest, KqrVec3f(normal));
        return 1;
    }
    float bottom = 1, top = -1;
    if (!faceSet->collide(view, 1, &bottom, &top, normal)) return 0;
    float farX = -1;
    const bool haveFar = faceSet->collide(view, 0, nullptr, &farX, normal);
    classifyVertical(bottom, top, farX, haveFar);
    return 1;
}

bool YpAvatarCollisionAction::collideSphere(float sphereRadius) {
    if (!(sphereRadius > 0)) return false;
    YpClipSphere sphere;
    sphere.init(sphereRadius, stack_[size_t(top_)]);
    if (horizontalMode) {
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
    sweepMatrix = scaleTranslate(t, s) * rotateY(heading) * translate(anchor);
}

KqrVec3f YpAvatarCollisionAction::boxPoint(const KqrVec3f& p) const {
    KqrVec3f out;
    sweepMatrix.multVecMatrix(p, out);
    return out;
}

void YpAvatarCollisionAction::traversePass(int pass) {
    contacts->pass = pass;
    passMatrix = viewpointTransformInverse * sweepMatrix.inverse();
    pushMatrix(passMatrix);
    root->collide(this);
    popMatrix();
    storePending();
}

void YpAvatarCollisionAction::displacementSweep() {
    const KqrVec3f along = startPosition - preMovePosition;
    const float length = along.length();
    if (!(length > 0)) return;
    KqrVec3f direction = along * (1.0f / length);
    KqrMatrix turn;
    turn.setRotate(KqrRotation(KqrVec3f(1, 0, 0), direction));
    sweepMatrix =
        scaleTranslate(KqrVec3f(length / 2, -torso / 2, 0), KqrVec3f(length, torso, 2 * radius)) *
        turn * translate(preMovePosition);
    segmentStart = KqrVec3f(-0.5f, 0.5f, 0);
    segmentEnd = KqrVec3f(0.5f, 0.5f, 0);
    const bool wasCollecting = collecting;
    collecting = false;
    contacts->sweep = true;
    traversePass(0);
    contacts->sweep = false;
    collecting = wasCollecting;
}

// Passes 0 and 1; motion receives the horizontal motion the vertical pass
// uses.
void YpAvatarCollisionAction::horizontalPass(const KqrVec3f& d, KqrVec3f& motion, float heading) {
    const float reach = radius * kSqrt2;
    const float len = horizontalLength(d) + reach;
    setBox(KqrVec3f(len / 2, -torso / 2, 0), KqrVec3f(len, torso, 2 * radius), heading,
           startPosition);
    segmentStart = KqrVec3f(-0.5f, 0.5f, 0);
    segmentEnd = KqrVec3f(0.5f - reach / len, 0.5f, 0);
    setRange(radius / len - 0.5f, 0.5f);
    nearestHit = 0.5f;
    hitFound = false;
    traversePass(0);
    motion = KqrVec3f(d.x, 0, d.z);
    if (!hitFound) {
        resultPosition = KqrVec3f(targetPosition.x, startPosition.y, targetPosition.z);
        return;
    }
    const float x = nearestHit;
    blockedAtStart = (x + 0.5f) * len < reach;
    resultPosition = blockedAtStart ? startPosition : boxPoint(KqrVec3f(x - reach / len, 0.5f, 0));
    KqrVec3f n;
    sweepMatrix.inverse().transpose().multDirMatrix(hitNormal, n);
    n.y = 0;
    if (n.normalize() == 0) return;
    KqrVec3f slide = targetPosition - resultPosition;
    slide.y = 0;
    slide -= n * slide.dot(n);
    if (slide.x * slide.x + slide.z * slide.z <= radius * 1e-5f) return;

    const KqrVec3f c = resultPosition;
    KqrVec3f u(d.x, 0, d.z);
    u.normalize();
    const KqrVec3f v(-u.z, 0, u.x);
    const float width = 2 * (radius * (std::fabs(n.dot(u)) + std::fabs(n.dot(v))) - radius * 1e-5f);
    const float len2 = horizontalLength(slide) + reach;
    setBox(KqrVec3f(len2 / 2, -torso / 2, 0), KqrVec3f(len2, torso, width),
           std::atan2(-slide.z, slide.x), c);
    segmentEnd = KqrVec3f(0.5f - reach / len2, 0.5f, 0);
    setRange(reach / len2 - 0.5f, 0.5f);
    nearestHit = 0.5f;
    hitFound = false;
    traversePass(1);
    if (!hitFound) {
        resultPosition = KqrVec3f(c.x + slide.x, startPosition.y, c.z + slide.z);
        motion = slide;
        return;
    }
    const float x2 = nearestHit;
    if ((x2 + 0.5f) * len2 >= reach) {
        resultPosition = boxPoint(KqrVec3f(x2 - reach / len2, 0.5f, 0));
        motion = resultPosition - c;
    } else {
        resultPosition = c;
        motion = c - startPosition;
    }
    motion.y = 0;
}

void YpAvatarCollisionAction::verticalPass(const KqrVec3f& d, const KqrVec3f& motion, float heading,
                                           bool moved) {
    float dy = d.y;
    if (dy > 0 && moved) {
        const float g = d.x * d.x + d.z * d.z;
        const KqrVec3f got = resultPosition - startPosition;
        const float q = got.x * got.x + got.z * got.z;
        if (q < g && g > 0) dy *= std::sqrt(q / g);
    }
    const float h = torso + 2 * (knee + foot) + std::fabs(dy);
    const float s = 1 / h;
    setBox(KqrVec3f(0, (dy - torso) / 2, 0), KqrVec3f(2 * radius, h, 2 * radius), heading,
           resultPosition);
    float p = radius > 0 ? horizontalLength(motion) / radius : 0;
    if (p > 1 || p == 0) p = 1;
    nearestHit = -p / 2;
    ground = -0.50001f;
    ceiling = 0.5f;
    hitFound = false;
    horizontalMode = false;
    movingUp = dy > 0;
    if (movingUp) {
        feetLevel = foot * s - 0.5f;
        kneeLevel = (foot + knee) * s - 0.5f;
        eyeLevel = (foot + knee + torso) * s - 0.5f;
        segmentStart = KqrVec3f(0, eyeLevel, 0);
        segmentEnd = KqrVec3f(0, 0.5f, 0);
        setRange(eyeLevel, 0.5f - (foot + knee) * s);
    } else {
        eyeLevel = 0.5f - (foot + knee) * s;
        kneeLevel = eyeLevel - torso * s;
        feetLevel = kneeLevel - knee * s;
        segmentStart = KqrVec3f(0, 0.5f, 0);
        segmentEnd = KqrVec3f(0, -0.5f, 0);
        setRange(feetLevel, foot * s - 0.5f);
    }
    traversePass(2);
    horizontalMode = true;
    if (active) airborne = true;
    if (!hitFound) {
        resultPosition.y = startPosition.y + dy;
        return;
    }
    const float room = ceiling - ground, need = eyeLevel - feetLevel;
    if (room < need) {
        // No room to stand: the move is refused.
        resultPosition = startPosition;
        blockedVertical = true;
        return;
    }
    if (!movingUp) {
        if (ground >= -0.5f) {
            const float landing = dy * s + feetLevel;
            const float rise = ground >= landing ? (ground - feetLevel) * h : dy;
            resultPosition.y = startPosition.y + rise;
            if (active) airborne = false;
        } else {
            resultPosition.y = startPosition.y + dy;
        }
        return;
    }
    if (ground <= kneeLevel && ceiling >= eyeLevel) {
        const float stand = ground + need;
        const float want = dy * s + eyeLevel;
        float eye = std::max(want, stand);
        bool belowCeiling = true;
        if (eye > ceiling) {
            eye = ceiling - std::min({need * 0.001f, 1e-5f, (room - need) * 0.99f});
            belowCeiling = false;
        }
        resultPosition.y = want >= stand && belowCeiling ? startPosition.y + dy
                                                         : startPosition.y + (eye - eyeLevel) * h;
        if (active) airborne = (eye - ground) * h - (knee + torso) >= foot;
    } else {
        resultPosition.y = startPosition.y;
    }
}

void YpAvatarCollisionAction::sendContactTimes() {
    const float* best = contacts->best;
    if (best[0] > 1 && best[1] > 1 && best[2] > 1) return;
    const double previous = previousTime.getSeconds(), current = currentTime.getSeconds();
    struct Sent {
        double t;
        int pass;
    };
    std::vector<Sent> sent;
    const bool count0 = best[0] <= 1 && !(blockedVertical && !blockedAtStart);
    double t0 = 0, t1 = 0;
    if (count0) {
        const float f0 = best[0] < 0 || blockedAtStart ? 0 : best[0];
        t0 = previous + f0 * (current - previous);
        sent.push_back({t0, 0});
    }
    const bool count1 = count0 && best[1] <= 1;
    if (count1) {
        t1 = t0 + std::max(best[1], 0.0f) * (current - t0);
        sent.push_back({t1, 1});
    }
    const float f2 = blockedVertical ? 0 : best[2];
    if (f2 <= 1) {
        const double last = count1 ? t1 : count0 ? t0 : current;
        sent.push_back({previous + f2 * (last - previous), 2});
    }
    std::stable_sort(sent.begin(), sent.end(),
                     [](const Sent& a, const Sent& b) { return a.t < b.t; });
    for (const Sent& s : sent)
        for (YpCollisionContact* c : contacts->lists[s.pass])
            c->sendCollideTime(YpTime::fromSeconds(s.t));
}

void YpAvatarCollisionAction::collide(YpNode* traversalRoot, const YpTime& time) {
    contacts->reset();
    proximity->markUnvisited();
    previousTime = firstRun ? time : currentTime;
    firstRun = false;
    currentTime = time;
    if (!traversalRoot) return;
    root = traversalRoot;
    root->ref();
    YpExecutionContext* scene = root->getScene();
    YpRenderAction* renderAction = scene ? scene->getRenderAction() : nullptr;
    if (TeskView* view = renderAction ? renderAction->getView() : nullptr) {
        view->setCameraMatrix(KqrMatrix().getValue());
        viewMatrixDirty = true;
    }
    proximity->setTolerance((knee + torso + radius) * 3.33e-6f);
    horizontalMode = true;
    blockedAtStart = blockedVertical = false;
    top_ = 0;
    stack_[0] = KqrMatrix();
    if (preMovePosition != startPosition) displacementSweep();

    proximityEnabled = true;
    resultOrientation = targetOrientation;
    collecting = active;
    const KqrVec3f d = targetPosition - startPosition;
    const bool moved = std::fabs(d.x) >= radius * 1e-5f || std::fabs(d.z) >= radius * 1e-5f;
    KqrVec3f motion;
    float heading;
    if (moved) {
        heading = std::atan2(-d.z, d.x);
        horizontalPass(d, motion, heading);
    } else {
        resultPosition = startPosition;
        KqrMatrix m;
        startOrientation.getValue(m);
        heading = std::atan2(m[2][2], -m[2][0]);
    }
    verticalPass(d, motion, heading, moved);

    proximity->setJumping(jumping);
    YpProximityTracker::Frame frame;
    frame.preMove = preMovePosition;
    frame.start = startPosition;
    frame.target = targetPosition;
    frame.result = resultPosition;
    frame.preMoveOrientation = preMoveOrientation;
    frame.startOrientation = startOrientation;
    frame.resultOrientation = resultOrientation;
    frame.previousTime = previousTime;
    frame.currentTime = currentTime;
    frame.localToBox = viewpointTransform * passMatrix;
    proximity->updateProximity(frame);
    proximity->dispatchEvents();
    sendContactTimes();
    contacts->reset();
    root->unref();
    root = nullptr;
}

// ---- proximity sensors

bool YpAvatarCollisionAction::isProximityTracked(YpProximityTarget* sensor) {
    return proximity->isTracked(sensor);
}

void YpAvatarCollisionAction::trackProximitySensor(YpProximityTarget* sensor) {
    if (!sensor) return;
    proximity->track(sensor, viewpointTransform * passMatrix * getInverseMatrix());
}
