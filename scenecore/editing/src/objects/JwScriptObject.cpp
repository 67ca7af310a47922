#include <scenecore/JwScriptObject.h>
#include <scenecore/ZvScript.h>

SO_NODE_SOURCE(JwScriptObject, JwIntangibleObject);

void JwScriptObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwScriptObject, JwIntangibleObject, "ScriptObject");
    registerCreationMethod(classTypeId, &JwScriptObject::canCreate);
}

JwScriptObject::JwScriptObject() { SO_NODE_CONSTRUCTOR(JwScriptObject); }

JwScriptObject::~JwScriptObject() = default;

int JwScriptObject::canCreate(ZvNode* node) {
    return node != nullptr && node->isOfType(ZvScript::getClassTypeId());
}

ZvScript* JwScriptObject::getScript() const { return static_cast<ZvScript*>(getNode()); }
