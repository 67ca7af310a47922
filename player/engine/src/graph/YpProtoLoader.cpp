#include <playercore/YpProtoLoader.h>

#include <playercore/YpNode.h>
#include <playercore/YpParser.h>
#include <playercore/YpSceneLoader.h>

YpSceneLoader::~YpSceneLoader() = default;

YpProtoLoader::YpProtoLoader(YpNodeType* declaration, YpExecutionContext* scene)
    : declaration_(declaration), scene_(scene) {}

YpProtoLoader::~YpProtoLoader() {
    delete parser_;
    for (Waiting& w : pending_) w.node->unref();
}

bool YpProtoLoader::addPendingInstance(YpNode* node, YpSceneLoader* sceneLoader) {
    for (const Waiting& w : pending_)
        if (w.node == node) return false;
    node->ref();
    pending_.push_back(Waiting{node, sceneLoader});
    return true;
}

void YpProtoLoader::setParser(YpParser* parser) {
    if (parser == parser_) return;
    delete parser_;
    parser_ = parser;
}
