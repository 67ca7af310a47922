/*
 * Exercises indexed line sets and point sets through four routes: validity messages, segment and
 * point counts, recorded GL calls and a bounding box computed directly. Small static builders make
 * nodes with predictable positions and colours, and a test then changes just the fields its case
 * is about. Expected values follow from those builders, so changing a position, a colour or the
 * default point count shifts results in several tests. The tests that loop over cases on the
 * shared root empty it first, since leftover children would add to the next case's totals.
 */
#include <scenecore/SoOverrideElement.h>
#include <scenecore/ZvColor.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvLineDetail.h>
#include <scenecore/ZvPointSet.h>

#include "GeometryTestSupport.h"

#include <functional>
#include <string>
#include <vector>

class ZvLineAndPointSetTest : public GeometrySceneTest {
protected:
    // Points lie on the x axis at 0, 1, ... n-1, so points(3) spans 0 to 2 and has its centre at
    // 1.
    static ZvCoordinate* points(int n) {
        auto* c = new ZvCoordinate;
        for (int i = 0; i < n; ++i) c->point.set1Value(i, SbVec3f(static_cast<float>(i), 0, 0));
        return c;
    }
    // Even entries are magenta (1, 0, 1) and odd ones blue (0, 0, 1), so neighbouring colours can
    // be told apart in recorded calls.
    static ZvColor* colors(int n) {
        auto* c = new ZvColor;
        for (int i = 0; i < n; ++i) c->color.set1Value(i, SbColor(i % 2 == 0 ? 1.0f : 0.0f, 0, 1));
        return c;
    }
    // With the default five points the valid coordinate indices are 0 to 4, and -1 ends a
    // polyline.
    static ZvIndexedLineSet* lineSet(const std::vector<int32_t>& indices, int numPoints = 5) {
        auto* ils = new ZvIndexedLineSet;
        ils->coord.setValue(points(numPoints));
        setInts(ils->coordIndex, indices);
        return ils;
    }
};

TEST_F(ZvLineAndPointSetTest, ValidityMessages) {
    struct Case {
        const char* name;
        // The lambdas return different node types; std::function converts each result to the
        // common ZvNode pointer.
        std::function<ZvNode*()> make;
        const char* message;  // null: valid
    } cases[] = {
        {"line set",
         [] {
             // The last polyline may end without a marker, and index 4 is the highest that five
             // points allow.
             return lineSet({0, 1, 2, -1, 3, 4});
         },
         nullptr},
        {"line set without coordinates",
         [] {
             ZvIndexedLineSet* ils = lineSet({0, 1});
             // Removes the coordinates the builder supplied, leaving indices that refer to
             // nothing. The point set below has no indices, and is valid without coordinates.
             ils->coord.setValue(nullptr);
             return ils;
         },
         "NULL coordinate node"},
        {"point set without coordinates", [] { return new ZvPointSet; }, nullptr},
        {"coordinate index 5 of 5",
         [] {
             return lineSet({0, 1, 5});
         },
         "index out of range for coordinate values: 5"},
        {"coordinate index below -1",
         [] {
             return lineSet({0, -2, 1});
         },
         "index out of range for coordinate values: -2"},
        {"colour markers elsewhere",
         [] {
             ZvIndexedLineSet* ils = lineSet({0, 1, 2, -1});
             ils->color.setValue(colors(3));
             // Both lists hold four entries, so only the marker position differs: 3 for the
             // coordinates, 2 for the colours.
             setInts(ils->colorIndex, {0, 1, -1, 2});
             return ils;
         },
         "end-of-line markers in wrong places in color indices"},
        {"colour index list too short",
         [] {
             ZvIndexedLineSet* ils = lineSet({0, 1, 2, -1});
             ils->color.setValue(colors(3));
             // Two colour indices face four coordinate entries. The three colours themselves would
             // be enough, so it is the length of the index list that is rejected.
             setInts(ils->colorIndex, {0, 1});
             return ils;
         },
         "insufficient number of color values"},
        {"colour index 12 of 12",
         [] {
             ZvIndexedLineSet* ils = lineSet({0, 1, 2, -1});
             ils->color.setValue(colors(12));
             // The marker sits where coordIndex has its own, leaving 12 as the only fault: twelve
             // colours take indices 0 to 11.
             setInts(ils->colorIndex, {0, 12, 1, -1});
             return ils;
         },
         "index out of range for color values: 12"},
        {"fewer colours than lines",
         [] {
             // One marker between the pairs makes two lines, while the color node holds a single
             // colour.
             ZvIndexedLineSet* ils = lineSet({0, 1, -1, 2, 3});
             ils->color.setValue(colors(1));
             ils->colorPerVertex.setValue(FALSE);
             return ils;
         },
         "fewer colors than lines"},
        {"negative per-line colour index",
         [] {
             ZvIndexedLineSet* ils = lineSet({0, 1, -1, 2, 3});
             ils->color.setValue(colors(2));
             ils->colorPerVertex.setValue(FALSE);
             // With one colour per line, -1 is no longer an end marker but an ordinary index, and
             // so out of range. Two entries for two lines keep the length check from firing first.
             setInts(ils->colorIndex, {0, -1});
             return ils;
         },
         "index out of range for color values: -1"},
        {"per-vertex colours by coordIndex",
         [] {
             // No colorIndex is set, so coordIndex selects the colours as well. Index 4 is fine
             // for the five points but lies past the four colours, 0 to 3.
             ZvIndexedLineSet* ils = lineSet({0, 1, 4});
             ils->color.setValue(colors(4));
             return ils;
         },
         "index out of range for color values: 4"},
        {"fewer colours than points",
         [] {
             auto* ps = new ZvPointSet;
             ps->coord.setValue(points(3));
             ps->color.setValue(colors(2));
             return ps;
         },
         "fewer colors than points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectValidity(c.make(), c.message);
    }
}

TEST_F(ZvLineAndPointSetTest, CountsAndSegments) {
    // A marker closes a polyline even when it has too few points for a segment: {0, -1, -1, 1, 2}
    // holds a one-point line, an empty one and a real one, giving 3 lines and 1 segment. A
    // trailing marker does not open a further line.
    struct Case {
        const char* name;
        std::vector<int32_t> indices;
        int lines, segments;
    } cases[] = {
        {"two polylines", {0, 1, 2, -1, 3, 4}, 2, 3},
        {"trailing marker", {0, 1, 2, -1}, 1, 2},
        {"empty polyline", {0, -1, -1, 1, 2}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        ZvIndexedLineSet* ils = lineSet(c.indices);
        root->addChild(ils);
        ZvCountAction count;
        count.apply(root);
        EXPECT_EQ(count.getNumSegments(), c.segments);
        EXPECT_EQ(ils->getNumLines(), c.lines);

        // The same segments reach the callback action, numbered over the set.
        std::vector<int> parts;
        SoCallbackAction action;
        action.addLineSegmentCallback(
            ZvGeometry::getClassTypeId(),
            [](void* data, SoCallbackAction*, const SoPrimitiveVertex* v1,
               const SoPrimitiveVertex*) {
                // The lambda captures nothing so that it can serve as a plain callback pointer;
                // the vector arrives through the data argument instead. The detail is cast without
                // a type check, which holds while the scene contains line sets alone.
                static_cast<std::vector<int>*>(data)->push_back(
                    static_cast<const ZvLineDetail*>(v1->getDetail())->getPartIndex());
            },
            &parts);
        action.apply(root);
        // Must stop the test on a mismatch, because the loop below indexes parts up to the
        // expected count.
        ASSERT_EQ(static_cast<int>(parts.size()), c.segments);
        // Part numbers do not restart at a marker: the two-polyline case gives 0, 1, 2 rather than
        // 0, 1, 0.
        for (int i = 0; i < c.segments; ++i) EXPECT_EQ(parts[i], i);
    }
    root->removeAllChildren();
    auto* ps = new ZvPointSet;
    ps->coord.setValue(points(4));
    root->addChild(ps);
    ZvCountAction count;
    count.apply(root);
    EXPECT_EQ(count.getNumPoints(), 4);
}

TEST_F(ZvLineAndPointSetTest, ColoursPerLineUnlessTheDiffuseColourIsOverridden) {
    for (bool overridden : {false, true}) {
        SCOPED_TRACE(overridden ? "overridden" : "own colours");
        root->removeAllChildren();
        if (overridden)
            root->addChild(new FnNode([](SoGLRenderAction* a) {
                // The flag is put into the traversal state, so this node has to come before the
                // line set it is meant to affect.
                SoOverrideElement::setDiffuseColorOverride(a->getState(), nullptr, TRUE);
            }));
        ZvIndexedLineSet* ils = lineSet({0, 1, -1, 2, 3, 4});
        ils->color.setValue(colors(2));
        ils->colorPerVertex.setValue(FALSE);
        const std::vector<std::string> lines = drawRecorded(root, ils);
        EXPECT_EQ(countLines(lines, "glBegin(GL_LINE_STRIP)"), 2u);
        // Two vertices for the first line and three for the second.
        EXPECT_EQ(countLines(lines, "glVertex3fv("), 5u);
        // Colours are sent once per line, not per vertex, and not at all when the diffuse colour
        // is overridden.
        EXPECT_EQ(countLines(lines, "glColor4ubv("), overridden ? 0u : 2u);
        if (!overridden) {
            EXPECT_EQ(countLines(lines, "glColor4ubv(ff 00 ff ff)"), 1u);
            EXPECT_EQ(countLines(lines, "glColor4ubv(00 00 ff ff)"), 1u);
        }
    }
}

TEST_F(ZvLineAndPointSetTest, PointSetDrawsOneColourPerPointAndBoundsItsPoints) {
    auto* ps = new ZvPointSet;
    ps->coord.setValue(points(3));
    ps->color.setValue(colors(3));
    const std::vector<std::string> lines = drawRecorded(root, ps);
    EXPECT_EQ(countLines(lines, "glBegin(GL_POINTS)"), 1u);
    EXPECT_EQ(countLines(lines, "glColor4ubv("), 3u);
    EXPECT_EQ(countLines(lines, "glVertex3fv("), 3u);
    SbBox3f box;
    SbVec3f center;
    // Called directly on the node, without a bounding box action.
    ps->computeBBox(nullptr, box, center);
    EXPECT_EQ(box.getMax(), SbVec3f(2, 0, 0));
    EXPECT_EQ(center, SbVec3f(1, 0, 0));
}
