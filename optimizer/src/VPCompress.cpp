// The scan pass and the field lookups.
#include <sceneslimcore/VPCompress.h>

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPReport.h>
#include <sceneslimcore/VPScene.h>

namespace {

// Instance copies made for the cascade are bounded by the world's own size:
// prototypes nested so that each level doubles the one below would otherwise
// multiply without end.
size_t maxCopies(const VPScene& scene) { return std::max<size_t>(50000, 100 * scene.nodeCount()); }
// Copying recurses along body nesting and nested instances together.
constexpr int kMaxCopyDepth = 1000;

// Judges by the declared type alone, so a true result still leaves a null value or NULL entries
// for the caller to handle.
bool holdsNodes(const VPNodeField* e) {
    return e->field->theType == VPField::SFNode || e->field->theType == VPField::MFNode;
}

// Visits each node once, depth first: records IS links, parses Scripts, and gives each instance of
// a PROTO its own copy of the body. scanNode drives the walk, while expandInstance, copyBodyNode
// and copySettings call one another to build the copies, which scanNode itself does not enter.
class Scanner {
public:
    explicit Scanner(VPScene& scene) : scene_(scene), maxCopies_(maxCopies(scene)) {}

    void scanNode(VPNode* node);

private:
    void scanChildren(VPNode* node, VPNodeField* entry);
    void registerIsLink(VPNode* node, VPNodeField* entry);
    void parseScript(VPNode* node);
    void expandInstance(VPNode* node);
    VPNode* copyBodyNode(VPNode* instance, VPNode* bodyNode);
    std::vector<VPNodeField*> copySettings(VPNode* instance, VPNode* copy,
                                           const std::vector<VPNodeField*>& settings);

    VPScene& scene_;
    // Counts over the whole scan, not per instance, and is not lowered again.
    size_t copies_ = 0;
    // Fixed at construction, so nodes added by copying cannot raise it. With a node count of 300
    // it is 50000, since 100 * 300 is less; with 1000 it is 100000.
    size_t maxCopies_;
    // For each instance being expanded (innermost last): body node -> its copy.
    std::deque<std::unordered_map<VPNode*, VPNode*>> madeCopies_;
    int depth_ = 0;
};

// Files the link with the PROTO, as interface field, body node, body node's field. copySettings
// files links in the same order, but with the instance. The entry must have a redirect.
void Scanner::registerIsLink(VPNode* node, VPNodeField* entry) {
    entry->redirect->proto->isLinks.push_back({entry->redirect->field, node, entry->field});
}

void Scanner::scanChildren(VPNode* node, VPNodeField* entry) {
    if (!holdsNodes(entry) || !entry->value) return;
    for (VPNode* child : entry->value->nodes) {
        if (!child) continue;
        pushContextTexts("Scanning %s node %s, field %s", node->typeName(), node->displayName(),
                         entry->field->name.c_str());
        scanNode(child);
        popContext();
    }
}

void Scanner::scanNode(VPNode* node) {
    if (node->visited) return;
    // Marked before descending, so a node used in several places, or one that contains itself, is
    // handled once and the recursion ends.
    node->visited = true;
    for (VPNodeField* entry : node->fields) {
        if (entry->redirect) registerIsLink(node, entry);
        if (holdsNodes(entry) && entry->value &&
            std::any_of(entry->value->nodes.begin(), entry->value->nodes.end(),
                        [](VPNode* n) { return n; })) {
            // Only Script and other nodes hold node values; an interface default may not (NULL
            // holds none).
            VP_CHECK_TEXT(node->nodeType == VPNode::OTHER || node->nodeType == VPNode::SCRIPT,
                          "nodeType == OTHER || nodeType == SCRIPT");
            scanChildren(node, entry);
        }
    }
    switch (node->nodeType) {
        case VPNode::SCRIPT:
            pushContext("Parsing Script node %s", node->displayName());
            parseScript(node);
            for (VPNodeField* entry : node->scriptFields) {
                if (entry->redirect) registerIsLink(node, entry);
                scanChildren(node, entry);
            }
            popContext();
            break;
        case VPNode::PROTO:
            pushContext("Scanning PROTO %s", node->name.c_str());
            // Body nodes are scanned like any others, so an instance inside a body gets an
            // implementation here, separate from those built later for its copies.
            for (VPNode* b : node->body)
                if (b) scanNode(b);
            popContext();
            break;
        case VPNode::OTHER: expandInstance(node); break;
        default: break;
    }
}

// Accepts only a url with exactly one string that holds the program inline. The string still has
// its surrounding quotes and escapes when it gets here.
void Scanner::parseScript(VPNode* node) {
    VPNodeField* url = nullptr;
    for (VPNodeField* e : node->fields)
        if (e->field->name == "url") {
            url = e;
            break;
        }
    VP_CHECK_TEXT(url != nullptr, "found");
    VP_CHECK_TEXT(url->value != nullptr && url->value->size() > 0, "value != NULL");
    VP_CHECK_TEXT(url->value->size() == 1, "value->next == NULL");
    const std::string& s = url->value->strings[0];
    bool inline_ = s.size() >= 12 && s[0] == '"' &&
                   (s.compare(1, 11, "javascript:") == 0 || s.compare(1, 11, "vrmlscript:") == 0);
    VP_CHECK_TEXT(inline_,
                  "strncmp (s, \"javascript:\", 11) == 0 || strncmp (s, \"vrmlscript:\", 11) == 0");
    // The program text: the string's escapes undone, up to the closing quote.
    std::string text;
    text.reserve(s.size());
    // Index 0 is the opening quote and 1 to 11 the prefix, both spellings being 11 characters
    // long. In "javascript:f" the program starts at 12 and the closing quote is at 13.
    size_t i = 12;
    bool closed = false;
    while (i < s.size()) {
        char c = s[i];
        // The character after a backslash is taken as it stands and both are stepped over, so an
        // escaped quote does not end the program and a doubled backslash becomes one.
        if (c == '\\') {
            VP_CHECK_TEXT(i + 1 < s.size(), "*t != 0");
            text += s[i + 1];
            i += 2;
            continue;
        }
        if (c == '"') {
            // An unescaped quote must be the last character; text after it is refused rather than
            // dropped.
            VP_CHECK_TEXT(i + 1 == s.size(), "t[1] == 0");
            closed = true;
            break;
        }
        text += c;
        ++i;
    }
    VP_CHECK_TEXT(closed, "*t != 0");
    node->program = scene_.newProgram();
    node->program->parse(text);
}

// Fills the implementation with one entry per body entry, NULL ones included, so both lists keep
// the same positions. An instance of an EXTERNPROTO has no body to copy and keeps an empty
// implementation. Expanding the same node twice fails the check.
void Scanner::expandInstance(VPNode* node) {
    VPNode* proto = node->baseProto;
    if (proto->nodeType == VPNode::EXTERNPROTO) return;
    VP_CHECK_TEXT(proto->nodeType == VPNode::PROTO, "proto->nodeType == PROTO");
    VP_CHECK_TEXT(node->implementation.empty(), "other.generic.implementation == NULL");
    // Each instance gets a fresh map, so two instances never share copies, while a node used twice
    // within one body is copied once.
    madeCopies_.emplace_back();
    for (VPNode* b : proto->body) node->implementation.push_back(copyBodyNode(node, b));
    madeCopies_.pop_back();
    // Events leaving a body copy through an IS-connected eventOut are forwarded
    // to the instance's own routes by the event cascade, at any depth of nesting;
    // copying the instance's routes here would miss instances nested in copies.
}

// Returns the copy of the body node for this instance, making it on first request. The order
// matters: incoming routes, registration, outgoing routes, then settings, whose children may lead
// back to this node and must find it registered.
VPNode* Scanner::copyBodyNode(VPNode* instance, VPNode* bodyNode) {
    if (!bodyNode) return nullptr;
    VP_CHECK_TEXT(bodyNode->nodeType == VPNode::SCRIPT || bodyNode->nodeType == VPNode::OTHER,
                  "originalNode->nodeType == SCRIPT || originalNode->nodeType == OTHER");
    // The copies made for `instance` so far (it is the one being expanded).
    std::unordered_map<VPNode*, VPNode*>& made = madeCopies_.back();
    auto copyFor = [&made](VPNode* original) -> VPNode* {
        auto it = made.find(original);
        return it == made.end() ? nullptr : it->second;
    };
    if (VPNode* existing = copyFor(bodyNode)) return existing;
    // Lowers the depth again on every way out of the function. Requests answered by an existing
    // copy return earlier and do not count.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(depth_);
    VP_CHECK_TEXT(depth_ <= kMaxCopyDepth,
                  "prototype bodies and instances nested at most 1000 deep");
    VP_CHECK_TEXT(++copies_ <= maxCopies_, "copies of prototype bodies <= 100 * nodes read");
    VPNode* copy = scene_.newNode(bodyNode->nodeType);
    copy->baseProto = bodyNode->baseProto;
    copy->name = bodyNode->name;
    // A route is made when the second of its two ends is copied. For A to B with A copied first,
    // A's outgoing loop finds no B and skips it, then B's incoming loop finds A. A route from a
    // node to itself is missed here, as the copy is not yet registered, and made once by the
    // outgoing loop.
    for (VPRoute* r : std::vector<VPRoute*>(bodyNode->inRoutes))
        if (VPNode* from = copyFor(r->sourceNode))
            scene_.newRoute(from, r->sourceField, copy, r->destField);
    // Links both ways: the body node lists its copies by instance, and each copy points back to
    // its body node and instance.
    bodyNode->shadowNodes.emplace_back(instance, copy);
    made.emplace(bodyNode, copy);
    copy->shadowedNode = bodyNode;
    copy->instanceOf = instance;
    for (VPRoute* r : std::vector<VPRoute*>(bodyNode->outRoutes))
        if (VPNode* to = copyFor(r->destNode))
            scene_.newRoute(copy, r->sourceField, to, r->destField);
    copy->fields = copySettings(instance, copy, bodyNode->fields);
    if (copy->nodeType == VPNode::SCRIPT) {
        copy->scriptFields = copySettings(instance, copy, bodyNode->scriptFields);
        // The program is shared, not parsed again, so the PROTO's body has to be scanned before
        // its instances are expanded.
        copy->program = bodyNode->program;
    } else {
        VP_CHECK_TEXT(copy->nodeType == VPNode::OTHER, "newNode->nodeType == OTHER");
        // Must follow the copying of the fields, because the nested body's IS settings are
        // resolved from them.
        expandInstance(copy);
    }
    return copy;
}

// Builds the copy's settings in the same order as the body node's, resolving IS connections
// against the instance.
std::vector<VPNodeField*> Scanner::copySettings(VPNode* instance, VPNode* copy,
                                                const std::vector<VPNodeField*>& settings) {
    std::vector<VPNodeField*> result;
    result.reserve(settings.size());
    for (VPNodeField* s : settings) {
        VPNodeField* e = scene_.newNodeField(s->field);
        e->defaultUnknown = s->defaultUnknown;
        if (!s->redirect) {
            if (holdsNodes(s) && s->value) {
                // The copy needs its own list because its children are copies too; NULL children
                // keep their place.
                VPValue* nodes = scene_.newValue(VPField::SFNode);
                for (VPNode* child : s->value->nodes)
                    nodes->nodes.push_back(copyBodyNode(instance, child));
                e->value = nodes;
            } else {
                // Points to the same value as the body's setting, so changing it in place would
                // show in both.
                e->value = s->value;
            }
        } else {
            VPField* protoField = s->redirect->field;
            if (protoField->theClass == VPField::FIELD ||
                protoField->theClass == VPField::EXPOSED_FIELD) {
                // The value comes from the instance, or from the PROTO's default if the instance
                // sets none. With "diffuseColor IS color" and color 1 0 0 on the instance, the
                // copy's diffuseColor holds 1 0 0 and no redirect. Nodes passed this way are not
                // copied.
                VPNodeField* given = effectiveSetting(instance, protoField);
                e->value = given->value;
            } else {
                // Events have no value to resolve, so the copy stays connected to the interface.
                e->redirect = s->redirect;
            }
            instance->isLinks.push_back({protoField, copy, s->field});
        }
        result.push_back(e);
    }
    return result;
}

}  // namespace

// One Scanner serves all roots, so the copy limit covers the whole scene. Nodes must arrive with
// visited unset, or scanNode skips them.
void scanScene(VPScene& scene) {
    Scanner scanner(scene);
    for (VPNode* node : scene.roots)
        if (node) scanner.scanNode(node);
    scene.clearMarks();
}

// The first match in list order wins. An exposedField x also answers to set_x and x_changed; other
// fields match only by their exact name.
VPNodeField* matchFieldName(std::string_view name, const std::vector<VPNodeField*>& settings) {
    for (VPNodeField* e : settings) {
        const std::string& f = e->field->name;
        if (name == f) return e;
        if (e->field->theClass != VPField::EXPOSED_FIELD) continue;
        if (name.size() == f.size() + 4 && name.substr(0, 4) == "set_" && name.substr(4) == f)
            return e;
        // The length is compared first, which keeps the substr positions in range:
        // "rotation_changed" has 16 characters, 8 for the field and 8 for the suffix.
        if (name.size() >= 9 && name.size() == f.size() + 8 &&
            name.substr(f.size()) == "_changed" && name.substr(0, f.size()) == f)
            return e;
    }
    return nullptr;
}

// Gives the declaration, not the value set on the node: a PROTO's own interface, otherwise that of
// the base PROTO, then a Script's own fields. Returns nullptr if the name is unknown.
VPNodeField* findFieldDecl(VPNode* node, std::string_view name) {
    VP_CHECK_TEXT(node->nodeType != VPNode::EXTERNPROTO, "nodeType != EXTERNPROTO");
    if (node->nodeType == VPNode::PROTO) return matchFieldName(name, node->fields);
    VPNodeField* found = matchFieldName(name, node->baseProto->fields);
    if (!found && node->nodeType == VPNode::SCRIPT)
        found = matchFieldName(name, node->scriptFields);
    return found;
}

// Compares field identity, not names, and looks only at what the node itself sets; nullptr means
// it sets nothing.
VPNodeField* findField(VPNode* node, VPField* field) {
    for (VPNodeField* e : node->fields)
        if (e->field == field) return e;
    if (node->nodeType == VPNode::SCRIPT)
        for (VPNodeField* e : node->scriptFields)
            if (e->field == field) return e;
    return nullptr;
}

// Finds the entry whose value is in force: the node's own setting, the default of the enclosing
// PROTO's field if it is IS-connected, or else the base PROTO's default. The result never has a
// redirect.
VPNodeField* effectiveSetting(VPNode* node, VPField* field) {
    VP_CHECK_TEXT(field->theClass == VPField::EXPOSED_FIELD || field->theClass == VPField::FIELD,
                  "field->theClass == VPField::EXPOSED_FIELD || field->theClass == VPField::FIELD");
    // An entry connected to an eventIn or eventOut carries no value, so it is passed over and a
    // later entry or the default decides.
    auto usable = [field](VPNodeField* e) {
        if (e->field != field) return false;
        if (!e->redirect) return true;
        int c = e->redirect->field->theClass;
        return c == VPField::FIELD || c == VPField::EXPOSED_FIELD;
    };
    VPNodeField* found = nullptr;
    for (VPNodeField* e : node->fields)
        if (usable(e)) {
            found = e;
            break;
        }
    if (!found && node->nodeType == VPNode::SCRIPT)
        for (VPNodeField* e : node->scriptFields)
            if (usable(e)) {
                found = e;
                break;
            }
    VPNodeField* result;
    if (!found) {
        result = findField(node->baseProto, field);
        VP_CHECK_TEXT(result != nullptr, "protoField != NULL");
    } else if (!found->redirect) {
        return found;
    } else {
        result = findField(found->redirect->proto, found->redirect->field);
        VP_CHECK_TEXT(result != nullptr, "protoField != NULL");
    }
    VP_CHECK_TEXT(!result->redirect, "protoField->redirect == NULL");
    return result;
}

// Both settings must agree in class and type, and node-valued fields are refused, so callers have
// to sort those out first.
bool sameValue(const VPNodeField* a, const VPNodeField* b) {
    VP_CHECK_TEXT(
        a->field->theClass == b->field->theClass && a->field->theType == b->field->theType,
        "field->theClass == other->field->theClass && field->theType == other->field->theType");
    int t = a->field->theType;
    VP_CHECK_TEXT(t != VPField::SFNode && t != VPField::MFNode,
                  "field->theType != SFNode && field->theType != MFNode");
    return VPField::isMFField(t) ? sameListValue(a->value, b->value)
                                 : sameSingleValue(a->value, b->value);
}
