// The axes and box feedback kits: showing, highlighting what the snap
// source snapped to, and fitting the box.

#include <scenecore/JwSnapFeedbackAxes.h>
#include <scenecore/JwSnapFeedbackBox.h>
#include <scenecore/JwSnapSource.h>
#include <scenecore/SoLineSet.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoVertexProperty.h>

#include "../support/EditingTestSupport.h"

#include <algorithm>
#include <vector>

namespace {

// Reaches a kit's inner (non-leaf) parts.
template <class Kit>
class KitProbe : public Kit {
public:
    // A switch value of -1 shows no child and -3 shows all of them. The explicit this-> is needed
    // because getAnyPart comes from a base class that depends on the template argument.
    int switchOf(const char* part) {
        return static_cast<SoSwitch*>(this->getAnyPart(part, TRUE))->whichChild.getValue();
    }
};

class JwSnapFeedbackKitsTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        source = new JwSnapSource;
        source->ref();
    }
    void TearDown() override {
        source->unref();
        EditingTest::TearDown();
    }
    // Sets the length first, so a short list really is short and keeps no values from the case
    // before.
    void setResults(const std::vector<int>& values) {
        source->bboxSnapResult.setNum(static_cast<int>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            source->bboxSnapResult.set1Value(static_cast<int>(i), values[i]);
    }
    static void expectNear(const SbVec3f& expected, const SbVec3f& actual) {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(expected[i], actual[i], 1e-4f)
                << i << " of " << actual[0] << " " << actual[1] << " " << actual[2];
    }
    JwSnapSource* source = nullptr;
};

// The start-up rows are checked as offsets from the row of JwSnapSource, so the block may move as
// a whole but its inner order may not change. Offsets 1 and 2 are left out of the list.
TEST_F(JwSnapFeedbackKitsTest, KitsTakeTheirStartUpRows) {
    const char* names[] = {"JwSnapSource",       "JwSnapFeedbackAxes",   "JwSnapFeedbackBox",
                           "JwSnapFeedbackDial", "JwSnapFeedbackPoints", "JwLayoutGuide",
                           "JwSnapTarget"};
    const int first = ZvDB::getNodeRowIndex("JwSnapSource");
    const int rows[] = {0, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(names[i]);
        const SoType type = SoType::fromName(names[i]);
        // An unknown name gives the bad type, whose method index would mean nothing, so the test
        // stops there.
        ASSERT_FALSE(type.isBad());
        EXPECT_EQ(first + rows[i], SoNode::getActionMethodIndex(type));
    }
}

// Both kits start hidden, and asking twice for the same state shows that the answer is the earlier
// state and not a sign of success.
TEST_F(JwSnapFeedbackKitsTest, ShowAnswersThePreviousState) {
    auto* axes = new JwSnapFeedbackAxes;
    auto* box = new JwSnapFeedbackBox;
    axes->ref();
    box->ref();
    EXPECT_FALSE(axes->isShown());
    EXPECT_FALSE(axes->show(TRUE));
    EXPECT_TRUE(axes->show(TRUE));
    EXPECT_TRUE(axes->show(FALSE));
    EXPECT_FALSE(box->show(TRUE));
    EXPECT_TRUE(box->show(TRUE));
    axes->unref();
    box->unref();
}

TEST_F(JwSnapFeedbackKitsTest, AxesHighlightTheSnappedAxes) {
    auto* axes = new KitProbe<JwSnapFeedbackAxes>;
    axes->ref();
    // The nine results are three for each axis in the order X, Y, Z, and one hit in a group lights
    // that axis. Entries 1 and 8 light X and Z; entry 3 lights Y. The last case has four entries
    // instead of nine and lights nothing, not even from the ones it has.
    const struct {
        std::vector<int> results;
        int x, y, z;
    } cases[] = {{{0, 1, 0, 0, 0, 0, 0, 0, 1}, -3, -1, -3},
                 {{0, 0, 0, 1, 0, 0, 0, 0, 0}, -1, -3, -1},
                 {{1, 1, 1, 1}, -1, -1, -1}};
    for (const auto& c : cases) {
        setResults(c.results);
        axes->setHighlightedAxes(source);
        EXPECT_EQ(c.x, axes->switchOf("xAxisHiliteSwitch"));
        EXPECT_EQ(c.y, axes->switchOf("yAxisHiliteSwitch"));
        EXPECT_EQ(c.z, axes->switchOf("zAxisHiliteSwitch"));
    }
    // A missing source is treated like a short result field: nothing is lit.
    axes->setHighlightedAxes(nullptr);
    EXPECT_EQ(-1, axes->switchOf("xAxisHiliteSwitch"));
    axes->setAxisMinMax(SbVec3f(0, 0, 0), SbVec3f(2, 3, 4));
    auto* zLines = static_cast<SoLineSet*>(axes->getPart("zAxisLines", TRUE));
    auto* property = static_cast<SoVertexProperty*>(zLines->vertexProperty.getValue());
    ASSERT_EQ(2, property->vertex.getNum());
    // The Z line is built along its own X direction, so a Z range of 0 to 4 ends at (4,0,0) and
    // not at (0,0,4).
    expectNear(SbVec3f(4, 0, 0), property->vertex[1]);
    EXPECT_EQ(SbColor(0.6f, 0.6f, 1.0f), axes->getColor());
    axes->unref();
}

TEST_F(JwSnapFeedbackKitsTest, BoxPlanesAndExtents) {
    auto* box = new KitProbe<JwSnapFeedbackBox>;
    box->ref();
    EXPECT_FALSE(box->isShown());
    EXPECT_TRUE(box->getMatrix() == SbMatrix::identity());
    // The names stand in the order of the result field, axis times three plus 0, 1 or 2 for min,
    // mid and max, so an index serves both.
    const char* switches[9] = {"xMinPlaneSwitch", "xMidPlaneSwitch", "xMaxPlaneSwitch",
                               "yMinPlaneSwitch", "yMidPlaneSwitch", "yMaxPlaneSwitch",
                               "zMinPlaneSwitch", "zMidPlaneSwitch", "zMaxPlaneSwitch"};
    // Entries 0 and 8 show the X min and Z max planes. A 2 in entry 4 shows nothing, so being
    // non-zero is not enough here. Three entries are too few and show nothing either.
    const struct {
        std::vector<int> results;
        std::vector<int> shown;
    } cases[] = {
        {{1, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 8}}, {{0, 0, 0, 0, 2, 0, 0, 0, 0}, {}}, {{1, 1, 1}, {}}};
    for (const auto& c : cases) {
        setResults(c.results);
        box->setHighlightedPlanes(source);
        for (int i = 0; i < 9; ++i) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(shown ? 0 : -1, box->switchOf(switches[i])) << i;
        }
    }
    // A fresh unit box: every corner is as far from the centre; the first wins.
    expectNear(SbVec3f(1, 1, 1), box->getFarthestCornerWorld(SbVec3f(0, 0, 0)));
    // From (0.5, 0.5, 0.5) the corner at -1 is 1.5 away along each axis and the one at 1 just 0.5,
    // so there is a single farthest corner.
    expectNear(SbVec3f(-1, -1, -1), box->getFarthestCornerWorld(SbVec3f(0.5f, 0.5f, 0.5f)));

    auto* sizer = static_cast<SoTransform*>(box->getPart("boxSizer", TRUE));
    // The corners may come in mixed order and are sorted per axis. X runs 0 to 2, Y 0 to 4 and Z 1
    // to 5, which gives half sizes (1,2,2) and centre (1,2,3).
    box->setWorldExtents(SbVec3f(2, 0, 5), SbVec3f(0, 4, 1));
    expectNear(SbVec3f(1, 2, 2), sizer->scaleFactor.getValue());
    expectNear(SbVec3f(1, 2, 3), sizer->translation.getValue());
    SbMatrix shift;
    shift.setTranslate(SbVec3f(10, 0, 0));
    // Set before the extents, which are given in world space and brought into the box's space
    // through this matrix: X from 10 to 12 becomes 0 to 2, with centre 1.
    box->setMatrix(shift);
    box->setWorldExtents(SbVec3f(12, 2, 2), SbVec3f(10, 0, 0));
    expectNear(SbVec3f(1, 1, 1), sizer->scaleFactor.getValue());
    expectNear(SbVec3f(1, 1, 1), sizer->translation.getValue());
    // The answer is in world space again: the local corner (2,2,2) shifted by 10 along X.
    expectNear(SbVec3f(12, 2, 2), box->getFarthestCornerWorld(SbVec3f(0, 0, 0)));
    box->unref();
}

}  // namespace
