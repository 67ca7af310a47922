/*
 * Drives nodes through a running transaction manager and turns what they do into text lines that a
 * test can compare. Work enters as a cascade; field dispatches, viewpoint and navigation callbacks
 * and render calls come back through note(), which appends them to one journal. mutex_ guards the
 * journal, the times, the cascade flag and the watch table, because the calling thread and the
 * manager thread both reach them. The free helpers at the end hand a value to a named field as an
 * eventIn, or update a field and read it back.
 */
#include "NodeTestSupport.h"

#include <playercore/YpDirectionalLight.h>
#include <playercore/YpNavigationInfo.h>
#include <playercore/YpPointLight.h>
#include <playercore/YpViewpoint.h>

NodeScene::NodeScene() : manager(this), stacks(this) {
    // cascade() submits to the manager, so it has to be started first.
    manager.start(&host);
    cascade([this] {
        stacks.initializeTypes();
        root = static_cast<YpGroup*>(createBuiltinNode("Group"));
        // This reference is held until the destructor gives it back with unref().
        root->ref();
        root->setLive(1);
    });
    // Draining before clearing matters: lines from work the set-up left queued are dropped too, so
    // a test starts with an empty journal.
    drain();
    clearJournal();
}

NodeScene::~NodeScene() {
    // Teardown touches live nodes, so it runs as a cascade like any other change and needs the
    // manager still running; shutdown() therefore comes last.
    cascade([this] {
        root->setLive(0);
        root->unref();
        root = nullptr;
        parse_.reset();
        stacks.setEnabled(0);
        stacks.clear();
    });
    manager.shutdown();
}

YpTime NodeScene::getEventTime() {
    std::lock_guard<std::mutex> lock(mutex_);
    return eventTime_;
}

void NodeScene::setEventTime(const YpTime& t) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Event time never moves back: with 5 s stored, 3 s is ignored, while 5 s or 7 s is taken.
    if (!(t < eventTime_)) eventTime_ = t;
}

YpTime NodeScene::getClockTime() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The counter is raised before use, so the first call gives 1 s and the second 2 s; no two
    // calls share a time.
    return YpTime::fromSeconds(double(++clock_));
}

YpNode* NodeScene::createBuiltinNode(const char* typeName) {
    YpNodeType* type = YpBuiltinTypes::instance().find(typeName);
    if (!type) return nullptr;
    YpNodeFields* block = type->newFieldBlock();
    YpNode* node = type->createInstance(block, this, nullptr);
    if (!node) {
        // Without a node the field block is still ours to destroy. An unknown type name has
        // already returned null before a block was made.
        YpNodeFields::destroy(block, nullptr);
        return nullptr;
    }
    node->initializeSubtree(this);
    return node;
}

void NodeScene::note(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The flag is read under the same lock as the append. "active V" noted outside a cascade is
    // stored as "active V after".
    journal_.push_back(inCascade_ ? line : line + " after");
}

std::vector<std::string> NodeScene::journalLines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return journal_;
}

void NodeScene::clearJournal() {
    std::lock_guard<std::mutex> lock(mutex_);
    journal_.clear();
}

namespace {
// A null node and a node without a DEF name both come out as "default", so journal lines can't
// tell them apart.
std::string nameOf(YpNode* node) {
    const char* n = node ? node->getDefName() : nullptr;
    return n ? n : "default";
}
}  // namespace

void NodeScene::recordDispatch(YpField* field) {
    std::string label;
    {
        // The label is copied out and the lock dropped before note(), which takes the same
        // non-recursive mutex and would otherwise deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = watched_.find(field);
        if (it == watched_.end()) return;
        label = it->second;
    }
    std::string value = written([&](std::FILE* f) { field->writeValue(f, 0, 0); });
    // Times depend on how often the clock was read, so a fixed word keeps expected lines stable.
    if (field->getType() == kYpSFTime) value = "time";
    if (field->getType() == kYpMFNode) {
        value.clear();
        auto* list = static_cast<YpMFNode*>(field);
        for (int i = 0; i < list->getCount(); ++i) value += nameOf(list->get1Value(i)) + " ";
        // Each name brings its own trailing space: a node A and an unnamed one give "[ A default
        // ]", an empty list gives "[ ]".
        value = "[ " + value + "]";
    }
    note(label + "=" + value);
}

void NodeScene::watch(YpNode* n, const char* field) {
    const int i = fieldIndex(n, field);
    YpNodeFields::setObserved(n->getFieldBlock(), i, 1);
    std::lock_guard<std::mutex> lock(mutex_);
    // The table is keyed by the field object recordDispatch() receives. The label is built once,
    // here, and watching the same field again replaces it.
    watched_[n->getFieldBlock()->getField(i)] = nameOf(n) + "." + field;
}

void NodeScene::updateCurrentViewpoint(YpViewpoint* v, int reason) {
    note("current " + nameOf(static_cast<YpNode*>(v)) + " " + std::to_string(reason));
}
void NodeScene::updateViewpointBinding(YpViewpoint* v, int reason) {
    note("unbound " + nameOf(static_cast<YpNode*>(v)) + " " + std::to_string(reason));
}
void NodeScene::updateCurrentViewpointTransform(YpViewpoint* v, const KqrMatrix& m) {
    char text[96];
    // Only the translation row of the matrix is written; a line longer than 95 characters is cut
    // off.
    std::snprintf(text, sizeof text, "transform %s %g %g %g",
                  nameOf(static_cast<YpNode*>(v)).c_str(), double(m[3][0]), double(m[3][1]),
                  double(m[3][2]));
    note(text);
}
void NodeScene::updateViewpointActiveStatus(YpViewpoint* v) {
    note("active " + nameOf(static_cast<YpNode*>(v)));
}
void NodeScene::navigationInfoBound(YpNavigationInfo* info) {
    note("navigation " + nameOf(static_cast<YpNode*>(info)));
}

void NodeScene::cascade(const std::function<void()>& fn) {
    submitFn(manager, 1, 14, [&] {
        {
            // The lock covers just the flag. Holding it across fn() would block the first note()
            // made from inside.
            std::lock_guard<std::mutex> lock(mutex_);
            inCascade_ = true;
        }
        fn();
        std::lock_guard<std::mutex> lock(mutex_);
        inCascade_ = false;
        return kYpSuccess;
    });
}

void NodeScene::drain() {
    // Everything below level 14 runs first; a second round catches work that
    // the first one queued.
    for (int i = 0; i < 2; ++i) submitFn(manager, 1, 14, [] { return kYpSuccess; });
}

bool NodeScene::load(const std::string& body) {
    bool ok = false;
    cascade([&] {
        // The parse is kept in a member, so it outlives this cascade until the next load or the
        // destructor replaces it.
        parse_ = std::make_unique<Parse>(world(body), this);
        // This leaves only the lambda: ok stays false, root gains no nodes, and the drain below
        // still runs.
        if (parse_->result != 0) return;
        AuditedMFNode& roots = parse_->parser->getRoots();
        for (int i = 0; i < roots.getCount(); ++i) {
            YpNode* n = roots.get1Value(i)->instantiateChildren(this, nullptr);
            n->initializeSubtree(this);
            root->appendChild(n);
            n->setLive(1);
        }
        // Collecting is on just while the tree is walked and must be off again before the initial
        // binding is finished. The walk starts at root, so nodes from an earlier load are visited
        // too.
        stacks.setCollecting(1);
        root->collectBindables(&stacks);
        stacks.setCollecting(0);
        stacks.finishInitialBinding();
        ok = true;
    });
    // The notices of the initial binding come after the tick; tests start
    // from a settled world.
    drain();
    return ok;
}

YpNode* NodeScene::node(const char* name) {
    YpNode* found = nullptr;
    // Depth first, parents before children: with duplicate names the first one met wins, and the
    // remaining calls return at once.
    std::function<void(YpNode*)> walk = [&](YpNode* n) {
        if (found || !n) return;
        if (n->getDefName() && std::strcmp(n->getDefName(), name) == 0) {
            found = n;
            return;
        }
        n->forEachChild(walk);
    };
    walk(root);
    return found;
}

// ---- recording render action

YpRenderLight* RecordingRenderAction::addDirectionalLight(YpDirectionalLight* light) {
    scene_->note("add " + nameOf(light));
    return YpRenderAction::addDirectionalLight(light);
}

YpRenderLight* RecordingRenderAction::addPointLight(YpPointLight* light) {
    scene_->note("add " + nameOf(light));
    return YpRenderAction::addPointLight(light);
}

void RecordingRenderAction::removeLight(YpRenderLight* light) {
    // The node's name is read before the base class gets the light to remove.
    scene_->note("remove " + nameOf(light->getNode()));
    YpRenderAction::removeLight(light);
}

void RecordingRenderAction::pushMatrix(const KqrMatrix& m) {
    scene_->note("push");
    YpRenderAction::pushMatrix(m);
}

void RecordingRenderAction::setFog(int kind, const float colour[3], float range) {
    scene_->note("fog " + std::to_string(kind));
    YpRenderAction::setFog(kind, colour, range);
}

void RecordingRenderAction::disableFog() {
    scene_->note("no fog");
    YpRenderAction::disableFog();
}

// ---- marks

MarkNode::MarkNode(NodeScene* scene, const char* name, uint32_t flags)
    : YpNode(nullptr, nullptr, scene), scene_(scene), name_(name), flags_(flags) {
    // name_ keeps the caller's pointer, not a copy, so the string must outlive the node; a literal
    // does.
    setName(name);
}

// ---- fields

namespace {
template <class F>
F* field(YpNode* node, const char* name) {
    // The cast is unchecked: F has to match the field's real type.
    return static_cast<F*>(fieldOf(node, name));
}
int index(YpNode* node, const char* name) { return fieldIndex(node, name); }
}  // namespace

void sendBool(YpNode* node, const char* name, bool value) {
    // The value is stored in the field first, since sendEventIn() is given only the block and the
    // index.
    field<YpSFBool>(node, name)->value = value ? 1 : 0;
    YpNodeFields::sendEventIn(node->getFieldBlock(), index(node, name));
}

void sendFloat(YpNode* node, const char* name, float value) {
    field<YpSFFloat>(node, name)->value = value;
    YpNodeFields::sendEventIn(node->getFieldBlock(), index(node, name));
}

void sendInt(YpNode* node, const char* name, int32_t value) {
    field<YpSFInt32>(node, name)->value = value;
    YpNodeFields::sendEventIn(node->getFieldBlock(), index(node, name));
}

void sendString(YpNode* node, const char* name, const char* value) {
    field<YpSFString>(node, name)->value = value;
    YpNodeFields::sendEventIn(node->getFieldBlock(), index(node, name));
}

void sendVec3(YpNode* node, const char* name, float x, float y, float z) {
    // Writes three floats in place, so the named field must hold at least three.
    float* v = field<YpSFFloats>(node, name)->value;
    v[0] = x;
    v[1] = y;
    v[2] = z;
    YpNodeFields::sendEventIn(node->getFieldBlock(), index(node, name));
}

void sendNodes(YpNode* node, const char* name, std::vector<YpNode*> nodes) {
    ypMFNodeSetValueAsEventIn(fieldOf(node, name), node->getFieldBlock(), index(node, name),
                              int(nodes.size()), nodes.data());
}

void sendNode(YpNode* node, const char* name, YpNode* value) {
    ypSFNodeSetValueAsEventIn(fieldOf(node, name), node->getFieldBlock(), index(node, name), value);
}

bool boolOf(YpNode* node, const char* name) {
    YpField* f = fieldOf(node, name);
    // Updating first lets the read see the field's current value rather than what was last stored.
    YpField::update(f, node->getFieldBlock(), index(node, name));
    return static_cast<YpSFBool*>(f)->value != 0;
}

std::vector<YpNode*> nodesOf(YpNode* node, const char* name) {
    auto* f = static_cast<YpMFNode*>(fieldOf(node, name));
    YpField::update(f, node->getFieldBlock(), index(node, name));
    std::vector<YpNode*> out;
    // The result is a snapshot of plain pointers; no references are taken here.
    for (int i = 0; i < f->getCount(); ++i) out.push_back(f->get1Value(i));
    return out;
}
