/*
 * Checks the tessellator through its public calls in two ways: against counts, areas and error
 * codes worked out by hand, and against libGLU's output for the same contours. expectSameAsGlu
 * does the second by running both sides and comparing primitives, indices and points. Tests that
 * need calls out of order, or a callback that TessSetup does not offer, drive a Tessellator
 * directly and collect results in static variables, since their callbacks are plain functions with
 * no captured state.
 */
#include "TessOracle.h"

#include <tessellator/Tessellator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

const TessContour kSquare = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
// Clockwise, against the counter-clockwise kSquare, so the windings cancel to 0 inside it.
const TessContour kHoleReversed = {{1, 1, 0}, {1, 3, 0}, {3, 3, 0}, {3, 1, 0}};
const TessContour kFarTriangle = {{10, 10, 0}, {11, 10, 0}, {10, 11, 0}};

// Our output must be GLU's: the same primitives with the same vertices, and
// the same combined points.
void expectSameAsGlu(const std::vector<TessContour>& contours, const TessSetup& setup) {
    TessRun ours = runOurs(contours, setup);
    TessRun glu = runGlu(contours, setup);
    ASSERT_EQ(ours.errors, glu.errors);
    ASSERT_EQ(ours.combines, glu.combines);
    // The loop indexes both lists, so unequal sizes must stop here. ASSERT returns from this
    // helper only; the calling test goes on.
    ASSERT_EQ(ours.primitives.size(), glu.primitives.size());
    for (size_t i = 0; i < ours.primitives.size(); ++i) {
        EXPECT_EQ(ours.primitives[i].type, glu.primitives[i].type) << "primitive " << i;
        // Indices compare directly because both runs number the input points first and the
        // combined ones in callback order, so combining in another order fails too.
        EXPECT_EQ(ours.primitives[i].vertices, glu.primitives[i].vertices) << "primitive " << i;
        if (setup.edgeFlag) {
            EXPECT_EQ(ours.primitives[i].edgeFlags, glu.primitives[i].edgeFlags)
                << "primitive " << i;
        }
    }
    ASSERT_EQ(ours.points.size(), glu.points.size());
    for (size_t i = 0; i < ours.points.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(ours.points[i][k], glu.points[i][k],
                        1e-6 * (1 + std::fabs(glu.points[i][k])));
}

TessSetup rule(int winding) {
    TessSetup s;
    s.windingRule = winding;
    return s;
}

int collectedError;
// Keeps only the last code reported.
void recordError(int code) { collectedError = code; }

std::vector<int> errorsOf(void (*body)(Tessellator*)) {
    // Static so that the lambda can reach it without a capture, which would stop it converting to
    // a function pointer. It outlives the call, hence the clear.
    static std::vector<int> errors;
    errors.clear();
    Tessellator* tess = tessNew();
    tessCallback(tess, TESS_ERROR_DATA,
                 reinterpret_cast<TessCallback>(+[](int code, void*) { errors.push_back(code); }));
    body(tess);
    // Deleting comes before the return so that a polygon still open here is reported in the list
    // as well.
    tessDelete(tess);
    return errors;
}

}  // namespace

TEST(TessellatorTest, SquareWithOppositeHoleByWindingRule) {
    struct Case {
        int rule;
        int triangles;
    } cases[] = {
        {TESS_WINDING_NONZERO, 8}, {TESS_WINDING_POSITIVE, 8},    {TESS_WINDING_NEGATIVE, 0},
        {TESS_WINDING_ODD, 8},     {TESS_WINDING_ABS_GEQ_TWO, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The ring has winding 1 and the hole 1 - 1 = 0, so the nonzero, positive and odd rules
        // keep the ring: an area of 16 - 4 = 12, cut into 8 triangles.
        TessRun run = runOurs({kSquare, kHoleReversed}, rule(c.rule));
        EXPECT_EQ(run.triangleCount(), c.triangles);
        if (c.triangles) {
            EXPECT_NEAR(run.signedArea(), 12.0, 1e-9);
        }
        EXPECT_TRUE(run.errors.empty());
        expectSameAsGlu({kSquare, kHoleReversed}, rule(c.rule));
    }
}

TEST(TessellatorTest, BowTieCombinesOnce) {
    TessContour bowTie = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
    // Edges (0, 0)-(2, 2) and (2, 0)-(0, 2) cross at (1, 1). That point follows the four inputs as
    // index 4, and each lobe is one triangle.
    TessRun run = runOurs({bowTie});
    EXPECT_EQ(run.combines, 1);
    EXPECT_EQ(run.triangleCount(), 2);
    ASSERT_EQ(run.points.size(), 5u);
    EXPECT_NEAR(run.points[4][0], 1.0, 1e-12);
    EXPECT_NEAR(run.points[4][1], 1.0, 1e-12);
    expectSameAsGlu({bowTie}, {});
}

TEST(TessellatorTest, IntersectionWithoutCombineCallbackGivesNothing) {
    TessContour bowTie = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
    TessSetup s;
    s.combine = false;
    TessRun run = runOurs({bowTie}, s);
    EXPECT_EQ(run.errors, std::vector<int>{TESS_NEED_COMBINE_CALLBACK});
    // The whole polygon is dropped, not just the part around the crossing.
    EXPECT_TRUE(run.primitives.empty());
}

TEST(TessellatorTest, FastPathEndsAtTheHundredAndFirstVertex) {
    // Up to 100 vertices: one fan in input order, no mesh.
    TessRun cached = runOurs({regularPolygon(100, 10)});
    ASSERT_EQ(cached.primitives.size(), 1u);
    EXPECT_EQ(cached.primitives[0].type, TESS_TRIANGLE_FAN);
    EXPECT_EQ(cached.primitives[0].vertices.size(), 100u);
    EXPECT_EQ(cached.primitives[0].vertices[1], 1);

    // Against a given normal a clockwise contour comes out reversed.
    TessSetup up;
    up.normal[2] = 1;
    TessRun reversed = runOurs({regularPolygon(100, 10, 0, 0, true)}, up);
    ASSERT_EQ(reversed.primitives.size(), 1u);
    // The fan still starts at index 0 but walks backwards, so 99 comes next and the triangles are
    // counter-clockwise about +z.
    EXPECT_EQ(reversed.primitives[0].vertices[1], 99);

    // The 101st vertex moves the contour into a mesh and through the sweep,
    // whose output is not the input-order fan.
    TessRun swept = runOurs({regularPolygon(101, 10)});
    // With no added points, n corners give n - 2 triangles: 101 - 2 = 99.
    EXPECT_EQ(swept.triangleCount(), 99);
    std::vector<int> inOrder(101);
    for (int i = 0; i < 101; ++i) inOrder[i] = i;
    ASSERT_FALSE(swept.primitives.empty());
    EXPECT_NE(swept.primitives[0].vertices, inOrder);
    expectSameAsGlu({regularPolygon(101, 10)}, {});
    expectSameAsGlu({regularPolygon(100, 10)}, {});
}

TEST(TessellatorTest, EdgeFlagCallbackGivesIndependentTriangles) {
    TessSetup s;
    s.edgeFlag = true;
    // The hexagon is one small contour that would otherwise come out as a single fan.
    for (const auto& input : {std::vector<TessContour>{regularPolygon(6, 3)},
                              std::vector<TessContour>{kSquare, kHoleReversed}}) {
        TessRun run = runOurs(input, s);
        ASSERT_FALSE(run.primitives.empty());
        for (const auto& p : run.primitives) EXPECT_EQ(p.type, TESS_TRIANGLES);
        expectSameAsGlu(input, s);
    }
}

TEST(TessellatorTest, BoundaryOnlyGivesLineLoops) {
    TessSetup s;
    s.boundaryOnly = true;
    s.windingRule = TESS_WINDING_NONZERO;
    // The outer outline and the hole come back as one loop each.
    TessRun run = runOurs({kSquare, kHoleReversed}, s);
    ASSERT_EQ(run.primitives.size(), 2u);
    for (const auto& p : run.primitives) {
        EXPECT_EQ(p.type, TESS_LINE_LOOP);
        EXPECT_EQ(p.vertices.size(), 4u);
    }
    expectSameAsGlu({kSquare, kHoleReversed}, s);
    // Alone, the square would be a fan without this option, so the single-contour case is compared
    // too.
    expectSameAsGlu({kSquare}, s);
}

TEST(TessellatorTest, NoFansOptionKeepsFansOut) {
    // A convex polygon with a hole far from one side invites fans.
    std::vector<TessContour> input = {regularPolygon(40, 10), regularPolygon(8, 1, 5, 0, true)};
    TessSetup s;
    TessRun withFans = runOurs(input, s);
    s.noFans = true;
    TessRun noFans = runOurs(input, s);
    bool hadFan = false;
    for (const auto& p : withFans.primitives) hadFan |= p.type == TESS_TRIANGLE_FAN;
    // Without a fan in the default output, the check on noFans below would prove nothing.
    EXPECT_TRUE(hadFan);
    for (const auto& p : noFans.primitives) EXPECT_NE(p.type, TESS_TRIANGLE_FAN);
    // The option changes how triangles are grouped, not which area they cover. GLU takes no part,
    // since runGlu does not use noFans.
    EXPECT_EQ(noFans.triangleCount(), withFans.triangleCount());
    EXPECT_NEAR(noFans.signedArea(), withFans.signedArea(), 1e-6);
}

TEST(TessellatorTest, DuplicateContourByWindingRule) {
    // Both copies run the same way, so the inside has winding 2: dropped by the odd rule, kept
    // whole by nonzero.
    EXPECT_EQ(runOurs({kSquare, kSquare}, rule(TESS_WINDING_ODD)).triangleCount(), 0);
    TessRun nonzero = runOurs({kSquare, kSquare}, rule(TESS_WINDING_NONZERO));
    EXPECT_EQ(nonzero.triangleCount(), 2);
    EXPECT_NEAR(nonzero.signedArea(), 16.0, 1e-9);
    expectSameAsGlu({kSquare, kSquare}, rule(TESS_WINDING_ODD));
    expectSameAsGlu({kSquare, kSquare}, rule(TESS_WINDING_ABS_GEQ_TWO));
}

TEST(TessellatorTest, DegenerateInputMakesNoZeroAreaTriangles) {
    std::vector<std::vector<TessContour>> inputs = {
        // Collinear points along the edges and a repeated corner.
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 2, 0}, {0, 2, 0}, {0, 1, 0}}},
        // A contour that folds back on itself, and one of two points.
        {{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{5, 5, 0}, {6, 6, 0}}},
        // All on one line; all at one point.
        {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}},
        {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
    };
    // Taken by value because a contour is appended to it.
    for (auto input : inputs) {
        // A second contour sends the polygon through the sweep.
        input.push_back(kFarTriangle);
        TessRun run = runOurs(input);
        for (const auto& t : run.triangles()) {
            // Each triangle is measured alone, since a zero area would vanish in the run's total.
            // All points are copied so that its indices still fit.
            TessRun one;
            one.points = run.points;
            one.primitives.push_back({TESS_TRIANGLES, {t[0], t[1], t[2]}, {}});
            EXPECT_GT(std::fabs(one.signedArea()), 1e-9);
        }
        expectSameAsGlu(input, {});
    }
}

TEST(TessellatorTest, HugeCoordinatesAreClampedAndKept) {
    const float inf = INFINITY;
    TessContour square = {{-inf, -inf, 0}, {inf, -inf, 0}, {inf, inf, 0}, {-inf, inf, 0}};
    TessContour hole = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    TessRun run = runOurs({square, hole});
    // Parentheses make this four copies of the code: one report per corner, although each corner
    // has two infinite coordinates.
    EXPECT_EQ(run.errors, std::vector<int>(4, TESS_COORD_TOO_LARGE));
    EXPECT_EQ(run.triangleCount(), 8);
    // NaN is not a position: reported the same way, placed at 0.
    TessContour withNan = {{0, 0, 0}, {NAN, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    TessRun nan = runOurs({withNan, kFarTriangle});
    EXPECT_EQ(nan.errors, std::vector<int>{TESS_COORD_TOO_LARGE});
    EXPECT_EQ(nan.triangleCount(), 2);
    // With NaN read as 0 the second point falls on the first, leaving a triangle of area 2 beside
    // the far one of 0.5.
    EXPECT_NEAR(nan.signedArea(), 2.5, 1e-9);
}

// The lists fix the order of the reports as well as the codes. The expected vectors stand in
// parentheses because the macro would otherwise split them at their commas.
TEST(TessellatorTest, ErrorCodes) {
    // Bad winding rules keep the old rule.
    EXPECT_EQ(errorsOf([](Tessellator* t) {
                  tessProperty(t, TESS_WINDING_RULE, TESS_WINDING_POSITIVE);
                  tessProperty(t, TESS_WINDING_RULE, 100135);
                  // A fraction is refused rather than cut down to 100130, the odd rule.
                  tessProperty(t, TESS_WINDING_RULE, 100130.5);
                  double v = 0;
                  tessGetProperty(t, TESS_WINDING_RULE, &v);
                  EXPECT_EQ(v, TESS_WINDING_POSITIVE);
              }),
              (std::vector<int>{TESS_INVALID_VALUE, TESS_INVALID_VALUE}));
    EXPECT_EQ(errorsOf([](Tessellator* t) {
                  tessProperty(t, TESS_TOLERANCE, 1.5);
                  tessProperty(t, TESS_TOLERANCE, 0.25);
                  tessProperty(t, 42, 0);
                  // 7 raises no error and reads back as 1.
                  tessProperty(t, TESS_BOUNDARY_ONLY, 7);
                  double v = -1;
                  tessGetProperty(t, TESS_TOLERANCE, &v);
                  EXPECT_EQ(v, 0.25);
                  tessGetProperty(t, TESS_BOUNDARY_ONLY, &v);
                  EXPECT_EQ(v, 1.0);
                  // An unknown property is an error but still writes 0; v held 1.0 before this
                  // call.
                  tessGetProperty(t, 42, &v);
                  EXPECT_EQ(v, 0.0);
                  tessCallback(t, 42, nullptr);
                  tessEnable(t, 42);
              }),
              (std::vector<int>{TESS_INVALID_VALUE, TESS_INVALID_ENUM, TESS_INVALID_ENUM,
                                TESS_INVALID_ENUM, TESS_INVALID_ENUM}));
    // Missing calls are reported and repaired.
    EXPECT_EQ(errorsOf([](Tessellator* t) {
                  float p[3] = {0, 0, 0};
                  // A lone vertex opens both a polygon and a contour, with one error each. The
                  // contour is still open at tessEndPolygon, which adds the third.
                  tessVertex(t, p, nullptr);
                  tessEndPolygon(t);
              }),
              (std::vector<int>{TESS_MISSING_BEGIN_POLYGON, TESS_MISSING_BEGIN_CONTOUR,
                                TESS_MISSING_END_CONTOUR}));
    EXPECT_EQ(errorsOf([](Tessellator* t) {
                  tessBeginPolygon(t, nullptr);
                  tessBeginContour(t);
                  tessBeginPolygon(t, nullptr);  // abandons the open polygon
                  // The second begin dropped the open contour, so this end has no start. The
                  // polygon is never ended, which accounts for the last error, raised by
                  // tessDelete in errorsOf.
                  tessEndContour(t);
              }),
              (std::vector<int>{TESS_MISSING_END_CONTOUR, TESS_MISSING_END_POLYGON,
                                TESS_MISSING_BEGIN_CONTOUR, TESS_MISSING_END_POLYGON}));

    // The plain error callback serves when no data form is installed.
    Tessellator* tess = tessNew();
    collectedError = 0;
    tessCallback(tess, TESS_ERROR, reinterpret_cast<TessCallback>(recordError));
    tessEndContour(tess);
    EXPECT_EQ(collectedError, TESS_MISSING_BEGIN_CONTOUR);
    tessDelete(tess);
}

namespace {

int meshesSeen;
// The callback owns the mesh it receives and has to free it.
void takeMesh(TessMesh* mesh) {
    ++meshesSeen;
    tessDeleteMesh(mesh);
}

}  // namespace

TEST(TessellatorTest, MeshCallbackReceivesTheMesh) {
    Tessellator* tess = tessNew();
    meshesSeen = 0;
    tessCallback(tess, TESS_MESH, reinterpret_cast<TessCallback>(takeMesh));
    tessBeginPolygon(tess, nullptr);
    tessBeginContour(tess);
    for (const TessPoint& p : kSquare) {
        float xyz[3] = {p.x, p.y, p.z};
        tessVertex(tess, xyz, nullptr);
    }
    tessEndContour(tess);
    tessEndPolygon(tess);
    EXPECT_EQ(meshesSeen, 1);  // the fast path does not apply
    tessDelete(tess);
}

TEST(TessellatorTest, RandomPolygonsMatchGlu) {
    std::mt19937 rng(12345);
    // The standard fixes the engine's sequence but not the distributions' results, so the seed
    // repeats the same polygons only with the same standard library.
    std::uniform_real_distribution<float> coord(-10, 10);
    std::uniform_int_distribution<int> grid(-4, 4);
    const int rules[] = {TESS_WINDING_ODD, TESS_WINDING_NONZERO, TESS_WINDING_POSITIVE,
                         TESS_WINDING_NEGATIVE, TESS_WINDING_ABS_GEQ_TWO};
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<TessContour> input;
        // The contour count cycles by 3 and the kind of point by 2, so six trials in a row cover
        // each pairing once.
        int contours = 1 + trial % 3;
        for (int c = 0; c < contours; ++c) {
            TessContour contour;
            // From 3 to 14 points.
            int n = 3 + static_cast<int>(rng() % 12);
            for (int i = 0; i < n; ++i) {
                // Grid points make coincident vertices and overlapping edges.
                if (trial % 2)
                    contour.push_back({float(grid(rng)), float(grid(rng)), 0});
                else
                    contour.push_back({coord(rng), coord(rng), 0});
            }
            input.push_back(contour);
        }
        for (int r : rules) {
            // Failures are raised inside expectSameAsGlu, so the trace is what names the polygon
            // and the rule.
            SCOPED_TRACE(testing::Message() << "trial " << trial << " rule " << r);
            expectSameAsGlu(input, rule(r));
        }
    }
}

TEST(TessellatorTest, GivenNormalAndTiltedPlane) {
    // A polygon in a tilted plane, with its normal computed and given.
    TessContour tilted;
    // Turns the polygon about the x axis: 0.6 and 0.8 are cosine and sine of one angle, so lengths
    // are kept and +z becomes (0, -0.8, 0.6), the normal given below.
    for (const TessPoint& p : regularPolygon(7, 5)) tilted.push_back({p.x, p.y * 0.6f, p.y * 0.8f});
    TessContour hole;
    for (const TessPoint& p : regularPolygon(5, 1, 0, 0, true))
        hole.push_back({p.x, p.y * 0.6f, p.y * 0.8f});
    TessSetup s;
    expectSameAsGlu({tilted, hole}, s);
    s.normal[1] = -0.8;
    s.normal[2] = 0.6;
    expectSameAsGlu({tilted, hole}, s);
    // Seen from the other side the outer contour is clockwise with winding -1 and the hole adds 1,
    // so the negative rule keeps the same ring.
    s.normal[1] = 0.8;
    s.normal[2] = -0.6;
    s.windingRule = TESS_WINDING_NEGATIVE;
    expectSameAsGlu({tilted, hole}, s);
}
