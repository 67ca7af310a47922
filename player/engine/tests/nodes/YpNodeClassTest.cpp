#include "NodeTestSupport.h"

#include <playercore/YpCamera.h>
#include <playercore/YpDividingPlane.h>
#include <playercore/YpGroupingNode.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpTransform.h>
#include <playercore/YpWorldInfo.h>

#include <gtest/gtest.h>

TEST(YpNodeClassTest, InstancesOfOneTypeShareOneBindingAndTheClassDefaults) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF A Transform {} DEF B Transform { scale 2 2 2 }"));
    YpNode* a = scene.node("A");
    YpNode* b = scene.node("B");
    ASSERT_TRUE(dynamic_cast<YpTransform*>(a) && dynamic_cast<YpTransform*>(b));
    EXPECT_EQ(a->classFieldIndex(YpTransform::kScale), b->classFieldIndex(YpTransform::kScale));
    EXPECT_FLOAT_EQ(fieldAs<YpSFVec3f>(a, "scale")->value[0], 1);
    EXPECT_FLOAT_EQ(fieldAs<YpSFVec3f>(b, "scale")->value[0], 2);
    EXPECT_FLOAT_EQ(fieldAs<YpSFVec3f>(a, "bboxSize")->value[0], -1);
    // Family and parent GUIDs cast; others do not.
    EXPECT_TRUE(a->castTo(YpGroup::nodeClass().getGuid()));
    EXPECT_TRUE(a->castTo(YpGroupingNode::nodeClass().getGuid()));
    EXPECT_TRUE(a->castTo(kYpNodeBaseGuid));
    EXPECT_FALSE(a->castTo(YpWorldInfo::nodeClass().getGuid()));
}

TEST(YpNodeClassTest, ADeclarationThatCannotHoldTheClassFieldsGivesPlainNodes) {
    struct Case {
        const char* name;
        const char* interface;
        bool refused;
    } cases[] = {
        {"complete",
         "field SFVec3f vector field SFFloat distance field MFNode inFront "
         "field MFNode inBack",
         false},
        {"in another order with more",
         "field MFNode inBack field SFInt32 extra "
         "field SFVec3f vector field MFNode inFront "
         "field SFFloat distance",
         false},
        {"lacking inBack", "field SFVec3f vector field SFFloat distance field MFNode inFront",
         true},
        {"vector of another type",
         "field SFFloat vector field SFFloat distance "
         "field MFNode inFront field MFNode inBack",
         true},
        {"a list that events could change",
         "field SFVec3f vector field SFFloat distance "
         "exposedField MFNode inFront field MFNode inBack",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        NodeScene scene;
        ASSERT_TRUE(scene.load(std::string("EXTERNPROTO DividingPlane [ ") + c.interface +
                               " ] \"urn:vrml:nimbra-software.com:kelvane#YpDividingPlane\"\n"
                               "DEF P DividingPlane { inFront Group {} } "
                               "DEF Q DividingPlane {}"));
        for (const char* n : {"P", "Q"}) {
            YpNode* node = scene.node(n);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(dynamic_cast<YpDividingPlane*>(node) == nullptr, c.refused);
        }
        int warnings = 0;
        for (auto& line : capture.lines())
            warnings += line.second.find("Node type 'DividingPlane' refused") != std::string::npos;
        EXPECT_EQ(warnings, c.refused ? 1 : 0);
    }
}

TEST(YpNodeClassTest, ADividingPlaneDrawsTheViewersSideFirst) {
    struct Case {
        float z;
        std::vector<std::string> order;
    } cases[] = {
        {5, {"render f", "render b"}},
        {-5, {"render b", "render f"}},
        {0, {"render b", "render f"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        NodeScene scene;
        ASSERT_TRUE(
            scene.load("EXTERNPROTO DividingPlane [ field SFVec3f vector "
                       "field SFFloat distance field MFNode inFront field MFNode inBack ] "
                       "\"urn:vrml:nimbra-software.com:kelvane\"\n"
                       "DEF P DividingPlane { inFront DEF F Group {} inBack DEF B Group {} }"));
        RecordingRenderAction render(&scene);
        scene.cascade([&] {
            static_cast<YpGroup*>(scene.node("F"))->appendChild(new MarkNode(&scene, "f"));
            static_cast<YpGroup*>(scene.node("B"))->appendChild(new MarkNode(&scene, "b"));
            render.getCamera()->setPosition(KqrVec3f(0, 0, c.z));
            render.setPlaneMask(0);
        });
        scene.clearJournal();
        scene.cascade([&] { scene.node("P")->render(&render); });
        EXPECT_EQ(scene.journalLines(), c.order);
    }
}

TEST(YpNodeClassTest, AWorldInfoKeepsItsTitleAndWritesNoEmptyInfo) {
    NodeScene scene;
    ASSERT_TRUE(scene.load("DEF W WorldInfo { title \"Carousel\" }"));
    YpNode* w = scene.node("W");
    ASSERT_TRUE(dynamic_cast<YpWorldInfo*>(w));
    EXPECT_EQ(written([&](std::FILE* f) { YpNode::writeNodeOrNull(f, w, 0, 4); }),
              "DEF W WorldInfo {\n    title \"Carousel\"\n}");
}
