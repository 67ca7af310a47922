// Arrays: copies translated over a grid, numbered through the switch element.

#include "NodeTestSupport.h"

#include <scenecore/SoLocation2Event.h>
#include <scenecore/SoModelMatrixElement.h>

#include <cstdio>
#include <string>

namespace {

// Builds small array scenes from text and logs the visits to the callback inside the array, so
// that one line of text shows order, place and copy number together. Rendering checks the placing
// on the grid, event handling checks that the copies are reached there too, and the bounding box
// checks their extent. The scenes are read with a reference already held, so every test ends with
// unref.
class SoArrayTest : public NodeTest {
protected:
    // "x/switch" of each visit.
    static std::string placeAndCopy(SoAction* action) {
        char text[32];
        // Row 3 of the matrix holds the translation, so [3][0] is the x offset of the copy; the
        // switch element gives its number.
        std::snprintf(text, sizeof text, "%g/%d",
                      SoModelMatrixElement::get(action->getState())[3][0],
                      SoSwitchElement::get(action->getState()));
        return text;
    }
};

}  // namespace

TEST_F(SoArrayTest, CopiesStandOnTheGridAroundTheOrigin) {
    struct Case {
        const char* name;
        const char* fields;
        const char* visits;
    };
    // With separation 1, three centred copies start at -(3 - 1) / 2 = -1, and LAST with two copies
    // 2 apart starts at -2. Numbers run along the first axis first: the second copy in the second
    // row is 1 + 1 * 2 = 3, at x = 1 + 10 = 11.
    const Case cases[] = {
        {"centred", "origin CENTER numElements1 3", "C:-1/0 C:0/1 C:1/2"},
        {"first at the origin", "numElements1 3", "C:0/0 C:1/1 C:2/2"},
        {"last at the origin", "origin LAST numElements1 2 separation1 2 0 0", "C:-2/0 C:0/1"},
        {"second axis counts after the first", "numElements1 2 numElements2 2 separation2 10 0 0",
         "C:0/0 C:1/1 C:10/2 C:11/3"},
        {"no copies", "numElements1 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(std::string("#Ostrel V2.1 ascii\nSeparator { Array { ") +
                                      c.fields + " DEF C Callback {} } }");
        ASSERT_NE(root, nullptr);
        VisitLog log(root, placeAndCopy, SoGLRenderAction::getClassTypeId());
        renderRecorded(root);
        EXPECT_EQ(log.text(), c.visits);
        root->unref();
    }
}

TEST_F(SoArrayTest, EventsReachEveryCopy) {
    struct Case {
        const char* name;
        const char* fields;
        const char* visits;
    };
    // The two negative counts multiply to +4, so testing just the sign of their product would let
    // copies through.
    const Case cases[] = {
        {"two by one", "numElements1 2", "C:0 C:1"},
        {"two negative counts make no copies", "numElements1 -2 numElements2 -2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoSeparator* root = readScene(std::string("#Ostrel V2.1 ascii\nSeparator { Array { ") +
                                      c.fields + " DEF C Callback {} } }");
        ASSERT_NE(root, nullptr);
        VisitLog log(root, VisitLog::switchValue, SoHandleEventAction::getClassTypeId());
        SoLocation2Event event;
        SoHandleEventAction action(SbViewportRegion(100, 100));
        action.setEvent(&event);
        action.apply(root);
        EXPECT_EQ(log.text(), c.visits);
        root->unref();
    }
}

TEST_F(SoArrayTest, TheBoxHoldsEveryCopy) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\nSeparator { Array { origin CENTER numElements1 3 separation1 4 0 0 "
        "Cube {} } }");
    ASSERT_NE(root, nullptr);
    SoGetBoundingBoxAction action(SbViewportRegion(100, 100));
    action.apply(root);
    // The centres are at x = -4, 0 and 4, and the cube reaches 1 to either side, which gives -5 to
    // 5.
    EXPECT_TRUE(NearVec(action.getBoundingBox().getMin(), SbVec3f(-5, -1, -1)));
    EXPECT_TRUE(NearVec(action.getBoundingBox().getMax(), SbVec3f(5, 1, 1)));
    EXPECT_TRUE(NearVec(action.getCenter(), SbVec3f(0, 0, 0)));
    root->unref();
}
