#pragma once
// Shared pieces of the node-kit tests: start-up with the kit classes
// registered, and the kits' protected part operations reached from tests.

#include "NodeTestSupport.h"
#include "ToolkitTestSupport.h"

#include <scenecore/SoBaseKit.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoNodeKit.h>
#include <scenecore/SoNodeKitPath.h>

class KitTest : public ToolkitTest {
protected:
    static void SetUpTestSuite() {
        ToolkitTest::SetUpTestSuite();
        SoNodeKit::init();
    }
};

// The any-part operations, which kits keep protected, for the tests.
struct KitAccess : SoBaseKit {
    static SoNode* getAny(SoBaseKit* kit, const char* name, SbBool make) {
        return (kit->*(&KitAccess::getAnyPart))(name, make, FALSE, FALSE);
    }
    static SbBool setAny(SoBaseKit* kit, const char* name, SoNode* node) {
        return (kit->*(&KitAccess::setAnyPart))(name, node, TRUE);
    }
    static SoGroup* container(SoBaseKit* kit, const char* listName) {
        return (kit->*(&KitAccess::getContainerNode))(listName, TRUE);
    }
};

// Holds one reference to a node while it lives.
template <class Node>
class Held {
public:
    explicit Held(Node* n) : node(n) { node->ref(); }
    ~Held() { node->unref(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Node* operator->() const { return node; }
    Node* get() const { return node; }

private:
    Node* node;
};
