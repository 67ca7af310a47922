/*
 * Drives the priority queue through insert, init, late inserts, removal by handle and extractMin,
 * and checks that vertices come out in vertLeq order, without the removed ones, and that null
 * follows the last.
 */
#include "TessGeometry.h"
#include "TessPriorityQueue.h"

#include "TessTestVertex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

TEST(TessPriorityQueueTest, ExtractsInSweepOrderAcrossArrayAndHeap) {
    std::mt19937 rng(7);
    std::vector<TessVertex> vs(300);
    for (auto& v : vs) v = at(rng() % 20, rng() % 20);
    TessPriorityQueue pq;
    for (size_t i = 0; i < 200; ++i) vs[i].pqHandle = pq.insert(&vs[i]);
    pq.init();
    // vs already has its full size, so the addresses given to the queue stay valid through both
    // rounds of inserts.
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
    EXPECT_EQ(out.size(), 300u - 43u);
    EXPECT_TRUE(pq.empty());
}

TEST(TessPriorityQueueTest, RemovingTheLastSortedEntryDropsRemovedOnesBeforeIt) {
    TessVertex a = at(0, 0), b = at(1, 0), c = at(2, 0), d = at(3, 0);
    TessPriorityQueue pq;
    int32_t ha = pq.insert(&a);
    int32_t hb = pq.insert(&b);
    pq.insert(&c);
    pq.insert(&d);
    pq.init();
    // b goes while a is still the minimum, so the later removal of a has to pass over two entries
    // to reach c.
    pq.remove(hb);
    EXPECT_EQ(pq.minimum(), &a);
    pq.remove(ha);
    EXPECT_EQ(pq.minimum(), &c);
    EXPECT_EQ(pq.extractMin(), &c);
    EXPECT_EQ(pq.extractMin(), &d);
    EXPECT_EQ(pq.extractMin(), nullptr);
}

TEST(TessPriorityQueueTest, SortOfManyEqualVerticesTerminates) {
    std::vector<TessVertex> vs(50, at(1, 1));
    TessPriorityQueue pq;
    for (auto& v : vs) pq.insert(&v);
    pq.init();
    int n = 0;
    while (pq.extractMin()) ++n;
    EXPECT_EQ(n, 50);
}
