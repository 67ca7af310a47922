// VisibilitySensor in the scene manager's frames.

#include "WorldTestSupport.h"

#include <playercore/YpCamera.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSFields.h>

#include <portmath/KqrRotation.h>

namespace {

using YpVisibilitySensorTest = WorldTest;

TEST_F(YpVisibilitySensorTest, EnterAndExitFollowTheFrames) {
    serveWorld("http://h/world.wrl",
               "#VRML V2.0 utf8\n"
               "DEF V VisibilitySensor { center 0 0 -5 size 1 1 1 }\n"
               "DEF Off VisibilitySensor { center 0 0 -5 size 1 -1 1 enabled FALSE }\n");
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    YpTransactionManager& tm = *manager->getTransactionManager();
    YpRenderAction action;  // no back-end: the pre-pass only
    // Turns the camera about the y axis by an angle in radians and renders once. At 0 it looks
    // down the negative z axis, straight at the box at z -5, and half a turn puts the box behind
    // it.
    auto frame = [&](float turn) {
        submitFn(tm, 1, 14, [&] {
            action.getCamera()->setOrientation(KqrRotation(0, 1, 0, turn));
            manager->render(&action);
            return kYpSuccess;
        });
    };
    // Reads the fields inside a transaction, as the frames change them in one. The answer is
    // "active" or "inactive", with " early" added when the exit time lies before the enter time,
    // so one string comparison checks both.
    auto state = [&](const char* name) {
        std::string text;
        submitFn(tm, 1, 14, [&] {
            YpNodeFields* block = manager->getNamedNode(name)->getFieldBlock();
            auto boolOf = [&](const char* f) {
                return static_cast<YpSFBool*>(ypGetFieldByName(block, YpString(f)))->value != 0;
            };
            auto timeOf = [&](const char* f) {
                return static_cast<YpSFTime*>(ypGetFieldByName(block, YpString(f)))->value;
            };
            text = boolOf("isActive") ? "active" : "inactive";
            // An exit is stamped no earlier than the enter before it.
            if (!boolOf("isActive") && timeOf("exitTime") < timeOf("enterTime")) text += " early";
            return kYpSuccess;
        });
        return text;
    };
    // No frame has run yet, so nothing has told the sensor that it is in view.
    EXPECT_EQ(state("V"), "inactive");
    frame(0);
    EXPECT_EQ(state("V"), "active");
    frame(3.14159f);  // looking away: the box left the view
    EXPECT_EQ(state("V"), "inactive");
    frame(0);
    EXPECT_EQ(state("V"), "active");
    // Off has the same centre as V, so being out of view cannot explain its silence.
    EXPECT_EQ(state("Off"), "inactive") << "a disabled sensor sends nothing";
}

}  // namespace
