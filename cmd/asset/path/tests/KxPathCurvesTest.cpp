#include <framework/KxElementId.h>
#include <framework/KxHashOnUint32_t.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbString.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvTransform.h>

#include <cmath>
#include <functional>

#include "PathAssetFixture.h"

namespace {

class KxPathCurvesTest : public PathAssetTest {
public:
    using PathAssetTest::makePath;
};

const SbVec3f P0(1, 1, 0), P1(4, 5, 0);

struct CurveCase {
    const char* name;
    std::function<KxPathAsset*(KxPathCurvesTest&)> build;
    std::function<void(KxPathAsset*)> check;
};

// Pieces of the tables and the evaluation of small paths whose values are
// known in closed form.
TEST_F(KxPathCurvesTest, TablesEvaluationAndPicking) {
    const std::vector<CurveCase> cases = {
        {"two points, open",
         [](KxPathCurvesTest& t) {
             return t.makePath({{P0}, {P1}});
         },
         [](KxPathAsset* path) {
             const SoMFVec3f& coord = field<SoMFVec3f>(path, "coord");
             ASSERT_EQ(coord.getNum(), 2);
             expectNear(coord[0], P0);
             expectNear(coord[1], P1);
             EXPECT_EQ(ints(path, "coordIndex"), (std::vector<int>{0, 1, -1}));
             EXPECT_EQ(floats(path, "s"), (std::vector<float>{0, 1}));
             const SoMFVec2f& segU = field<SoMFVec2f>(path, "segU");
             ASSERT_EQ(segU.getNum(), 2);
             EXPECT_EQ(segU[0], SbVec2f(0, 0));
             EXPECT_EQ(segU[1], SbVec2f(1, 1));
             EXPECT_EQ(ints(path, "segUStart"), (std::vector<int>{0}));
             EXPECT_EQ(ints(path, "pointType"), (std::vector<int>{0, 0}));
             EXPECT_FLOAT_EQ(path->getLength(), 5.0f);
             SbRotation r;
             expectNear(path->evaluate(0.25f, &r), P0 + (P1 - P0) * 0.25f);
             SbVec3f axis;
             float angle = 0;
             r.getValue(axis, angle);
             SbVec3f turned;
             r.multVec(SbVec3f(1, 0, 0), turned);
             expectNear(turned, SbVec3f(0.6f, 0.8f, 0));
             expectNear(axis, SbVec3f(0, 0, 1));
         }},
        {"closed triangle",
         [](KxPathCurvesTest& t) {
             return t.makePath({{SbVec3f(0, 0, 0)}, {SbVec3f(3, 0, 0)}, {SbVec3f(0, 4, 0)}}, true);
         },
         [](KxPathAsset* path) {
             EXPECT_EQ(ints(path, "coordIndex"), (std::vector<int>{0, 1, 2, 0, -1}));
             EXPECT_EQ(field<SoMFVec3f>(path, "coord").getNum(), 3);
             EXPECT_FLOAT_EQ(path->getLength(), 12.0f);
             const std::vector<float> s = floats(path, "s");
             ASSERT_EQ(s.size(), 4u);
             EXPECT_FLOAT_EQ(s[1], 0.25f);
             EXPECT_FLOAT_EQ(s[2], 8.0f / 12);
             expectNear(path->evaluate(1), SbVec3f(0, 0, 0));
             // At a knot the earlier segment ends: x = 1 on segment 0.
             expectNear(path->evaluate(0.25f), SbVec3f(3, 0, 0));
             // Half way along the closing side, (0,4) -> (0,0).
             expectNear(path->evaluate(0.875f), SbVec3f(0, 1.5f, 0), 1e-4f);
         }},
        {"curved segment, four facets",
         [](KxPathCurvesTest& t) {
             return t.makePath({{SbVec3f(0, 0, 0), false, {}, true, SbVec3f(0, 2, 0)},
                                {SbVec3f(4, 0, 0), true, SbVec3f(4, 2, 0)}},
                               false, 4);
         },
         [](KxPathAsset* path) {
             const SoMFVec3f& coord = field<SoMFVec3f>(path, "coord");
             ASSERT_EQ(coord.getNum(), 5);  // four of the segment, then the end point
             expectNear(coord[2], SbVec3f(2, 1.5f, 0));
             expectNear(coord[4], SbVec3f(4, 0, 0));
             EXPECT_EQ(ints(path, "pointType"), (std::vector<int>{0, 2, 1, 0}));
             // Symmetric curve: half the length is at its top.
             expectNear(path->evaluate(0.5f), SbVec3f(2, 1.5f, 0), 2e-3f);
             SbRotation r;
             path->evaluate(0.5f, &r);
             SbVec3f turned;
             r.multVec(SbVec3f(1, 0, 0), turned);
             expectNear(turned, SbVec3f(1, 0, 0), 1e-3f);
         }},
        {"uneven curve, refined table",
         [](KxPathCurvesTest& t) {
             return t.makePath(
                 {{SbVec3f(0, 0, 0), false, {}, true, SbVec3f(4, 4, 0)}, {SbVec3f(4, 0, 0)}});
         },
         [](KxPathAsset* path) {
             const SoMFVec2f& segU = field<SoMFVec2f>(path, "segU");
             ASSERT_GT(segU.getNum(), 2);
             for (int j = 1; j < segU.getNum(); ++j) {
                 EXPECT_GT(segU[j][0], segU[j - 1][0]);
                 EXPECT_GT(segU[j][1], segU[j - 1][1]);
             }
             // Measure the curve finely: evaluation lands within 1 % of the
             // length of where each fraction of the length really is.
             const SbVec3f c[4] = {SbVec3f(0, 0, 0), SbVec3f(4, 4, 0), SbVec3f(4, 0, 0),
                                   SbVec3f(4, 0, 0)};
             auto at = [&](double u) {
                 const float f = static_cast<float>(u), v = 1 - f;
                 return c[0] * (v * v * v) + c[1] * (3 * f * v * v) + c[2] * (3 * f * f * v) +
                        c[3] * (f * f * f);
             };
             std::vector<SbVec3f> fine;
             std::vector<double> run{0};
             for (int i = 0; i <= 20000; ++i) fine.push_back(at(i / 20000.0));
             for (size_t i = 1; i < fine.size(); ++i)
                 run.push_back(run.back() + (fine[i] - fine[i - 1]).length());
             EXPECT_NEAR(path->getLength(), run.back(), 0.01 * run.back());
             for (double t : {0.2, 0.5, 0.8}) {
                 size_t i = 0;
                 while (run[i] < t * run.back()) ++i;
                 EXPECT_LT((path->evaluate(static_cast<float>(t)) - fine[i]).length(),
                           0.015 * run.back())
                     << "t " << t;
             }
         }},
        {"picking a straight midpoint",
         [](KxPathCurvesTest& t) {
             return t.makePath({{SbVec3f(0, 0, 0)}, {SbVec3f(2, 0, 0)}});
         },
         [](KxPathAsset* path) {
             int first = -1, second = -1;
             EXPECT_TRUE(path->findClosePoint(SbVec3f(1, 0, 0), first, second, 0.001f, 0.001f));
             EXPECT_EQ(first, 0);
             EXPECT_EQ(second, 1);
             EXPECT_TRUE(path->findClosePoint(SbVec3f(2, 0, 0), first, second, 0.001f, 0.001f));
             EXPECT_EQ(first, 1);
             EXPECT_EQ(second, 1);
             EXPECT_FALSE(path->findClosePoint(SbVec3f(1, 1, 0), first, second, 0.001f, 0.001f));
             // An edge's end vertex is not on the edge (points left out by a
             // tolerance no distance meets).
             EXPECT_FALSE(path->findClosePoint(SbVec3f(2, 0, 0), first, second, 0.001f, -1));
             SbVec3f oldRight(9, 9, 9), oldLeft(9, 9, 9);
             EXPECT_EQ(path->subdivideAtPoint(SbVec3f(2, 0, 0), oldRight, oldLeft), nullptr);
             EXPECT_EQ(path->getNumPoints(), 2);
             KxPathPoint* added = path->subdivideAtPoint(SbVec3f(1, 0, 0), oldRight, oldLeft);
             ASSERT_NE(added, nullptr);
             EXPECT_EQ(path->getPointIndex(added), 1);
             expectNear(added->getPoint(), SbVec3f(1, 0, 0));
             EXPECT_FALSE(added->hasLeftHandle() || added->hasRightHandle());
             expectNear(oldRight, SbVec3f(9, 9, 9));
         }},
        {"subdividing a curve keeps its shape",
         [](KxPathCurvesTest& t) {
             return t.makePath({{SbVec3f(0, 0, 0), false, {}, true, SbVec3f(0, 2, 0)},
                                {SbVec3f(4, 0, 0), true, SbVec3f(4, 2, 0)}},
                               false, 4);
         },
         [](KxPathAsset* path) {
             // Vertex 2 is B(0.5) = (2, 1.5); pick it on the edge from vertex 1.
             const SoMFVec3f& coord = field<SoMFVec3f>(path, "coord");
             const SbVec3f on = (coord[1] + coord[2]) * 0.5f;
             SbVec3f oldRight, oldLeft;
             KxPathPoint* added = path->subdivideAtPoint(on, oldRight, oldLeft);
             ASSERT_NE(added, nullptr);
             expectNear(oldRight, SbVec3f(0, 2, 0));
             expectNear(oldLeft, SbVec3f(4, 2, 0));
             // u = 1/4 + 0.5/4 = 0.375 on the original curve.
             const float u = 0.375f, v = 1 - u;
             const SbVec3f want = SbVec3f(0, 2, 0) * (3 * u * v * v) +
                                  SbVec3f(4, 2, 0) * (3 * u * u * v) +
                                  SbVec3f(4, 0, 0) * (u * u * u);
             expectNear(added->getPoint(), want, 1e-5f);
             expectNear(path->getPoint(0)->getRightHandle(), SbVec3f(0, 2 * u, 0));
         }},
        {"look-ahead turns toward a later spot",
         [](KxPathCurvesTest& t) {
             return t.makePath({{SbVec3f(0, 0, 0)}, {SbVec3f(4, 0, 0)}, {SbVec3f(4, 4, 0)}});
         },
         [](KxPathAsset* path) {
             // At (3,0), looking a quarter ahead sees (4,1): a 45 degree heading.
             SbRotation r;
             expectNear(path->evaluate(0.375f, &r, 0.25f), SbVec3f(3, 0, 0));
             SbVec3f turned;
             r.multVec(SbVec3f(1, 0, 0), turned);
             expectNear(turned, SbVec3f(0.70710678f, 0.70710678f, 0), 1e-5f);
             // Past the end of an open path it looks at the end.
             path->evaluate(0.875f, &r, 0.5f);
             r.multVec(SbVec3f(1, 0, 0), turned);
             expectNear(turned, SbVec3f(0, 1, 0), 1e-5f);
         }},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(c.build(*this));
    }
}

// Points all in one place: no length to divide by. The fractions are shared
// out evenly, and evaluation gives the first point without a turn.
TEST_F(KxPathCurvesTest, ZeroLengthPathEvaluatesToItsFirstPoint) {
    const SbVec3f at(2, 3, 0);
    KxPathAsset* path = makePath({{at, false, {}, true, at}, {at, true, at}, {at}}, true, 4);
    EXPECT_EQ(path->getLength(), 0.0f);
    const std::vector<float> s = floats(path, "s");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_FLOAT_EQ(s[1], 1.0f / 3);
    EXPECT_FLOAT_EQ(s[2], 2.0f / 3);
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        SbRotation r(SbVec3f(0, 1, 0), 1);
        const SbVec3f p = path->evaluate(t, &r, 0.1f);
        EXPECT_FALSE(std::isnan(p[0]) || std::isnan(p[1]) || std::isnan(p[2]));
        expectNear(p, at);
        EXPECT_TRUE(r.equals(SbRotation::identity(), 0));
    }
    const SoMFVec2f& segU = field<SoMFVec2f>(path, "segU");
    ASSERT_EQ(segU.getNum(), 6);  // every segment keeps the plain (0,0) (1,1) table
    for (int j = 0; j < segU.getNum(); ++j) EXPECT_FALSE(std::isnan(segU[j][0]));
}

// A zero-length curved segment inside a path with length gets the plain
// table and the same fraction at both ends, and evaluation skips it.
TEST_F(KxPathCurvesTest, ZeroLengthSegmentInsideAPath) {
    const SbVec3f a(0, 0, 0), b(4, 0, 0);
    KxPathAsset* path = makePath({{a, false, {}, true, a}, {a}, {b}});
    EXPECT_FLOAT_EQ(path->getLength(), 4.0f);
    EXPECT_EQ(floats(path, "s"), (std::vector<float>{0, 0, 1}));
    expectNear(path->evaluate(0.5f), SbVec3f(2, 0, 0));
    expectNear(path->evaluate(0), a);
}

// Moving one point rewrites only its entries, with the same result as a full
// rebuild.
TEST_F(KxPathCurvesTest, UpdatePathPointMatchesAFullRebuild) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        KxPathAsset* path = makePath({{SbVec3f(0, 0, 0)},
                                      {SbVec3f(2, 0, 0), true, SbVec3f(1, 1, 0)},
                                      {SbVec3f(4, 0, 0), false, {}, true, SbVec3f(5, 1, 0)},
                                      {SbVec3f(4, 4, 0)}},
                                     closed, 3);
        for (int moved : {0, 2, 3}) {
            KxPathPoint* p = path->getPoint(moved);
            p->setPoint(p->getPoint() + SbVec3f(0.5f, -0.25f, 0));
            if (p->hasRightHandle()) p->setRightHandle(p->getRightHandle() + SbVec3f(0, 1, 0));
            path->updatePathPoint(p);
            const SoMFVec3f& coord = field<SoMFVec3f>(path, "coord");
            std::vector<SbVec3f> partial;
            for (int i = 0; i < coord.getNum(); ++i) partial.push_back(coord[i]);
            const std::vector<int> partialIndex = ints(path, "coordIndex");
            const SoMFVec3f& stored = field<SoMFVec3f>(path, "point");
            std::vector<SbVec3f> partialStored;
            for (int i = 0; i < stored.getNum(); ++i) partialStored.push_back(stored[i]);
            path->updatePath();
            ASSERT_EQ(coord.getNum(), static_cast<int>(partial.size()));
            for (int i = 0; i < coord.getNum(); ++i) expectNear(partial[i], coord[i]);
            EXPECT_EQ(partialIndex, ints(path, "coordIndex"));
            for (int i = 0; i < stored.getNum(); ++i) expectNear(partialStored[i], stored[i]);
        }
    }
}

// The stored control polygon is read back into points and handles after a
// project file is read.
TEST_F(KxPathCurvesTest, ReconnectRebuildsPointsFromTheStoredPolygon) {
    KxPathAsset::getClassTypeId();
    KxElementId::mygNextElementId = 40;
    auto* written = adopt(new KxPathAsset(nullptr));
    written->genVrml();
    const SbVec3f L(-1, 1, 0), P(0, 0, 0), R(1, 1, 0), Q(3, 0, 0);
    SoMFVec3f& stored = field<SoMFVec3f>(written, "point");
    for (const SbVec3f& v : {L, P, R, Q}) stored.set1Value(stored.getNum(), v);
    SoMFInt32& types = field<SoMFInt32>(written, "pointType");
    for (int type : {1, 0, 2, 0}) types.set1Value(types.getNum(), type);
    QbString record;
    written->preWrite(KxElement::SAVE);
    written->write(record);
    written->postWrite(KxElement::SAVE);
    auto* root = new ZvGroup;
    root->ref();
    root->addChild(written->getTransform());

    KxElementIdMap map{KxHashOnUint32_t()};
    int success = 0;
    KxElement* read = KxElement::createAndReadInstance(record, map, success, nullptr, root, 23);
    ASSERT_NE(read, nullptr);
    auto* copy = adopt(static_cast<KxPathAsset*>(read));
    ASSERT_EQ(copy->getNumPoints(), 2);
    const KxPathPoint* p = copy->getPoint(0);
    expectNear(p->getPoint(), P);
    ASSERT_TRUE(p->hasLeftHandle() && p->hasRightHandle());
    expectNear(p->getLeftHandle(), L);
    expectNear(p->getRightHandle(), R);
    const KxPathPoint* q = copy->getPoint(1);
    expectNear(q->getPoint(), Q);
    EXPECT_FALSE(q->hasLeftHandle() || q->hasRightHandle());
    EXPECT_GT(field<SoMFVec3f>(copy, "coord").getNum(), 2);  // recomputed
    EXPECT_GT(copy->getLength(), 3.0f);
    root->unref();
}

}  // namespace
