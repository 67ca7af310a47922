/*
 * Fixes the behaviour that placards share, using a small grid placard from the fixture that counts
 * its rebuilds. Sizes are split into a stored width and height, with the larger side at 72, and a
 * uniform scale. Facet counts are turned into columns and rows, from which vertices, faces,
 * texture coordinates and vertex colours follow. Results are read from the scene fields by name,
 * so the field names are part of what is tested. The last test checks which of these fields are
 * written when saving.
 */
#include <basics/QbTaskRegistrar.h>
#include <scenecore/SbColor.h>

#include <cmath>
#include <string>

#include "AssetRoundTrip.h"
#include "PlacardFixture.h"

namespace {

using KxPlacardAssetTest = PlacardFixture;

TEST_F(KxPlacardAssetTest, LibraryValues) {
    QbTaskRegistrar tasks;
    // The registered task names are compared as literal strings, so renaming a registration
    // without changing them here fails the test.
    EXPECT_TRUE(tasks.isMember(QbString("FuncRegisterKxPlacardAssetDll")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxPlacardAssetForceInitOfTypeID")));
    const KxElementType type = KxPlacardAsset::getClassTypeId();
    EXPECT_EQ(type.getName(), QbString("PlacardAsset"));
    EXPECT_TRUE(type.isDerivedFrom(KxURLAsset::getClassTypeId()));
    KxGridProbe* probe = build<KxGridProbe>();
    EXPECT_NE(probe->getProtoDef(), nullptr);
    EXPECT_EQ(probe->getDllName(), QbString("placard"));
    EXPECT_EQ(probe->getTexWidth(), 0u);
    EXPECT_EQ(probe->hasTexture(), 0);
}

TEST_F(KxPlacardAssetTest, SetSizeKeepsTheLargerSideAt72) {
    struct Case {
        const char* name;
        float w, h, width, height, scale;
    };
    for (const Case& c : {Case{"wide", 100, 50, 72, 36, 100.0f / 72},
                          Case{"square takes the wide branch", 50, 50, 72, 72, 50.0f / 72},
                          Case{"tall", 30, 60, 36, 72, 60.0f / 72}}) {
        SCOPED_TRACE(c.name);
        KxGridProbe* p = build<KxGridProbe>();
        // For 100 by 50 the fields become 72 and 36 with a scale of 100 / 72 = 1.39, and 36 * 1.39
        // gives the height of 50 back.
        p->setSize(c.w, c.h);
        EXPECT_FLOAT_EQ(floatOf(p, "width"), c.width);
        EXPECT_FLOAT_EQ(floatOf(p, "height"), c.height);
        const SbVec3f s = p->getScaleTransform()->scale.getValue();
        // The scale is the same on all three axes, z included, although the placard is flat.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(s[k], c.scale, 1e-6);
        EXPECT_NEAR(p->getWidth(), c.w, 1e-4);
        EXPECT_NEAR(p->getHeight(), c.h, 1e-4);
    }
    // No size is not a size: the placard keeps what it had.
    KxGridProbe* p = build<KxGridProbe>();
    p->setSize(100, 50);
    // NAN is in the list because a comparison such as w <= 0 is false for it and would let it
    // through.
    for (float bad : {0.0f, -3.0f, NAN}) p->setSize(bad, 10);
    EXPECT_NEAR(p->getWidth(), 100, 1e-4);
    EXPECT_NEAR(p->getHeight(), 50, 1e-4);
}

// columns = floor(sqrt(aspect * n) + 0.5), at most n and at least 1;
// rows = floor(n / columns + 0.5), at least 1.
TEST_F(KxPlacardAssetTest, FacetRuleOfTheGrid) {
    struct Case {
        const char* name;
        float w, h;
        int facets, columns, rows, stored;
    };
    // At 8:1, sqrt(8 * 2) = 4 columns is cut to the 2 facets asked for. At 1:50, sqrt(0.02) + 0.5
    // = 0.64 falls to 0 and is raised to 1. Counts below 1 are stored as 1, while a valid request
    // is stored as given: 16 stays 16 though 6 * 3 is 18.
    for (const Case& c :
         {Case{"2:1", 100, 50, 16, 6, 3, 16}, Case{"square", 50, 50, 16, 4, 4, 16},
          Case{"8:1 limited to n", 80, 10, 2, 2, 1, 2},
          Case{"1:50 rounds to 0 columns", 2, 100, 1, 1, 1, 1},
          Case{"no facets", 50, 50, 0, 1, 1, 1}, Case{"negative", 50, 50, -7, 1, 1, 1}}) {
        SCOPED_TRACE(c.name);
        KxGridProbe* p = build<KxGridProbe>();
        p->setSize(c.w, c.h);
        p->setUserRequestedFacets(c.facets);
        int columns = 0;
        int rows = 0;
        p->getMeshSize(columns, rows);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(p->getUserRequestedFacets(), c.stored);
        // A grid has one more vertex than cells in each direction, so 6 by 3 needs 7 * 4 = 28.
        EXPECT_EQ(fieldOf<SoMFVec3f>(p, "coord")->getNum(), (c.columns + 1) * (c.rows + 1));
    }
}

TEST_F(KxPlacardAssetTest, MeshSizeSettersRebuildOnlyOnChange) {
    KxGridProbe* p = build<KxGridProbe>();
    p->setUserRequestedFacets(16);
    const int before = p->rebuilt;
    p->setMeshSize(4, 4);  // what the square placard already has
    // Setting the mesh it already has must not drop the requested count either, or the request
    // would be lost without a visible change.
    EXPECT_EQ(p->getUserRequestedFacets(), 16);
    EXPECT_EQ(p->rebuilt, before);

    p->setMeshSize(3, 2);
    // An explicit mesh replaces the request: -1 marks that none is held, and the getter then
    // answers with 3 * 2 = 6.
    EXPECT_EQ(intOf(p, "userRequestedFacets"), -1);
    EXPECT_EQ(p->getUserRequestedFacets(), 6);
    EXPECT_EQ(p->rebuilt, before + 1);

    // A minimum raises and never lowers. 3 by 2 already meets 2 by 2, so there is no rebuild.
    p->setMinimumMeshSize(2, 2);
    EXPECT_EQ(p->rebuilt, before + 1);
    // Columns and rows are compared separately: 3 columns rise to 5, and the 2 rows stay above the
    // minimum of 1.
    p->setMinimumMeshSize(5, 1);
    int columns = 0;
    int rows = 0;
    p->getMeshSize(columns, rows);
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(p->rebuilt, before + 2);
    EXPECT_EQ(intOf(p, "userRequestedFacets"), -1);

    // A size out of range never reaches the mesh.
    p->setMeshSize(0, 1000000);
    p->getMeshSize(columns, rows);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(rows, 1024);
}

TEST_F(KxPlacardAssetTest, GridMeshVerticesFacesAndTextureFit) {
    KxGridProbe* p = build<KxGridProbe>();
    p->setSize(144, 72);  // 2 x 1 scene units
    p->setMeshSize(2, 1);
    const auto* coord = fieldOf<SoMFVec3f>(p, "coord");
    const auto* tex = fieldOf<SoMFVec2f>(p, "texCoord");
    const auto* index = fieldOf<SoMFInt32>(p, "coordIndex");
    ASSERT_EQ(coord->getNum(), 6);
    ASSERT_EQ(tex->getNum(), 6);
    // Two faces of four corners, each closed by a -1, make 2 * 5 = 10 entries.
    ASSERT_EQ(index->getNum(), 10);
    // Unscaled extents are width/144 by height/144 around the origin.
    EXPECT_TRUE((*coord)[0].equals(SbVec3f(-0.5f, -0.25f, 0), 1e-12f));
    EXPECT_TRUE((*coord)[5].equals(SbVec3f(0.5f, 0.25f, 0), 1e-12f));
    // Vertices are numbered from the bottom left, row by row, three to a row. The first face
    // therefore runs 0, 1, then up to 4 and back to 3, counterclockwise seen from the front.
    const int faces[] = {0, 1, 4, 3, -1, 1, 2, 5, 4, -1};
    for (int i = 0; i < 10; ++i) EXPECT_EQ((*index)[i], faces[i]) << i;
    // The texture covers the whole width and the middle half of its height.
    SbVec2f dim;
    p->getPropertyTable().getValue(QbString("textureDim"), dim);
    // The placard is half as high as wide, so the texture spans 0.5 in height. Centred, that runs
    // from 0.25 to 0.75, the two values checked next.
    EXPECT_TRUE(dim.equals(SbVec2f(1, 0.5f), 1e-12f));
    EXPECT_TRUE((*tex)[0].equals(SbVec2f(0, 0.25f), 1e-12f));
    EXPECT_TRUE((*tex)[5].equals(SbVec2f(1, 0.75f), 1e-12f));
}

TEST_F(KxPlacardAssetTest, ChoiceFollowsLitAndGradientUnlessHidden) {
    KxGridProbe* p = build<KxGridProbe>();
    struct Case {
        int lit, gradient, choice;
    };
    // The choice is 0 when lit and 1 when unlit, plus 2 when a gradient direction is set. Unlit
    // with direction 1 gives 1 + 2 = 3.
    for (const Case& c : {Case{1, -1, 0}, Case{1, 0, 2}, Case{0, -1, 1}, Case{0, 1, 3}}) {
        p->getPropertyTable().setValue(QbString("lit"), c.lit);
        p->getPropertyTable().setValue(QbString("gradientDirection"), c.gradient);
        p->updateChoice();
        EXPECT_EQ(intOf(p, "choice"), c.choice) << c.lit << " " << c.gradient;
    }
    p->setVisibility(0);
    EXPECT_EQ(intOf(p, "choice"), -1);
    p->getPropertyTable().setValue(QbString("lit"), 1);
    // Recomputing the choice while hidden must not bring the placard back into view.
    p->updateChoice();
    EXPECT_EQ(intOf(p, "choice"), -1);
    p->setVisibility(1);
    // The change of lit made while hidden counts now: lit gives 0 and the gradient left from the
    // last case adds 2.
    EXPECT_EQ(intOf(p, "choice"), 2);
}

TEST_F(KxPlacardAssetTest, GradientColoursPerVertex) {
    KxGridProbe* p = build<KxGridProbe>();
    p->setSize(144, 72);
    // One column and two rows give 2 * 3 = 6 vertices. Index 0 is the bottom left, 2 the middle
    // left and 5 the top right, the three that are compared.
    p->setMeshSize(1, 2);
    KxPropertyTable& t = p->getPropertyTable();
    t.setValue(QbString("diffuseColor"), SbColor(0.2f, 0.4f, 0.6f));
    t.setValue(QbString("bottomOrLeftGradColor"), SbColor(1, 0, 0));
    t.setValue(QbString("topOrRightGradColor"), SbColor(0, 0, 1));
    const auto* color = fieldOf<SoMFColor>(p, "color");
    struct Case {
        const char* name;
        int direction;
        SbColor first, middleLeft, last;
    };
    // Vertices: rows bottom, middle, top of two each (left, right).
    for (const Case& c :
         {Case{"none", -1, SbColor(0.2f, 0.4f, 0.6f), SbColor(0.2f, 0.4f, 0.6f),
               SbColor(0.2f, 0.4f, 0.6f)},
          Case{"left to right", 0, SbColor(1, 0, 0), SbColor(1, 0, 0), SbColor(0, 0, 1)},
          Case{"bottom to top", 1, SbColor(1, 0, 0), SbColor(0.5f, 0, 0.5f), SbColor(0, 0, 1)},
          Case{"radial on a grid is bottom to top", 2, SbColor(1, 0, 0), SbColor(0.5f, 0, 0.5f),
               SbColor(0, 0, 1)}}) {
        SCOPED_TRACE(c.name);
        t.setValue(QbString("gradientDirection"), c.direction);
        // Setting the direction alone doesn't refresh the array for this test; the colours are
        // computed explicitly before they are read.
        p->computeVertexColors();
        ASSERT_EQ(color->getNum(), 6);
        EXPECT_TRUE((*color)[0].equals(c.first, 1e-10f));
        EXPECT_TRUE((*color)[2].equals(c.middleLeft, 1e-10f));
        EXPECT_TRUE((*color)[5].equals(c.last, 1e-10f));
    }
}

TEST_F(KxPlacardAssetTest, ProjectFileLeavesTheMeshOutAndExportKeepsIt) {
    KxGridProbe* p = build<KxGridProbe>();
    p->setSize(100, 50);
    p->setUserRequestedFacets(16);
    for (KxElement::KxWriteKind kind : {KxElement::SAVE, KxElement::SAVE_COPY}) {
        SCOPED_TRACE(kind);
        AssetRoundTrip saved;
        saved.save(p, &meta, kind);
        // The search starts at the instance because the same field names may stand earlier in the
        // written scene.
        const size_t at = saved.scene.find(" Placard {");
        ASSERT_NE(at, std::string::npos) << saved.scene;
        const std::string instance = saved.scene.substr(at);
        // The tab after each name matters: without it, coord would also match coordIndex.
        for (const char* generated : {"coord\t", "texCoord\t", "coordIndex\t", "color\t"}) {
            const bool written = instance.find(generated) != std::string::npos;
            EXPECT_EQ(written, kind == KxElement::SAVE_COPY) << generated << "\n" << saved.scene;
        }
        // The mesh size is written in both kinds, so a project file saved without vertices still
        // records how to build them.
        EXPECT_NE(instance.find("meshSize"), std::string::npos);
        // Afterwards the mesh is marked default again.
        EXPECT_TRUE(fieldOf<SoMFVec3f>(p, "coord")->isDefault());
    }
}

}  // namespace
