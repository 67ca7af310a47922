// The script bridge: what a Script's program names outside its own variables
// (its fields, the nodes they hold, their fields) turned into the cascade's
// operations. A read is a readField and marks the field read; a write is an
// event stored at once and sent when the function has returned.
#include <algorithm>
#include <cmath>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>
#include "VPCascade.h"

namespace {

bool isNumberType(int t) {
    return t == VPField::SFFloat || t == VPField::SFInt32 || t == VPField::SFTime;
}

// Adds one element to an event's values unless it holds it already.
void addDistinct(VPValue& v, const VPValue& one) {
    for (size_t i = 0; i < v.size(); ++i)
        if (sameElement(v, i, one, 0)) return;
    appendElement(v, one, 0);
}

}  // namespace

// ---- context ----

VPJSContext::VPJSContext(VPCascade* c, VPNode* script, bool map)
    : cascade(c), scriptNode(script), program(script->program), mapToOriginals(map) {
    VP_CHECK_TEXT(script->nodeType == VPNode::SCRIPT, "scriptNode->nodeType == VPNode::SCRIPT");
    VP_CHECK_TEXT(program != nullptr, "program != NULL");
}

// Without a cascade the number never changes, so assign then reports that nothing changed.
unsigned VPJSContext::generation() const { return cascade ? cascade->generation() : 0; }

// The context owns its objects while atoms keep bare pointers to them, so the context must outlive
// any use of those atoms, and `objects` must not move its elements.
VPJSObject* VPJSContext::makeObject(VPJSObject::Kind kind) {
    return &objects.emplace_back(*this, kind);
}

// Replaces a copy by the node it shadows before looking for duplicates, so two copies of one
// original give a single entry. Lists built through here hold no null and no node twice, which
// sameAs relies on.
void VPJSContext::addNode(std::vector<VPNode*>& nodes, VPNode* node) const {
    if (!node) return;
    if (mapToOriginals && node->shadowedNode) node = node->shadowedNode;
    if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
}

// A FIELD object stands for the field of this name on all the given nodes at once. An MFNode field
// with isArray false means one element of the list, at an index that is not tracked.
VPJSObject* VPJSContext::fieldObject(const std::vector<VPNode*>& nodes, const std::string& name,
                                     bool isArray) {
    VPJSObject* o = makeObject(VPJSObject::FIELD);
    o->nodes = nodes;
    o->fieldName = name;
    o->isArray = isArray;
    return o;
}

// Parts do not nest: a part of a part points at the same field as the first, so one step through
// `whole` reaches the field.
VPJSObject* VPJSContext::partOf(VPJSObject* whole) {
    VPJSObject* o = makeObject(VPJSObject::PART);
    o->whole = whole->kind == VPJSObject::PART ? whole->whole : whole;
    return o;
}

static JSAtom* objectAtom(JSProgram* program, JSObject* o) {
    JSAtom* a = program->newAtom(JSAtom::OBJECT);
    a->objects.push_back(o);
    return a;
}

// The constants are tried first, so a field with such a name would be hidden. "null" becomes a
// NODES object without nodes, which assign turns into a known but empty node value. A nullptr
// result says that the script declares no such field.
JSAtom* VPJSContext::lookup(const std::string& name) {
    if (name == "TRUE" || name == "FALSE") {
        JSAtom* a = program->newAtom(JSAtom::BOOLEAN);
        a->numbers.push_back(name == "TRUE" ? 1 : 0);
        return a;
    }
    // The empty node.
    if (name == "null") return objectAtom(program, makeObject(VPJSObject::NODES));
    VPNodeField* decl = findFieldDecl(scriptNode, name);
    if (!decl) return nullptr;
    return objectAtom(program,
                      fieldObject({scriptNode}, name, VPField::isMFField(decl->field->theType)));
}

// The arguments' nodes are joined into one set: a list of A, B and again A holds A and B. Length
// and positions are therefore not to be read from the result.
JSAtom* VPJSContext::construct(const std::string& className, const std::vector<JSAtom*>& args) {
    // A node list made of nodes the script holds is known; other values are not.
    if (className == "MFNode" || className == "SFNode") {
        VPJSObject* o = makeObject(VPJSObject::NODES);
        o->isArray = className == "MFNode";
        bool known = true;
        for (JSAtom* a : args) {
            if (!a || !a->known(JSAtom::OBJECT)) {
                known = false;
                break;
            }
            for (JSObject* obj : a->objects) {
                auto* v = dynamic_cast<VPJSObject*>(obj);
                if (!v || v->kind != VPJSObject::NODES) {
                    // Leaves only the loop over this argument's objects. The remaining arguments
                    // are still gone through, but known stays false and the list gathered so far
                    // is dropped.
                    known = false;
                    break;
                }
                for (VPNode* n : v->nodes) addNode(o->nodes, n);
            }
        }
        if (known) return objectAtom(program, o);
    }
    return program->newAtom(JSAtom::UNKNOWN);
}

// Reports the nodes held by the atom's NODES objects to the cascade. Objects that still name a
// field or a part of one are passed over, so a caller must take their value first if its nodes
// count.
void VPJSContext::escape(JSAtom* atom) {
    if (!cascade || !atom || atom->type != JSAtom::OBJECT) return;
    for (JSObject* obj : atom->objects) {
        auto* v = dynamic_cast<VPJSObject*>(obj);
        if (v && v->kind == VPJSObject::NODES)
            for (VPNode* n : v->nodes) cascade->escapeNode(n);
    }
}

// Use of a part counts as use of the whole field. The bits are added to what is there and never
// removed, on each node the object stands for; a NODES object may not come here.
void VPJSContext::markUsage(VPJSObject* object, uint32_t bits) {
    if (object->kind == VPJSObject::PART) object = object->whole;
    VP_CHECK_TEXT(object->kind == VPJSObject::FIELD, "object->fieldName != NULL");
    for (VPNode* n : object->nodes) {
        VP_CHECK_TEXT(n->nodeType == VPNode::SCRIPT || n->nodeType == VPNode::OTHER,
                      "node->nodeType == VPNode::SCRIPT || node->nodeType == VPNode::OTHER");
        VPNodeField* decl = findFieldDecl(n, object->fieldName);
        VP_CHECK_TEXT(decl != nullptr, "fieldFound");
        decl->flags |= bits;
    }
}

// Merges the field's value over all the object's nodes into one result, whose earlier content is
// discarded. It returns false only when there are no nodes. The types must agree, as a single
// value type holds the merged elements.
bool VPJSContext::gatherValue(VPJSObject* object, VPFuzzyValue& result) {
    VP_CHECK_TEXT(object->kind == VPJSObject::FIELD, "object->fieldName != NULL");
    if (object->nodes.empty()) return false;
    VPField* first = findFieldDecl(object->nodes[0], object->fieldName)->field;
    result = VPFuzzyValue(first);
    for (VPNode* n : object->nodes) {
        VPNodeField* decl = findFieldDecl(n, object->fieldName);
        VP_CHECK_TEXT(decl != nullptr && decl->field->theType == first->theType,
                      "field->theType == type");
        // Only an alert: the eventIn is read like other fields afterwards.
        if (decl->field->theClass == VPField::EVENT_IN)
            reportAlert("Trying to read the value from eventIn %s", object->fieldName.c_str());
        readField(n, decl->field, result, mapToOriginals);
    }
    return true;
}

// Puts all the values a field may have into one atom: an SFFloat that may be 1 or 2 becomes a
// FLOAT atom with both numbers. An unknown number or boolean keeps its type, while types without a
// representation lose it too.
JSAtom* VPJSContext::fieldValueToAtom(const VPFuzzyValue& v, bool asArray) {
    int t = v.field->theType;
    switch (t) {
        case VPField::SFBool: {
            if (!v.valueKnown) return program->newUnknown(JSAtom::BOOLEAN);
            JSAtom* a = program->newAtom(JSAtom::BOOLEAN);
            // Only the first boolean is passed on, and a known value without elements reads as
            // FALSE.
            a->numbers.push_back(v.values.size() ? v.values.ints[0] : 0);
            return a;
        }
        case VPField::SFFloat:
        case VPField::SFInt32:
        case VPField::SFTime: {
            if (!v.valueKnown) return program->newUnknown(JSAtom::FLOAT);
            JSAtom* a = program->newAtom(JSAtom::FLOAT);
            for (int32_t i : v.values.ints) a->numbers.push_back(i);
            for (float f : v.values.floats) a->numbers.push_back(f);
            for (double d : v.values.times) a->numbers.push_back(d);
            // A known number field without a value reads as 0, so that a known atom has at least
            // one number.
            if (a->numbers.empty()) a->numbers.push_back(0);
            return a;
        }
        case VPField::SFNode:
        case VPField::MFNode: {
            VP_CHECK_TEXT(v.valueKnown, "fuzzyValue->valueKnown");
            VP_CHECK_TEXT(!asArray || t == VPField::MFNode, "!asArray || type == MFNode");
            // With asArray false for an MFNode, the same nodes become the candidates for a single
            // element instead of the content of a list.
            VPJSObject* o = makeObject(VPJSObject::NODES);
            o->isArray = asArray;
            for (VPNode* n : v.values.nodes) addNode(o->nodes, n);
            return objectAtom(program, o);
        }
        default:
            // Strings, vectors, colours, rotations, images and lists: not represented.
            return program->newAtom(JSAtom::UNKNOWN);
    }
}

// The value is stored before anything is sent. A plain field has no event to send, so it is stored
// and not queued.
void VPJSContext::queueEvent(VPNode* node, const VPFuzzyValue& event) {
    if (!cascade) return;
    cascade->storeEvent(node, event);
    if (event.field->theClass != VPField::FIELD) eventQueue.emplace_back(node, event);
}

void VPJSContext::flushEvents() {
    if (!cascade) {
        eventQueue.clear();
        return;
    }
    // What several assignments to one field sent travels as one event.
    std::vector<std::pair<VPNode*, VPFuzzyValue>> events;
    // Events are matched by node and field and keep the place of the first one: writes to a, b and
    // a again give two events, a before b, with the second write to a merged into the first.
    for (auto& queued : eventQueue) {
        auto same = std::find_if(events.begin(), events.end(), [&queued](const auto& e) {
            return e.first == queued.first && e.second.field == queued.second.field;
        });
        if (same == events.end())
            events.push_back(std::move(queued));
        else
            mergeFuzzy(same->second, queued.second, false);
    }
    // Entries may have been moved from by now, so the queue is emptied before anything is posted.
    eventQueue.clear();
    for (auto& [node, event] : events) {
        // An eventIn is delivered to the node itself; for the other classes queued here the event
        // leaves the node.
        bool deliver = event.field->theClass == VPField::EVENT_IN;
        cascade->post(deliver, node, std::move(event),
                      deliver ? "Event sent to" : "Event sent from");
    }
}

// ---- objects ----

int VPJSObject::fieldType() {
    // The first node speaks for all of them, so the object must have at least one.
    VP_CHECK_TEXT(kind == FIELD && !nodes.empty(), "object->nodes != NULL");
    VPNodeField* decl = findFieldDecl(nodes[0], fieldName);
    VP_CHECK_TEXT(decl != nullptr, "fieldFound");
    return decl->field->theType;
}

// The index is ignored, so an element stands for whichever one the script means. For a node list
// that is a single-node object with all the list's nodes as candidates.
JSAtom* VPJSObject::getElement(JSAtom*) {
    JSProgram* p = context_.program;
    switch (kind) {
        case PART: return objectAtom(p, context_.partOf(this));
        case NODES: {
            VP_CHECK_TEXT(isArray, "0");
            VPJSObject* one = context_.makeObject(NODES);
            one->nodes = nodes;
            return objectAtom(p, one);
        }
        case FIELD: break;
    }
    if (nodes.empty()) return p->newAtom(JSAtom::UNKNOWN);
    int t = fieldType();
    // An element of an MFNode field stays a FIELD object with isArray off. Later steps can then
    // still find its nodes, and assign can tell an element from the whole list.
    if (t == VPField::MFNode) {
        VP_CHECK_TEXT(isArray, "object->isArray");
        return objectAtom(p, context_.fieldObject(nodes, fieldName, false));
    }
    bool indexable = VPField::isMFField(t) || t == VPField::SFColor || t == VPField::SFRotation ||
                     t == VPField::SFVec2f || t == VPField::SFVec3f;
    VP_CHECK_TEXT(indexable, "0");
    // Writing one component or element leaves the others in force, so the old value matters too
    // and the field counts as both read and written.
    context_.markUsage(this, VPNodeField::FIELD_READ | VPNodeField::FIELD_WRITE);
    return objectAtom(p, context_.partOf(this));
}

// Finds the nodes the object stands for, then collects those that have a field of this name into
// one FIELD object. For a member of a node field those are the nodes the field holds, not the
// nodes that own it.
JSAtom* VPJSObject::getMember(const std::string& name) {
    JSProgram* p = context_.program;
    std::vector<VPNode*> base;
    switch (kind) {
        case PART: return objectAtom(p, context_.partOf(this));
        case NODES:
            // A list of nodes has no member but its length, and that is not known because
            // duplicates were dropped when the list was made.
            if (isArray) {
                VP_CHECK_TEXT(name == "length", "0");
                return p->newAtom(JSAtom::UNKNOWN);
            }
            base = nodes;
            break;
        case FIELD: {
            if (nodes.empty()) return nullptr;
            int t = fieldType();
            if (isArray || !holdsNodes(findFieldDecl(nodes[0], fieldName)->field)) {
                if (isArray) VP_CHECK_TEXT(name == "length", "0");
                // A component or the length: the script reads and writes the field as a whole.
                context_.markUsage(this, VPNodeField::FIELD_READ | VPNodeField::FIELD_WRITE);
                (void)t;
                return objectAtom(p, context_.partOf(this));
            }
            // Going through a node field to reach a member reads that field, even when the member
            // is then written.
            context_.markUsage(this, VPNodeField::FIELD_READ);
            VPFuzzyValue v;
            context_.gatherValue(this, v);
            VP_CHECK_TEXT(v.valueKnown, "answer->valueKnown");
            for (VPNode* n : v.values.nodes) context_.addNode(base, n);
            break;
        }
    }
    VPJSObject* m = context_.makeObject(FIELD);
    m->fieldName = name;
    bool found = false;
    for (VPNode* n : base) {
        VP_CHECK_TEXT(n->nodeType == VPNode::SCRIPT || n->nodeType == VPNode::OTHER,
                      "node->nodeType == VPNode::SCRIPT || node->nodeType == VPNode::OTHER");
        VPNodeField* decl = findFieldDecl(n, name);
        if (!decl) {
            // A node without the field is left out, with an error unless originals are being
            // mapped. If no node has it, as with a member of the empty node, the result is
            // nullptr.
            if (!context_.mapToOriginals)
                reportError("Node %s::%s does not have a field named %s", n->typeName(),
                            n->displayName(), name.c_str());
            continue;
        }
        bool arr = VPField::isMFField(decl->field->theType);
        if (!found)
            m->isArray = arr;
        else
            VP_CHECK_TEXT(arr == m->isArray, "childHadField");
        found = true;
        m->nodes.push_back(n);
    }
    return found ? objectAtom(p, m) : nullptr;
}

// Turns the atom into an event for each node of the field and queues it. The result tells whether
// the cascade's generation moved, that is, whether storing changed something it counts.
bool VPJSObject::assign(JSAtom* atom) {
    JSProgram* p = context_.program;
    if (kind == PART) {
        // A component, an element or the length changes the whole field.
        if (holdsNodes(findFieldDecl(whole->nodes[0], whole->fieldName)->field)) {
            // A list cut short keeps some of the nodes it held.
            VPFuzzyValue held;
            // The new list offers all the nodes the field held: shortening a list of A and B to
            // one still gives A and B, since which of them stays is not known.
            context_.gatherValue(whole, held);
            VPJSObject* list = context_.makeObject(NODES);
            list->isArray = true;
            for (VPNode* n : held.values.nodes) context_.addNode(list->nodes, n);
            return whole->assign(objectAtom(p, list));
        }
        // One changed component makes the whole value unknown, as the others are not tracked
        // separately.
        return whole->assign(p->newAtom(JSAtom::UNKNOWN));
    }
    VP_CHECK_TEXT(kind == FIELD, "object->fieldName != NULL");
    context_.markUsage(this, VPNodeField::FIELD_WRITE);
    // Taken before the loop, since queueEvent stores at once and may move the generation.
    unsigned before = context_.generation();
    bool unknown = atom->type == JSAtom::UNKNOWN || !atom->valueKnown;
    for (VPNode* n : nodes) {
        VPField* field = findFieldDecl(n, fieldName)->field;
        int t = field->theType;
        VPFuzzyValue event(field);
        VPValue one(VPField::elementType(t));
        if (unknown) {
            event.valueKnown = false;
        } else if (t == VPField::SFBool &&
                   (atom->type == JSAtom::BOOLEAN || atom->type == JSAtom::FLOAT)) {
            for (double x : atom->numbers) {
                // Follows the script's own truth rule for numbers: 0 and NaN are false, all else
                // is true.
                one.ints.assign(1, x != 0 && !std::isnan(x) ? 1 : 0);
                addDistinct(event.values, one);
            }
            // Numbers 2 and 3 both become true and leave one known value; 0 and 1 give two
            // different values, and the event is made unknown. The values are emptied with it, so
            // none is left beside the unknown mark.
            if (event.values.size() != 1) {
                event.valueKnown = false;
                event.values = VPValue(VPField::SFBool);
            }
        } else if (isNumberType(t) &&
                   (atom->type == JSAtom::FLOAT || atom->type == JSAtom::BOOLEAN)) {
            for (double x : atom->numbers) {
                // Started afresh for each number, because the branches below append to it.
                one = VPValue(t);
                if (t == VPField::SFFloat) {
                    // Narrowed before the comparison, so two doubles that round to the same float
                    // count as one value.
                    one.floats.push_back(float(x));
                } else if (t == VPField::SFTime) {
                    one.times.push_back(x);
                } else {
                    // A value beyond the 32-bit range has no defined result.
                    double integral = std::trunc(x);
                    // Written as a negated range test so that NaN fails it as well. Truncation
                    // goes toward zero: 2.1 and 2.9 both give 2, while 2147483648 is out of range
                    // and makes the whole event unknown, with the numbers before it discarded.
                    if (!(integral >= -2147483648.0 && integral <= 2147483647.0)) {
                        event.valueKnown = false;
                        event.values = VPValue(t);
                        break;
                    }
                    one.ints.push_back(int32_t(integral));
                }
                addDistinct(event.values, one);
            }
        } else if (holdsNodes(field)) {
            VP_CHECK_TEXT(atom->type == JSAtom::OBJECT, "atom->type == JSAtom::OBJECT");
            // An element of a node list takes one node; the rest of the list stays.
            bool element = t == VPField::MFNode && !isArray;
            for (JSObject* obj : atom->objects) {
                auto* v = dynamic_cast<VPJSObject*>(obj);
                // An atom that still names a field is not accepted here; the caller must have
                // taken its value with getValue first.
                VP_CHECK_TEXT(v != nullptr && v->kind == NODES, "object->vptr == VPJSObject::vptr");
                VP_CHECK_TEXT(element || v->isArray == (t == VPField::MFNode),
                              "object->isArray == (type == MFNode)");
                for (VPNode* node : v->nodes) {
                    if (std::find(event.values.nodes.begin(), event.values.nodes.end(), node) ==
                        event.values.nodes.end())
                        event.values.nodes.push_back(node);
                }
            }
            // Adds what the field already holds to the event: writing C into an element of a list
            // of A and B sends A, B and C.
            if (element) readField(n, field, event, context_.mapToOriginals);
        } else {
            // Types the bridge does not represent, and atoms that don't fit the field's type, are
            // still sent as an event, but with an unknown value.
            event.valueKnown = false;
        }
        context_.queueEvent(n, event);
    }
    return context_.generation() != before;
}

// Reads the object and marks the field read. A part gives an unknown value but still counts as a
// read of its whole field, and a FIELD object without nodes gives nullptr.
JSAtom* VPJSObject::getValue() {
    JSProgram* p = context_.program;
    switch (kind) {
        case PART:
            context_.markUsage(whole, VPNodeField::FIELD_READ);
            return p->newAtom(JSAtom::UNKNOWN);
        case NODES: return objectAtom(p, this);
        case FIELD: break;
    }
    context_.markUsage(this, VPNodeField::FIELD_READ);
    VPFuzzyValue v;
    if (!context_.gatherValue(this, v)) return nullptr;
    return context_.fieldValueToAtom(v, isArray);
}

// Tells whether a write to this object can have an effect. The answer covers all its nodes
// together, so one node that needs the write keeps it for the rest.
bool VPJSObject::isLive() {
    if (kind == PART) return whole->isLive();
    if (kind == NODES) return true;
    uint32_t flags = 0;
    bool allSingle = true;
    for (VPNode* n : nodes) {
        VPNodeField* decl = findFieldDecl(n, fieldName);
        VP_CHECK_TEXT(decl != nullptr, "fieldFound");
        // Writing an eventIn sends something to the node, whatever flags the field has.
        if (decl->field->theClass == VPField::EVENT_IN) return true;
        flags |= decl->flags;
        if (VPField::isMFField(decl->field->theType)) allSingle = false;
    }
    // Has to come before the single-value test: a routed field sends its event on even when the
    // value stays the same.
    if (flags & VPNodeField::FIELD_ROUTED_OUT) return true;
    if (allSingle) {
        // The field only ever holds this one value: writing it changes nothing.
        VPFuzzyValue v;
        // Needs exactly one known value over all nodes. With two possible values a write may
        // switch between them, so the tests below decide.
        if (context_.gatherValue(this, v) && v.valueKnown && v.values.size() == 1) return false;
    }
    if (flags & VPNodeField::FIELD_READ) return true;
    for (VPNode* n : nodes) {
        VPNodeField* decl = findFieldDecl(n, fieldName);
        // From here on the field is neither read by a script nor routed out. On an ordinary node a
        // field or exposedField still acts on the node itself, while an eventOut that nobody
        // receives does not.
        if (n->nodeType != VPNode::SCRIPT) {
            if (decl->field->theClass != VPField::EVENT_OUT) return true;
            continue;
        }
        // A Script's standard fields (its url) and what its interface passes on.
        if (std::find(n->scriptFields.begin(), n->scriptFields.end(), decl) ==
            n->scriptFields.end())
            return true;
        // A field tied to the interface of a PROTO is live if the interface field is read or
        // routed out; only that one level is looked at.
        if (decl->redirect) {
            VPNodeField* outer = findField(decl->redirect->proto, decl->redirect->field);
            if (outer && (outer->flags & (VPNodeField::FIELD_READ | VPNodeField::FIELD_ROUTED_OUT)))
                return true;
        }
    }
    return false;
}

// Compares what two objects stand for, not their identity. Node order does not matter: A, B equals
// B, A. Equal sizes plus inclusion one way prove equality only because neither list holds a node
// twice.
bool VPJSObject::sameAs(JSObject* other) {
    auto* o = dynamic_cast<VPJSObject*>(other);
    if (!o) return false;
    if (o == this) return true;
    if (kind != o->kind || isArray != o->isArray || fieldName != o->fieldName) return false;
    if (kind == PART) return whole == o->whole || whole->sameAs(o->whole);
    if (nodes.size() != o->nodes.size()) return false;
    for (VPNode* n : nodes)
        if (std::find(o->nodes.begin(), o->nodes.end(), n) == o->nodes.end()) return false;
    return true;
}
