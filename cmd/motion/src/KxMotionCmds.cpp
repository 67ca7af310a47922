/*
 * Builds, for eleven motion commands, the gesture that undoes the one a command was given. A macro
 * writes what the classes share: texts, type name, type test and clone. Each class then adds its
 * createUndoGesture, which checks the gesture's type, builds a new gesture with the same geometry
 * and fills in the opposite motion: negated for moves and turns about a line, inverted for free
 * rotations and scales, start and end swapped for limits and texture centres. A null result means
 * there is no reverse, because the gesture is null, of another class or scales by zero.
 */
#include <motion/KxMotionCmds.h>

#include <framework/KxEffectLimitGesture.h>
#include <framework/KxScale3DGesture.h>
#include <framework/KxSetUVCenterGesture.h>
#include <framework/KxTranslateCenterGesture.h>
#include <framework/KxTranslateInLineGesture.h>
#include <framework/KxTranslateLineOfSightGesture.h>
#include <framework/KxTranslatePixelsInPlaneGesture.h>
#include <scenecore/JwRotate1DGesture.h>
#include <scenecore/JwRotate3DGesture.h>
#include <scenecore/JwScale1DGesture.h>
#include <scenecore/JwScaleUniformGesture.h>
#include <scenecore/JwTranslateInPlaneGesture.h>
#include <scenecore/SbPlaneProjector.h>

#include <new>

namespace {

// The gesture as the class the command reverses, or null.
template <class G>
const G* reversible(const JwMotionGesture* g) {
    // The type test must come before the cast, since static_cast checks nothing at run time. Null
    // goes in and comes out as null, so callers need just one test.
    return g != nullptr && g->isOfType(G::getClassTypeId()) ? static_cast<const G*>(g) : nullptr;
}

// What every reverse gesture takes over from the one it reverses.
template <class G>
G* likeGiven(G* reverse, const JwMotionGesture& given) {
    // Returning G* and not the base class lets a caller wrap the new expression and still use the
    // setters of its own gesture class.
    reverse->setWhatToMove(given.getWhatToMove());
    return reverse;
}

}  // namespace

// Takes the class and the "motion" text numbers of its name and tip. #Class turns the class token
// into the type name, so the two cannot differ. isOfType tries its own name and then asks
// KxMotionCmd, so a command answers to its base names as well. clone returns null when memory runs
// out, so its caller must check.
#define KX_MOTION_CMD_SOURCE(Class, nameId, tipId)                                  \
    Class::Class(const QbString& name, KxMetaMgr* meta) : KxMotionCmd(name, meta) { \
        setLocalName(QbString("motion"), nameId);                                   \
        setToolTip(QbString("motion"), tipId);                                      \
    }                                                                               \
    const QbString& Class::doGetType() {                                            \
        static const QbString name(#Class);                                         \
        return name;                                                                \
    }                                                                               \
    bool Class::isOfType(const QbString& name) const {                              \
        return name == doGetType() || KxMotionCmd::isOfType(name);                  \
    }                                                                               \
    QbCmd* Class::clone() const { return new (std::nothrow) Class(*this); }

// Each command takes an odd number for its name and the next even one for its tip. 13 and 14 are
// left out here, so a number cannot be worked out from the place in the list.
KX_MOTION_CMD_SOURCE(KxRotate1DCmd, 1, 2)
KX_MOTION_CMD_SOURCE(KxRotate3DCmd, 3, 4)
KX_MOTION_CMD_SOURCE(KxScale1DCmd, 5, 6)
KX_MOTION_CMD_SOURCE(KxScaleUniformCmd, 7, 8)
KX_MOTION_CMD_SOURCE(KxTranslateInLineCmd, 9, 10)
KX_MOTION_CMD_SOURCE(KxTranslateInPlaneCmd, 11, 12)
KX_MOTION_CMD_SOURCE(KxTranslateLineOfSightCmd, 15, 16)
KX_MOTION_CMD_SOURCE(KxTranslatePixelsInPlaneCmd, 17, 18)
KX_MOTION_CMD_SOURCE(KxEffectLimitCmd, 19, 20)
KX_MOTION_CMD_SOURCE(KxSetUVCenterCmd, 21, 22)
KX_MOTION_CMD_SOURCE(KxScale3DCmd, 23, 24)

JwMotionGesture* KxRotate1DCmd::createUndoGesture(const JwMotionGesture* given) const {
    const auto* g = reversible<JwRotate1DGesture>(given);
    if (g == nullptr) return nullptr;
    auto* r = likeGiven(new JwRotate1DGesture(g->getWorkingToWorld(), g->getAxis()), *g);
    // The axis and working space stay the same and the angle changes sign: a turn of 30 degrees
    // gives one of -30.
    r->setMotionAmount(-g->getMotionAmount());
    return r;
}

JwMotionGesture* KxRotate3DCmd::createUndoGesture(const JwMotionGesture* given) const {
    const auto* g = reversible<JwRotate3DGesture>(given);
    if (g == nullptr) return nullptr;
    auto* r = likeGiven(new JwRotate3DGesture(g->getWorkingToWorld(), g->getCenter()), *g);
    // A free rotation has no single signed amount to negate, so the reverse takes the inverse
    // rotation about the same centre.
    r->setMotionAmount(g->getMotionAmount().inverse());
    return r;
}

JwMotionGesture* KxScale1DCmd::createUndoGesture(const JwMotionGesture* given) const {
    const auto* g = reversible<JwScale1DGesture>(given);
    // A factor of 0 has no reciprocal, so it is refused before the division below. Other factors
    // are inverted: 4 gives 0.25, and -2 gives -0.5.
    if (g == nullptr || g->getMotionAmount() == 0.0f) return nullptr;
    auto* r = likeGiven(new JwScale1DGesture(g->getWorkingToWorld(), g->getAxis()), *g);
    r->setMotionAmount(1.0f / g->getMotionAmount());
    return r;
}

JwMotionGesture* KxScaleUniformCmd::createUndoGesture(const JwMotionGesture* given) const {
    // The test asks for a JwScaleGesture, while the reverse is built as a JwScaleUniformGesture
    // about the same centre.
    const auto* g = reversible<JwScaleGesture>(given);
    if (g == nullptr || g->getMotionAmount() == 0.0f) return nullptr;
    auto* r = likeGiven(new JwScaleUniformGesture(g->getWorkingToWorld(), g->getCenter()), *g);
    r->setMotionAmount(1.0f / g->getMotionAmount());
    return r;
}

JwMotionGesture* KxScale3DCmd::createUndoGesture(const JwMotionGesture* given) const {
    const auto* g = reversible<KxScale3DGesture>(given);
    if (g == nullptr) return nullptr;
    const SbVec3f& f = g->getScaleAmount();
    // One zero factor is enough to refuse, since that axis could not be restored. Otherwise each
    // axis is inverted alone: (2, 4, 0.5) gives (0.5, 0.25, 2).
    if (f[0] == 0.0f || f[1] == 0.0f || f[2] == 0.0f) return nullptr;
    auto* r = likeGiven(new KxScale3DGesture(g->getWorkingToWorld()), *g);
    r->setCenter(g->getCenter());
    r->setScaleAmount(SbVec3f(1.0f / f[0], 1.0f / f[1], 1.0f / f[2]));
    return r;
}

JwMotionGesture* KxTranslateInLineCmd::createUndoGesture(const JwMotionGesture* given) const {
    const auto* g = reversible<KxTranslateInLineGesture>(given);
    if (g == nullptr) return nullptr;
    auto* r = likeGiven(new KxTranslateInLineGesture(g->getWorkingToWorld(), g->getLine()), *g);
    // View point and scale compensation are copied unchanged, so the way back runs under the same
    // settings as the way out.
    r->setViewPoint(g->getViewPoint());
    r->setScaleCompensation(g->getScaleCompensation());
    r->setMotionAmount(-g->getMotionAmount());
    return r;
}

JwMotionGesture* KxTranslateInPlaneCmd::createUndoGesture(const JwMotionGesture* given) const {
    // The centre gesture is tried first because it carries two centres that the plain plane branch
    // below does not pass on.
    if (const auto* c = reversible<KxTranslateCenterGesture>(given)) {
        auto* r =
            likeGiven(new KxTranslateCenterGesture(c->getWorkingToWorld(), c->getPlane()), *c);
        r->setMotionAmount(-c->getMotionAmount());
        // Old and new centre change places: a move from (0, 0, 0) to (1, 2, 0) becomes one from
        // (1, 2, 0) to (0, 0, 0).
        r->setCenter(c->getOldCenter());
        r->setOldCenter(c->getCenter());
        return r;
    }
    const auto* g = reversible<JwTranslateInPlaneGesture>(given);
    if (g == nullptr) return nullptr;
    auto* r = likeGiven(new JwTranslateInPlaneGesture(g->getWorkingToWorld(), g->getPlane()), *g);
    r->setMotionAmount(-g->getMotionAmount());
    return r;
}

JwMotionGesture* KxTranslateLineOfSightCmd::createUndoGesture(const JwMotionGesture* given) const {
    const auto* g = reversible<KxTranslateLineOfSightGesture>(given);
    if (g == nullptr) return nullptr;
    auto* r =
        likeGiven(new KxTranslateLineOfSightGesture(g->getWorkingToWorld(), g->getViewPoint()), *g);
    r->setScaleCompensation(g->getScaleCompensation());
    r->setMotionAmount(-g->getMotionAmount());
    return r;
}

JwMotionGesture* KxTranslatePixelsInPlaneCmd::createUndoGesture(
    const JwMotionGesture* given) const {
    const auto* g = reversible<KxTranslatePixelsInPlaneGesture>(given);
    if (g == nullptr) return nullptr;
    // The plane origin moves by the screen motion, projected onto the plane.
    SbPlaneProjector projector(SbPlane(g->getPlaneNormal(), g->getPlaneOrigin()), FALSE);
    projector.setViewVolume(g->getViewVolume());
    // The motion amount is in view coordinates, so it becomes a distance in space only as the
    // difference of two projected points. In an orthographic view from -1 to 1, an amount of (0.5,
    // 0.25) runs from (-1, -1) to (0, -0.5), which moves the origin by (1, 0.5).
    const SbVec3f from = projector.project(SbVec2f(0, 0));
    const SbVec3f to = projector.project(g->getMotionAmount());
    auto* r =
        likeGiven(new KxTranslatePixelsInPlaneGesture(g->getPlaneOrigin() + to - from,
                                                      g->getPlaneNormal(), g->getViewVolume()),
                  *g);
    r->setMotionAmount(-g->getMotionAmount());
    return r;
}

JwMotionGesture* KxEffectLimitCmd::createUndoGesture(const JwMotionGesture* given) const {
    const auto* g = reversible<KxEffectLimitGesture>(given);
    if (g == nullptr) return nullptr;
    auto* r = likeGiven(new KxEffectLimitGesture(g->getWorkingToWorld()), *g);
    r->setLimitAxis(g->getLimitAxis());
    r->setRelative(g->getRelative());
    // The reverse runs from the limit reached back to the first one: start 1 and limit 2.5 become
    // start 2.5 and limit 1.
    r->setLimitAmount(g->getStartLimitAmount());
    r->setStartLimitAmount(g->getLimitAmount());
    return r;
}

JwMotionGesture* KxSetUVCenterCmd::createUndoGesture(const JwMotionGesture* given) const {
    const auto* g = reversible<KxSetUVCenterGesture>(given);
    if (g == nullptr) return nullptr;
    auto* r = likeGiven(new KxSetUVCenterGesture(g->getWorkingToWorld()), *g);
    // Texture centre and location are each a pair of start and end. Both pairs are swapped, so
    // that they still describe one and the same motion, backwards.
    r->setUVCenter(g->getStartUVCenter());
    r->setStartUVCenter(g->getUVCenter());
    r->setLocation(g->getStartLocation());
    r->setStartLocation(g->getLocation());
    return r;
}
