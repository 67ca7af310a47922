/*
 * Decides whether two fields may be joined by a route, makes and removes routes, and edits node
 * names and field values with an undo item for each edit. canRoute() only judges and
 * getProblemString() words its verdict; createRoute() does not call it. Removals and value edits
 * hand over their undo item before touching the scene, while createRoute() does so afterwards.
 * findExternalRoutes() reads the selection and lists the routes that cross its border.
 */
#include <scenecore/JwClosedInlineObject.h>
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwCreateRouteUndo.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwInsertValueUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwNodeNameUndo.h>
#include <scenecore/JwNodeUndo.h>
#include <scenecore/JwObject.h>
#include <scenecore/JwOpenInlineObject.h>
#include <scenecore/JwPicker.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSelection.h>
#include <scenecore/JwSelector.h>
#include <scenecore/SbDict.h>
#include <scenecore/SbPList.h>
#include <scenecore/SbString.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvRoute.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvScript.h>

namespace {

// Without a command manager the item has no taker, so the ref and unref pair takes its count up
// and back to zero, which frees it.
void jwRouteSave(JwUndoItem* item) {
    if (JwCommandManager* manager = JwManagerManager::getCommandManager()) {
        manager->saveUndoItem(item);
    } else {
        item->ref();
        item->unref();
    }
}

// Null covers both a field without a container and a container of another kind, so callers need a
// single test.
ZvNode* jwRouteNodeOf(const SoField* field) {
    SoFieldContainer* container = field->getContainer();
    if (container == nullptr || !container->isOfType(ZvNode::getClassTypeId())) return nullptr;
    return static_cast<ZvNode*>(container);
}

// The inline object around a path's tail: the first Inline above the tail,
// then the first object from there up, when that is an inline object.
JwObject* jwRouteInlineOf(const SoPath* path) {
    // Starts one above the tail, so an Inline that is itself the tail does not count as being
    // inside itself. With five nodes the loop begins at index 3.
    for (int i = path->getFullLength() - 2; i >= 0; --i) {
        if (!path->getNode(i)->isOfType(ZvInline::getClassTypeId())) continue;
        for (int k = i; k >= 0; --k) {
            SoNode* node = path->getNode(k);
            JwObject* object = node->isOfType(ZvNode::getClassTypeId())
                                   ? static_cast<ZvNode*>(node)->getObject()
                                   : nullptr;
            if (object == nullptr) continue;
            const bool isInline = object->isOfType(JwClosedInlineObject::getClassTypeId()) ||
                                  object->isOfType(JwOpenInlineObject::getClassTypeId());
            return isInline ? object : nullptr;
        }
        // The nearest Inline settles the answer: when no object is found from it upward, Inlines
        // further out are not tried.
        return nullptr;
    }
    return nullptr;
}

// Every path from the root to the node.
const SoPathList& jwRoutePathsTo(SoSearchAction& search, ZvNode* node, ZvBaseGroup* root) {
    // The returned list belongs to the search action, so the caller must keep that action alive,
    // and not apply it again, while reading the paths. Searching all also reaches children that
    // normal traversal skips, such as the unselected ones of a switch.
    search.setNode(node);
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.setSearchingAll(TRUE);
    search.apply(root);
    return search.getPaths();
}

// The inline object of the first path to the node that lies in one.
JwObject* jwRouteInlineOfNode(ZvNode* node, ZvBaseGroup* root) {
    SoSearchAction search;
    const SoPathList& paths = jwRoutePathsTo(search, node, root);
    for (int i = 0; i < paths.getLength(); ++i)
        if (JwObject* found = jwRouteInlineOf(paths[i])) return found;
    return nullptr;
}

// The node types a node field allows; none for other fields.
SoTypeList jwRouteValidTypes(const SoField* field) {
    SoTypeList types;
    if (field->isOfType(ZvSFNode::getClassTypeId()))
        types.copy(static_cast<const ZvSFNode*>(field)->getValidTypes());
    else if (field->isOfType(ZvMFNode::getClassTypeId()))
        types.copy(static_cast<const ZvMFNode*>(field)->getValidTypes());
    return types;
}

}  // namespace

// The problem number is the index into the table, so the texts must stay in the order of the
// RouteProblem values. A number outside 0 to 10 leaves the caller's text as it was.
void JwScene::getProblemString(int problem, SbString& text) {
    static const char* const texts[] = {"Route valid",
                                        "Null field",
                                        "Identical fields",
                                        "Field container not a ZvNode",
                                        "Incompatible field types",
                                        "Incompatible field types",
                                        "Route already exists",
                                        "Field is within a closed Inline",
                                        "Fields within different Inlines",
                                        "Incompatible node types allowed in node fields",
                                        "Children field is in ancestor node"};
    if (problem >= 0 && problem < static_cast<int>(sizeof(texts) / sizeof(texts[0])))
        text = texts[problem];
}

// The first test that fails sets the problem, so later reasons go unreported. The null tests must
// come first because the rest read the fields, and the scene searches wait until the cheaper tests
// have passed.
int JwScene::canRoute(SoField* from, SoField* to, RouteProblem& problem) const {
    problem = ROUTE_VALID;
    auto refuse = [&](RouteProblem why) {
        problem = why;
        return FALSE;
    };
    if (from == nullptr || to == nullptr) return refuse(NULL_FIELD);
    if (from == to) return refuse(IDENTICAL_FIELDS);
    ZvNode* fromNode = jwRouteNodeOf(from);
    ZvNode* toNode = jwRouteNodeOf(to);
    if (fromNode == nullptr || toNode == nullptr) return refuse(CONTAINER_NOT_NODE);
    if (!ZvRoute::canRouteBetweenTypeIds(from->getTypeId(), to->getTypeId()))
        return refuse(INCOMPATIBLE_TYPES);
    if (!ZvRoute::canRouteFromField(from) || !ZvRoute::canRouteToField(to))
        return refuse(NOT_ROUTABLE);
    if (ZvRoute::routeExists(from, to)) return refuse(ROUTE_EXISTS);
    // Null means the node was found in no inline object, which is the usual case for nodes placed
    // directly in the scene.
    JwObject* fromInline = jwRouteInlineOfNode(fromNode, sceneRoot);
    JwObject* toInline = jwRouteInlineOfNode(toNode, sceneRoot);
    const auto closed = [](const JwObject* object) {
        return object != nullptr && object->isOfType(JwClosedInlineObject::getClassTypeId());
    };
    if (closed(fromInline) || closed(toInline)) return refuse(IN_CLOSED_INLINE);
    // Compares the objects themselves: two nulls pass, two fields in the same open inline pass,
    // but one inside and one outside are refused.
    if (fromInline != toInline) return refuse(DIFFERENT_INLINES);
    if (from->isOfType(ZvSFNode::getClassTypeId()) || from->isOfType(ZvMFNode::getClassTypeId())) {
        // Each type the source may send needs a relative among the types the destination takes, in
        // either direction of derivation. If the source allows A and B and the destination only a
        // base of A, B finds no match and the route is refused. An empty source list passes.
        SoTypeList fromTypes = jwRouteValidTypes(from);
        SoTypeList toTypes = jwRouteValidTypes(to);
        for (int i = 0; i < fromTypes.getLength(); ++i) {
            const SoType wanted = fromTypes[i];
            bool related = false;
            for (int k = 0; k < toTypes.getLength() && !related; ++k)
                related = wanted.isDerivedFrom(toTypes[k]) || toTypes[k].isDerivedFrom(wanted);
            if (!related) return refuse(INCOMPATIBLE_NODE_TYPES);
        }
    }
    const auto scripted = [](const ZvNode* node) {
        return node->isOfType(ZvScript::getClassTypeId()) ||
               node->isOfType(ZvProtoUse::getClassTypeId());
    };
    // A source above the destination could send down a node list that holds the destination's own
    // ancestors, making a loop in the scene. Scripts and proto uses at either end are exempt from
    // this test.
    if (!scripted(fromNode) && !scripted(toNode) && from->isOfType(ZvMFNode::getClassTypeId())) {
        SoSearchAction search;
        const SoPathList& paths = jwRoutePathsTo(search, toNode, sceneRoot);
        for (int i = 0; i < paths.getLength(); ++i) {
            const SoPath* path = paths[i];
            // Stops before the tail, which is the destination itself: for root, source,
            // destination it looks at indices 0 and 1 and refuses at 1.
            for (int k = 0; k + 1 < path->getFullLength(); ++k)
                if (path->getNode(k) == fromNode) return refuse(CHILDREN_IN_ANCESTOR);
        }
    }
    return TRUE;
}

// Tests only for nulls and an existing route; the other rules of canRoute() are the caller's to
// check beforehand.
void JwScene::createRoute(SoField* from, SoField* to) {
    if (from == nullptr || to == nullptr || ZvRoute::routeExists(from, to)) return;
    // Recorded only once the route is there: undo must never take away a
    // route the user had, nor one that was refused.
    if (!ZvRoute::add(from, to, TRUE, TRUE, TRUE)) return;
    jwRouteSave(new JwCreateRouteUndo(from, to));
}

void JwScene::removeRoute(SoField* from, SoField* to) {
    if (from == nullptr || to == nullptr) return;
    // Recorded while the route is still in place.
    jwRouteSave(new JwRemoveRouteUndo(from, to));
    ZvRoute::remove(from, to);
}

void JwScene::setNodeName(ZvNode* node, const SbName& name) {
    if (node == nullptr) return;
    // The item is given the node but not its old name, so it has to be built before setName()
    // replaces that name.
    jwRouteSave(new JwNodeNameUndo(node));
    node->setName(name);
}

void JwScene::setFieldValue(SoField* field, const char* text, int /*respond*/, int asString) {
    if (field == nullptr || text == nullptr) return;
    jwRouteSave(new JwFieldUndo(field, 100));
    // With asString the text becomes the string value as it stands. Otherwise set() parses it in
    // file syntax, where quotes and escapes have a meaning.
    if (asString && field->isOfType(SoSFString::getClassTypeId()))
        static_cast<SoSFString*>(field)->setValue(text);
    else
        field->set(text);
}

void JwScene::setIndexedFieldValue(SoMField* field, int index, const char* text, int /*respond*/,
                                   int asString) {
    // Only an existing value is replaced.
    if (field == nullptr || text == nullptr || index < 0 || index >= field->getNum()) return;
    jwRouteSave(new JwIndexedFieldUndo(field, index, 100));
    if (asString && field->isOfType(SoMFString::getClassTypeId()))
        static_cast<SoMFString*>(field)->set1Value(index, SbString(text));
    else
        field->set1(index, text);
}

void JwScene::insertFieldValue(SoMField* field, int index, const char* text, int respond,
                               int asString) {
    changeFieldValues(field, index, text, respond, asString, FALSE);
}

void JwScene::removeFieldValue(SoMField* field, int index, int respond) {
    // Null text is acceptable here because changeFieldValues() asks for text only when inserting.
    changeFieldValues(field, index, nullptr, respond, FALSE, TRUE);
}

void JwScene::changeFieldValues(SoMField* field, int index, const char* text, int respond,
                                int asString, int removal) {
    if (field == nullptr || index < 0) return;
    // Removal needs an existing value, while insertion may also go just past the end. With three
    // values, removal takes 0 to 2 and insertion 0 to 3.
    if (removal ? index >= field->getNum() : (index > field->getNum() || text == nullptr)) return;
    ZvNode* node = jwRouteNodeOf(field);
    ZvNode::ZvNodeChangeData change;
    change.field = field;
    change.index = index;
    change.word = removal ? 1 : 0;
    int responds = FALSE;
    // Asks the node, before anything changes, whether it will respond. The answer picks the undo
    // item, which must be saved ahead of the edit; the list filled by this first call is freed
    // unused.
    if (respond && node != nullptr) {
        SbPList changes;
        responds = node->respondToFieldChange(&change, changes, FALSE);
        ZvNode::freeChangeList(changes);
    }
    // A nonzero answer implies a node, since the question is put only when there is one. The item
    // then covers the node instead of a single value.
    if (responds)
        jwRouteSave(new JwNodeUndo(node, 100));
    else if (removal)
        jwRouteSave(new JwRemoveValueUndo(field, index, 100));
    else
        jwRouteSave(new JwInsertValueUndo(field, index, 100));
    if (removal) {
        field->deleteValues(index, 1);
    } else {
        // Opens a slot first, moving the values from index on up by one; writing straight away
        // would overwrite the value already there.
        field->insertSpace(index, 1);
        if (asString && field->isOfType(SoMFString::getClassTypeId()))
            static_cast<SoMFString*>(field)->set1Value(index, SbString(text));
        else
            field->set1(index, text);
    }
    // The same change record goes to the node again, now with TRUE and after the field has its new
    // contents.
    if (responds) {
        SbPList changes;
        node->respondToFieldChange(&change, changes, TRUE);
        ZvNode::freeChangeList(changes);
    }
}

// The result is a flat list of pairs, source field then destination field, and the return value
// counts pairs. The list is emptied first, so an empty selection gives an empty list and 0.
int JwScene::findExternalRoutes(SoFieldList& list) const {
    list.truncate(0);
    if (selector->getNum() == 0) return 0;
    SbDict collected(251);
    SoNodeList nodes;
    for (int i = 0; i < selector->getNum(); ++i) {
        JwObject* object = selector->get(i)->getObject();
        // One traversal fills both collections: the dictionary answers whether a node is inside
        // the selection, the list is walked for its routes.
        if (object != nullptr && object->getNode() != nullptr)
            ZvDB::traverseAndSave(object->getNode(), &collected, &nodes);
    }
    auto isCollected = [&](SoField* field) {
        void* value = nullptr;
        ZvNode* owner = jwRouteNodeOf(field);
        // A field whose container is not a ZvNode counts as outside, so its route is listed.
        return owner != nullptr && collected.find(SbDict::keyOf(owner), value);
    };
    SoFieldList incoming;
    SoFieldList outgoing;
    for (int i = 0; i < nodes.getLength(); ++i) {
        SoNode* node = nodes[i];
        if (!node->isOfType(ZvNode::getClassTypeId())) continue;
        ZvRoute::getIncoming(static_cast<ZvNode*>(node), incoming);
        ZvRoute::getOutgoing(static_cast<ZvNode*>(node), outgoing);
    }
    // An incoming route ends inside the selection, so only its source at the even place needs
    // testing; for outgoing routes it is the destination at the odd place. A route with both ends
    // inside is dropped by both loops.
    for (int i = 0; i + 1 < incoming.getLength(); i += 2) {
        if (isCollected(incoming[i])) continue;
        list.append(incoming[i]);
        list.append(incoming[i + 1]);
    }
    for (int i = 0; i + 1 < outgoing.getLength(); i += 2) {
        if (isCollected(outgoing[i + 1])) continue;
        list.append(outgoing[i]);
        list.append(outgoing[i + 1]);
    }
    return list.getLength() / 2;
}
