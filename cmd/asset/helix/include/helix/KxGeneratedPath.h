#pragma once
// What the generated paths (helix, spiral) share: the point count of a
// number of quarter turns, the guard against counts too small to step
// between, the final scaling or recomputation of the new points, and the
// undoable command that changes some of a generated path's parameters and
// generates it again.

#include <assetcommand/KxCreateAssetCommand.h>
#include <assetkit/KxAssetFrame.h>
#include <framework/KxElementId.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMotionMgrServices.h>
#include <managers/KxAssetMgr.h>
#include <path/KxPathAsset.h>

#include <array>
#include <new>

class QbString;

namespace KxGeneratedPath {

// The page's smallest number of turns.
constexpr float kSmallestTurns = 1.0f;

// One point per quarter turn, rounded to the nearest, plus one; 5 for 0.
int pointCount(float numTurns);

// Turns that would give between 1 and fewestPoints - 1 points (too few to
// step between) become the page's smallest value; others are kept.
float usableTurns(float numTurns, int fewestPoints);

// After the points are generated: scaled by the asset's "scale" when that
// is set and not (1, 1, 1), else recomputed and reparametrised.
void finish(KxPathAsset* path);

// The next token of a record as a number; 0 when there is none.
double readNumber(QbString& text);

}  // namespace KxGeneratedPath

// A path generated from numbered parameters, written after the asset's own
// record text; reading takes them back without generating the points.
class KxGeneratedPathAsset : public KxPathAsset {
public:
    using KxPathAsset::KxPathAsset;

    virtual float getParameter(int which) const = 0;
    virtual void setParameter(int which, float value) = 0;
    // Generates the points again from the stored parameters.
    virtual void regenerate() = 0;

    void write(QbString& text) override;
    int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                     ZvCullingGroup* cullingGroup, int fileVersion) override;
    // The parameter tokens at the front of `text`.
    virtual void readParameters(QbString& text) = 0;

protected:
    // The parameters as the record's last line.
    virtual QbString parameterText() const = 0;
};

// The create command of a generated path: every run, a redo too, generates
// the points from the asset's parameters.
template <class Derived, class Asset>
class KxGeneratedPathCreateCommand : public KxAssetCreateCommand<Derived, Asset> {
public:
    using KxAssetCreateCommand<Derived, Asset>::KxAssetCreateCommand;

protected:
    void afterExecute(Asset* asset, bool) override { asset->regenerate(); }
};

// Changes the parameters set on it (and only those) and generates the path
// again; the old values are taken on the first run and kept for every undo
// and redo. `Asset` answers getParameter/setParameter by index and
// regenerate(). The command never holds an asset of the base.
template <class Derived, class Asset, int N>
class KxGeneratedPathUpdateCmd : public KxCreateAssetCommand {
public:
    KxGeneratedPathUpdateCmd(const QbString& name, KxMetaMgr* meta, const char* module)
        : KxCreateAssetCommand(name, meta) {
        KxCmd::setLocalName(QbString(module), 5);
        KxCmd::setToolTip(QbString(module), 6);
    }

    void setAssetId(const KxElementId* asset) {
        if (asset != nullptr) assetId = *asset;
    }
    bool isOfType(const QbString& name) const override {
        return name == Derived::doGetType() || KxCreateAssetCommand::isOfType(name);
    }
    QbCmd* clone() const override {
        return new (std::nothrow) Derived(static_cast<const Derived&>(*this));
    }

    Result doExecute() override {
        Asset* asset = target();
        if (asset == nullptr) return Failed;
        if (!captured) {
            for (int i = 0; i < N; ++i)
                if (isSet[i]) oldValue[i] = asset->getParameter(i);
            captured = true;
        }
        apply(asset, newValue);
        return Executed;
    }
    Result doUnexecute() override {
        Asset* asset = target();
        if (asset == nullptr || !captured) return Failed;
        apply(asset, oldValue);
        return Unexecuted;
    }

    // The page sets parameters by number.
    void setParameter(int which, float value) {
        if (which < 0 || which >= N) return;
        newValue[which] = value;
        isSet[which] = true;
    }

private:
    Asset* target() const {
        KxMetaMgr* meta = getMetaMgr();
        auto* assets = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
        return assets != nullptr ? dynamic_cast<Asset*>(assets->findAsset(&assetId)) : nullptr;
    }
    void apply(Asset* asset, const std::array<float, N>& values) const {
        for (int i = 0; i < N; ++i)
            if (isSet[i]) asset->setParameter(i, values[i]);
        asset->regenerate();
        KxMetaMgr* meta = getMetaMgr();
        if (auto* motion = dynamic_cast<KxMotionMgrServices*>(meta->getMotionMgr()))
            motion->updateDraggerSizes();
    }

    KxElementId assetId;
    std::array<float, N> newValue{}, oldValue{};
    std::array<bool, N> isSet{};
    bool captured = false;
};
