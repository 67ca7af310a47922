// Field notification, lazy connections, enabling, sensors and destruction.

#include "FieldTestSupport.h"

#include <scenecore/SoFieldList.h>
#include <scenecore/SoFieldSensor.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoSensorManager.h>

namespace {

// A float field that counts how often it pulls from its connection.
class CountingFloat : public SoSFFloat {
public:
    using SoSFFloat::operator=;
    // Mutable because evaluateConnection is const and still has to count.
    mutable int pulls = 0;

protected:
    // Counts, then lets the base class do the real pull. Without that call the field would never
    // get its source's value.
    void evaluateConnection() const override {
        ++pulls;
        SoSFFloat::evaluateConnection();
    }
};

// A node with one counting field, made to be linked into chains where each link shows whether and
// how often it was evaluated.
class ChainNode : public SoNode {
public:
    // Must run before the first ChainNode is used. The check for a bad type makes a second call do
    // nothing.
    static void initClass() {
        if (classTypeId.isBad())
            classTypeId = createNodeType(SoNode::getClassTypeId(), "ChainNode", nullptr);
    }
    SoType getTypeId() const override { return classTypeId; }
    const SoFieldData* getFieldData() const override { return &data_; }

    // Both steps are needed: the table makes the field findable by name, and the container link
    // lets its changes reach the node and the sensors on it.
    ChainNode() {
        data_.addField(this, "value", &value);
        value.setContainer(this);
    }
    CountingFloat value;

private:
    // Private, so a ChainNode cannot live on the stack or be deleted by a test; it goes away
    // through unref.
    ~ChainNode() override = default;
    SoFieldData data_;
    static inline SoType classTypeId = SoType::badType();
};

class SoFieldTest : public FieldTest {
protected:
    // Hides the static function of the same name in FieldTest, so that one is called by hand. It
    // goes first, because ChainNode needs its parent class registered.
    static void SetUpTestSuite() {
        FieldTest::SetUpTestSuite();
        ChainNode::initClass();
    }
};

void countCallback(void* data, SoSensor*) { ++*static_cast<int*>(data); }

TEST_F(SoFieldTest, FieldsOfDifferentTypesDoNotConnect) {
    SoSFFloat f;
    SoSFInt32 i;
    // No converter leads from SFInt32 to SFFloat, as the last check shows, so the connection is
    // refused and f is left unconnected.
    EXPECT_FALSE(f.connectFrom(&i));
    EXPECT_FALSE(f.isConnected());
    EXPECT_TRUE(
        SoDB::getConverter(SoSFInt32::getClassTypeId(), SoSFFloat::getClassTypeId()).isBad());
}

TEST_F(SoFieldTest, ChainsAreStaleUntilReadAndThenPullThrough) {
    ChainNode* a = held(new ChainNode);
    ChainNode* b = held(new ChainNode);
    ChainNode* c = held(new ChainNode);
    ASSERT_TRUE(b->value.connectFrom(&a->value));
    ASSERT_TRUE(c->value.connectFrom(&b->value));
    EXPECT_TRUE(c->value.isConnectedFromField());
    // Reading c brings the whole chain up to date. A stale field does not pass changes on, so
    // without this the sensor could miss the first one. The counters are reset after it to measure
    // a single change.
    c->value.getValue();
    b->value.pulls = c->value.pulls = 0;

    int notified = 0;
    SoNodeSensor sensor(countCallback, &notified);
    // Priority 0 makes the sensor immediate: its callback runs inside setValue, so the count can
    // be checked right after it.
    sensor.setPriority(0);
    sensor.attach(c);
    a->value.setValue(5.0f);
    EXPECT_EQ(notified, 1);
    // The change has travelled to c only as a mark that the fields are stale; no value has moved
    // yet.
    EXPECT_EQ(b->value.pulls, 0);
    EXPECT_EQ(c->value.pulls, 0);

    EXPECT_EQ(c->value.getValue(), 5.0f);
    // Reading c pulls from b, which is stale too and pulls from a: one evaluation each. The second
    // read finds c up to date and pulls nothing.
    EXPECT_EQ(c->value.pulls, 1);
    EXPECT_EQ(b->value.pulls, 1);
    EXPECT_EQ(c->value.getValue(), 5.0f);
    EXPECT_EQ(c->value.pulls, 1);

    // A second change before anything is read is passed on once.
    a->value.setValue(6.0f);
    a->value.setValue(7.0f);
    // The 6 raises the count from 1 to 2. c is stale from then on, so the 7 adds nothing, yet the
    // read below gets the latest value.
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(c->value.getValue(), 7.0f);

    SoFieldList forward;
    // Only direct targets are listed: b is one, c hangs on b and is not.
    EXPECT_EQ(a->value.getForwardConnections(forward), 1);
    EXPECT_EQ(forward[0], &b->value);
    SoField* source = nullptr;
    EXPECT_TRUE(c->value.getConnectedField(source));
    EXPECT_EQ(source, &b->value);
    sensor.detach();
    a->unref();
    b->unref();
    c->unref();
}

struct TriggerSeen {
    int calls = 0;
    SoField* field = nullptr;
    SoNode* node = nullptr;
};

// Asks for the trigger inside the callback, while the change is being handled. The cast holds only
// for field sensors, so this must not be given to a node sensor.
void recordTrigger(void* data, SoSensor* sensor) {
    auto* seen = static_cast<TriggerSeen*>(data);
    auto* fieldSensor = static_cast<SoFieldSensor*>(sensor);
    ++seen->calls;
    seen->field = fieldSensor->getTriggerField();
    seen->node = fieldSensor->getTriggerNode();
}

TEST_F(SoFieldTest, ImmediateFieldSensorsRunBeforeTheSetterReturns) {
    FieldNode* node = held(new FieldNode);
    auto* engine = held(new DoubleEngine);
    struct Case {
        const char* name;
        SoSFFloat* field;
        SoNode* triggerNode;
    } cases[] = {
        {"a node's field names the node", &node->f, node},
        {"an engine's input names no node", &engine->a, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the sensor, so it outlives it, and fresh in each round, so the count is
        // that of one case.
        TriggerSeen seen;
        SoFieldSensor sensor(recordTrigger, &seen);
        sensor.setPriority(0);
        sensor.attach(c.field);
        c.field->setValue(3.0f);
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.field, c.field);
        EXPECT_EQ(seen.node, c.triggerNode);
    }
    engine->unref();
    node->unref();
}

TEST_F(SoFieldTest, FieldSensorsHearOnlyTheirFieldAndDelayedOnesNameNone) {
    FieldNode* node = held(new FieldNode);
    TriggerSeen seen;
    SoFieldSensor sensor(recordTrigger, &seen);
    sensor.setPriority(0);
    sensor.attach(&node->f);
    // i sits in the same node, but the sensor listens to f alone and must stay silent.
    node->i.setValue(2);
    EXPECT_EQ(seen.calls, 0);

    // Delayed sensors cannot tell which change they stand for.
    sensor.setPriority(100);
    node->f.setValue(4.0f);
    // Runs the waiting sensor now instead of leaving it to an event loop.
    SoDB::getSensorManager()->runDelayQueue(true);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.field, nullptr);
    node->unref();
}

TEST_F(SoFieldTest, TouchNotifiesWithoutChangingTheDefaultFlag) {
    FieldNode* node = held(new FieldNode);
    int notified = 0;
    SoNodeSensor sensor(countCallback, &notified);
    sensor.setPriority(0);
    sensor.attach(node);
    ASSERT_TRUE(node->f.isDefault());
    node->f.touch();
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(node->f.isDefault());
    EXPECT_EQ(node->f.getValue(), 1.0f);
    // Setting the value the field already has still clears the default flag: it tells that the
    // field was set, not that the value differs.
    node->f.setValue(1.0f);
    EXPECT_FALSE(node->f.isDefault());
    sensor.detach();
    node->unref();
}

TEST_F(SoFieldTest, DisabledConnectionsKeepValuesUntilEnabled) {
    FieldNode* a = held(new FieldNode);
    FieldNode* b = held(new FieldNode);
    b->f.connectFrom(&a->f);
    a->f.setValue(2.0f);
    EXPECT_EQ(b->f.getValue(), 2.0f);
    // The connection stays but is switched off: b no longer follows a and keeps what is set on it.
    // Switching it on again pulls at once, so a's 7 replaces b's own 9.
    b->f.enableConnection(FALSE);
    EXPECT_TRUE(b->f.isReadOnly());
    a->f.setValue(7.0f);
    EXPECT_EQ(b->f.getValue(), 2.0f);
    b->f.setValue(9.0f);
    EXPECT_EQ(b->f.getValue(), 9.0f);
    b->f.enableConnection(TRUE);
    EXPECT_EQ(b->f.getValue(), 7.0f);
    a->unref();
    b->unref();
}

void deleteCalled(void* data, SoSensor*) { ++*static_cast<int*>(data); }

TEST_F(SoFieldTest, DyingFieldsTellSensorsAndDisconnectTheirTargets) {
    FieldNode* source = held(new FieldNode);
    FieldNode* target = held(new FieldNode);
    target->f.connectFrom(&source->f);
    // Nothing reads the target after this, so it is still stale when the source dies.
    source->f.setValue(4.0f);

    int deletions = 0;
    SoFieldSensor sensor;
    sensor.setDeleteCallback(deleteCalled, &deletions);
    sensor.attach(&source->f);
    // The last reference goes here: a connection between fields does not keep the source's node
    // alive. The field must tell its sensor, hand its value to the target and disconnect it before
    // it is gone.
    source->unref();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(sensor.getAttachedField(), nullptr);
    EXPECT_FALSE(target->f.isConnected());
    EXPECT_EQ(target->f.getValue(), 4.0f);  // the pending value was delivered
    target->unref();
}

TEST_F(SoFieldTest, AttachingToAStaleFieldEvaluatesIt) {
    FieldNode* a = held(new FieldNode);
    FieldNode* b = held(new FieldNode);
    b->f.connectFrom(&a->f);
    a->f.setValue(3.0f);  // b is stale now
    int calls = 0;
    SoFieldSensor sensor(countCallback, &calls);
    sensor.setPriority(0);
    // Attaching has to evaluate b, since a stale field passes no changes on. Otherwise the 5 set
    // below would go unheard and calls would stay 0.
    sensor.attach(&b->f);
    a->f.setValue(5.0f);
    EXPECT_EQ(calls, 1);
    sensor.detach();
    a->unref();
    b->unref();
}

TEST_F(SoFieldTest, IgnoredFlagNotifies) {
    FieldNode* node = held(new FieldNode);
    int notified = 0;
    SoNodeSensor sensor(countCallback, &notified);
    sensor.setPriority(0);
    sensor.attach(node);
    node->i.setIgnored(TRUE);
    node->i.setIgnored(TRUE);
    EXPECT_TRUE(node->i.isIgnored());
    // The second call changes nothing, so it does not notify.
    EXPECT_EQ(notified, 1);
    sensor.detach();
    node->unref();
}

TEST_F(SoFieldTest, EngineOutputsAreEvaluatedOnceForSeveralReads) {
    // Not held on purpose: the two connections made below are its only references, so the last
    // disconnect destroys it.
    auto* engine = new DoubleEngine;
    FieldNode* a = held(new FieldNode);
    FieldNode* b = held(new FieldNode);
    ASSERT_TRUE(a->f.connectFrom(&engine->out));
    ASSERT_TRUE(b->f.connectFrom(&engine->out));
    EXPECT_TRUE(a->f.isConnectedFromEngine());
    EXPECT_EQ(engine->getRefCount(), 2);
    engine->a.setValue(3.0f);
    // Reset after the first change, so that only evaluations caused by the next one are counted.
    engine->evaluations = 0;
    engine->a.setValue(4.0f);
    EXPECT_EQ(engine->evaluations, 0);
    EXPECT_EQ(a->f.getValue(), 8.0f);
    EXPECT_EQ(a->f.getValue(), 8.0f);
    EXPECT_EQ(b->f.getValue(), 8.0f);
    // The first read evaluates the engine, which writes 2 * 4 = 8 to both connected fields. The
    // other two reads find their fields up to date.
    EXPECT_EQ(engine->evaluations, 1);

    SoEngineOutput* output = nullptr;
    EXPECT_TRUE(a->f.getConnectedEngine(output));
    EXPECT_EQ(output, &engine->out);

    // The engine lives while fields are connected from it.
    int before = DoubleEngine::alive;
    a->f.disconnect();
    EXPECT_EQ(a->f.getValue(), 8.0f);
    b->f.disconnect();
    EXPECT_EQ(DoubleEngine::alive, before - 1);
    a->unref();
    b->unref();
}

TEST_F(SoFieldTest, DisabledOutputsPassNoChanges) {
    auto* engine = held(new DoubleEngine);
    FieldNode* node = held(new FieldNode);
    node->f.connectFrom(&engine->out);
    engine->a.setValue(1.0f);
    EXPECT_EQ(node->f.getValue(), 2.0f);
    int notified = 0;
    SoNodeSensor sensor(countCallback, &notified);
    sensor.setPriority(0);
    sensor.attach(node);
    // While the output is off, changes to the input stop at the engine. Switching it on passes the
    // missed one along: one notification, and 2 * 5 = 10 on the next read.
    engine->out.enable(FALSE);
    engine->a.setValue(5.0f);
    EXPECT_EQ(notified, 0);
    engine->out.enable(TRUE);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(node->f.getValue(), 10.0f);
    sensor.detach();
    node->unref();
    engine->unref();
}

TEST_F(SoFieldTest, EngineFeedingItsOwnInputStopsAfterOnePass) {
    auto* engine = held(new DoubleEngine);
    ASSERT_TRUE(engine->a.connectFrom(&engine->out));
    engine->a.setValue(2.0f);
    engine->a.touch();
    // A loose bound: the exact number of passes does not matter, just that the loop between output
    // and input comes to an end.
    EXPECT_LT(engine->evaluations, 10);
    // The connection holds a reference to the engine it starts from, so an engine connected to
    // itself would keep itself alive after unref.
    engine->a.disconnect();
    engine->unref();
}

TEST_F(SoFieldTest, ReadOnlyFieldsKeepTheirValueWhenTheEngineWrites) {
    auto* engine = held(new DoubleEngine);
    FieldNode* node = held(new FieldNode);
    node->f.connectFrom(&engine->out);
    engine->a.setValue(1.0f);
    EXPECT_EQ(node->f.getValue(), 2.0f);
    node->f.enableConnection(FALSE);
    engine->a.setValue(4.0f);
    // The engine's result would be 8, but with the connection off its write must not reach the
    // field, and the -1 stays.
    node->f.setValue(-1.0f);
    EXPECT_EQ(node->f.getValue(), -1.0f);
    node->unref();
    engine->unref();
}

}  // namespace
