/*
 * Applies a stream of scene edits to the graph under root_, reading what SoTranSender writes.
 * interpret takes command numbers one by one and interpretCommand carries them out, finding nodes
 * by the names the sender gave them. Two dictionaries are the shared state: nameToEntry_ leads
 * from a name to a counted node, and nodeToName_ leads back. Nodes that arrive with names go
 * through getNodeAndNames, which adds or raises counts, and removeNodeReferences lowers the counts
 * when a node leaves the graph.
 */
#include <scenecore/SoTranReceiver.h>

#include <scenecore/SbName.h>
#include <scenecore/SbPList.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFieldData.h>
#include <scenecore/SoGroup.h>
#include <scenecore/SoInput.h>

#include <unordered_set>
#include <vector>

// One entry holds a single reference on its node, however high refCount climbs; refCount counts
// how often the name was received and not yet given up.
struct SoTranReceiver::Entry {
    SoNode* node;
    int refCount;
};

SoTranReceiver::SoTranReceiver(SoGroup* root) : root_(root) {
    // The sender names a null parent "0": the root.
    addEntry(root, SbName("0"));
}

// One unref per entry matches the one ref in addEntry, so refCount plays no part here.
SoTranReceiver::~SoTranReceiver() {
    SbPList keys, entries;
    nameToEntry_.makePList(keys, entries);
    for (int i = 0; i < entries.getLength(); ++i) {
        auto* entry = static_cast<Entry*>(entries.get(i));
        entry->node->unref();
        delete entry;
    }
}

// The string pointer stored in nodeToName_ serves again as the key into nameToEntry_, so both
// dictionaries must be filled and emptied together.
void SoTranReceiver::addEntry(SoNode* node, const SbName& name) {
    node->ref();
    nameToEntry_.enter(SbDict::keyOf(name.getString()), new Entry{node, 1});
    nodeToName_.enter(SbDict::keyOf(node), const_cast<char*>(name.getString()));
}

// Commands are applied as they are read, so those before a failing one stay in effect. Only
// command 5 ends the loop with TRUE.
SbBool SoTranReceiver::interpret(SoInput* in) {
    for (;;) {
        int32_t command;
        if (!in->read(command)) return FALSE;
        SbBool done = FALSE;
        if (!interpretCommand(command, in, done)) {
            SoDebugError::post("SoTranReceiver::interpret", "in command \"%d\"", command);
            return FALSE;
        }
        if (done) return TRUE;
    }
}

SbBool SoTranReceiver::interpretCommand(int command, SoInput* in, SbBool& done) {
    SoNode* node = nullptr;
    SoNode* parent = nullptr;
    int32_t n = 0;
    switch (command) {
        case 0: {
            // On success node carries a reference owned by this case, released by the unref below
            // once the graph holds it or the names are withdrawn.
            if (!getNodeAndNames(in, node)) return FALSE;
            SbBool ok = !wouldCycle(root_, node);
            if (ok)
                root_->addChild(node);
            else
                removeNodeReferences(node);
            node->unref();
            return ok;
        }
        case 1: {
            if (!getNodeAndNames(in, node)) return FALSE;
            // Parent and index follow the names, as the sender writes them. The && order keeps
            // parent from being used before its name was found.
            SbBool ok = getNodeReference(in, parent) && in->read(n) &&
                        parent->isOfType(SoGroup::getClassTypeId()) && !wouldCycle(parent, node);
            if (ok)
                static_cast<SoGroup*>(parent)->insertChild(node, n);
            else
                removeNodeReferences(node);
            node->unref();
            return ok;
        }
        case 2: {
            if (!getNodeReference(in, parent) || !in->read(n)) return FALSE;
            if (!parent->isOfType(SoGroup::getClassTypeId())) return FALSE;
            auto* group = static_cast<SoGroup*>(parent);
            // An index outside the group changes nothing and still counts as success, so the
            // stream goes on.
            if (n >= 0 && n < group->getNumChildren()) {
                // The names go first, while the group still holds the child and keeps it alive for
                // the walk over its children.
                removeNodeReferences(group->getChild(n));
                group->removeChild(n);
            }
            return TRUE;
        }
        case 3: {
            if (!getNodeReference(in, parent) || !in->read(n) ||
                !parent->isOfType(SoGroup::getClassTypeId()))
                return FALSE;
            // Here the node comes after parent and index, unlike in command 1; reading in another
            // order would misread the stream.
            if (!getNodeAndNames(in, node)) return FALSE;
            if (wouldCycle(parent, node)) {
                removeNodeReferences(node);
                node->unref();
                return FALSE;
            }
            auto* group = static_cast<SoGroup*>(parent);
            if (n >= 0 && n < group->getNumChildren()) {
                removeNodeReferences(group->getChild(n));
                group->removeChild(n);
                group->insertChild(node, n);
            } else {
                removeNodeReferences(node);
            }
            node->unref();
            return TRUE;
        }
        case 4: {
            SoNode* values = nullptr;
            if (!getNodeReference(in, node) || !SoDB::read(in, values) || values == nullptr)
                return FALSE;
            // The received node only carries field values to overlay; this reference and the unref
            // below dispose of it. No names follow it in the stream.
            values->ref();
            const SoFieldData* data = node->getFieldData();
            SbBool ok = values->getTypeId() == node->getTypeId();
            if (ok && data != nullptr) data->overlay(node, values, FALSE);
            values->unref();
            return ok;
        }
        case 5: done = TRUE; return TRUE;
        default: return FALSE;
    }
}

// On success the caller owns one reference on node, which may be a known node instead of the one
// just read.
SbBool SoTranReceiver::getNodeAndNames(SoInput* in, SoNode*& node) {
    if (!SoDB::read(in, node) || node == nullptr) return FALSE;
    node->ref();
    SoNode* replacement = nullptr;
    if (!getNodeNames(in, node, TRUE, replacement)) {
        removeNodeReferences(node);
        node->unref();
        return FALSE;
    }
    if (replacement != nullptr) {
        // Sent before: the one the receiver has stands in for the copy.
        replacement->ref();
        node->unref();
        node = replacement;
    }
    return TRUE;
}

// Reads one name per node, parent before children, the same walk as addNodeNames in the sender. A
// known name raises its count, for instance from 1 to 2, and hands back the known node.
SbBool SoTranReceiver::getNodeNames(SoInput* in, SoNode* node, SbBool enter, SoNode*& replacement) {
    replacement = nullptr;
    SbName name;
    if (!in->read(name)) return FALSE;
    if (enter) {
        void* found;
        if (nameToEntry_.find(SbDict::keyOf(name.getString()), found)) {
            auto* entry = static_cast<Entry*>(found);
            ++entry->refCount;
            replacement = entry->node;
        } else {
            addEntry(node, name);
        }
    }
    SoChildList* children = node->getChildren();
    for (int i = 0; children != nullptr && i < children->getLength(); ++i) {
        SoNode* childReplacement = nullptr;
        // Below a replaced node the names are still read to keep the stream in step, but with
        // enter off they neither add entries nor raise counts.
        if (!getNodeNames(in, (*children)[i], enter && replacement == nullptr, childReplacement))
            return FALSE;
        if (childReplacement == nullptr || !node->isOfType(SoGroup::getClassTypeId())) continue;
        if (wouldCycle(node, childReplacement)) {
            removeNodeReferences(childReplacement);
            return FALSE;
        }
        static_cast<SoGroup*>(node)->replaceChild(i, childReplacement);
    }
    return TRUE;
}

// The node is borrowed from its entry: no reference is added for the caller.
SbBool SoTranReceiver::getNodeReference(SoInput* in, SoNode*& node) {
    SbName name;
    void* found;
    if (!in->read(name) || !nameToEntry_.find(SbDict::keyOf(name.getString()), found)) return FALSE;
    node = static_cast<Entry*>(found)->node;
    return TRUE;
}

// Searches down from child for parent. A node counts as its own cycle, so adding a group to itself
// is refused as well.
bool SoTranReceiver::wouldCycle(const SoNode* parent, const SoNode* child) {
    // Graphs share nodes, so each is looked at once.
    std::unordered_set<const SoNode*> seen;
    std::vector<const SoNode*> pending{child};
    while (!pending.empty()) {
        const SoNode* node = pending.back();
        pending.pop_back();
        if (node == parent) return true;
        if (!seen.insert(node).second) continue;
        if (SoChildList* children = node->getChildren()) {
            for (int i = 0; i < children->getLength(); ++i) pending.push_back((*children)[i]);
        }
    }
    return false;
}

void SoTranReceiver::removeNodeReferences(SoNode* node) {
    void* name;
    void* found;
    if (!nodeToName_.find(SbDict::keyOf(node), name) ||
        !nameToEntry_.find(SbDict::keyOf(name), found))
        return;
    auto* entry = static_cast<Entry*>(found);
    // While other uses of the name remain, the entry and the children's counts stay untouched. The
    // last use removes the node from both dictionaries and then gives up one use of each child.
    if (--entry->refCount > 0) return;
    nameToEntry_.remove(SbDict::keyOf(name));
    nodeToName_.remove(SbDict::keyOf(node));
    delete entry;
    if (SoChildList* children = node->getChildren()) {
        for (int i = 0; i < children->getLength(); ++i) removeNodeReferences((*children)[i]);
    }
    // The entry's reference goes last, since it may be the one keeping the node and its child list
    // alive during the loop.
    node->unref();
}
