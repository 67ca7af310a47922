// Screen-area levels of detail: the child chosen by the projected box and
// the complexity.

#include "NodeTestSupport.h"

#include <string>

namespace {

class SoLevelOfDetailTest : public NodeTest {};

}  // namespace

TEST_F(SoLevelOfDetailTest, TheProjectedAreaAndTheComplexityChooseTheChild) {
    // A 2 x 2 cube 5 units before a 45-degree camera covers about 2300
    // square pixels of 100 x 100.
    struct Case {
        const char* name;
        const char* complexity;
        const char* areas;
        const char* visit;
    };
    // At 0.5 the 2300 pixels are compared as they are: above 1000 gives C0, below 10000 gives C2.
    // At 1 even 100000 counts as reached. At 0 the area counts as nothing, which falls short of
    // 500 but does reach a listed 0, hence C1.
    const Case cases[] = {
        {"at 0.5 the real area", "0.5", "[1000, 500]", "C0"},
        {"at 0.5, below every area", "0.5", "[100000, 10000]", "C2"},
        {"at 1 the largest area is reached", "1", "[100000, 10000]", "C0"},
        {"at 0 the last child", "0", "[1000, 500]", "C2"},
        {"at 0 an area of 0 still counts", "0", "[1000, 0]", "C1"},
        {"no areas", "0", "[]", "C0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string children;
        // The Cube gives each child a box to project, and the named Callback beside it is what the
        // log reports.
        for (int i = 0; i < 3; ++i)
            children += " Group { DEF C" + std::to_string(i) + " Callback {} Cube {} }";
        SoSeparator* root = readScene(
            std::string("#Ostrel V2.1 ascii\nSeparator { PerspectiveCamera { position 0 0 5 } "
                        "Complexity { value ") +
            c.complexity + " } LevelOfDetail { screenArea " + c.areas + children + " } }");
        ASSERT_NE(root, nullptr);
        VisitLog log(root, nullptr, SoGLRenderAction::getClassTypeId());
        renderRecorded(root);
        EXPECT_EQ(log.text(), c.visit);
        root->unref();
    }
}

TEST_F(SoLevelOfDetailTest, BoundingBoxComplexityTakesTheLastChild) {
    // In the table above, complexity 1 leads to the first child even when the areas are far too
    // large. Here the value is 1 again, so C1 shows that the BOUNDING_BOX type decides before the
    // value is looked at.
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\nSeparator { PerspectiveCamera { position 0 0 5 } "
        "Complexity { type BOUNDING_BOX value 1 } LevelOfDetail { screenArea [1, 0] "
        "DEF C0 Callback {} DEF C1 Callback {} } }");
    ASSERT_NE(root, nullptr);
    VisitLog log(root, nullptr, SoGLRenderAction::getClassTypeId());
    renderRecorded(root);
    EXPECT_EQ(log.text(), "C1");
    root->unref();
}
