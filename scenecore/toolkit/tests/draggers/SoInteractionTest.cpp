// Registering the interaction layer: once, in its fixed order.

#include "DragSimulator.h"

#include <scenecore/SoDragger.h>
#include <scenecore/SoInteraction.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoType.h>

#include <gtest/gtest.h>

namespace {

TEST(SoInteractionTest, RowsFollowTheFixedOrderAndASecondInitChangesNothing) {
    DragSimulator registers("Separator { Translate1Dragger {} }");
    EXPECT_NE(registers.firstDragger(), nullptr);  // read from a file by its name

    const char* rows[] = {"Dragger",
                          "Scale1Dragger",
                          "Scale2Dragger",
                          "Scale2UniformDragger",
                          "ScaleUniformDragger",
                          "Translate1Dragger",
                          "Translate2Dragger",
                          "RotateSphericalDragger",
                          "RotateCylindricalDragger",
                          "RotateDiscDragger"};
    const int first = SoNode::getActionMethodIndex(SoType::fromName("Dragger"));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(rows[i]);
        SoType type = SoType::fromName(rows[i]);
        ASSERT_FALSE(type.isBad());
        EXPECT_TRUE(type.isDerivedFrom(SoDragger::getClassTypeId()));
        EXPECT_EQ(SoNode::getActionMethodIndex(type), first + i);
    }
    EXPECT_EQ(SoNode::getActionMethodIndex(SoType::fromName("InteractionKit")), first - 1);

    // After the 22 dragger rows and the 11 manip rows: the selection node.
    SoType selection = SoType::fromName("Selection");
    ASSERT_FALSE(selection.isBad());
    EXPECT_EQ(SoNode::getActionMethodIndex(selection), first + 22 + 11);
    EXPECT_FALSE(SoType::fromName("SoBoxHighlightRenderAction").isBad());
    EXPECT_FALSE(SoType::fromName("SoLineHighlightRenderAction").isBad());

    SoInteraction::init();
    EXPECT_EQ(SoType::fromName("Dragger"), SoDragger::getClassTypeId());
    EXPECT_EQ(SoNode::getActionMethodIndex(SoType::fromName("Dragger")), first);
}

}  // namespace
