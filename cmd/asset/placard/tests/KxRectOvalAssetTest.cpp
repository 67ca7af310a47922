/*
 * Builds rectangle and oval placards through the fixture, changes their size, mesh or properties,
 * and reads the result back from the fields of the generated mesh: points, face indices, texture
 * coordinates and colours. The oval tests work out the expected counts and positions by hand. The
 * last two tests save a placard and read it back as if it came from a chosen file version, which
 * shows the conversions that old files go through.
 */
#include <placard/KxOvalAsset.h>
#include <placard/KxRectAsset.h>

#include <cmath>

#include "AssetRoundTrip.h"
#include "PlacardFixture.h"

namespace {

using KxRectOvalAssetTest = PlacardFixture;

TEST_F(KxRectOvalAssetTest, NewAssetsAndTheirTypes) {
    KxRectAsset* rect = build<KxRectAsset>();
    KxOvalAsset* oval = build<KxOvalAsset>();
    int a = 0;
    int b = 0;
    rect->getMeshSize(a, b);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    oval->getMeshSize(a, b);
    EXPECT_EQ(a, 16);
    EXPECT_EQ(b, 1);
    // Both kinds share the "oval" property, and its value tells them apart: 1 for the oval, 0 for
    // the rectangle.
    EXPECT_EQ(intOf(oval, "oval"), 1);
    EXPECT_EQ(intOf(rect, "oval"), 0);
    EXPECT_EQ(rect->getTitleId(), 26u);
    EXPECT_EQ(oval->getTitleId(), 32u);
    EXPECT_EQ(rect->getDefaultName(), QbString("Rectangle"));
    EXPECT_EQ(oval->getDefaultName(), QbString("Oval"));
    EXPECT_EQ(KxRectAsset::getClassTypeId().getName(), QbString("RectAsset"));
    EXPECT_TRUE(KxOvalAsset::getClassTypeId().isDerivedFrom(KxPlacardAsset::getClassTypeId()));
    oval->updateCapabilities();
    rect->updateCapabilities();
    EXPECT_EQ(oval->okToSet(KxAsset::Attributes(21)), 1);
    EXPECT_EQ(rect->okToSet(KxAsset::Attributes(21)), 0);
}

// Rings m = ceil(n / 40), sectors floor(n / m + 0.5); 1 + n*m vertices,
// n triangles and n*(m-1) quads.
TEST_F(KxRectOvalAssetTest, OvalFacetRuleAndRadialMesh) {
    struct Case {
        int facets, sectors, rings;
    };
    // 41 facets need ceil(41 / 40) = 2 rings, and floor(41 / 2 + 0.5) = 21 sectors in each. 400
    // gives 10 rings of 40. The requests for 1 and 0 facets check the lower bounds, 3 sectors and
    // 1 ring.
    for (const Case& c : {Case{16, 16, 1}, Case{40, 40, 1}, Case{41, 21, 2}, Case{400, 40, 10},
                          Case{1, 3, 1}, Case{0, 3, 1}}) {
        SCOPED_TRACE(c.facets);
        KxOvalAsset* oval = build<KxOvalAsset>();
        oval->setSize(100, 50);
        oval->setUserRequestedFacets(c.facets);
        int n = 0;
        int m = 0;
        oval->getMeshSize(n, m);
        EXPECT_EQ(n, c.sectors);
        EXPECT_EQ(m, c.rings);
        EXPECT_EQ(fieldOf<SoMFVec3f>(oval, "coord")->getNum(), 1 + n * m);
        // A triangle takes 4 indices and a quad 5, since each face ends with -1. For 21 sectors
        // and 2 rings that is 4 * 21 + 5 * 21 = 189 indices over 43 vertices.
        EXPECT_EQ(fieldOf<SoMFInt32>(oval, "coordIndex")->getNum(), 4 * n + 5 * n * (m - 1));
    }
}

TEST_F(KxRectOvalAssetTest, OvalRingOnTheEllipseAndItsTextureCircle) {
    KxOvalAsset* oval = build<KxOvalAsset>();
    oval->setSize(144, 72);
    oval->setMeshSize(4, 1);
    const auto* coord = fieldOf<SoMFVec3f>(oval, "coord");
    const auto* tex = fieldOf<SoMFVec2f>(oval, "texCoord");
    ASSERT_EQ(coord->getNum(), 5);
    // The ring starts on the positive x axis and runs counterclockwise. The 2:1 size shows in the
    // radii, 0.5 across and 0.25 up.
    const SbVec3f ring[] = {{0.5f, 0, 0}, {0, 0.25f, 0}, {-0.5f, 0, 0}, {0, -0.25f, 0}};
    // Each texture coordinate is the point moved by 0.5 on both axes, so the point (0, 0.25) maps
    // to (0.5, 0.75) and the image is not stretched.
    const SbVec2f uv[] = {{1, 0.5f}, {0.5f, 0.75f}, {0, 0.5f}, {0.5f, 0.25f}};
    EXPECT_TRUE((*coord)[0].equals(SbVec3f(0, 0, 0), 0));
    for (int k = 0; k < 4; ++k) {
        // Vertex 0 is the centre, so ring point k sits at index k + 1.
        EXPECT_TRUE((*coord)[k + 1].equals(ring[k], 1e-12f)) << k;
        EXPECT_TRUE((*tex)[k + 1].equals(uv[k], 1e-12f)) << k;
    }
    // The fan closes by wrapping round: the last triangle goes from vertex 4 back to vertex 1.
    const int triangles[] = {0, 1, 2, -1, 0, 2, 3, -1, 0, 3, 4, -1, 0, 4, 1, -1};
    const auto* index = fieldOf<SoMFInt32>(oval, "coordIndex");
    ASSERT_EQ(index->getNum(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ((*index)[i], triangles[i]) << i;

    // No rings: the centre alone, no faces.
    oval->setMeshSize(4, 0);
    // The field pointers taken earlier are read again after the mesh change, so the rebuild has to
    // refill the same fields and not replace them.
    EXPECT_EQ(coord->getNum(), 1);
    EXPECT_EQ(index->getNum(), 0);
    // Fewer than 3 sectors make no circle; the mesh keeps 3.
    oval->setMeshSize(0, 2);
    int n = 0;
    int m = 0;
    oval->getMeshSize(n, m);
    EXPECT_EQ(n, 3);
    // Three sectors in two rings plus the centre: 1 + 3 * 2 = 7.
    EXPECT_EQ(coord->getNum(), 7);
}

TEST_F(KxRectOvalAssetTest, RadialGradientFromCentreToOuterRing) {
    KxOvalAsset* oval = build<KxOvalAsset>();
    oval->setSize(72, 72);
    KxPropertyTable& t = oval->getPropertyTable();
    t.setValue(QbString("bottomOrLeftGradColor"), SbColor(1, 0, 0));
    t.setValue(QbString("topOrRightGradColor"), SbColor(0, 0, 1));
    // Direction 2 runs the gradient outwards, from the bottom or left colour at the centre to the
    // top or right colour at the rim.
    t.setValue(QbString("gradientDirection"), 2);
    oval->setMeshSize(4, 2);
    const auto* color = fieldOf<SoMFColor>(oval, "color");
    // There is one colour per vertex: the centre, then 4 for the inner ring and 4 for the outer.
    ASSERT_EQ(color->getNum(), 9);
    EXPECT_TRUE((*color)[0].equals(SbColor(1, 0, 0), 1e-10f));
    // The inner of two rings lies halfway out, so it gets an even mix of red and blue.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE((*color)[i].equals(SbColor(0.5f, 0, 0.5f), 1e-10f));
    for (int i = 5; i <= 8; ++i) EXPECT_TRUE((*color)[i].equals(SbColor(0, 0, 1), 1e-10f));
}

// Files before version 24 stored "texScale" relative to the texture
// coordinates' extent; a mesh without extent keeps it.
TEST_F(KxRectOvalAssetTest, OldFilesGetTheirTexScaleRepaired) {
    struct Case {
        const char* name;
        bool oval;
        int rings;
        int version;
        SbVec2f texScale;
    };
    // A 2:1 rectangle's texture covers v 0.25 to 0.75: the v scale doubles.
    for (const Case& c : {Case{"rect v23", false, 0, 23, SbVec2f(1, 2)},
                          Case{"rect v24", false, 0, 24, SbVec2f(1, 1)},
                          Case{"oval v23", true, 1, 23, SbVec2f(1, 2)},
                          Case{"oval without rings v23", true, 0, 23, SbVec2f(1, 1)}}) {
        SCOPED_TRACE(c.name);
        KxPlacardAsset* placard =
            c.oval ? static_cast<KxPlacardAsset*>(build<KxOvalAsset>()) : build<KxRectAsset>();
        placard->setSize(144, 72);
        // The ring count matters for ovals alone. With 0 rings the mesh is a single centre point
        // without extent, which is the case where the stored scale must stay (1, 1).
        if (c.oval) placard->setMeshSize(8, c.rings);
        AssetRoundTrip saved;
        saved.save(placard, &meta);
        // The same saved text is read under the version of the case, so versions 23 and 24 differ
        // in nothing but the conversion applied.
        KxElement* read = saved.read(c.version);
        auto* again = dynamic_cast<KxPlacardAsset*>(read);
        ASSERT_NE(again, nullptr) << saved.scene;
        SbVec2f texScale;
        again->getPropertyTable().getValue(QbString("texScale"), texScale);
        EXPECT_TRUE(texScale.equals(c.texScale, 1e-10f)) << texScale[0] << " " << texScale[1];
        // The mesh left out of the file is built again.
        EXPECT_GT(fieldOf<SoMFVec3f>(again, "coord")->getNum(), 0);
        // The asset that was read is not in the fixture's list, so the test has to destroy and
        // delete it itself.
        again->destroy();
        delete again;
    }
}

TEST_F(KxRectOvalAssetTest, TexCenterOfFilesBeforeVersion22IsNegatedOnce) {
    for (int version : {21, 22}) {
        SCOPED_TRACE(version);
        KxRectAsset* rect = build<KxRectAsset>();
        rect->getPropertyTable().setValue(QbString("texCenter"), SbVec2f(0.2f, 0.1f));
        AssetRoundTrip saved;
        saved.save(rect, &meta);
        auto* again = dynamic_cast<KxRectAsset*>(saved.read(version));
        ASSERT_NE(again, nullptr);
        SbVec2f center;
        again->getPropertyTable().getValue(QbString("texCenter"), center);
        // Version 21 turns (0.2, 0.1) into (-0.2, -0.1), while version 22 keeps it as it was set.
        const float sign = version < 22 ? -1.0f : 1.0f;
        EXPECT_TRUE(center.equals(SbVec2f(0.2f, 0.1f) * sign, 1e-12f))
            << center[0] << " " << center[1];
        again->destroy();
        delete again;
    }
}

}  // namespace
