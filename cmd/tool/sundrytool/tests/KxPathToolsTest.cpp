// The path creation tools in a document window: the circle, spiral and
// helix each make a path with a hide effect started at page load, as one
// undo step; the drag's scale goes into the path's points.

#include "SundryToolFixture.h"

#include <framework/KxWire.h>
#include <helix/KxHelixAsset.h>
#include <initiator/KxOnLoadInitiator.h>
#include <path/KxPathAsset.h>
#include <path/KxPathPoint.h>
#include <scenecore/ZvTransform.h>
#include <spiral/KxSpiralAsset.h>
#include <visibility/KxVisibilityEffects.h>

#include <algorithm>

namespace {

using plat::ui::MouseAction;

// Offset of each handle from its point along the tangent, for a circle one unit wide. The click
// test compares points and handles for exact equality, so this must be the same float that the
// tool uses.
constexpr float kxHandle = 0.27615f;

// One expected path point in the path's own space; the handles are absolute positions, not offsets
// from the point.
struct CirclePoint {
    SbVec3f at, left, right;
};

// The order is left, top, right, bottom, and each right handle leans towards the next point: the
// first point's lies at y = +0.27615, on the way to the top. The radius is 0.5, so a scale of 2
// gives a circle 2 units wide.
const CirclePoint kxCircle[4] = {
    {{-0.5f, 0, 0}, {-0.5f, -kxHandle, 0}, {-0.5f, kxHandle, 0}},
    {{0, 0.5f, 0}, {-kxHandle, 0.5f, 0}, {kxHandle, 0.5f, 0}},
    {{0.5f, 0, 0}, {0.5f, kxHandle, 0}, {0.5f, -kxHandle, 0}},
    {{0, -0.5f, 0}, {kxHandle, -0.5f, 0}, {-kxHandle, -0.5f, 0}},
};

// Multiplies component by component, with no rotation or offset, so a handle keeps its place
// relative to its point under an uneven scale.
SbVec3f scaled(const SbVec3f& v, const SbVec3f& by) {
    return SbVec3f(v[0] * by[0], v[1] * by[1], v[2] * by[2]);
}

class KxPathToolsTest : public SundryToolFixture {
protected:
    // Must run before a tool draws, since the hide effect is made along with the path. Take effect
    // counts after it, because the initiator is itself an effect in the manager.
    void withOnLoadInitiator() {
        onLoad = new KxOnLoadInitiator(doc->getMetaMgr());
        ASSERT_EQ(onLoad->isBuiltOK(), 1);
        doc->getEffectMgr()->addEffect(onLoad, 0);
        doc->setOnLoadInitiator(onLoad);
    }
    void choose(const char* tool) {
        KxSetToolCommand::setTool(QbString(tool));
        // setTool changes nothing for a name without a registered command, so a misspelt tool
        // would otherwise show up only later as a missing path.
        ASSERT_EQ(current(), tool);
    }
    // The hide effects whose asset is the path.
    std::vector<KxHideEffect*> hidesOf(KxAsset* path) {
        std::vector<KxHideEffect*> found;
        for (const auto& [id, effect] : doc->getEffectMgr()->getAllEffects())
            if (auto* hide = dynamic_cast<KxHideEffect*>(effect))
                if (hide->getAsset(0) == path) found.push_back(hide);
        return found;
    }
    // The hide effect's only input wire runs from the initiator's "loadTime"
    // to its "start".
    void expectStartedAtLoad(KxAsset* path) {
        const std::vector<KxHideEffect*> hides = hidesOf(path);
        // These two checks stop the helper before it indexes into an empty list; a second hide
        // effect on the same path also fails here.
        ASSERT_EQ(hides.size(), 1u);
        ASSERT_EQ(hides[0]->getNumInputWires(), 1u);
        KxWire* wire = hides[0]->getInputWire(0);
        EXPECT_EQ(wire->getFromEffect(), onLoad);
        EXPECT_EQ(wire->getFromName(), QbString("loadTime"));
        EXPECT_EQ(wire->getToName(), QbString("start"));
    }
    void expectCircle(KxPathAsset* path, const SbVec3f& by) {
        ASSERT_EQ(path->getNumPoints(), 4);
        EXPECT_TRUE(path->isClosed());
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // Compared within expectVec's default tolerance, as a dragged scale comes from
            // projected mouse positions and is not exact.
            const KxPathPoint* p = path->getPoint(i);
            expectVec(p->getPoint(), scaled(kxCircle[i].at, by));
            expectVec(p->getLeftHandle(), scaled(kxCircle[i].left, by));
            expectVec(p->getRightHandle(), scaled(kxCircle[i].right, by));
        }
    }

    KxOnLoadInitiator* onLoad = nullptr;
};

// Covers the whole life of a click-made circle: placed at the click, selected, tool back to
// Selection, hidden at load, then gone after one undo.
TEST_F(KxPathToolsTest, ACircleClickMakesAClosedCircleHiddenAtLoadInOneUndoStep) {
    withOnLoadInitiator();
    choose("Circle");
    // Read after the initiator is in place, so the one extra effect counted later can only be the
    // hide effect.
    const size_t assets = assetCount(), effects = effectCount();
    const uint32_t steps = undoSteps();
    click(pixelOf(1, 0.5f));
    auto* path = selected<KxPathAsset>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(current(), "Selection");
    expectVec(path->getTransform()->translation.getValue(), SbVec3f(1, 0.5f, 0));
    expectVec(path->getScaleTransform()->scale.getValue(), SbVec3f(1, 1, 1), 1e-6f);
    // The table's points exactly: the click's scale of 1 leaves them.
    ASSERT_EQ(path->getNumPoints(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(path->getPoint(i)->getPoint(), kxCircle[i].at);
        EXPECT_EQ(path->getPoint(i)->getLeftHandle(), kxCircle[i].left);
        EXPECT_EQ(path->getPoint(i)->getRightHandle(), kxCircle[i].right);
    }
    EXPECT_TRUE(path->isClosed());
    expectStartedAtLoad(path);
    EXPECT_EQ(effectCount(), effects + 1);

    // If the hide effect were a step of its own, one undo would remove just that and leave the
    // count above steps; path and effect must both be gone below.
    expectOneUndoStep(steps);
    EXPECT_EQ(assetCount(), assets);
    EXPECT_EQ(effectCount(), effects);
}

TEST_F(KxPathToolsTest, WithoutAnOnLoadInitiatorTheCircleComesWithoutTheHideEffect) {
    // Guards the premise of the test: with an initiator in the fresh document the tool would add
    // the effect.
    ASSERT_EQ(doc->getOnLoadInitiator(), nullptr);
    choose("Circle");
    const size_t assets = assetCount(), effects = effectCount();
    const uint32_t steps = undoSteps();
    click(pixelOf(0, 0));
    auto* path = selected<KxPathAsset>();
    ASSERT_NE(path, nullptr);
    expectCircle(path, SbVec3f(1, 1, 1));
    EXPECT_EQ(effectCount(), effects);
    EXPECT_TRUE(hidesOf(path).empty());
    expectOneUndoStep(steps);
    EXPECT_EQ(assetCount(), assets);
}

TEST_F(KxPathToolsTest, ADraggedCircleCarriesItsScaleInItsPointsUnlessShiftIsHeld) {
    withOnLoadInitiator();
    choose("Circle");
    // The corners lie 2 units apart in x and 1 in y, with their middle at (-0.5, 1); scale and
    // translation below follow from that.
    const plat::ui::Point from = pixelOf(-1.5f, 1.5f), to = pixelOf(0.5f, 0.5f);
    const uint32_t steps = undoSteps();
    drag(from, to);
    auto* path = selected<KxPathAsset>();
    ASSERT_NE(path, nullptr);
    expectVec(path->getScaleTransform()->scale.getValue(), SbVec3f(1, 1, 1), 1e-6f);
    // The points take the drag's scale while the scale transform stays at 1. The left point, for
    // example, moves from x = -0.5 to -1. The z factor of 2 leaves no trace, since the table's z
    // values are 0.
    expectCircle(path, SbVec3f(2, 1, 2));
    expectVec(path->getTransform()->translation.getValue(), SbVec3f(-0.5f, 1, 0));
    expectStartedAtLoad(path);
    expectOneUndoStep(steps);

    choose("Circle");
    // The same 2 by 1 extent with shift held: the larger side sets one even scale of 2, which goes
    // into the scale transform, and the points keep the table's values.
    drag(pixelOf(-1.5f, -0.5f), pixelOf(0.5f, -1.5f), true);
    path = selected<KxPathAsset>();
    ASSERT_NE(path, nullptr);
    expectVec(path->getScaleTransform()->scale.getValue(), SbVec3f(2, 2, 2));
    expectCircle(path, SbVec3f(1, 1, 1));
}

TEST_F(KxPathToolsTest, SpiralAndHelixGetTheirHideEffectAndShowTheirSize) {
    withOnLoadInitiator();
    struct Case {
        const char* tool;
        // True when the size text must carry a third number, the depth; it also tells which asset
        // class is expected.
        bool depth;
    };
    for (const Case& c : {Case{"Spiral", false}, Case{"Helix", true}}) {
        SCOPED_TRACE(c.tool);
        choose(c.tool);
        // Cleared after the switch, so that texts written while choosing the tool cannot be taken
        // for the drag's size.
        status.clear();
        const uint32_t steps = undoSteps();
        const size_t assets = assetCount();
        drag(pixelOf(-1, 1), pixelOf(1, 0));
        auto* path = selected<KxPathAsset>();
        ASSERT_NE(path, nullptr);
        // Both casts are checked in both cases, so neither asset class may pass for the other.
        EXPECT_EQ(dynamic_cast<KxHelixAsset*>(path) != nullptr, c.depth);
        EXPECT_EQ(dynamic_cast<KxSpiralAsset*>(path) != nullptr, !c.depth);
        expectStartedAtLoad(path);
        // Protects the index below: with fewer than two texts the unsigned subtraction would wrap
        // round.
        ASSERT_GE(status.size(), 2u);
        // The size is the last text but one, as another text follows it by the end of the drag.
        const std::string size = status[status.size() - 2];
        // The status shows 72 for each unit: the drag is 2 wide and 1 high, giving 144.00 and
        // 72.00, and the helix's depth equals its width.
        EXPECT_EQ(size, c.depth ? "144.00" + text(5) + "72.00" + text(5) + "144.00" + text(6)
                                : "144.00" + text(5) + "72.00" + text(6));
        expectOneUndoStep(steps);
        EXPECT_EQ(assetCount(), assets);
    }
}

}  // namespace
