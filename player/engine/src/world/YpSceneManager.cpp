/*
 * Runs one world: loads it, installs it as the root, drives its frames and takes it down again.
 * attach() starts the transaction manager, and work that changes the world is mostly queued to its
 * thread through WorldCall. A loaded world passes from the loader to setWorld() and installRoot();
 * replaceWorld() brings in ready nodes by the same last step. releaseWorld() undoes this and can
 * run repeatedly. Separate mutexes guard the frame state, base URLs, records and closing watchers,
 * and gate_ lets other threads wait for a world.
 */
#include <playercore/YpSceneManager.h>

#include "WorldCall.h"
#include "WorldLog.h"

#include <playercore/YpApp.h>
#include <playercore/YpAvatarCollisionAction.h>
#include <playercore/YpBackground.h>
#include <playercore/YpBindStacks.h>
#include <playercore/YpBindableNode.h>
#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpEventObservers.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpFog.h>
#include <playercore/YpFrontToBackGroup.h>
#include <playercore/YpGroup.h>
#include <playercore/YpHostServices.h>
#include <playercore/YpInputDeviceManager.h>
#include <playercore/YpNavController.h>
#include <playercore/YpNode.h>
#include <playercore/YpNodeCollector.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpRenderAction.h>
#include <playercore/YpSceneFileLoader.h>
#include <playercore/YpScript.h>
#include <playercore/YpTimerQueue.h>
#include <playercore/YpTransaction.h>
#include <playercore/YpTransactionManager.h>
#include <playercore/YpView.h>
#include <playercore/YpViewpoint.h>
#include <playercore/YpVisibilitySensor.h>

#include <playerbase/YpArray.h>
#include <portthread/KqrGateLock.h>

#include <mediacore/MvManager.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

// The caller owns the returned string and deletes it.
YpString* YpExecutionContext::getWorldURL() { return new YpString(""); }

namespace {

// What the pre-pass of every frame reaches: lights, sounds, the bound
// Viewpoint and Background, proximity and enabled visibility sensors.
constexpr uint32_t kFramePrePassMask = 175;

bool isViewpoint(YpNode* node) { return dynamic_cast<YpViewpoint*>(node) != nullptr; }

// Visits every node reachable through node fields once, parents first.
void walk(YpNode* node, std::set<YpNode*>& seen, const std::function<bool(YpNode*)>& visit) {
    // The set also ends cycles, such as a Script whose field holds one of its ancestors.
    if (!node || !seen.insert(node).second) return;
    // False keeps the walk out of this node's children only; its siblings are still visited, so a
    // visitor that wants to stop must go on returning false.
    if (!visit(node)) return;
    node->forEachChild([&](YpNode* child) { walk(child, seen, visit); });
}

// Null for a group without a "children" field and for one whose field is not an MFNode, so the
// cast is made only on a matching type.
YpMFNode* childrenOf(YpNode* group) {
    YpNodeFields* block = group ? group->getFieldBlock() : nullptr;
    if (!block) return nullptr;
    const uint16_t i = ypFindFieldIndex(block, YpString("children"), 0, 0);
    YpField* f = i == YpFieldDecl::kNone ? nullptr : block->getField(i);
    return f && f->getType() == kYpMFNode ? static_cast<YpMFNode*>(f) : nullptr;
}

}  // namespace

// The initial world's loader reports here.
class YpSceneManager::InitialWorld : public YpSceneFileLoader::Owner {
public:
    explicit InitialWorld(YpSceneManager* manager) : manager_(manager) {}
    // Frees a loader that has not reported yet; after loaderDone() the pointer is null.
    ~InitialWorld() override { delete loader; }
    void loaderDone(YpSceneFileLoader* done) override {
        if (done != loader) return;
        // Cleared first because setWorld() deletes the loader; otherwise the destructor would
        // delete it again. It also lets loadInitialWorld() be called once more.
        loader = nullptr;
        manager_->setWorld(done);
    }
    YpSceneFileLoader* loader = nullptr;

private:
    YpSceneManager* manager_;
};

// Sends the roots of createVrmlFromURL to the eventIn that asked for them.
class YpSceneManager::UrlCompletion : public YpSceneFileLoader::Owner {
public:
    UrlCompletion(YpSceneManager* manager, YpNode* node, int index)
        : manager_(manager), node_(node), index_(index) {
        // The target node may leave the world while the load runs; this reference keeps it until
        // the roots are delivered.
        node_->ref();
    }
    ~UrlCompletion() override {
        // The object owns its loader, so deleting the one ends the other.
        delete loader;
        node_->unref();
    }
    void loaderDone(YpSceneFileLoader* done) override;
    YpSceneFileLoader* loader = nullptr;

private:
    YpSceneManager* manager_;
    YpNode* node_;
    int index_;
};

void YpSceneManager::UrlCompletion::loaderDone(YpSceneFileLoader* done) {
    const int n = done->getNumRoots();
    // A list that delivered nothing sends nothing.
    if (n > 0) {
        YpNodeFields* block = node_->getFieldBlock();
        auto* field = static_cast<YpMFNode*>(block->getField(index_));
        // The new nodes are initialised before the field takes them, so whoever receives the event
        // finds them ready.
        for (int i = 0; i < n; ++i)
            if (YpNode* root = done->getRoot(i)) root->initializeSubtree(manager_);
        // Brackets the change: the node hears before the first value is written and again once all
        // n roots are in, as one event.
        node_->eventInPending(index_);
        field->setNumValues(n, node_);
        for (int i = 0; i < n; ++i) field->set1Value(i, done->getRoot(i), node_);
        node_->eventInChanged(index_);
        manager_->requestRedraw(0);
    }
    // Also deletes the loader, and done with it, so neither may be touched after this line.
    delete this;
}

YpSceneManager::YpSceneManager() = default;

YpSceneManager::~YpSceneManager() {
    // Does nothing if the world was already shut down, because manager_ is then null.
    shutdownWorld();
    // A scene that never ran still lets its watchers go.
    runWorldClosed();
    // Goes last: releaseWorld(), called by the shutdown above, still closes the gate.
    delete gate_;
}

// Builds the scene's parts in the order they need each other. If the manager does not start, the
// parts below stay null, which is why so many methods test them.
bool YpSceneManager::attach(YpHostServices* host, YpScene* scene) {
    host_ = host;
    scene_ = scene;
    // Entry 0 stays for the scene's whole life; releaseWorld() cuts the list back to it, and the
    // world's own URL follows as entry 1.
    baseUrls_.addBaseURL("");
    gate_ = KqrGateLock::create();
    manager_ = std::make_unique<YpTransactionManager>(this);
    observers_ = std::make_shared<YpEventObservers>(manager_.get());
    if (ypFailed(manager_->start(host))) return false;
    YpApp* app = YpApp::instance();
    clock_ = std::make_unique<YpTimerQueue>(this, app ? app->getThreadManager() : nullptr);
    // The clock runs before the collector is built, which takes the media clock from it.
    clock_->startClock();
    MvManager* media = clock_->getMediaManager();
    collector_ = std::make_unique<YpNodeCollector>(this, media ? media->getClock() : nullptr);
    initialWorld_ = std::make_unique<InitialWorld>(this);
    collision_ = std::make_unique<YpAvatarCollisionAction>();
    nav_ = std::make_unique<YpNavController>(this);
    stacks_ = std::make_unique<YpBindStacks>(this);
    // The stacks are set up on the manager's thread, where the world's bindings are made later.
    WorldCall::submit(manager_.get(), 1, 14, [this] { stacks_->initializeTypes(); });
    inputDevices_.reset(ypCreateInputDeviceManager(this));
    if (inputDevices_) WorldCall::submit(manager_.get(), 1, 14, [this] { inputDevices_->setup(); });
    return true;
}

YpFetch* YpSceneManager::loadInitialWorld(const char* url) {
    // Refuses a second load while the first has not reported, and any load before attach() got as
    // far as making initialWorld_.
    if (!initialWorld_ || initialWorld_->loader) return nullptr;
    auto* loader = new YpSceneFileLoader(this, initialWorld_.get());
    // Stored before the load starts, because loaderDone() ignores a loader it does not know.
    initialWorld_->loader = loader;
    return loader->loadInitialWorld(url);
}

// Ends the scene for good and may be called repeatedly: the first call resets manager_, and later
// ones return at once.
void YpSceneManager::shutdownWorld() {
    if (!manager_) return;
    // Clock and collector stop before the world is freed, so they no longer work on nodes that are
    // going.
    if (clock_) clock_->stop();
    if (collector_) collector_->stop();
    // With a running thread, the world is let go there, among the other transactions that use it.
    // Without one, the same steps further down do the work.
    if (manager_->isRunning()) {
        WorldCall::submit(manager_.get(), 1, 14, [this] {
            releaseWorld();
            inputDevices_.reset();
            if (stacks_) {
                stacks_->setEnabled(0);
                stacks_->clear();
            }
        });
        // The view's renderer goes on the thread its context lives on.
        WorldCall::submit(manager_.get(), 1, 14, [this] {
            if (YpRenderAction* action = getRenderAction()) action->releaseRenderer();
        });
    }
    // After this the calling thread can finish the cleanup itself.
    manager_->shutdown();
    if (observers_) observers_->clear();
    observers_.reset();
    // A repeat after the queued release finds root_ null and empty lists, so it frees nothing
    // twice. It serves the case where the thread was not running, and takes what came in between.
    releaseWorld();
    inputDevices_.reset();
    if (stacks_) {
        stacks_->setEnabled(0);
        stacks_->clear();
    }
    {
        std::lock_guard<std::mutex> lock(recordsMutex_);
        records_.clear();
        namedValues_.clear();
    }
    // The loader may still be fed by the host: it goes after the manager.
    initialWorld_.reset();
    stacks_.reset();
    collector_.reset();
    clock_.reset();
    // The manager goes last; observers_, which was built with a pointer to it, is already gone.
    // The null pointer also marks the scene as shut down.
    manager_.reset();
}

// ---- the world

YpNode* YpSceneManager::createBuiltinNode(const char* name) {
    // An unknown or null name gives null without a warning.
    YpNodeType* type = name ? YpBuiltinTypes::instance().find(name) : nullptr;
    if (!type) return nullptr;
    YpNodeFields* block = type->newFieldBlock();
    // On success the node takes the field block; on failure the block is still ours and is
    // destroyed below. The node comes back without a reference of ours, so callers that keep it
    // call ref().
    YpNode* node = type->createInstance(block, this, nullptr);
    if (!node) {
        YpNodeFields::destroy(block, nullptr);
        return nullptr;
    }
    node->initializeSubtree(this);
    return node;
}

// The root Group takes its children directly, without events; each
// initialises its subtree first.
void YpSceneManager::appendRoot(YpNode* group, YpNode* node) {
    node->initializeSubtree(this);
    if (auto* g = dynamic_cast<YpGroup*>(group)) {
        g->appendChild(node);
        return;
    }
    // Writing at index getCount() appends: with three children, the node goes to index 3.
    if (YpMFNode* children = childrenOf(group))
        children->set1Value(children->getCount(), node, group);
}

// The root becomes the world: live, initialised, its first bindables bound.
void YpSceneManager::installRoot(YpNode* root) {
    // Takes over one reference from the caller, which releaseWorld() drops. Both callers call
    // ref() on the root for this.
    root_ = root;
    root_->initializeSubtree(this);
    // Per world: the controller forgets, the world's viewpoints go live, then
    // it hears that the world is there.
    if (nav_) nav_->resetScene();
    root_->setLive(1);
    // The controller takes the initial bindings only once it knows the world.
    if (nav_) nav_->sceneLoaded();
    bindInitial();
    // Input comes last, so the user cannot move before the first viewpoint is bound.
    if (nav_) nav_->enableInput();
}

// The first bindable node of each kind goes on top of its stack.
void YpSceneManager::bindInitial() {
    if (!stacks_ || !root_) return;
    // While collecting is on, the stacks only gather what the tree offers; the binding itself
    // follows in finishInitialBinding(), when the whole tree has been seen.
    stacks_->setCollecting(1);
    root_->collectBindables(stacks_.get());
    stacks_->setCollecting(0);
    stacks_->finishInitialBinding();
}

// A null node or one that cannot be bound is ignored, so callers who want a warning check the type
// first.
void YpSceneManager::bindViewpoint(YpNode* viewpoint) {
    auto* bindable = dynamic_cast<YpBindableNode*>(viewpoint);
    if (bindable && stacks_) stacks_->bind(bindable, 0);
}

std::string YpSceneManager::getBoundViewpointName() {
    std::string name;
    // Copies the name into a string on the manager's thread: the node that owns the characters may
    // be gone once the call is over.
    auto read = [&] {
        YpNode* top =
            stacks_ ? dynamic_cast<YpNode*>(stacks_->getTop(YpBindStacks::kViewpoint)) : nullptr;
        const char* n = top ? top->getDefName() : nullptr;
        name = n ? n : "";
    };
    onManagerThread(read);
    return name;
}

// Callers capture locals by reference, so the submit has to return only after fn has run. On the
// manager's own thread, or when it is not running, fn is called in place.
void YpSceneManager::onManagerThread(const std::function<void()>& fn) {
    if (manager_ && manager_->isRunning() && !manager_->isManagerThread())
        WorldCall::submit(manager_.get(), 1, 14, fn);
    else
        fn();
}

// Takes ownership of the loader and deletes it on both paths. A load that failed still installs a
// world, an empty Group.
int YpSceneManager::setWorld(YpSceneFileLoader* loader) {
    // Closed while the world is being built, so waitForWorld() holds its callers back until it is
    // complete.
    gate_->close();
    YpNode* root = createBuiltinNode("Group");
    if (!root) {
        delete loader;
        return 0;
    }
    // This reference is the one that installRoot() passes on to root_.
    root->ref();
    for (int i = 0; i < loader->getNumRoots(); ++i)
        if (YpNode* node = loader->getRoot(i)) appendRoot(root, node);
    // The world's DEF names, for getNamedNode and the URL's fragment.
    std::set<YpNode*> seen;
    // The first node with a name wins, in tree order with parents first. Each entry holds a
    // reference of its own, which clearDefs() drops.
    walk(root, seen, [this](YpNode* node) {
        const char* name = node->getDefName();
        if (name && !defs_.count(name)) {
            node->ref();
            defs_[name] = node;
        }
        return true;
    });
    installRoot(root);
    worldParsed_ = !loader->failed();
    // Comes after installRoot(), so the viewpoint named in the URL goes on top of the initially
    // bound one. It must come before the delete, since the loader holds the URL.
    jumpToFragment(loader->getDeliveredURL().getString());
    delete loader;
    gate_->open();
    requestRedraw(0);
    return 1;
}

// "world.wrl#Entry" binds the Viewpoint named "Entry". A URL without '#', or one ending in it,
// leaves the initial binding alone.
void YpSceneManager::jumpToFragment(const char* url) {
    const char* hash = url ? std::strchr(url, '#') : nullptr;
    if (!hash || !hash[1]) return;
    const char* name = hash + 1;
    YpNode* node = getNamedNode(name);
    if (!node) {
        worldWarning(0x80000584, "Viewpoint node named '%s' not found", name);
    } else if (!isViewpoint(node)) {
        worldWarning(0x80000583, "Anchor tried to jump to non-Viewpoint node named %s", name);
    } else {
        bindViewpoint(node);
    }
}

// Only queues the change, so the old world is still there on return. The nodes are already in the
// new Group, whose reference keeps them until the call runs.
void YpSceneManager::replaceWorld(YpNode* const* nodes, int count) {
    YpString* url = getWorldURL();
    // Copied now because releaseWorld() drops the base URLs; replaceWorldNow() puts this one back,
    // so the new world keeps the old one's URL.
    const std::string text = url->getString();
    delete url;
    YpNode* group = createBuiltinNode("Group");
    if (!group) return;
    group->ref();
    for (int i = 0; nodes && i < count; ++i)
        if (nodes[i]) appendRoot(group, nodes[i]);
    // A second reference, for the queued call, which drops it when it has run. If the submit
    // fails, the call will not do so and it is dropped here. The first reference covers this
    // function until its end.
    group->ref();
    const YpResult r = WorldCall::submit(manager_.get(), 0, 14, [this, text, group] {
        replaceWorldNow(text.c_str(), group);
        group->unref();
    });
    if (ypFailed(r)) group->unref();
    group->unref();
}

// The old world goes first, which also closes the gate and empties the base URL list; the URL
// added next becomes entry 1 again.
void YpSceneManager::replaceWorldNow(const char* url, YpNode* group) {
    releaseWorld();
    addBaseURL(url);
    // The reference for root_, apart from the one that the queued call drops afterwards.
    group->ref();
    installRoot(group);
    gate_->open();
    requestRedraw(0);
}

void YpSceneManager::clearDefs() {
    for (auto& entry : defs_) entry.second->unref();
    defs_.clear();
}

// A Script's fields may hold the Script itself or its ancestors, and its
// language object the values of those fields: the world is freed only once
// those references are let go.
void YpSceneManager::releaseScriptFields(YpNode* root) {
    // The callback makes each Script let go of its language object as well, which the node's own
    // release knows nothing of.
    YpNode::releaseScriptFields(&root, 1, [](YpNode* script) {
        if (auto* withLanguage = dynamic_cast<YpScript*>(script)) withLanguage->releaseLanguage();
    });
}

void YpSceneManager::releaseWorld() {
    {
        // Keeps requestRedraw() and requestRender() out while the world they would draw is taken
        // apart.
        std::lock_guard<std::recursive_mutex> lock(frameMutex_);
        // The DEF table and the sensor list hold references of their own. They go first, so that
        // the root's release can free those nodes.
        clearDefs();
        releaseVisibleSensors();
        if (root_) {
            // The nodes leave the live state while the tree is still whole; then the script
            // references that could keep it alive are cut, and only then is the root released.
            root_->setLive(0);
            releaseScriptFields(root_);
            root_->unref();
            root_ = nullptr;
        }
        // Follows the root's release, so that the collector can also take what that release left
        // to it.
        if (collector_) collector_->releaseAll();
        frameRequested_ = false;
        // Zero clip distances and no requested frame: the next world must not start from values of
        // this one.
        clipNear_ = clipFar_ = 0;
        if (nav_) {
            nav_->disableInput();
            nav_->resetScene();
        }
        if (gate_) gate_->close();
    }
    {
        std::lock_guard<std::mutex> lock(recordsMutex_);
        records_.clear();
        namedValues_.clear();
    }
    {
        std::lock_guard<std::mutex> lock(urlMutex_);
        // Keeps entry 0, the empty URL from attach(), and drops those of the world.
        baseUrls_.truncate(1);
    }
    runWorldClosed();
}

// Each function runs once, at the next release of a world. A watcher for later worlds has to
// register again, and an empty function is refused.
bool YpSceneManager::whenWorldCloses(std::function<void()> fn) {
    if (!fn) return false;
    std::lock_guard<std::mutex> lock(worldClosedMutex_);
    worldClosed_.push_back(std::move(fn));
    return true;
}

// A watcher may free what holds nodes of the world, or watch again for the
// next world: no lock of the scene is held while it runs.
void YpSceneManager::runWorldClosed() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(worldClosedMutex_);
        // Swapping empties the list before the first call, so a watcher that registers again lands
        // in the new list and waits for the next release instead of running in this loop.
        calls.swap(worldClosed_);
    }
    for (auto& call : calls) call();
}

YpNode* YpSceneManager::findNodeByName(const char* name) {
    if (!root_ || !name) return nullptr;
    YpNode* found = nullptr;
    std::set<YpNode*> seen;
    // Searches the tree as it is now. Once a match is found, the visitor returns false for each
    // further node, so the rest of the tree is not descended into.
    walk(root_, seen, [&](YpNode* node) {
        const char* n = node->getDefName();
        if (!found && n && std::strcmp(n, name) == 0) found = node;
        return !found;
    });
    return found;
}

// Looks in the table that setWorld() filled, not in the tree. The pointer comes without a
// reference for the caller.
YpNode* YpSceneManager::getNamedNode(const char* name) {
    auto it = name ? defs_.find(name) : defs_.end();
    return it == defs_.end() ? nullptr : it->second;
}

// True only if the write ran and the file shows no error. A scene without a world writes just the
// header.
bool YpSceneManager::writeWorld(std::FILE* file) {
    if (!file || !manager_) return false;
    bool written = false;
    auto write = [&] {
        std::fputs("#VRML V2.0 utf8\n\n", file);
        if (YpMFNode* children = childrenOf(root_))
            YpNode::writeWorld(file, static_cast<YpNode* const*>(children->getData()),
                               children->getCount(), 2);
        written = std::ferror(file) == 0;
    };
    onManagerThread(write);
    return written;
}

// ---- times and frames

MvManager* YpSceneManager::getMediaManager() {
    return clock_ ? clock_->getMediaManager() : nullptr;
}

YpTime YpSceneManager::getCurrentTime() { return clock_ ? clock_->currentTime() : YpTime(); }
YpTime YpSceneManager::getEventTime() { return clock_ ? clock_->eventTime() : YpTime(); }
void YpSceneManager::setEventTime(const YpTime& time) {
    if (clock_) clock_->setEventTime(time);
}
// Puts the event time on the clock's present reading, for events that no earlier one has caused.
void YpSceneManager::setEventTimeToClock() { setEventTime(getClockTime()); }
YpTime YpSceneManager::getClockTime() {
    YpTime t;
    if (clock_) clock_->getCurrentTime(&t);
    return t;
}

bool YpSceneManager::isFrameRequested() {
    std::lock_guard<std::recursive_mutex> lock(frameMutex_);
    return frameRequested_;
}

void YpSceneManager::requestRedraw(int force) {
    // Several requests before a frame make one invalidate(): the flag stays set until render(),
    // frameDone(), setView() or releaseWorld() clears it.
    std::lock_guard<std::recursive_mutex> lock(frameMutex_);
    // Without a view no frame comes: the clock must not wait for one.
    if (!view_ || frameRequested_) return;
    frameRequested_ = true;
    view_->invalidate();
}

// ---- the view and the frame cycle

void YpSceneManager::setView(YpView* view) {
    // A frame asked of the old view will not come, so the flag is cleared too; left set, it would
    // block each later requestRedraw().
    auto set = [this, view] {
        std::lock_guard<std::recursive_mutex> lock(frameMutex_);
        view_ = view;
        frameRequested_ = false;
    };
    if (manager_ && manager_->isRunning() && !manager_->isManagerThread())
        WorldCall::submit(manager_.get(), 1, 14, set);
    else
        set();
}

YpCamera* YpSceneManager::getCamera() {
    YpRenderAction* action = getRenderAction();
    return action ? action->getCamera() : nullptr;
}

YpNavigationListener* YpSceneManager::getNavigationListener() { return nav_.get(); }

// Queues a frame directly, without asking the view to invalidate itself, and does so even if one
// is already requested.
void YpSceneManager::requestRender() {
    std::lock_guard<std::recursive_mutex> lock(frameMutex_);
    if (!view_ || !manager_) return;
    frameRequested_ = true;
    auto* t = new YpRenderTransaction(this, view_);
    // Our reference keeps the transaction alive through the submit; after the unref() it lives
    // only as long as the manager holds it.
    t->ref();
    manager_->submit(t, 0, 14);
    t->unref();
}

void YpSceneManager::render(YpRenderAction* action) {
    {
        std::lock_guard<std::recursive_mutex> lock(frameMutex_);
        // Cleared before the traversal, so a redraw asked for during this frame brings another
        // one. It is cleared without a world too, or no further request would get through.
        frameRequested_ = false;
    }
    if (!root_ || !action) return;
    // The pre-pass has to run between the two visibility calls: the first marks the sensors
    // unseen, and the last acts on the marks that remain.
    beginVisibilityPass();
    // The pre-pass delivers the bound Viewpoint's place before navigation.
    action->traverse(root_, kFramePrePassMask);
    endVisibilityPass();
    nav_->navigate(collision_.get(), root_);
    // The bound front-to-back group is handed to the renderer apart from the root, so its box is
    // added; otherwise the clip planes could cut it off.
    YpBox3f box = root_->getBoundingBox();
    if (YpBindableNode* group =
            stacks_ ? stacks_->getTop(YpBindStacks::kFrontToBackGroup) : nullptr)
        box.extendBy(group->getBoundingBox());
    action->adjustClipDistances(box, clipNear_, clipFar_, 0.001f);
}

// Holds one reference per sensor, and a sensor already in the list is not added again.
// endVisibilityPass() or releaseVisibleSensors() drops it.
void YpSceneManager::addVisibleSensor(YpVisibilitySensor* sensor) {
    if (!sensor ||
        std::find(visibleSensors_.begin(), visibleSensors_.end(), sensor) != visibleSensors_.end())
        return;
    sensor->ref();
    visibleSensors_.push_back(sensor);
}

void YpSceneManager::beginVisibilityPass() {
    for (YpVisibilitySensor* sensor : visibleSensors_) sensor->setUnseen(true);
}

// Still unseen after the traversal: the sensor left the view.
void YpSceneManager::endVisibilityPass() {
    const YpTime now = clock_ ? clock_->currentTime() : YpTime();
    // Runs backwards because erasing shifts the later entries: with three sensors, removing index
    // 1 moves index 2, which has already been handled.
    for (size_t i = visibleSensors_.size(); i-- > 0;) {
        YpVisibilitySensor* sensor = visibleSensors_[i];
        if (sensor->isUnseen()) {
            sensor->exit(now);
            visibleSensors_.erase(visibleSensors_.begin() + long(i));
            // Dropped last, after exit() has been called, since it may be the sensor's final
            // reference.
            sensor->unref();
        } else {
            sensor->enter(now);
        }
    }
}

void YpSceneManager::releaseVisibleSensors() {
    for (YpVisibilitySensor* sensor : visibleSensors_) sensor->unref();
    visibleSensors_.clear();
}

void YpSceneManager::beginFrame(YpRenderAction* action) {
    if (!action) return;
    if (!root_ || !stacks_) {
        // Without a world a frame is still drawn, with nothing in it, so the window does not keep
        // the old picture.
        action->renderFrame(nullptr, nullptr, nullptr, nullptr);
        return;
    }
    // An empty stack gives null, which the cast passes on: each of the last three arguments may be
    // null.
    action->renderFrame(
        root_, dynamic_cast<YpBackground*>(stacks_->getTop(YpBindStacks::kBackground)),
        dynamic_cast<YpFog*>(stacks_->getTop(YpBindStacks::kFog)),
        dynamic_cast<YpFrontToBackGroup*>(stacks_->getTop(YpBindStacks::kFrontToBackGroup)));
}

void YpSceneManager::endOfFrame(const YpTime& stamp) {
    if (clock_) clock_->advanceTo(stamp);
}

void YpSceneManager::initialize() {
    if (YpApp* app = YpApp::instance()) app->getPrefs();
}

void YpSceneManager::invalidateCaches() {
    if (root_) root_->invalidateCache();
    if (!stacks_) return;
    // The renderer gets the bound Background and Fog directly in beginFrame(), so their caches are
    // dropped beside the root's.
    for (int type : {YpBindStacks::kBackground, YpBindStacks::kFog})
        if (YpBindableNode* node = stacks_->getTop(type)) node->invalidateCache();
}

// Taken up by the next render(), and back to zero when the world is released.
void YpSceneManager::setClipDistances(float nearDistance, float farDistance) {
    clipNear_ = nearDistance;
    clipFar_ = farDistance;
}

// Lets the world go but keeps the manager and the scene's parts, unlike shutdownWorld().
void YpSceneManager::closeWorld() {
    if (clock_) clock_->stop();
    if (collector_) collector_->stop();
    if (manager_ && manager_->isRunning())
        WorldCall::submit(manager_.get(), 1, 14, [this] { releaseWorld(); });
}

// Clears the request without rendering, so that requestRedraw() can ask for a frame again.
void YpSceneManager::frameDone() {
    std::lock_guard<std::recursive_mutex> lock(frameMutex_);
    frameRequested_ = false;
}

// ---- base URLs

int YpSceneManager::getBaseURLIndex() {
    std::lock_guard<std::mutex> lock(urlMutex_);
    return baseUrls_.getCurrentIndex();
}

void YpSceneManager::setBaseURLIndex(int index) {
    std::lock_guard<std::mutex> lock(urlMutex_);
    baseUrls_.setBaseURLIndex(index);
}

int YpSceneManager::addBaseURL(const char* url) {
    std::lock_guard<std::mutex> lock(urlMutex_);
    return baseUrls_.addBaseURL(url ? url : "");
}

int YpSceneManager::resolveURL(const char* relative, YpString& out, int index) {
    std::lock_guard<std::mutex> lock(urlMutex_);
    return baseUrls_.resolveURL(relative, out, index);
}

YpString* YpSceneManager::getWorldURL() {
    std::lock_guard<std::mutex> lock(urlMutex_);
    // Entry 1 is the world's URL once there is one; with only the entry from attach(), that one is
    // used. The caller deletes the string.
    const YpURL* url = baseUrls_.getURL(baseUrls_.getCount() >= 2 ? 1 : 0);
    return new YpString(url ? url->getFullURL().getString() : "");
}

// ---- Browser operations

YpArray* YpSceneManager::parseString(const char* text) {
    // Lives on the stack and has no owner to report to: loadString() waits for the sub-loads
    // itself, so the roots are complete when it returns true.
    YpSceneFileLoader loader(this, nullptr);
    if (!loader.loadString(text)) return nullptr;
    auto* nodes = new YpArray(int(sizeof(YpNode*)));
    for (int i = 0; i < loader.getNumRoots(); ++i) {
        YpNode* root = loader.getRoot(i);
        if (!root) continue;
        // One reference per array entry, for the caller to drop. Without it the nodes could go
        // with the loader's parser at the end of this function.
        root->ref();
        root->initializeSubtree(this);
        nodes->setLength(nodes->getLength() + 1);
        *static_cast<YpNode**>(nodes->at(nodes->getLength() - 1)) = root;
    }
    return nodes;
}

YpArray* YpSceneManager::createVrmlFromString(const char* text) {
    if (!manager_) return nullptr;
    // Already on the right thread, so it is parsed in place.
    if (manager_->isManagerThread()) return parseString(text);
    // Parsing may wait for sub-loads in a nested run: on the manager thread.
    YpArray* result = nullptr;
    // The call below uses this copy and result by reference, so both have to live until it has
    // run.
    const std::string copy = text ? text : "";
    WorldCall::submit(manager_.get(), 1, 14, [&] { result = parseString(copy.c_str()); });
    return result;
}

// Returns 1 once the load is started; the nodes arrive later through UrlCompletion, or not at all
// if no URL delivers any. 0 means that the eventIn does not fit.
int YpSceneManager::createVrmlFromURL(const YpMFString& urls, YpNode* node, const char* eventIn) {
    YpNodeFields* block = node ? node->getFieldBlock() : nullptr;
    // The exact name, or "set_" + a name: "x_changed" is no eventIn.
    YpNodeType* type = node ? node->getNodeType() : nullptr;
    uint16_t index =
        type && eventIn ? type->findField(eventIn, true, false, false) : YpFieldDecl::kNone;
    // Tried second, so a field really named "set_x" wins. "set_children" finds no field of that
    // name and is looked up again as "children".
    if (index == YpFieldDecl::kNone && type && eventIn && std::strncmp(eventIn, "set_", 4) == 0)
        index = type->findField(eventIn + 4, true, false, false);
    // -1 matches neither kind below, so the type is not asked for with an invalid index.
    const int kind = index == YpFieldDecl::kNone ? -1 : ypGetFieldKind(block, index);
    // The roots arrive as an MFNode value: another type cannot take them.
    if ((kind != kYpKindEventIn && kind != kYpKindExposedField) ||
        ypGetFieldType(block, index) != kYpMFNode) {
        worldWarning(0x80000582, "Invalid eventIn argument in createVrmlFromURL");
        return 0;
    }
    // Owns itself and its loader: loaderDone() deletes it, so nothing here keeps the pointer.
    auto* completion = new UrlCompletion(this, node, index);
    completion->loader = new YpSceneFileLoader(this, completion);
    // Relative URLs are resolved against the base that is current now, not when the fetch runs.
    completion->loader->load(urls.getValues(), urls.getCount(), getBaseURLIndex());
    return 1;
}

// The change is queued, so 1 means accepted, not that the ROUTE exists: the field names are
// checked later in routeRequest().
int YpSceneManager::submitRoute(bool add, YpNode* from, const char* fromField, YpNode* to,
                                const char* toField) {
    if (!from || !to || !fromField || !toField || !manager_) return 0;
    // Both nodes must outlive the queue. The call drops these references when it has run, and the
    // failure branch does so when it could not be queued.
    from->ref();
    to->ref();
    // Copied because the caller's strings may be gone when the call runs.
    const std::string a = fromField, b = toField;
    const YpResult r = WorldCall::submit(manager_.get(), 0, 9, [this, add, from, to, a, b] {
        routeRequest(add, from, a.c_str(), to, b.c_str());
        from->unref();
        to->unref();
    });
    if (ypFailed(r)) {
        from->unref();
        to->unref();
        return 0;
    }
    return 1;
}

int YpSceneManager::addRoute(YpNode* from, const char* fromField, YpNode* to, const char* toField) {
    return submitRoute(true, from, fromField, to, toField);
}

int YpSceneManager::deleteRoute(YpNode* from, const char* fromField, YpNode* to,
                                const char* toField) {
    return submitRoute(false, from, fromField, to, toField);
}

void YpSceneManager::routeRequest(bool add, YpNode* from, const char* fromField, YpNode* to,
                                  const char* toField) {
    YpNodeFields* source = from->getFieldBlock();
    YpNodeFields* target = to->getFieldBlock();
    // The swapped flags look the first name up as the sending end of the ROUTE and the second as
    // the receiving end. A node without fields counts as not found.
    const uint16_t out =
        source ? ypFindFieldIndex(source, YpString(fromField), 0, 1) : YpFieldDecl::kNone;
    const uint16_t in =
        target ? ypFindFieldIndex(target, YpString(toField), 1, 0) : YpFieldDecl::kNone;
    const bool found = out != YpFieldDecl::kNone && in != YpFieldDecl::kNone;
    if (add) {
        // An unresolved name makes an add do nothing without a message, while a delete warns.
        if (found) YpNodeFields::addRoute(source, out, target, in, -1, false, true);
        return;
    }
    if (!found || !YpNodeFields::deleteRoute(source, out, target, in))
        worldWarning(0x800006be, "Error: attempt to delete nonexistent ROUTE from '%s' to '%s' ",
                     fromField, toField);
}

// A first URL that begins with '#' jumps within this world; another one goes to the host. Only
// urls[0] is used, and 1 means the request was taken, not that it succeeded.
int YpSceneManager::loadURL(const YpString* urls, int count, const YpString* parameters,
                            int parameterCount, int flag) {
    if (!urls || count <= 0) {
        worldInfo(0x400005dd, "Ignoring load of NULL url");
        return 0;
    }
    std::string target;
    for (int i = 0; parameters && i < parameterCount; ++i) {
        const char* p = parameters[i].getString();
        // "target=_blank" gives "_blank": the seven characters of "target=" are skipped. A text of
        // seven characters or fewer gives an empty target, and the last target in the list wins.
        if (std::strncmp(p, "target", 6) == 0) target = std::strlen(p) > 7 ? p + 7 : "";
    }
    const char* first = urls[0].getString();
    if (first[0] != '#') {
        // Without a target, the page replaces the one the player is in.
        if (target.empty()) target = "_self";
        YpString resolved;
        if (!host_ || !resolveURL(first, resolved, -1)) return 0;
        // The host loads the page into the target; nothing comes back.
        host_->getURL(resolved.getString(), target.c_str(), nullptr);
        return 1;
    }
    if (!target.empty()) return 1;
    // The call keeps its own copy, since the URL belongs to the caller.
    const std::string name = first + 1;
    auto jump = [this, name] {
        // Searches the tree rather than the DEF table, which only setWorld() fills, so names in a
        // world set by replaceWorld() are found too.
        YpNode* node = findNodeByName(name.c_str());
        if (!node) {
            worldWarning(0x80000584, "Viewpoint node named '%s' not found", name.c_str());
        } else if (!isViewpoint(node)) {
            worldWarning(0x80000583, "Anchor tried to jump to non-Viewpoint node named %s",
                         name.c_str());
        } else if (!node->isLive()) {
            worldWarning(0x80000652,
                         "Anchor tried to jump to Viewpoint (%s) not in active scene graph",
                         name.c_str());
        } else {
            bindViewpoint(node);
        }
    };
    // Binding changes the world: on the manager thread.
    if (manager_ && !manager_->isManagerThread())
        WorldCall::submit(manager_.get(), 1, 14, jump);
    else
        jump();
    return 1;
}

int YpSceneManager::setDescription(const char* text) {
    return host_ ? int(host_->showStatus(text ? text : "")) : 0;
}

// Blocks until the gate opens or the time runs out. A thread that has to build the world must not
// wait here; mode has no effect.
uint32_t YpSceneManager::waitForWorld(int timeoutMs, int mode) {
    if (!gate_) return kYpFailure;
    return gate_->wait(timeoutMs) == 0 ? kYpSuccess : kYpFailure;
}

// ---- binding records

void YpSceneManager::addRecord(const Record& record) {
    std::lock_guard<std::mutex> lock(recordsMutex_);
    records_.push_back(record);
}

void YpSceneManager::removeRecords(uintptr_t third) {
    std::lock_guard<std::mutex> lock(recordsMutex_);
    // Backwards, so that an erase does not make the loop skip the entry that moves up.
    for (size_t i = records_.size(); i-- > 0;)
        if (records_[i][2] == third) records_.erase(records_.begin() + long(i));
}

// Element 1 of a record selects it, elements 0 and 4 to 7 go to the host. The count covers the
// matching records, even when there is no host to call.
int YpSceneManager::dispatchRecords(uintptr_t second) {
    // The host is called on copies, after the lock is gone: a callback that adds or removes
    // records would otherwise block on the mutex, which is not recursive.
    std::vector<Record> matching;
    {
        std::lock_guard<std::mutex> lock(recordsMutex_);
        for (const Record& r : records_)
            if (r[1] == second) matching.push_back(r);
    }
    for (const Record& r : matching)
        if (host_) host_->callOnBrowserThread(r[0], r[4], r[5], r[6], r[7]);
    return int(matching.size());
}

// The field's address is the key: records whose element 1 holds it are sent, after the observers
// have heard.
void YpSceneManager::recordDispatch(YpField* field) {
    if (observers_) observers_->fieldSent(field);
    dispatchRecords(reinterpret_cast<uintptr_t>(field));
}

// A later value replaces the earlier one under the same key; releaseWorld() clears them all, so
// values do not pass from one world to the next.
void YpSceneManager::setNamedValue(const char* key, uintptr_t value) {
    std::lock_guard<std::mutex> lock(recordsMutex_);
    namedValues_[key ? key : ""] = value;
}
