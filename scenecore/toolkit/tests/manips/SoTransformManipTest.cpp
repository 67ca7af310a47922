// The transform manip: keeping its dragger and its fields in step, swapping
// it in and out on paths, traversal, copying and writing.

#include "DragSimulator.h"
#include "NodeTestSupport.h"

#include <scenecore/SoCenterballDragger.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoNodeKitPath.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoRotateSphericalDragger.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoSeparatorKit.h>
#include <scenecore/SoTransformManip.h>
#include <scenecore/SoTranslate1Dragger.h>

#include <testsupport/StreamCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The base manip makes no dragger; tests give it one.
class TestManip : public SoTransformManip {
public:
    using SoTransformManip::setDragger;
};

// Immediate sensors on the five fields, logging each write by field name.
class FieldLog {
public:
    // The order of these calls does not affect the log, which follows the order in which the
    // fields are written.
    explicit FieldLog(SoTransform* node) {
        entries.reserve(5);  // the sensors keep pointers to the entries
        watch(&node->rotation, "rotation");
        watch(&node->translation, "translation");
        watch(&node->scaleFactor, "scaleFactor");
        watch(&node->center, "center");
        watch(&node->scaleOrientation, "scaleOrientation");
    }
    ~FieldLog() {
        // The entries hold plain pointers, so the sensors are deleted by hand. This also detaches
        // them, which means a log may end before the manip it watches.
        for (Entry& e : entries) delete e.sensor;
    }
    // A copy would delete the same sensors a second time, and its entries would still point to the
    // first log.
    FieldLog(const FieldLog&) = delete;
    FieldLog& operator=(const FieldLog&) = delete;

    std::vector<std::string> writes;

private:
    struct Entry {
        FieldLog* log;
        const char* name;
        SoFieldSensor* sensor;
    };
    // The sensor data is the entry, which leads to both the field's name and the log.
    static void fired(void* data, SoSensor*) {
        auto* e = static_cast<Entry*>(data);
        e->log->writes.emplace_back(e->name);
    }
    void watch(SoField* field, const char* name) {
        // The entry goes in without a sensor, because the sensor needs the entry's final address.
        // That address holds only within the reserved room: a sixth field would need a larger
        // reserve, or the vector would move its entries under the sensors.
        entries.push_back({this, name, nullptr});
        Entry& e = entries.back();
        e.sensor = new SoFieldSensor(fired, &e);
        // Priority 0 fires during the write, which keeps the order and counts repeated writes. A
        // queued sensor would report later and might merge them.
        e.sensor->setPriority(0);
        e.sensor->attach(field);
    }
    std::vector<Entry> entries;
};

class SoTransformManipTest : public ::testing::Test {
protected:
    void SetUp() override { sim = std::make_unique<DragSimulator>("Separator {}"); }
    std::unique_ptr<DragSimulator> sim;
};

TEST_F(SoTransformManipTest, FieldsAndDraggerFollowEachOther) {
    auto* manip = new TestManip;
    manip->ref();
    EXPECT_EQ(manip->getDragger(), nullptr);
    manip->translation.setValue(1.0f, 0.0f, 0.0f);  // no dragger yet: nothing happens

    auto* dragger = new SoTranslate1Dragger;
    // Attaching a dragger brings it to the manip's present values, so the translation set while
    // there was none shows up as x = 1.
    manip->setDragger(dragger);
    EXPECT_EQ(manip->getDragger(), dragger);
    EXPECT_EQ(manip->getChildren()->getLength(), 1);
    EXPECT_EQ(dragger->getMotionMatrix()[3][0], 1.0f);

    // A field change moves the dragger once; the manip's fields are not written back.
    FieldLog log(manip);
    DraggerCallbackRecorder rec(dragger);
    manip->translation.setValue(2.0f, 0.0f, 0.0f);
    EXPECT_EQ(dragger->getMotionMatrix()[3][0], 2.0f);
    EXPECT_EQ(rec.count("valueChanged"), 1);
    // The single entry is the test's own write. Had the dragger's callback copied its matrix back
    // into the manip, more entries would follow.
    EXPECT_EQ(log.writes, std::vector<std::string>{"translation"});

    // A dragger step writes only the changed fields, in the fixed order.
    log.writes.clear();
    SbMatrix motion;
    motion.setTransform(SbVec3f(3.0f, 1.0f, 0.0f), SbRotation(SbVec3f(0.0f, 0.0f, 1.0f), 0.5f),
                        SbVec3f(2.0f, 2.0f, 2.0f));
    dragger->setMotionMatrix(motion);
    // The centre is absent because it did not change, and scaleOrientation because an even scale
    // of 2 needs none.
    EXPECT_EQ(log.writes, (std::vector<std::string>{"rotation", "translation", "scaleFactor"}));
    EXPECT_TRUE(manip->translation.getValue().equals(SbVec3f(3.0f, 1.0f, 0.0f), 1e-5f));
    EXPECT_TRUE(manip->scaleFactor.getValue().equals(SbVec3f(2.0f, 2.0f, 2.0f), 1e-5f));

    // A new dragger takes the values; the old one no longer reports to the manip.
    dragger->ref();
    auto* second = new SoTranslate1Dragger;
    // The child count stays at 1, so the new dragger takes the old one's place. It gets its matrix
    // from the manip's fields, which is why it matches only within a tolerance. The old dragger
    // was given a reference first, so that it can still be moved below.
    manip->setDragger(second);
    EXPECT_EQ(manip->getChildren()->getLength(), 1);
    EXPECT_TRUE(second->getMotionMatrix().equals(motion, 1e-5f));
    log.writes.clear();
    // The manip's callback has to be gone from the old dragger, or this reset would wipe the
    // fields.
    dragger->setMotionMatrix(SbMatrix::identity());
    EXPECT_TRUE(log.writes.empty());
    dragger->unref();
    manip->unref();
}

TEST_F(SoTransformManipTest, ADraggerWithACenterSharesItWithTheManip) {
    auto* manip = new TestManip;
    manip->ref();
    auto* ball = new SoCenterballDragger;
    // The base manip does the sharing here, as TestManip adds nothing but access to setDragger.
    manip->setDragger(ball);
    manip->center.setValue(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(ball->center.getValue(), SbVec3f(1.0f, 0.0f, 0.0f));

    // The dragger's centre is the one its matrix is taken apart about.
    ball->center.setValue(2.0f, 0.0f, 0.0f);
    EXPECT_EQ(manip->center.getValue(), SbVec3f(2.0f, 0.0f, 0.0f));
    const SbRotation turn(SbVec3f(0.0f, 0.0f, 1.0f), 0.5f);
    // The turn is made about the centre (2, 0, 0), which carries the origin to about (0.24, -0.96,
    // 0). Taken apart about the origin, the matrix would give that as a translation; taken apart
    // about the shared centre, the translation is zero, as checked below.
    ball->rotation.setValue(turn);
    EXPECT_TRUE(manip->rotation.getValue().equals(turn, 1e-5f));
    EXPECT_TRUE(manip->translation.getValue().equals(SbVec3f(0.0f, 0.0f, 0.0f), 1e-5f));
    manip->unref();
}

TEST_F(SoTransformManipTest, ADragWritesTheRotationOncePerStep) {
    auto* manip = new TestManip;
    manip->setDragger(new SoRotateSphericalDragger);
    sim->getRoot()->addChild(manip);
    // Set up after the manip is in the scene with its dragger, so the log holds only what the drag
    // writes.
    FieldLog log(manip);
    sim->press(SbVec2s(100, 100));
    sim->move(SbVec2s(110, 100));
    sim->move(SbVec2s(120, 104));
    sim->release(SbVec2s(120, 104));
    // Rounding may touch the scale fields too, never the translation.
    EXPECT_EQ(std::count(log.writes.begin(), log.writes.end(), "rotation"), 2);
    EXPECT_EQ(std::count(log.writes.begin(), log.writes.end(), "translation"), 0);
    // Stops the test here if nothing was logged, since the next line reads the first entry.
    ASSERT_FALSE(log.writes.empty());
    EXPECT_EQ(log.writes[0], "rotation");
    EXPECT_NE(manip->rotation.getValue(), SbRotation::identity());
}

TEST_F(SoTransformManipTest, ReplaceNodeAndReplaceManipSwapOnPaths) {
    SoSeparator* root = readScene(
        "#Ostrel V2.1 ascii\n"
        "Separator { Cube {} Transform { translation 1 0 0 scaleFactor 2 2 2 } Cube {} }");
    ASSERT_NE(root, nullptr);
    SoSeparator* group = root;  // a single top-level separator is the root
    auto* old = static_cast<SoTransform*>(group->getChild(1));
    bool oldDeleted = false;
    // Tells when the replaced transform is destroyed. The test takes no reference to it, so it
    // should go as soon as the group and the path let go of it.
    SoNodeSensor deathWatch;
    deathWatch.setDeleteCallback([](void* flag, SoSensor*) { *static_cast<bool*>(flag) = true; },
                                 &oldDeleted);
    deathWatch.attach(old);

    SoPath* path = new SoPath(root);
    path->ref();
    path->append(1);
    auto* manip = new TestManip;
    manip->setDragger(new SoTranslate1Dragger);
    manip->ref();
    EXPECT_EQ(manip->replaceNode(path), 1);
    // True only if neither the path nor the manip still holds the old node after copying its
    // values.
    EXPECT_TRUE(oldDeleted);
    EXPECT_EQ(group->getChild(1), manip);
    // The path is brought up to date by the swap, which is what lets it be used again below.
    EXPECT_EQ(path->getTail(), manip);
    EXPECT_EQ(manip->translation.getValue(), SbVec3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(manip->scaleFactor.getValue(), SbVec3f(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(manip->getDragger()->getMotionMatrix()[3][0], 1.0f);

    // Back: a new transform with the manip's values, or the one given.
    EXPECT_EQ(manip->replaceManip(path, nullptr), 1);
    auto* back = static_cast<SoTransform*>(group->getChild(1));
    // The manip is itself a kind of SoTransform, so the cast above would accept it too. Only the
    // exact type shows that a plain transform was put back.
    EXPECT_EQ(back->getTypeId(), SoTransform::getClassTypeId());
    EXPECT_EQ(back->translation.getValue(), SbVec3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(back->scaleFactor.getValue(), SbVec3f(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(manip->replaceManip(path, nullptr), 0);  // the path no longer ends at the manip

    EXPECT_EQ(manip->replaceNode(path), 1);
    auto* given = new SoTransform;
    // The given node starts with default values and has to end with the manip's, so it supplies
    // the node and not the values.
    EXPECT_EQ(manip->replaceManip(path, given), 1);
    EXPECT_EQ(group->getChild(1), given);
    EXPECT_EQ(given->scaleFactor.getValue(), SbVec3f(2.0f, 2.0f, 2.0f));

    // Refused: a one-node path, and a path not ending at a transform.
    SoPath* single = new SoPath(given);
    single->ref();
    // With only one node on the path there is no parent in which to make the swap.
    EXPECT_EQ(manip->replaceNode(single), 0);
    single->unref();
    // Cuts the path back to the root and leads it to the last cube, which no transform manip may
    // replace.
    path->truncate(1);
    path->append(2);
    EXPECT_EQ(manip->replaceNode(path), 0);
    EXPECT_EQ(group->getChild(2)->getTypeId(), SoCube::getClassTypeId());

    path->unref();
    manip->unref();
    root->unref();
}

TEST_F(SoTransformManipTest, ReplaceNodeInAKitMakesTheManipThePart) {
    auto* kit = new SoSeparatorKit;
    kit->ref();
    kit->set("transform { translation 0 3 0 }");
    // FALSE asks for a path to the part as it stands, without making one; the transform exists
    // because set() gave it a value.
    SoPath* path = kit->createPathToPart("transform", FALSE);
    ASSERT_NE(path, nullptr);
    path->ref();
    auto* manip = new TestManip;
    manip->ref();
    // In a kit the swap has to go through the part, so that the kit's own lookup by name finds the
    // manip afterwards.
    EXPECT_EQ(manip->replaceNode(path), 1);
    EXPECT_EQ(kit->getPart("transform", FALSE), manip);
    EXPECT_EQ(manip->translation.getValue(), SbVec3f(0.0f, 3.0f, 0.0f));

    // Made anew, since the part is now the manip and replaceManip needs a path ending at it.
    SoPath* toManip = kit->createPathToPart("transform", FALSE);
    toManip->ref();
    EXPECT_EQ(manip->replaceManip(toManip, nullptr), 1);
    SoNode* back = kit->getPart("transform", FALSE);
    EXPECT_EQ(back->getTypeId(), SoTransform::getClassTypeId());
    EXPECT_EQ(static_cast<SoTransform*>(back)->translation.getValue(), SbVec3f(0.0f, 3.0f, 0.0f));
    toManip->unref();
    path->unref();
    manip->unref();
    kit->unref();
}

TEST_F(SoTransformManipTest, TraversalHidesTheDraggerFromSearchesAndMatrices) {
    auto* manip = new TestManip;
    manip->setDragger(new SoTranslate1Dragger);
    manip->translation.setValue(1.0f, 0.0f, 0.0f);
    SoSeparator* root = sim->getRoot();
    root->addChild(manip);

    SoSearchAction search;
    search.setType(SoDragger::getClassTypeId());
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.apply(root);
    EXPECT_EQ(search.getPaths().getLength(), 0);
    // reset() clears the type and the interest, so both are set again for the second search.
    search.reset();
    search.setInterest(SoSearchAction::SEARCH_ALL);
    // The manip itself can be found; only its dragger is hidden. TestManip has no type id of its
    // own, so the base type is the one to ask for.
    search.setType(SoTransformManip::getClassTypeId());
    search.apply(root);
    EXPECT_EQ(search.getPaths().getLength(), 1);

    // Nodes after the manip are moved by its fields; the dragger is not.
    SoPath* toDragger = new SoPath(root);
    toDragger->ref();
    // The index is looked up, as the simulator's root has other children before the manip. Child 0
    // of the manip is its dragger.
    toDragger->append(root->findChild(manip));
    toDragger->append(0);
    SoGetMatrixAction matrices(SbViewportRegion(100, 100));
    matrices.apply(toDragger);
    // The dragger's own matrix already holds the translation of 1. If the manip's fields moved it
    // as well, it would stand at 2, away from what it controls.
    EXPECT_EQ(matrices.getMatrix()[3][0], 0.0f);
    // Leaves the root and the manip, so the matrix now includes the manip's own transform.
    toDragger->truncate(2);
    matrices.apply(toDragger);
    EXPECT_EQ(matrices.getMatrix()[3][0], 1.0f);
    toDragger->unref();

    // A drag on the dragger moves the manip's translation.
    const SbVec2s start = sim->pixelOf(SbVec3f(1.5f, 0.0f, 0.0f));
    EXPECT_TRUE(sim->press(start));
    sim->move(SbVec2s(static_cast<short>(start[0] + 20), start[1]));
    sim->release(SbVec2s(static_cast<short>(start[0] + 20), start[1]));
    // Starting from 1, a result above 1.5 needs a real move of more than half a unit.
    EXPECT_GT(manip->translation.getValue()[0], 1.5f);
}

TEST_F(SoTransformManipTest, CopiesGetTheirOwnDraggerAndWritesLeaveItOut) {
    auto* manip = new TestManip;
    manip->ref();
    manip->setDragger(new SoTranslate1Dragger);
    manip->translation.setValue(0.5f, 0.0f, 0.0f);
    // Held as the base class because TestManip has no type of its own for a copy to carry.
    auto* copy = static_cast<SoTransformManip*>(manip->copy());
    copy->ref();
    ASSERT_NE(copy->getDragger(), nullptr);
    EXPECT_NE(copy->getDragger(), manip->getDragger());
    EXPECT_EQ(copy->getDragger()->getMotionMatrix()[3][0], 0.5f);
    // Each manip has to drive its own dragger: the copy's goes to 4 while the first stays at 0.5.
    copy->translation.setValue(4.0f, 0.0f, 0.0f);
    EXPECT_EQ(copy->getDragger()->getMotionMatrix()[3][0], 4.0f);
    EXPECT_EQ(manip->getDragger()->getMotionMatrix()[3][0], 0.5f);
    copy->unref();

    const std::string text = writeScene(manip);
    EXPECT_NE(text.find("TransformManip"), std::string::npos) << text;
    EXPECT_NE(text.find("0.5 0 0"), std::string::npos) << text;
    // The dragger is left out of the text altogether; only the type name and the fields are
    // written.
    EXPECT_EQ(text.find("Dragger"), std::string::npos) << text;
    manip->unref();

    // Read back it is a manip with the values (its kind would add the dragger).
    SoSeparator* root = readScene(text);
    ASSERT_NE(root, nullptr);
    auto* read = findNode<SoTransformManip>(root);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->translation.getValue(), SbVec3f(0.5f, 0.0f, 0.0f));
    root->unref();
}

TEST_F(SoTransformManipTest, TransfersPrintNothingWithoutTheDebugSwitch) {
    // If the variable is set, printing is the right behaviour. The switch is read once per
    // process, so clearing it here could come too late, and the test is skipped.
    if (std::getenv("OT_DEBUG_TRANSFORM_MANIP_FIELDS") != nullptr) GTEST_SKIP();
    SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { Transform {} }");
    ASSERT_NE(root, nullptr);
    SoPath* path = new SoPath(root);
    path->ref();
    path->append(0);
    auto* manip = new TestManip;
    manip->ref();
    // The capture starts right before the swap, so output from reading the scene or making the
    // manip does not count.
    testsupport::StreamCapture err(stderr);
    EXPECT_EQ(manip->replaceNode(path), 1);
    EXPECT_EQ(err.text(), "");
    manip->unref();
    path->unref();
    root->unref();
}

}  // namespace
