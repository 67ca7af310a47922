// The event cascade: simulates, without running the world, every event its
// routes and scripts could carry. A field's value is a set of possible values
// or unknown; standard nodes fire every routed eventOut with an unknown value
// at any time; Scripts run abstractly. The simulation repeats until no record
// of possible values grows, so what it leaves holds for every run of the world.
// Within one cascade a field sends again only what it has not sent yet, as a
// player sends each eventOut once per time stamp, so route cycles settle.
#include "VPCascade.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>
#include <sceneslimcore/VPScene.h>
#include "VPPrune.h"

namespace {

// Sweeps that keep learning something this often count as a loop that does not end.
constexpr int kMaxSweeps = 1000;
// A set of more possible values than this helps no pass: it counts as unknown,
// which keeps merging linear in the number of instances a body is copied for.
constexpr size_t kMaxValues = 64;

// Compares element i of a with element j of b. Float types are stored flat, k floats to an
// element, so element 2 of an SFVec3f set covers floats 6 to 8, and one differing component makes
// the elements differ.
bool sameLoose(const VPValue& a, size_t i, const VPValue& b, size_t j) {
    if (a.elementType != b.elementType) return false;
    // Set membership: a not-a-number value is the same as another, so sets settle.
    auto nan = [](double x) { return std::isnan(x); };
    switch (a.elementType) {
        case VPField::SFTime:
            return a.times[i] == b.times[j] || (nan(a.times[i]) && nan(b.times[j]));
        case VPField::SFFloat:
        case VPField::SFVec2f:
        case VPField::SFVec3f:
        case VPField::SFColor:
        case VPField::SFRotation: {
            int k = VPValue::floatsPerElement(a.elementType);
            for (int c = 0; c < k; ++c) {
                float x = a.floats[i * k + c], y = b.floats[j * k + c];
                if (!(x == y) && !(nan(x) && nan(y))) return false;
            }
            return true;
        }
        default: return sameElement(a, i, b, j);
    }
}

// A linear search. It stays cheap because mergeFuzzy turns a set of plain values into unknown
// before it grows long, and looks nodes up in a hash set instead.
bool contains(const VPValue& set, const VPValue& v, size_t i) {
    for (size_t k = 0; k < set.size(); ++k)
        if (sameLoose(set, k, v, i)) return true;
    return false;
}

// Gives an event field with no value yet the zero of its type. Callers must keep string, image,
// node and list types away, since the default branch takes whatever it gets for a type made of
// floats.
void appendZero(VPValue& v) {
    switch (v.elementType) {
        case VPField::SFBool:
        case VPField::SFInt32: v.ints.push_back(0); break;
        case VPField::SFTime: v.times.push_back(0); break;
        default:
            v.floats.insert(v.floats.end(), VPValue::floatsPerElement(v.elementType), 0.0f);
            break;
    }
}

// Types whose possible values are listed one by one in a field's record. Vectors, colours,
// rotations, strings, images and lists other than MFNode are marked unknown as soon as storeEvent
// makes the record.
bool isTracked(int t) {
    return t == VPField::SFBool || t == VPField::SFInt32 || t == VPField::SFFloat ||
           t == VPField::SFTime || t == VPField::SFNode || t == VPField::MFNode;
}

// Equal as sets, in whatever order: {1, 2} matches {2, 1}. Equal size plus one-way inclusion is
// enough as long as neither set holds duplicates. Two unknown events match, but an unknown one
// does not match a known one.
bool sameEvent(const VPFuzzyValue& a, const VPFuzzyValue& b) {
    if (!a.valueKnown || !b.valueKnown) return !a.valueKnown && !b.valueKnown;
    if (a.values.size() != b.values.size()) return false;
    for (size_t i = 0; i < b.values.size(); ++i)
        if (!contains(a.values, b.values, i)) return false;
    return true;
}

// Sets a usage bit on the node's own entry for the field and on its type's
// declaration (a PROTO's interface for its instances).
void flagEntry(VPNode* node, VPField* field, uint32_t bits) {
    VPNodeField* own = findField(node, field);
    VPNodeField* decl = node->baseProto ? findField(node->baseProto, field) : nullptr;
    VP_CHECK_TEXT(own || decl, "fieldFound");
    if (own) own->flags |= bits;
    if (decl) decl->flags |= bits;
}

// Pushes in reverse so that the stack gives the nodes back in the order of the settings. Null
// entries are skipped here.
void pushNodes(std::vector<VPWalkNode>& stack, const std::vector<VPNodeField*>& settings,
               VPNode* proto) {
    for (size_t i = settings.size(); i-- > 0;) {
        VPNodeField* e = settings[i];
        if (!e->value || !holdsNodes(e->field)) continue;
        for (size_t k = e->value->nodes.size(); k-- > 0;)
            if (VPNode* n = e->value->nodes[k]) stack.push_back({n, proto});
    }
}

// Depth-first walk with its own stack, so deep scenes do not use up the call stack. A node reached
// along several paths is listed once, with the PROTO of the first path. With bodies set, the walk
// enters PROTO declarations; with implementations set, it enters the copies of a body held by the
// instances. The visited flags must be clear on entry, and no second walk may start before this
// one ends.
std::vector<VPWalkNode> walk(std::vector<VPWalkNode> stack, bool bodies, bool implementations) {
    std::vector<VPWalkNode> out;
    while (!stack.empty()) {
        VPWalkNode w = stack.back();
        stack.pop_back();
        VPNode* n = w.node;
        if (!n || n->visited) continue;
        n->visited = true;
        out.push_back(w);
        switch (n->nodeType) {
            case VPNode::PROTO:
                if (bodies)
                    for (size_t i = n->body.size(); i-- > 0;) stack.push_back({n->body[i], n});
                break;
            case VPNode::SCRIPT:
                pushNodes(stack, n->scriptFields, w.proto);
                pushNodes(stack, n->fields, w.proto);
                break;
            case VPNode::OTHER:
                if (implementations)
                    for (size_t i = n->implementation.size(); i-- > 0;)
                        stack.push_back({n->implementation[i], w.proto});
                pushNodes(stack, n->fields, w.proto);
                break;
            default: break;
        }
    }
    // Exactly the listed nodes were marked, so this leaves the flags clear for the next walk.
    for (const VPWalkNode& w : out) w.node->visited = false;
    return out;
}

}  // namespace

// ---- record operations ----

bool holdsNodes(const VPField* field) {
    return field->theType == VPField::SFNode || field->theType == VPField::MFNode;
}

// True just for instances whose body is known. Instances of an EXTERNPROTO, standard nodes among
// them, are opaque to the simulation and go through changesByItself instead.
bool isProtoInstance(const VPNode* node) {
    return node->nodeType == VPNode::OTHER && node->baseProto &&
           node->baseProto->nodeType == VPNode::PROTO;
}

// Tells whether a field can take new values with no event coming in. For an EXTERNPROTO that is
// not built in, an exposedField counts as well, as its implementation may write it. So
// TimeSensor.fraction_changed qualifies, while translation of a Transform changes through events
// alone.
bool changesByItself(const VPNode* node, const VPField* field) {
    if (node->nodeType != VPNode::OTHER || !node->baseProto ||
        node->baseProto->nodeType != VPNode::EXTERNPROTO)
        return false;
    // Node values of an unseen implementation are its own nodes, never the world's.
    if (holdsNodes(field)) return false;
    if (field->theClass == VPField::EVENT_OUT) return true;
    return field->theClass == VPField::EXPOSED_FIELD && !node->baseProto->builtIn;
}

VPFuzzyValue* findRecord(VPNode* node, VPField* field) {
    for (VPFuzzyValue* r : node->values)
        if (r->field == field) return r;
    return nullptr;
}

// Copies one element, choosing the storage by the type of src; dst must have the same element
// type, which is not checked here.
void appendElement(VPValue& dst, const VPValue& src, size_t i) {
    switch (src.elementType) {
        case VPField::SFBool:
        case VPField::SFInt32: dst.ints.push_back(src.ints[i]); break;
        case VPField::SFTime: dst.times.push_back(src.times[i]); break;
        case VPField::SFString: dst.strings.push_back(src.strings[i]); break;
        case VPField::SFNode: dst.nodes.push_back(src.nodes[i]); break;
        case VPField::SFImage: dst.images.push_back(src.images[i]); break;
        default: {
            int k = VPValue::floatsPerElement(src.elementType);
            dst.floats.insert(dst.floats.end(), src.floats.begin() + i * k,
                              src.floats.begin() + (i + 1) * k);
            break;
        }
    }
}

// Adds the values of src to dst and returns whether dst grew. Sets only grow, and unknown is the
// end state that nothing leaves; this is what lets the sweeps come to rest. Values are dropped
// when a set turns unknown, so valueKnown has to be tested before values is read.
bool mergeFuzzy(VPFuzzyValue& dst, const VPFuzzyValue& src, bool mapToOriginals) {
    if (!dst.valueKnown) return false;
    int elem = dst.values.elementType;
    // Values of another type would be read with this type's layout.
    VP_CHECK_TEXT(!src.valueKnown || src.values.size() == 0 || src.values.elementType == elem,
                  "src->field->theType == dst->field->theType");
    if (!src.valueKnown) {
        dst.valueKnown = false;
        dst.values = VPValue(elem);
        return true;
    }
    int t = dst.field->theType;
    if (t == VPField::SFImage || (VPField::isMFField(t) && t != VPField::MFNode)) {
        // Lists and images are not tracked: any value makes the set unknown.
        VP_CHECK_TEXT(dst.values.size() == 0, "fuzzyValue->values == NULL");
        dst.valueKnown = false;
        return true;
    }
    bool added = false;
    if (elem == VPField::SFNode) {
        // Node sets have no upper size, so membership goes through a hash set and not the linear
        // search used for plain values.
        std::unordered_set<VPNode*> have(dst.values.nodes.begin(), dst.values.nodes.end());
        for (VPNode* n : src.values.nodes) {
            if (!n) continue;
            // Replaces a node of a body copy by the body node it was copied from, so that a
            // PROTO's records name nodes of the PROTO. The check holds the rule that an original
            // is not itself a copy.
            if (mapToOriginals && n->shadowedNode) {
                n = n->shadowedNode;
                VP_CHECK_TEXT(!n->shadowedNode, "original->shadowedNode == NULL");
            }
            if (!have.insert(n).second) continue;
            dst.values.nodes.push_back(n);
            added = true;
        }
        return added;
    }
    for (size_t i = 0; i < src.values.size(); ++i) {
        if (contains(dst.values, src.values, i)) continue;
        // The element is not in dst, which already holds the other truth value: {0} merged with
        // {1} becomes unknown.
        if (t == VPField::SFBool && dst.values.size() > 0) {
            // Both truth values are possible.
            dst.valueKnown = false;
            dst.values = VPValue(elem);
            return true;
        }
        appendElement(dst.values, src.values, i);
        added = true;
        // The 65th distinct value tips the set into unknown; 64 are still kept.
        if (dst.values.size() > kMaxValues) {
            dst.valueKnown = false;
            dst.values = VPValue(elem);
            return true;
        }
    }
    return added;
}

// Merges into result what the field may hold. On a PROTO instance the answer is the union over the
// body fields linked to it. Otherwise the field's record counts, and without a record its starting
// value: the setting for a field or exposedField, zero for a simple event type, unknown for a
// string or image event. Nothing is stored, so reading does not count as growth.
void readField(VPNode* node, VPField* field, VPFuzzyValue& result, bool mapToOriginals) {
    if (isProtoInstance(node)) {
        bool linked = false;
        for (const VPIsLink& link : node->isLinks) {
            if (link.protoField != field) continue;
            readField(link.node, link.nodeField, result, mapToOriginals);
            linked = true;
        }
        if (linked) return;
    }
    if (VPFuzzyValue* record = findRecord(node, field)) {
        mergeFuzzy(result, *record, mapToOriginals);
        return;
    }
    VPFuzzyValue v(field);
    int c = field->theClass, t = field->theType;
    if (changesByItself(node, field)) {
        v.valueKnown = false;
    } else if (c == VPField::FIELD || c == VPField::EXPOSED_FIELD) {
        VPNodeField* setting = effectiveSetting(node, field);
        if (setting->value)
            for (size_t i = 0; i < setting->value->size(); ++i)
                appendElement(v.values, *setting->value, i);
    } else if (t == VPField::SFString || t == VPField::SFImage) {
        v.valueKnown = false;
    } else if (!VPField::isMFField(t) && t != VPField::SFNode) {
        appendZero(v.values);
    }
    mergeFuzzy(result, v, mapToOriginals);
}

// ---- walks ----

std::vector<VPWalkNode> collectNodes(VPScene& scene, bool bodies, bool implementations) {
    std::vector<VPWalkNode> stack;
    for (size_t i = scene.roots.size(); i-- > 0;) stack.push_back({scene.roots[i], nullptr});
    return walk(std::move(stack), bodies, implementations);
}

// Lists the nodes from the given ones downwards, without entering PROTO declarations. The
// enclosing PROTO is not passed on, as the callers do not need it.
std::vector<VPNode*> collectBelow(const std::vector<VPNode*>& first, bool implementations) {
    std::vector<VPWalkNode> stack;
    for (size_t i = first.size(); i-- > 0;) stack.push_back({first[i], nullptr});
    std::vector<VPNode*> out;
    for (const VPWalkNode& w : walk(std::move(stack), false, implementations))
        out.push_back(w.node);
    return out;
}

// Marks PROTOs whose use this world does not fully show. First come those without an instance in
// the world or in its body copies, then whatever their bodies instantiate. If A has no instance
// and uses B, then B is frozen too, even when the world has a B of its own. The flag is set before
// a PROTO is queued, so each is queued once and recursion ends.
void computeFrozenProtos(VPScene& scene) {
    std::unordered_set<VPNode*> live;
    for (const VPWalkNode& w : collectNodes(scene, false, true))
        if (isProtoInstance(w.node)) live.insert(w.node->baseProto);
    std::vector<VPNode*> pending;
    for (VPNode* proto : scene.protoList) {
        proto->frozen = !live.count(proto);
        if (proto->frozen) pending.push_back(proto);
    }
    // What a frozen PROTO uses is used where this world cannot see, too.
    while (!pending.empty()) {
        VPNode* proto = pending.back();
        pending.pop_back();
        for (VPNode* n : collectBelow(proto->body, false)) {
            if (!isProtoInstance(n) || n->baseProto->frozen) continue;
            n->baseProto->frozen = true;
            pending.push_back(n->baseProto);
        }
    }
}

// ---- the cascade ----

void VPCascade::post(bool deliver, VPNode* node, VPFuzzyValue event, const char* context) {
    work_.push_back({deliver, node, std::move(event), context});
}

void VPCascade::runCascade() {
    while (!work_.empty()) {
        // Taken out before it is handled, because handling posts more work and may move the
        // vector's storage. The newest item runs first, which is why the loops that post run
        // backwards.
        Work w = std::move(work_.back());
        work_.pop_back();
        pushContextTexts("%s %s::%s.%s", w.context, w.node->typeName(), w.node->displayName(),
                         w.event.field->name.c_str());
        if (w.deliver)
            deliverEvent(w.node, w.event);
        else
            sendEvent(w.node, w.event);
        popContext();
    }
}

// Adds the event to the record of what the field may hold. For a PROTO instance it goes to the
// linked body fields, so the record sits where the value is used, and the instance keeps one
// itself just for a field that nothing links to.
void VPCascade::storeEvent(VPNode* node, const VPFuzzyValue& event) {
    VPField* field = event.field;
    if (isProtoInstance(node)) {
        bool linked = false;
        for (const VPIsLink& link : node->isLinks) {
            if (link.protoField != field) continue;
            VPFuzzyValue inner = event;
            inner.field = link.nodeField;
            storeEvent(link.node, inner);
            linked = true;
        }
        if (linked) return;
    }
    VPFuzzyValue* record = findRecord(node, field);
    if (!record) {
        VP_CHECK_TEXT(findField(node, field) || findField(node->baseProto, field), "fieldFound");
        // A new record starts with the field's initial value, so the set covers the time before
        // the first event too. An SFInt32 field set to 5 that receives 7 ends up as {5, 7}.
        record = scene_.newFuzzyValue(field);
        node->values.push_back(record);
        recordChanged();
        int t = field->theType, c = field->theClass;
        if (!isTracked(t) || changesByItself(node, field)) {
            record->valueKnown = false;
        } else if (c == VPField::FIELD || c == VPField::EXPOSED_FIELD) {
            VPNodeField* setting = effectiveSetting(node, field);
            if (setting->value) {
                const VPValue& v = *setting->value;
                // For MFNode the record holds the nodes that may be in the list, without order or
                // number, so the whole setting goes in. For single-value types just the first
                // element counts.
                size_t n = t == VPField::MFNode ? v.size() : std::min<size_t>(v.size(), 1);
                for (size_t i = 0; i < n; ++i)
                    if (v.elementType != VPField::SFNode || v.nodes[i])
                        appendElement(record->values, v, i);
            }
        } else if (t != VPField::SFNode && t != VPField::MFNode) {
            appendZero(record->values);
        }
    }
    // Node values must stay known, since later passes need to tell which nodes can be reached.
    // This works because neither changesByItself nor escapeNode yields an unknown value for a node
    // field.
    if (holdsNodes(field))
        VP_CHECK_TEXT(record->valueKnown && event.valueKnown, "fuzzyValue->valueKnown");
    if (mergeFuzzy(*record, event, false)) recordChanged();
}

// Brings one event to its destination. A PROTO instance passes it inwards, an exposedField stores
// it and sends it on, a Script runs its function, and the eventIn of another node ends the path,
// as such a node fires its eventOuts separately in emitEvents.
void VPCascade::deliverEvent(VPNode* node, VPFuzzyValue& event) {
    VP_CHECK_TEXT(node->nodeType == VPNode::SCRIPT || node->nodeType == VPNode::OTHER,
                  "node->nodeType == VPNode::SCRIPT || node->nodeType == VPNode::OTHER");
    VPField* field = event.field;
    flagEntry(node, field, VPNodeField::FIELD_ROUTED_IN);
    if (isProtoInstance(node)) {
        // The instance's exposedField takes the value, wherever its body uses it
        // (an eventIn inside keeps no value of its own).
        if (field->theClass == VPField::EXPOSED_FIELD) storeEvent(node, event);
        // The instance passes the event on to what its copy of the body connects to it.
        for (size_t i = node->isLinks.size(); i-- > 0;) {
            const VPIsLink& link = node->isLinks[i];
            if (link.protoField != field) continue;
            VPFuzzyValue inner = event;
            inner.field = link.nodeField;
            post(true, link.node, std::move(inner), "Event routing to");
        }
        return;
    }
    if (field->theClass == VPField::EXPOSED_FIELD) {
        storeEvent(node, event);
        sendEvent(node, event);
        return;
    }
    VP_CHECK_TEXT(
        field->theClass == VPField::EVENT_IN,
        "field->theClass == VPField::EVENT_IN || field->theClass == VPField::EXPOSED_FIELD");
    if (node->nodeType == VPNode::OTHER) {
        // Added children are among the children from then on.
        if (field->name == "addChildren" && node->baseProto->builtIn) {
            VPNodeField* children = findFieldDecl(node, "children");
            if (children && children->field->theType == VPField::MFNode) {
                VPFuzzyValue added = event;
                added.field = children->field;
                storeEvent(node, added);
            }
        }
        return;
    }
    // A function that has run on this very event since the records last grew
    // would learn nothing new.
    auto& handled = node->handledEvents;
    // Entries from before the last growth are dropped, because the function might now read other
    // values and has to run again for the same event.
    handled.erase(
        std::remove_if(handled.begin(), handled.end(),
                       [this](const VPHandledEvent& h) { return h.generation != generation_; }),
        handled.end());
    for (const VPHandledEvent& h : handled)
        if (h.eventIn == field->name && sameEvent(h.event, event)) return;
    // Entered before the script runs. If the script makes a record grow, the generation moves on
    // and this entry is void, so the same event is handled anew next time.
    handled.push_back({field->name, generation_, event});
    callScript(node, field->name, &event);
    callScript(node, "eventsProcessed", nullptr);
}

// Sends an event along the field's routes and, from inside a body copy, out through the interface
// of the instance. Returns whether the field has reached a route in this cascade. If it first
// sends 1, then 1 again and then 2, the second call stops early and the third goes through.
bool VPCascade::sendEvent(VPNode* node, const VPFuzzyValue& event) {
    auto [entry, fresh] = sent_.try_emplace({node, event.field});
    // This reference is used again after the recursive call below, which may add entries, so sent_
    // must be a container that keeps references valid on insertion.
    Sent& sent = entry->second;
    if (fresh) sent.value = VPFuzzyValue(event.field);
    bool grew = mergeFuzzy(sent.value, event, false);
    // This field has sent all of that already in this cascade.
    if (!fresh && !grew) return sent.went;
    bool went = false;
    for (size_t i = node->outRoutes.size(); i-- > 0;) {
        VPRoute* route = node->outRoutes[i];
        if (route->sourceField != event.field) continue;
        VP_CHECK_TEXT(route->sourceNode == node, "route->sourceNode == this");
        went = true;
        VPFuzzyValue out = event;
        out.field = route->destField;
        post(true, route->destNode, std::move(out), "Event sent to");
    }
    // A body copy's eventOut connected to its instance's interface leaves
    // through the instance's own routes.
    if (VPNode* instance = node->instanceOf) {
        for (size_t i = 0; i < instance->isLinks.size(); ++i) {
            VPIsLink link = instance->isLinks[i];
            if (link.node != node || link.nodeField != event.field) continue;
            int c = link.protoField->theClass;
            if (c != VPField::EVENT_OUT && c != VPField::EXPOSED_FIELD) continue;
            VPFuzzyValue out = event;
            out.field = link.protoField;
            pushContextTexts("Event sent from %s::%s.%s", instance->typeName(),
                             instance->displayName(), link.protoField->name.c_str());
            if (sendEvent(instance, out)) went = true;
            popContext();
        }
    }
    if (went) flagEntry(node, event.field, VPNodeField::FIELD_ROUTED_OUT);
    sent.went = sent.went || went;
    return sent.went;
}

// Runs one function of the script abstractly. An event handler gets the value and an unknown time
// stamp, other functions get no arguments. The events the function produced go out in flushEvents,
// after it has returned.
void VPCascade::callScript(VPNode* script, const std::string& function, const VPFuzzyValue* event) {
    VPJSContext context(this, script, false);
    JSProgram* program = script->program;
    std::vector<JSAtom*> args;
    if (event) {
        args.push_back(context.fieldValueToAtom(*event, VPField::isMFField(event->field->theType)));
        // The time stamp.
        args.push_back(program->newUnknown(JSAtom::FLOAT));
    }
    program->callFunction(function, &context, args);
    context.flushEvents();
}

// Treats a node as open to arbitrary use: its inputs, other than node-valued ones, receive unknown
// events, and the fields of scripts and PROTO instances count as read and routed out. The set
// entry made first stops a repeat until resetUsage clears it.
void VPCascade::escapeNode(VPNode* node) {
    if (!escaped_.insert(node).second) return;
    if (node->nodeType != VPNode::SCRIPT && node->nodeType != VPNode::OTHER) return;
    constexpr uint32_t watched = VPNodeField::FIELD_READ | VPNodeField::FIELD_ROUTED_OUT;
    // A copy, because the script's own fields are appended to it and the shared declaration must
    // stay as it is.
    std::vector<VPNodeField*> decls = node->baseProto->fields;
    if (node->nodeType == VPNode::SCRIPT)
        decls.insert(decls.end(), node->scriptFields.begin(), node->scriptFields.end());
    for (VPNodeField* d : decls) {
        if (node->nodeType == VPNode::SCRIPT || node->baseProto->nodeType == VPNode::PROTO)
            d->flags |= watched;
        int c = d->field->theClass;
        if ((c != VPField::EVENT_IN && c != VPField::EXPOSED_FIELD) || holdsNodes(d->field))
            continue;
        VPFuzzyValue anything(d->field);
        anything.valueKnown = false;
        post(true, node, std::move(anything), "Event sent to");
    }
}

void VPCascade::initializeScript(VPNode* script) {
    pushContextTexts("Initializing %s::%s", script->typeName(), script->displayName());
    // "shutdown" runs when the world is left; what it sends counts as well.
    for (const char* function : {"initialize", "shutdown"}) {
        // Each function gets a cascade of its own, so a value sent by initialize does not hold
        // back the same value sent by shutdown.
        beginCascade();
        callScript(script, function, nullptr);
        runCascade();
    }
    popContext();
}

// Lists the fields that fire by themselves and lead somewhere, through a route or through the
// interface of the enclosing instance. Two routes from one field give one entry. Instances of a
// PROTO yield nothing, since the nodes of their body copies are visited separately.
std::vector<VPField*> VPCascade::firingFields(VPNode* node) {
    std::vector<VPField*> fields;
    if (node->baseProto->nodeType != VPNode::EXTERNPROTO) return fields;
    auto add = [&](VPField* f) {
        if (changesByItself(node, f) && std::find(fields.begin(), fields.end(), f) == fields.end())
            fields.push_back(f);
    };
    for (size_t i = node->outRoutes.size(); i-- > 0;) {
        VP_CHECK_TEXT(node->outRoutes[i]->sourceNode == node, "route->sourceNode == this");
        add(node->outRoutes[i]->sourceField);
    }
    if (VPNode* instance = node->instanceOf)
        for (const VPIsLink& link : instance->isLinks) {
            int c = link.protoField->theClass;
            if (link.node == node && (c == VPField::EVENT_OUT || c == VPField::EXPOSED_FIELD))
                add(link.nodeField);
        }
    return fields;
}

// Fires each field in its own cascade with an unknown value, which stands for whatever the node
// might send.
void VPCascade::emitEvents(VPNode* node, const std::vector<VPField*>& fields) {
    pushContextTexts("Simulating events from %s::%s", node->typeName(), node->displayName());
    for (VPField* f : fields) {
        pushContextTexts("Simulating the %s event", f->name.c_str());
        beginCascade();
        VPFuzzyValue anything(f);
        anything.valueKnown = false;
        sendEvent(node, anything);
        runCascade();
        popContext();
    }
    popContext();
}

void VPCascade::simulationRound(const std::vector<VPWalkNode>& nodes) {
    // Which nodes run and which fire never changes during a round: list them
    // once, so that a sweep visits only them, however large the world.
    std::vector<VPNode*> scripts;
    std::vector<std::pair<VPNode*, std::vector<VPField*>>> firing;
    for (const VPWalkNode& w : nodes) {
        if (w.node->nodeType == VPNode::SCRIPT) scripts.push_back(w.node);
        if (w.node->nodeType != VPNode::OTHER) continue;
        std::vector<VPField*> fields = firingFields(w.node);
        if (!fields.empty()) firing.emplace_back(w.node, std::move(fields));
    }
    // Repeats until a whole sweep leaves the generation unchanged, so the last sweep serves as the
    // proof that nothing is left to learn. The loop message comes at most once per VPCascade, over
    // both rounds, and sweeping goes on if reportError returns.
    for (int sweep = 1;; ++sweep) {
        unsigned before = generation_;
        for (VPNode* script : scripts) initializeScript(script);
        for (const auto& [node, fields] : firing) emitEvents(node, fields);
        if (generation_ == before) return;
        if (sweep == kMaxSweeps && !loopReported_) {
            loopReported_ = true;
            reportError("Infinite or near infinite loop detected!");
        }
    }
}

// Brings what was learned on the body copies back to the PROTO's own body. Usage flags are joined
// with OR, so a field counts as used when one instance uses it, and with withValues set the
// possible values are united too. Copy and original must list their fields in the same order,
// which mergeFlags checks.
void VPCascade::mergeIntoProto(VPNode* proto, bool withValues) {
    VP_CHECK_TEXT(proto->nodeType == VPNode::PROTO, "proto->nodeType == VPNode::PROTO");
    auto mergeFlags = [](const std::vector<VPNodeField*>& into,
                         const std::vector<VPNodeField*>& from) {
        VP_CHECK_TEXT(into.size() == from.size(), "copy->fields match node->fields");
        for (size_t i = 0; i < into.size(); ++i) {
            VP_CHECK_TEXT(into[i]->field == from[i]->field, "copy->fields match node->fields");
            into[i]->flags |= from[i]->flags;
        }
    };
    for (VPNode* node : collectBelow(proto->body, false)) {
        if (node->nodeType != VPNode::SCRIPT && node->nodeType != VPNode::OTHER) continue;
        if (withValues) {
            // One record per field, filled from every copy the instances made.
            if (node->shadowNodes.empty()) continue;
            auto addRecord = [&](VPField* field) {
                int t = field->theType;
                if ((VPField::isMFField(t) && t != VPField::MFNode) || findRecord(node, field))
                    return;
                node->values.push_back(scene_.newFuzzyValue(field));
            };
            for (const std::vector<VPNodeField*>* settings : {&node->fields, &node->scriptFields})
                for (VPNodeField* e : *settings) addRecord(e->field);
            // A field the body leaves at its default may still take events in
            // a copy (a script writing into it): it holds what they brought.
            for (auto& [instance, copy] : node->shadowNodes)
                for (VPFuzzyValue* record : copy->values) addRecord(record->field);
        }
        // New records start empty, and readField fills them from each copy, falling back to the
        // starting value where a copy has no record. If one copy may hold {1} and another {2}, the
        // body node gets {1, 2}.
        for (auto& [instance, copy] : node->shadowNodes) {
            VP_CHECK_TEXT(copy->nodeType == node->nodeType, "copy->nodeType == node->nodeType");
            mergeFlags(node->fields, copy->fields);
            if (node->nodeType == VPNode::SCRIPT)
                mergeFlags(node->scriptFields, copy->scriptFields);
            if (withValues)
                for (VPFuzzyValue* record : node->values)
                    readField(copy, record->field, *record, true);
        }
    }
    // Carries the routed-out flag from a body field to the interface field it is linked to, but
    // only where the interface field is marked as a route source.
    for (const VPIsLink& link : proto->isLinks) {
        int c = link.nodeField->theClass;
        if (c != VPField::EVENT_OUT && c != VPField::EXPOSED_FIELD) continue;
        VPNodeField* inBody = findField(link.node, link.nodeField);
        VPNodeField* outer = findField(proto, link.protoField);
        VP_CHECK_TEXT(inBody != nullptr, "fieldFound");
        VP_CHECK_TEXT(outer != nullptr, "protoField != NULL");
        if ((inBody->flags & VPNodeField::FIELD_ROUTED_OUT) &&
            (outer->flags & VPNodeField::FIELD_ROUTE_SOURCE))
            outer->flags |= VPNodeField::FIELD_ROUTED_OUT;
    }
}

// Goes through the PROTO bodies and not the instances' copies. Frozen PROTOs are left out because
// the recorded values cover just the uses seen in this world.
void VPCascade::optimiseScripts() {
    for (const VPWalkNode& w : collectNodes(scene_, true, false)) {
        VPNode* node = w.node;
        if (node->nodeType != VPNode::SCRIPT || (w.proto && w.proto->frozen)) continue;
        VP_CHECK_TEXT(matchFieldName("url", node->fields) != nullptr, "found");
        VPJSContext context(nullptr, node, true);
        node->program->optimise(&context);
    }
}

// Prepares the second round by clearing usage but not the records of values. The handled events
// have to go too: the generation has not moved since the last sweep, so old entries would still
// match, the functions would be skipped and the usage they cause would not be flagged.
void VPCascade::resetUsage() {
    constexpr uint32_t usage = VPNodeField::USAGE_MASK;
    for (const VPWalkNode& w : collectNodes(scene_, true, true)) {
        for (VPNodeField* e : w.node->fields) e->flags &= ~usage;
        for (VPNodeField* e : w.node->scriptFields) e->flags &= ~usage;
        w.node->handledEvents.clear();
    }
    escaped_.clear();
}

void VPCascade::removeUnusedScriptFields() {
    VPKeptNames kept = collectKeptNames(scene_);
    for (const VPWalkNode& w : collectNodes(scene_, true, false)) {
        VPNode* node = w.node;
        if (node->nodeType != VPNode::SCRIPT || node->deleted || (w.proto && w.proto->frozen))
            continue;
        // The index moves on just when an entry stays, as removeSetting closes the gap and the
        // next entry takes position i. An IS link is undone first, so that none is left for a
        // field that is gone.
        for (size_t i = 0; i < node->scriptFields.size();) {
            VPNodeField* e = node->scriptFields[i];
            bool used = e->flags & VPNodeField::USAGE_MASK;
            // Nodes held only here may still run on their own: they stay, and the field with them.
            if (used || (holdsNodes(e->field) && e->value && !isInert(e->value->nodes, kept))) {
                ++i;
                continue;
            }
            if (e->redirect) unlinkIsLink(node, e);
            VP_CHECK_TEXT(removeSetting(node, e->field, nullptr), "removed");
        }
    }
}

// The order matters. Frozen PROTOs must be known before scripts are reduced, and the merged values
// must be on the bodies for the reduction to use. The second round then gathers usage alone, which
// is why its merge leaves out the values, and the removal of fields acts on that usage.
void VPCascade::run() {
    computeFrozenProtos(scene_);
    std::vector<VPWalkNode> simulated = collectNodes(scene_, false, true);
    simulationRound(simulated);
    for (size_t i = scene_.protoList.size(); i-- > 0;) mergeIntoProto(scene_.protoList[i], true);
    optimiseScripts();
    resetUsage();
    // The scripts as reduced run again: the usage the later passes act on is theirs.
    simulationRound(simulated);
    for (size_t i = scene_.protoList.size(); i-- > 0;) mergeIntoProto(scene_.protoList[i], false);
    removeUnusedScriptFields();
}

// The simulation's working state ends with this call; the records and usage flags stay on the
// scene's nodes for later passes.
void VPScene::simulateEvents() {
    VPCascade cascade(*this);
    cascade.run();
}
