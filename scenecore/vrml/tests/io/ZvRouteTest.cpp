#include <scenecore/SoFieldList.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoOutput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFanIn.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvRoute.h>

#include <FieldTestSupport.h>
#include <ToolkitTestSupport.h>
#include <VrmlTestSupport.h>

#include <string>
#include <vector>

class ZvRouteTest : public VrmlTest {
protected:
    void SetUp() override {
        for (auto*& node : nodes) {
            node = new TestEventNode;
            node->ref();
        }
    }
    void TearDown() override {
        for (auto* node : nodes)
            if (node != nullptr) node->unref();
    }

    static std::vector<SoField*> incoming(SoField* field) {
        SoFieldList list;
        const int count = ZvRoute::getIncoming(field, list);
        std::vector<SoField*> result;
        for (int i = 0; i < list.getLength(); ++i) result.push_back(list[i]);
        EXPECT_EQ(count, list.getLength());
        return result;
    }

    static ZvFanIn* fanInOf(SoField* field) {
        SoEngineOutput* output = nullptr;
        if (!field->getConnectedEngine(output)) return nullptr;
        return dynamic_cast<ZvFanIn*>(output->getContainer());
    }

    TestEventNode* nodes[4] = {};
};

TEST_F(ZvRouteTest, RoutesIntoOneFieldShareOneFanInPassingTheLatestChange) {
    auto [a, b, c, target] = nodes;
    SoField* in = &target->in;
    ASSERT_TRUE(ZvRoute::add(&a->out, in, TRUE, TRUE, TRUE));
    EXPECT_EQ(fanInOf(in), nullptr) << "one route is a plain connection";
    ASSERT_TRUE(ZvRoute::add(&b->out, in, TRUE, TRUE, TRUE));
    ZvFanIn* fanIn = fanInOf(in);
    ASSERT_NE(fanIn, nullptr);
    EXPECT_EQ(fanIn->getNumInputs(), 2);
    ASSERT_TRUE(ZvRoute::add(&c->exposed, in, TRUE, TRUE, TRUE));
    EXPECT_EQ(fanInOf(in), fanIn) << "a third route joins the same engine";
    ASSERT_EQ(fanIn->getNumInputs(), 3);
    SbName inputName;
    ASSERT_TRUE(fanIn->getFieldName(fanIn->getInput(2), inputName));
    EXPECT_EQ(inputName, SbName("input2"));
    EXPECT_EQ(incoming(in), (std::vector<SoField*>{&a->out, &b->out, &c->exposed}));

    a->out.setValue(1);
    EXPECT_EQ(target->in.getValue(), 1);
    c->exposed.setValue(3);
    EXPECT_EQ(target->in.getValue(), 3);
    b->out.setValue(2);
    EXPECT_EQ(target->in.getValue(), 2);

    // Removing one leaves the others working and the engine in place.
    EXPECT_TRUE(ZvRoute::remove(&b->out, in));
    EXPECT_FALSE(ZvRoute::isRoute(&b->out, in));
    EXPECT_EQ(fanInOf(in), fanIn);
    EXPECT_EQ(incoming(in), (std::vector<SoField*>{&a->out, &c->exposed}));
    b->out.setValue(20);
    EXPECT_EQ(target->in.getValue(), 2);
    a->out.setValue(10);
    EXPECT_EQ(target->in.getValue(), 10);
    EXPECT_FALSE(ZvRoute::remove(&b->out, in)) << "already cut";
}

TEST_F(ZvRouteTest, TheSameRouteTwiceChangesNothing) {
    auto [a, b, c, target] = nodes;
    int announced = 0;
    auto count = [](void* data, const ZvDBChangeData* change) {
        if (change->type == ZvDBChangeData::ROUTE_ADDED) ++*static_cast<int*>(data);
    };
    ZvDB::addChangeCallback(count, &announced);
    // Once direct, once through a fan-in.
    ASSERT_TRUE(ZvRoute::add(&a->out, &target->in, TRUE, TRUE, TRUE));
    EXPECT_TRUE(ZvRoute::add(&a->out, &target->in, TRUE, TRUE, TRUE));
    EXPECT_EQ(fanInOf(&target->in), nullptr);
    ASSERT_TRUE(ZvRoute::add(&b->out, &target->in, TRUE, TRUE, TRUE));
    EXPECT_TRUE(ZvRoute::add(&b->out, &target->in, TRUE, TRUE, TRUE));
    EXPECT_EQ(fanInOf(&target->in)->getNumInputs(), 2);
    EXPECT_EQ(announced, 2);
    ZvDB::removeChangeCallback(count, &announced);
}

TEST_F(ZvRouteTest, RefusedRoutesLeaveNoConnection) {
    auto [a, b, c, target] = nodes;
    SoSFFloat otherType;
    struct Case {
        const char* name;
        SoField* from;
        SoField* to;
        int checkAccess;
        int ok;
    } cases[] = {
        {"from a field", &a->plain, &target->in, TRUE, FALSE},
        {"into an eventOut", &a->out, &target->out, TRUE, FALSE},
        {"from an eventIn", &a->in, &target->in, TRUE, FALSE},
        {"types differ", &otherType, &target->in, FALSE, FALSE},
        {"unchecked field", &b->plain, &c->plain, FALSE, TRUE},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ZvRoute::add(row.from, row.to, row.checkAccess, TRUE, FALSE), row.ok);
        EXPECT_EQ(row.to->isConnected(), row.ok);
        EXPECT_EQ(ZvRoute::isRoute(row.from, row.to), row.ok);
    }
}

TEST_F(ZvRouteTest, AddingAndRemovingAnnounceBeforeTheChange) {
    auto [a, b, c, target] = nodes;
    struct Seen {
        std::vector<int> types;
        std::vector<bool> connected;
        SoField* to;
    } seen{{}, {}, &target->in};
    auto record = [](void* data, const ZvDBChangeData* change) {
        auto* s = static_cast<Seen*>(data);
        s->types.push_back(change->type);
        s->connected.push_back(s->to->isConnected());
    };
    ZvDB::addChangeCallback(record, &seen);
    ZvRoute::add(&a->out, &target->in, TRUE, TRUE, TRUE);
    ZvRoute::remove(&a->out, &target->in);
    ZvRoute::setCallbackFlag(FALSE);
    ZvRoute::add(&a->out, &target->in, TRUE, TRUE, TRUE);
    ZvRoute::setCallbackFlag(TRUE);
    ZvDB::removeChangeCallback(record, &seen);
    EXPECT_EQ(seen.types,
              (std::vector<int>{ZvDBChangeData::ROUTE_ADDED, ZvDBChangeData::ROUTE_REMOVED}));
    EXPECT_EQ(seen.connected, (std::vector<bool>{false, true}));
}

TEST_F(ZvRouteTest, ConnectionsThatAreNoRoutesAreNotListed) {
    auto [a, b, c, target] = nodes;
    // A plain connection (as an IS mapping makes) is kept apart from routes.
    ASSERT_TRUE(ZvRoute::add(&a->out, &target->in, FALSE, FALSE, FALSE));
    ASSERT_TRUE(ZvRoute::add(&b->out, &target->in, TRUE, TRUE, FALSE));
    EXPECT_EQ(incoming(&target->in), (std::vector<SoField*>{&b->out}));
    SoFieldList out;
    EXPECT_EQ(ZvRoute::getOutgoing(&a->out, out), 0);
    EXPECT_EQ(ZvRoute::getOutgoing(&b->out, out), 1);
    EXPECT_EQ(out[0], &target->in) << "through the fan-in to its destination";
    SoFieldList pairs;
    EXPECT_EQ(ZvRoute::getIncoming(target, pairs), 1);
    ASSERT_EQ(pairs.getLength(), 2);
    EXPECT_EQ(pairs[0], &b->out);
    EXPECT_EQ(pairs[1], &target->in);
}

TEST_F(ZvRouteTest, TransferMovesBothDirections) {
    auto [a, b, c, target] = nodes;
    ZvRoute::add(&a->out, &b->in, TRUE, TRUE, FALSE);
    ZvRoute::add(&b->exposed, &target->in, TRUE, TRUE, FALSE);
    ZvRoute::add(&a->out, &b->exposed, TRUE, TRUE, FALSE);
    ZvRoute::transfer(&b->exposed, &c->exposed, TRUE, TRUE, FALSE);
    EXPECT_TRUE(ZvRoute::isRoute(&a->out, &c->exposed));
    EXPECT_TRUE(ZvRoute::isRoute(&c->exposed, &target->in));
    EXPECT_FALSE(ZvRoute::isRoute(&a->out, &b->exposed));
    EXPECT_FALSE(b->exposed.isConnected());
    EXPECT_TRUE(ZvRoute::isRoute(&a->out, &b->in)) << "other fields keep theirs";
}

TEST_F(ZvRouteTest, ADestroyedNodeTakesItsRoutesAlong) {
    auto [a, b, c, target] = nodes;
    ZvRoute::add(&a->out, &target->in, TRUE, TRUE, FALSE);
    ZvRoute::add(&target->out, &b->in, TRUE, TRUE, FALSE);
    SoField* gone = &target->in;
    SoField* goneOut = &target->out;
    nodes[3] = nullptr;
    target->unref();
    EXPECT_FALSE(ZvRoute::isRoute(&a->out, gone));
    EXPECT_FALSE(ZvRoute::isRoute(goneOut, &b->in));
    SoFieldList list;
    EXPECT_EQ(ZvRoute::getOutgoing(&a->out, list), 0);
    EXPECT_FALSE(b->in.isConnected());
}

TEST_F(ZvRouteTest, WrittenRoutesUseTheEventFormsOfExposedFields) {
    auto [a, b, c, target] = nodes;
    a->setName("A");
    b->setName("B");
    struct Case {
        const char* name;
        SoField* from;
        SoField* to;
        const char* line;
    } cases[] = {
        {"exposed both ends", &a->exposed, &b->exposed,
         "ROUTE A.exposed_changed TO B.set_exposed\n"},
        {"events", &a->out, &b->in, "ROUTE A.out TO B.in\n"},
        {"unnamed end", &a->out, &c->in,
         "# One end of the following route is not in this scope.\n"
         "# It may be in an inline or other unreachable node.\n"
         "# ROUTE A.out TO ???.in\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string text =
            writeToText([&](SoOutput& out) { ZvRoute::write(&out, row.from, row.to); }, false);
        // After the output's file header.
        const std::string line(row.line);
        ASSERT_GE(text.size(), line.size()) << text;
        EXPECT_EQ(text.substr(text.size() - line.size()), line) << text;
        EXPECT_EQ(text.find("ROUTE"), text.rfind("ROUTE"));
    }
    SbString text;
    ZvRoute::getFieldNameString(&c->in, text);
    EXPECT_EQ(text, SbString("<UNNAMED>.in"));
}

TEST_F(ZvRouteTest, ReadRoutesUseTheEventFormsOfExposedFields) {
    ErrorCapture errors;
    const std::string text =
        "DEF A TestEventNode {} DEF B TestEventNode {}\n"
        "ROUTE A.exposed_changed TO B.set_exposed\n";
    const std::string bad = "DEF A TestEventNode {} ROUTE A.out_changed TO A.in\n";
    for (const std::string* input : {&text, &bad}) {
        const std::string& t = *input;
        SCOPED_TRACE(t);
        ZvFileContext context;
        SoInput in;
        in.setBuffer(t.data(), t.size());
        SoNodeList list;
        const int ok = ZvDB::readAll(&in, &context, list);
        EXPECT_EQ(ok, input == &text ? 1 : 0);
        if (!ok) continue;
        auto* a = static_cast<TestEventNode*>(list[0]);
        auto* b = static_cast<TestEventNode*>(list[1]);
        EXPECT_TRUE(ZvRoute::isRoute(&a->exposed, &b->exposed));
    }
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(errors.messages.back().find("\"A.out_changed\" is not an exposed field"),
              std::string::npos)
        << errors.messages.back();
}
