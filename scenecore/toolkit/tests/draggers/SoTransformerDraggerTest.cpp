// The transformer dragger as a kit: its parts, its default look, its fields
// and motion matrix, locate highlighting, the knobs' anti-squish nodes and
// its class settings. Its drags have tests of their own.

#include "DragSimulator.h"
#include "NodeTestSupport.h"
#include "RenderTestSupport.h"
#include "SoSimpleDragger.h"

#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoCoordinate3.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransformerDragger.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using T = SoTransformerDragger;

// The dragger with its protected part access and connections in reach.
class Transformer : public SoTransformerDragger {
public:
    using SoTransformerDragger::getAnyPart;
    using SoTransformerDragger::setAnyPart;
    using SoTransformerDragger::setUpConnections;
};

// Every test needs the classes registered; the simulator does that.
class SoTransformerDraggerTest : public ::testing::Test {
protected:
    // Being a fixture member, the simulator is built before each test body runs, so the node
    // classes are registered by the time a test calls new Transformer.
    DragSimulator registers{"Separator {}"};
};

// The cast is unchecked, so pass only fields that hold a switch. A part that has not been built
// answers -99, which no switch setting uses: -1 is none, -3 is all and 0 upwards picks a child. A
// missing switch therefore fails a comparison instead of passing as a hidden one.
int whichChild(const SoSFNode& part) {
    auto* node = static_cast<SoSwitch*>(part.getValue());
    return node != nullptr ? node->whichChild.getValue() : -99;
}

// Pointers to members, so one table serves whichever dragger a test has at hand. The 6
// translators, 6 rotators and 8 scale knobs make 20 switches. The table also tells which
// anti-squish nodes belong to knobs, so a knob left out here would lower that count too.
constexpr SoSFNode T::*kKnobSwitches[] = {
    &T::translator1Switch, &T::translator2Switch, &T::translator3Switch, &T::translator4Switch,
    &T::translator5Switch, &T::translator6Switch, &T::rotator1Switch,    &T::rotator2Switch,
    &T::rotator3Switch,    &T::rotator4Switch,    &T::rotator5Switch,    &T::rotator6Switch,
    &T::scale1Switch,      &T::scale2Switch,      &T::scale3Switch,      &T::scale4Switch,
    &T::scale5Switch,      &T::scale6Switch,      &T::scale7Switch,      &T::scale8Switch};

// The 16 feedback switches. With the 20 knob switches they make up the 36 that the render test
// expects to find below the dragger, so the tables and that number must change together.
constexpr SoSFNode T::*kFeedbackSwitches[] = {
    &T::xAxisFeedbackSwitch,           &T::yAxisFeedbackSwitch,    &T::zAxisFeedbackSwitch,
    &T::translateBoxFeedbackSwitch,    &T::scaleBoxFeedbackSwitch, &T::posXWallFeedbackSwitch,
    &T::posYWallFeedbackSwitch,        &T::posZWallFeedbackSwitch, &T::negXWallFeedbackSwitch,
    &T::negYWallFeedbackSwitch,        &T::negZWallFeedbackSwitch, &T::radialFeedbackSwitch,
    &T::circleFeedbackTransformSwitch, &T::xCircleFeedbackSwitch,  &T::yCircleFeedbackSwitch,
    &T::zCircleFeedbackSwitch};

// The 20 groups in the same knob order as the switches. Only the inactive look of a knob sits in
// such a group; the active look is the switch's second child and has none.
constexpr SoSFNode T::*kLocateGroups[] = {
    &T::translator1LocateGroup, &T::translator2LocateGroup, &T::translator3LocateGroup,
    &T::translator4LocateGroup, &T::translator5LocateGroup, &T::translator6LocateGroup,
    &T::rotator1LocateGroup,    &T::rotator2LocateGroup,    &T::rotator3LocateGroup,
    &T::rotator4LocateGroup,    &T::rotator5LocateGroup,    &T::rotator6LocateGroup,
    &T::scale1LocateGroup,      &T::scale2LocateGroup,      &T::scale3LocateGroup,
    &T::scale4LocateGroup,      &T::scale5LocateGroup,      &T::scale6LocateGroup,
    &T::scale7LocateGroup,      &T::scale8LocateGroup};

// Unchecked cast as well: the field must be one of the locate groups. A null part stays null, so
// callers that can meet one assert on the result first.
SoLocateHighlight* locateGroup(SoTransformerDragger* dragger, SoSFNode T::*part) {
    return static_cast<SoLocateHighlight*>((dragger->*part).getValue());
}

TEST_F(SoTransformerDraggerTest, ANewDraggerIsIdleWithItsSettingsAndFieldsInOrder) {
    auto* dragger = new Transformer;
    dragger->ref();
    EXPECT_EQ(dragger->getCurrentState(), SoTransformerDragger::INACTIVE);
    EXPECT_TRUE(dragger->isLocateHighlighting());
    EXPECT_EQ(SoTransformerDragger::getColinearThreshold(), 4);
    EXPECT_EQ(dragger->getInteractiveCenterInBoxSpace(), SbVec3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(dragger->getMinGesture(), 15);
    EXPECT_FLOAT_EQ(dragger->minDiscRotDot.getValue(), 0.025f);
    EXPECT_EQ(dragger->getMotionMatrix(), SbMatrix::identity());

    // The value fields follow the 135 parts, in their order.
    const SoFieldData* fields = dragger->getFieldData();
    // Counting from the end keeps the checks independent of how many fields the base classes add
    // in front. With 135 parts and 4 value fields, n - 139 is the first part, n - 5 the last part,
    // and n - 4 to n - 1 the values. The assertion keeps n - 139 from going negative.
    const int n = fields->getNumFields();
    ASSERT_GE(n, 139);
    EXPECT_EQ(fields->getFieldName(n - 139), SbName("surroundScale"));
    EXPECT_EQ(fields->getFieldName(n - 5), SbName("zCircleFeedback"));
    const char* const valueFields[] = {"translation", "scaleFactor", "rotation", "minDiscRotDot"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fields->getFieldName(n - 4 + i), SbName(valueFields[i]));
    dragger->unref();
}

TEST_F(SoTransformerDraggerTest, TheCatalogAddsItsPartsUnderTheirParentsInOrder) {
    // The first instance builds the class catalog.
    auto* dragger = new Transformer;
    dragger->ref();
    const SoNodekitCatalog* catalog = SoTransformerDragger::getClassNodekitCatalog();
    ASSERT_NE(catalog, nullptr);
    // Only the difference from the base class is fixed, so entries added to SoDragger do not
    // disturb this test.
    EXPECT_EQ(catalog->getNumEntries(), SoDragger::getClassNodekitCatalog()->getNumEntries() + 135);

    // The first TRUE asks for the part to be made if it is absent. The list of eight children
    // below includes it, and a part that is still null has no node under the top separator.
    ASSERT_NE(dragger->getAnyPart("surroundScale", TRUE, FALSE, FALSE), nullptr);
    auto* top = static_cast<SoGroup*>(dragger->topSeparator.getValue());
    ASSERT_NE(top, nullptr);
    // Order matters because a transform acts on the siblings that follow it: the motion matrix
    // comes first, then the surround scale, then the style, and only after them the groups that
    // draw.
    const SoSFNode* topChildren[] = {&dragger->motionMatrix,  &dragger->surroundScale,
                                     &dragger->overallStyle,  &dragger->geomSeparator,
                                     &dragger->translatorSep, &dragger->rotatorSep,
                                     &dragger->scaleSep,      &dragger->circleFeedbackSep};
    ASSERT_EQ(top->getNumChildren(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(top->getChild(i), topChildren[i]->getValue()) << i;

    // One case for each pattern of nesting rather than for each part. The references and pointers
    // aim at the dragger's own fields, so the cases are good only while the dragger lives.
    struct Children {
        const char* name;
        const SoSFNode& parent;
        std::vector<const SoSFNode*> children;
    } cases[] = {
        {"knob switch",
         dragger->rotator3Switch,
         {&dragger->rotator3LocateGroup, &dragger->rotator3Active}},
        {"locate group", dragger->scale8LocateGroup, {&dragger->scale8}},
        {"axis switch",
         dragger->yAxisFeedbackSwitch,
         {&dragger->yAxisFeedbackActive, &dragger->yAxisFeedbackSelect,
          &dragger->yCrosshairFeedback}},
        {"wall switch",
         dragger->negZWallFeedbackSwitch,
         {&dragger->negZWallFeedback, &dragger->negZRoundWallFeedback}},
        {"circle transform switch",
         dragger->circleFeedbackTransformSwitch,
         {&dragger->circleFeedbackAntiSquish, &dragger->circleFeedbackTransform}},
    };
    for (const Children& c : cases) {
        SCOPED_TRACE(c.name);
        auto* group = static_cast<SoGroup*>(c.parent.getValue());
        ASSERT_NE(group, nullptr);
        // The exact size catches a child that is extra or not built, and stopping here keeps the
        // loop below from asking for an index past the end.
        ASSERT_EQ(group->getNumChildren(), static_cast<int>(c.children.size()));
        for (size_t i = 0; i < c.children.size(); ++i)
            EXPECT_EQ(group->getChild(static_cast<int>(i)), c.children[i]->getValue()) << i;
    }

    // The knobs are public; the groups holding them, as every inner part, are not.
    const SoNodekitCatalog* parts = dragger->getNodekitCatalog();
    EXPECT_FALSE(parts->isPublic(parts->getPartNumber("translator2LocateGroup")));
    EXPECT_TRUE(parts->isPublic(parts->getPartNumber("translator2")));
    EXPECT_TRUE(parts->isPublic(parts->getPartNumber("scale2Active")));
    dragger->unref();
}

TEST_F(SoTransformerDraggerTest, ANewDraggerShowsItsKnobsLitInTheLocateColourAndNoFeedback) {
    auto* dragger = new Transformer;
    dragger->ref();
    // Child 0 of a knob switch is its locate group, the inactive look; child 1 would be the active
    // one. For the feedback switches -1 shows no child at all.
    for (auto part : kKnobSwitches) EXPECT_EQ(whichChild(dragger->*part), 0);
    for (auto part : kFeedbackSwitches) EXPECT_EQ(whichChild(dragger->*part), -1);
    for (auto part : kLocateGroups) {
        SoLocateHighlight* group = locateGroup(dragger, part);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->color.getValue(), SbColor(0.8f, 0.3f, 0.1f));
        EXPECT_EQ(group->style.getValue(), SoLocateHighlight::EMISSIVE_DIFFUSE);
        EXPECT_EQ(group->mode.getValue(), SoLocateHighlight::AUTO);
    }
    // These compare pointers, not contents: the default part must be the very node that carries
    // the name, so an equal copy would fail.
    EXPECT_EQ(dragger->overallStyle.getValue(), SoNode::getByName("transformerOverallStyle"));
    EXPECT_EQ(dragger->radialFeedback.getValue(), SoNode::getByName("transformerRadialFeedback"));
    EXPECT_EQ(dragger->posXRoundWallFeedback.getValue(),
              SoNode::getByName("transformerPosXRoundWallFeedback"));
    EXPECT_EQ(dragger->zCircleFeedback.getValue(), SoNode::getByName("transformerZCircleFeedback"));
    dragger->unref();
}

TEST_F(SoTransformerDraggerTest, TheBuiltInSceneHoldsSharedPiecesAndNamedResources) {
    size_t size = 0;
    const char* bytes = draggerGeometry("transformerDragger.ot", &size);
    ASSERT_NE(bytes, nullptr);
    SoInput in;
    in.setBuffer(bytes, size);
    SoSeparator* scene = SoDB::readAll(&in);
    ASSERT_NE(scene, nullptr);
    scene->ref();
    // Of the 96 top-level nodes 69 bear the transformer prefix, which leaves 27 shared pieces
    // under other names. The later lookups by index, 95 and 26, rely on this count and on the
    // order of the scene, so inserting a node means adjusting them.
    ASSERT_EQ(scene->getNumChildren(), 96);
    int resources = 0;
    for (int i = 0; i < scene->getNumChildren(); ++i) {
        const std::string name = scene->getChild(i)->getName().getString();
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix. A name with the word further in is not counted.
        resources += name.rfind("transformer", 0) == 0 ? 1 : 0;
        EXPECT_FALSE(name.empty()) << i;
    }
    EXPECT_EQ(resources, 69);

    auto* locate = findNode<SoMaterial>(scene->getChild(95));
    ASSERT_NE(locate, nullptr);
    EXPECT_EQ(locate->emissiveColor[0], SbColor(0.8f, 0.3f, 0.1f));
    // The circle: 36 points, each quarter's first repeated at its end.
    auto* circle = findNode<SoCoordinate3>(scene->getChild(26));
    ASSERT_NE(circle, nullptr);
    // Four quarters of nine points give 36. The first quarter is points 0 to 8 and the second
    // starts at 9, so 8 and 9 are both (0, 0, 1), and point 35 closes the circle at point 0.
    ASSERT_EQ(circle->point.getNum(), 36);
    EXPECT_TRUE(circle->point[0].equals(SbVec3f(1.0f, 0.0f, 0.0f), 1e-6f));
    EXPECT_TRUE(circle->point[8].equals(SbVec3f(0.0f, 0.0f, 1.0f), 1e-6f));
    EXPECT_TRUE(circle->point[9].equals(SbVec3f(0.0f, 0.0f, 1.0f), 1e-6f));
    EXPECT_TRUE(circle->point[35].equals(SbVec3f(1.0f, 0.0f, 0.0f), 1e-6f));
    // Releasing the scene destroys this second set of named nodes. If it stayed alive, a lookup by
    // name could find its nodes as well, and the test that expects exactly one node for a name
    // would count too many.
    scene->unref();
}

TEST_F(SoTransformerDraggerTest, InstancesShareTheTranslatorsButEachHasItsOwnKnobs) {
    auto* first = new Transformer;
    first->ref();
    // An edited knob is the first dragger's alone, now and for later draggers.
    auto* edited = static_cast<SoGroup*>(first->rotator1.getValue());
    ASSERT_NE(edited, nullptr);
    const int knobChildren = edited->getNumChildren();
    EXPECT_GT(knobChildren, 0);
    // Emptying the first dragger's knob before the second dragger exists makes sharing visible: a
    // shared knob, or one copied from the first dragger, would show 0 children instead of
    // knobChildren.
    edited->removeAllChildren();
    auto* second = new Transformer;
    second->ref();
    EXPECT_EQ(static_cast<SoGroup*>(second->rotator1.getValue())->getNumChildren(), knobChildren);

    // The built-in scene was read once, and its names still find its nodes.
    for (const char* name :
         {"transformerTranslator1", "transformerRotator1", "transformerScale8"}) {
        SoNodeList named;
        // The list form of getByName returns the number of matches. Two draggers with rotators and
        // scales of their own are alive here, yet one node answers to each name, so the instances'
        // copies are not found under it.
        EXPECT_EQ(SoNode::getByName(name, named), 1) << name;
    }
    EXPECT_EQ(first->getNodekitCatalog(), second->getNodekitCatalog());

    // Translators are the same node in both draggers, so an edit to one would show in the other.
    // The rotators and scales checked further down are separate nodes.
    for (auto part : {&T::translator1, &T::translator6Active}) {
        EXPECT_NE((second->*part).getValue(), nullptr);
        EXPECT_EQ((first->*part).getValue(), (second->*part).getValue());
    }
    EXPECT_EQ(second->translator4.getValue(), SoNode::getByName("transformerTranslator4"));

    for (auto part : {&T::rotator1, &T::rotator6Active, &T::scale1, &T::scale8Active}) {
        SoNode* mine = (first->*part).getValue();
        SoNode* theirs = (second->*part).getValue();
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(theirs, nullptr);
        EXPECT_NE(mine, theirs);
        EXPECT_TRUE(mine->isOfType(SoSeparator::getClassTypeId()));
    }
    first->unref();
    second->unref();
}

// Counts a field's changes as they happen.
struct FieldWatch {
    // Priority 0 makes the sensor fire inside the change itself, so counts are right at once
    // without processing a sensor queue, and several changes are not merged into one. The sensor
    // keeps this address, so a watch must not be copied or moved.
    explicit FieldWatch(SoField* field) : sensor(count, this) {
        sensor.setPriority(0);
        sensor.attach(field);
    }
    static void count(void* data, SoSensor*) { ++static_cast<FieldWatch*>(data)->changes; }
    int changes = 0;
    SoFieldSensor sensor;
};

TEST_F(SoTransformerDraggerTest, FieldsAndMotionMatrixFollowEachOther) {
    auto* dragger = new Transformer;
    dragger->ref();
    dragger->translation.setValue(1.0f, 2.0f, 3.0f);
    SbMatrix moved;
    moved.setTranslate(SbVec3f(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(dragger->getMotionMatrix().equals(moved, 1e-6f));

    // A new motion writes back only the fields whose values changed, and
    // those writes do not come back into the matrix.
    FieldWatch scale(&dragger->scaleFactor);
    // The watches are attached after the first translation, so that change is not in their counts.
    FieldWatch turn(&dragger->rotation);
    FieldWatch move(&dragger->translation);
    SbMatrix next;
    // The scale of (1, 1, 1) equals what scaleFactor already holds, hence 0 changes for it, while
    // the new translation and turn give 1 each.
    next.setTransform(SbVec3f(4.0f, 5.0f, 6.0f), SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 0.5f),
                      SbVec3f(1.0f, 1.0f, 1.0f));
    dragger->setMotionMatrix(next);
    EXPECT_EQ(scale.changes, 0);
    EXPECT_EQ(turn.changes, 1);
    EXPECT_EQ(move.changes, 1);
    EXPECT_TRUE(dragger->translation.getValue().equals(SbVec3f(4.0f, 5.0f, 6.0f), 1e-5f));
    EXPECT_TRUE(
        dragger->rotation.getValue().equals(SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 0.5f), 1e-5f));
    // Exact equality on purpose. If the field writes fed back, the matrix would be rebuilt from
    // its decomposed parts, and a tolerance would hide the rounding that leaves behind.
    EXPECT_EQ(dragger->getMotionMatrix(), next);

    // Disconnected, the fields no longer move the dragger; connected again,
    // the matrix takes up their values.
    EXPECT_TRUE(dragger->setUpConnections(TRUE, FALSE));
    // The return value is the state before the call. The previous call found the connections up
    // and changed nothing, this one takes them down and still answers TRUE, and the reconnecting
    // call below answers FALSE.
    EXPECT_TRUE(dragger->setUpConnections(FALSE, FALSE));
    dragger->scaleFactor.setValue(2.0f, 2.0f, 2.0f);
    EXPECT_EQ(dragger->getMotionMatrix(), next);
    EXPECT_FALSE(dragger->setUpConnections(TRUE, FALSE));
    // The determinant of the upper 3x3 is the product of the scales, 2 * 2 * 2 = 8, and the
    // rotation in the matrix does not alter it.
    EXPECT_NEAR(dragger->getMotionMatrix().det3(), 8.0f, 1e-4f);
    dragger->unref();
}

// Counts the notifications reaching a node.
struct NodeWatch {
    // Attached to the dragger, the sensor also hears changes in the nodes below it. It fires at
    // once for the same reason as the field watch, so twenty separate notifications would count as
    // twenty.
    explicit NodeWatch(SoNode* node) : sensor(count, this) {
        sensor.setPriority(0);
        sensor.attach(node);
    }
    static void count(void* data, SoSensor*) { ++static_cast<NodeWatch*>(data)->notifications; }
    int notifications = 0;
    SoNodeSensor sensor;
};

TEST_F(SoTransformerDraggerTest, LocateHighlightingSwitchesAllTwentyGroupsInOneNotification) {
    auto* dragger = new Transformer;
    dragger->ref();
    // The cases run in order on one dragger, and each starts from the state the last one left. The
    // value 5 is kept and answered as given, yet sets the groups to OFF, since only TRUE itself
    // means on.
    struct Case {
        const char* name;
        int onOff;
        int mode;
        int notifications;
    } cases[] = {
        {"already on", TRUE, SoLocateHighlight::AUTO, 0},
        {"off", FALSE, SoLocateHighlight::OFF, 1},
        {"on again", TRUE, SoLocateHighlight::AUTO, 1},
        {"any other value is off", 5, SoLocateHighlight::OFF, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new watch for each case starts its count at zero.
        NodeWatch watch(dragger);
        dragger->setLocateHighlighting(c.onOff);
        EXPECT_EQ(watch.notifications, c.notifications);
        EXPECT_EQ(dragger->isLocateHighlighting(), c.onOff);
        for (auto part : kLocateGroups)
            EXPECT_EQ(locateGroup(dragger, part)->mode.getValue(), c.mode);
    }
    dragger->unref();
}

// Paths to every node of the type below root, inside kits too.
SoPathList findAll(SoNode* root, SoType type) {
    // The flag is class-wide, not part of the action, so it is saved here and put back after the
    // search; otherwise every later search in the process would look inside kits.
    const SbBool wasSearching = SoBaseKit::isSearchingChildren();
    SoBaseKit::setSearchingChildren(TRUE);
    SoSearchAction search;
    search.setType(type);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    // Without this the search would follow the switches and miss all that is hidden, which for a
    // new dragger means the active knobs and the feedback.
    search.setSearchingAll(TRUE);
    search.apply(root);
    SoBaseKit::setSearchingChildren(wasSearching);
    // Returns a copy, because the action owns its list and is destroyed at the end of this
    // function.
    return SoPathList(search.getPaths());
}

// Every switch below root shows all its children, so that traversals reach
// every node; answers how many there are.
int showEverything(SoNode* root) {
    // The full length counts nodes hidden inside kits too, so the last index reaches the switch
    // itself; the plain length would stop at the kit.
    const SoPathList switches = findAll(root, SoSwitch::getClassTypeId());
    for (int i = 0; i < switches.getLength(); ++i)
        static_cast<SoSwitch*>(switches[i]->getNode(switches[i]->getFullLength() - 1))->whichChild =
            -3;  // all children
    return switches.getLength();
}

// How many of the anti-squish nodes make the space after them uniform again,
// that is, were recalculated for the scale above them.
int countUnsquished(const SoPathList& paths) {
    int uniform = 0;
    for (int i = 0; i < paths.getLength(); ++i) {
        SoGetMatrixAction action(SbViewportRegion(100, 100));
        // Applied to a path, the action gathers the transforms along it up to and including the
        // anti-squish node at its end, so the matrix is the space that follows that node.
        action.apply(paths[i]);
        float length[3];
        for (int axis = 0; axis < 3; ++axis) {
            SbVec3f unit(0.0f, 0.0f, 0.0f);
            unit[axis] = 1.0f;
            SbVec3f mapped;
            // A direction ignores translation, so only scale and turn count. Under a bare stretch
            // of (1, 3, 1) the three lengths are 1, 3 and 1 and the node is not counted; once it
            // has been recalculated they agree.
            action.getMatrix().multDirMatrix(unit, mapped);
            length[axis] = mapped.length();
        }
        if (std::fabs(length[0] - length[1]) < 1e-3f && std::fabs(length[1] - length[2]) < 1e-3f)
            ++uniform;
    }
    return uniform;
}

TEST_F(SoTransformerDraggerTest, TheKnobsAntiSquishNodesAreRecalculatedOnlyByTheDragger) {
    auto* root = new SoSeparator;
    // New nodes start with a reference count of zero. Without this reference, the first action's
    // own ref and unref would delete the whole scene, dragger included.
    root->ref();
    auto* stretch = new SoScale;
    root->addChild(stretch);
    auto* dragger = new Transformer;
    root->addChild(dragger);
    // This must come before the traversals, which would otherwise skip the anti-squish nodes in
    // active knobs and hidden feedback and leave their recalculation pending.
    showEverything(root);
    const SoPathList paths = findAll(root, SoAntiSquish::getClassTypeId());
    // A traversal uses up the recalculation the connections asked for.
    auto settle = [root] {
        SoCallbackAction traversal;
        traversal.apply(root);
    };
    settle();
    // A path that runs through a knob switch is counted as that knob's. Six rotators and eight
    // scale knobs, each with an inactive and an active part, give 12 + 16 = 28; the translators
    // have none.
    int inKnobs = 0;
    for (int i = 0; i < paths.getLength(); ++i)
        for (auto part : kKnobSwitches)
            if (paths[i]->containsNode((dragger->*part).getValue())) ++inKnobs;
    // Twelve rotator parts and sixteen scale parts hold one each; the six
    // round walls recalculate always, the circle feedback's never.
    EXPECT_EQ(inKnobs, 28);
    EXPECT_EQ(paths.getLength(), 28 + 6 + 1);

    // The scale must be uneven to tell the nodes apart, since with no stretch a stale node looks
    // uniform as well. After this change only the 6 round walls follow by themselves;
    // unsquishKnobs adds the 28, and the circle's node stays out, 34 of 35.
    stretch->scaleFactor.setValue(1.0f, 3.0f, 1.0f);
    EXPECT_EQ(countUnsquished(paths), 6);
    dragger->unsquishKnobs();
    EXPECT_EQ(countUnsquished(paths), 6 + 28);
    settle();

    // Disconnected, the dragger knows no knobs; reconnecting finds the same 28.
    dragger->setUpConnections(FALSE, FALSE);
    // A different stretch from before, so that corrections made for (1, 3, 1) no longer fit and
    // stale knobs show up as uneven.
    stretch->scaleFactor.setValue(1.0f, 1.0f, 5.0f);
    dragger->unsquishKnobs();
    EXPECT_EQ(countUnsquished(paths), 6);
    dragger->setUpConnections(TRUE, FALSE);
    // Reconnecting asks for the recalculation by itself; no call to unsquishKnobs comes between.
    EXPECT_EQ(countUnsquished(paths), 6 + 28);
    root->unref();
}

TEST_F(SoTransformerDraggerTest, WritesOnlyChangedValueFieldsAndReadsThemBack) {
    auto* dragger = new Transformer;
    dragger->ref();
    // Parts a manip or a drag fills in are still not written.
    dragger->getAnyPart("surroundScale", TRUE, FALSE, FALSE);
    auto* turn = new SoRotation;
    turn->rotation.setValue(SbRotation(SbVec3f(1.0f, 0.0f, 0.0f), 1.0f));
    dragger->setAnyPart("translateBoxFeedbackRotation", turn, TRUE);
    // The one value field moved from its default, and so the only one expected in the text.
    dragger->scaleFactor.setValue(1.0f, 2.0f, 3.0f);

    // The search for absent words is by substring and minds case: "Feedback" covers the name of
    // the part set above, and "rotation" covers both the dragger's field and the one inside that
    // part's node.
    const std::string text = writeScene(dragger);
    EXPECT_NE(text.find("scaleFactor"), std::string::npos) << text;
    for (const char* absent : {"translation", "rotation", "minDiscRotDot", "LocateGroup",
                               "surroundScale", "Feedback", "Separator", "Switch", "motionMatrix"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;

    SoSeparator* back = readScene(text);
    ASSERT_NE(back, nullptr);
    auto* read = findNode<SoTransformerDragger>(back);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->scaleFactor.getValue(), SbVec3f(1.0f, 2.0f, 3.0f));
    // 1 * 2 * 3 = 6: reading must drive the motion matrix as well as fill in the field.
    EXPECT_NEAR(read->getMotionMatrix().det3(), 6.0f, 1e-4f);
    back->unref();
    dragger->unref();
}

class SoTransformerDraggerRenderTest : public RenderTest {
protected:
    // This fixture has another base class, so it needs a simulator of its own to register the
    // classes.
    DragSimulator registers{"Separator {}"};
};

TEST_F(SoTransformerDraggerRenderTest, EveryPieceOfTheBuiltInLookDrawsWithoutComplaint) {
    auto* root = new SoSeparator;
    root->ref();
    auto* dragger = new Transformer;
    root->addChild(dragger);
    // Knobs, active knobs and all the feedback.
    EXPECT_EQ(showEverything(root), 36);

    // The recording and the error capture are in place before the action runs, so they cover the
    // whole traversal.
    Recording gl;
    ErrorCapture errors;
    SoGLRenderAction action(SbViewportRegion(200, 200));
    // Display lists are kept per cache context. In a context used before, a stored list could be
    // replayed in place of the vertex calls counted below.
    action.setCacheContext(uniqueContext());
    action.apply(root);
    for (const std::string& message : errors.messages) ADD_FAILURE() << message;
    // Guards against an empty success: a traversal that drew nothing would raise no errors either.
    EXPECT_GT(gl.count("glVertex"), 0u);
    root->unref();
}

}  // namespace
