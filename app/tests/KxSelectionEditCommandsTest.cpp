// The document's edits of the selection on real assets of a document: each
// edit is one undo step however many assets it touches.

#include "ShellFakeLeaf.h"
#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxSelectionEditCommands.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxProtoFile.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/ScratchDir.h>

#include <algorithm>
#include <vector>

namespace {

// Depth order as a list, back to front.
class SelEditSorter : public KxDepthSorter {
public:
    std::vector<KxAsset*> order;
    // Position in the list, or -1 for an asset that is not in it; the methods below use that to
    // refuse unknown assets.
    long at(KxAsset* asset) const {
        auto it = std::find(order.begin(), order.end(), asset);
        return it == order.end() ? -1 : it - order.begin();
    }
    bool canBringForward(KxAsset* a) override {
        // With three assets, positions 0 and 1 may move forward and 2 may not. The absent case is
        // tested first, since -1 + 1 would pass the size test.
        return at(a) >= 0 && at(a) + 1 < static_cast<long>(order.size());
    }
    bool canSendBackward(KxAsset* a) override { return at(a) > 0; }
    void bringForward(KxAsset* a) override {
        if (canBringForward(a)) std::swap(order[at(a)], order[at(a) + 1]);
    }
    // On an empty list size() - 1 wraps round to a huge number, but move() returns before using it
    // because the asset is not found.
    void bringToFront(KxAsset* a) override { move(a, order.size() - 1); }
    void sendBackward(KxAsset* a) override {
        if (canSendBackward(a)) std::swap(order[at(a)], order[at(a) - 1]);
    }
    void sendToBack(KxAsset* a) override { move(a, 0); }

private:
    // The target position counts in the list after the asset is taken out. Moving a to 2 in {a, b,
    // c} first leaves {b, c}, then inserts at the end and gives {b, c, a}.
    void move(KxAsset* a, size_t to) {
        if (at(a) < 0) return;
        order.erase(order.begin() + at(a));
        order.insert(order.begin() + static_cast<long>(to), a);
    }
};

class KxSelectionEditCommandsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The leaf class has to be loaded before any leaf is constructed below.
        ASSERT_TRUE(ShellFakeLeaf::loadClass(dir));
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
        // A reference to the array element, so that the new leaf is stored in leaves and not in a
        // copy of the pointer.
        for (auto*& asset : leaves) {
            asset = new ShellFakeLeaf(doc->getMetaMgr());
            asset->genVrml();
            ASSERT_TRUE(doc->getAssetMgr()->addAsset(asset, 0, 0));
        }
    }
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        // Comes after the loop that closes all documents, so no document still holds a leaf of the
        // class being unloaded.
        ShellFakeLeaf::unloadClass();
        ShellFixture::TearDown();
    }
    // The document hands out its selection manager as a more general type; the tests need calls of
    // the concrete class.
    KxSelectionMgr* selection() {
        return static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr());
    }
    // Replaces the selection with the given assets, passing their ids in the order written.
    void select(std::initializer_list<KxAsset*> assets) {
        std::vector<KxElementId> ids;
        for (KxAsset* asset : assets) ids.push_back(*asset->getId());
        selection()->select(ids);
    }
    std::vector<KxElementId> ids(std::initializer_list<KxAsset*> assets) {
        std::vector<KxElementId> result;
        for (KxAsset* asset : assets) result.push_back(*asset->getId());
        return result;
    }
    std::vector<KxAsset*> hidden() { return doc->getAssetMgr()->getHiddenAssets(); }
    // Takes back one step of the document's history, so a single call that restores everything
    // shows that the edit was one step.
    QbCmd::Result undo() { return doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask); }

    testsupport::ScratchDir dir;
    KxDoc* doc = nullptr;
    ShellFakeLeaf* leaves[3] = {};
};

// Runs each visibility edit and its undo, including two edits undone one after the other.
TEST_F(KxSelectionEditCommandsTest, HideShowAllAndHideOthersAreOneUndoEach) {
    // Copies the three pointers under short names; the leaves themselves are shared.
    auto [a, b, c] = leaves;
    KxSelectionEditCommands edits(doc->getMetaMgr());
    EXPECT_FALSE(edits.canHide());
    EXPECT_FALSE(edits.canShowAll());

    select({a, b});
    ASSERT_TRUE(edits.canHide());
    ASSERT_TRUE(edits.onHide());
    EXPECT_EQ(hidden(), (std::vector<KxAsset*>{a, b}));
    EXPECT_EQ(selection()->numSelectedElems(), 0u) << "hidden assets leave the selection";
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(hidden().empty());
    // The undo brings back the selection as well as the assets, which is why the next onHide()
    // needs no new select().
    EXPECT_EQ(selection()->getSelection(), ids({a, b}));

    ASSERT_TRUE(edits.onHide());
    ASSERT_TRUE(edits.canShowAll());
    ASSERT_TRUE(edits.onShowAll());
    EXPECT_TRUE(hidden().empty());
    EXPECT_FALSE(edits.canShowAll());
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    // The first undo takes back only the show-all, so a and b are hidden again; the second takes
    // back the hide.
    EXPECT_EQ(hidden().size(), 2u);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(hidden().empty());

    select({a, b, c});
    EXPECT_FALSE(edits.canHideUnselected()) << "everything is selected";
    select({c});
    ASSERT_TRUE(edits.canHideUnselected());
    ASSERT_TRUE(edits.onHideUnselected());
    // With c selected, the other two are hidden and c itself stays visible.
    EXPECT_EQ(hidden().size(), 2u);
    EXPECT_EQ(doc->getAssetMgr()->isAssetHidden(c), 0);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_TRUE(hidden().empty());
}

TEST_F(KxSelectionEditCommandsTest, ResetRotationOfThreeAssetsIsOneStep) {
    const SbRotation turned(SbVec3f(0, 1, 0), 0.7f);
    // Written straight to the field and not through a command, so this turn is the state that the
    // undo has to return to.
    for (ShellFakeLeaf* leaf : leaves) leaf->getTransform()->rotation.setValue(turned);
    KxSelectionEditCommands edits(doc->getMetaMgr());
    EXPECT_FALSE(edits.canResetRotation());
    select({leaves[0], leaves[1], leaves[2]});
    ASSERT_TRUE(edits.canResetRotation());
    ASSERT_TRUE(edits.onResetRotation());
    for (ShellFakeLeaf* leaf : leaves)
        EXPECT_TRUE(leaf->getTransform()->rotation.getValue().equals(
            SbRotation(SbVec3f(0, 0, 1), 0), 1e-6f));
    // A single undo has to turn all three back. Were there one step per asset, two would still be
    // unrotated.
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    for (ShellFakeLeaf* leaf : leaves)
        EXPECT_TRUE(leaf->getTransform()->rotation.getValue().equals(turned, 1e-6f));
}

// Applies the depth moves to a plain list, so each result can be compared as a whole order.
TEST_F(KxSelectionEditCommandsTest, DepthOrderMovesTheFirstSelectedAsset) {
    auto [a, b, c] = leaves;
    SelEditSorter sorter;
    sorter.order = {a, b, c};
    KxSelectionEditCommands edits(doc->getMetaMgr(), nullptr, &sorter);
    using E = KxSelectionEditCommands;
    EXPECT_FALSE(edits.canDepth(E::kToFront)) << "nothing selected";
    EXPECT_FALSE(edits.onDepth(E::kToFront));

    select({a, c});
    // a is first in the selection and already at the back, so it cannot go further. That c could
    // move back does not count.
    EXPECT_FALSE(edits.canDepth(E::kToBack));
    ASSERT_TRUE(edits.canDepth(E::kToFront));
    // The orders run from {a, b, c} to {b, c, a}, then a goes back one place to {b, a, c}. With c
    // selected, to back gives {c, b, a} and forward gives {b, c, a}.
    ASSERT_TRUE(edits.onDepth(E::kToFront));
    EXPECT_EQ(sorter.order, (std::vector<KxAsset*>{b, c, a}));
    ASSERT_TRUE(edits.onDepth(E::kBackward));
    EXPECT_EQ(sorter.order, (std::vector<KxAsset*>{b, a, c}));
    select({c});
    ASSERT_TRUE(edits.onDepth(E::kToBack));
    EXPECT_EQ(sorter.order, (std::vector<KxAsset*>{c, b, a}));
    ASSERT_TRUE(edits.onDepth(E::kForward));
    EXPECT_EQ(sorter.order, (std::vector<KxAsset*>{b, c, a}));

    // An asset that cannot be picked in the page is not manipulated.
    c->setTangible(false);
    // c is still selected and, at position 1 of 3, the sorter would let it move forward; the
    // refusal comes from the asset not being tangible.
    EXPECT_EQ(edits.getManipulatedAsset(), nullptr);
    EXPECT_FALSE(edits.canDepth(E::kForward));
}

// Through the document's rows, as the menus reach them.
TEST_F(KxSelectionEditCommandsTest, RowsEnableAndRunTheEdits) {
    plat::ui::CommandMap& map = doc->commands();
    // Asks the command map for a row's state in the way a menu does, without running the command.
    auto enabled = [&](int id) {
        plat::ui::CommandState state(id);
        map.update(state);
        return state.enabled();
    };
    for (int id : {57642, 15057, 15058}) EXPECT_TRUE(enabled(id)) << id;
    // At this point nothing is selected, nothing is hidden and the document has no depth sorter,
    // so these rows stay off.
    for (int id : {15031, 15034, 16298, 15061, 15045, 15046, 15037, 15038})
        EXPECT_FALSE(enabled(id)) << id;
    // Selects all three leaves, which in turn enables 15031.
    ASSERT_TRUE(map.run(15057));
    EXPECT_EQ(selection()->numSelectedElems(), 3u);
    ASSERT_TRUE(enabled(15031));
    map.run(15031);
    EXPECT_EQ(hidden().size(), 3u);
    EXPECT_TRUE(enabled(15034));

    SelEditSorter sorter;
    // Only two leaves are in the order, with the selected one at the back.
    sorter.order = {leaves[0], leaves[1]};
    doc->setDepthSorter(&sorter);
    select({leaves[0]});
    EXPECT_TRUE(enabled(15046));
    EXPECT_FALSE(enabled(15037));
    map.run(15046);
    EXPECT_EQ(sorter.order, (std::vector<KxAsset*>{leaves[1], leaves[0]}));
    // The sorter is a local, so the document must let go of it before the test ends and TearDown
    // closes the document.
    doc->setDepthSorter(nullptr);
}

}  // namespace
