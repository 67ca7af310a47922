/*
 * Manages groups of assets, where the member list runs parallel to the "children" and "assets"
 * fields of the group's instance. Inserting and removing update all three at the same index before
 * callbacks go out, so listeners see a consistent group. A group owns its members and passes
 * visibility, saving, destruction and scaling down to them. The top group has an instance but no
 * transforms of its own, so it builds and reconnects its nodes differently.
 */
#include <framework/KxGenericDataContainer.h>
#include <framework/KxGroupAsset.h>
#include <framework/KxProtoFile.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoPath.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvCullingGroup.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvSearchAction.h>
#include <scenecore/ZvTransform.h>

#include <cstdio>
#include <cstdlib>

KX_ELEMENT_SOURCE(KxBasicGroupAsset, KxAsset, nullptr);
KX_ELEMENT_SOURCE(KxTopGroupAsset, KxBasicGroupAsset, &KxTopGroupAsset::createInstance);

const QbCallbackID KxBasicGroupAsset::CHILD_ADDED_CB(QbString("CHILD_ADDED_CB"));
const QbCallbackID KxBasicGroupAsset::CHILD_REMOVED_CB(QbString("CHILD_REMOVED_CB"));
const char* const KxBasicGroupAsset::mygImplFile = "groupProto.wrl";
const char* const KxBasicGroupAsset::mygProtoName = "GroupAsset";

namespace {
// One definition is shared by all groups and loaded by the first constructor. If loading fails it
// stays null, and the next constructed group tries again.
ZvProtoDef* groupDefinition = nullptr;

// Returns null when the field is missing or of another type; callers then skip that part of the
// update.
SoMFNode* groupNodeList(const KxAsset* group, const char* name) {
    SoField* field = group->getPropertyTable().getField(QbString(name));
    if (field == nullptr || !field->isOfType(SoMFNode::getClassTypeId())) return nullptr;
    return static_cast<SoMFNode*>(field);
}

// Attributes that never apply to a group as a whole.
bool neverSettableOnGroup(int attribute) {
    switch (attribute) {
        case 0:
        case 4:
        case 5:
        case 6:
        case 7:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 24: return true;
        default: return false;
    }
}
}  // namespace

KxBasicGroupAsset::KxBasicGroupAsset(KxMetaMgr* mgr) : KxAsset(mgr) {
    if (groupDefinition == nullptr)
        groupDefinition = KxLoadProtoDef(QbString(mygImplFile), QbString(mygProtoName));
}

KxBasicGroupAsset::~KxBasicGroupAsset() {
    while (!members.empty()) {
        KxAsset* last = members.back();
        // The member leaves the list before it is deleted, so the list never holds a dead pointer.
        members.pop_back();
        delete last;
    }
}

ZvProtoDef* KxBasicGroupAsset::getProtoDef() const { return groupDefinition; }

void KxBasicGroupAsset::releaseProtoDef() {
    if (groupDefinition != nullptr) groupDefinition->unref();
    groupDefinition = nullptr;
}

KxAsset* KxBasicGroupAsset::get(long index) const {
    if (index < 0 || static_cast<size_t>(index) >= members.size()) return nullptr;
    return members[static_cast<size_t>(index)];
}

// Needs a child that someone else holds, since the removal drops the node's own reference. The
// index may equal the number of children: with three, index 3 inserts at the end, while 4 does
// nothing.
void KxBasicGroupAsset::announceChildChange(unsigned long index, ZvNode* child) {
    ZvProtoUse* proto = getProto();
    SoNode* actual = proto != nullptr ? proto->getActualNode() : nullptr;
    if (actual == nullptr || child == nullptr || !actual->isOfType(ZvBaseGroup::getClassTypeId()))
        return;
    auto* node = static_cast<ZvBaseGroup*>(actual);
    const auto at = static_cast<int>(index);
    if (at > node->getNumChildren()) return;
    // An insertion and a removal: the children end as they were, listeners
    // hear of the change.
    node->insertChild(child, at);
    node->removeChild(at);
}

void KxBasicGroupAsset::insert(KxAsset* asset, unsigned long index) {
    if (asset == nullptr) return;
    // An index past the end appends: 5 in a group of two becomes 2.
    if (index > members.size()) index = members.size();
    members.insert(members.begin() + static_cast<long>(index), asset);
    // The parent link is set before the callbacks, so listeners can already follow it.
    asset->getPropertyTable().setValue(QbString("parent"), getProto());
    const int at = static_cast<int>(index);
    if (SoMFNode* children = groupNodeList(this, "children")) {
        children->insertSpace(at, 1);
        children->set1Value(at, asset->getTransform());
    }
    announceChildChange(index, asset->getTransform());
    if (SoMFNode* assets = groupNodeList(this, "assets")) {
        assets->insertSpace(at, 1);
        assets->set1Value(at, asset->getProto());
    }
    // Callbacks come last, when the member list and both fields agree.
    callCallbacks(CHILD_ADDED_CB, asset);
    asset->PathChanged(this);
}

// Takes a member out and hands its ownership to the caller, who must delete it or insert it
// elsewhere. An index out of range gives null.
KxAsset* KxBasicGroupAsset::remove(unsigned long index) {
    if (index >= members.size()) return nullptr;
    const int at = static_cast<int>(index);
    ZvProtoUse* proto = getProto();
    SoNode* actual = proto != nullptr ? proto->getActualNode() : nullptr;
    ZvNode* taken = nullptr;
    if (actual != nullptr && actual->isOfType(ZvBaseGroup::getClassTypeId()) &&
        at < static_cast<ZvBaseGroup*>(actual)->getNumChildren()) {
        // The child is fetched and held before "children" loses its entry, because the
        // announcement below still needs the node.
        taken = static_cast<ZvBaseGroup*>(actual)->getChild(at);
        // A member read from a project may have no transform node yet.
        if (taken != nullptr) taken->ref();
    }
    SoMFNode* children = groupNodeList(this, "children");
    if (children != nullptr && at < children->getNum()) children->deleteValues(at, 1);
    if (taken != nullptr) {
        announceChildChange(index, taken);
        taken->unref();
    }
    SoMFNode* assets = groupNodeList(this, "assets");
    if (assets != nullptr && at < assets->getNum()) assets->deleteValues(at, 1);
    KxAsset* member = members[index];
    // The member is out of the list before the callbacks run, but still alive for them to use.
    members.erase(members.begin() + at);
    callCallbacks(CHILD_REMOVED_CB, member);
    member->PathChanged(this);
    return member;
}

// Searches from the back, so the last entry goes if an asset is listed twice.
KxAsset* KxBasicGroupAsset::remove(const KxAsset* member) {
    for (size_t i = members.size(); i-- > 0;)
        if (members[i] == member) return remove(static_cast<unsigned long>(i));
    return nullptr;
}

void KxBasicGroupAsset::removeAndDestroy(unsigned long index) {
    KxAsset* member = remove(index);
    if (member == nullptr) return;
    // destroy runs on the still complete object, after it has left the group; deletion follows.
    member->destroy();
    delete member;
}

void KxBasicGroupAsset::removeAndDestroyAll() {
    // Going from the back keeps the remaining indices valid as the list shrinks.
    for (size_t i = members.size(); i-- > 0;) removeAndDestroy(static_cast<unsigned long>(i));
}

// Looks through nested groups as well; the group itself does not count as its own member.
int KxBasicGroupAsset::assetIsInGroup(const KxAsset* asset) const {
    for (KxAsset* member : members) {
        if (member == asset) return 1;
        if (member != nullptr && member->isOfType(KxBasicGroupAsset::getClassTypeId()) &&
            static_cast<KxBasicGroupAsset*>(member)->assetIsInGroup(asset) != 0)
            return 1;
    }
    return 0;
}

// Moves a scale applied above the members down into them without changing the result. Each member
// transform M becomes inverse(S) M S, and the leaves take S themselves. For a move of 3 and a
// scale of 2, x = 1 still ends at 8: the leaf makes it 2, then it goes to 1, 4 and 8.
void KxBasicGroupAsset::pushScaleToLeaves(const SbVec3f& s) {
    for (KxAsset* member : members) {
        if (member == nullptr) continue;
        ZvTransform* t = member->getTransform();
        if (t != nullptr) {
            const SbVec3f c = t->center.getValue();
            // The center is moved to the origin first, so the fields read below describe the
            // matrix without an offset center.
            t->recenter(SbVec3f(0, 0, 0));
            SbMatrix m;
            m.setTransform(t->translation.getValue(), t->rotation.getValue(), t->scale.getValue(),
                           t->scaleOrientation.getValue(), t->center.getValue());
            SbMatrix scaleOnly;
            scaleOnly.setScale(s);
            SbMatrix moved = scaleOnly.inverse();
            moved.multRight(m);
            moved.multRight(scaleOnly);
            t->setMatrix(moved);
            // The center lies in the member's scaled space, so it is multiplied too: (1,0,0) with
            // a scale of 2 becomes (2,0,0).
            t->recenter(SbVec3f(c[0] * s[0], c[1] * s[1], c[2] * s[2]));
        }
        if (member->isOfType(KxBasicGroupAsset::getClassTypeId())) {
            static_cast<KxBasicGroupAsset*>(member)->pushScaleToLeaves(s);
        } else if (member->okToChange(ATTR_SIZE) != 0) {
            ZvTransform* scaleXf = member->getScaleTransform();
            if (member->okToChange(ATTR_SCALE_BY_TRANSFORM) != 0 && scaleXf != nullptr) {
                const SbVec3f old = scaleXf->scale.getValue();
                // Scales multiply by component: an old (2,1,1) with s of (3,1,1) gives (6,1,1).
                scaleXf->scale.setValue(SbVec3f(old[0] * s[0], old[1] * s[1], old[2] * s[2]));
            } else {
                member->scaleGeometry(s);
            }
        }
    }
}

// One member that allows the attribute is enough, unless the group rules it out altogether. An
// empty group allows nothing.
int KxBasicGroupAsset::okToSet(Attributes attribute) const {
    if (neverSettableOnGroup(attribute)) return 0;
    for (KxAsset* member : members)
        if (member != nullptr && member->okToSet(attribute) != 0) return 1;
    return 0;
}

void KxBasicGroupAsset::setVisibility(int visible) {
    for (KxAsset* member : members)
        if (member != nullptr) member->setVisibility(visible);
    // The base call fires the change callback, so listeners hear from the group after its members
    // were updated.
    KxAsset::setVisibility(visible);
}

void KxBasicGroupAsset::destroyMe() {
    // Members are destroyed before the group detaches from its own effects, but they stay in the
    // list and are deleted later.
    for (KxAsset* member : members)
        if (member != nullptr) member->destroy();
    KxAsset::destroyMe();
}

void KxBasicGroupAsset::preWrite(KxWriteKind kind) {
    KxAsset::preWrite(kind);
    for (KxAsset* member : members) member->preWrite(kind);
}

void KxBasicGroupAsset::postWrite(KxWriteKind kind) {
    // This undoes preWrite in reverse: the last member first, the group itself at the end.
    for (auto it = members.rbegin(); it != members.rend(); ++it) (*it)->postWrite(kind);
    KxAsset::postWrite(kind);
}

// The record is the group's own data, the member count with a space, then the members in order.
// readInstance depends on this layout.
void KxBasicGroupAsset::write(QbString& out) {
    KxAsset::write(out);
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%d ", static_cast<int>(members.size()));
    out += QbString(buffer);
    for (KxAsset* member : members) member->write(out);
}

int KxBasicGroupAsset::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                                    ZvCullingGroup* cullingGroup, int fileVersion) {
    if (KxAsset::readInstance(text, idMap, mgr, cullingGroup, fileVersion) == 0) return 0;
    if (fileVersion < 7 && isOfType(KxTopGroupAsset::getClassTypeId()) &&
        getGenericData(QbString("RowList")) == nullptr)
        KxGenericDataContainer::createType(QbString("RowList"), this);
    QbString token;
    if (!getToken(text, token, 0)) return 0;
    const QbCharString digits(token);
    char* end = nullptr;
    const long long count = std::strtoll(digits, &end, 10);
    // A token with no leading digits leaves end at its start and fails, as does a negative count;
    // zero is a valid empty group.
    if (end == static_cast<const char*>(digits) || count < 0) return 0;
    // Each member needs its record, so the text bounds the loop.
    for (long long i = 0; i < count; ++i) {
        int success = 0;
        KxElement* element =
            createAndReadInstance(text, idMap, success, mgr, cullingGroup, fileVersion);
        if (element == nullptr) return 0;
        if (success == 0 || !element->isOfType(KxAsset::getClassTypeId())) {
            // The failed element never joins the group, so it is discarded here. Members read
            // earlier stay and are freed with the group.
            discardRead(idMap, element);
            return 0;
        }
        // insert is not used because it would add entries to "children" and "assets", which
        // already came with the scene.
        members.push_back(static_cast<KxAsset*>(element));
        callCallbacks(CHILD_ADDED_CB, element);
    }
    return 1;
}

KxTopGroupAsset::KxTopGroupAsset(KxMetaMgr* mgr) : KxBasicGroupAsset(mgr) {}

KxElement* KxTopGroupAsset::createInstance(KxMetaMgr* mgr) { return new KxTopGroupAsset(mgr); }

// The instance stands alone without transforms, so getTransform gives null for a top group.
void KxTopGroupAsset::genVrml() {
    ZvProtoDef* definition = getProtoDef();
    if (definition == nullptr) return;
    setSceneNodes(nullptr, nullptr, new ZvProtoUse(definition));
    protoHasBeenSet();
}

int KxTopGroupAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    if (root == nullptr) return 0;
    char nodeName[32];
    std::snprintf(nodeName, sizeof nodeName, "ASSET%u", getOrigId());
    ZvSearchAction search;
    search.setName(SbName(nodeName));
    search.setFind(SoSearchAction::FIND_NAME);
    search.setInterest(SoSearchAction::SEARCH_FIRST);
    search.apply(root);
    SoPath* path = search.getPath();
    const int length = path != nullptr ? path->getFullLength() : 0;
    // The path must hold at least the instance and a parent, as the parent is needed to swap the
    // instance.
    if (length < 2) return 0;
    SoNode* found = path->getNode(length - 1);
    SoNode* parent = path->getNode(length - 2);
    if (!found->isOfType(ZvProtoUse::getClassTypeId())) return 0;
    setSceneNodes(nullptr, nullptr, static_cast<ZvProtoUse*>(found));
    // If the parent is not a group node, the asset's own instance is still replaced, but nothing
    // in the scene is swapped.
    replaceProto(parent->isOfType(ZvBaseGroup::getClassTypeId()) ? static_cast<ZvBaseGroup*>(parent)
                                                                 : nullptr,
                 fileVersion);
    if (getProto() == nullptr) return 0;
    protoHasBeenSet();
    // The publish transform is looked up in the property table, which protoHasBeenSet has just
    // filled.
    ZvTransform* publish = getPublishTransform();
    // While a project is being read the list is still empty here, and members reconnect in their
    // own readInstance; the loop serves later calls. One member failing fails the whole group.
    for (long i = 0; i < getSize(); ++i) {
        KxAsset* member = get(i);
        if (member != nullptr && member->reconnect(publish, fileVersion) == 0) return 0;
    }
    return 1;
}
