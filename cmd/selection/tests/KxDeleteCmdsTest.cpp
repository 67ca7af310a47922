/*
 * Runs the delete commands for selections, assets and effects against a small test document and
 * compares its wires, asset slots, row order and selection before the command, after it, and after
 * undo or redo. The fixture puts a row list on the top group and builds a view that does real
 * rewiring, while test effects steer the cases: taps the view can rewire, a refusal to let go of
 * an asset, and the on-load type. State is captured before a command runs, since the later checks
 * compare against it. The view has to exist before a selection is deleted and must be gone before
 * the document is taken down.
 */
#include <framework/KxElementType.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGHost.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGTopLevel.h>
#include <linkgraphcmds/KxLGLibraryCommands.h>
#include <selection/KxDeleteAssetCommand.h>
#include <selection/KxDeleteEffectCommand.h>
#include <selection/KxDeleteSelectionCmd.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// The view cannot be built without a host. No test here depends on layout, capture or scrolling,
// so the callbacks do nothing and the origin is a default point.
class DelTestHost : public KxLGHost {
public:
    void setSizeDirty() override {}
    void setLayoutDirty() override {}
    void updateLayout() override {}
    plat::ui::Point getScrollOrigin() const override { return {}; }
    void setCapture(bool) override {}
    void setCursor(unsigned int) override {}
};

// The real rewiring, with the sequences' reach given by the test.
class DelTestView : public KxLGTopLevel {
public:
    using KxLGTopLevel::KxLGTopLevel;
    // Appends to the caller's list without clearing it. An id with no entry in reach adds nothing,
    // so a sequence the test did not describe counts as reaching no effects.
    void findEffectsUniquelyAttachedToSequence(uint32_t id, std::vector<KxEffect*>& out) override {
        if (auto it = reach.find(id); it != reach.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
    }
    // Keyed by the initiator's id number. A test has to fill it before running the delete, because
    // the lookup happens while the command works.
    std::map<uint32_t, std::vector<KxEffect*>> reach;
};

// Its start input and done output are the taps the view rewires.
class DelTimedEffect : public KxTestEffect {
public:
    using KxTestEffect::KxTestEffect;
    // Both tap kinds answer index 0, the same index wire() uses at either end, so the wires the
    // tests make are the ones the view finds. Other kinds keep the base answer.
    long getTapIndex(TapType type) const override {
        return type == TAP_START || type == TAP_STOP_TIME ? 0 : KxTestEffect::getTapIndex(type);
    }
};

// Refuses to give up its asset: deleting it fails part-way.
class DelStuckEffect : public KxTestEffect {
public:
    using KxTestEffect::KxTestEffect;
    // Returns 0, meaning refused, only when the slot is being cleared while stuck is set. Giving
    // the effect an asset still works, so the test can set it up normally and have just the delete
    // fail.
    int setAsset(KxAsset* asset, uint32_t slot) override {
        return asset == nullptr && stuck ? 0 : KxTestEffect::setAsset(asset, slot);
    }
    bool stuck = true;
};

// Creator handed to the type registration. The test constructs its on-load effect directly with
// new, so this type needs a creator in form only.
KxElement* delMakeNothing(KxMetaMgr*) { return nullptr; }

// Of the type the document's on-load initiator has.
class DelOnLoadEffect : public KxTestEffect {
public:
    // Marked as an initiator like the ordinary effect called other in the test below, so what sets
    // the two apart there is the type.
    explicit DelOnLoadEffect(KxMetaMgr* meta) : KxTestEffect(meta, 0) {
        onLoadType();  // registered before anyone looks the type up
        setIsInitiator(1);
    }
    KxElementType getTypeId() const override { return onLoadType(); }
    // Looks the name up first and registers a type only if that fails, so an on-load type already
    // known to the program is shared rather than duplicated. The function-local static does this
    // once per process, and later calls return the same type.
    static KxElementType onLoadType() {
        static const KxElementType type = [] {
            const KxElementType known = KxElementType::fromName(QbString("OnLoadInitiator"));
            return known.isBad() ? KxElementType::createType(KxEffect::getClassTypeId(),
                                                             "KxOnLoadInitiator", &delMakeNothing)
                                 : known;
        }();
        return type;
    }
};

class KxDeleteCmdsTest : public KxCmdTestDoc {
protected:
    // The base set-up runs first because the row list is made on its top group. The view comes
    // last, built from the meta manager and the host.
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxLGUseLibraryCommands();
        rows = new KxLGRowList(top);
        view = std::make_unique<DelTestView>(&meta, &host);
    }
    // The view was built on the document's manager, so it goes before the base class takes the
    // document down. The row list is not deleted here because the top group owns it.
    void TearDown() override {
        view.reset();
        KxCmdTestDoc::TearDown();
    }

    // Returns the effect under its own class, so a caller keeps access to members such as stuck.
    // The asset is set before the effect is added, and no setAsset call follows: the tests still
    // find the asset in slot 0 and the effect in the asset's list.
    template <class E = KxTestEffect>
    E* addEffect(E* e, KxAsset* asset = nullptr) {
        if (asset != nullptr) e->setTempAssetList({asset});
        effects.addEffect(e, 0);
        // The view rewires through the effects' rows, as the program's does.
        new KxLGEffectRow(e);
        return e;
    }
    // Joins output 0 to input 0 and hands back the id number instead of the pointer, because the
    // tests look the wire up again after delete and undo. A wire that could not be made records a
    // test failure and gives 0.
    uint32_t wire(KxEffect* from, KxEffect* to) {
        KxWire* w = effects.createWire(from->getId(), 0, to->getId(), 0, nullptr);
        EXPECT_NE(w, nullptr);
        return w != nullptr ? w->getId()->getIdNum() : 0;
    }
    // Looks at direct wires only. With e0 -> e1 -> e2 it is false for e0 and e2, which is how the
    // tests tell a bridging wire from the original path.
    bool joined(KxEffect* from, KxEffect* to) const {
        for (uint32_t i = 0; i < from->getNumOutputWires(); ++i)
            if (from->getOutputWire(i)->getToEffect() == to) return true;
        return false;
    }
    // Asks the document for the element's id. The id is read from the element itself, so the
    // object must still be alive even when it has been deleted from the document.
    bool present(const KxElement* e) const { return selection.findElement(e->getId()) != nullptr; }
    // Sorted because undo has to restore which elements are selected, not the order in which they
    // were selected.
    std::vector<uint32_t> sortedSelection() const {
        std::vector<uint32_t> ids = selectedNumbers();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Left unsorted on purpose: the order of the rows is part of what undo must bring back.
    std::vector<uint32_t> topRows() const { return numbers(rows->getMembers()); }
    QbCmd::Result deleteSelection() {
        return run(new KxDeleteSelectionCmd(QbString("DeleteSelection"), &meta));
    }

    // Declared before the view, so it is destroyed after it; the view is given its address.
    DelTestHost host;
    KxLGRowList* rows = nullptr;  // owned by the top group
    std::unique_ptr<DelTestView> view;
};

// Starts from e0 -> e1 -> e2 with e1 on asset a inside group g, and deletes g and e1. The effects
// on either side of the gap must end up joined, whichever of the view and the command does the
// joining.
TEST_F(KxDeleteCmdsTest, DeletingAGroupAndAnEffectIsOneStepThatUndoRestores) {
    // Plain taps exercise the command's own joining; rewired taps let the
    // view detach the effect first. Either way E0 -> E2 must result.
    for (bool viewRewires : {false, true}) {
        SCOPED_TRACE(viewRewires ? "view rewires" : "command joins");
        // The first round ends with a redo, which leaves its step in the history. Without
        // clearing, the count of one below would fail in the second round.
        cmds.clear();
        // The leaves x and y are made before and after the group, so a group put back at the wrong
        // place shows up in the row order.
        KxAsset* x = leaf();
        KxAsset* a = leaf();
        KxAsset* b = leaf();
        KxBasicGroupAsset* g = group({a, b});
        KxAsset* y = leaf();
        auto make = [&](KxAsset* on) -> KxTestEffect* {
            return viewRewires ? addEffect(new DelTimedEffect(&meta, 1), on)
                               : addEffect(new KxTestEffect(&meta, 1), on);
        };
        KxTestEffect* e0 = make(nullptr);
        KxTestEffect* e1 = make(a);
        KxTestEffect* e2 = make(nullptr);
        const uint32_t in = wire(e0, e1);
        const uint32_t out = wire(e1, e2);
        // e1 is selected itself and also sits on a, which goes with g. It may be deleted only
        // once, and b has to go although it is not selected.
        select({g, e1});
        const std::vector<uint32_t> selected = sortedSelection();
        const std::vector<uint32_t> order = topRows();
        const std::vector<KxAsset*> members = g->getAssetList();

        ASSERT_EQ(deleteSelection(), QbCmd::Executed);
        EXPECT_EQ(cmds.getNumExecuted(), 1u);
        EXPECT_TRUE(joined(e0, e2));
        // Exactly one output: had both the view and the command joined the effects, e0 would now
        // have two.
        EXPECT_EQ(e0->getNumOutputWires(), 1u);
        for (const KxElement* gone : std::vector<const KxElement*>{g, a, b, e1})
            EXPECT_FALSE(present(gone));
        EXPECT_TRUE(selectedNumbers().empty());

        ASSERT_EQ(undo(), QbCmd::Unexecuted);
        // The wires must return under their old numbers, since that is how they are found again.
        for (uint32_t id : {in, out}) EXPECT_NE(effects.findWire(id), nullptr) << id;
        EXPECT_EQ(effects.findWire(in)->getToEffect(), e1);
        EXPECT_EQ(effects.findWire(out)->getToEffect(), e2);
        // The bridging wire has to go on undo, or e0 would lead to e2 twice, once directly and
        // once through e1.
        EXPECT_FALSE(joined(e0, e2));
        EXPECT_EQ(sortedSelection(), selected);
        EXPECT_EQ(topRows(), order);
        EXPECT_EQ(g->getAssetList(), members);
        EXPECT_EQ(a->getEffectList(), std::vector<KxEffect*>{e1});
        EXPECT_EQ(e1->getAsset(0), a);

        ASSERT_EQ(redo(), QbCmd::Executed);
        EXPECT_TRUE(joined(e0, e2));
        EXPECT_FALSE(present(g));
        EXPECT_FALSE(present(e1));
        (void)x;
        (void)y;
    }
}

// An empty selection is not an error, but it must not leave an empty undo step either. The leaf
// gives the document something that must not be touched.
TEST_F(KxDeleteCmdsTest, NothingSelectedRecordsNothing) {
    leaf();
    EXPECT_EQ(deleteSelection(), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
}

// The loop is both an output and an input of the same effect, so gathering wires from both sides
// meets it twice. Deleting it a second time would fail or upset undo.
TEST_F(KxDeleteCmdsTest, ALoopWireIsDeletedOnce) {
    KxTestEffect* e0 = effect();
    KxTestEffect* looping = effect();
    const uint32_t loop = wire(looping, looping);
    wire(e0, looping);
    select({looping});
    ASSERT_EQ(deleteSelection(), QbCmd::Executed);
    EXPECT_TRUE(effects.getAllWires().empty());
    EXPECT_FALSE(present(looping));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_NE(effects.findWire(loop), nullptr);
    EXPECT_EQ(effects.findWire(loop)->getFromEffect(), looping);
    EXPECT_EQ(effects.findWire(loop)->getToEffect(), looping);
    // The loop and the wire from e0, with no extra copy of the loop.
    EXPECT_EQ(effects.getAllWires().size(), 2u);
}

// Selecting the on-load initiator removes the effects it alone reaches and keeps the initiator
// itself. The other initiator is deleted together with what it reaches, so both outcomes are
// checked in one command.
TEST_F(KxDeleteCmdsTest, TheOnLoadInitiatorStaysWhileWhatOnlyItStartsGoes) {
    auto* onLoad = addEffect(new DelOnLoadEffect(&meta));
    KxTestEffect* started = effect();
    KxTestEffect* shared = effect();
    KxTestEffect* other = effect();
    other->setIsInitiator(1);
    KxTestEffect* startedByOther = effect();
    wire(onLoad, started);
    wire(onLoad, shared);
    wire(other, startedByOther);
    // Leaving shared out of this list is what keeps it: it is wired to the initiator too, but not
    // reported as uniquely attached.
    view->reach[onLoad->getId()->getIdNum()] = {started};
    view->reach[other->getId()->getIdNum()] = {startedByOther};
    select({onLoad, other});

    ASSERT_EQ(deleteSelection(), QbCmd::Executed);
    EXPECT_TRUE(present(onLoad));
    EXPECT_TRUE(present(shared));
    EXPECT_TRUE(joined(onLoad, shared));
    for (const KxElement* gone : std::vector<const KxElement*>{started, other, startedByOther})
        EXPECT_FALSE(present(gone));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(joined(onLoad, started));
    EXPECT_TRUE(joined(other, startedByOther));
}

// The target sits in slot 1 of user, so deleting it must empty that slot and keep the effect. The
// stale effect is listed as a user but holds the target in neither slot, so the search for its
// slot has to end without a match.
TEST_F(KxDeleteCmdsTest, AnAssetUsedInALaterSlotEmptiesItAndAStaleListingEnds) {
    KxAsset* target = leaf();
    KxTestEffect* user = effect(nullptr, 2);
    ASSERT_NE(effects.setAsset(user, target, 1, 0), 0);
    // Listed as a user without holding the asset in any later slot.
    KxTestEffect* stale = effect(nullptr, 2);
    target->linkSecondaryEffect(stale);
    select({target});

    ASSERT_EQ(deleteSelection(), QbCmd::Executed);
    EXPECT_EQ(user->getAsset(1), nullptr);
    EXPECT_FALSE(present(target));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(user->getAsset(1), target);
    EXPECT_TRUE(present(target));
    // This link was made by hand and matches no slot, so the test takes it back by hand.
    target->unlinkSecondaryEffect(stale);
}

// The asset command used alone does not remember the position within the group: {a, b, c} becomes
// {b, c}, and undo appends to give {b, c, a}. Code that needs the old order has to restore it
// separately, as deleting a whole selection does for a group's members.
TEST_F(KxDeleteCmdsTest, ADeletedMemberComesBackAtTheEndOfItsGroup) {
    KxAsset* a = leaf();
    KxAsset* b = leaf();
    KxAsset* c = leaf();
    KxBasicGroupAsset* g = group({a, b, c});
    auto* cmd = new KxDeleteAssetCommand(QbString("DeleteAsset"), &meta);
    cmd->setAsset(a);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(g->getAssetList(), (std::vector<KxAsset*>{b, c}));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(g->getAssetList(), (std::vector<KxAsset*>{b, c, a}));
    EXPECT_EQ(assets.findParent(a->getId()), g);
}

// A clone keeps no target, so it needs its own setEffect or setAsset call before it can delete
// anything. The originals are never run here.
TEST_F(KxDeleteCmdsTest, ACopiedCommandHasNothingToDelete) {
    KxTestEffect* e = effect();
    KxDeleteEffectCommand original(QbString("DeleteEffect"), &meta);
    original.setEffect(e);
    std::unique_ptr<QbCmd> copy(original.clone());
    EXPECT_EQ(static_cast<KxDeleteEffectCommand*>(copy.get())->getEffect(), nullptr);
    KxDeleteAssetCommand assetOriginal(QbString("DeleteAsset"), &meta);
    assetOriginal.setAsset(leaf());
    std::unique_ptr<QbCmd> assetCopy(assetOriginal.clone());
    EXPECT_EQ(static_cast<KxDeleteAssetCommand*>(assetCopy.get())->getAsset(), nullptr);
}

// The stuck effect refuses to leave its asset, so the command fails after work may have begun.
// Everything already done must be rolled back, including wires, selection and the other selected
// asset, because a failed command leaves no step to undo.
TEST_F(KxDeleteCmdsTest, ADeleteThatFailsPartWayLeavesTheDocumentAsItWas) {
    KxAsset* other = leaf();
    KxAsset* on = leaf();
    KxTestEffect* e0 = effect();
    auto* stuck = addEffect(new DelStuckEffect(&meta, 1), on);
    KxTestEffect* e2 = effect();
    const uint32_t in = wire(e0, stuck);
    const uint32_t out = wire(stuck, e2);
    select({other, stuck});
    const std::vector<uint32_t> selected = sortedSelection();

    EXPECT_EQ(deleteSelection(), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    EXPECT_TRUE(present(stuck));
    EXPECT_TRUE(present(other));
    ASSERT_NE(effects.findWire(in), nullptr);
    ASSERT_NE(effects.findWire(out), nullptr);
    EXPECT_EQ(effects.findWire(in)->getToEffect(), stuck);
    EXPECT_EQ(effects.findWire(out)->getToEffect(), e2);
    // A bridging wire made before the failure must not survive it.
    EXPECT_FALSE(joined(e0, e2));
    EXPECT_EQ(sortedSelection(), selected);
    EXPECT_EQ(stuck->getAsset(0), on);
    stuck->stuck = false;  // lets the document tear down
}

}  // namespace
