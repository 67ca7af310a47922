#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvProtoDef.h>

void ZvProtoDef::initClass() {
    classTypeId = createNodeType(ZvNode::getClassTypeId(), "XXXX_ProtoDef_XXXX", createInstance);
}

void* ZvProtoDef::createInstance() { return new ZvProtoDef; }

ZvProtoDef::ZvProtoDef() : interface_(this) {}

ZvProtoDef::~ZvProtoDef() = default;

ZvNode::FieldAccess ZvProtoDef::getFieldAccess(const SoField* field) const {
    const int index = interface_.findFieldByPointer(field);
    return index >= 0 ? interface_.getFieldAccess(index) : ZvNode::getFieldAccess(field);
}

void ZvExternProtoDef::initClass() {
    classTypeId =
        createNodeType(ZvProtoDef::getClassTypeId(), "XXXX_ExternProtoDef_XXXX", createInstance);
}

void* ZvExternProtoDef::createInstance() { return new ZvExternProtoDef; }

ZvExternProtoDef::ZvExternProtoDef() = default;

ZvExternProtoDef::~ZvExternProtoDef() = default;
