/*
 * Loads another scene from a list of URLs and shows its roots as a group in place of this node.
 * startLoading() drops the present world and starts a loader, whose owner calls loaded(); that
 * builds the new group, and finish() then checks the box and passes on the live state. Until a
 * world is there, rendering shows at most the outline of an explicit box. Inlines inside a loaded
 * world inherit the URLs above them through settingUp, which stops endless nesting.
 */
#include <playercore/YpInline.h>

#include "NodeFieldValues.h"
#include "NodeLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpGroup.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpRenderAction.h>

#include <playerbase/YpString.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kMsgTooSmallBox = 0x400005C7;
constexpr uint32_t kMsgNested = 0x80000704;

// The Inline whose loaded world is being set up on this thread: Inlines in
// that world learn from it which worlds lie above them.
thread_local YpInline* settingUp = nullptr;

bool sameBox(const YpBox3f& a, const YpBox3f& b) {
    return std::memcmp(a.min, b.min, sizeof a.min) == 0 &&
           std::memcmp(a.max, b.max, sizeof a.max) == 0;
}

}  // namespace

// One load: the loader's owner. Deleting it stops the loader's fetches.
class YpInline::Load : public YpSceneFileLoader::Owner {
public:
    explicit Load(YpInline* node) : node_(node) {}
    ~Load() override { delete loader; }
    // loaded() deletes this Load, and the loader with it, before it returns, so nothing may touch
    // a member after this call.
    void loaderDone(YpSceneFileLoader* done) override { node_->loaded(done); }
    YpSceneFileLoader* loader = nullptr;

private:
    YpInline* node_;
};

const YpNodeClass& YpInline::nodeClass() {
    static const YpNodeClass c("YpInline", ypNodeClassGuid(0x74), &YpBoundedGroup::nodeClass(),
                               {
                                   {"url", kYpMFString, kYpKindExposedField, nullptr},
                                   {"bboxCenter", kYpSFVec3f, kYpKindField, "0 0 0"},
                                   {"bboxSize", kYpSFVec3f, kYpKindField, "-1 -1 -1"},
                               });
    return c;
}

YpNode* YpInline::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpInline>(block, type, scene);
}

YpNode* createYpInline(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpInline::create(block, type, scene);
}

YpInline::YpInline(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpBoundedGroup(block, type, scene), baseUrlIndex_(scene ? scene->getBaseURLIndex() : -1) {}

YpInline::~YpInline() {
    delete load_;
    dropGroup();
}

const YpGuid& YpInline::getTypeGuid() const { return nodeClass().getGuid(); }

// The default size -1 -1 -1 means no box. All three sizes must be 0 or more: 2 0 2 counts as a
// box, 2 -1 2 does not.
bool YpInline::hasExplicitBox() {
    const float* s = floatsField(this, kBboxSize);
    return s[0] >= 0 && s[1] >= 0 && s[2] >= 0;
}

void YpInline::initialize(YpExecutionContext* scene) {
    // An Inline in a world loaded from b gets the URLs above that world plus b, so a request for b
    // further down is recognised.
    if (settingUp) {
        ancestors_ = settingUp->ancestors_;
        ancestors_.push_back(settingUp->deliveredUrl_);
    }
    startLoading();
}

int YpInline::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kUrl)) startLoading();
    return 1;
}

// One URL that matches an ancestor refuses the whole list, even if another entry could be loaded.
bool YpInline::refusedAsNested(const YpMFString& urls) {
    bool refused = int(ancestors_.size()) >= kMaxNesting;
    YpExecutionContext* scene = getScene();
    for (int i = 0; !refused && scene && i < urls.getCount(); ++i) {
        YpString resolved;
        const char* text = urls.getValues()[i].getString();
        // Ancestors are kept as delivered URLs, so the entry is resolved before it is compared;
        // its own text serves when that fails.
        const std::string url =
            scene->resolveURL(text, resolved, baseUrlIndex_) ? resolved.getString() : text;
        refused = std::find(ancestors_.begin(), ancestors_.end(), url) != ancestors_.end();
    }
    if (refused)
        nodeWarning(kMsgNested, "Inline '%s' not loaded: recursive or too deeply nested",
                    urls.getCount() > 0 ? urls.getValues()[0].getString() : "");
    return refused;
}

void YpInline::startLoading() {
    // A load in progress stops: only the new list's world is shown.
    delete load_;
    load_ = nullptr;
    invalidateBoxes();
    dropGroup();
    YpExecutionContext* scene = getScene();
    auto* urls = listField<YpMFString>(this, kUrl);
    if (!scene || refusedAsNested(*urls)) return;
    // load_ is set before load() is called, since loaded() takes the object it deletes from there.
    load_ = new Load(this);
    load_->loader = new YpSceneFileLoader(scene, load_);
    load_->loader->load(urls->getValues(), urls->getCount(), baseUrlIndex_);
}

void YpInline::dropGroup() {
    if (!group_) return;
    // The group is switched off while it is still held; unref() comes last because the group may
    // be gone after it.
    if (isLive()) group_->setLive(0);
    group_->removeHolder(this);
    group_->unref();
    group_ = nullptr;
}

void YpInline::loaded(YpSceneFileLoader* loader) {
    // The load ends here, with the loader, once the world is set up.
    std::unique_ptr<Load> done(load_);
    // done keeps the loader alive to the end of this function, which reads the roots and the
    // delivered URL from it.
    load_ = nullptr;
    YpExecutionContext* scene = getScene();
    YpNode* made = scene ? scene->createBuiltinNode("Group") : nullptr;
    // This reference passes to group_ below and is given back in dropGroup().
    if (made) made->ref();
    auto* group = dynamic_cast<YpGroup*>(made);
    if (!group) {
        if (made) made->unref();
        return;
    }
    group->addHolder(this);
    // Set before the roots are initialised, because their Inlines copy it in initialize().
    deliveredUrl_ =
        loader->getDeliveredURL().getString() ? loader->getDeliveredURL().getString() : "";
    // Saved and put back, so that a world set up during another's setup does not lose the outer
    // one.
    YpInline* outer = settingUp;
    settingUp = this;
    for (int i = 0; i < loader->getNumRoots(); ++i) {
        YpNode* root = loader->getRoot(i);
        if (!root) continue;
        group->appendChild(root);
        root->initializeSubtree(scene);
    }
    settingUp = outer;
    // Has to come before group_ is set: with a group and an explicit box invalidateBoxes() does
    // nothing, and an empty collision box cached earlier would stay.
    invalidateBoxes();
    dropGroup();
    group_ = group;
    finishPending_ = true;
    finish();
    contentFlags_ = kFlagsUnknown;
    childChanged(0, this);
    scene->requestRedraw(0);
}

void YpInline::finish() {
    if (!finishPending_) return;
    finishPending_ = false;
    if (group_ && hasExplicitBox()) {
        // Both copies start as the explicit box and grow with the children. With a box from -1 to
        // 1 and a child reaching 1.5, the maximum becomes 1.5 and the message is given.
        YpBox3f render = getBoundingBox(), collision = render;
        YpBoundedGroup::computeChildBoxes(render, false);
        YpBoundedGroup::computeChildBoxes(collision, true);
        if (!sameBox(render, getBoundingBox()) || !sameBox(collision, getBoundingBox())) {
            auto* urls = listField<YpMFString>(this, kUrl);
            nodeInfo(kMsgTooSmallBox, "Inline (first url is '%s') has too small a bbox.",
                     urls->getCount() > 0 ? urls->getValues()[0].getString() : "");
        }
    }
    // setLive() passes nothing to the group while finishPending_ is set, so the current state is
    // handed over here.
    if (group_ && isLive()) group_->setLive(1);
}

void YpInline::render(YpRenderAction* action) {
    if (group_) {
        finish();
        group_->render(action);
        return;
    }
    static const float kWhite[3] = {1, 1, 1};
    if (hasExplicitBox()) action->drawBoxOutline(getBoundingBox(), kWhite);
}

const YpBox3f& YpInline::getBoundingBox() {
    if (renderBoxValid_) return renderBox_;
    renderBox_.makeEmpty();
    if (hasExplicitBox()) {
        // The explicit box stands for the world, loaded or not.
        const float* c = floatsField(this, kBboxCenter);
        const float* s = floatsField(this, kBboxSize);
        // Centre 1 and size 4 give a range from 1 - 2 = -1 to 1 + 2 = 3.
        for (int k = 0; k < 3; ++k) {
            renderBox_.min[k] = c[k] - s[k] / 2;
            renderBox_.max[k] = c[k] + s[k] / 2;
        }
    } else if (group_) {
        finish();
        computeChildBoxes(renderBox_, false);
    }
    renderBoxValid_ = true;
    return renderBox_;
}

void YpInline::computeBoundingBox(YpBox3f& box) { box.extendBy(getBoundingBox()); }

const YpBox3f& YpInline::getBoundingBox2() {
    if (collisionBoxValid_) return collisionBox_;
    collisionBox_.makeEmpty();
    // Before the world has arrived nothing collides, explicit box or not.
    if (group_) {
        if (hasExplicitBox())
            collisionBox_ = getBoundingBox();
        else
            computeChildBoxes(collisionBox_, true);
    }
    collisionBoxValid_ = true;
    return collisionBox_;
}

void YpInline::computeBoundingBox2(YpBox3f& box) { box.extendBy(getBoundingBox2()); }

uint32_t YpInline::getContentFlags() {
    if (!group_) return 0;
    finish();
    return group_->getContentFlags();
}

void YpInline::traverseFlagged(YpRenderAction* action, uint32_t mask) {
    if (!group_) return;
    finish();
    group_->traverseFlagged(action, mask);
}

void YpInline::setLive(int flag) {
    // Passes on only the first on and the last off: after on, on, off the count is 1 and the group
    // stays live. An off without a matching on is ignored.
    if (flag) {
        if (liveCount_++ != 0) return;
    } else {
        if (liveCount_ < 1 || --liveCount_ != 0) return;
    }
    if (group_ && !finishPending_) group_->setLive(flag);
}

YpNode* const* YpInline::getChildren(int& count) {
    if (!group_) {
        count = 0;
        return nullptr;
    }
    return group_->getChildren(count);
}

int YpInline::invalidateBoxes() {
    // With both, the boxes follow from the bbox fields alone, so a change among the children
    // cannot move them.
    if (group_ && hasExplicitBox()) return 0;
    return YpBoundedGroup::invalidateBoxes();
}
