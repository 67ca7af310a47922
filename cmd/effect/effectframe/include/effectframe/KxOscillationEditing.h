#pragma once
// Tri-skewer helpers of the oscillation effects: arms chosen by three
// per-axis checks, and the asset's default centre as the effect's centre
// (the shift effects).

#include <motionkit/KxTriSkewerEditing.h>

class KxAsset;
class KxEffect;
class KxFieldChanges;
class KxTriSkewerServices;

namespace KxOscillationEditing {
// Both arms of each axis whose check ("xcheck", "ycheck", "zcheck") is set.
void activateCheckedArms(const KxEffect& effect, KxTriSkewerServices& skewer);
// The checks from the dragger's +x, +y and +z arms.
void grabChecks(const KxTriSkewerServices& skewer, KxFieldChanges& changes);
// The asset's default centre becomes the effect's "center" while the asset
// keeps its own; the asset's own centre is saved for when editing ends.
void initFromDefaultCenter(KxTriSkewerEditing& editing, KxEffect& effect, KxAsset* asset);
// The dragger is set up on the effect's asset and its document has one.
KxTriSkewerServices* activeSkewer(const KxTriSkewerEditing& editing);
}  // namespace KxOscillationEditing

#include <effectframe/KxPlugInFrame.h>

// An oscillation effect edited with the tri-skewer: `Derived` gives the
// dragger configuration (static triSkewerConfig()), whether it works about
// the asset's default centre (kDefaultCentre) and its grabTriSkewerValues;
// it may add settings in configureTriSkewer.
template <class Derived, bool Shake>
class KxSkewerOscillationEffect : public KxOscillationEffect<Derived, Shake>,
                                  protected KxTriSkewerClient {
    using Oscillation = KxOscillationEffect<Derived, Shake>;

public:
    void initFromAsset(KxAsset* asset) override {
        if constexpr (Derived::kDefaultCentre)
            KxOscillationEditing::initFromDefaultCenter(editing, *this, asset);
        else
            editing.initFromAsset(asset);
    }
    bool disablesAllTools() const override { return false; }
    void disableTools() override { editing.disableTools(); }
    bool isTranslatable() const override { return false; }
    KX_TRI_SKEWER_EDITING_OVERRIDES(editing, Oscillation)

    const KxTriSkewerEditing& getTriSkewerEditing() const { return editing; }

protected:
    explicit KxSkewerOscillationEffect(KxMetaMgr* meta)
        : Oscillation(meta), editing(*this, *this, Derived::triSkewerConfig()) {}
    void beforeSetAsset() override { editing.beforeSetAsset(); }
    // The dragger while the effect edits with it; null otherwise.
    KxTriSkewerServices* activeSkewer() const {
        return KxOscillationEditing::activeSkewer(editing);
    }
    KxTriSkewerEditing& getEditing() { return editing; }

private:
    KxTriSkewerEditing editing;
};

// The create command of a plug-in effect, named after its class.
#define KX_PLUGIN_CREATE_CMD(CmdClass, EffectClass)                    \
    class CmdClass : public KxMotionCreateCmd<CmdClass, EffectClass> { \
    public:                                                            \
        using KxMotionCreateCmd::KxMotionCreateCmd;                    \
        static const QbString& doGetType();                            \
        QbString getType() const override { return doGetType(); }      \
    }

#define KX_PLUGIN_CREATE_CMD_SOURCE(CmdClass)  \
    const QbString& CmdClass::doGetType() {    \
        static const QbString type(#CmdClass); \
        return type;                           \
    }                                          \
    static_assert(true)
