// The animation node library's start function for the tests: registers one
// node class, so a test sees whether the library was started.
#include <scenecore/SoNode.h>

namespace {

class KfaTestNode : public SoNode {
public:
    static void initClass() {
        if (classTypeId.isBad())
            classTypeId = createNodeType(SoNode::getClassTypeId(), "KfaTestNode", create);
    }
    SoType getTypeId() const override { return classTypeId; }

private:
    static void* create() { return new KfaTestNode; }
    static inline SoType classTypeId = SoType::badType();
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void KfaInitClasses() {
    KfaTestNode::initClass();
}
