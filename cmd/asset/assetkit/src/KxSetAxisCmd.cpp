/*
 * Switches the active axes of the tri-skewer as an undoable command. The caller first marks arms
 * with setAxisActive in a before and an after set; executing applies the after set and undoing the
 * before set through the same apply.
 */
#include <assetkit/KxSetAxisCmd.h>

#include <framework/KxMetaMgr.h>
#include <framework/KxTriSkewerServices.h>
#include <managers/KxMotionMgr.h>

#include <new>

KxSetAxisCmd::KxSetAxisCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {
    setLocalName(QbString("assetkit"), 31);
    setToolTip(QbString("assetkit"), 32);
}

KxSetAxisCmd::KxSetAxisCmd(const KxSetAxisCmd& other) : KxCmd(other) {
    for (int i = 0; i < 6; ++i) {
        beforeFlags[i] = other.beforeFlags[i];
        afterFlags[i] = other.afterFlags[i];
    }
}

const QbString& KxSetAxisCmd::doGetType() {
    static const QbString name("KxSetAxisCmd");
    return name;
}

bool KxSetAxisCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxSetAxisCmd::clone() const { return new (std::nothrow) KxSetAxisCmd(*this); }

// Arms count from 1 to 6 and land at index arm - 1, so arm 3 sets entry 2. An active of 0 is
// ignored: a mark, once set, is not cleared here.
void KxSetAxisCmd::setAxisActive(int before, int arm, int active) {
    if (active == 0 || arm < 1 || arm > 6) return;
    (before != 0 ? beforeFlags : afterFlags)[arm - 1] = 1;
}

QbCmd::Result KxSetAxisCmd::apply(const int32_t (&armFlags)[6]) {
    KxMetaMgr* meta = getMetaMgr();
    auto* motion = meta != nullptr ? dynamic_cast<KxMotionMgr*>(meta->getMotionMgr()) : nullptr;
    KxTriSkewerServices* skewer = motion != nullptr ? motion->getTriSkewer() : nullptr;
    if (skewer == nullptr) return Failed;
    skewer->clearActiveAxes();
    // Every arm is passed, also the inactive ones, so the result does not depend on earlier state.
    for (int arm = 1; arm <= 6; ++arm) skewer->setActiveAxis(arm, armFlags[arm - 1] != 0);
    skewer->setOneAxisHighlighting();
    skewer->invokeSyncDataCallbacks();
    return Executed;
}

QbCmd::Result KxSetAxisCmd::doExecute() { return apply(afterFlags); }

QbCmd::Result KxSetAxisCmd::doUnexecute() {
    const Result r = apply(beforeFlags);
    return r == Executed ? Unexecuted : r;
}
