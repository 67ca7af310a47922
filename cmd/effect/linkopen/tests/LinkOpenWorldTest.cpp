// The link open as a published page plays it: a mouse initiator's click on
// the box starts it, and the page asks its host to open the address in the
// named window.

#include "PointerWorldFixture.h"

#include <algorithm>

namespace {

using LinkOpenWorldTest = PointerWorldFixture;

TEST_F(LinkOpenWorldTest, ClickAsksTheHostToOpenTheAddress) {
    const std::string world =
        protoText("mouseInitiatorProto.wrl") + protoText("linkOpenProto.wrl") +
        "Viewpoint { position 0 0 10 }\n"
        "Transform { children [ DEF SENSOR TouchSensor {} Shape { geometry Box { size 4 4 4 } } "
        "] }\n"
        "DEF MOUSE MouseInitiator {}\n"
        "DEF LINK LinkOpen { url \"http://example.org/next.html\" parameter \"target=x\" }\n"
        "ROUTE SENSOR.isOver TO MOUSE._isOver\n"
        "ROUTE SENSOR.isActive TO MOUSE._isActive\n"
        "ROUTE SENSOR.hitPoint_changed TO MOUSE._set_hitPoint\n"
        "ROUTE SENSOR.hitTexCoord_changed TO MOUSE._set_hitTexCoord\n"
        "ROUTE MOUSE._enabled_changed TO SENSOR.set_enabled\n"
        "ROUTE MOUSE.clickTime TO LINK.start\n";
    ASSERT_TRUE(openForPointer(world)) << logText();
    EXPECT_TRUE(host.getOpenedPages().empty());
    pointer(YpScenePointerAction::kEnter, 0, 0);
    ASSERT_TRUE(click(32, 32));
    ASSERT_TRUE(window->paintAndWait(10000));
    const auto pages = host.getOpenedPages();
    ASSERT_EQ(pages.size(), 1u) << logText();
    EXPECT_NE(pages[0].find("http://example.org/next.html"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("x"), std::string::npos) << pages[0];
}

}  // namespace
