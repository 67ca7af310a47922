#pragma once
// Shared pieces of the VRML97 layer tests: start-up, a node with an SFNode
// then an MFNode field (both children), a leaf node, a concrete editable
// object, running the deferred queues and writing a graph to text.

#include <scenecore/JwObject.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoSensorManager.h>
#include <scenecore/SoSubNode.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvChildNode.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvSFNode.h>

#include <FieldTestSupport.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A node whose SFNode field `single` and MFNode field `many` hold its
// children, in that order.
class TestVrmlNode : public ZvChildNode {
    SO_NODE_HEADER(TestVrmlNode);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(TestVrmlNode, ZvChildNode, "TestVrmlNode");
    }
    TestVrmlNode() {
        SO_NODE_CONSTRUCTOR(TestVrmlNode);
        SO_NODE_ADD_FIELD(single, (nullptr));
        SO_NODE_ADD_FIELD(many, (nullptr));
        SO_NODE_ADD_FIELD(value, (0));
        many.setNum(0);
        many.setDefault(TRUE);
        registerSFNode(&single);
        registerMFNode(&many);
    }
    using ZvNode::setNumChildrenToTraverse;
    FieldAccess getFieldAccess(const SoField* field) const override {
        if (field == &single || field == &many || field == &value) return EXPOSED_FIELD;
        return ZvChildNode::getFieldAccess(field);
    }

    ZvSFNode single;
    ZvMFNode many;
    SoSFInt32 value;
};

// A node without children; counts as one triangle and notes its rendering.
class TestLeaf : public ZvChildNode {
    SO_NODE_HEADER(TestLeaf);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(TestLeaf, ZvChildNode, "TestLeaf");
    }
    TestLeaf() {
        SO_NODE_CONSTRUCTOR(TestLeaf);
        SO_NODE_ADD_FIELD(value, (0));
    }
    FieldAccess getFieldAccess(const SoField* field) const override {
        return field == &value ? EXPOSED_FIELD : ZvChildNode::getFieldAccess(field);
    }
    void count(ZvCountAction* action) override { action->addTriangles(1); }
    void GLRender(SoGLRenderAction*) override {
        if (rendered != nullptr) rendered->push_back(this);
    }

    // Where rendered leaves are noted, while set.
    static inline std::vector<SoNode*>* rendered = nullptr;

    SoSFInt32 value;
};

// A node with one field of each access kind, all SFInt32.
class TestEventNode : public ZvChildNode {
    SO_NODE_HEADER(TestEventNode);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(TestEventNode, ZvChildNode, "TestEventNode");
    }
    TestEventNode() {
        SO_NODE_CONSTRUCTOR(TestEventNode);
        SO_NODE_ADD_FIELD(plain, (0));
        SO_NODE_ADD_FIELD(exposed, (0));
        SO_NODE_ADD_FIELD(in, (0));
        SO_NODE_ADD_FIELD(out, (0));
    }
    FieldAccess getFieldAccess(const SoField* field) const override {
        if (field == &plain) return FIELD;
        if (field == &exposed) return EXPOSED_FIELD;
        if (field == &in) return EVENT_IN;
        if (field == &out) return EVENT_OUT;
        return ZvChildNode::getFieldAccess(field);
    }

    SoSFInt32 plain;
    SoSFInt32 exposed;
    SoSFInt32 in;
    SoSFInt32 out;
};

// A VRML97 node that may not stand at the top of a world.
class TestNonChild : public ZvNode {
    SO_NODE_HEADER(TestNonChild);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(TestNonChild, ZvNode, "TestNonChild");
    }
    TestNonChild() { SO_NODE_CONSTRUCTOR(TestNonChild); }
};

class TestObject : public JwObject {
    SO_NODE_HEADER(TestObject);

public:
    static void initClass() {
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(TestObject, JwObject, "TestObject");
    }
    TestObject() { SO_NODE_CONSTRUCTOR(TestObject); }
};

class VrmlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZvDB::init();
        TestVrmlNode::initClass();
        TestLeaf::initClass();
        TestObject::initClass();
        TestEventNode::initClass();
        TestNonChild::initClass();
    }

    // Runs what the node layer deferred (child lists, field changes).
    static void runQueues() { SoDB::getSensorManager()->runDelayQueue(true); }

    static std::vector<SoNode*> childrenOf(const ZvNode* node) {
        std::vector<SoNode*> result;
        if (SoChildList* children = node->getChildren())
            for (int i = 0; i < children->getLength(); ++i) result.push_back((*children)[i]);
        return result;
    }

    // The graph as a write action writes it, in ASCII with indentation.
    static std::string written(SoNode* root) {
        return writeToText(
            [&](SoOutput& out) {
                SoWriteAction write(&out);
                write.apply(root);
            },
            false);
    }

    static std::vector<SoNode*> listOf(const SoNodeList& list) {
        std::vector<SoNode*> result;
        for (int i = 0; i < list.getLength(); ++i) result.push_back(list[i]);
        return result;
    }
};
