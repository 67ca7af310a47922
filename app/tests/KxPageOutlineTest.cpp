/*
 * Builds the page guide in a group, switches it between the cross and the page rectangle, and fits
 * a viewpoint's angle to a page size. Page sizes are given in pixels and come out at 72 to the
 * unit.
 */
#include <app/KxPageOutline.h>
#include <gtest/gtest.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>
#include <scenecore/ZvViewpoint.h>

#include <cmath>

namespace {

class KxPageOutlineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZvDB::init(); }
    void SetUp() override {
        group = new ZvGroup;
        group->ref();
        buildPageGuide(group);
        viewpoint = new ZvViewpoint;
        viewpoint->ref();
    }
    void TearDown() override {
        viewpoint->unref();
        group->unref();
    }
    // Walks the group again at each call, so a check made after setPageOutline reads the nodes in
    // place at that moment and not ones that were replaced.
    ZvIndexedLineSet* lines() {
        auto* transform = dynamic_cast<ZvTransform*>(group->getChild(0));
        auto* shape = dynamic_cast<ZvShape*>(transform->getChild(0));
        return dynamic_cast<ZvIndexedLineSet*>(shape->geometry.getValue());
    }
    const SoMFVec3f& points() {
        return dynamic_cast<ZvCoordinate*>(lines()->coord.getValue())->point;
    }

    ZvGroup* group = nullptr;
    ZvViewpoint* viewpoint = nullptr;
};

TEST_F(KxPageOutlineTest, CrossAndRectangleSwitch) {
    ASSERT_NE(lines(), nullptr);
    EXPECT_EQ(points().getNum(), 72);
    // The cross is 36 separate dashes of two points: 19 across (points 0 to 37) and 17 down (38 to
    // 71). Each dash takes two indices and an end mark, which makes 108.
    EXPECT_EQ(lines()->coordIndex.getNum(), 108);
    EXPECT_EQ(points()[0], SbVec3f(-6.9375f, 0, 0));
    EXPECT_EQ(points()[37], SbVec3f(6.9375f, 0, 0));
    EXPECT_EQ(points()[38], SbVec3f(0, -6.1875f, 0));
    EXPECT_EQ(points()[71], SbVec3f(0, 6.1875f, 0));

    // 144 by 72 pixels is 2 by 1 units, centred on the origin, so the corners lie at 1 and 0.5.
    // The fifth point repeats the first to close the line.
    setPageOutline(group, true, 144, 72);
    ASSERT_EQ(points().getNum(), 5);
    EXPECT_EQ(points()[0], SbVec3f(-1, 0.5f, 0));
    EXPECT_EQ(points()[2], SbVec3f(1, -0.5f, 0));
    EXPECT_EQ(points()[4], points()[0]);
    EXPECT_EQ(lines()->coordIndex.getNum(), 5);

    setPageOutline(group, false, 144, 72);
    EXPECT_EQ(points().getNum(), 72);
}

TEST_F(KxPageOutlineTest, ViewpointFitsThePage) {
    struct Case {
        const char* name;
        int width, height;
        float z;
        float fieldOfView;
    };
    const float unchanged = 0.785398f;
    const Case cases[] = {
        {"144 by 72 at z 5", 144, 72, 5, 2 * std::atan(0.5f / 5)},
        {"no width", 0, 72, 5, unchanged},
        {"no height", 144, 0, 5, unchanged},
        // The fitted angle would divide by zero: the field of view stays.
        {"viewpoint in the page's plane", 144, 72, 0, unchanged},
    };
    // The angle is reset for each row, so a row that expects no change cannot pass on a value left
    // by the row before. In the first row half the page height is 0.5 at distance 5, giving 2 *
    // atan(0.1), about 0.199.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewpoint->fieldOfView.setValue(unchanged);
        viewpoint->position.setValue(0, 0, c.z);
        fitViewpointToPage(c.width, c.height, true, viewpoint);
        EXPECT_FLOAT_EQ(viewpoint->fieldOfView.getValue(), c.fieldOfView);
        EXPECT_TRUE(std::isfinite(viewpoint->fieldOfView.getValue()));
    }
    fitViewpointToPage(144, 72, false, viewpoint);
    EXPECT_FLOAT_EQ(viewpoint->fieldOfView.getValue(), unchanged);
}

}  // namespace
