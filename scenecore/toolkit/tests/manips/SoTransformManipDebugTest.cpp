// The transform manip's debugging switch. This program runs apart: the
// switch is read from the environment once per process.

#include "DragSimulator.h"

#include <scenecore/SoInput.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTransformManip.h>
#include <scenecore/SoTranslate1Dragger.h>

#include <testsupport/StreamCapture.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TestManip : public SoTransformManip {
public:
    using SoTransformManip::setDragger;
};

TEST(SoTransformManipDebugTest, TransfersIntoAManipPrintTheValuesBeforeAndAfter) {
    ASSERT_EQ(setenv("OT_DEBUG_TRANSFORM_MANIP_FIELDS", "1", 1), 0);
    DragSimulator sim("Separator { Transform { translation 1 0 0 } }");
    SoPath* path = new SoPath(sim.getRoot());
    path->ref();
    path->append(1);  // the scene, after the camera
    path->append(0);
    auto* manip = new TestManip;
    manip->ref();
    manip->setDragger(new SoTranslate1Dragger);
    std::string text;
    {
        testsupport::StreamCapture err(stderr);
        EXPECT_EQ(manip->replaceNode(path), 1);
        text = err.text();
    }
    const std::string values =
        "translation = 1.000000 0.000000 0.000000\n"
        "scale = 1.000000 1.000000 1.000000\n"
        "center = 0.000000 0.000000 0.000000\n";
    EXPECT_EQ(text, "before:\n" + values + "after:\n" + values);
    // Copies out of a manip print nothing.
    {
        testsupport::StreamCapture err(stderr);
        EXPECT_EQ(manip->replaceManip(path, nullptr), 1);
        EXPECT_EQ(err.text(), "");
    }
    manip->unref();
    path->unref();
}

}  // namespace
