/*
 * Checks two nodes that scale geometry by its size on screen: one keeps a shape between pixel
 * limits, the other fits its scale to a container's box. A test sets the current viewport index,
 * renders a scene from sceneWith, and mostly reads the scale cached for that viewport; the index
 * comes first, since it picks the record that the render fills. The expected numbers rest on the
 * camera's 5 pixels per unit. Roots come back with one reference for the caller to release, which
 * SurroundFixture does in its destructor.
 */
#include <scenecore/JwMinSizeMaxSize.h>
#include <scenecore/JwSurroundScale.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoOffscreenRenderer.h>
#include <scenecore/SoOrthographicCamera.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>

#include "../support/EditingTestSupport.h"
#include "RenderTestSupport.h"
#include "ViewportIndexGuard.h"

namespace {

// Opens the per-viewport records to the test.
class OpenMinSizeMaxSize : public JwMinSizeMaxSize {
public:
    using JwMinSizeMaxSize::getCachedScale;
    using JwMinSizeMaxSize::getCurVpInd;
    using JwMinSizeMaxSize::getNumViewportCaches;
};

class JwScreenSizeClampTest : public EditingTest {
protected:
    // 300 x 300 pixels seeing 60 units: 5 pixels per unit, so the unit
    // cube from -1 to 1 is 10 pixels wide.
    SoSeparator* sceneWith(SoNode* clamp, SoNode* after) {
        auto* root = new SoSeparator;
        root->ref();
        auto* camera = new SoOrthographicCamera;
        camera->position.setValue(0, 0, 50);
        camera->farDistance = 100;  // an enlarged cube stays inside the view
        camera->height = 60;
        root->addChild(camera);
        // The clamp precedes the shape, as its scale applies to what is traversed after it.
        root->addChild(clamp);
        if (after != nullptr) root->addChild(after);
        return root;
    }

public:
    // Public because SurroundFixture does not derive from this class and cannot reach sceneWith.
    SoSeparator* sceneWithContainer(SoNode* container) { return sceneWith(container, nullptr); }

protected:
    void render(SoNode* root) {
        SoGLRenderAction action(SbViewportRegion(300, 300));
        action.apply(root);
    }
    static constexpr float kPixelsPerUnit = 5.0f;

    Recording recording;
    ViewportIndexGuard guard;
};

TEST_F(JwScreenSizeClampTest, MinSizeMaxSizeKeepsTheCubeWithinItsPixelLimits) {
    struct Case {
        int min, max;
        float pixels;  // width of the unit cube as drawn
    };
    // The cube is 10 pixels wide unscaled. A maximum of 0 sets no limit, and the minimum wins when
    // it is larger than the maximum: {100, 40} gives 100. {0, 6} shrinks by 0.6, and {5, 0} leaves
    // the 10 pixels as they are.
    const Case cases[] = {{100, 0, 100}, {100, 40, 100}, {0, 0, 10}, {0, 6, 6}, {5, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "min " << c.min << " max " << c.max);
        auto* clamp = new OpenMinSizeMaxSize;
        clamp->minSizeInPixels = c.min;
        clamp->maxSizeInPixels = c.max;
        SoSeparator* root = sceneWith(clamp, new SoCube);
        ZvDB::setCurrentViewportIndex(0);
        render(root);
        const SbVec3f s = clamp->getCachedScale(0);
        EXPECT_NEAR(2.0f * s[0] * kPixelsPerUnit, c.pixels, 1.0f);
        EXPECT_EQ(s[0], s[2]) << "uniform";
        root->unref();
    }
}

TEST_F(JwScreenSizeClampTest, ClampedCubeIsDrawnAtTheMinimumWidth) {
    for (int max : {0, 40}) {
        SCOPED_TRACE(max);
        auto* clamp = new JwMinSizeMaxSize;
        clamp->minSizeInPixels = 100;
        clamp->maxSizeInPixels = max;
        auto* shape = new SoSeparator;
        auto* light = new SoLightModel;
        // Unlit colour keeps the cube pure red, so that the red byte marks its pixels.
        light->model = SoLightModel::BASE_COLOR;
        auto* color = new SoBaseColor;
        color->rgb.setValue(1, 0, 0);
        shape->addChild(light);
        shape->addChild(color);
        shape->addChild(clamp);
        shape->addChild(new SoCube);
        SoSeparator* root = sceneWith(shape, nullptr);
        ZvDB::setCurrentViewportIndex(0);
        SoOffscreenRenderer renderer(SbViewportRegion(300, 300));
        ASSERT_TRUE(renderer.render(root));
        // Three bytes a pixel and 300 pixels a row: row 150 crosses the middle of the picture, and
        // so the cube.
        const unsigned char* row = renderer.getBuffer() + 150 * 300 * 3;
        int red = 0;
        for (int x = 0; x < 300; ++x) red += row[3 * x] > 128 ? 1 : 0;
        EXPECT_NEAR(red, 100, 1);
        root->unref();
    }
}

TEST_F(JwScreenSizeClampTest, ViewportCachesGrowAndANegativeIndexUsesTheFirst) {
    auto* clamp = new OpenMinSizeMaxSize;
    clamp->minSizeInPixels = 100;
    SoSeparator* root = sceneWith(clamp, new SoCube);
    EXPECT_EQ(clamp->getNumViewportCaches(), 4);
    // Index 6 needs seven records, so the initial four grow to seven; viewport 0 keeps its
    // identity scale until it is rendered.
    ZvDB::setCurrentViewportIndex(6);
    render(root);
    EXPECT_EQ(clamp->getNumViewportCaches(), 7);
    EXPECT_EQ(clamp->getCurVpInd(), 6);
    EXPECT_NEAR(clamp->getCachedScale(6)[0], 10.0f, 0.1f);
    EXPECT_TRUE(clamp->getCachedScale(0) == SbVec3f(1, 1, 1)) << "viewport 0 not drawn yet";
    // A negative index falls back to record 0, which this render fills.
    ZvDB::setCurrentViewportIndex(-1);
    render(root);
    EXPECT_EQ(clamp->getCurVpInd(), 0);
    EXPECT_NEAR(clamp->getCachedScale(0)[0], 10.0f, 0.1f);
    root->unref();
}

TEST_F(JwScreenSizeClampTest, MinSizeMaxSizeWithoutRecalcAlwaysKeepsItsScale) {
    auto* clamp = new OpenMinSizeMaxSize;
    clamp->minSizeInPixels = 100;
    clamp->recalcAlways = FALSE;
    SoSeparator* root = sceneWith(clamp, new SoCube);
    ZvDB::setCurrentViewportIndex(0);
    render(root);
    auto* camera = static_cast<SoOrthographicCamera*>(root->getChild(0));
    // Twice the height halves the scale to 2.5 pixels per unit. The cube is then 5 pixels wide and
    // needs a factor of 20 to reach 100, but the cached 10 stays until recalc.
    camera->height = 120;  // zoom out
    render(root);
    EXPECT_NEAR(clamp->getCachedScale(0)[0], 10.0f, 0.1f) << "kept until recalc";
    clamp->recalc();
    render(root);
    EXPECT_NEAR(clamp->getCachedScale(0)[0], 20.0f, 0.2f);
    root->unref();
}

// Container: the surround scale, then a box of the given size.
struct SurroundFixture {
    SurroundFixture(JwScreenSizeClampTest* test, float w, float h, float d) {
        container = new SoSeparator;
        auto* cube = new SoCube;
        cube->width = w;
        cube->height = h;
        cube->depth = d;
        auto* holder = new SoSeparator;
        surround = new JwSurroundScale;
        // One step up from the surround scale is holder, the second is container, whose box is
        // measured.
        surround->numNodesUpToContainer = 2;
        holder->addChild(surround);
        // The box is reset after the surround scale's path: the box comes after.
        container->addChild(holder);
        container->addChild(cube);
        root = test->sceneWithContainer(container);
    }
    // Releases the whole scene, so container and surround must not be used after the fixture is
    // gone.
    ~SurroundFixture() { root->unref(); }
    SurroundFixture(const SurroundFixture&) = delete;
    SurroundFixture& operator=(const SurroundFixture&) = delete;

    SoSeparator* root;
    SoSeparator* container;
    JwSurroundScale* surround;
};

TEST_F(JwScreenSizeClampTest, SurroundScaleOfFlatAndPointBoxes) {
    ZvDB::setCurrentViewportIndex(0);
    {
        SurroundFixture flat(this, 2, 2, 0);
        flat.surround->minSizeInPixels = 0;
        render(flat.root);
        const SbVec3f s = flat.surround->getCachedScale(0);
        EXPECT_NEAR(s[0], 1.0f, 1e-5f);
        // The expected 0.01414 is a hundredth of the half diagonal, sqrt(1 + 1) = 1.414. A zero
        // here would leave the z scale without an inverse, which the product below checks.
        EXPECT_NEAR(s[2], 0.01414f, 1e-5f) << "thin, not zero";
        EXPECT_NEAR(s[2] * flat.surround->getCachedInvScale(0)[2], 1.0f, 1e-5f);
    }
    {
        SurroundFixture point(this, 0, 0, 0);
        render(point.root);
        // A point is shown 20 pixels wide: a scale of 2 gives 2 * 2 * 5. With a size of 0, set
        // next, it keeps the identity scale.
        EXPECT_NEAR(2.0f * point.surround->getCachedScale(0)[0] * kPixelsPerUnit, 20.0f, 0.01f);
        point.surround->sizeInPixelsIfPoint = 0;
        point.surround->invalidate();
        render(point.root);
        EXPECT_TRUE(point.surround->getCachedScale(0) == SbVec3f(1, 1, 1));
    }
    {
        // The cube's axes seen as 10, 10 and 0 pixels (z faces the eye): a
        // mean of 20/3, so the minimum of 50 enlarges it 7.5 times.
        SurroundFixture small(this, 2, 2, 2);
        render(small.root);
        EXPECT_NEAR(small.surround->getCachedScale(0)[0], 7.5f, 1e-3f);
        EXPECT_NEAR(small.surround->getNaturalSizeToActualSizeMultiplier(0), 7.5f, 1e-3f);
        // Neither -1 nor 99 has been rendered, and both answer with the value of viewport 0.
        EXPECT_NEAR(small.surround->getNaturalSizeToActualSizeMultiplier(-1), 7.5f, 1e-3f);
        EXPECT_NEAR(small.surround->getNaturalSizeToActualSizeMultiplier(99), 7.5f, 1e-3f);
        EXPECT_TRUE(small.surround->getUnmodifiedScale() == SbVec3f(1, 1, 1));
    }
}

TEST_F(JwScreenSizeClampTest, SurroundScaleListenersHearEachRecomputation) {
    ZvDB::setCurrentViewportIndex(0);
    SurroundFixture box(this, 2, 2, 2);
    int calls = 0;
    auto count = [](void* data, JwSurroundScale*) { ++*static_cast<int*>(data); };
    box.surround->addChangeCallback(count, &calls);
    render(box.root);
    render(box.root);
    EXPECT_EQ(calls, 1) << "a valid cache is not recomputed";
    box.surround->invalidate();
    render(box.root);
    EXPECT_EQ(calls, 2);
    // Without a container the cache never holds: every traversal tells.
    box.surround->numNodesUpToContainer = 0;
    render(box.root);
    render(box.root);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(box.surround->getCachedScale(0) == SbVec3f(1, 1, 1));
    // calls is destroyed before box, so the callback has to go first.
    box.surround->removeChangeCallback(count, &calls);
}

}  // namespace
