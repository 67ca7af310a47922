/*
 * Checks the point, edge and polygon elements of face-set editing on their own, without an editing
 * object. The fixture wires them by hand: polygon() makes or reuses edges and links each edge and
 * polygon both ways, while a point gets its edges from the test itself. On these small graphs the
 * tests check reference counts, lookups, edge direction and normals. Coordinates live apart in a
 * ZvCoordinate, and elements carry only indices into it.
 */
#include <scenecore/PEPElements.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvDB.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Elements held as the editing object's lists hold them, released at the end.
class PEPElementsTest : public ::testing::Test {
protected:
    // Run once, before SetUp creates the first node.
    static void SetUpTestSuite() { ZvDB::init(); }
    void SetUp() override {
        coords = new ZvCoordinate;
        coords->ref();
    }
    void TearDown() override {
        for (JwUnknown* element : held) element->Release();
        coords->unref();
    }
    template <class Element>
    Element* hold(Element* element) {
        // Takes the single reference that TearDown later releases, so a held element has a count
        // of 1 while the test runs.
        element->AddRef();
        held.push_back(element);
        return element;
    }
    // A polygon through the indices, sharing the edges made so far.
    PEPPoly* polygon(std::initializer_list<int> indices) {
        auto* poly = hold(new PEPPoly(0));
        std::vector<int> v(indices);
        for (size_t j = 0; j < v.size(); ++j) {
            const int a = v[j];
            // The modulo closes the loop: with 0 1 2 3 the last pair is 3 and 0.
            const int b = v[(j + 1) % v.size()];
            PEPEdge* edge = nullptr;
            for (PEPEdge* e : edges)
                if (e->getIndex0() == std::min(a, b) && e->getIndex1() == std::max(a, b)) edge = e;
            if (edge == nullptr) {
                edge = hold(new PEPEdge(a, b));
                edges.push_back(edge);
            }
            // For a two-point polygon this runs twice with the same edge and polygon; the edge
            // still counts one polygon.
            edge->addPoly(poly);
            // Edges store the lower index first, so walking from a to b is forward when a is not
            // the larger. The closing pair 3, 0 uses edge 0-3 backward.
            poly->addEdge(edge, a <= b);
        }
        return poly;
    }

    ZvCoordinate* coords = nullptr;
    std::vector<JwUnknown*> held;
    std::vector<PEPEdge*> edges;
};

TEST_F(PEPElementsTest, QueryInterfaceAnswersOwnAndBaseIdsOnly) {
    auto* point = hold(new PEPPoint(4));
    auto* edge = hold(new PEPEdge(3, 1));
    auto* poly = hold(new PEPPoly(0));
    struct Row {
        JwUnknown* element;
        com::Guid own;
    };
    for (const Row& row :
         {Row{point, IID_IJwPoint}, Row{edge, IID_IJwEdge}, Row{poly, IID_IJwPoly}}) {
        SCOPED_TRACE(row.own.toString());
        // Starts out non-null, so the null check below proves that a refused query clears the
        // pointer.
        void* out = &out;
        // Asks for an interface the element lacks: the polygon id for the edge, the edge id for
        // the point and the polygon.
        EXPECT_EQ(
            row.element->QueryInterface(IID_IJwEdge == row.own ? IID_IJwPoly : IID_IJwEdge, &out),
            com::E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);
        // The count is unchanged by the refusal: 1 held, 2 after AddRef.
        EXPECT_EQ(row.element->AddRef(), 2u);
        EXPECT_EQ(row.element->Release(), 1u);
        for (const com::Guid& iid : {row.own, IID_IJwUnknown}) {
            ASSERT_EQ(row.element->QueryInterface(iid, &out), com::S_OK);
            EXPECT_NE(out, nullptr);
            // A successful query adds a reference, and releasing it must lead back to the one
            // held.
            EXPECT_EQ(row.element->Release(), 1u);
        }
    }
    int index = 0;
    static_cast<IJwPoint*>(point)->getIndex(&index);
    EXPECT_EQ(index, 4);
    int low = 0;
    int high = 0;
    static_cast<IJwEdge*>(edge)->getIndices(&low, &high);
    // Built as 3, 1 but reported in ascending order.
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 3);
}

TEST_F(PEPElementsTest, LookupsOutsideTheListsAnswerNone) {
    PEPPoly* poly = polygon({1, 2});
    PEPEdge* edge = edges[0];
    auto* point = hold(new PEPPoint(1));
    point->addEdge(edge);
    point->addEdge(edge);
    // Adding the same edge again leaves a single entry.
    EXPECT_EQ(point->getNumEdges(), 1);
    // One below the range, the first index past the single entry, and one far outside.
    for (int i : {-1, 1, 1000}) {
        SCOPED_TRACE(i);
        // Set to a real edge first, so that a null afterwards can only come from the failed call.
        IJwEdge* outEdge = edge;
        EXPECT_EQ(static_cast<IJwPoint*>(point)->getEdge(i, &outEdge), com::E_INVALIDARG);
        EXPECT_EQ(outEdge, nullptr);
        IJwPoly* outPoly = poly;
        EXPECT_EQ(static_cast<IJwEdge*>(edge)->getPoly(i, &outPoly), com::E_INVALIDARG);
        EXPECT_EQ(outPoly, nullptr);
        EXPECT_EQ(point->getEdge(i), nullptr);
    }
    // The polygon lists its one edge twice, once per direction, so index 1 is valid here although
    // it was refused for the point and the edge.
    EXPECT_EQ(poly->getNumEdges(), 2);
    IJwEdge* inside = nullptr;
    ASSERT_EQ(static_cast<IJwPoly*>(poly)->getEdge(1, &inside), com::S_OK);
    EXPECT_EQ(inside, edge);
    // getEdge through the interface hands out a reference that the caller must release.
    inside->Release();
}

TEST_F(PEPElementsTest, TwoPointPolygonUsesOneEdgeBothWays) {
    PEPPoly* poly = polygon({1, 2});
    ASSERT_EQ(edges.size(), 1u);
    PEPEdge* edge = edges[0];
    auto* point = hold(new PEPPoint(2));
    point->addEdge(edge);
    // The two indices may be given in either order.
    EXPECT_EQ(point->findEdge(2, 1), edge);
    EXPECT_EQ(point->findEdge(1, 3), nullptr);
    EXPECT_EQ(edge->getNumPolys(), 1);
    // Slot 0 holds the edge forward and slot 1 holds it backward; the second argument selects the
    // later use.
    EXPECT_EQ(poly->findEdge(edge, 1), 1);
    // A slot's point is where its edge starts in walking order: 1 for the forward use of edge 1-2,
    // and 2 for the backward one.
    EXPECT_EQ(poly->getPointIndex(0), 1);
    EXPECT_EQ(poly->getPointIndex(1), 2);
    EXPECT_EQ(poly->findPointIndex(point, 0), 1);
    // Removing the second occurrence keeps the first, forward one.
    poly->removeEdge(edge, 1);
    ASSERT_EQ(poly->getNumEdges(), 1);
    EXPECT_EQ(poly->getIsEdgeForward(0), 1);
    // There is no such occurrence, so the list stays as it was.
    poly->removeEdge(edge, 5);
    EXPECT_EQ(poly->getNumEdges(), 1);
    // Only a flag of exactly 1 is forward.
    poly->replaceEdge(0, edge, 2);
    bool forward = true;
    EXPECT_EQ(static_cast<IJwPoly*>(poly)->getEdgeIsForward(0, &forward), com::S_OK);
    EXPECT_FALSE(forward);
}

TEST_F(PEPElementsTest, Normals) {
    // Filled with a value no result here can have, so a normal left unwritten would show.
    SbVec3f normal(9, 9, 9);
    const SbVec3f p(1, 1, 1);
    // Three equal points span no plane, and the normal comes back as zero rather than as a
    // division by zero length.
    EXPECT_FLOAT_EQ(
        PEPPoly::calcNormal(p, p, p, nullptr, nullptr, nullptr, normal, nullptr, nullptr), 1.0f);
    EXPECT_EQ(normal, SbVec3f(0, 0, 0));

    // A counter-clockwise unit square in the xy plane, then two triangles
    // folded along the edge 0-2.
    coords->point.set("[0 0 0, 1 0 0, 1 1 0, 0 1 0, 0.5 -0.5 1]");
    // Uses the first four points only; the fifth serves the loose edge at the end.
    PEPPoly* square = polygon({0, 1, 2, 3});
    struct Row {
        int ccw;
        SbVec3f expected;
    };
    // The winding flag alone flips the normal: the same square faces +Z as counter-clockwise and
    // -Z otherwise.
    for (const Row& row : {Row{TRUE, SbVec3f(0, 0, 1)}, Row{FALSE, SbVec3f(0, 0, -1)}}) {
        SCOPED_TRACE(row.ccw);
        const SbVec3f approx = square->getApproximatePolyNorm(coords, row.ccw);
        EXPECT_NEAR((approx - row.expected).length(), 0.0f, 1e-5f);
        ASSERT_TRUE(square->calcNormal(coords, row.ccw, nullptr, normal, nullptr, nullptr));
        EXPECT_NEAR((normal - row.expected).length(), 0.0f, 1e-5f);
    }
    // The point knows only edges 0-1 and 1-2, so its normal has to come through them from the
    // square, their one polygon.
    auto* corner = hold(new PEPPoint(1));
    corner->addEdge(edges[0]);
    corner->addEdge(edges[1]);
    ASSERT_TRUE(corner->calcNormal(coords, TRUE, normal, nullptr, nullptr));
    EXPECT_NEAR((normal - SbVec3f(0, 0, 1)).length(), 0.0f, 1e-5f);

    // An edge of no polygon has no normal.
    auto* loose = hold(new PEPEdge(0, 4));
    EXPECT_FALSE(loose->calcNormal(coords, TRUE, normal, nullptr, nullptr));
}

}  // namespace
