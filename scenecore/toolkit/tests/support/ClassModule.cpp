// A class module for the tests: registers the node class named by
// MODULE_NODE ("ModuleNode" by default) when the type registry loads it by
// that name.
#include <scenecore/SoNode.h>

#ifndef MODULE_NODE
#define MODULE_NODE ModuleNode
#endif
#define MODULE_TEXT2(name) #name
#define MODULE_TEXT(name) MODULE_TEXT2(name)
#define MODULE_ENTRY2(name) ___SO_EXPORT_##name##_initClass
#define MODULE_ENTRY(name) MODULE_ENTRY2(name)

namespace {

class ModuleNode : public SoNode {
public:
    static void initClass() {
        classTypeId = createNodeType(SoNode::getClassTypeId(), MODULE_TEXT(MODULE_NODE), create);
    }
    SoType getTypeId() const override { return classTypeId; }

private:
    static void* create() { return new ModuleNode; }
    static SoType classTypeId;
};

SoType ModuleNode::classTypeId = SoType::badType();

}  // namespace

extern "C" void MODULE_ENTRY(MODULE_NODE)() { ModuleNode::initClass(); }
