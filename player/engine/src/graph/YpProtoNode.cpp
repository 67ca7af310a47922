/*
 * Builds an instance of a PROTO type. The constructor copies the type's body templates, then the
 * routes among them, then the IS connections between the interface fields and the body, and keeps
 * the root copies in roots_. instantiateChildren() later has the template roots turned into real
 * nodes, and replaceRoot() puts a new node in the old one's slot. Taking in a root means both a
 * reference and a holder entry. An instance without a usable body has no roots, so the traversal
 * methods have to cope with a null first().
 */
#include <playercore/YpProtoNode.h>

#include "GraphLog.h"

#include <playercore/YpExecutionContext.h>
#include <playercore/YpNodeType.h>
#include <playercore/YpRouteTable.h>
#include <playercore/YpTemplateNode.h>

#include <algorithm>
#include <unordered_set>

namespace {

// The PROTO types whose bodies this thread is materialising: an instance of
// one of them inside its own body would instance forever.
std::vector<YpNodeType*>& activeTypes() {
    // Thread local, so that a type being built on one thread does not stop its instances on
    // another. instantiateChildren() pushes and pops the entries.
    static thread_local std::vector<YpNodeType*> types;
    return types;
}

const char* declName(YpNodeType* type, int index) { return type->getDecl(index).name.getString(); }

// Copies the routes among the templates reached from `templ` to their copies.
void copyRoutes(YpNode* templ, YpCopyMap& map, std::unordered_set<YpNode*>& visited) {
    // Routes can form cycles and a node can have several parents; the set ends the walk and keeps
    // a route from being copied twice.
    if (!visited.insert(templ).second) return;
    YpNode* copy = map.find(templ);
    if (!copy) {
        graphWarning(0x80000546, "Error building node of type %s", templ->getTypeName());
        return;
    }
    YpNodeFields* block = templ->getFieldBlock();
    YpRouteTable* t = block ? block->getRouteTable() : nullptr;
    for (int b = 0; t && b < t->getNumBuckets(); ++b) {
        for (YpRouteEntry* e = t->first(uint16_t(b)); e; e = e->next) {
            // Incoming entries are skipped, because a route is added from its source end.
            if (!e->isOutgoing()) continue;
            auto* link = static_cast<YpRouteLink*>(e);
            // A destination outside the copied body has no entry in the map; such a route is
            // reported and dropped.
            YpNode* to =
                link->destination->getNode() ? map.find(link->destination->getNode()) : nullptr;
            if (to)
                YpNodeFields::addRoute(copy->getFieldBlock(), link->sourceIndex,
                                       to->getFieldBlock(), link->destinationIndex, -1, false,
                                       false);
            else
                graphWarning(0x80000546, "Error building node of type %s", templ->getTypeName());
        }
    }
    templ->forEachChild([&](YpNode* child) { copyRoutes(child, map, visited); });
}

// Does nothing if the block has no route table or the index lies past the table's fields.
void setState(YpNodeFields* block, int index, uint16_t state) {
    YpRouteTable* t = block->getRouteTable();
    if (t && index < t->getNumFields()) t->entry(index).state = state;
}

// An interface event replaces a node value: the field gives up what it held.
void releaseNodes(YpField* f, YpNodeAuditor* holder) {
    if (f->getType() == kYpSFNode) static_cast<YpSFNode*>(f)->setValue(nullptr, holder);
    if (f->getType() == kYpMFNode) static_cast<YpMFNode*>(f)->setNumValues(0, holder);
}

}  // namespace

YpNode* YpProtoNode::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    type->setTypeId(YpTypeRegistry::instance().getOrCreate(&kYpProtoNodeGuid,
                                                           YpTypeRegistry::instance().nodeBase()));
    return new YpProtoNode(block, type, scene);
}

YpProtoNode::YpProtoNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpNode(block, type, scene) {
    // The interface fields must be set up before copyBody(), which reads them when it connects the
    // IS entries.
    type->initNodeFields(block, scene, false);
    const std::vector<YpNodeType*>& active = activeTypes();
    // For a type P whose body holds another P, the outer instance is built while P is not listed.
    // The inner one is built during the outer's instantiateChildren(), finds P listed and stays
    // without a body, which ends the recursion.
    const bool recursive = std::find(active.begin(), active.end(), type) != active.end();
    const AuditedMFNode* body = type->getBodyRoots();
    if (recursive || !body || body->getCount() == 0) {
        graphWarning(0x800006BC,
                     "PROTO node has no implementation nodes or EXTERNPROTO could not be loaded");
        return;
    }
    copyBody(type);
}

YpProtoNode::~YpProtoNode() {
    for (YpNode* root : roots_) {
        // The holder entry goes first, since unref() may destroy the root.
        root->removeHolder(this);
        root->unref();
    }
}

YpNode* YpProtoNode::getRoot(int i) const {
    return i >= 0 && size_t(i) < roots_.size() ? roots_[size_t(i)] : nullptr;
}

// Every instance gets its own copy of the body, its routes and its IS wiring.
void YpProtoNode::copyBody(YpNodeType* type) {
    // One map serves all roots: a node used below two of them is copied once, and both share that
    // copy.
    YpCopyMap map;
    const AuditedMFNode* body = type->getBodyRoots();
    for (int i = 0; i < body->getCount(); ++i) {
        YpNode* root = body->get1Value(i);
        // Null roots are skipped, so an index into roots_ can differ from the index in the type's
        // body: a body of A, null, B gives roots_ 0 and 1.
        if (!root) continue;
        YpNode* copy = YpTemplateNode::copy(root, map);
        copy->ref();
        copy->addHolder(this);
        roots_.push_back(copy);
    }
    // Routes wait until all roots are copied, because a route from below the first root may end
    // below the second. The IS entries follow for the same reason: they look up their body nodes
    // in the full map.
    std::unordered_set<YpNode*> visited;
    for (int i = 0; i < body->getCount(); ++i)
        if (YpNode* root = body->get1Value(i)) copyRoutes(root, map, visited);
    connectIsEntries(type, map);
}

void YpProtoNode::connectIsEntries(YpNodeType* type, YpCopyMap& map) {
    YpNodeFields* self = getFieldBlock();
    for (const YpIsEntry& e : type->getIsEntries()) {
        auto* bodyNode = dynamic_cast<YpNode*>(e.node);
        YpNode* copy = bodyNode ? map.find(bodyNode) : nullptr;
        YpNodeFields* cb = copy ? copy->getFieldBlock() : nullptr;
        YpField* f = self->getField(e.interfaceField);
        YpField* g = cb ? cb->getField(e.nodeField) : nullptr;
        // Both fields must exist and have the same type. An entry that fails is reported and left
        // out, and the remaining ones are still connected.
        if (!f || !g || f->getType() != g->getType()) {
            // The name comes from the template node, as there may be no copy to ask. It stays
            // empty if the node or the field index is not valid.
            const char* nodeField = bodyNode && bodyNode->getFieldBlock() &&
                                            e.nodeField < bodyNode->getFieldBlock()->getNumFields()
                                        ? declName(bodyNode->getNodeType(), e.nodeField)
                                        : "";
            graphError(0xC00005D0, "Invalid IS mapping: %s IS %s", nodeField,
                       declName(type, e.interfaceField));
            continue;
        }
        const int kf = self->getKind(e.interfaceField);
        const int kg = cb->getKind(e.nodeField);
        const int fi = e.interfaceField, gi = e.nodeField;
        const char* name = declName(type, fi);
        // The interface kind decides which body kinds fit and which way values travel: a field is
        // copied once, an eventIn is routed from the interface into the body, an eventOut from the
        // body to the interface, and an exposedField both ways.
        switch (kf) {
            case kYpKindField:
                // No route is made for a plain field: the body gets the interface value as it is
                // at construction.
                if (kg == kYpKindField || kg == kYpKindExposedField)
                    g->copyValue(*f, copy);
                else
                    graphError(0xC00005D4, "'%s' field in PROTO interface unmatched to IS field",
                               name);
                break;
            case kYpKindEventIn:
                if (kg == kYpKindEventIn || kg == kYpKindExposedField) {
                    YpNodeFields::addRoute(self, fi, cb, gi, -1, true, true);
                    setState(cb, gi, kg == kYpKindExposedField ? 3 : 0);
                    setState(self, fi, 0);
                    // The copy may have brought a node value from the template. For the two node
                    // field types it is dropped here; other field types keep theirs.
                    releaseNodes(g, copy);
                } else {
                    graphError(0xC00005D2, "'%s' eventIn in PROTO interface unmatched to IS field",
                               name);
                }
                break;
            case kYpKindEventOut:
                if (kg == kYpKindEventOut || kg == kYpKindExposedField) {
                    YpNodeFields::addRoute(cb, gi, self, fi, -1, false, true);
                    setState(cb, gi, 3);
                    setState(self, fi, 1);
                    // Here the interface field is the receiver, so it is the one emptied, with
                    // this instance as the holder.
                    releaseNodes(f, this);
                } else {
                    graphError(0xC00005D3, "'%s' eventOut in PROTO interface unmatched to IS field",
                               name);
                }
                break;
            default:
                // Nothing but an exposedField in the body can both take and send the value, so
                // other kinds are refused.
                if (kg == kYpKindExposedField) {
                    YpNodeFields::addRoute(cb, gi, self, fi, -1, false, true);
                    YpNodeFields::addRoute(self, fi, cb, gi, -1, true, true);
                    setState(cb, gi, 1);
                    releaseNodes(g, copy);
                } else {
                    graphError(0xC00005D1,
                               "'%s' exposedField in PROTO interface not matched in IS field",
                               name);
                }
                break;
        }
        // The body field no longer counts as default once it is tied to the interface. The
        // exception is an eventIn or eventOut on an exposedField, which keeps the default flag
        // copied from the template: eventIn IS eventIn clears the flag, eventIn IS exposedField
        // leaves it.
        if (!(kg == kYpKindExposedField && (kf == kYpKindEventIn || kf == kYpKindEventOut)))
            cb->setDefault(gi, false);
    }
}

YpNode* YpProtoNode::instantiateChildren(YpExecutionContext* scene, YpSceneLoader* loader) {
    // A path through the children that leads back to this instance ends here instead of recursing.
    if (flags_ & kInstantiating) return this;
    YpNode::instantiateChildren(scene, loader);
    flags_ |= kInstantiating;
    // Saved before the loop, since work on one root may change the scene's index; each template
    // root then starts from the same value.
    const int baseIndex = scene ? scene->getBaseURLIndex() : -1;
    // Must be matched by the pop below. While the type is listed, the constructor gives further
    // instances of it no body on this thread.
    activeTypes().push_back(getNodeType());
    // The size and the element are read anew on each pass, because replaceRoot() and
    // nodeDestroyed() alter roots_.
    for (size_t i = 0; i < roots_.size(); ++i) {
        // Roots that have already become real nodes need no second pass.
        if (!roots_[i]->isTemplate()) continue;
        if (scene) scene->setBaseURLIndex(baseIndex);
        roots_[i]->instantiateChildren(scene, loader);
    }
    activeTypes().pop_back();
    flags_ &= uint16_t(~kInstantiating);
    return this;
}

void YpProtoNode::initializeSubtree(YpExecutionContext* scene) {
    if (flags_ & kSubtreeInitialised) return;
    YpNode::initializeSubtree(scene);
    for (YpNode* root : roots_) root->initializeSubtree(scene);
}

void YpProtoNode::replaceRoot(YpNode* oldRoot, YpNode* newRoot) {
    for (YpNode*& root : roots_) {
        if (root != oldRoot) continue;
        // The new root is held before the old one is let go, so it survives even if the old one
        // was all that kept it alive.
        newRoot->ref();
        newRoot->addHolder(this);
        root = newRoot;
        oldRoot->removeHolder(this);
        oldRoot->unref();
        return;
    }
}

void YpProtoNode::replaceNode(YpNode* oldNode, YpNode* newNode) {
    // The old node may be a body root, a field value or both, so both places are updated.
    replaceRoot(oldNode, newNode);
    YpNode::replaceNode(oldNode, newNode);
}

// A node that only Script fields take (it may be an ancestor) is not drawn
// through this instance: its changes go no further here.
bool YpProtoNode::heldOnlyForScripts(YpNode* child) {
    // True if the child was found in at least one field and each field holding it feeds only
    // scripts. A child in one script field and one ordinary field gives false, and so does a child
    // found in no field.
    bool found = false, traversed = false;
    forEachFieldChild([&](YpNode* held, int i) {
        if (held != child) return;
        found = true;
        traversed = traversed || !getNodeType()->feedsOnlyScripts(uint16_t(i));
    });
    return found && !traversed;
}

void YpProtoNode::childChanged(uint32_t mask, YpNode* child) {
    // The first root is exempt from the script test, so its changes go on even if a script field
    // holds it too.
    if (child != first() && child != this && heldOnlyForScripts(child)) return;
    if (child == first() || child != this)
        YpNode::childChanged(mask, child);
    else if (first())
        first()->childChanged(mask, first());
}

void YpProtoNode::nodeDestroyed(YpNode* node) {
    auto it = std::find(roots_.begin(), roots_.end(), node);
    if (it != roots_.end()) {
        // The entry is struck out without unref(). If it was the first, the next root now stands
        // for the instance.
        roots_.erase(it);
        return;
    }
    YpNode::nodeDestroyed(node);
}

// A body root is forgotten as before; a node of the fields is let go.
void YpProtoNode::letGo(YpNode* node) {
    if (std::find(roots_.begin(), roots_.end(), node) != roots_.end())
        nodeDestroyed(node);
    else
        YpNode::letGo(node);
}

// ---- traversal: the first root stands for the instance

void YpProtoNode::render(YpRenderAction* a) {
    if (first()) first()->render(a);
}
int YpProtoNode::isTemplate() { return first() ? first()->isTemplate() : 0; }
// With no root the instance answers yes to any type asked for, while castTo() still yields null,
// so a yes here does not promise a usable cast.
int YpProtoNode::isOfType(const YpGuid& g) { return first() ? first()->isOfType(g) : 1; }
YpNode* YpProtoNode::castTo(const YpGuid& g) { return first() ? first()->castTo(g) : nullptr; }
void YpProtoNode::computeBoundingBox(YpBox3f& box) {
    // Without a root the caller's box stays as it was passed in.
    if (first()) first()->computeBoundingBox(box);
}
const YpBox3f& YpProtoNode::getBoundingBox() {
    return first() ? first()->getBoundingBox() : YpNode::getBoundingBox();
}
void YpProtoNode::computeBoundingBox2(YpBox3f& box) {
    if (first()) first()->computeBoundingBox2(box);
}
const YpBox3f& YpProtoNode::getBoundingBox2() {
    // Without a root this ends in YpNode::getBoundingBox(), by way of the method above.
    return first() ? first()->getBoundingBox2() : getBoundingBox();
}
uint32_t YpProtoNode::getContentFlags() { return first() ? first()->getContentFlags() : 0; }
void YpProtoNode::traverseFlagged(YpRenderAction* a, uint32_t mask) {
    if (first()) first()->traverseFlagged(a, mask);
}
void YpProtoNode::pick(YpPickAction* a) {
    if (first()) first()->pick(a);
}
int YpProtoNode::isSensorActive() { return first() ? first()->isSensorActive() : 0; }
int YpProtoNode::hasActiveSensorBelow() { return first() ? first()->hasActiveSensorBelow() : 0; }
int YpProtoNode::isSensorEnabled() { return first() ? first()->isSensorEnabled() : 0; }
int YpProtoNode::hasEnabledSensorBelow() { return first() ? first()->hasEnabledSensorBelow() : 0; }
void YpProtoNode::collectBindables(YpBindStacks* s) {
    if (first()) first()->collectBindables(s);
}
void YpProtoNode::processPointer(YpPointerAction* a) {
    if (first()) first()->processPointer(a);
}
void YpProtoNode::collide(YpCollisionAction* a) {
    if (first()) first()->collide(a);
}
void YpProtoNode::setLive(int flag) {
    // The flag is not stored in the instance: without a root it is dropped, and isLive() then
    // returns 0.
    if (first()) first()->setLive(flag);
}
int YpProtoNode::isLive() { return first() ? first()->isLive() : 0; }
void YpProtoNode::invalidateCache() {
    if (first()) first()->invalidateCache();
}
