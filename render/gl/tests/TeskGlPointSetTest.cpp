/*
 * Draws five points with fewer, as many and more colours than points, and checks through the
 * recorded calls that the colour array is used only when it covers them all. It also follows the
 * reference that the set takes on the coordinates and gives back in releaseArrays.
 */
#include "GlViewFixture.h"

#include <render_gl/TeskGlPointSet.h>

TEST(TeskGlPointSetTest, ColoursOnlyWhenEveryPointHasOne) {
    struct Case {
        const char* name;
        int colors;
        bool colorArray;
    };
    // The rows stand on both sides of the limit of 5 points: 2 colours are too few, 5 just enough,
    // and a sixth is ignored.
    const Case cases[] = {{"fewer colours than points", 2, false},
                          {"one colour per point", 5, true},
                          {"more colours than points", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView v;
        Held<TeskGlMaterial> material(new TeskGlMaterial);
        v.view->setMaterial(material.get());
        // Sized exactly: a read past them shows under the address checker.
        std::vector<float> points(15, 0.0f);
        std::vector<float> colors(size_t(3 * c.colors), 1.0f);
        Held<TeskCoordArray> coords(new TeskCoordArray);
        Held<TeskColorArray> colorArray(new TeskColorArray);
        coords->setData(points.data(), 5);
        colorArray->setData(colors.data(), c.colors);
        Held<TeskGlPointSet> set(new TeskGlPointSet);
        set->setCoords(coords.get());
        set->setColors(colorArray.get());
        // One reference is the Held's and one the set's; after releaseArrays only the Held's is
        // left.
        EXPECT_EQ(coords->getRefCount(), 2);
        ASSERT_TRUE(set->draw(v.view.get()));
        EXPECT_TRUE(v.has("glDrawArrays(GL_POINTS, 0, 5)"));
        EXPECT_EQ(v.lines("glColorPointer(").size(), c.colorArray ? 1u : 0u);
        // Without colours the material's unlit colour is the points' colour.
        EXPECT_TRUE(v.has("glColor3fv(1 1 1)"));
        set->releaseArrays();
        EXPECT_EQ(coords->getRefCount(), 1);
    }
}
