#include <scenecore/SoUnknownNode.h>

#include <scenecore/SoChildList.h>
#include <scenecore/SoField.h>
#include <scenecore/SoFieldData.h>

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

SoUnknownNode::SoUnknownNode() : hiddenChildren_(new SoChildList(this)), instanceFieldData_(new SoFieldData) {
    isBuiltIn = FALSE;
}

SoUnknownNode::~SoUnknownNode() {
    delete hiddenChildren_;
    for (int i = 0; i < instanceFieldData_->getNumFields(); ++i)
        delete instanceFieldData_->getField(this, i);
    delete instanceFieldData_;
}
