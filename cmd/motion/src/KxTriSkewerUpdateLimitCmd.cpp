/*
 * Sets the six limit distances of a dragger in one undoable step. doExecute saves the present
 * limits and applies the new ones; doUnexecute puts the saved ones back through the same
 * applyLimits. The relative flag picks which kind of distance is read and written, so it must stay
 * the same between doing and undoing.
 */
#include <motion/KxTriSkewerUpdateLimitCmd.h>

#include <framework/KxTriSkewerServices.h>

#include <new>

KxTriSkewerUpdateLimitCmd::KxTriSkewerUpdateLimitCmd(const QbString& name, KxMetaMgr* meta)
    : KxCmd(name, meta) {
    setLocalName(QbString("motion"), 25);
    setToolTip(QbString("motion"), 26);
}

// The saved limits and undoneOnce are not copied: a copy saves limits of its own when it first
// runs.
KxTriSkewerUpdateLimitCmd::KxTriSkewerUpdateLimitCmd(const KxTriSkewerUpdateLimitCmd& other)
    : KxCmd(other), triSkewer(other.triSkewer), relative(other.relative) {
    for (int i = 0; i < 6; ++i) newLimits[i] = other.newLimits[i];
}

const QbString& KxTriSkewerUpdateLimitCmd::doGetType() {
    static const QbString name("KxTriSkewerUpdateLimitCmd");
    return name;
}

bool KxTriSkewerUpdateLimitCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxTriSkewerUpdateLimitCmd::clone() const {
    return new (std::nothrow) KxTriSkewerUpdateLimitCmd(*this);
}

void KxTriSkewerUpdateLimitCmd::setLimits(float part2, float part1, float part4, float part3,
                                          float part6, float part5) {
    // The parameters come in pairs with the even part first, and this table puts them in part
    // order. setLimits(1, 2, 3, 4, 5, 6) gives part 1 the 2 and part 2 the 1.
    const float byPart[6] = {part1, part2, part3, part4, part5, part6};
    for (int i = 0; i < 6; ++i) newLimits[i] = byPart[i];
}

void KxTriSkewerUpdateLimitCmd::setAllLimits(float limit) {
    for (float& l : newLimits) l = limit;
}

void KxTriSkewerUpdateLimitCmd::applyLimits(const float (&byPart)[6]) {
    // Parts count from 1, the array from 0.
    for (int part = 1; part <= 6; ++part) {
        if (relative)
            triSkewer->setRelativeLimitDistance(part, byPart[part - 1]);
        else
            triSkewer->setLimitDistance(part, byPart[part - 1]);
    }
    // The geometry is updated once, after all six limits are in place.
    triSkewer->updateHandleGeom(true);
    triSkewer->updateContextDependentGeometry(1, 1, 1);
}

QbCmd::Result KxTriSkewerUpdateLimitCmd::doExecute() {
    // Without a dragger the step still counts as done.
    if (triSkewer == nullptr) return Executed;
    // A redo keeps the limits found before the first execution.
    if (!undoneOnce) {
        for (int part = 1; part <= 6; ++part)
            savedLimits[part - 1] = relative ? triSkewer->getRelativeLimitDistance(part)
                                             : triSkewer->getLimitDistance(part);
    }
    applyLimits(newLimits);
    return Executed;
}

QbCmd::Result KxTriSkewerUpdateLimitCmd::doUnexecute() {
    if (triSkewer == nullptr) return Unexecuted;
    undoneOnce = true;
    applyLimits(savedLimits);
    return Unexecuted;
}
