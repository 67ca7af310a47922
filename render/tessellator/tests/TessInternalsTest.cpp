/*
 * Tests the geometry functions and the priority queue directly, on vertices built by at(). The
 * queue tests follow its order of calls: a batch of inserts, then init(), then later inserts,
 * removals by the handle that insert() returned, and extraction until null marks the end. The
 * queue is given addresses, so the vertices stay in locals or in vectors that are not resized
 * meanwhile.
 */
#include "TessGeometry.h"
#include "TessPriorityQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

TessVertex at(double s, double t) {
    TessVertex v{};
    v.s = s;
    v.t = t;
    return v;
}

}  // namespace

TEST(TessGeometry, VertexOrderIsReflexive) {
    TessVertex a = at(1, 2), b = at(1, 2), c = at(1, 3), d = at(0, 9);
    EXPECT_TRUE(vertLeq(&a, &b));
    EXPECT_TRUE(vertLeq(&b, &a));
    EXPECT_TRUE(vertLeq(&a, &c));
    // a and c share s = 1, so t decides, and 3 comes after 2.
    EXPECT_FALSE(vertLeq(&c, &a));
    EXPECT_TRUE(vertLeq(&d, &a));
    EXPECT_TRUE(transLeq(&a, &d));
}

TEST(TessGeometry, DistanceAndSide) {
    TessVertex u = at(0, 0), v = at(1, 2), w = at(4, 0);
    EXPECT_DOUBLE_EQ(edgeDistance(&u, &v, &w), 2.0);
    EXPECT_GT(edgeSide(&u, &v, &w), 0);
    TessVertex below = at(1, -1);
    EXPECT_DOUBLE_EQ(edgeDistance(&u, &below, &w), -1.0);
    EXPECT_LT(edgeSide(&u, &below, &w), 0);
    // A vertical segment has no extent in s.
    TessVertex p = at(0, 0), q = at(0, 1), r = at(0, 2);
    EXPECT_EQ(edgeDistance(&p, &q, &r), 0.0);
    EXPECT_EQ(edgeSide(&p, &q, &r), 0.0);
}

TEST(TessGeometry, Intersections) {
    struct Case {
        TessVertex o1, d1, o2, d2;
        double s, t;
    } cases[] = {
        {at(0, 0), at(2, 2), at(0, 2), at(2, 0), 1, 1},  // crossing
        {at(0, 0), at(1, 1), at(1, 1), at(2, 0), 1, 1},  // touching at an end
        // Parallel, no overlap in s: the middle of the gap.
        {at(0, 0), at(1, 0), at(3, 1), at(4, 1), 2, 0.5},
    };
    for (const Case& c : cases) {
        TessVertex v{};
        // In the last case s is halfway between 1 and 3 and t halfway between 0 and 1, which gives
        // (2, 0.5).
        edgeIntersect(&c.o1, &c.d1, &c.o2, &c.d2, &v);
        EXPECT_NEAR(v.s, c.s, 1e-12);
        EXPECT_NEAR(v.t, c.t, 1e-12);
    }
}

TEST(TessPriorityQueue, ExtractsInSweepOrderAcrossArrayAndHeap) {
    std::mt19937 rng(7);
    std::vector<TessVertex> vs(300);
    // A 20 by 20 grid lets vertices tie in s or coincide, and the checks hold whichever argument
    // is drawn first.
    for (auto& v : vs) v = at(rng() % 20, rng() % 20);
    TessPriorityQueue pq;
    for (size_t i = 0; i < 200; ++i) vs[i].pqHandle = pq.insert(&vs[i]);
    pq.init();
    // These arrive after init(), so extraction has to merge them with the first 200.
    for (size_t i = 200; i < 300; ++i) vs[i].pqHandle = pq.insert(&vs[i]);
    // Remove some from both parts.
    for (size_t i = 0; i < 300; i += 7) pq.remove(vs[i].pqHandle);
    std::vector<TessVertex*> out;
    while (TessVertex* v = pq.extractMin()) {
        if (!out.empty()) {
            EXPECT_TRUE(vertLeq(out.back(), v));
        }
        out.push_back(v);
    }
    // Indices 0, 7 and so on to 294 make 43 removals, 29 from the first batch and 14 from the
    // second, which leaves 257.
    EXPECT_EQ(out.size(), 300u - 43u);
    EXPECT_TRUE(pq.empty());
}

TEST(TessPriorityQueue, RemovingTheLastSortedEntryDropsRemovedOnesBeforeIt) {
    TessVertex a = at(0, 0), b = at(1, 0), c = at(2, 0), d = at(3, 0);
    TessPriorityQueue pq;
    int32_t ha = pq.insert(&a);
    int32_t hb = pq.insert(&b);
    pq.insert(&c);
    pq.insert(&d);
    pq.init();
    pq.remove(hb);
    EXPECT_EQ(pq.minimum(), &a);
    // b was removed while a still stood before it, so removing a must expose c and not b.
    pq.remove(ha);
    EXPECT_EQ(pq.minimum(), &c);
    EXPECT_EQ(pq.extractMin(), &c);
    EXPECT_EQ(pq.extractMin(), &d);
    EXPECT_EQ(pq.extractMin(), nullptr);
}

TEST(TessPriorityQueue, SortOfManyEqualVerticesTerminates) {
    std::vector<TessVertex> vs(50, at(1, 1));
    TessPriorityQueue pq;
    for (auto& v : vs) pq.insert(&v);
    pq.init();
    int n = 0;
    while (pq.extractMin()) ++n;
    EXPECT_EQ(n, 50);
}
