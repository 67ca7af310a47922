#include <scenecore/SoUnknownNode.h>

#include <scenecore/SoChildList.h>

namespace {
void* createUnknownNode() {
    return new SoUnknownNode;
}
}  // namespace

SoType SoUnknownNode::classTypeId = SoType::badType();

void SoUnknownNode::initClass() {
    // Built as a group, but its type is a plain node's: paths end at it.
    classTypeId = createNodeType(SoNode::getClassTypeId(), "UnknownNode", createUnknownNode);
}

SoUnknownNode::SoUnknownNode() : hiddenChildren_(new SoChildList(this)) {}

SoUnknownNode::~SoUnknownNode() {
    delete hiddenChildren_;
}
