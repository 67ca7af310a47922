// The transform manip kinds: each carries its own compound dragger, sized
// to its group, and reads and writes as its type name; the centre-ball
// manip shares its centre with its dragger.

#include "DragSimulator.h"
#include "NodeTestSupport.h"

#include <scenecore/SoCenterballDragger.h>
#include <scenecore/SoCenterballManip.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoHandleBoxDragger.h>
#include <scenecore/SoHandleBoxManip.h>
#include <scenecore/SoJackDragger.h>
#include <scenecore/SoJackManip.h>
#include <scenecore/SoLocateHighlight.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSurroundScale.h>
#include <scenecore/SoTabBoxDragger.h>
#include <scenecore/SoTabBoxManip.h>
#include <scenecore/SoTrackballDragger.h>
#include <scenecore/SoTrackballManip.h>
#include <scenecore/SoTransformBoxDragger.h>
#include <scenecore/SoTransformBoxManip.h>
#include <scenecore/SoTransformerDragger.h>
#include <scenecore/SoTransformerManip.h>
#include <scenecore/SoTranslate1Dragger.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the same checks over a table of transform manip classes: what a new one contains, and how
// its values pass through a file. Each row ties a type name to the manip and dragger classes it
// has to produce, so a further kind needs only a row. The later tests cover what single kinds add:
// the centre-ball manip shares its centre with its dragger and writes it last, and the transformer
// manip passes locate highlighting on. Immediate sensors record the order or number of
// notifications, and extra references keep draggers alive past their manips where that is the
// point of the test.
struct Kind {
    const char* typeName;
    SoType (*manipType)();
    SoType (*draggerType)();
};

// The rows hold the getter functions and not their results. The table is set up before any test
// runs, while the type ids are valid only after the fixture has registered the classes.
const Kind kKinds[] = {
    {"CenterballManip", SoCenterballManip::getClassTypeId, SoCenterballDragger::getClassTypeId},
    {"HandleBoxManip", SoHandleBoxManip::getClassTypeId, SoHandleBoxDragger::getClassTypeId},
    {"JackManip", SoJackManip::getClassTypeId, SoJackDragger::getClassTypeId},
    {"TabBoxManip", SoTabBoxManip::getClassTypeId, SoTabBoxDragger::getClassTypeId},
    {"TrackballManip", SoTrackballManip::getClassTypeId, SoTrackballDragger::getClassTypeId},
    {"TransformBoxManip", SoTransformBoxManip::getClassTypeId,
     SoTransformBoxDragger::getClassTypeId},
    {"TransformerManip", SoTransformerManip::getClassTypeId, SoTransformerDragger::getClassTypeId},
};

class SoTransformManipKindsTest : public ::testing::Test {
protected:
    // Registers the interaction classes.
    void SetUp() override { sim = std::make_unique<DragSimulator>("Separator {}"); }
    std::unique_ptr<DragSimulator> sim;
};

TEST_F(SoTransformManipKindsTest, ANewManipCarriesItsDraggerSizedToItsGroup) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.typeName);
        const SoType type = SoType::fromName(kind.typeName);
        // The name and the class have to lead to the same type, since files name the manip by this
        // string.
        ASSERT_EQ(type, kind.manipType());
        EXPECT_EQ(type.getParent(), SoTransformManip::getClassTypeId());
        auto* manip = static_cast<SoTransformManip*>(type.createInstance());
        ASSERT_NE(manip, nullptr);
        manip->ref();
        // No fields beyond the transform's.
        EXPECT_EQ(manip->getFieldData()->getNumFields(),
                  SoTransform::getFieldDataPtr()->getNumFields());

        // The dragger is the manip's one hidden child, so getDragger and the child list have to
        // agree.
        ASSERT_EQ(manip->getChildren()->getLength(), 1);
        SoDragger* dragger = manip->getDragger();
        ASSERT_NE(dragger, nullptr);
        EXPECT_EQ((*manip->getChildren())[0], dragger);
        EXPECT_EQ(dragger->getTypeId(), kind.draggerType());
        // FALSE only looks the part up. A non-null answer therefore shows that the manip had
        // already put the surround scale in.
        auto* scale = static_cast<SoSurroundScale*>(dragger->getPart("surroundScale", FALSE));
        ASSERT_NE(scale, nullptr);
        // Both counts are steps up the path from the surround scale, with the container one step
        // above the node to reset. A change in how deep the dragger nests this part would need
        // both numbers changed.
        EXPECT_EQ(scale->numNodesUpToContainer.getValue(), 4);
        EXPECT_EQ(scale->numNodesUpToReset.getValue(), 3);
        manip->unref();
    }
}

TEST_F(SoTransformManipKindsTest, ValuesReadFromAFileReachTheDraggerAndWriteBack) {
    const SbRotation turn(SbVec3f(0.0f, 1.0f, 0.0f), 1.0f);
    // The expected matrix is built apart from the manip. In the file text, "0 1 0 1" is the axis y
    // followed by an angle of 1 radian, the same turn as here.
    SbMatrix turned;
    turned.setRotate(turn);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.typeName);
        const std::string text = std::string("#Ostrel V2.1 ascii\nSeparator { ") + kind.typeName +
                                 " { rotation 0 1 0 1 } }";
        SoSeparator* root = readScene(text);
        ASSERT_NE(root, nullptr);
        // Searching by the base class finds whichever kind was read; the exact type is checked
        // next.
        auto* manip = findNode<SoTransformManip>(root);
        ASSERT_NE(manip, nullptr);
        EXPECT_EQ(manip->getTypeId(), kind.manipType());
        ASSERT_NE(manip->getDragger(), nullptr);
        EXPECT_TRUE(manip->getDragger()->getMotionMatrix().equals(turned, 1e-5f));
        EXPECT_TRUE(manip->rotation.getValue().equals(turn, 1e-5f));

        // Written as its type name and fields; the dragger stays out.
        const std::string written = writeScene(root);
        EXPECT_NE(written.find(std::string(kind.typeName) + " {"), std::string::npos) << written;
        // The expected text is strict about spacing: a tab after the field name and two blanks
        // between axis and angle.
        EXPECT_NE(written.find("rotation\t0 1 0  1"), std::string::npos) << written;
        EXPECT_EQ(written.find("Dragger"), std::string::npos) << written;
        root->unref();
    }
}

// Logs each write to the manip's five fields by field name.
class FieldLog {
public:
    // Each sensor is handed the address of its own array element, so the log has to stay where it
    // was built; in a moved log the sensors would still point at the old elements.
    explicit FieldLog(SoTransform* node) {
        SoField* fields[] = {&node->rotation, &node->translation, &node->scaleFactor, &node->center,
                             &node->scaleOrientation};
        const char* names[] = {"rotation", "translation", "scaleFactor", "center",
                               "scaleOrientation"};
        for (int i = 0; i < 5; ++i) {
            entries[i] = {this, names[i], std::make_unique<SoFieldSensor>(fired, &entries[i])};
            // Priority 0 makes a sensor fire within the write itself. A queued sensor would fire
            // later and could merge several writes into one, and the order would be lost.
            entries[i].sensor->setPriority(0);
            entries[i].sensor->attach(fields[i]);
        }
    }
    // One entry for each write, in order, so a field written twice appears twice. It is declared
    // before the entries and so outlives their sensors on destruction.
    std::vector<std::string> writes;
    // Gives the position of the first write of that field. For a field not written it gives
    // writes.size(), which callers have to rule out before they compare positions.
    long indexOf(const char* name) const {
        return std::find(writes.begin(), writes.end(), name) - writes.begin();
    }

private:
    struct Entry {
        FieldLog* log = nullptr;
        const char* name = nullptr;
        std::unique_ptr<SoFieldSensor> sensor;
    };
    // Unpacks the element passed as sensor data, which gives both the name and the log to add it
    // to.
    static void fired(void* data, SoSensor*) {
        auto* e = static_cast<Entry*>(data);
        e->log->writes.emplace_back(e->name);
    }
    Entry entries[5];
};

TEST_F(SoTransformManipKindsTest, TheCentreBallManipSharesItsCentreAndWritesItLast) {
    auto* manip = new SoCenterballManip;
    manip->ref();
    auto* ball = static_cast<SoCenterballDragger*>(manip->getDragger());
    ASSERT_NE(ball, nullptr);

    // The centre is tried in both directions before the order of writes is looked at.
    manip->center.setValue(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(ball->center.getValue(), SbVec3f(1.0f, 0.0f, 0.0f));
    ball->center.setValue(2.0f, 0.0f, 0.0f);
    EXPECT_EQ(manip->center.getValue(), SbVec3f(2.0f, 0.0f, 0.0f));

    // One dragger change that moves both the scale orientation and the centre.
    const SbRotation tilt(SbVec3f(0.0f, 0.0f, 1.0f), 0.3f);
    SbMatrix motion;
    // The arguments are translation, rotation, scale, scale orientation and centre. The scale of
    // 1, 2, 3 is uneven on purpose: an even scale has no orientation to recover, and
    // scaleOrientation would then not be written.
    motion.setTransform(SbVec3f(0.0f, 0.0f, 0.0f), SbRotation::identity(),
                        SbVec3f(1.0f, 2.0f, 3.0f), tilt, SbVec3f(3.0f, 0.0f, 0.0f));
    FieldLog log(manip);
    // With callbacks off, the new centre and the new matrix reach the manip as one change through
    // the valueChanged() call below. Left on, the centre alone would be reported first and the
    // order would prove nothing. The old setting is kept so that it can be restored.
    const SbBool was = ball->enableValueChangedCallbacks(FALSE);
    ball->center.setValue(3.0f, 0.0f, 0.0f);
    ball->setMotionMatrix(motion);
    ball->enableValueChangedCallbacks(was);
    ball->valueChanged();
    EXPECT_EQ(manip->center.getValue(), SbVec3f(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(manip->scaleFactor.getValue().equals(SbVec3f(1.0f, 2.0f, 3.0f), 1e-4f));
    const long orient = log.indexOf("scaleOrientation");
    const long centre = log.indexOf("center");
    // Without this check a centre that was never written would get the index writes.size() and
    // pass the comparison below. A missing scaleOrientation fails that comparison by itself.
    ASSERT_LT(centre, static_cast<long>(log.writes.size()));
    EXPECT_LT(orient, centre);
    manip->unref();
}

TEST_F(SoTransformManipKindsTest, ACentreBallDraggerOutlivingItsManipOrItsCopyReportsToNoOne) {
    auto* manip = new SoCenterballManip;
    manip->ref();
    manip->translation.setValue(1.0f, 0.0f, 0.0f);
    auto* copy = static_cast<SoCenterballManip*>(manip->copy());
    copy->ref();
    SoDragger* own = copy->getDragger();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, manip->getDragger());
    EXPECT_EQ(own->getMotionMatrix()[3][0], 1.0f);
    // The copy's dragger reports to the copy, with the copy's centre order.
    static_cast<SoCenterballDragger*>(own)->center.setValue(0.0f, 2.0f, 0.0f);
    // Only the copy may follow its dragger; the first manip's centre stays at the origin.
    EXPECT_EQ(copy->center.getValue(), SbVec3f(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(manip->center.getValue(), SbVec3f(0.0f, 0.0f, 0.0f));

    // The dragger is given its own reference before the manip lets go, as otherwise it would be
    // destroyed together with the manip.
    SoDragger* kept = manip->getDragger();
    kept->ref();
    manip->unref();
    own->ref();
    copy->unref();
    // Both manips are gone: moving their draggers must not reach them.
    SbMatrix moved;
    moved.setTranslate(SbVec3f(5.0f, 0.0f, 0.0f));
    // A callback still registered would now write to a destroyed manip. That would show as a crash
    // or in a memory checker, while the check below confirms that the dragger itself still works.
    kept->setMotionMatrix(moved);
    own->setMotionMatrix(moved);
    EXPECT_EQ(kept->getMotionMatrix()[3][0], 5.0f);
    own->unref();
    kept->unref();
}

// Lets a test put a dragger of another class in.
class OpenTransformerManip : public SoTransformerManip {
public:
    using SoTransformerManip::setDragger;
};

// The locate groups of the transformer's 6 translators, 6 rotators and 8 scale knobs.
std::vector<SoLocateHighlight*> locateGroups(SoDragger* dragger) {
    std::vector<SoLocateHighlight*> groups;
    auto add = [&](const char* knob, int count) {
        for (int i = 1; i <= count; ++i) {
            // Builds names such as "translator1LocateGroup"; the numbering starts at 1.
            const std::string name = knob + std::to_string(i) + "LocateGroup";
            // Private parts: through the kit's part fields.
            auto* field = static_cast<SoSFNode*>(dragger->getField(name.c_str()));
            SoNode* part = field != nullptr ? field->getValue() : nullptr;
            // A part that is missing or of another class is passed over without a message. The
            // caller's check for 20 groups (6 + 6 + 8) is what notices it.
            if (part != nullptr && part->isOfType(SoLocateHighlight::getClassTypeId()))
                groups.push_back(static_cast<SoLocateHighlight*>(part));
        }
    };
    add("translator", 6);
    add("rotator", 6);
    add("scale", 8);
    return groups;
}

TEST_F(SoTransformManipKindsTest, TheTransformerManipPassesLocateHighlightingToItsDragger) {
    auto* manip = new OpenTransformerManip;
    manip->ref();
    SoDragger* transformer = manip->getDragger();
    ASSERT_NE(transformer, nullptr);
    const std::vector<SoLocateHighlight*> groups = locateGroups(transformer);
    ASSERT_EQ(groups.size(), 20u);
    EXPECT_EQ(manip->isLocateHighlighting(), TRUE);

    int notifications = 0;
    SoNodeSensor watch([](void* n, SoSensor*) { ++*static_cast<int*>(n); }, &notifications);
    // Immediate, so each notification is counted as it happens and none are merged.
    watch.setPriority(0);
    watch.attach(manip);
    // Twenty groups change their mode, but watchers of the manip hear of it once.
    manip->setLocateHighlighting(FALSE);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(manip->isLocateHighlighting(), FALSE);
    for (SoLocateHighlight* group : groups)
        EXPECT_EQ(group->mode.getValue(), SoLocateHighlight::OFF);
    manip->setLocateHighlighting(TRUE);
    manip->unsquishKnobs();

    // With a dragger of another class the three do nothing.
    transformer->ref();
    // The transformer got its own reference just before this, because the manip drops it here. The
    // group pointers hold no references and are good only while that dragger lives.
    manip->setDragger(new SoTranslate1Dragger);
    // Changing the dragger may itself notify, so the count starts again from zero.
    notifications = 0;
    manip->setLocateHighlighting(FALSE);
    manip->unsquishKnobs();
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(manip->isLocateHighlighting(), 0);
    auto* old = static_cast<SoTransformerDragger*>(transformer);
    // Still TRUE from the last call made while it was attached; the FALSE given afterwards must
    // not have reached it or its groups.
    EXPECT_EQ(old->isLocateHighlighting(), TRUE);
    for (SoLocateHighlight* group : groups)
        EXPECT_EQ(group->mode.getValue(), SoLocateHighlight::AUTO);
    watch.detach();
    transformer->unref();
    manip->unref();
}

}  // namespace
