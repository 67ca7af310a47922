/*
 * Supplies one shared placeholder node, made on first request and held by a reference of its own,
 * which writes itself as NULL and skips the reference counting pass.
 */
#include <scenecore/ZvNULL.h>

#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>

SO_NODE_SOURCE(ZvNULL, ZvNode);

void ZvNULL::initClass() { SO_NODE_INIT_CLASS(ZvNULL, ZvNode, "NULL"); }

ZvNULL* ZvNULL::getNULLNode() {
    if (nullNode == nullptr) {
        nullNode = new ZvNULL;
        nullNode->ref();
    }
    return nullNode;
}

ZvNULL::ZvNULL() { SO_NODE_CONSTRUCTOR(ZvNULL); }

ZvNULL::~ZvNULL() = default;

void ZvNULL::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    if (out->getStage() == SoOutput::COUNT_REFS) return;
    out->indent();
    out->write("NULL\n");
}
