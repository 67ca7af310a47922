#include <scenecore/JwCompat.h>
#include <scenecore/JwObject.h>
#include <scenecore/SoCallbackAction.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvRoute.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// A node the current node set does not know: its class is not built in and
// it is no world-editing object.
// Tails by the full path: the public length stops at non-toolkit groups.
SoNode* fullTail(const SoPath* path) {
    const int length = path->getFullLength();
    return length > 0 ? path->getNode(length - 1) : nullptr;
}

bool isLegacyCandidate(const SoNode* node) {
    return node != nullptr && node->isOfType(ZvNode::getClassTypeId()) && !node->getIsBuiltIn() &&
           !node->isOfType(JwObject::getClassTypeId());
}

SoCallbackAction::Response collectLegacyPath(void* data, SoCallbackAction* action,
                                             const SoNode* node) {
    if (!isLegacyCandidate(node)) return SoCallbackAction::RESPONSE_CONTINUE;
    static_cast<SoPathList*>(data)->append(action->getCurPath()->copy());
    // Nothing below a legacy node is looked at.
    return SoCallbackAction::RESPONSE_PRUNE;
}

}  // namespace

ZvNode* JwCompat::upgradeGraph(ZvNode* top) {
    if (top == nullptr || top->getObject() != nullptr) return top;
    auto* holder = new ZvGroup;
    holder->ref();
    holder->addChildQuietly(top);
    holder->updateChildList();

    SoPathList found;
    SoCallbackAction collect;
    collect.addPreCallback(ZvNode::getClassTypeId(), collectLegacyPath, &found);
    collect.apply(holder);

    // The paths grouped by their tail node, in the order first found.
    std::vector<SoNode*> tails;
    std::map<SoNode*, std::vector<int>> pathsOf;
    for (int i = 0; i < found.getLength(); ++i) {
        SoNode* tail = fullTail(found[i]);
        if (pathsOf.find(tail) == pathsOf.end()) tails.push_back(tail);
        pathsOf[tail].push_back(i);
    }
    for (SoNode* tail : tails) {
        if (!isLegacyCandidate(tail)) continue;
        SoPathList paths;
        for (int i : pathsOf[tail]) paths.append(found[i]);
        static_cast<ZvNode*>(tail)->upgradeToVRML(paths);
    }

    ZvNode* result = holder->getNumChildren() > 0 ? holder->getChild(0) : nullptr;
    if (result != nullptr) result->ref();
    holder->unref();
    if (result != nullptr) result->unrefNoDelete();
    return result;
}

void JwCompat::replaceInGroups(SoPathList& paths, ZvNode* newNode) {
    if (paths.getLength() == 0) return;
    SoNode* old = fullTail(paths[0]);
    if (old == nullptr) return;
    old->ref();

    // Where the old node sits: parent group and index in its children. All
    // are found before any edit, since an edit changes the child lists.
    struct Place {
        ZvBaseGroup* group;
        int index;
    };
    std::vector<Place> places;
    for (int i = 0; i < paths.getLength(); ++i) {
        const SoPath* path = paths[i];
        const int length = path->getFullLength();
        if (length < 2 || path->getNode(length - 1) != old) continue;
        SoNode* parent = path->getNode(length - 2);
        if (!parent->isOfType(ZvBaseGroup::getClassTypeId())) continue;
        auto* group = static_cast<ZvBaseGroup*>(parent);
        SoField* field = nullptr;
        int index = -1;
        group->mapChildIndexToField(path->getIndex(length - 1), field, index);
        if (field == nullptr || field != group->getChildrenField() || index < 0) continue;
        places.push_back({group, index});
    }
    // Per parent from the highest index down, so that a removal does not
    // move a child still to be edited; each place once.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.group != b.group ? a.group < b.group : a.index > b.index;
    });
    places.erase(std::unique(places.begin(), places.end(),
                             [](const Place& a, const Place& b) {
                                 return a.group == b.group && a.index == b.index;
                             }),
                 places.end());
    for (const Place& place : places) {
        if (place.group->getChild(place.index) != old) continue;
        if (newNode != nullptr) {
            place.group->replaceChild(place.index, newNode);
            if (newNode->getName().getLength() == 0) newNode->setName(old->getName());
        } else {
            place.group->removeChild(place.index);
        }
    }
    old->unref();
}

void JwCompat::moveRoutes(SoField* from, SoField* to) {
    if (from == nullptr || to == nullptr || from == to) return;
    SoFieldList senders, receivers;
    ZvRoute::getIncoming(from, senders);
    ZvRoute::getOutgoing(from, receivers);
    for (int i = 0; i < senders.getLength(); ++i) {
        ZvRoute::remove(senders[i], from);
        ZvRoute::add(senders[i], to, TRUE, TRUE, TRUE);
    }
    for (int i = 0; i < receivers.getLength(); ++i) {
        ZvRoute::remove(from, receivers[i]);
        ZvRoute::add(to, receivers[i], TRUE, TRUE, TRUE);
    }
}
