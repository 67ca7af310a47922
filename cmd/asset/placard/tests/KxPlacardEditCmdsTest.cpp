/*
 * Tests the commands that change an existing placard: its mesh resolution, its size and the fit of
 * its texture. Each test puts a probe placard into the document directly, builds a command that
 * names it by id, and compares the placard's state after run, undo and redo. Invalid values must
 * make the command fail and leave the placard as it was.
 */
#include <placard/KxPlacardCmds.h>

#include <memory>

#include "PlacardFixture.h"

namespace {

class KxPlacardEditCmdsTest : public PlacardFixture {
protected:
    // A grid placard in the document, which keeps it.
    KxGridProbe* placard(float width, float height) {
        auto* probe = new KxGridProbe(&meta);
        probe->genVrml();
        probe->setMeshSize(4, 4);
        probe->setSize(width, height);
        // Added last and without a command, so the probe enters the document with its mesh and
        // size set and undo has no step for it.
        EXPECT_EQ(assets.addAsset(probe, 0, 0), 1);
        return probe;
    }
    template <class Cmd>
    Cmd* command(KxPlacardAsset* target) {
        auto* cmd = new Cmd(QbString(""), nullptr);
        // The placard is named by its id, so it must have been added to the document before a
        // command is made for it.
        cmd->setAssetId(target->getId());
        return cmd;
    }
    // Returns both counts as one value, so a single expectation can compare columns and rows.
    static std::pair<int, int> meshOf(const KxPlacardAsset* target) {
        int columns = 0, rows = 0;
        target->getMeshSize(columns, rows);
        return {columns, rows};
    }
    static SbVec2f vec2Of(KxAsset* asset, const char* name) {
        SbVec2f value;
        asset->getPropertyTable().getValue(QbString(name), value);
        return value;
    }
};

TEST_F(KxPlacardEditCmdsTest, CommandsAnswerTheirOwnTypesAndCopiesNameNoPlacard) {
    const KxPlacardSetResCmd res(QbString(""), nullptr);
    const KxPlacardSetSizeCmd size(QbString(""), nullptr);
    const KxRectOvalSquareTexCoordsCmd square(QbString(""), nullptr);
    kxExpectCmdTypes(res, "KxPlacardSetResCmd", {"KxPlacardSetSizeCmd"});
    kxExpectCmdTypes(size, "KxPlacardSetSizeCmd", {"KxRectOvalSquareTexCoordsCmd"});
    kxExpectCmdTypes(square, "KxRectOvalSquareTexCoordsCmd", {"KxPlacardSetResCmd"});

    KxGridProbe* probe = placard(50, 50);
    auto* set = command<KxPlacardSetResCmd>(probe);
    set->setRes(2, 2);
    // The original is set to 2 x 2 and names the probe, but the copy does not take over the
    // placard. Running the copy must therefore fail and leave the mesh at 4 x 4.
    std::unique_ptr<QbCmd> copy(set->clone());
    delete set;
    // The unique_ptr gives up the copy here, because run takes a raw command pointer like the ones
    // the other tests pass.
    EXPECT_EQ(run(dynamic_cast<KxCmd*>(copy.release())), QbCmd::Failed);
    EXPECT_EQ(meshOf(probe), (std::pair{4, 4}));
}

TEST_F(KxPlacardEditCmdsTest, ResolutionSetsTheMeshAndUndoAsksForTheOldFacets) {
    KxGridProbe* rect = placard(50, 50);
    rect->setUserRequestedFacets(16);
    ASSERT_EQ(meshOf(rect), (std::pair{4, 4}));
    auto* cmd = command<KxPlacardSetResCmd>(rect);
    cmd->setRes(6, 3);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(meshOf(rect), (std::pair{6, 3}));
    // An explicit 6 x 3 mesh replaces the facet request, and -1 marks that no request is in force.
    EXPECT_EQ(intOf(rect, "userRequestedFacets"), -1);
    EXPECT_EQ(properties.refreshed.back(), rect);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(meshOf(rect), (std::pair{4, 4}));
    // Undo has to restore the request as well as the mesh: 16 facets on a square placard are 4 x 4
    // again.
    EXPECT_EQ(intOf(rect, "userRequestedFacets"), 16);
    ASSERT_EQ(redo(), QbCmd::Executed);
    EXPECT_EQ(meshOf(rect), (std::pair{6, 3}));

    // A mesh without cells is refused before it reaches the placard.
    auto* empty = command<KxPlacardSetResCmd>(rect);
    empty->setRes(0, 3);
    EXPECT_EQ(run(empty), QbCmd::Failed);
    // A facet count is the other way to ask for a mesh, and 0 must be refused there too.
    auto* none = command<KxPlacardSetResCmd>(rect);
    none->setUserRequestedFacets(0);
    EXPECT_EQ(run(none), QbCmd::Failed);
    EXPECT_EQ(meshOf(rect), (std::pair{6, 3}));
}

TEST_F(KxPlacardEditCmdsTest, SizeChangesAndComesBack) {
    KxGridProbe* rect = placard(50, 50);
    auto* cmd = command<KxPlacardSetSizeCmd>(rect);
    cmd->setSize(100, 50);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_FLOAT_EQ(rect->getWidth(), 100);
    EXPECT_FLOAT_EQ(rect->getHeight(), 50);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_FLOAT_EQ(rect->getWidth(), 50);
    EXPECT_FLOAT_EQ(rect->getHeight(), 50);

    // A size without area would give the placard a scale of 0 or NaN.
    for (auto [w, h] : {std::pair{0.0f, 10.0f}, std::pair{10.0f, -1.0f}}) {
        auto* bad = command<KxPlacardSetSizeCmd>(rect);
        bad->setSize(w, h);
        EXPECT_EQ(run(bad), QbCmd::Failed);
        EXPECT_FLOAT_EQ(rect->getWidth(), 50);
    }
}

TEST_F(KxPlacardEditCmdsTest, SquareTextureEvensTheScaleAndUndoRestoresEverything) {
    // The placard is twice as wide as high and its texture scale is uneven, so the command has
    // something to correct on both counts.
    KxGridProbe* rect = placard(100, 50);
    KxPropertyTable& table = rect->getPropertyTable();
    table.setValue(QbString("texScale"), SbVec2f(2, 3));
    table.setValue(QbString("textureDim"), SbVec2f(0.25f, 0.5f));
    auto* texCoord = fieldOf<SoMFVec2f>(rect, "texCoord");
    ASSERT_NE(texCoord, nullptr);
    const int count = texCoord->getNum();
    ASSERT_GT(count, 0);
    // Gives every point a recognisable value, (7, 0), (7, 1) and so on. Undo can only pass by
    // restoring the saved coordinates, since computing them afresh would not yield these.
    for (int i = 0; i < count; ++i) texCoord->set1Value(i, SbVec2f(7, static_cast<float>(i)));

    ASSERT_EQ(run(command<KxRectOvalSquareTexCoordsCmd>(rect)), QbCmd::Executed);
    EXPECT_EQ(vec2Of(rect, "texScale"), SbVec2f(2, 2));
    EXPECT_NE((*texCoord)[0], SbVec2f(7, 0));
    EXPECT_NE(vec2Of(rect, "textureDim"), SbVec2f(0.25f, 0.5f));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(vec2Of(rect, "texScale"), SbVec2f(2, 3));
    EXPECT_EQ(vec2Of(rect, "textureDim"), SbVec2f(0.25f, 0.5f));
    // Checked before the loop, which would otherwise index past the end if undo restored fewer
    // points.
    ASSERT_EQ(texCoord->getNum(), count);
    for (int i = 0; i < count; ++i) EXPECT_EQ((*texCoord)[i], SbVec2f(7, static_cast<float>(i)));
}

}  // namespace
