// Distance levels of detail: the child chosen by the eye's distance.

#include "NodeTestSupport.h"

#include <string>

namespace {

class SoLODTest : public NodeTest {};

}  // namespace

// The same scene goes through a render action and a callback action, and both must visit the same
// child.
TEST_F(SoLODTest, TheEyesDistanceChoosesTheChild) {
    struct Case {
        const char* name;
        const char* range;
        int children;
        int distance;
        const char* before;
        const char* visit;
    };
    // With ranges [10, 20], a distance of 15 has passed 10 but not 20, so child 1 is visited; 25
    // has passed both, so child 2. With [10, 20, 30] a distance of 100 passes three ranges, but
    // two children exist, so the index stops at 1.
    const Case cases[] = {
        {"between the ranges", "[10, 20]", 3, 15, "", "C1"},
        {"beyond the ranges", "[10, 20]", 3, 25, "", "C2"},
        {"nearer than all", "[10, 20]", 3, 5, "", "C0"},
        {"one range, beyond", "[10]", 3, 25, "", "C1"},
        {"capped at the last child", "[10, 20, 30]", 2, 100, "", "C1"},
        {"no ranges", "[]", 3, 100, "", "C0"},
        {"centre moved away by a transform", "[10, 20]", 3, 5,
         "Translation { translation 0 0 -10 }", "C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string children;
        for (int i = 0; i < c.children; ++i)
            children += " DEF C" + std::to_string(i) + " Callback {}";
        // The camera stands on the z axis, so its z is the distance to the origin. The last case
        // moves only what follows the camera: 5 becomes 15, and C0 becomes C1.
        SoSeparator* root =
            readScene("#Ostrel V2.1 ascii\nSeparator { PerspectiveCamera { position 0 0 " +
                      std::to_string(c.distance) + " farDistance 1000 } " + c.before +
                      " LOD { range " + c.range + children + " } }");
        ASSERT_NE(root, nullptr);
        VisitLog log(root, nullptr, SoGLRenderAction::getClassTypeId());
        renderRecorded(root);
        EXPECT_EQ(log.text(), c.visit);
        VisitLog callbacks(root, nullptr, SoCallbackAction::getClassTypeId());
        SoCallbackAction action;
        action.apply(root);
        EXPECT_EQ(callbacks.text(), c.visit);
        root->unref();
    }
}
