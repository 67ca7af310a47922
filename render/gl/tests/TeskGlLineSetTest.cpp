/*
 * Checks, through the recorded OpenGL calls, that a line set with one index for its strips and
 * another for their colours sends one glBegin and one colour per strip, and takes its colours from
 * the colour array and not from the material.
 */
#include "GlViewFixture.h"

#include <render_gl/TeskGlLineSet.h>

TEST(TeskGlLineSetTest, StripsInTheirOwnColours) {
    RecordingView v;
    Held<TeskGlMaterial> material(new TeskGlMaterial);
    v.view->setMaterial(material.get());
    std::vector<float> points{0, 0, 0, 1, 0, 0, 1, 1, 0};
    std::vector<float> colors{1, 0, 0, 0, 1, 0};
    // The -1 ends a strip, so the runs are 0 1 2 and 2 0: two strips, and 3 + 2 = 5 vertices sent.
    std::vector<int32_t> index{0, 1, 2, -1, 2, 0};
    // One entry per strip, not per vertex: the first strip takes colour 1, green, and the second
    // colour 0, red.
    std::vector<int32_t> colorIndex{1, 0};
    Held<TeskCoordArray> coords(new TeskCoordArray);
    Held<TeskColorArray> colorArray(new TeskColorArray);
    coords->setData(points.data(), 3);
    colorArray->setData(colors.data(), 2);
    Held<TeskGlLineSet> lines(new TeskGlLineSet);
    lines->setCoords(coords.get());
    lines->setCoordIndex(index.data(), int32_t(index.size()));
    lines->setColors(colorArray.get());
    lines->setColorIndex(colorIndex.data(), int32_t(colorIndex.size()));
    ASSERT_TRUE(lines->draw(v.view.get()));
    EXPECT_EQ(v.lines("glBegin(GL_LINE_STRIP)").size(), 2u);
    EXPECT_EQ(v.lines("glColor3fv("),
              (std::vector<std::string>{"glColor3fv(0 1 0)", "glColor3fv(1 0 0)"}));
    EXPECT_EQ(v.lines("glVertex3fv(").size(), 5u);
    // Own colours: the material sends nothing.
    EXPECT_TRUE(v.lines("glColor4f(").empty());
}
