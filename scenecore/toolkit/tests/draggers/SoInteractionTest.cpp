// Registering the interaction layer: once, in its fixed order.

#include "DragSimulator.h"
#include "NodeTestSupport.h"

#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoCenterballDragger.h>
#include <scenecore/SoCenterballManip.h>
#include <scenecore/SoDirectionalLightDragger.h>
#include <scenecore/SoDirectionalLightManip.h>
#include <scenecore/SoDragPointDragger.h>
#include <scenecore/SoDragger.h>
#include <scenecore/SoHandleBoxDragger.h>
#include <scenecore/SoHandleBoxManip.h>
#include <scenecore/SoInteraction.h>
#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoJackDragger.h>
#include <scenecore/SoJackManip.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPointLightDragger.h>
#include <scenecore/SoPointLightManip.h>
#include <scenecore/SoRotateCylindricalDragger.h>
#include <scenecore/SoRotateDiscDragger.h>
#include <scenecore/SoRotateSphericalDragger.h>
#include <scenecore/SoScale1Dragger.h>
#include <scenecore/SoScale2Dragger.h>
#include <scenecore/SoScale2UniformDragger.h>
#include <scenecore/SoScaleUniformDragger.h>
#include <scenecore/SoSelection.h>
#include <scenecore/SoSpotLightDragger.h>
#include <scenecore/SoSpotLightManip.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoTabBoxDragger.h>
#include <scenecore/SoTabBoxManip.h>
#include <scenecore/SoTabPlaneDragger.h>
#include <scenecore/SoTrackballDragger.h>
#include <scenecore/SoTrackballManip.h>
#include <scenecore/SoTransformBoxDragger.h>
#include <scenecore/SoTransformBoxManip.h>
#include <scenecore/SoTransformManip.h>
#include <scenecore/SoTransformerDragger.h>
#include <scenecore/SoTransformerManip.h>
#include <scenecore/SoTranslate1Dragger.h>
#include <scenecore/SoTranslate2Dragger.h>
#include <scenecore/SoType.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares one table of names and classes with what the interaction layer registers. The first
// test walks the dragger and manip rows and checks that their action method indices run on without
// a gap, then initialises the layer again and checks that the Dragger type and its index stay put.
// The second test takes the whole table and sends each name through reading and writing. Both
// build a DragSimulator before they look up a type. Row position matters in the first test, so a
// new row has to go where its class is registered.
struct Row {
    const char* name;
    // Holds the function and not its result: the table is set up before the types are registered,
    // so the type can be asked for only once a test runs.
    SoType (*classType)();
};

// The 22 dragger rows in their order, the 11 manip rows, then the rest.
constexpr int kDraggerRows = 22;
// Together with kDraggerRows this bounds the ordered part of the table, 22 + 11 = 33 rows. Adding
// a dragger or manip means raising the matching count too.
constexpr int kManipRows = 11;
// The last four rows are outside the ordered part. The second test uses them, while the first
// looks up InteractionKit and Selection by name.
const Row kRows[] = {
    {"Dragger", SoDragger::getClassTypeId},
    {"Scale1Dragger", SoScale1Dragger::getClassTypeId},
    {"Scale2Dragger", SoScale2Dragger::getClassTypeId},
    {"Scale2UniformDragger", SoScale2UniformDragger::getClassTypeId},
    {"ScaleUniformDragger", SoScaleUniformDragger::getClassTypeId},
    {"Translate1Dragger", SoTranslate1Dragger::getClassTypeId},
    {"Translate2Dragger", SoTranslate2Dragger::getClassTypeId},
    {"RotateSphericalDragger", SoRotateSphericalDragger::getClassTypeId},
    {"RotateCylindricalDragger", SoRotateCylindricalDragger::getClassTypeId},
    {"RotateDiscDragger", SoRotateDiscDragger::getClassTypeId},
    {"DragPointDragger", SoDragPointDragger::getClassTypeId},
    {"JackDragger", SoJackDragger::getClassTypeId},
    {"HandleBoxDragger", SoHandleBoxDragger::getClassTypeId},
    {"CenterballDragger", SoCenterballDragger::getClassTypeId},
    {"TabPlaneDragger", SoTabPlaneDragger::getClassTypeId},
    {"TabBoxDragger", SoTabBoxDragger::getClassTypeId},
    {"TrackballDragger", SoTrackballDragger::getClassTypeId},
    {"PointLightDragger", SoPointLightDragger::getClassTypeId},
    {"TransformBoxDragger", SoTransformBoxDragger::getClassTypeId},
    {"TransformerDragger", SoTransformerDragger::getClassTypeId},
    {"DirectionalLightDragger", SoDirectionalLightDragger::getClassTypeId},
    {"SpotLightDragger", SoSpotLightDragger::getClassTypeId},
    {"TransformManip", SoTransformManip::getClassTypeId},
    {"CenterballManip", SoCenterballManip::getClassTypeId},
    {"HandleBoxManip", SoHandleBoxManip::getClassTypeId},
    {"JackManip", SoJackManip::getClassTypeId},
    {"TabBoxManip", SoTabBoxManip::getClassTypeId},
    {"TrackballManip", SoTrackballManip::getClassTypeId},
    {"TransformBoxManip", SoTransformBoxManip::getClassTypeId},
    {"TransformerManip", SoTransformerManip::getClassTypeId},
    {"PointLightManip", SoPointLightManip::getClassTypeId},
    {"DirectionalLightManip", SoDirectionalLightManip::getClassTypeId},
    {"SpotLightManip", SoSpotLightManip::getClassTypeId},
    {"AntiSquish", SoAntiSquish::getClassTypeId},
    {"SurroundScale", SoSurroundScale::getClassTypeId},
    {"InteractionKit", SoInteractionKit::getClassTypeId},
    {"Selection", SoSelection::getClassTypeId},
};

// The expected indices are relative to that of Dragger, so types registered earlier can change in
// number without breaking the test. For example, CenterballManip is row 23 and must have the index
// first + 23.
TEST(SoInteractionTest, RowsFollowTheFixedOrderAndASecondInitChangesNothing) {
    DragSimulator registers("Separator { Translate1Dragger {} }");
    EXPECT_NE(registers.firstDragger(), nullptr);  // read from a file by its name

    const int first = SoNode::getActionMethodIndex(SoType::fromName("Dragger"));
    for (int i = 0; i < kDraggerRows + kManipRows; ++i) {
        SCOPED_TRACE(kRows[i].name);
        SoType type = SoType::fromName(kRows[i].name);
        ASSERT_FALSE(type.isBad());
        // The result flips at the border between the groups: row 21, SpotLightDragger, derives
        // from SoDragger, and row 22, TransformManip, does not.
        EXPECT_EQ(type.isDerivedFrom(SoDragger::getClassTypeId()), i < kDraggerRows);
        EXPECT_EQ(SoNode::getActionMethodIndex(type), first + i);
    }
    // The kit is the base class of the draggers, so it has to be registered ahead of them, here
    // directly before Dragger.
    EXPECT_EQ(SoNode::getActionMethodIndex(SoType::fromName("InteractionKit")), first - 1);

    // After the 22 dragger rows and the 11 manip rows: the selection node.
    SoType selection = SoType::fromName("Selection");
    ASSERT_FALSE(selection.isBad());
    // The offset is 33, the index right after SpotLightManip at first + 32.
    EXPECT_EQ(SoNode::getActionMethodIndex(selection), first + kDraggerRows + kManipRows);
    // These are action types, not nodes, so they are looked up by name without an index check.
    // Their names keep the So prefix that the node names drop.
    EXPECT_FALSE(SoType::fromName("SoBoxHighlightRenderAction").isBad());
    EXPECT_FALSE(SoType::fromName("SoLineHighlightRenderAction").isBad());

    // Registering again could hand out a new type or a new index, so both are compared with the
    // values from before this call.
    SoInteraction::init();
    EXPECT_EQ(SoType::fromName("Dragger"), SoDragger::getClassTypeId());
    EXPECT_EQ(SoNode::getActionMethodIndex(SoType::fromName("Dragger")), first);
}

// Each class takes a full round trip: its name in a text scene must create that class, and writing
// the node must give the same name back.
TEST(SoInteractionTest, EveryInteractionNameReadsAsItsClassAndWritesBackUnderIt) {
    DragSimulator registers("Separator {}");
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::string text =
            std::string("#Ostrel V2.1 ascii\nSeparator { ") + row.name + " {} }";
        SoSeparator* root = readScene(text);
        ASSERT_NE(root, nullptr);
        // Checked before getChild(0), which needs a child to return.
        ASSERT_EQ(root->getNumChildren(), 1);
        SoNode* node = root->getChild(0);
        // Equality is stricter than isDerivedFrom: a name that created a subclass or a base class
        // would fail here.
        EXPECT_EQ(node->getTypeId(), row.classType());
        const std::string written = writeScene(root);
        // The two spaces are the child's indentation and the brace closes the name. Without the
        // spaces, the row "Dragger" would also match text such as "Scale1Dragger {".
        EXPECT_NE(written.find(std::string("  ") + row.name + " {"), std::string::npos) << written;
        // The test never calls ref on this root, so the reference released here is the one that
        // came with readScene.
        root->unref();
    }
}

}  // namespace
