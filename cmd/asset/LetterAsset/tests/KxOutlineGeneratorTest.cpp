/*
 * Sends outlines in device coordinates through three steps, dropping needless points, merging
 * equal ones into an indexed list, and tessellating the front face, then checks counts, winding
 * and covered area. run() fixes the order of the steps, since each works on the result of the one
 * before. Edges and triangles both hold indices into the same coordinate list, with -1 ending each
 * contour or triangle. Tessellation may append to that list, so the count of distinct points is
 * saved before it.
 */
#include <LetterAsset/KxOutlineGenerator.h>
#include <gtest/gtest.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFVec3f.h>

#include <cmath>
#include <vector>

namespace {

// A path of one or more figures; each figure's last point closes it.
struct Path {
    // The two vectors run in parallel: types[i] belongs to points[i], so both must grow together.
    std::vector<KxDevicePoint> points;
    std::vector<uint8_t> types;
    // Needs at least one point, because back() is undefined on an empty vector. Three points give
    // the types 0, 0, kKxCloseFigure, and a second call starts a new figure after them.
    void figure(std::initializer_list<KxDevicePoint> pts) {
        for (const KxDevicePoint& p : pts) {
            points.push_back(p);
            types.push_back(0);
        }
        types.back() = kKxCloseFigure;
    }
};

struct Outline {
    SoMFVec3f coord;
    SoMFInt32 edges;
    SoMFInt32 triangles;
    int distinctPoints = 0;  // before the tessellator added any
};

void run(const Path& path, float scale, Outline& out) {
    KxContourList list = EliminateColinearVerts(static_cast<long>(path.points.size()),
                                                path.points.data(), path.types.data());
    // The scale and the flip of y take effect by the end of this step, so coord holds scene units
    // from here on.
    EliminateDuplicates(scale, list, out.coord, out.edges);
    out.distinctPoints = out.coord.getNum();
    TessellateFrontFace(out.coord, out.edges, out.triangles);
}

std::vector<int32_t> values(const SoMFInt32& field) {
    return std::vector<int32_t>(field.getValues(0), field.getValues(0) + field.getNum());
}

// Signed area, seen from +z, of the contour of the edge list starting at `at`.
double contourArea(const Outline& o, size_t at) {
    std::vector<int32_t> e = values(o.edges);
    std::vector<SbVec3f> pts;
    for (size_t i = at; i < e.size() && e[i] != -1; ++i) pts.push_back(o.coord[e[i]]);
    // Shoelace sum, positive for counter-clockwise. The unit square (0,0), (1,0), (1,1), (0,1)
    // gives 0 + 1 + 1 + 0 = 2, halved to 1. The modulo joins the last point to the first, and `at`
    // must be the first index of a contour, not a -1.
    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const SbVec3f& a = pts[i];
        const SbVec3f& b = pts[(i + 1) % pts.size()];
        area += double(a[0]) * b[1] - double(b[0]) * a[1];
    }
    return area / 2;
}

void expectWellFormedTriangles(const Outline& o) {
    std::vector<int32_t> t = values(o.triangles);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(t.size() % 4, 0u);
    for (size_t i = 0; i < t.size(); ++i) {
        if (i % 4 == 3) {
            EXPECT_EQ(t[i], -1) << i;
        } else {
            EXPECT_GE(t[i], 0) << i;
            EXPECT_LT(t[i], o.coord.getNum()) << i;
        }
    }
}

TEST(KxOutlineGeneratorTest, ASquareWithSideMidpointsKeepsItsFourCorners) {
    Path path;
    // Clockwise on the device (y down), as a glyph's outer boundary runs.
    path.figure({{50, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100}, {0, 50}, {0, 0}});
    Outline o;
    run(path, 0.01f, o);
    // The figure starts at (50, 0), itself a midpoint, so the check for points on a line must also
    // look across the seam between last and first point.
    EXPECT_EQ(o.coord.getNum(), 4);
    ASSERT_EQ(o.edges.getNum(), 5);
    EXPECT_EQ(o.edges[4], -1);
    // Reversed and mirrored: counter-clockwise seen from +z.
    EXPECT_GT(contourArea(o, 0), 0);
    expectWellFormedTriangles(o);
    // Four corners make two triangles, each with three indices and a -1.
    EXPECT_EQ(o.triangles.getNum(), 8);
}

TEST(KxOutlineGeneratorTest, DevicePointsScaleWithYFlipped) {
    Path path;
    // At scale 0.01 the point (250, -700) becomes (2.5, 7.0, 0). It is searched for because its
    // position in the list is not fixed.
    path.figure({{250, -700}, {350, -700}, {250, -600}});
    Outline o;
    run(path, 0.01f, o);
    bool found = false;
    for (int i = 0; i < o.coord.getNum(); ++i)
        if (std::fabs(o.coord[i][0] - 2.5f) < 1e-6 && std::fabs(o.coord[i][1] - 7.0f) < 1e-6 &&
            o.coord[i][2] == 0.0f)
            found = true;
    EXPECT_TRUE(found);
}

TEST(KxOutlineGeneratorTest, RepeatsSpikesAndDegenerateFiguresAreDropped) {
    struct Case {
        const char* name;
        std::vector<std::vector<KxDevicePoint>> figures;
        // Only the length, the places of -1 and the highest index are used. In the touching case
        // the shared point (10, 10) is index 2 in both contours, so six input points give five
        // distinct ones.
        std::vector<int32_t> edges;
    } cases[] = {
        {"closing repeat of the first point", {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}}, {0, 1, 2, -1}},
        {"spike going straight back",
         {{{0, 0}, {10, 0}, {20, 0}, {10, 0}, {10, 10}}},
         {0, 1, 2, -1}},
        {"points on one line", {{{0, 0}, {5, 5}, {10, 10}}}, {}},
        {"one point repeated", {{{3, 3}, {3, 3}, {3, 3}}}, {}},
        {"two figures touching in one point",
         {{{0, 0}, {10, 0}, {10, 10}}, {{10, 10}, {20, 10}, {20, 20}}},
         {0, 1, 2, -1, 2, 3, 4, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path path;
        for (const auto& f : c.figures) {
            for (const KxDevicePoint& p : f) {
                path.points.push_back(p);
                path.types.push_back(0);
            }
            path.types.back() = kKxCloseFigure;
        }
        Outline o;
        run(path, 1.0f, o);
        // Indices differ by walking order; compare the pattern of -1s and
        // the number of distinct points.
        std::vector<int32_t> got = values(o.edges);
        ASSERT_EQ(got.size(), c.edges.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i] == -1, c.edges[i] == -1) << i;
        int distinct = 0;
        // The highest index plus one is the number of points. A -1 adds nothing, and an empty list
        // leaves 0.
        for (int32_t v : c.edges) distinct = std::max(distinct, v + 1);
        EXPECT_EQ(o.distinctPoints, distinct);
        expectWellFormedTriangles(o);
    }
}

// A ring: the hole runs the other way and the triangles cover only the ring.
TEST(KxOutlineGeneratorTest, AHoleRunsOppositeAndStaysUncovered) {
    Path path;
    path.figure({{0, 0}, {100, 0}, {100, 100}, {0, 100}});  // clockwise on the device
    path.figure({{25, 25}, {25, 75}, {75, 75}, {75, 25}});  // counter-clockwise
    Outline o;
    run(path, 0.01f, o);
    std::vector<int32_t> e = values(o.edges);
    ASSERT_EQ(e.size(), 10u);
    // The first contour takes four indices and a -1, so the second starts at 5. Only opposite
    // signs are required, so either contour may come first.
    const double a = contourArea(o, 0), b = contourArea(o, 5);
    EXPECT_LT(a * b, 0);
    expectWellFormedTriangles(o);
    double covered = 0;
    std::vector<int32_t> t = values(o.triangles);
    // The bound means i + 2 is below the size, so all three indices exist. Adding rather than
    // subtracting keeps the unsigned arithmetic from wrapping on an empty list.
    for (size_t i = 0; i + 3 < t.size() + 1; i += 4) {
        const SbVec3f &p = o.coord[t[i]], &q = o.coord[t[i + 1]], &r = o.coord[t[i + 2]];
        covered += std::fabs((q[0] - p[0]) * (r[1] - p[1]) - (r[0] - p[0]) * (q[1] - p[1])) / 2;
    }
    // The outer square is 1 by 1 and the hole 0.5 by 0.5, leaving 0.75. Since each area is taken
    // as positive, triangles over the hole or over each other would raise the sum.
    EXPECT_NEAR(covered, 1.0 - 0.25, 1e-4);
}

TEST(KxOutlineGeneratorTest, ASelfCrossingFigureGetsACombinedPoint) {
    Path path;
    path.figure({{0, 0}, {100, 100}, {100, 0}, {0, 100}});  // a bow tie
    Outline o;
    run(path, 1.0f, o);
    // The two diagonals cross at (50, 50) on the device. That point is appended after the four
    // corners, as index 4, with y flipped to -50.
    EXPECT_EQ(o.coord.getNum(), 5);
    EXPECT_FLOAT_EQ(o.coord[4][0], 50.0f);
    EXPECT_FLOAT_EQ(o.coord[4][1], -50.0f);
    expectWellFormedTriangles(o);
}

// A contour of V points gives 4(V - 2) triangle entries, more than three per
// edge index from V = 12 on; the list must hold them all.
TEST(KxOutlineGeneratorTest, ManyCornersTessellateWithoutOverrun) {
    // With 12 corners there are 40 triangle entries against 39 for three per edge index; with 11
    // both would be 36. The 40-sided case goes well past the limit, 152 against 123.
    for (int sides : {12, 40}) {
        SCOPED_TRACE(sides);
        Path path;
        for (int i = 0; i < sides; ++i) {
            const double angle = -2 * M_PI * i / sides;
            // Even with 40 sides the corners lie about 157 units apart, so rounding to whole units
            // neither merges them nor puts three on a line, and all of them survive.
            path.points.push_back(
                {std::lround(1000 * std::cos(angle)), std::lround(1000 * std::sin(angle))});
            path.types.push_back(0);
        }
        path.types.back() = kKxCloseFigure;
        Outline o;
        run(path, 0.001f, o);
        EXPECT_EQ(o.edges.getNum(), sides + 1);
        expectWellFormedTriangles(o);
        EXPECT_EQ(o.triangles.getNum(), 4 * (sides - 2));
    }
}

TEST(KxOutlineGeneratorTest, EmptyInputGivesEmptyLists) {
    Outline o;
    // With no points the vectors may hand over null pointers, so each step has to go by the zero
    // count.
    run(Path{}, 1.0f, o);
    EXPECT_EQ(o.coord.getNum(), 0);
    EXPECT_EQ(o.edges.getNum(), 0);
    EXPECT_EQ(o.triangles.getNum(), 0);
}

}  // namespace
