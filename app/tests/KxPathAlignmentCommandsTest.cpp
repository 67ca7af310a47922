// The alignment commands run from a real document's command table.

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <app/KxPathAlignment.h>
#include <app/KxPathAlignmentCommands.h>
#include <basics/QbCompletionTask.h>
#include <framework/KxJwAssetObject.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxSelectionMgr.h>
#include <path/KxPathAsset.h>
#include <path/KxPathFeedback.h>
#include <scenecore/SbBox3f.h>

#include <gmock/gmock.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Each test gets its own document and drives the alignment through command ids, not by calling the
// aligner. Paths also serve as the assets to be moved: a straight one along x shows in its
// bounding box exactly where it was put.
class KxPathAlignmentCommandsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        KxPathFeedback::initClass();
        KxJwAssetObject::initClass();
        // The rows are registered before the document is made, and the tests then reach them
        // through that document's command map.
        kxRegisterPathAlignmentRows();
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
    }
    // Documents close first, while the rows and the path prototype still exist; removing the area
    // last lets the next SetUp register its rows afresh.
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        KxDocCommandTable::removeArea("path alignment");
        KxPathAsset::releaseProtoDef();
        ShellFixture::TearDown();
    }
    // A straight path along x from `from` to `to`.
    KxPathAsset* line(float from, float to) {
        auto* path = new KxPathAsset(doc->getMetaMgr());
        path->genVrml();
        path->appendPoint(SbVec3f(from, 0, 0));
        path->appendPoint(SbVec3f(to, 0, 0));
        path->updatePath();
        path->reparamPath();
        // Adding straight through the manager leaves nothing to undo, which the tests rely on when
        // they count steps.
        EXPECT_TRUE(doc->getAssetMgr()->addAsset(path, 0, 0));
        return path;
    }
    // Ids are passed in the order listed, so a test decides which asset counts as selected first.
    void select(std::initializer_list<KxAsset*> assets) {
        std::vector<KxElementId> ids;
        for (KxAsset* asset : assets) ids.push_back(*asset->getId());
        static_cast<KxSelectionMgr*>(doc->getMetaMgr()->getSelectionMgr())->select(ids);
    }
    static std::vector<float> xBounds(KxAsset* asset) {
        const SbBox3f box = asset->getBoundingBox(0);
        return {box.getMin()[0], box.getMax()[0]};
    }
    plat::ui::CommandState state(int id) {
        plat::ui::CommandState s(id);
        EXPECT_TRUE(doc->commands().update(s)) << id;
        return s;
    }
    // Any result other than Unexecuted is read by the tests as nothing left to take back.
    QbCmd::Result undo() { return doc->getCmdMgr()->unexecute(QbCompletionTask::theNullTask); }

    KxDoc* doc = nullptr;
};

// The size is checked first, so a list of another length fails to match before either element is
// read.
MATCHER_P2(SpansX, lo, hi, "") {
    return arg.size() == 2 && std::abs(arg[0] - lo) < 1e-3f && std::abs(arg[1] - hi) < 1e-3f;
}

TEST_F(KxPathAlignmentCommandsTest, DistributeRunsFromTheTableAsOneUndoStep) {
    KxPathAsset* path = line(0, 10);
    KxPathAsset* shortOne = line(20, 21);
    KxPathAsset* longOne = line(30, 32);
    // The long asset is selected before the short one, yet the short one must land first: places
    // along the path decide the order, not the selection.
    select({path, longOne, shortOne});
    plat::ui::CommandMap& map = doc->commands();
    for (int id : {40001, 40003, 40004, 40005, 40007}) EXPECT_TRUE(state(id).enabled()) << id;

    // Open path 10 long, extents 1 and 2: the gap is 7, ordered left to right.
    ASSERT_TRUE(map.run(40004));
    EXPECT_THAT(xBounds(shortOne), SpansX(0.f, 1.f));
    EXPECT_THAT(xBounds(longOne), SpansX(8.f, 10.f));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_THAT(xBounds(shortOne), SpansX(20.f, 21.f));
    EXPECT_THAT(xBounds(longOne), SpansX(30.f, 32.f));
    EXPECT_NE(undo(), QbCmd::Unexecuted) << "the alignment was a single step";

    // Packed, the same object keeps its mode per document.
    ASSERT_TRUE(map.run(40005));
    // Without gaps the short asset fills 0 to 1 and the long one, 2 long, follows at 1 to 3.
    EXPECT_THAT(xBounds(longOne), SpansX(1.f, 3.f));
    EXPECT_EQ(kxPathAlignmentOf(*doc).mode, KxPathLayoutMode::pack);
}

TEST_F(KxPathAlignmentCommandsTest, NothingMovesWithoutAPathAndTheOrientationPairChecks) {
    KxPathAsset* path = line(0, 10);
    KxPathAsset* other = line(20, 21);
    plat::ui::CommandMap& map = doc->commands();

    // Nothing selected: the command does nothing and leaves no undo step.
    ASSERT_TRUE(map.run(40004));
    EXPECT_THAT(xBounds(other), SpansX(20.f, 21.f));
    EXPECT_NE(undo(), QbCmd::Unexecuted);

    // Orientation starts switched on. The two items mirror one flag, so running 40001 must clear
    // it and swap both check marks.
    EXPECT_EQ(state(40007).checked(), 1);
    EXPECT_EQ(state(40001).checked(), 0);
    ASSERT_TRUE(map.run(40001));
    EXPECT_FALSE(kxPathAlignmentOf(*doc).orientToPath);
    EXPECT_EQ(state(40001).checked(), 1);
    EXPECT_EQ(state(40007).checked(), 0);

    // A single asset goes to the path's start, so 20 to 21 becomes 0 to 1.
    select({path, other});
    ASSERT_TRUE(map.run(40003));
    EXPECT_THAT(xBounds(other), SpansX(0.f, 1.f));
}

}  // namespace
