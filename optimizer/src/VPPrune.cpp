// The pruning passes: PROTO default adoption before the event cascade; PROTO
// interface pruning, Switch pruning and DEF name dropping after it, from the
// usage flags and possible values the cascade left. Whatever might still act
// (a node with routes, a Script, a bindable node, a name something outside
// the routes can use, a PROTO another world may use) is left in place.
#include "VPPrune.h"

#include <algorithm>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>
#include <sceneslimcore/VPScene.h>
#include "VPCascade.h"

namespace {

// The builtIn flag is tested before the name, so a type without it that happens to be called "Fog"
// does not count.
bool isBindable(const VPNode* type) {
    if (!type->builtIn) return false;
    const std::string& n = type->name;
    return n == "Viewpoint" || n == "Background" || n == "Fog" || n == "NavigationInfo";
}

// The text of a string as read: quotes gone, escapes undone.
std::string unquote(const std::string& token) {
    // The first character is dropped unread, so a token must come with its opening quote; a last
    // character that is no quote is kept as text. For example, the six characters "a\"b" in quotes
    // come out as a"b, and a lone quote gives an empty text.
    std::string text;
    size_t end = token.size() >= 2 && (token.back() == '"' || token.back() == '\'')
                     ? token.size() - 1
                     : token.size();
    for (size_t i = 1; i < end; ++i) {
        // The bound leaves a backslash standing just before the closing quote in the text, instead
        // of stepping onto the quote.
        if (token[i] == '\\' && i + 1 < end) ++i;
        text += token[i];
    }
    return text;
}

// A URL's fragment ("#name") names a Viewpoint of the world it points to.
void keepFragment(VPKeptNames& kept, const std::string& text) {
    // The last '#' counts: "a.wrl#b#c" keeps "c". A text without one adds nothing.
    size_t hash = text.rfind('#');
    if (hash != std::string::npos) kept.insert(text.substr(hash + 1));
}

// Declared ahead because the statement overload below calls it before its definition.
void keepScriptStrings(VPKeptNames& kept, const JSExpression* e);

// Follows `next` in a loop and recurses only into nested statements and expressions. Null children
// need no test by the caller, since both overloads accept null.
void keepScriptStrings(VPKeptNames& kept, const JSStatement* s) {
    for (; s; s = s->next) {
        for (const JSExpression* e : {s->init, s->cond, s->step, s->expr})
            keepScriptStrings(kept, e);
        for (const JSStatement* c : {s->body, s->stmt1, s->stmt2, s->list})
            keepScriptStrings(kept, c);
    }
}

void keepScriptStrings(VPKeptNames& kept, const JSExpression* e) {
    if (!e) return;
    if (e->type == JSExpression::STRING_CONST) {
        // A script may name a node by any string it holds.
        std::string text = unquote(e->name);
        kept.insert(text);
        keepFragment(kept, text);
        return;
    }
    for (const JSExpression* c : {e->expr, e->expr1, e->expr2, e->cond, e->function})
        keepScriptStrings(kept, c);
    for (const JSExpression* a : e->argList) keepScriptStrings(kept, a);
}

// With `whole` false, only what follows a '#' is kept: "hall.wrl#Door" gives "Door". With it true,
// "hall.wrl#Door" itself goes into the set as well.
void keepSettingStrings(VPKeptNames& kept, const std::vector<VPNodeField*>& settings, bool whole) {
    for (const VPNodeField* e : settings) {
        if (!e->value || e->value->elementType != VPField::SFString) continue;
        for (const std::string& token : e->value->strings) {
            std::string text = unquote(token);
            if (whole) kept.insert(text);
            keepFragment(kept, text);
        }
    }
}

// A route must stand in the lists of both its ends. One missing here means that the two ends
// disagree, so the check fails instead of passing over it.
void eraseRoute(std::vector<VPRoute*>& list, VPRoute* route) {
    auto it = std::find(list.begin(), list.end(), route);
    VP_CHECK_TEXT(it != list.end(), "foundOtherSide");
    list.erase(it);
}

// Removes the first link that matches in all three parts. Whether a missing link matters is left
// to the caller: unlinkIsLink demands one in the PROTO but not in its instances.
bool eraseLink(std::vector<VPIsLink>& links, VPField* protoField, VPNode* node,
               VPField* nodeField) {
    auto it = std::find_if(links.begin(), links.end(), [&](const VPIsLink& l) {
        return l.protoField == protoField && l.node == node && l.nodeField == nodeField;
    });
    if (it == links.end()) return false;
    links.erase(it);
    return true;
}

// Events carry no stored value, so callers that compare or write values ask this first.
bool isPlainField(const VPField* f) {
    return f->theClass == VPField::FIELD || f->theClass == VPField::EXPOSED_FIELD;
}

}  // namespace

VPKeptNames collectKeptNames(VPScene& scene) {
    VPKeptNames kept;
    for (const VPWalkNode& w : collectNodes(scene, true, false)) {
        VPNode* n = w.node;
        if (n->nodeType == VPNode::OTHER && n->baseProto->builtIn &&
            n->baseProto->name == "Viewpoint" && n->hasName())
            kept.insert(n->name);
        bool script = n->nodeType == VPNode::SCRIPT;
        // For a Script the strings in `fields` are kept whole too, not just their fragments, as
        // with the strings of its scriptFields.
        keepSettingStrings(kept, n->fields, script);
        if (script) {
            keepSettingStrings(kept, n->scriptFields, true);
            // A Script without a program still contributes the strings of its settings.
            if (n->program)
                for (const JSFunction* fn : n->program->functions)
                    keepScriptStrings(kept, fn->body);
        }
    }
    return kept;
}

// One doubtful node anywhere below is enough for false; an empty list gives true. Callers ask this
// before they let go of nodes, because releasing them also cuts their routes.
bool isInert(const std::vector<VPNode*>& nodes, const VPKeptNames& kept) {
    for (VPNode* n : collectBelow(nodes, true)) {
        // This also secures what releaseNode demands, which accepts nodes of type OTHER alone.
        if (n->nodeType != VPNode::OTHER) return false;
        if (!n->inRoutes.empty() || !n->outRoutes.empty()) return false;
        const VPNode* type = n->baseProto;
        if (type->nodeType == VPNode::EXTERNPROTO && !type->builtIn) return false;
        if (isBindable(type)) return false;
        if (n->hasName() && kept.count(n->name)) return false;
    }
    return true;
}

// Erases from the lists of both end nodes, so a caller that walks one of those lists must walk a
// copy. The route object itself is not freed here.
void unlinkRoute(VPRoute* route) {
    eraseRoute(route->sourceNode->outRoutes, route);
    eraseRoute(route->destNode->inRoutes, route);
}

// Cuts an entry's IS connection in the PROTO body and in the copies of that body. The entry stays
// in its node's list, without a redirect, so callers may be iterating over that list. The entry
// must be connected on entry to the call.
void unlinkIsLink(VPNode* node, VPNodeField* entry) {
    VP_CHECK_TEXT(entry->redirect.has_value(), "redirect != NULL");
    // Copied before the reset, because the PROTO and interface field it names are still needed to
    // find the links.
    VPRedirect r = *entry->redirect;
    entry->redirect.reset();
    VP_CHECK_TEXT(eraseLink(r.proto->isLinks, r.field, node, entry->field), "removed");
    // The instances' copies are connected no more either.
    for (auto& [instance, copy] : node->shadowNodes) {
        VP_CHECK_TEXT(instance->nodeType == VPNode::OTHER, "instance->nodeType == VPNode::OTHER");
        eraseLink(instance->isLinks, r.field, copy, entry->field);
    }
}

// Works in two ways. With `interfaceField`, just the matching connection is cut. Without it, the
// setting goes together with the nodes it holds, its own IS connection and the field's routes, and
// for a PROTO instance the connections from the field into the instance's body are cut by calling
// this again with `interfaceField` set.
bool removeSetting(VPNode* node, VPField* field, VPField* interfaceField) {
    VP_CHECK_TEXT(node->nodeType == VPNode::SCRIPT || node->nodeType == VPNode::OTHER,
                  "node->nodeType == VPNode::SCRIPT || node->nodeType == VPNode::OTHER");
    // For a Script just scriptFields is searched, so a setting in its `fields` is not found.
    std::vector<VPNodeField*>& list =
        node->nodeType == VPNode::OTHER ? node->fields : node->scriptFields;
    auto it = std::find_if(list.begin(), list.end(), [&](const VPNodeField* e) {
        if (e->field != field) return false;
        // An entry for the same field that is connected to a different interface field is passed
        // over.
        return !interfaceField || (e->redirect && e->redirect->field == interfaceField);
    });
    bool found = it != list.end();
    if (interfaceField) {
        // Only the IS connection goes: the node's own field and its routes stay.
        if (!found) return false;
        // A Script declares its fields in the node itself, so the entry must survive with its
        // connection cleared. For another node the entry is no more than a setting and can go
        // whole.
        if (node->nodeType == VPNode::SCRIPT)
            (*it)->redirect.reset();
        else
            list.erase(it);
        return true;
    }
    if (found) {
        VPNodeField* e = *it;
        // Done while the entry still has its redirect, from which the links in the PROTO and its
        // instances are found.
        if (e->redirect) unlinkIsLink(node, e);
        list.erase(std::find(list.begin(), list.end(), e));
        // The list holds pointers, so the entry can still be read after its erasure. Each child
        // loses the one reference this setting had on it; null slots, such as pruneSwitches
        // leaves, are skipped.
        if (holdsNodes(e->field) && e->value)
            for (VPNode* child : e->value->nodes)
                if (child) releaseNode(child);
    }
    // The field is gone from the node: so are the routes made with any of its names.
    for (VPRoute* r : std::vector<VPRoute*>(node->inRoutes))
        if (r->destField == field) unlinkRoute(r);
    // As with the incoming routes, a copy is walked, because unlinkRoute erases from the node's
    // own list.
    for (VPRoute* r : std::vector<VPRoute*>(node->outRoutes))
        if (r->sourceField == field) unlinkRoute(r);
    if (isProtoInstance(node)) {
        // The index advances only past links of other fields; after an erasure the next link has
        // moved to the same index.
        for (size_t i = 0; i < node->isLinks.size();) {
            VPIsLink link = node->isLinks[i];
            if (link.protoField != field) {
                ++i;
                continue;
            }
            // The result is not checked: a body copy that has no such connection is accepted.
            removeSetting(link.node, link.nodeField, field);
            node->isLinks.erase(node->isLinks.begin() + i);
        }
    }
    // Tells only whether a setting was there. Routes and body connections of the field have been
    // removed even when this is false.
    return found;
}

// Gives up one reference. A node with refCount 2 drops to 1 and stays as it was; at zero it is
// marked deleted, loses its routes and then its settings, which releases the nodes below it in
// turn. The `deleted` mark is what later loops over instances and collected nodes test.
void releaseNode(VPNode* node) {
    VP_CHECK_TEXT(node->nodeType == VPNode::OTHER, "nodeType == OTHER");
    if (--node->refCount > 0) return;
    node->deleted = true;
    for (VPRoute* r : std::vector<VPRoute*>(node->inRoutes)) unlinkRoute(r);
    for (VPRoute* r : std::vector<VPRoute*>(node->outRoutes)) unlinkRoute(r);
    // Ends because each removeSetting call takes the front entry out of the list, which the last
    // check insists on.
    while (!node->fields.empty()) {
        VPNodeField* e = node->fields.front();
        // A node may go only if the cascade left none of its settings marked as read, written or
        // routed out.
        constexpr uint32_t used =
            VPNodeField::FIELD_READ | VPNodeField::FIELD_WRITE | VPNodeField::FIELD_ROUTED_OUT;
        VP_CHECK_TEXT((e->flags & used) == 0,
                      "(fields->flags & (FIELD_READ | FIELD_WRITE | FIELD_ROUTED_OUT)) == 0");
        VP_CHECK_TEXT(removeSetting(node, e->field, nullptr), "removed");
    }
}

// ---- the passes ----

void adoptProtoDefaults(VPScene& scene) {
    // Must come before the loop, which reads `frozen`; the later passes rely on the same flag
    // without computing it again.
    computeFrozenProtos(scene);
    // Testing before decrementing lets the unsigned index run down to 0 without wrapping, and an
    // empty list runs no round.
    for (size_t p = scene.protoList.size(); p-- > 0;) {
        VPNode* proto = scene.protoList[p];
        VP_CHECK_TEXT(proto->nodeType == VPNode::PROTO, "proto->nodeType == VPNode::PROTO");
        if (proto->frozen) continue;
        std::vector<VPNode*> instances;
        for (VPNode* i : proto->instances) {
            VP_CHECK_TEXT(i->nodeType == VPNode::SCRIPT || i->nodeType == VPNode::OTHER,
                          "node->nodeType == VPNode::SCRIPT || node->nodeType == VPNode::OTHER");
            VP_CHECK_TEXT(i->baseProto == proto, "node->other.baseProto == proto");
            if (!i->deleted) instances.push_back(i);
        }
        // The comparison below starts from instances[0], so there has to be at least one live
        // instance.
        if (instances.empty()) continue;
        for (VPNodeField* e : proto->fields) {
            if (!isPlainField(e->field) || holdsNodes(e->field)) continue;
            VP_CHECK_TEXT(!e->redirect, "protoField->redirect == NULL");
            VPNodeField* first = effectiveSetting(instances[0], e->field);
            // With a single instance the range is empty and counts as alike, so its value becomes
            // the default.
            bool same = std::all_of(instances.begin() + 1, instances.end(), [&](VPNode* i) {
                return sameValue(first, effectiveSetting(i, e->field));
            });
            // Every instance gives this value: as the default, no instance need write it.
            if (same) e->value = first->value;
        }
    }
}

namespace {

// Interface values that every instance gives alike are written into the body.
void substituteKnownValues(VPScene& scene, VPNode* proto) {
    // Each value written here cuts one IS link, which may leave the interface field without
    // connections, so that pruneProtoInterfaces can then drop it. That is why this runs before its
    // loop over the fields.
    for (VPNode* node : collectBelow(proto->body, false)) {
        if (node->nodeType != VPNode::SCRIPT && node->nodeType != VPNode::OTHER) continue;
        for (const std::vector<VPNodeField*>* settings : {&node->fields, &node->scriptFields}) {
            for (VPNodeField* e : *settings) {
                if (!e->redirect || !isPlainField(e->redirect->field) || !isPlainField(e->field))
                    continue;
                int t = e->field->theType;
                // Only single, non-node values are written; multiple-value fields and nodes keep
                // their connection.
                if (VPField::isMFField(t) || t == VPField::SFNode) continue;
                VPFuzzyValue* record = findRecord(node, e->field);
                // The value must be known and the only one possible: a record of {3} is written as
                // 3, while {3, 4} leaves the connection alone.
                if (!record || !record->valueKnown || record->values.size() != 1) continue;
                if (e->flags & VPNodeField::FIELD_ROUTED_OUT) continue;
                // Must precede the assignment of the value, so that the entry never has both a
                // value of its own and a connection.
                unlinkIsLink(node, e);
                VPValue* value = scene.newValue(VPField::elementType(t));
                appendElement(*value, record->values, 0);
                e->value = value;
            }
        }
    }
}

// Checks all instances before it changes the first, so a false result leaves the PROTO and its
// instances untouched. On success the instances' settings and the body's IS links are gone, and
// the caller must still erase the declaration itself.
bool removeInterfaceField(VPNode* proto, VPField* field, const VPKeptNames& kept) {
    std::vector<VPNode*> instances;
    for (VPNode* i : proto->instances)
        if (!i->deleted) instances.push_back(i);
    // Nodes an instance gives the field may run on their own: then the field stays.
    for (VPNode* i : instances)
        for (VPNodeField* e : i->fields)
            if (e->field == field && holdsNodes(field) && e->value &&
                !isInert(e->value->nodes, kept))
                return false;
    for (VPNode* i : instances) removeSetting(i, field, nullptr);
    for (size_t k = 0; k < proto->isLinks.size();) {
        VPIsLink link = proto->isLinks[k];
        if (link.protoField != field) {
            ++k;
            continue;
        }
        // Here the body must have the connection that the link records, unlike in an instance's
        // copy, where removeSetting tolerates its absence.
        VP_CHECK_TEXT(removeSetting(link.node, link.nodeField, field), "removed");
        proto->isLinks.erase(proto->isLinks.begin() + k);
    }
    return true;
}

}  // namespace

void pruneProtoInterfaces(VPScene& scene) {
    VPKeptNames kept = collectKeptNames(scene);
    for (size_t p = scene.protoList.size(); p-- > 0;) {
        VPNode* proto = scene.protoList[p];
        VP_CHECK_TEXT(proto->nodeType == VPNode::PROTO, "proto->nodeType == VPNode::PROTO");
        if (proto->frozen) continue;
        substituteKnownValues(scene, proto);
        for (size_t k = 0; k < proto->fields.size();) {
            VPNodeField* e = proto->fields[k];
            bool used = e->flags & VPNodeField::USAGE_MASK;
            // A link keeps only fields and exposedFields alive. An event without usage flags is
            // dropped even when connected, and its links go with it.
            bool connected =
                isPlainField(e->field) &&
                std::any_of(proto->isLinks.begin(), proto->isLinks.end(),
                            [e](const VPIsLink& l) { return l.protoField == e->field; });
            // The order of the tests matters: removeInterfaceField changes the instances, so it
            // may run only once the field is known to be unused and unconnected.
            if (used || connected || !removeInterfaceField(proto, e->field, kept)) {
                ++k;
                continue;
            }
            // `k` stays put: with fields a, b, c and b erased at index 1, c is looked at next at
            // index 1.
            proto->fields.erase(proto->fields.begin() + k);
        }
    }
}

void pruneSwitches(VPScene& scene) {
    VPKeptNames kept = collectKeptNames(scene);
    for (const VPWalkNode& w : collectNodes(scene, true, false)) {
        VPNode* node = w.node;
        // The nodes were collected before the loop, so one released by an earlier round, such as a
        // Switch inside a dropped choice, can still turn up here.
        if (node->nodeType != VPNode::OTHER || node->deleted || (w.proto && w.proto->frozen))
            continue;
        if (!node->baseProto->builtIn || node->baseProto->name != "Switch") continue;
        VPNodeField* decl = findFieldDecl(node, "whichChoice");
        VP_CHECK_TEXT(decl != nullptr && decl->field->theType == VPField::SFInt32,
                      "field->theType == VPField::SFInt32");
        // Gathers the values whichChoice may take, so that a Switch driven by events is judged by
        // all of them and not by its written setting.
        VPFuzzyValue which(decl->field);
        readField(node, decl->field, which, false);
        VPNodeField* choice = matchFieldName("choice", node->fields);
        // A connected `choice` has no nodes of its own here to judge, and without known values any
        // index might be shown.
        if (!choice || choice->redirect || !choice->value || !which.valueKnown) continue;
        std::vector<VPNode*>& choices = choice->value->nodes;
        for (size_t i = 0; i < choices.size(); ++i) {
            VPNode* child = choices[i];
            if (!child) continue;
            // If whichChoice can be 0 or 2 and there are four choices, 1 and 3 are candidates for
            // removal. A value of -1 matches no index, so then all of them are.
            bool selectable = std::find(which.values.ints.begin(), which.values.ints.end(),
                                        int32_t(i)) != which.values.ints.end();
            // A choice never shown may still send and receive events: it stays then.
            if (selectable || !isInert({child}, kept)) continue;
            // The slot is emptied, not erased, because whichChoice counts positions: choice 2 must
            // still be number 2 after choice 1 is gone.
            choices[i] = nullptr;
            releaseNode(child);
        }
    }
}

void dropDefNames(VPScene& scene) {
    VPKeptNames kept = collectKeptNames(scene);
    for (const VPWalkNode& w : collectNodes(scene, true, false)) {
        VPNode* node = w.node;
        if (node->nodeType != VPNode::SCRIPT && node->nodeType != VPNode::OTHER) continue;
        // A refCount above 1 means the node is used again elsewhere, and both USE and routes refer
        // to it by name, so the name can go only when neither is left.
        if (node->refCount == 1 && node->inRoutes.empty() && node->outRoutes.empty() &&
            node->hasName() && !kept.count(node->name))
            node->name.clear();
    }
}

// The order is needed: pruneProtoInterfaces and pruneSwitches read what simulateEvents recorded,
// and dropDefNames comes last because the passes before it lower reference counts and remove
// routes, which frees more names.
void optimiseScene(VPScene& scene) {
    scanScene(scene);
    adoptProtoDefaults(scene);
    scene.simulateEvents();
    pruneProtoInterfaces(scene);
    pruneSwitches(scene);
    dropDefNames(scene);
}
