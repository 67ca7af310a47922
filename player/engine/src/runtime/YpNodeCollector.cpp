#include <playercore/YpNodeCollector.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNode.h>

#include <mediacore/MvClock.h>

#include <algorithm>
#include <vector>

// The kept nodes: holds a reference on each and is one of its holders. It
// is not part of the world, so it leads to no root.
class YpNodeCollector::KeptNodes : public YpNodeAuditor {
public:
    ~KeptNodes() override {
        for (YpNode* node : nodes) drop(node);
    }
    int hasAncestor(YpNodeAuditor*) override { return 0; }
    // A kept node that goes away while kept: forget it.
    void nodeDestroyed(YpNode* node) override {
        std::replace(nodes.begin(), nodes.end(), node, (YpNode*)nullptr);
    }

    bool contains(YpNode* node) const {
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    }
    void append(YpNode* node) {
        node->ref();
        node->addHolder(this);
        nodes.push_back(node);
    }
    void drop(YpNode* node) {
        if (!node) return;
        node->removeHolder(this);
        node->unref();
    }
    void compact() { nodes.erase(std::remove(nodes.begin(), nodes.end(), nullptr), nodes.end()); }

    std::vector<YpNode*> nodes;
};

YpNodeCollector::YpNodeCollector(YpExecutionContext* sceneManager, MvClock* clock)
    : clock_(clock), scene_(sceneManager) {}

YpNodeCollector::~YpNodeCollector() {
    stop();
    abortAll();
}

int YpNodeCollector::getNumKept() const {
    return kept_ ? static_cast<int>(kept_->nodes.size()) : 0;
}

void YpNodeCollector::arm() {
    if (!clock_) return;
    if (registered_) {
        armed_ = clock_->setInterval(callback_, MvTime(kCheckSeconds)) == 1;
    } else {
        registered_ =
            clock_->registerCallback(clockCallback, MvTime(kCheckSeconds), &callback_, this) == 1;
        armed_ = registered_;
    }
}

void YpNodeCollector::add(YpNode* node) {
    if (!node) return;
    if (!kept_) kept_ = std::make_unique<KeptNodes>();
    if (!kept_->contains(node)) kept_->append(node);
    if (!armed_) arm();
}

void YpNodeCollector::clockCallback(uint32_t, void* data) {
    auto* collector = static_cast<YpNodeCollector*>(data);
    YpExecutionContext* scene = collector->scene_;
    collector->submitCall(scene ? scene->getTransactionManager() : nullptr, 0, 1);
}

int YpNodeCollector::handleCall(uint32_t) {
    collect();
    if (getNumKept() > 0) {
        arm();
    } else {
        armed_ = false;
    }
    abortAll();
    return 1;
}

// Has the node's other holders, last to first, let it go, then lets it go
// itself. The holders give up their references too: a holder that only
// forgot the node would leave it, and what it holds, alive for ever. The
// holder list is copied: holders remove themselves as they let go.
void YpNodeCollector::release(YpNode* node) {
    std::vector<YpNodeAuditor*> holders;
    for (int i = 0; i < node->getNumHolders(); ++i) holders.push_back(node->getHolder(i));
    for (auto it = holders.rbegin(); it != holders.rend(); ++it) {
        if (*it != kept_.get()) (*it)->letGo(node);
    }
    kept_->drop(node);
}

void YpNodeCollector::collect() {
    if (!kept_) return;
    YpNode* root = scene_ ? scene_->getWorldRoot() : nullptr;
    for (size_t i = 0; i < kept_->nodes.size(); ++i) {
        YpNode* node = kept_->nodes[i];
        if (!node || (root && node->hasAncestor(root))) continue;
        node->ref();  // alive while its holders are told
        release(node);
        kept_->nodes[i] = nullptr;
        node->unref();
    }
    kept_->compact();
}

void YpNodeCollector::releaseAll() {
    abortAll();
    if (!kept_) return;
    for (size_t i = 0; i < kept_->nodes.size(); ++i) {
        YpNode* node = kept_->nodes[i];
        if (!node) continue;
        node->ref();
        release(node);
        kept_->nodes[i] = nullptr;
        node->unref();
    }
    kept_->nodes.clear();
}

void YpNodeCollector::stop() {
    if (clock_ && registered_) clock_->cancel(callback_);
    registered_ = armed_ = false;
}
