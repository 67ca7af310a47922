/*
 * Sends events between probe nodes over routes and checks who is told, when, and which value
 * arrives. sendEventOut only notifies the receivers and marks their fields as kPull; the value is
 * copied later, when YpField::update reads the field. The fixture owns the nodes and a scene whose
 * eventTime decides whether a source may send again, so tests that need a second event from the
 * same field move the time forward. A last test covers the flags that tell default fields from
 * changed ones.
 */
#include "GraphTestSupport.h"

#include <gtest/gtest.h>

namespace {

// These are field indices of ProbeNode and must match the order in which its type declares them. X
// can both send and receive, In only receives, Out only sends, and F takes no part in routes.
enum { X = 0, In = 1, Out = 2, F = 3 };

// Owns the probe nodes of one test. A node built outside node() must be pushed to all and must not
// be released by the test as well, since the destructor drops one reference for each entry. That
// body runs before the members are destroyed, so the scene still exists while the nodes go.
struct Nodes : ::testing::Test {
    ~Nodes() override {
        for (ProbeNode* n : all) n->unref();
    }
    ProbeNode* node() {
        all.push_back(new ProbeNode(&scene));
        return all.back();
    }
    // Returns 1 when the route was added and 0 when it was refused. The line number ends up in the
    // messages.
    static int route(ProbeNode* a, int from, ProbeNode* b, int to, int line = 1) {
        return YpNodeFields::addRoute(a->block(), from, b->block(), to, line, false, false);
    }
    GraphScene scene;
    std::vector<ProbeNode*> all;
};

using YpNodeFieldsTest = Nodes;

}  // namespace

TEST_F(YpNodeFieldsTest, DuplicateAndMismatchedRoutesAreRefusedWithTheirMessages) {
    LogCapture capture;
    ProbeNode* a = node();
    ProbeNode* b = node();
    EXPECT_EQ(route(a, Out, b, In, 3), 1);
    EXPECT_EQ(route(a, Out, b, In, 7), 0);
    EXPECT_TRUE(logged(capture, "Duplicate route at line 7"));
    // With line -1 there is no source position to report, so the message names the two fields
    // instead.
    EXPECT_EQ(route(a, Out, b, In, -1), 0);
    EXPECT_TRUE(
        logged(capture, "tried to add a duplicate route between 'out' eventOut and 'in' eventIn"));

    TypeRef other("Other");
    other->addField("flag", kYpSFBool, kYpKindEventIn);
    ProbeNode* c = new ProbeNode(&scene, other);
    all.push_back(c);
    EXPECT_EQ(route(a, Out, c, 0), 0);
    EXPECT_TRUE(logged(capture, "Invalid Route: unmatched source and destination field type"));
    // A field index beyond the type must be refused as well, not used to look up a declaration.
    EXPECT_EQ(route(a, Out, b, 99), 0);
    EXPECT_EQ(route(a, F, b, In), 0) << "a field has no route buckets";
}

TEST_F(YpNodeFieldsTest, EventsFanOutAndReceiversPullTheirValueWhenRead) {
    ProbeNode* a = node();
    ProbeNode* b = node();
    ProbeNode* c = node();
    route(a, Out, b, In);
    route(a, Out, c, X);
    a->set(Out, 2.5f);
    YpNodeFields::sendEventOut(a->block(), Out);
    EXPECT_EQ(b->changed, std::vector<int>{In});
    EXPECT_EQ(c->changed, std::vector<int>{X});
    EXPECT_EQ(b->state(In), YpRouteTable::kPull);
    EXPECT_EQ(b->value(In), 0.0f) << "nothing is copied until the value is read";
    // Reading the field fetches the value from the source and turns kPull into kCurrent. It must
    // not count as another event, which the last check confirms for c.
    YpField::update(b->block()->getField(In), b->block(), In);
    EXPECT_EQ(b->value(In), 2.5f);
    EXPECT_EQ(b->state(In), YpRouteTable::kCurrent);
    EXPECT_EQ(c->changed.size(), 1u);
}

TEST_F(YpNodeFieldsTest, ACycleStopsAtTheBusyField) {
    ProbeNode* a = node();
    ProbeNode* b = node();
    route(a, X, b, X);
    route(b, X, a, X);
    // The event goes from a to b and back to a, whose X is still busy sending. It stops there, so
    // a is not told of its own event.
    YpNodeFields::sendEventOut(a->block(), X);
    EXPECT_EQ(b->changed, std::vector<int>{X});
    EXPECT_TRUE(a->changed.empty());
    // Pulling around the cycle ends too.
    YpField::update(b->block()->getField(X), b->block(), X);
}

TEST_F(YpNodeFieldsTest, ASourceSendsOnceATimeStampUnlessItIsAnInputSensor) {
    ProbeNode* a = node();
    ProbeNode* b = node();
    route(a, Out, b, In);
    YpNodeFields::sendEventOut(a->block(), Out);
    // The time has not moved since the first send, so this one is dropped and b still counts one
    // event.
    YpNodeFields::sendEventOut(a->block(), Out);
    EXPECT_EQ(b->changed.size(), 1u);
    scene.eventTime = YpTime(2, 0);
    YpNodeFields::sendEventOut(a->block(), Out);
    EXPECT_EQ(b->changed.size(), 2u);

    static const YpGuid sensor = kYpInputSensorGuid;
    YpTypeRegistry& registry = YpTypeRegistry::instance();
    TypeRef sensorType("Sensor");
    sensorType->addField("out", kYpSFFloat, kYpKindEventOut);
    // The type id made from kYpInputSensorGuid is what exempts this node: both sends at the same
    // time pass, which takes b from two events to four.
    sensorType->setTypeId(registry.getOrCreate(&sensor, registry.nodeBase()));
    auto* s = new ProbeNode(&scene, sensorType);
    all.push_back(s);
    route(s, 0, b, In);
    YpNodeFields::sendEventOut(s->block(), 0);
    YpNodeFields::sendEventOut(s->block(), 0);
    EXPECT_EQ(b->changed.size(), 4u);
}

TEST_F(YpNodeFieldsTest, ARefusedEventLeavesStateAndRoutingOrderAlone) {
    ProbeNode* a = node();
    ProbeNode* d = node();
    ProbeNode* c = node();
    route(a, Out, c, X);
    route(d, Out, c, X);
    a->set(Out, 1);
    d->set(Out, 2);
    YpNodeFields::sendEventOut(a->block(), Out);  // a's route now heads c's list
    YpRouteTable* t = c->block()->getRouteTable();
    const uint16_t bucket = t->entry(X).inBucket;
    YpRouteEntry* head = t->first(bucket);
    const uint16_t state = c->state(X);
    c->refuse = true;
    YpNodeFields::sendEventOut(d->block(), Out);
    // The refused event was still offered to the node, so it counts: one from a and one from d.
    // What must stay as it was is the head of the route list and the field's state.
    EXPECT_EQ(c->changed.size(), 2u);
    EXPECT_EQ(t->first(bucket), head);
    EXPECT_EQ(c->state(X), state);
    // The pull follows the head of the list, which is still a's route, so 1 arrives and not d's 2.
    YpField::update(c->block()->getField(X), c->block(), X);
    EXPECT_EQ(c->value(X), 1.0f) << "the refused value is not taken";
}

TEST_F(YpNodeFieldsTest, TheLastRouteToFireGivesTheValueAndTheOtherSourceIsTold) {
    ProbeNode* a = node();
    ProbeNode* d = node();
    ProbeNode* c = node();
    route(a, Out, c, In);
    route(d, Out, c, In);
    a->set(Out, 1);
    d->set(Out, 2);
    YpNodeFields::sendEventOut(a->block(), Out);
    // Both routes end in the same field. The one that fired last moves to the head of the list,
    // and the read takes its value from there.
    YpNodeFields::sendEventOut(d->block(), Out);
    YpField::update(c->block()->getField(In), c->block(), In);
    EXPECT_EQ(c->value(In), 2.0f);
    EXPECT_EQ(a->pulled, std::vector<int>{Out});
    EXPECT_TRUE(d->pulled.empty());

    // Deleting the route keeps the last value that came through it.
    d->set(Out, 3);
    // d has already sent at the earlier time, so without this step its next event would be
    // dropped.
    scene.eventTime = YpTime(2, 0);
    YpNodeFields::sendEventOut(d->block(), Out);
    // The value 3 is still waiting to be pulled. Deleting the route has to fetch it first, because
    // afterwards c has no source to read it from.
    EXPECT_EQ(YpNodeFields::deleteRoute(d->block(), Out, c->block(), In), 1);
    EXPECT_EQ(c->value(In), 3.0f);
    EXPECT_EQ(YpNodeFields::deleteRoute(d->block(), Out, c->block(), In), 0);
}

TEST_F(YpNodeFieldsTest, EditsAndObserversSendTheFieldOnce) {
    ProbeNode* a = node();
    ProbeNode* b = node();
    route(a, X, b, X);
    YpNodeFields::setObserved(a->block(), X, 1);
    YpField* x = a->block()->getField(X);
    YpField::beginEdit(x, a->block(), X);
    a->set(X, 4);
    // Ending the edit does the sending, once for the routes and once for the observer set above.
    // Changing the value between the two calls sends nothing by itself.
    YpNodeFields::endEdit(a->block(), X);
    EXPECT_EQ(b->changed.size(), 1u);
    EXPECT_EQ(scene.dispatched, std::vector<YpField*>{x});

    // A node changing its field inside its own event handling sends nothing more.
    scene.eventTime = YpTime(2, 0);
    // The handler edits the very field that is receiving. endEdit must see that its event is
    // already under way, otherwise a would get In twice: from this call and from the event that
    // passes on through b.
    b->onEvent = [b](int) {
        YpField::beginEdit(b->block()->getField(X), b->block(), X);
        YpNodeFields::endEdit(b->block(), X);
    };
    route(b, X, a, In);
    YpNodeFields::sendEventOut(a->block(), X);
    EXPECT_EQ(a->changed, std::vector<int>{In});
}

TEST_F(YpNodeFieldsTest, ChangedBitsCoverTypesOfMoreThanThirtyTwoFields) {
    // 32 flags fill one 32-bit word, 33 need one bit of a second, and 70 reach into a third.
    for (int fields : {32, 33, 70}) {
        SCOPED_TRACE(fields);
        TypeRef type("Wide");
        for (int i = 0; i < fields; ++i)
            type->addField(("f" + std::to_string(i)).c_str(), kYpSFInt32, 0);
        auto* n = new ProbeNode(&scene, type);
        YpNodeFields* block = n->block();
        for (int i = 0; i < fields; ++i) EXPECT_TRUE(block->isDefault(i));
        // Only the first and last flags are cleared, so a shift or word index that is off by one
        // shows up as a wrong flag between them.
        block->setDefault(fields - 1, false);
        block->setDefault(0, false);
        for (int i = 0; i < fields; ++i) EXPECT_EQ(block->isDefault(i), i != 0 && i != fields - 1);
        block->setDefault(0, true);
        EXPECT_TRUE(block->isDefault(0));
        EXPECT_TRUE(block->isDefault(fields)) << "beyond the fields";
        n->unref();
    }
}
