/*
 * Copies template nodes and turns them into real ones. copy() clones a template and what its node
 * fields reach, with a map that keeps shared nodes shared. instantiateChildren() has the type
 * create a node on the template's own field block, moves the holders over and then descends into
 * the new node. The result is kept in replacement_, so a later call returns the same node.
 */
#include <playercore/YpTemplateNode.h>

#include "GraphLog.h"

#include <playercore/YpNodeType.h>
#include <playercore/YpSceneLoader.h>

YpNode* YpCopyMap::find(YpNode* templ) const {
    auto it = map_.find(templ);
    return it == map_.end() ? nullptr : it->second;
}

YpTemplateNode::YpTemplateNode(YpNodeType* type)
    : YpNode(type ? YpNodeFields::create(type) : nullptr, type, nullptr) {
    flags_ |= kTemplate;
}

YpTemplateNode::YpTemplateNode(YpNodeType* type, std::nullptr_t) : YpNode(nullptr, type, nullptr) {
    flags_ |= kTemplate;
}

YpTemplateNode::~YpTemplateNode() = default;

void YpTemplateNode::buildFieldBlock() {
    if (!getFieldBlock() && getNodeType()) attachFieldBlock(YpNodeFields::create(getNodeType()));
}

void YpTemplateNode::releaseType() {
    // The flag makes a second call harmless: the type's reference is given up once.
    if (flags_ & kTypeNotHeld || !getNodeType()) return;
    flags_ |= kTypeNotHeld;
    getNodeType()->unrefNoDelete();
}

namespace {
// The block's children registered the template as their holder: the node
// that took the block over holds them now.
void rebindChildHolders(YpNode* from, YpNode* to) {
    to->forEachChild([&](YpNode* child) {
        child->addHolder(to);
        child->removeHolder(from);
    });
}
}  // namespace

YpNode* YpTemplateNode::instantiateChildren(YpExecutionContext* scene, YpSceneLoader* loader) {
    // Reached again through a cycle: the caller gets the new node if it exists by now, otherwise
    // the template.
    if (flags_ & kInstantiating) return replacement_ ? replacement_ : this;
    if (replacement_) return replacement_;
    int& depth = instancingDepth();
    if (depth >= 2 * kMaxDepth) {
        graphError(kMsgTooDeep, "Nodes nested too deeply: '%s' not instanced", getTypeName());
        return this;
    }
    flags_ |= kInstantiating;
    ++depth;
    YpNodeFields* block = getFieldBlock();
    YpNode* node = block ? getNodeType()->createInstance(block, scene, loader) : nullptr;
    if (!node) {
        flags_ &= uint16_t(~kInstantiating);
        --depth;
        return this;
    }
    // Keeps the template alive while its holders move to the new node; the unref() at the end
    // matches it.
    ref();
    replacement_ = node;
    releaseFieldBlock();
    rebindChildHolders(this, node);
    // Guards the new node during the descent. unrefNoDelete() gives this reference back without
    // destroying the node, so it can be returned even if nobody holds it.
    node->ref();
    if (const char* name = getDefName()) node->setName(name);
    moveHolders(this, node);
    node->setFlag(kTemplate, false);
    node->instantiateChildren(scene, loader);
    flags_ &= uint16_t(~kInstantiating);
    --depth;
    node->setExecutionContext(loader);
    if (waitingLoader_) {
        // The member is emptied before the call, so the loader is told once.
        std::shared_ptr<YpSceneLoader::Link> waiting = std::move(waitingLoader_);
        waitingLoader_.reset();
        waiting->subLoadDone();
    }
    node->unrefNoDelete();
    unref();
    return node;
}

void YpTemplateNode::setWaitingLoader(YpSceneLoader* loader) {
    waitingLoader_ = loader ? loader->getLink() : nullptr;
}

YpNode* YpTemplateNode::copy(YpNode* templ, YpCopyMap& map) {
    if (YpNode* done = map.find(templ)) return done;
    auto* c = new YpTemplateNode(templ->getNodeType());
    // Recorded before the fields are copied, so that a cycle leading back to this template finds
    // the copy instead of recursing.
    map.add(templ, c);
    if (const char* name = templ->getDefName()) c->setName(name);
    YpNodeFields* src = templ->getFieldBlock();
    YpNodeFields* dst = c->getFieldBlock();
    if (!src || !dst) return c;
    int& depth = instancingDepth();
    if (depth >= 2 * kMaxDepth) {
        graphError(kMsgTooDeep, "Nodes nested too deeply: '%s' not instanced", c->getTypeName());
        return c;
    }
    ++depth;
    for (int i = 0; i < src->getNumFields(); ++i) {
        dst->setDefault(i, src->isDefault(i));
        YpField* from = src->getField(i);
        YpField* to = dst->getField(i);
        if (!from || !to) continue;
        if (from->getType() == kYpSFNode) {
            YpNode* v = static_cast<YpSFNode*>(from)->getValue();
            static_cast<YpSFNode*>(to)->setValue(v ? copy(v, map) : nullptr, c);
        } else if (from->getType() == kYpMFNode) {
            auto* mf = static_cast<YpMFNode*>(from);
            auto* mt = static_cast<YpMFNode*>(to);
            // Sized first, so that null entries can be skipped and the others keep their index.
            mt->setNumValues(mf->getCount(), c);
            for (int k = 0; k < mf->getCount(); ++k)
                if (YpNode* v = mf->get1Value(k)) mt->set1Value(k, copy(v, map), c);
        } else {
            to->copyValue(*from, c);
        }
    }
    --depth;
    return c;
}
