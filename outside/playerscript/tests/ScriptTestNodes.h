#pragma once
// Nodes and a scene for the script tests: a scene whose event time the test
// sets and which keeps the text of every observed event, and nodes of small
// types built from declarations that record the events they get.

#include <playerscript/ScriptText.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpNodeType.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TestScene : public YpExecutionContext {
public:
    YpTime getCurrentTime() override { return eventTime; }
    YpTime getEventTime() override { return eventTime; }
    void setEventTime(const YpTime& t) override { eventTime = t; }
    void setEventTimeToClock() override {}
    YpTime getClockTime() override { return eventTime; }
    YpTransactionManager* getTransactionManager() override { return nullptr; }
    bool isFrameRequested() override { return false; }
    YpNode* getWorldRoot() override { return nullptr; }
    // "name=value" of each observed field that sent an event.
    void recordDispatch(YpField* field) override {
        std::string text;
        ScriptText::appendField(text, *field);
        dispatched.push_back(names[field] + "=" + text);
    }

    YpTime eventTime{1, 0};
    std::map<YpField*, std::string> names;
    std::vector<std::string> dispatched;
};

struct TestDecl {
    const char* name;
    int type;
    int kind;
};

// A node of its own type (the creator holds the first reference); observe()
// makes its events show in the scene.
class TestNode : public YpNode {
public:
    TestNode(TestScene* scene, const char* typeName, std::initializer_list<TestDecl> decls)
        : TestNode(scene, makeType(typeName, decls)) {}

    int eventInChanged(int index) override {
        events.push_back(index);
        if (onEvent) onEvent(index);
        return refuse ? 0 : 1;
    }

    YpNodeFields* block() { return getFieldBlock(); }
    int index(const char* name) { return getNodeType()->findField(name, true, false, false); }
    YpField* field(const char* name) { return block()->getField(index(name)); }
    template <class T>
    T& as(const char* name) {
        return *static_cast<T*>(field(name));
    }
    std::string text(const char* name) {
        std::string t;
        YpField* f = field(name);
        if (f->isMField())
            ypMFGetValues(f, block(), index(name), 0, nullptr);
        else
            ypUpdate(f, block(), index(name));
        ScriptText::appendField(t, *f);
        return t;
    }
    void observe(TestScene* scene, const char* name) {
        ypSetObserved(block(), index(name), 1);
        scene->names[field(name)] = name;
    }

    std::vector<int> events;
    std::function<void(int)> onEvent;
    bool refuse = false;

private:
    TestNode(TestScene* scene, YpNodeType* type) : YpNode(YpNodeFields::create(type), type, scene) {
        type->unref();
        ref();
    }
    static YpNodeType* makeType(const char* name, std::initializer_list<TestDecl> decls) {
        auto* type = new YpNodeType(name, false);
        type->ref();
        for (const TestDecl& d : decls) type->addField(d.name, d.type, d.kind);
        return type;
    }
};

struct NodeUnref {
    void operator()(YpNode* node) const { node->unref(); }
};
using TestNodePtr = std::unique_ptr<TestNode, NodeUnref>;

inline TestNodePtr makeNode(TestScene* scene, const char* typeName,
                            std::initializer_list<TestDecl> decls) {
    return TestNodePtr(new TestNode(scene, typeName, decls));
}
