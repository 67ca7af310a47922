/*
 * Walks, copies and annotates the node graph on behalf of ZvDB. The traversals share one recursive
 * visitor, which remembers either the nodes already seen or just the nodes on the current path.
 * Copying sets static flags on the node-valued field classes, runs the copy and puts the flags
 * back. The remaining functions work on state kept in ZvDB: two parallel lists that pair extension
 * types with their definitions, and an optional dictionary of source locations, filled only
 * between saveNodeLocations and freeNodeLocations.
 */
#include <scenecore/SbDict.h>
#include <scenecore/SbRotation.h>
#include <scenecore/SbVec2s.h>
#include <scenecore/SoFields.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvNode.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSFNode.h>
#include <scenecore/ZvScript.h>

#include <algorithm>
#include <vector>

namespace {

// One traversal: the nodes seen (for visiting each once), or the nodes on
// the current path (for visiting every path without entering a cycle).
struct Traversal {
    // Owned by the caller. A node is entered here before its callback runs, which also ends
    // cycles, so fullGraph is not needed alongside it.
    SbDict* seen = nullptr;
    bool fullGraph = false;
    std::vector<const ZvNode*> path;
    int counter = 0;
    ZvDB::TraverseCB* callback = nullptr;
    void* userData = nullptr;

    // 0 when the traversal is to stop.
    int visit(const SoNode* base) {
        // Null and nodes not derived from ZvNode are skipped with whatever is below them;
        // returning 1 lets the walk go on with the next sibling.
        if (base == nullptr || !base->isOfType(ZvNode::getClassTypeId())) return 1;
        const auto* node = static_cast<const ZvNode*>(base);
        if (seen != nullptr) {
            if (!seen->enter(SbDict::keyOf(node), const_cast<ZvNode*>(node))) return 1;
            ++counter;
        }
        // A node met again below itself (a Script field holding the Script)
        // would be entered for ever.
        if (fullGraph && std::find(path.begin(), path.end(), node) != path.end()) return 1;

        // CONTINUE descends, ABORT returns 0 and unwinds the whole walk, and another response
        // skips the nodes below while siblings are still visited.
        ZvDB::TraverseResponse response =
            callback != nullptr ? callback(userData, node) : ZvDB::TRAVERSE_CONTINUE;
        if (response == ZvDB::TRAVERSE_CONTINUE && !visitSubNodes(node)) return 0;
        return response == ZvDB::TRAVERSE_ABORT ? 0 : 1;
    }

    // The list is filled once, before the first child is visited. The node stays on the path only
    // while its descendants are visited, and it is popped after an abort too.
    bool visitSubNodes(const ZvNode* node) {
        SoNodeList subNodes;
        node->getSubNodes(subNodes);
        path.push_back(node);
        bool go = true;
        for (int i = 0; go && i < subNodes.getLength(); ++i) go = visit(subNodes[i]) != 0;
        path.pop_back();
        return go;
    }
};

ZvDB::TraverseResponse addNodeToListCB(void* userData, const ZvNode* node) {
    if (userData != nullptr) static_cast<SoNodeList*>(userData)->append(const_cast<ZvNode*>(node));
    return ZvDB::TRAVERSE_CONTINUE;
}

// The interface table that keeps the fields of PROTO definitions alive
// beyond their removal, or null for other containers.
// The table of the nodes whose interface fields can be removed: a holder
// counted there keeps a removed field alive.
ZvFieldData* interfaceTableOf(SoFieldContainer* container) {
    if (container->isOfType(ZvProtoDef::getClassTypeId()))
        return static_cast<ZvProtoDef*>(container)->getInterface();
    if (container->isOfType(ZvProtoUse::getClassTypeId()))
        return static_cast<ZvProtoUse*>(container)->getInstanceFieldData();
    if (container->isOfType(ZvScript::getClassTypeId()))
        return static_cast<ZvScript*>(container)->getScriptFieldData();
    return nullptr;
}

}  // namespace

void ZvDB::traverseGraph(const ZvNode* start, TraverseCB* callback, void* userData) {
    SbDict seen(251);
    Traversal traversal;
    traversal.seen = &seen;
    traversal.callback = callback;
    traversal.userData = userData;
    traversal.visit(start);
}

// A node below two parents is reported twice: with A over B and C, and both over D, the order is
// A, B, D, C, D. The cost follows the number of paths, not of nodes.
void ZvDB::traverseFullGraph(const ZvNode* start, TraverseCB* callback, void* userData) {
    Traversal traversal;
    traversal.fullGraph = true;
    traversal.callback = callback;
    traversal.userData = userData;
    traversal.visit(start);
}

// Returns how many nodes this call added to seen. The dictionary outlives the call, so reusing it
// for a second root lists and counts only nodes the first walk did not reach. A null list is
// allowed and leaves just the counting.
int ZvDB::traverseAndSave(const ZvNode* start, SbDict* seen, SoNodeList* list) {
    if (seen == nullptr) return 0;
    Traversal traversal;
    traversal.seen = seen;
    traversal.callback = addNodeToListCB;
    traversal.userData = list;
    traversal.visit(start);
    return traversal.counter;
}

// The depth reaches the fields through static flags, since node->copy is given only
// copyConnections. COPY_CHILDREN turns copying on for ZvMFNode and off for ZvSFNode; a depth other
// than the three named ones is handed to both as the flag itself. Restoring the saved settings
// keeps an outer copyNode call at its own depth.
ZvNode* ZvDB::copyNode(const ZvNode* node, int depth, int copyConnections) {
    if (node == nullptr) return nullptr;
    const int savedSF = ZvSFNode::shouldCopyNodes();
    const int savedMF = ZvMFNode::shouldCopyNodes();
    switch (depth) {
        case COPY_SHALLOW:
            ZvSFNode::setCopyNodes(FALSE);
            ZvMFNode::setCopyNodes(FALSE);
            break;
        case COPY_CHILDREN:
            ZvSFNode::setCopyNodes(FALSE);
            ZvMFNode::setCopyNodes(TRUE);
            break;
        case COPY_DEEP:
            ZvSFNode::setCopyNodes(TRUE);
            ZvMFNode::setCopyNodes(TRUE);
            break;
        default:
            ZvSFNode::setCopyNodes(depth);
            ZvMFNode::setCopyNodes(depth);
            break;
    }
    // While the flag is off, addChangedField returns before queueing, so changes made by the copy
    // are not announced later either. The old value is restored, not TRUE, which keeps callbacks
    // off for a caller that had disabled them.
    const int callbacks = enableChangeCallbacks(FALSE);
    auto* copy = static_cast<ZvNode*>(node->copy(copyConnections));
    enableChangeCallbacks(callbacks);
    ZvSFNode::setCopyNodes(savedSF);
    ZvMFNode::setCopyNodes(savedMF);
    return copy;
}

void ZvDB::refField(SoField* field) {
    SoFieldContainer* container = field != nullptr ? field->getContainer() : nullptr;
    if (container == nullptr) return;
    container->ref();
    if (ZvFieldData* table = interfaceTableOf(container)) table->refField(field);
}

void ZvDB::unrefField(SoField* field) {
    SoFieldContainer* container = field != nullptr ? field->getContainer() : nullptr;
    if (container == nullptr) return;
    // The table is reached through the container, and unref may destroy the container, so the
    // table's count is dropped first. refField takes the two steps in the opposite order.
    if (ZvFieldData* table = interfaceTableOf(container)) table->unrefField(field);
    container->unref();
}

// The first matching branch wins, and a derived field type matches its base. Multiple-value fields
// are emptied; a field of a type not listed keeps its value.
void ZvDB::initializeFieldValue(SoField* field) {
    if (field == nullptr) return;
    const SoType type = field->getTypeId();
    auto is = [&](SoType t) { return type.isDerivedFrom(t); };
    if (is(SoMField::getClassTypeId())) {
        static_cast<SoMField*>(field)->setNum(0);
    } else if (is(SoSFBool::getClassTypeId())) {
        static_cast<SoSFBool*>(field)->setValue(FALSE);
    } else if (is(SoSFFloat::getClassTypeId())) {
        static_cast<SoSFFloat*>(field)->setValue(0.0f);
    } else if (is(SoSFInt32::getClassTypeId())) {
        static_cast<SoSFInt32*>(field)->setValue(0);
    } else if (is(SoSFColor::getClassTypeId())) {
        static_cast<SoSFColor*>(field)->setValue(SbColor(0.0f, 0.0f, 0.0f));
    } else if (is(SoSFVec3f::getClassTypeId())) {
        static_cast<SoSFVec3f*>(field)->setValue(SbVec3f(0.0f, 0.0f, 0.0f));
    } else if (is(SoSFImage::getClassTypeId())) {
        static_cast<SoSFImage*>(field)->setValue(SbVec2s(0, 0), 0, nullptr);
    } else if (is(ZvSFNode::getClassTypeId())) {
        static_cast<ZvSFNode*>(field)->setValue(nullptr);
    } else if (is(SoSFRotation::getClassTypeId())) {
        static_cast<SoSFRotation*>(field)->setValue(SbRotation(0.0f, 0.0f, 0.0f, 1.0f));
    } else if (is(SoSFString::getClassTypeId())) {
        static_cast<SoSFString*>(field)->setValue("");
    } else if (is(SoSFTime::getClassTypeId())) {
        static_cast<SoSFTime*>(field)->setValue(SbTime(0.0));
    } else if (is(SoSFVec2f::getClassTypeId())) {
        static_cast<SoSFVec2f*>(field)->setValue(SbVec2f(0.0f, 0.0f));
    }
}

// ---- extension node types ----

namespace {
// Bits 16 to 30 of a type id: its index in the type table.
uint32_t typeIndexOf(SoType type) { return (type.getValue() >> 16) & 0x7fffu; }
}  // namespace

ZvProtoDef* ZvDB::getExtensionNodeProtoDef(const SoType& type) {
    if (extensionTypes == nullptr) return nullptr;
    for (int i = 0; i < extensionTypes->getLength(); ++i) {
        // Only the index bits are compared, so ids that differ elsewhere still match: 0x00050001
        // and 0x80050003 both give 5. Position i in one list belongs to position i in the other.
        if (typeIndexOf(extensionTypes->get(i)) == typeIndexOf(type))
            return static_cast<ZvProtoDef*>((*extensionProtoDefs)[i]);
    }
    return nullptr;
}

int ZvDB::isExtensionNodeType(const SoType& type) {
    return getExtensionNodeProtoDef(type) != nullptr;
}

int ZvDB::isExtensionNodeName(const SbName& name) {
    if (extensionTypes == nullptr) return FALSE;
    for (int i = 0; i < extensionTypes->getLength(); ++i)
        if (extensionTypes->get(i).getName() == name) return TRUE;
    return FALSE;
}

SoType ZvDB::getExtensionNodeTypeForProtoDef(const ZvProtoDef* definition) {
    if (extensionProtoDefs == nullptr) return SoType::badType();
    for (int i = 0; i < extensionProtoDefs->getLength(); ++i)
        if ((*extensionProtoDefs)[i] == definition) return extensionTypes->get(i);
    return SoType::badType();
}

// ---- where nodes were read ----

namespace {
void deleteLocation(SbDict::Key, void* text) { delete static_cast<SbString*>(text); }
}  // namespace

void ZvDB::saveNodeLocations() {
    freeNodeLocations();
    nodeLocationDict = new SbDict(251);
}

void ZvDB::freeNodeLocations() {
    if (nodeLocationDict == nullptr) return;
    nodeLocationDict->applyToAll(deleteLocation);
    delete nodeLocationDict;
    nodeLocationDict = nullptr;
}

void ZvDB::addNodeLocationString(SoInput* in, const SoNode* node) {
    if (nodeLocationDict == nullptr || in == nullptr || node == nullptr) return;
    auto* text = new SbString;
    in->getLocationString(*text);
    void* old;
    // The dictionary holds plain pointers, so the replaced string has to be deleted here before
    // enter overwrites its entry.
    if (nodeLocationDict->find(SbDict::keyOf(node), old)) delete static_cast<SbString*>(old);
    nodeLocationDict->enter(SbDict::keyOf(node), text);
}

void ZvDB::getNodeLocationString(const SoNode* node, SbString& text) {
    void* stored;
    if (nodeLocationDict != nullptr && nodeLocationDict->find(SbDict::keyOf(node), stored))
        text = *static_cast<SbString*>(stored);
    else
        text = "";
}

void ZvDB::copyNodeLocationString(const SoNode* from, const SoNode* to) {
    if (nodeLocationDict == nullptr || to == nullptr) return;
    SbString text;
    // The text is copied out before the entry of the target is replaced, so both arguments may
    // name the same node. An empty location leaves the target's entry as it was.
    getNodeLocationString(from, text);
    if (text.getLength() == 0) return;
    void* old;
    if (nodeLocationDict->find(SbDict::keyOf(to), old)) delete static_cast<SbString*>(old);
    nodeLocationDict->enter(SbDict::keyOf(to), new SbString(text));
}
