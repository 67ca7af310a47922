/*
 * Ties sub-loads to their scene loader and keeps the nodes queued on a PROTO declaration.
 * Sub-loads reach the loader through a shared Link, whose loader_ is cleared on destruction, so a
 * late subLoadDone() does nothing.
 */
#include <playercore/YpProtoLoader.h>

#include <playercore/YpNode.h>
#include <playercore/YpParser.h>
#include <playercore/YpSceneLoader.h>

YpSceneLoader::~YpSceneLoader() { detachSubLoads(); }

void YpSceneLoader::detachSubLoads() {
    std::lock_guard<std::mutex> lock(link_->mutex_);
    link_->loader_ = nullptr;
}

void YpSceneLoader::Link::subLoadDone() {
    // Held while the loader counts: its destructor waits for this call.
    std::lock_guard<std::mutex> lock(mutex_);
    if (loader_) loader_->subLoadDone();
}

YpSceneLoader* YpSceneLoader::Link::get() {
    std::lock_guard<std::mutex> lock(mutex_);
    return loader_;
}

YpProtoLoader::YpProtoLoader(YpNodeType* declaration, YpExecutionContext* scene)
    : declaration_(declaration), scene_(scene) {}

YpProtoLoader::~YpProtoLoader() {
    delete parser_;
    for (Waiting& w : pending_) w.node->unref();
}

bool YpProtoLoader::addPendingInstance(YpNode* node, YpSceneLoader* sceneLoader) {
    // A node is queued once, with one reference; the destructor gives it back for entries still
    // queued.
    for (const Waiting& w : pending_)
        if (w.node == node) return false;
    node->ref();
    pending_.push_back(Waiting{node, sceneLoader ? sceneLoader->getLink() : nullptr});
    return true;
}

void YpProtoLoader::setParser(YpParser* parser) {
    // Setting the parser already held must not delete it.
    if (parser == parser_) return;
    delete parser_;
    parser_ = parser;
}
