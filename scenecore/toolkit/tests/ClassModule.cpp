// A class module for the tests: registers the node class "ModuleNode" when
// the type registry loads it by that name.
#include <scenecore/SoNode.h>

namespace {

class ModuleNode : public SoNode {
public:
    static void initClass() { classTypeId = createNodeType(SoNode::getClassTypeId(), "ModuleNode", create); }
    SoType getTypeId() const override { return classTypeId; }

private:
    static void* create() { return new ModuleNode; }
    static SoType classTypeId;
};

SoType ModuleNode::classTypeId = SoType::badType();

}  // namespace

extern "C" void ___SO_EXPORT_ModuleNode_initClass() {
    ModuleNode::initClass();
}
