/*
 * Implements the group asset and the command that builds one from a list of assets. Loading the
 * library sets up a registration task, which adds the resource module and the three command
 * prototypes. Grouping goes through doCreateGroup: it looks the stored ids up, sorts the assets by
 * their rows, executes the command itself to make an empty group, then runs one KxChangeGroupCmd
 * for each asset. All of that sits between beginChain and endChain.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <framework/KxMetaMgr.h>
#include <group/KxGroupAsset.h>
#include <group/KxGroupCommands.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxErrorMgr.h>
#include <scenecore/ZvTransform.h>

#include <algorithm>
#include <new>

namespace {
constexpr unsigned long kGroupMissingProtoMessage = 4;
constexpr unsigned int kGroupDefaultNameString = 5;

// The wiring-view row's vertical place, top first; 0 without a row.
int groupRowTop(const KxAsset* asset) {
    // An asset without a row counts as 0, so it sorts ahead of rows placed further down.
    const auto* row = dynamic_cast<const KxLGRow*>(asset->getGenericData("Row"));
    return row != nullptr ? row->getLocation().y : 0;
}

}  // namespace

KX_ELEMENT_SOURCE(KxGroupAsset, KxBasicGroupAsset, &KxGroupAsset::createInstance);

// The registration task: the resource module, and the command prototypes
// the shell's Group and Ungroup items and the wiring view clone by name
// (the registry keeps them for the life of the process).
void FuncRegisterKxGroupAssetDll() {
    KxAssetFrame::registerModule("group");
    QbCmdRegistryHandle registry;
    registry.registerCmd(
        new KxCreateGroupAssetCommand(KxCreateGroupAssetCommand::doGetType(), nullptr));
    registry.registerCmd(new KxUngroupCmd(KxUngroupCmd::doGetType(), nullptr));
    registry.registerCmd(new KxChangeGroupCmd(KxChangeGroupCmd::doGetType()));
}

namespace {
// Constructed during static initialisation of the library, this passes on the task's name and
// function.
const KxAssetLibraryRegistrar kxAssetLibraryRegistrarForGroup("FuncRegisterKxGroupAssetDll",
                                                              &FuncRegisterKxGroupAssetDll);
}  // namespace

KxGroupAsset::KxGroupAsset(KxMetaMgr* meta) : KxBasicGroupAsset(meta) {
    // A missing PROTO is reported but does not stop construction, so the object exists either way
    // and getProtoDef() tells the two cases apart.
    if (getProtoDef() != nullptr)
        setPlanarFeedback(false);
    else
        KxErrorMgr::postErrorMessage(getDllName(), kGroupMissingProtoMessage, nullptr, 0);
}

KxGroupAsset::~KxGroupAsset() = default;

KxElement* KxGroupAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxGroupAsset(meta);
}

QbString KxGroupAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kGroupDefaultNameString);
}

int KxGroupAsset::reconnect(ZvCullingGroup* root, long fileVersion) {
    // The qualified call runs KxAsset's version directly. The publish transform is fetched only
    // after it has succeeded.
    if (KxAsset::reconnect(root, fileVersion) == 0) return 0;
    ZvTransform* publish = getPublishTransform();
    for (long i = 0; i < getSize(); ++i) {
        KxAsset* member = get(i);
        // The call is virtual, so a nested group reconnects its own members in the same way. A
        // null member counts as a failure.
        if (member == nullptr || member->reconnect(publish, fileVersion) == 0) return 0;
    }
    return 1;
}

KxCreateGroupAssetCommand::KxCreateGroupAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxAssetCreateCommand(name, meta, "group", 2, 3) {}

// heldByManager is left out on purpose of the member list: its default keeps it false, whatever
// state the source is in.
KxCreateGroupAssetCommand::KxCreateGroupAssetCommand(const KxCreateGroupAssetCommand& other)
    : KxAssetCreateCommand(other), members(other.members) {}

KxCreateGroupAssetCommand::~KxCreateGroupAssetCommand() = default;

const QbString& KxCreateGroupAssetCommand::doGetType() {
    static const QbString name("KxCreateGroupAssetCommand");
    return name;
}

void KxCreateGroupAssetCommand::append(KxAsset* asset) {
    if (asset != nullptr) members.push_back(*asset->getId());
}

void KxCreateGroupAssetCommand::insert(long position, KxAsset* asset) {
    if (asset == nullptr) return;
    // With three members, position 1 goes before the second, while 3 and -1 both go to the end.
    if (position < 0 || static_cast<size_t>(position) >= members.size())
        members.push_back(*asset->getId());
    else
        members.insert(members.begin() + position, *asset->getId());
}

// Every early return comes before beginChain, so a chain that was opened is always closed again.
QbCmd::Result KxCreateGroupAssetCommand::doCreateGroup(KxMetaMgr* meta) {
    auto* cmds = meta != nullptr ? dynamic_cast<KxCmdMgr*>(meta->getCmdMgr()) : nullptr;
    auto* assetMgr = meta != nullptr ? dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()) : nullptr;
    if (cmds == nullptr || assetMgr == nullptr) return Failed;
    // Members looked up now, once each; an asset deleted since it was
    // appended drops out.
    std::vector<KxAsset*> found;
    for (const KxElementId& memberId : members) {
        KxAsset* asset = assetMgr->findAsset(&memberId);
        // The document's root holds every group and never moves.
        if (asset == nullptr || asset->isOfType(KxTopGroupAsset::getClassTypeId())) continue;
        // An asset appended twice would otherwise be moved twice, the second time with itself as a
        // possible anchor.
        if (std::find(found.begin(), found.end(), asset) == found.end()) found.push_back(asset);
    }
    if (found.empty()) return ExecutedNoRecord;
    // The rows' top-to-bottom order on screen; equal places keep the
    // order of appending.
    std::stable_sort(found.begin(), found.end(), [](const KxAsset* a, const KxAsset* b) {
        // Tops of 40, 10 and 40 for A, B and C give B, A, C.
        return groupRowTop(a) < groupRowTop(b);
    });
    // Ids are taken again from the sorted list, because the move commands work by id and not by
    // pointer.
    std::vector<KxElementId> ordered;
    ordered.reserve(found.size());
    for (const KxAsset* asset : found) ordered.push_back(*asset->getId());

    cmds->beginChain();
    Result result = cmds->execute(this, QbCompletionTask::theNullTask);
    // The moves name the new group by id, taken once it exists.
    KxElementId groupId(KxElementId::mygInvalidID);
    if (result == Executed) {
        heldByManager = true;
        // If no asset can be had, the id stays invalid and the first move finds no target group.
        if (getAsset() != nullptr) groupId = *getAsset()->getId();
    }
    for (size_t i = 0; result == Executed && i < ordered.size(); ++i) {
        auto* move = new KxChangeGroupCmd(QbString("Change Group"));
        // Each asset is anchored on the one before it. For B, A, C the first goes to the top, A
        // after B and C after A. setup() copies the ids, so the pointers need only last for the
        // call.
        move->setup(&ordered[i], &groupId, i == 0 ? nullptr : &ordered[i - 1]);
        result = KxCmdMgr::executeFor(meta, move);
    }
    cmds->endChain();
    return result;
}
