#include <app/KxPathAlignment.h>
#include <gtest/gtest.h>
#include <managers/KxErrorMgr.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/ZvTransform.h>

#include <PathDocFixture.h>

#include <vector>

namespace {

// A box `width` long on x about its origin, placed by its own transform.
class AlignBox : public KxTestLeaf {
public:
    AlignBox(KxMetaMgr* meta, float w) : KxTestLeaf(meta), width(w) {}
    SbMatrix getLclToWorldMatrix(int) const override {
        const ZvTransform* t = getTransform();
        SbMatrix m;
        m.setTransform(t->translation.getValue(), t->rotation.getValue(), t->scale.getValue(),
                       t->scaleOrientation.getValue(), t->center.getValue());
        return m;
    }
    SbBox3f getBoundingBox(int) override {
        SbBox3f box;
        const SbMatrix m = getLclToWorldMatrix(0);
        for (float x : {-width / 2, width / 2}) {
            SbVec3f p;
            m.multVecMatrix(SbVec3f(x, 0, 0), p);
            box.extendBy(p);
        }
        return box;
    }
    float width;
};

class KxPathAlignmentTest : public PathDocTest {
protected:
    void SetUp() override {
        PathDocTest::SetUp();
        KxErrorMgr::startup();
        KxErrorMgr::clearDoNotShow();
    }
    void TearDown() override {
        KxErrorMgr::shutdown();
        PathDocTest::TearDown();
    }
    // Boxes 1, 2 and 3 long at x 0, 3 and 8, selected after the path,
    // the middle one first so the order comes from their places.
    std::vector<AlignBox*> threeBoxes(KxPathAsset* path) {
        std::vector<AlignBox*> boxes;
        const float widths[] = {1, 2, 3}, at[] = {0, 3, 8};
        for (int i = 0; i < 3; ++i) {
            auto* box = new AlignBox(&meta, widths[i]);
            box->genVrml();
            EXPECT_EQ(assets.addAsset(box, 0, 0), 1);
            box->getTransform()->translation.setValue(at[i], 0, 0);
            boxes.push_back(box);
        }
        select({path, boxes[1], boxes[0], boxes[2]});
        return boxes;
    }
    static std::vector<float> xs(const std::vector<AlignBox*>& boxes) {
        std::vector<float> out;
        for (AlignBox* b : boxes) out.push_back(b->getTransform()->translation.getValue()[0]);
        return out;
    }
    plat::ui::testing::Harness harness;
};

TEST_F(KxPathAlignmentTest, DistributesAlongAnOpenPathInOneUndoStep) {
    KxPathAsset* path = makePath({SbVec3f(0, 0, 0), SbVec3f(12, 0, 0)});
    ASSERT_NEAR(path->getLength(), 12, 1e-4f);
    std::vector<AlignBox*> boxes = threeBoxes(path);
    KxPathAlignment align(&meta);
    align.mode = KxPathLayoutMode::distribute;
    align.alignSelection(SbVec3f(1, 0, 0));

    // centres at t 0.0417, 0.4167, 0.875 of 12; the last ends at 12
    const std::vector<float> placed = xs(boxes);
    EXPECT_NEAR(placed[0], 0.5f, 1e-3f);
    EXPECT_NEAR(placed[1], 5.0f, 1e-3f);
    EXPECT_NEAR(placed[2], 10.5f, 1e-3f);
    for (AlignBox* b : boxes) EXPECT_NEAR(b->getTransform()->translation.getValue()[1], 0, 1e-4f);

    // a turn and a move per box, the later ones chained to the first
    EXPECT_EQ(cmds.getNumExecuted(), 6u);
    EXPECT_EQ(cmds.getUserVisibleCmdCount(), 1u);
    ASSERT_NE(undo(), QbCmd::Failed);
    const std::vector<float> back = xs(boxes);
    EXPECT_FLOAT_EQ(back[0], 0);
    EXPECT_FLOAT_EQ(back[1], 3);
    EXPECT_FLOAT_EQ(back[2], 8);
}

// On a path running up +y, each box's +x (the axis across the view) is
// turned onto the path and its centre lands on it; without the option only
// moves are made.
TEST_F(KxPathAlignmentTest, TurnsTheAxisAlongThePathWhenAsked) {
    for (bool orient : {true, false}) {
        SCOPED_TRACE(orient);
        KxPathAsset* path = makePath({SbVec3f(0, 0, 0), SbVec3f(0, 12, 0)});
        std::vector<AlignBox*> boxes = threeBoxes(path);
        const uint32_t before = cmds.getNumExecuted();
        KxPathAlignment align(&meta);
        align.mode = KxPathLayoutMode::pack;
        align.orientToPath = orient;
        align.alignSelection(SbVec3f(1, 0, 0));
        EXPECT_EQ(cmds.getNumExecuted() - before, orient ? 6u : 3u);
        const float centres[] = {0.5f, 2.0f, 4.5f};
        for (int i = 0; i < 3; ++i) {
            SbVec3f centre, axis;
            const SbMatrix m = boxes[static_cast<size_t>(i)]->getLclToWorldMatrix(0);
            m.multVecMatrix(SbVec3f(0, 0, 0), centre);
            m.multDirMatrix(SbVec3f(1, 0, 0), axis);
            EXPECT_NEAR(centre[0], 0, 1e-4f) << i;
            EXPECT_NEAR(centre[1], centres[i], 1e-3f) << i;
            EXPECT_NEAR(axis[0], orient ? 0.0f : 1.0f, 1e-4f) << i;
            EXPECT_NEAR(axis[1], orient ? 1.0f : 0.0f, 1e-4f) << i;
        }
        EXPECT_EQ(cmds.getUserVisibleCmdCount(), orient ? 1u : 2u);
    }
}

TEST_F(KxPathAlignmentTest, RefusesWhatCannotBePlacedAndMovesNothing) {
    struct Row {
        const char* name;
        float length;
        KxPathLayoutMode mode;
    };
    // A path of no length used to place every asset at NaN.
    const Row rows[] = {{"packed overfull", 5.0f, KxPathLayoutMode::pack},
                        {"zero length", 0.0f, KxPathLayoutMode::distribute}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KxPathAsset* path = makePath({SbVec3f(0, 0, 0), SbVec3f(row.length, 0, 0)});
        std::vector<AlignBox*> boxes = threeBoxes(path);
        harness.prompts().expect({"tarnel", 61503});
        KxPathAlignment align(&meta);
        align.mode = row.mode;
        align.alignSelection(SbVec3f(1, 0, 0));
        EXPECT_EQ(xs(boxes), (std::vector<float>{0, 3, 8}));
        EXPECT_EQ(cmds.getNumExecuted(), 0u);
    }
    EXPECT_EQ(harness.prompts().shown().size(), 2u);
}

}  // namespace
